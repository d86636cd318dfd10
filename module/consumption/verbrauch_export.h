// What the host program reads of a consumption variant: its block as text, through the
// module's exported function, so that kalm needs none of the module's classes.
#pragma once

inline constexpr const char* kKalmVerbrauchFunktion = "KalmVerbrauchErgebnis";

// The index-th variant's consumption block (FormatVerbrauchErgebnis, two blanks indent) as
// UTF-8 into text when groesse bytes suffice; *vollstaendig 1 when its results are complete.
// Answers the bytes the text needs with its final NUL, or 0 without such a variant.
using KalmVerbrauchErgebnisProc = int (*)(int index, int* vollstaendig, char* text, int groesse);
