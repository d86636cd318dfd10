// ShowNachweisReport: the demand proof report of a variant in the host's output pane.
// Until the report is written this stand-in hands the pane a one-line report naming the
// variant, so pages and tests see each refresh (the host records the lists it gets).
#pragma once

class CKalmVariante;

// The variant must not be null; a null one is ignored.
void ShowNachweisReport(CKalmVariante* pVariante);
