// The requirement proof of a demand certificate in the output pane's report area.
#pragma once

class CKalmVariante;

// Shows the proof report of the variant; nothing yet (the report comes with its filler).
void ShowNachweisReport(CKalmVariante* variante);
