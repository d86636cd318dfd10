// The consumption report beside the input pages: two columns in the host's report area.
#pragma once

class CKalmVariante;

// Fills both columns for the variant and hands them to the output pane's report area;
// nothing without a variant or a certificate project.
void FillVerbrauchReport(CKalmVariante* variante);
