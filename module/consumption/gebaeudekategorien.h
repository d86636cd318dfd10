// The category table of non-residential buildings: 122 rows with their comparison values,
// area factors and size bounds, as constexpr data, and the consumption object's filling.
#pragma once

#include <iterator>
#include <limits>

// One row as data; CKalmVerbrauch::FillGebaeudeKategorien turns each into an
// sGebaeudeKategorie.
struct sGebaeudeKategorieDaten {
  // Unique in the table, but not a position: rows 1 to 80 stand at index number minus 1, and after
  // the jump to 1001 the index is number minus 921, so 1001 is at index 80 and 1042 at 121.
  // Because stored usage mixes refer to this number, an existing row must keep it even when rows
  // are added or moved.
  int Nummer;                   // running number
  // Not a unique key. A code split by size appears twice, as 1200 does in rows 2 and 3, and -1 is
  // shared by all rows from 1001 to 1042. Finding one row by code therefore also needs the floor
  // area, and for the rows with -1 the running number. The two rows of a split code have the same
  // three area factors; their names and size bounds differ.
  int Code;                     // catalogue code; -1 for the rows without area factors
  const wchar_t* Name;
  // Ranges from 30.0 (row 1038) to 1100.0 (row 52). In a split category the size can change the
  // value in either direction: schools fall from 155.0 to 125.0 above 3500 m² (rows 33 and 34),
  // while administration buildings rise from 80.0 to 85.0 (rows 4 and 5). Picking the wrong half
  // thus shifts the comparison without any visible error.
  double VergleichswertWaerme;  // [kWh/(m²a)]
  // Can be larger than the heat value beside it, as in row 18 with 90.0 for heat and 155.0 for
  // electricity, or row 63 with 150.0 and 270.0. The size of the numbers therefore does not show
  // which column is which. The rows are initialised by position, and two swapped doubles would
  // compile without complaint.
  double VergleichswertStrom;   // [kWh/(m²a)]
  // A multiplier towards the net floor area, greater than 1 wherever it is given, because the main
  // usable area is only a part of the net floor area. In row 1, 1000 m² of main usable area become
  // 1000 * 1.97 = 1970 m². The value -1 must be tested for before multiplying, or the same 1000 m²
  // would become -1000 m².
  double FaktorHNF;             // main usable area to net floor area; -1 none
  // Works like FaktorHNF but starts from the whole usable area, which is closer to the net floor
  // area, so in each row with factors it is the smaller of the two. In row 1, 1000 m² of usable
  // area become 1540 m², against 1970 m² from the same figure taken as main usable area. Rows 1001
  // to 1042 have -1 here too.
  double FaktorNF;              // usable area to net floor area
  // Below 1 wherever it is given, from 0.83 to 0.91, because the gross floor area includes the
  // walls and is larger than the net floor area. In row 1, 1000 m² of gross floor area become 850
  // m². It is the one factor that reduces the area, so mixing it up with the other two turns a
  // reduction into an increase. Rows 1001 to 1042 have -1.
  double FaktorBGF;             // gross floor area to net floor area
  // 0.0 when the category has no lower limit. In the upper half of a split category it equals the
  // FlaecheMax of the lower half, so there is no gap between the two. By the row names the bound
  // itself is excluded here: row 3 is for more than 3500 m², and a building of exactly 3500 m²
  // belongs to row 2.
  double FlaecheMin;            // [m²] lower size bound
  // By the row names this bound is included: row 2 reads "<= 3.500 m²" and row 1019 "bis 300 qm".
  // A search that included both bounds would match two rows at exactly 3500 m², and one that
  // excluded both would match none. With rows 7 and 8 that decides between a heat value of 130.0
  // and one of 110.0.
  double FlaecheMax;            // [m²] upper size bound
};

// Stands for a missing area factor in rows 1001 to 1042, always in all three factor columns
// together. The real factors lie between 0.83 and 2.81, so a test of the sign is enough to tell
// them apart. FillGebaeudeKategorien copies the marker unchanged, so users of the filled table
// meet it as well. The missing catalogue code is a separate marker, the int -1 written directly in
// the rows.
inline constexpr double kOhneFaktor = -1.0;
// The largest finite double, so a plain comparison of an area with FlaecheMax holds for every
// realistic area and open categories need no special case. It is meant for comparing only:
// multiplied by a factor above 1 it overflows to infinity, and printed it gives a number of 309
// digits. A macro named max, as windows.h defines it without NOMINMAX, would break this
// expression.
inline constexpr double kOhneGrenze = std::numeric_limits<double>::max();

// Rows 1 to 80: the categories of the building catalogue ("Gebäude nach
// Bauwerkszuordnungskatalog") with their catalogue codes and area factors; a code split by
// size stands in two rows, bounded above and below by 3500 m². Rows 1001 to 1042: the other
// non-residential buildings ("Andere Nichtwohngebäude"), comparison values only; 1019 to
// 1022 split at 300 m², 1041 and 1042 at 5000 m². Rows 1025 to 1027 are alike; a stored
// usage mix may name any of them by its running number.
inline constexpr sGebaeudeKategorieDaten kGebaeudeKategorien[] = {
    {1, 1100, L"Parlamentsgebäude", 70.0, 40.0, 1.97, 1.54, 0.85, 0.0, kOhneGrenze},
    {2, 1200, L"Gerichtsgebäude <= 3.500 m²", 90.0, 20.0, 1.68, 1.41, 0.83, 0.0, 3500.0},
    {3, 1200, L"Gerichtsgebäude > 3.500 m²", 70.0, 25.0, 1.68, 1.41, 0.83, 3500.0, kOhneGrenze},
    {4, 1300, L"Verwaltungsgebäude <= 3.500 m²", 80.0, 20.0, 1.71, 1.4, 0.85, 0.0, 3500.0},
    {5, 1300, L"Verwaltungsgebäude > 3.500 m²", 85.0, 30.0, 1.71, 1.4, 0.85, 3500.0, kOhneGrenze},
    {6, 1311, L"Ministerien", 70.0, 30.0, 1.71, 1.4, 0.85, 0.0, kOhneGrenze},
    {7, 1312, L"Ämtergebäude <= 3.500 m²", 130.0, 30.0, 1.64, 1.38, 0.84, 0.0, 3500.0},
    {8, 1312, L"Ämtergebäude > 3.500 m²", 110.0, 40.0, 1.64, 1.38, 0.84, 3500.0, kOhneGrenze},
    {9, 1313, L"Krankenkassengebäude, Rathäuser, Sozialämter", 150.0, 40.0, 1.64, 1.38, 0.84, 0.0, kOhneGrenze},
    {10, 1315, L"Finanzämter <= 3.500 m²", 120.0, 30.0, 1.62, 1.41, 0.85, 0.0, 3500.0},
    {11, 1315, L"Finanzämter > 3.500 m²", 100.0, 30.0, 1.62, 1.41, 0.85, 3500.0, kOhneGrenze},
    {12, 1320, L"Verwaltungsgebäude mit höherer techn. Ausstattung", 85.0, 40.0, 1.75, 1.33, 0.86, 0.0, kOhneGrenze},
    {13, 1340, L"Polizeidienstgebäude <= 3.500 m²", 90.0, 30.0, 1.78, 1.38, 0.84, 0.0, 3500.0},
    {14, 1340, L"Polizeidienstgebäude > 3.500 m²", 90.0, 30.0, 1.78, 1.38, 0.84, 3500.0, kOhneGrenze},
    {15, 1342, L"Polizeiinspektionen, Kommissariate, Kriminalämter, Reviere <= 3.500 m²", 145.0, 45.0, 1.76, 1.4, 0.83, 0.0, 3500.0},
    {16, 1342, L"Polizeiinspektionen, Kommissariate, Kriminalämter, Reviere > 3.500 m²", 130.0, 55.0, 1.76, 1.4, 0.83, 3500.0, kOhneGrenze},
    {17, 1345, L"Zollämter, -stationen, Grenzabfertigung", 100.0, 25.0, 1.76, 1.4, 0.83, 0.0, kOhneGrenze},
    {18, 1350, L"Rechenzentren", 90.0, 155.0, 1.73, 1.54, 0.88, 0.0, kOhneGrenze},
    {19, 2000, L"Gebäude für wissenschaftliche Lehre", 145.0, 75.0, 1.74, 1.56, 0.88, 0.0, kOhneGrenze},
    {20, 2100, L"Hörsaalgebäude", 90.0, 40.0, 1.91, 1.54, 0.89, 0.0, kOhneGrenze},
    {21, 2200, L"Institutsgebäude für Lehre und Forschung <= 3.500 m²", 105.0, 65.0, 1.7, 1.54, 0.89, 0.0, 3500.0},
    {22, 2200, L"Institutsgebäude für Lehre und Forschung > 3.500 m²", 105.0, 65.0, 1.7, 1.54, 0.89, 3500.0, kOhneGrenze},
    {23, 2210, L"Institutsgebäude I <= 3.500 m²", 90.0, 25.0, 1.7, 1.5, 0.88, 0.0, 3500.0},
    {24, 2210, L"Institutsgebäude I > 3.500 m²", 85.0, 35.0, 1.7, 1.5, 0.88, 3500.0, kOhneGrenze},
    {25, 2220, L"Institutsgebäude II", 110.0, 55.0, 1.66, 1.49, 0.88, 0.0, kOhneGrenze},
    {26, 2230, L"Institutsgebäude III", 95.0, 65.0, 1.63, 1.49, 0.9, 0.0, kOhneGrenze},
    {27, 2240, L"Institutsgebäude IV", 135.0, 75.0, 1.67, 1.53, 0.88, 0.0, kOhneGrenze},
    {28, 2250, L"Institutsgebäude V", 140.0, 95.0, 1.94, 1.75, 0.89, 0.0, kOhneGrenze},
    {29, 2300, L"Institutsgebäude für Forschung und Untersuchung", 135.0, 65.0, 1.76, 1.61, 0.87, 0.0, kOhneGrenze},
    {30, 2400, L"Fachhochschulen", 80.0, 30.0, 1.76, 1.61, 0.87, 0.0, kOhneGrenze},
    {31, 3000, L"Gebäude des Gesundheitswesens", 135.0, 50.0, 1.78, 1.53, 0.86, 0.0, kOhneGrenze},
    {32, 3200, L"Krankenhäuser und Unikliniken für Akutkranke", 250.0, 125.0, 2.01, 1.72, 0.86, 0.0, kOhneGrenze},
    {33, 4000, L"Schulen <= 3.500 m²", 155.0, 15.0, 1.56, 1.36, 0.89, 0.0, 3500.0},
    {34, 4000, L"Schulen > 3.500 m²", 125.0, 20.0, 1.56, 1.36, 0.89, 3500.0, kOhneGrenze},
    {35, 4100, L"Allgemeinbildende Schulen <= 3.500 m²", 105.0, 10.0, 1.54, 1.4, 0.9, 0.0, 3500.0},
    {36, 4100, L"Allgemeinbildende Schulen > 3.500 m²", 90.0, 10.0, 1.54, 1.4, 0.9, 3500.0, kOhneGrenze},
    {37, 4110, L"Grundschulen <= 3.500 m²", 155.0, 15.0, 1.54, 1.4, 0.9, 0.0, 3500.0},
    {38, 4110, L"Grundschulen > 3.500 m²", 140.0, 15.0, 1.54, 1.4, 0.9, 3500.0, kOhneGrenze},
    {39, 4120, L"Hauptschulen", 145.0, 15.0, 1.54, 1.4, 0.9, 0.0, kOhneGrenze},
    {40, 4130, L"Realschulen", 130.0, 15.0, 1.54, 1.4, 0.9, 0.0, kOhneGrenze},
    {41, 4140, L"Gymnasien", 125.0, 15.0, 1.54, 1.4, 0.9, 0.0, kOhneGrenze},
    {42, 4150, L"Gesamtschulen", 120.0, 20.0, 1.54, 1.4, 0.9, 0.0, kOhneGrenze},
    {43, 4200, L"Berufsbildende Schulen <= 3.500 m²", 80.0, 20.0, 1.55, 1.39, 0.9, 0.0, 3500.0},
    {44, 4200, L"Berufsbildende Schulen > 3.500 m²", 80.0, 20.0, 1.55, 1.39, 0.9, 3500.0, kOhneGrenze},
    {45, 4300, L"Sonderschulen", 105.0, 15.0, 1.56, 1.39, 0.88, 0.0, kOhneGrenze},
    {46, 4400, L"Kindertagesstätten", 110.0, 20.0, 1.6, 1.3, 0.86, 0.0, kOhneGrenze},
    {47, 4500, L"Weiterbildungseinrichtungen", 90.0, 20.0, 1.49, 1.32, 0.88, 0.0, kOhneGrenze},
    {48, 5000, L"Sportbauten", 120.0, 30.0, 1.42, 1.19, 0.91, 0.0, kOhneGrenze},
    {49, 5100, L"Hallen (ohne Schwimmhallen)", 110.0, 25.0, 1.4, 1.17, 0.91, 0.0, kOhneGrenze},
    {50, 5200, L"Schwimmhallen", 425.0, 155.0, 1.72, 1.4, 0.88, 0.0, kOhneGrenze},
    {51, 5300, L"Gebäude für Sportplatz- und Freibadeanlagen", 135.0, 30.0, 1.72, 1.4, 0.88, 0.0, kOhneGrenze},
    {52, 5500, L"Gebäude für Freibadeanlagen einschl. Außenanlagen", 1100.0, 280.0, 1.72, 1.4, 0.88, 0.0, kOhneGrenze},
    {53, 6000, L"Gemeinschaftsstätten <= 3.500 m²", 175.0, 30.0, 1.58, 1.32, 0.84, 0.0, 3500.0},
    {54, 6000, L"Gemeinschaftsstätten > 3.500 m²", 135.0, 30.0, 1.58, 1.32, 0.84, 3500.0, kOhneGrenze},
    {55, 6300, L"Gemeinschaftsunterkünfte", 105.0, 20.0, 1.69, 1.36, 0.85, 0.0, kOhneGrenze},
    {56, 6400, L"Betreuungseinrichtungen", 105.0, 20.0, 1.53, 1.29, 0.85, 0.0, kOhneGrenze},
    {57, 6510, L"Gaststätten", 105.0, 20.0, 1.64, 1.46, 0.91, 0.0, kOhneGrenze},
    {58, 6530, L"Mensen", 105.0, 20.0, 1.64, 1.46, 0.91, 0.0, kOhneGrenze},
    {59, 6600, L"Beherbergungsstätten", 105.0, 20.0, 1.64, 1.46, 0.91, 0.0, kOhneGrenze},
    {60, 7000, L"Gebäude für Produktion, Werkstätten, Lagergebäude <= 3.500 m²", 110.0, 20.0, 1.41, 1.16, 0.91, 0.0, 3500.0},
    {61, 7000, L"Gebäude für Produktion, Werkstätten, Lagergebäude > 3.500 m²", 110.0, 65.0, 1.41, 1.16, 0.91, 3500.0, kOhneGrenze},
    {62, 7100, L"Land- und forstwirtschaftliche Produktionsstätten", 170.0, 35.0, 1.2, 1.14, 0.9, 0.0, kOhneGrenze},
    {63, 7200, L"Verkaufsstätten", 150.0, 270.0, 1.2, 1.14, 0.9, 0.0, kOhneGrenze},
    {64, 7300, L"Betriebs- und Werkstätten", 175.0, 35.0, 1.28, 1.16, 0.91, 0.0, kOhneGrenze},
    {65, 7500, L"Gebäude für Lagerung", 105.0, 25.0, 1.11, 1.06, 0.89, 0.0, kOhneGrenze},
    {66, 7600, L"Garagengebäude", 190.0, 45.0, 2.81, 1.2, 0.88, 0.0, kOhneGrenze},
    {67, 7700, L"Gebäude für öffentliche Bereitschaftsdienste <= 3.500 m²", 100.0, 20.0, 1.53, 1.14, 0.87, 0.0, 3500.0},
    {68, 7700, L"Gebäude für öffentliche Bereitschaftsdienste > 3.500 m²", 150.0, 35.0, 1.53, 1.14, 0.87, 3500.0, kOhneGrenze},
    {69, 7710, L"Straßenmeistereien", 130.0, 20.0, 1.44, 1.14, 0.86, 0.0, kOhneGrenze},
    {70, 7740, L"Bauhöfe", 255.0, 35.0, 1.44, 1.14, 0.86, 0.0, kOhneGrenze},
    {71, 7760, L"Feuerwehren", 155.0, 40.0, 1.48, 1.15, 0.86, 0.0, kOhneGrenze},
    {72, 7770, L"THW-Höfe", 95.0, 15.0, 1.48, 1.15, 0.86, 0.0, kOhneGrenze},
    {73, 8000, L"Bauwerke für technische Zwecke", 110.0, 40.0, 1.95, 1.24, 0.85, 0.0, kOhneGrenze},
    {74, 9100, L"Gebäude für kulturelle und musische Zwecke <= 3.500 m²", 65.0, 20.0, 1.46, 1.28, 0.88, 0.0, 3500.0},
    {75, 9100, L"Gebäude für kulturelle und musische Zwecke > 3.500 m²", 65.0, 20.0, 1.46, 1.28, 0.88, 3500.0, kOhneGrenze},
    {76, 9120, L"Ausstellungsgebäude", 75.0, 40.0, 1.46, 1.34, 0.87, 0.0, kOhneGrenze},
    {77, 9130, L"Bibliotheksgebäude", 55.0, 40.0, 1.42, 1.33, 0.9, 0.0, kOhneGrenze},
    {78, 9140, L"Veranstaltungsgebäude", 110.0, 40.0, 1.47, 1.25, 0.88, 0.0, kOhneGrenze},
    {79, 9150, L"Gemeinschaftshäuser", 135.0, 30.0, 1.47, 1.25, 0.88, 0.0, kOhneGrenze},
    {80, 9600, L"Justizvollzugsanstalten", 180.0, 40.0, 1.66, 1.45, 0.84, 0.0, kOhneGrenze},
    {1001, -1, L"Hotels ohne Stern, Pensionen, Gasthäuser, Hotels garni", 150.0, 50.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1002, -1, L"Hotels mit 1 und 2 Sternen", 85.0, 55.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1003, -1, L"Hotels mit 3 Sternen", 95.0, 60.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1004, -1, L"Hotels mit 4 und 5 Sternen", 105.0, 65.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1005, -1, L"Jugendherberge, Gästehäuser, Ferien-, Schulland-, Vereinsheime", 90.0, 20.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1006, -1, L"Studentenwohnheime", 125.0, 30.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1007, -1, L"Ausschankwirtschaft", 240.0, 70.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1008, -1, L"Speisegaststätte/Restaurant", 205.0, 95.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1009, -1, L"Kantinen/Mensen", 120.0, 75.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1010, -1, L"Kino", 55.0, 80.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1011, -1, L"Opernhäuser, Theatergebäude", 110.0, 40.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1012, -1, L"Saalbauten, Stadthallen", 110.0, 40.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1013, -1, L"Spielcasinos", 150.0, 75.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1014, -1, L"Freizeitzentren, Jugendhäuser, Gemeindehäuser", 105.0, 20.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1015, -1, L"Sporthallen", 120.0, 35.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1016, -1, L"Mehrzweckhallen", 240.0, 40.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1017, -1, L"Schwimmhallen, Hallenbäder", 385.0, 105.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1018, -1, L"Sportheim (Vereinsheim)", 80.0, 20.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1019, -1, L"Handel Non-food bis 300 qm", 135.0, 45.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, 300.0},
    {1020, -1, L"Handel Non-food über 300 qm", 75.0, 60.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 300.0, kOhneGrenze},
    {1021, -1, L"Handel Food bis 300 qm", 125.0, 75.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, 300.0},
    {1022, -1, L"Handel Food über 300 qm sowie Metzgerei mit Produktion", 95.0, 265.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 300.0, kOhneGrenze},
    {1023, -1, L"Kaufhäuser, Warenhäuser, Einkaufszentren (Food, Non-Food)", 70.0, 85.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1024, -1, L"Krankenhäuser bis 250 Betten", 145.0, 84.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1025, -1, L"Krankenhäuser von 251 bis 1000 Betten", 175.0, 80.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1026, -1, L"Krankenhäuser von 251 bis 1000 Betten", 175.0, 80.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1027, -1, L"Krankenhäuser von 251 bis 1000 Betten", 175.0, 80.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1028, -1, L"Krankenhäuser mit über 1000 Betten", 200.0, 80.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1029, -1, L"Flughafen, Terminal", 135.0, 205.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1030, -1, L"Flughafen, Frachthallen", 120.0, 70.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1031, -1, L"Flughafen, Wartung/Hangar", 270.0, 65.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1032, -1, L"Flughafen, Werkstätten", 155.0, 150.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1033, -1, L"Tiefgaragen, Parkhäuser", 125.0, 85.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1034, -1, L"Bürogebäude, nur beheizt", 105.0, 35.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1035, -1, L"Bürogebäude, temperiert, mech. belüftet", 110.0, 85.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1036, -1, L"Bürogebäude mit Vollklimaanlage", 135.0, 105.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1037, -1, L"Fitnessstudios", 100.0, 120.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1038, -1, L"Geschlossene Lagerhäuser, Speditionen", 30.0, 35.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1039, -1, L"Kosmetik/ Frisör", 155.0, 65.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1040, -1, L"Freiberufliches Gesundheitswesen, Praxen", 200.0, 35.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, kOhneGrenze},
    {1041, -1, L"Bahnhof (inkl. Vermarktungsbereich) bis 5000 m²", 120.0, 30.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 0.0, 5000.0},
    {1042, -1, L"Bahnhof (inkl. Vermarktungsbereich) über 5000 m²", 115.0, 100.0, kOhneFaktor, kOhneFaktor, kOhneFaktor, 5000.0, kOhneGrenze},
};
// Taken from the array at compile time, 80 + 42 = 122, so it follows when a row is added or
// removed. The cast turns the unsigned std::size_t into an int, which avoids mixed signed and
// unsigned comparisons in loops with an int index. It is a count and not the highest running
// number, which is 1042; valid indexes run from 0 to 121.
inline constexpr int kGebaeudeKategorienAnzahl = static_cast<int>(std::size(kGebaeudeKategorien));
