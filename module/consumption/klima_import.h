// The climate-factor workbook: its layout test, the reading of one station row, and the
// import flow of the consumption page's button "Klimafaktoren...".
#pragma once

#include "consumption/verbrauch.h"
#include "trav/workbook.h"

// The cell as a spreadsheet names it: column 3, row 6 is "D7".
CString ZellenName(int spalte, int zeile);
// A period bound of the workbook: "1.1.2005", "01.01.2005" or ISO "2005-01-01" (a date
// cell); false for anything else or a day that does not exist.
bool LiesKlimaDatum(const CString& text, COleDateTime& datum);
// 2 when cells A1 and A3 hold the texts "Zeitraum" and "Postleitzahl", else 1.
int GetKlimafaktorenLayout(CKalmVerbrauch* verbrauch, const kalm::trav::WorkbookSheet& blatt);
// Reads the station of row zeile (layout 2). False with an empty fehler after the last
// station (no postcode in the row); false with fehler naming the cell and its content when
// the row cannot be read.
bool ReadKlimafaktorenZeile(CKalmVerbrauch* verbrauch, int layout, int zeile,
                            CKalmVerbrauch::WetterStation* station, const kalm::trav::WorkbookSheet& blatt,
                            CString& fehler);

// What the import flow came to; the numbers are kalm import-climate's exit codes.
enum class enKlimaImport : int { Geschrieben = 0, SchreibenFehlgeschlagen = 1, Abgebrochen = 2 };

// The button's flow: only in the host's internal mode; asks, imports into
// Kalm\User-Standards\Klimafaktoren.kldx below the root folder and says how it ended.
enKlimaImport KlimafaktorenImportieren();
