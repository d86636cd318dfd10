// What the host program reads of the project page: its list of variants as text, through the
// module's exported function, so that kalm needs none of the module's classes.
#pragma once

inline constexpr const char* kKalmProjektListeFunktion = "KalmProjektListe";

// The project report's left column of the current project, one line each, as UTF-8 into
// text when groesse bytes suffice. Answers the bytes the text needs with its final NUL, or 0
// without a base variant.
using KalmProjektListeProc = int (*)(char* text, int groesse);
