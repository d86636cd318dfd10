// The 37 ventilation units of DIN V 4701-10 with their curves and grids, and the tree of
// questions through which the user chooses one.
#include "catalogues/lueftung_katalog.h"

#include <iterator>
#include <string>
#include <vector>

#include "calc/lu_erzeuger.h"
#include "catalogues/builders.h"
#include "catalogues/tabellen_fuellen.h"
#include "frame/uebersetzen.h"

namespace {

// Holds the ventilation catalogue as constant tables and turns it at run time into two global
// structures: the unit list g_LuErzeuger and the choice tree under g_LuErzeugerWahlRoot. A unit's
// row picks its curves and grid through these enumerators, which are plain array indexes from 0,
// with -1 for none. Names sit in a parallel table matched to the units by position, while the tree
// refers to units by Id alone. Two static_asserts check that pairing and the tree's depths while
// compiling, and the builder relies on both. Units are created in table order because later ones
// link to earlier ones.
enum WrgNr { kOhneWrg = -1, R1, R2 };
// There is no enumerator for "none": the builder indexes kHilfsKurven with this value unchecked,
// so a unit must name one of the ten curves. H1 is 0, hence H10 is index 9, the last row.
enum HilfsNr { H1, H2, H3, H4, H5, H6, H7, H8, H9, H10 };
// The value is the outermost index of kWaermeGitter, so a new grid needs its enumerator and its
// block at the same position. Units may share a grid: 13 to 16 all name W5 although they differ in
// design temperature and in how the register is heated.
enum GitterNr { kOhneGitter = -1, W1, W2, W3, W4, W5, W6, W7, W8, W9, W10 };

// One row of kEinheiten, filled by position, so the field order here is the column order there.
// The compiler rejects a plain number in the three enum columns, but two swapped numbers among the
// others can pass unnoticed.
struct sLuZeile {
  // The catalogue number, not the position in the table. Unit 37 stands at index 8, so units 1 to
  // 8 have index Id - 1 while units 9 to 36 have index Id. Find a unit by searching for its Id,
  // not by computing an index.
  int Id;
  // The kind decides which other columns are filled: kinds 1 and 2 have no heat grid, kinds 2, 4,
  // 5 and 7 have a recovery curve, and kinds 6 and 7 have a linked unit.
  int Art;                 // CluErzeuger::kAbluft (1) .. kUebertragerRegisterVerbundWaermepumpe (7)
  // Not 0 exactly for kinds 5 to 7, the units with a heating register. This is the column that
  // tells whether there is a register at all.
  int Auslegungsklasse;    // 0 none, 1 register max. 35 °C, 2 max. 45 °C
  // Kinds 1 to 4 also carry 1 here although they have no register, so a 1 means an electric rod
  // only when Auslegungsklasse is not 0.
  int RegisterElektrisch;  // 1 electric heating rod, 0 fed by the heating line's boiler
  // 0 for kinds 1 and 2, and 1 for every unit with a register. Kinds 6 and 7 therefore don't hold
  // their heat pump's factor themselves: unit 21 has 1 here, and the 0.28 stands in unit 9, which
  // it links to.
  double e;                // expenditure factor of the heat pump (kinds 3, 4) or register
  // A fraction, 0.6 or 0.8, and 0 for a unit without a heat exchanger. It goes together with the
  // recovery curve: rows with 0.6 name R1, rows with 0.8 name R2, and rows with 0 name none.
  double eta;              // heat-provision degree of the heat exchanger
  // Filled only beside a heat exchanger, with 0.95 or 0.91. Where eta is 0 this is 0 as well,
  // which means not applicable and not a factor to multiply by.
  double fG;
  // An Id, not an index. Kind 6 links to units 9 and 10, of kind 3, and kind 7 to units 11 and 12,
  // of kind 4. The row named must stand above the row naming it, because the builder looks it up
  // among the units added so far.
  int Verbund;  // kinds 6, 7: the unit whose heat pump this one contains; 0 none
  // kOhneWrg marks a unit without a heat exchanger; the builder must test for it before using the
  // value as an index.
  WrgNr Wrg;
  HilfsNr Hilfs;
  // kOhneGitter for kinds 1 and 2, which have neither a heat pump of their own nor a register to
  // supply heat.
  GitterNr Gitter;
};

// DIN V 4701-10:2003-08, 5.2 (ventilation): the units in catalogue order. Id, kind,
// design-temperature class, register electric, e, η, f_G, linked unit, recovery curve,
// auxiliary curve, heat grid. Unit 37 follows unit 8 and is offered by no leaf.
constexpr sLuZeile kEinheiten[] = {
    {1, 1, 0, 1, 0, 0, 0, 0, kOhneWrg, H1, kOhneGitter},
    {2, 1, 0, 1, 0, 0, 0, 0, kOhneWrg, H2, kOhneGitter},
    {3, 1, 0, 1, 0, 0, 0, 0, kOhneWrg, H3, kOhneGitter},
    {4, 1, 0, 1, 0, 0, 0, 0, kOhneWrg, H4, kOhneGitter},
    {5, 2, 0, 1, 0, 0.6, 0.95, 0, R1, H5, kOhneGitter},
    {6, 2, 0, 1, 0, 0.6, 0.95, 0, R1, H6, kOhneGitter},
    {7, 2, 0, 1, 0, 0.8, 0.91, 0, R2, H7, kOhneGitter},
    {8, 2, 0, 1, 0, 0.6, 0.95, 0, R1, H8, kOhneGitter},
    {37, 2, 0, 1, 0, 0.8, 0.95, 0, R2, H8, kOhneGitter},
    {9, 3, 0, 1, 0.28, 0, 0, 0, kOhneWrg, H9, W1},
    {10, 3, 0, 1, 0.28, 0, 0, 0, kOhneWrg, H9, W2},
    {11, 4, 0, 1, 0.34, 0.6, 0.95, 0, R1, H10, W3},
    {12, 4, 0, 1, 0.34, 0.6, 0.95, 0, R1, H10, W4},
    {13, 5, 1, 1, 1, 0.6, 0.95, 0, R1, H10, W5},
    {14, 5, 1, 0, 1, 0.6, 0.95, 0, R1, H10, W5},
    {15, 5, 2, 1, 1, 0.6, 0.95, 0, R1, H10, W5},
    {16, 5, 2, 0, 1, 0.6, 0.95, 0, R1, H10, W5},
    {17, 5, 1, 1, 1, 0.8, 0.91, 0, R2, H10, W6},
    {18, 5, 1, 0, 1, 0.8, 0.91, 0, R2, H10, W6},
    {19, 5, 2, 1, 1, 0.8, 0.91, 0, R2, H10, W6},
    {20, 5, 2, 0, 1, 0.8, 0.91, 0, R2, H10, W6},
    {21, 6, 1, 1, 1, 0, 0, 9, kOhneWrg, H9, W7},
    {22, 6, 1, 0, 1, 0, 0, 9, kOhneWrg, H9, W7},
    {23, 6, 2, 1, 1, 0, 0, 9, kOhneWrg, H9, W7},
    {24, 6, 2, 0, 1, 0, 0, 9, kOhneWrg, H9, W7},
    {25, 6, 1, 1, 1, 0, 0, 10, kOhneWrg, H9, W8},
    {26, 6, 1, 0, 1, 0, 0, 10, kOhneWrg, H9, W8},
    {27, 6, 2, 1, 1, 0, 0, 10, kOhneWrg, H9, W8},
    {28, 6, 2, 0, 1, 0, 0, 10, kOhneWrg, H9, W8},
    {29, 7, 1, 1, 1, 0.6, 0.95, 11, R1, H10, W9},
    {30, 7, 1, 0, 1, 0.6, 0.95, 11, R1, H10, W9},
    {31, 7, 2, 1, 1, 0.6, 0.95, 11, R1, H10, W9},
    {32, 7, 2, 0, 1, 0.6, 0.95, 11, R1, H10, W9},
    {33, 7, 1, 1, 1, 0.6, 0.95, 12, R1, H10, W10},
    {34, 7, 1, 0, 1, 0.6, 0.95, 12, R1, H10, W10},
    {35, 7, 2, 1, 1, 0.6, 0.95, 12, R1, H10, W10},
    {36, 7, 2, 0, 1, 0.6, 0.95, 12, R1, H10, W10},
};

// Air-change rate n [1/h] of the recovery and auxiliary curves.
constexpr double kLuftwechsel[7] = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};

// Heat regained by the heat exchanger [kWh/(m²a)] over n.
constexpr double kWrgKurven[2][7] = {
    {13.5, 16.9, 20.2, 23.6, 27, 30.3, 33.7},  // R1
    {17.2, 21.5, 25.8, 30.1, 34.5, 38.8, 43.1},  // R2
};

// Auxiliary energy of the fans [kWh/(m²a)] over n.
constexpr double kHilfsKurven[10][7] = {
    {1.3, 1.7, 2, 2.3, 2.7, 3, 3.3},  // H1
    {1.1, 1.4, 1.7, 1.9, 2.2, 2.5, 2.8},  // H2
    {1.6, 2.1, 2.5, 2.9, 3.3, 3.7, 4.1},  // H3
    {1.3, 1.6, 1.9, 2.3, 2.6, 2.9, 3.2},  // H4
    {2.6, 3.3, 3.9, 4.6, 5.2, 5.9, 6.5},  // H5
    {1.7, 2.2, 2.6, 3, 3.5, 3.9, 4.3},  // H6
    {2.6, 3.3, 3.9, 4.6, 5.2, 5.9, 6.6},  // H7
    {3.8, 4.8, 5.7, 6.7, 7.6, 8.6, 9.5},  // H8
    {2.6, 3.2, 3.9, 4.5, 5.2, 5.8, 6.4},  // H9
    {2.3, 2.8, 3.4, 4, 4.5, 5.1, 5.7},  // H10
};

// Heat supplied by the heat pump or the heating register [kWh/(m²a)]: one row per n, one
// column per heat demand q_h, which descends as printed.
constexpr double kGitterQ[8] = {80, 70, 60, 50, 40, 30, 20, 15};  // [kWh/(m²a)]
// Only every second rate of kLuftwechsel, so a row number of the grid is not an index into the
// curves: n = 0.6 is row 1 here but index 2 there.
constexpr double kGitterN[4] = {0.4, 0.6, 0.8, 1.0};              // [1/h]
constexpr double kWaermeGitter[10][4][8] = {
    {  // W1
        {46.2, 44.3, 41.5, 38.2, 33.9, 28.1, 20.1, 15.3},  // n = 0.4
        {62.5, 58.4, 53.2, 47, 39.4, 30.2, 20.6, 20.2},  // n = 0.6
        {73.1, 66.9, 59.3, 50.3, 40.6, 30.3, 27.4, 26.9},  // n = 0.8
        {78.8, 71.1, 61.4, 51.2, 40.5, 35.8, 34.3, 33.6},  // n = 1.0
    },
    {  // W2
        {36.1, 35.5, 34.3, 32.1, 29.3, 25.3, 19.3, 15.3},  // n = 0.4
        {55.9, 52.8, 48.8, 43.9, 37.6, 29.9, 20.3, 17.2},  // n = 0.6
        {69.1, 63.8, 57.2, 49.4, 40.4, 30.4, 24.4, 23.9},  // n = 0.8
        {76.8, 69.5, 60.8, 50.8, 40.7, 32.7, 31.2, 30.6},  // n = 1.0
    },
    {  // W3
        {35.1, 34.5, 33.5, 31.4, 28.7, 24.9, 19.1, 15.3},  // n = 0.4
        {51.1, 48.6, 45.3, 41.3, 36, 29.2, 20.3, 15.3},  // n = 0.6
        {62.9, 58.4, 53.4, 47.1, 39.5, 30.3, 20.8, 20.4},  // n = 0.8
        {71.3, 65.5, 58.3, 49.9, 40.3, 30.3, 26, 25.4},  // n = 1.0
    },
    {  // W4
        {24.8, 24.4, 23.7, 23, 22.2, 19.9, 16.4, 14.1},  // n = 0.4
        {42.3, 41.3, 38.9, 36, 32.3, 27.2, 20, 15.4},  // n = 0.6
        {56.3, 53.2, 49.1, 44.1, 37.8, 29.9, 20.3, 17.4},  // n = 0.8
        {66.7, 61.9, 55.8, 48.6, 40.1, 30.3, 22.9, 22.5},  // n = 1.0
    },
    {  // W5
        {52.9, 50.3, 46.7, 42.3, 36.7, 29.5, 20.3, 16},  // n = 0.4
        {69.2, 63.9, 57.3, 49.4, 40.4, 30.4, 24.5, 24},  // n = 0.6
        {77.8, 70.4, 61.2, 51, 40.6, 34.1, 32.7, 32},  // n = 0.8
        {82.2, 72.3, 62, 51.3, 44.1, 42.7, 40.8, 40},  // n = 1.0
    },
    {  // W6
        {48.6, 46.4, 43.4, 39.7, 35, 28.6, 20.2, 15.3},  // n = 0.4
        {65, 60.5, 54.8, 47.9, 39.8, 30.4, 21.9, 21.5},  // n = 0.6
        {75, 68.2, 60.2, 50.7, 40.7, 30.5, 29.2, 28.6},  // n = 0.8
        {80.4, 71.7, 61.4, 51.3, 40.1, 38.2, 36.5, 35.8},  // n = 1.0
    },
    {  // W7
        {18.1, 15.6, 12.8, 9.5, 5.8, 2.3, 1.4, 0},  // n = 0.4
        {13.3, 9.4, 5.4, 1.8, 0, 0, 0, 0},  // n = 0.6
        {4.6, 0.4, 0, 0, 0, 0, 0, 0},  // n = 0.8
        {0, 0, 0, 0, 0, 0, 0, 0},  // n = 1.0
    },
    {  // W8
        {28.2, 24.4, 20.2, 15.6, 10.4, 5.1, 2.2, 0},  // n = 0.4
        {19.9, 15, 9.8, 4.9, 1.1, 2.1, 0, 0},  // n = 0.6
        {8.6, 3.5, 0, 0, 0, 0, 0, 0},  // n = 0.8
        {0, 0, 0, 0, 0, 0, 0, 0},  // n = 1.0
    },
    {  // W9
        {17.9, 15.8, 13.2, 10.9, 8, 4.6, 1.2, 0.7},  // n = 0.4
        {18.2, 15.3, 12, 8.2, 4.3, 1.3, 4.2, 8.7},  // n = 0.6
        {14.9, 11.7, 7.8, 3.9, 1.2, 3.9, 11.9, 11.7},  // n = 0.8
        {10.9, 6.8, 3.7, 1.3, 3.8, 12.3, 14.9, 14.6},  // n = 1.0
    },
    {  // W10
        {28.1, 25.9, 23, 19.4, 14.6, 9.6, 3.9, 1.9},  // n = 0.4
        {26.9, 22.6, 18.4, 13.4, 8, 3.2, 4.5, 8.6},  // n = 0.6
        {21.5, 17.1, 12.1, 6.9, 2.9, 4.2, 12.4, 14.6},  // n = 0.8
        {15.4, 10.4, 6.1, 2.7, 4, 12.3, 17.9, 17.5},  // n = 1.0
    },
};

// Unit names by line, in catalogue order; the stored name joins the lines with "\n".
struct sLuName {
  // Repeats the unit's Id only so that NamenPassen can compare it with the row at the same
  // position in kEinheiten; the builder doesn't read it.
  int Id;
  // Unused places are null, and the first null ends the name. Units 29 to 36 fill all ten places
  // and have no null at the end, so a loop over the lines must stop at the array's bound too. A
  // longer name needs a larger array here.
  const char* Zeilen[10];
};

// The builder takes the name by position, so a unit inserted in kEinheiten needs its name inserted
// at the same place. The wording is not checked against the unit's columns. Moving a line break
// changes the text that is handed to KalmText just as changing a word does.
constexpr sLuName kNamen[] = {
    {1, {"Abluftanlage mit AC-Ventilator."}},
    {2, {"Abluftanlage mit DC-Ventilator."}},
    {3, {"Abluftanlage mit AC-Ventilator", "und Abluft/Wasser Wärmepumpe."}},
    {4, {"Abluftanlage mit DC-Ventilator", "und Abluft/Wasser Wärmepumpe."}},
    {5,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch Wärmeübertrager",
      "mit Wärmebereitstellungsgrad 60 ... <80%",
      "und AC Ventilatoren."}},
    {6,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch Wärmeübertrager",
      "mit Wärmebereitstellungsgrad 60 ... <80%",
      "und DC-Ventilatoren."}},
    {7,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch Wärmeübertrager",
      "mit Wärmebereitstellungsgrad ab 80%",
      "und DC-Ventilatoren."}},
    {8,
     {"dezentrale Zu/Abluftanlage mit",
      "Wärmerückgewinnung durch Wärmeübertrager",
      "mit Wärmebereitstellungsgrad 60 ... <80%",
      "und AC- oder DC-Ventilatoren."}},
    {37,
     {"dezentrale Zu/Abluftanlage mit",
      "Wärmerückgewinnung durch Wärmeübertrager",
      "mit Wärmebereitstellungsgrad 60 ... <80%",
      "und AC- oder DC-Ventilatoren."}},
    {9,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung."}},
    {10,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung."}},
    {11,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch Wärmepumpe",
      "und Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "und DC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung."}},
    {12,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch Wärmepumpe",
      "und Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "und DC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung."}},
    {13,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 35°."}},
    {14,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 35°."}},
    {15,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 45°."}},
    {16,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 45°."}},
    {17,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad ab 80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 35°."}},
    {18,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad ab 80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 35°."}},
    {19,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad ab 80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 45°."}},
    {20,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "Wärmeübertrager mit Wärmebereitstellungsgrad ab 80%",
      "und DC-Ventilatoren.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 45°."}},
    {21,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 35°."}},
    {22,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 35°."}},
    {23,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 45°."}},
    {24,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 45°."}},
    {25,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 35°."}},
    {26,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 35°."}},
    {27,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 45°."}},
    {28,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe",
      "mit AC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 45°."}},
    {29,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 35°."}},
    {30,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 35°."}},
    {31,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 45°."}},
    {32,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Keine Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 45°."}},
    {33,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 35°."}},
    {34,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 35°."}},
    {35,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch einen Elektro-Heizstab.",
      "Auslegungstemperatur max. 45°."}},
    {36,
     {"Zu/Abluftanlage mit zentraler",
      "Wärmerückgewinnung durch",
      "eine Abluft/Zuluft Wärmepumpe und",
      "ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%",
      "mit DC-Ventilatoren.",
      "Nutzung der Wärmepumpe zur",
      "Trinkwassererwärmung.",
      "Betrieb mit Heizregister, beheizt",
      "durch den Heizkessel o.ä.",
      "Auslegungstemperatur max. 45°."}},
};

// The choice tree depth first: depth below the root, label, unit id at a leaf (-1 above).
struct sWahlKnoten {
  // 0 for the three top choices, which hang directly below g_LuErzeugerWahlRoot; the deepest nodes
  // have 4. Leaves occur at depths 2, 3 and 4, so depth alone doesn't tell a leaf.
  int Tiefe;
  // The label of this one question or answer, translated by itself. The same label may occur under
  // several parents, so it doesn't identify a node.
  const char* Name;
  // Nothing checks at compile time that the number exists in kEinheiten or that a node with
  // children has -1, so compare both by hand when changing the tree.
  int Id;
};

// A node's parent isn't written down: it is the nearest node above it that is one level shallower.
// Unit 7, at depth 4, lies under "mit DC-Ventilator", "Zentrale Anordnung", "Wärmerückgewinnung
// nur durch Wärmeübertrager" and "Zu-Abluftanlage ohne Heizregister". Move a node only together
// with the deeper nodes that follow it, or these fall under another parent.
constexpr sWahlKnoten kWahlbaum[] = {
    {0, "Abluftanlage", -1},
    {1, "mit AC-Ventilator", -1},
    {2, "ohne Abluft/Wasser Wärmepumpe", 1},
    {2, "mit Abluft/Wasser Wärmepumpe", 3},
    {1, "mit DC-Ventilator", -1},
    {2, "ohne Abluft/Wasser Wärmepumpe", 2},
    {2, "mit Abluft/Wasser Wärmepumpe", 4},
    {0, "Zu-Abluftanlage ohne Heizregister", -1},
    {1, "Wärmerückgewinnung nur durch Wärmeübertrager", -1},
    {2, "Zentrale Anordnung", -1},
    {3, "mit AC-Ventilator", -1},
    {4, "Wärmebereitstellungsgrad 60 ... < 80%", 5},
    {3, "mit DC-Ventilator", -1},
    {4, "Wärmebereitstellungsgrad 60 ... < 80%", 6},
    {4, "Wärmebereitstellungsgrad ab 80%", 7},
    {2, "Dezentrale Anordnung", -1},
    {3, "mit AC- oder DC-Ventilator", -1},
    {4, "Wärmebereitstellungsgrad 60 ... < 80%", 8},
    {1, "Wärmerückgewinnung nur durch Wärmepumpe", -1},
    {2, "Keine Nutzung der Wärmepumpe für Trinkwassererwärmung", -1},
    {3, "mit AC-Ventilatoren", 9},
    {2, "Nutzung der Wärmepumpe auch für Trinkwassererwärmung", -1},
    {3, "mit AC-Ventilatoren", 10},
    {1, "Wärmerückgewinnung über Wärmeübertrager und Wärmepumpe", -1},
    {2, "Keine Nutzung der Wärmepumpe für Trinkwassererwärmung", -1},
    {3, "mit DC-Ventilatoren", -1},
    {4, "Wärmebereitstellungsgrad 60 ... < 80%", 11},
    {2, "Nutzung der Wärmepumpe auch für Trinkwassererwärmung", -1},
    {3, "mit DC-Ventilatoren", -1},
    {4, "Wärmebereitstellungsgrad 60 ... < 80%", 12},
    {0, "Zu-Abluftanlage mit Heizregister", -1},
    {1, "Wärmerückgewinnung nur durch Wärmeübertrager", -1},
    {2, "Wärmebereitstellungsgrad 60 ... < 80%", -1},
    {3, "Auslegungstemperatur max. 35°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 13},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 14},
    {3, "Auslegungstemperatur max. 45°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 15},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 16},
    {2, "Wärmebereitstellungsgrad ab 80%", -1},
    {3, "Auslegungstemperatur max. 35°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 17},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 18},
    {3, "Auslegungstemperatur max. 45°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 19},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 20},
    {1, "Wärmerückgewinnung nur durch Wärmepumpe", -1},
    {2, "Keine Nutzung der Wärmepumpe für Trinkwassererwärmung", -1},
    {3, "Auslegungstemperatur max. 35°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 21},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 22},
    {3, "Auslegungstemperatur max. 45°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 23},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 24},
    {2, "Nutzung der Wärmepumpe auch für Trinkwassererwärmung", -1},
    {3, "Auslegungstemperatur max. 35°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 25},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 26},
    {3, "Auslegungstemperatur max. 45°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 27},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 28},
    {1, "Wärmerückgewinnung über Wärmeübertrager und Wärmepumpe", -1},
    {2, "Keine Nutzung der Wärmepumpe für Trinkwassererwärmung", -1},
    {3, "Auslegungstemperatur max. 35°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 29},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 30},
    {3, "Auslegungstemperatur max. 45°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 31},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 32},
    {2, "Nutzung der Wärmepumpe auch für Trinkwassererwärmung", -1},
    {3, "Auslegungstemperatur max. 35°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 33},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 34},
    {3, "Auslegungstemperatur max. 45°", -1},
    {4, "Heizregister beheizt durch Elektro-Heizstab", 35},
    {4, "Heizregister beheizt durch den Kessel o.ä.", 36},
};

// Evaluated by the compiler through the static_assert below, so it costs nothing at run time and a
// mismatch stops the build before a unit can get another unit's name.
constexpr bool NamenPassen() {
  // Must come before the loop, which runs over kNamen alone: with a name missing at the end, all
  // remaining pairs would match and the gap would go unnoticed.
  if (std::size(kNamen) != std::size(kEinheiten)) return false;
  for (std::size_t i = 0; i < std::size(kNamen); ++i) {
    // Compares position by position, not as sets. Putting unit 37 after 36 in one table only would
    // fail at index 8, where 37 would meet 9.
    if (kNamen[i].Id != kEinheiten[i].Id) return false;
  }
  return true;
}
static_assert(NamenPassen(), "one name per unit, in the units' order");

// Checks the one rule the builder's parent stack needs: going down the list, the depth may rise by
// one at most, while it may fall by any number of levels.
constexpr bool BaumPasst() {
  // Starting one above the top level makes the first node obey the same rule: its limit is -1 + 1
  // = 0, so the list has to begin with a top choice.
  int tiefe = -1;
  for (const sWahlKnoten& k : kWahlbaum) {
    // After a node of depth 2, depth 3 passes and depth 4 fails, because it would have no parent
    // at depth 3. Falling from 4 to 0 passes and begins a new top choice. Negative depths are
    // refused because the builder converts the depth to an unsigned size.
    if (k.Tiefe < 0 || k.Tiefe > tiefe + 1) return false;
    tiefe = k.Tiefe;
  }
  return true;
}
// Without this guarantee the builder's resize could lengthen the parent stack with null pointers
// and then call AddChild through one.
static_assert(BaumPasst(), "each node at most one level below the node before it");

// The lines joined, then translated as one text.
CString UnitName(const sLuName& name) {
  std::string text;
  for (const char* zeile : name.Zeilen) {
    // The places an entry leaves out are null, so this ends the shorter names; for ten-line names
    // the loop ends by itself.
    if (zeile == nullptr) break;
    // Tests the text so far and not a line number, so the break goes only between lines, with none
    // at the start or end. Unit 3 becomes "Abluftanlage mit AC-Ventilator", a line break, then
    // "und Abluft/Wasser Wärmepumpe."
    if (!text.empty()) text += '\n';
    text += zeile;
  }
  return KalmText(text.c_str());
}

}  // namespace

// Fills the global list and then the global tree, adding to whatever they already hold. Nothing is
// cleared here, so a second call without FreeLuErzeuger in between would add all units and choices
// again.
void BuildLueftungCatalogue() {
  // One index serves both kEinheiten and kNamen, which is sound because NamenPassen has proved
  // equal length and equal order.
  for (std::size_t i = 0; i < std::size(kEinheiten); ++i) {
    const sLuZeile& z = kEinheiten[i];
    auto* einheit = new CluErzeuger;
    // The list keeps the raw pointer and nothing in this function deletes it; the unit lives until
    // the catalogue is freed. Adding units one by one in table order is also what lets
    // FindLuErzeuger find the linked units further down.
    g_LuErzeuger.Add(einheit);
    einheit->Id = z.Id;
    einheit->Name = UnitName(kNamen[i]);
    einheit->Art = z.Art;
    einheit->Auslegungsklasse = z.Auslegungsklasse;
    // The target field has another name for the same flag: 1 for the electric rod, which needs no
    // boiler of the heating line, and 0 for a register fed by that boiler.
    einheit->RegisterUnabhaengig = z.RegisterElektrisch;
    einheit->Aufwandszahl = z.e;
    einheit->EtaWrg = z.eta;
    einheit->fG = z.fG;
    // The linked units 9 to 12 stand before the units that name them.
    if (z.Verbund != 0) einheit->Verbund = FindLuErzeuger(z.Verbund);
    // The test is needed because kOhneWrg is -1 and would read before the start of kWrgKurven. For
    // units without a heat exchanger WrgKurve stays as the new object has it.
    if (z.Wrg != kOhneWrg) kalm::kataloge::FillTable(einheit->WrgKurve, kLuftwechsel, kWrgKurven[z.Wrg]);
    // Unconditional, unlike the recovery curve, since all units have fans. Unit 8 and unit 37 both
    // name H8 and so get the same seven values.
    kalm::kataloge::FillTable(einheit->HilfsKurve, kLuftwechsel, kHilfsKurven[z.Hilfs]);
    // Guards the index as for the recovery curve; the units of kinds 1 and 2 are left without
    // values in WaermeGitter.
    if (z.Gitter != kOhneGitter) {
      // The heat demands, which are the columns, go before the air-change rates, which are the
      // rows, although the values are indexed the other way round. Unit 13 names W5, so it
      // receives block 4.
      kalm::kataloge::FillGrid(einheit->WaermeGitter, kGitterQ, kGitterN, kWaermeGitter[z.Gitter]);
    }
  }

  // The last node of each depth is the parent of the next deeper one.
  std::vector<CLuErzeugerWahlItem*> eltern{&g_LuErzeugerWahlRoot};
  // eltern is the path from the root to the node added last: place 0 is the root, and a node of
  // depth d stands at place d + 1.
  for (const sWahlKnoten& k : kWahlbaum) {
    // Cuts the path back to the new node's parent. After a leaf of depth 4 the path has 6 entries;
    // a following node of depth 2 shortens it to 3, leaving the root and the nodes of depths 0 and
    // 1, the last being the parent. Thanks to BaumPasst this never lengthens the path.
    eltern.resize(static_cast<std::size_t>(k.Tiefe) + 1);
    // The new child is pushed even if it is a leaf; the next resize drops it again when the
    // following node isn't deeper. Inner nodes pass on their -1 as the unit number.
    eltern.push_back(eltern.back()->AddChild(KalmText(k.Name), k.Id));
  }
}
