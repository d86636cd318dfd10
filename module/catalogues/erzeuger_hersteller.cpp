// The manufacturers' groups of the built-in generator catalogue: Dorvelant (wood-fired
// boilers and a fuel-cell heater) and Buderus (oil and gas boilers), as the makers'
// product data give them.
#include "catalogues/erzeuger_tabellen.h"

namespace kalm::catalogues::detail {

namespace {

// Id, name, BerechnungsTyp, ErzeugerTyp, EnergietraegerMaske, EinsatzMaske, Eigenschaften,
// StrangMaske, product values and further fields. Five texts end with a blank, as given.
constexpr ErzeugerEintrag kDorvelant[] = {
    {0, "keine Zusatzheizung", 0, 0, 0, 126, 0, 31, nullptr},
    {12600, "Holzvergaserkessel - 13-26 kW\nHochleistungs-Holzvergaserkessel ", 3, 0x400000, 0x800, 93, 0, 3, [](CKalmErzeuger& e) { e.Nennleistung = 26; e.NennleistungMin = 13; e.Kennwert14 = 0.782; e.Kennwert15 = 0.92; e.Kennwert16 = 0.4; e.Kennwert17 = 26; e.Kennwert18 = 39; e.Kennwert19 = 30; e.Kennwert22 = 0.54; e.Kennwert23 = 270; }},
    {12610, "Holzvergaserkessel - 20-40 kW\nHochleistungs-Holzvergaserkessel ", 3, 0x400000, 0x800, 93, 0, 3, [](CKalmErzeuger& e) { e.Nennleistung = 40; e.NennleistungMin = 20; e.Kennwert14 = 0.7735; e.Kennwert15 = 0.91; e.Kennwert16 = 0.4; e.Kennwert17 = 40; e.Kennwert18 = 60; e.Kennwert19 = 30; e.Kennwert22 = 0.82; e.Kennwert23 = 410; }},
    {12611, "Pelletkessel - 4-12 kW\nHeizkessel für Holzpellets ", 2, 0x400000, 0x1000, 125, 0, 1, [](CKalmErzeuger& e) { e.Nennleistung = 12; e.NennleistungMin = 4; e.Kennwert07 = 62; e.Kennwert08 = 39; e.Eta100 = 95; e.Eta30 = 94; e.qB70 = 2.1; }},
    {12612, "Pelletkessel - 6-18 kW\nHeizkessel für Holzpellets ", 2, 0x400000, 0x1000, 125, 0, 1, [](CKalmErzeuger& e) { e.Nennleistung = 18; e.NennleistungMin = 6; e.Kennwert07 = 65; e.Kennwert08 = 41; e.Eta100 = 95; e.Eta30 = 94; e.qB70 = 1.8; }},
    {12613, "Pelletkessel - 8-24 kW\nHeizkessel für Holzpellets ", 2, 0x400000, 0x1000, 125, 0, 1, [](CKalmErzeuger& e) { e.Nennleistung = 24; e.NennleistungMin = 8; e.Kennwert07 = 68; e.Kennwert08 = 43; e.Eta100 = 95; e.Eta30 = 94; e.qB70 = 1.3; }},
    {12614, "Scheitholzkessel - 18 kW\nScheitholz-Holzvergaserkessel", 2, 0x400000, 0x800, 125, 0, 1, [](CKalmErzeuger& e) { e.Nennleistung = 18; e.NennleistungMin = 10; e.Kennwert07 = 67; e.Kennwert08 = 42; e.Eta100 = 86; e.Eta30 = 81; e.qB70 = 2.4; }},
    {12650, "Brennstoffzellen-Heizgerät - 1-20kW\nBrennstoffzellenheizgerät", 0, 0x1000000, 0x100000, 125, 0, 3, [](CKalmErzeuger& e) { e.eTWg = 1.0; e.qTWgHE = 0.05; e.eg = 1.0; e.Nennleistung = 20; e.NennleistungMin = 1; }},
};

// A single group and not an array, because the builder hands it straight to AddTabelle, between
// the DIN groups and Buderus. Its entries are whole rows like the DIN ones, but their functions
// also set product values. Which fields they set goes with BerechnungsTyp: the entries with 3 fill
// Kennwert14 to 19, 22 and 23, the boilers with 2 fill Eta100, Eta30, qB70, Kennwert07 and
// Kennwert08.
constexpr ErzeugerGruppenTabelle kDorvelantGruppe = {"Dorvelant", 0x4F0044, kDorvelant};  // packed DORV

// Counts the "keine Zusatzheizung" entry along with the seven products, so a product added above
// needs a 9 here.
static_assert(std::size(kDorvelant) == 8);

// LinienText searches this table for the letter of a series row, so the order is free but each
// letter may stand once only, as the first match wins. The text already holds a line break, which
// gives a boiler three name lines: size 28 of the second series becomes "G 115 Fremdbrenner -
// Größe: 28", "Gusskessel mit Gebläsebrenner", "Niedertemperatur Öl-/Gas-Heizkessel". A new letter
// in kSerien needs its row here, since an unknown one yields an empty text and the name would end
// after the first line break.
constexpr BuderusLinien kLinien[] = {
    {'A', "Gusskessel mit Gebläsebrenner\nNiedertemperatur Öl-/Gas-Heizkessel"},
    {'B', "Gusskessel mit Gebläsebrenner\nNiedertemperatur Öl-Heizkessel"},
    {'C', "Gusskessel mit Gebläsebrenner\nNiedertemperatur Gas-Heizkessel"},
    {'D', "Stahlkessel mit Gebläsebrenner\nNiedertemperatur Öl-/Gas-Heizkessel"},
    {'E', "Stahlkessel mit Gebläsebrenner\nNiedertemperatur Öl-Heizkessel"},
    {'F', "Stahlkessel mit Gebläsebrenner\nNiedertemperatur Gas-Heizkessel"},
    {'G', "Gas-Spezialheizkessel\nNiedertemperatur Gas-Heizkessel"},
    {'H', "Gas-Brennwertkessel\nNiedertemperatur Gas-Heizkessel"},
    {'I', "Gas-Brennwertkessel mit ext. WT (Stahlkessel)\nNiedertemperatur Gas-Heizkessel"},
    {'J', "Gas-Brennwertkessel mit ext. WT (Gusskessel)\nNiedertemperatur Gas-Heizkessel"},
    {'K', "Gussheizkessel mit Öl-Brennwert-WT\nNiedertemperatur Öl-Heizkessel"},
    {'L', "Gas-Brennwertkessel wandhängend\nNiedertemperatur Gas-Heizkessel"},
    {'M', "Umlaufwassererheizer wandhängend\nNiedertemperatur Gas-Heizkessel"},
};

// 127 has bits 0 to 6 all set. It is the default of Serie and fixed in GanzeZeile, so a row names
// a mask only where it differs: 127 - 8 = 119 for the U124 rows.
constexpr int kEinsatzKessel = 127;
// The U124 boilers never heat hot water for a hot-water line (bit 3 clear).
constexpr int kEinsatzU124 = 119;

// Builds one table row at compile time. The lists are taken as references to arrays so that their
// lengths become N and M: {28, 34} with {30020, 30030} gives 2 and 2, and Anzahl is 2 without
// being written out. Two separate lengths are needed for the message below; with one shared N,
// lists of unequal length would fail as an unmatched call instead. An empty list does not compile,
// so a row yields at least one boiler.
template <std::size_t N, std::size_t M>
constexpr BuderusSerie Serie(const char* text, const int (&groessen)[N], const int (&ids)[M], char linien,
                             int erzeugerTyp, int maske, int einsatz = kEinsatzKessel) {
  // The builder pairs Groessen[i] with Ids[i], so a missing Id would shift the ones after it. A
  // repeated Id must therefore be written out twice: in "GE 515 Fremdbrenner" the sizes 350 and
  // 400 both take 31230, and 455 then takes 31240. The order within the lists is not checked.
  static_assert(N == M, "a series row needs one Id per size");
  // Both arrays of a row have a fixed length of 11, which "Logano plus GE 434" fills completely. A
  // twelfth size would index past them, so kMaxBuderusGroessen has to grow first, and with it the
  // size of every row.
  static_assert(N <= kMaxBuderusGroessen);
  // The values follow the member order of BuderusSerie; false marks Text as a prefix that the size
  // is appended to. The empty braces zero both arrays, which a constant needs because its unused
  // slots must have a value too. With two sizes, slots 2 to 10 stay 0, so readers must stop at
  // Anzahl.
  BuderusSerie s{text, false, N, {}, {}, linien, erzeugerTyp, maske, einsatz};
  // A built-in array cannot initialise a std::array directly, hence the copy by element; the
  // single index keeps size and Id in the same slot.
  for (std::size_t i = 0; i < N; ++i) {
    s.Groessen[i] = groessen[i];
    s.Ids[i] = ids[i];
  }
  return s;
}

// For a boiler whose first name line does not end in a bare size, such as "G 115 Fremdbrenner -
// 21kW". The flag of the same name makes the builder take the text as it stands. Through Serie,
// the number would be appended after "kW", and FindWerte, which compares the whole line, would no
// longer find the product values of 30010.
constexpr BuderusSerie GanzeZeile(const char* ersteZeile, int id, char linien, int erzeugerTyp, int maske) {
  // Anzahl must be 1 although there is no size: the builder loops up to it, and with 0 the boiler
  // would be missing. The Id goes to slot 0, where that single pass reads it; Groessen stays zero
  // and is not used for such a row.
  return BuderusSerie{ersteZeile, true, 1, {}, {id}, linien, erzeugerTyp, maske, kEinsatzKessel};
}

// Text before the size, sizes, Ids in the same order, line pair, ErzeugerTyp,
// EnergietraegerMaske (EinsatzMaske where it is not 127). Ids 31230, 31630 and 59010
// stand twice, and SK 425 and SB 315 VM reuse the Ids of SE 425 and SB 315 mit
// Fremdbrenner, as the maker's list has them: a lookup by Id finds the first entry.
constexpr BuderusSerie kSerien[] = {
    GanzeZeile("G 115 Fremdbrenner - 21kW", 30010, 'A', 8, 0x4000007),
    Serie("G 115 Fremdbrenner - Größe: ", {28, 34}, {30020, 30030}, 'A', 8, 0x4000007),
    Serie("G 115 TE - Größe: ", {17, 21, 28, 34}, {30110, 30120, 30130, 30140}, 'B', 8, 1),
    Serie("G 115 BE - Größe: ", {17, 21, 28, 34}, {30210, 30220, 30230, 30240}, 'B', 8, 1),
    Serie("G 115 OE - Größe: ", {17, 21, 28, 34}, {30310, 30320, 30330, 30340}, 'B', 8, 1),
    Serie("G 215 Fremdbrenner - Größe: ", {40, 47, 58, 70, 85}, {30410, 30420, 30430, 30440, 30450}, 'A', 8, 0x4000007),
    Serie("G 215 TE/TZ - Größe: ", {45, 55, 68, 82}, {30510, 30520, 30530, 30540}, 'B', 8, 1),
    Serie("G 215 BE - Größe: ", {45, 55, 68}, {30610, 30620, 30630}, 'B', 8, 1),
    Serie("GE 315 Fremdbrenner - Größe: ", {105, 140, 170, 200, 230}, {30710, 30720, 30730, 30740, 30750}, 'A', 8, 0x4000007),
    Serie("GE 315 TZ - Größe: ", {105, 140, 170, 200, 230}, {30810, 30820, 30830, 30840, 30850}, 'B', 8, 1),
    Serie("GE 315 GZ - Größe: ", {105, 140, 170, 200, 230}, {30910, 30920, 30930, 30940, 30950}, 'C', 8, 0x4000006),
    Serie("GE 315 WL - Größe: ", {105, 140, 170, 200, 230}, {31010, 31020, 31030, 31040, 31050}, 'B', 8, 1),
    Serie("GE 315 WG - Größe: ", {105, 140, 170, 200, 230}, {31110, 31120, 31130, 31140, 31150}, 'C', 8, 0x4000006),
    Serie("GE 515 Fremdbrenner - Größe: ", {240, 295, 350, 400, 455, 510}, {31210, 31220, 31230, 31230, 31240, 31250}, 'A', 8, 0x4000007),
    Serie("GE 515 WL Schadstoffred.- Größe: ", {240, 295, 350, 400, 455}, {31310, 31320, 31330, 31340, 31350}, 'B', 8, 1),
    Serie("GE 515 WL Standard- Größe: ", {350, 400, 455, 510}, {31410, 31420, 31430, 31440}, 'B', 8, 1),
    Serie("GE 515 WG - Größe: ", {240, 295, 350, 400, 455, 510}, {31510, 31520, 31530, 31540, 31550, 31560}, 'C', 8, 0x4000006),
    Serie("GE 615 Fremdbrenner - Größe: ", {570, 660, 740, 820, 920, 1020, 1110, 1200}, {31610, 31620, 31630, 31630, 31640, 31650, 31660, 31670}, 'A', 8, 0x4000007),
    Serie("GE 615 L - Größe: ", {570, 660, 740, 820, 920, 1020, 1110, 1200}, {31710, 31720, 31730, 31740, 31750, 31760, 31770, 31780}, 'B', 8, 1),
    Serie("GE 615 G - Größe: ", {570, 660, 740, 820, 920, 1020, 1110, 1200}, {31810, 31820, 31830, 31840, 31850, 31860, 31870, 31880}, 'C', 8, 0x4000006),
    Serie("S 115 Fremdbrenner - Größe: ", {21, 28}, {31910, 31920}, 'D', 8, 0x4000007),
    Serie("S 115 TE - Größe: ", {17, 21, 28}, {32010, 32020, 32030}, 'E', 8, 1),
    Serie("S 115 BE - Größe: ", {17, 21, 28}, {32110, 32120, 32130}, 'E', 8, 1),
    Serie("S 115 Fremdbrenner (mit Speicher) - Größe: ", {21, 28, 35}, {32210, 32220, 32230}, 'D', 8, 0x4000007),
    Serie("S 115 T TE (mit Speicher) - Größe: ", {17, 21, 28, 35}, {32310, 32320, 32330, 32340}, 'E', 8, 1),
    Serie("S 115 T BE (mit Speicher) - Größe: ", {17, 21, 28, 35}, {32410, 32420, 32430, 32440}, 'E', 8, 1),
    Serie("S 325 Fremdbrenner - Größe: ", {35, 43, 55, 70}, {32510, 32520, 32530, 32540}, 'D', 8, 0x4000007),
    Serie("S 325 TE - Größe: ", {35, 43, 55, 70}, {32610, 32620, 32630, 32640}, 'E', 8, 1),
    Serie("S 325 BE - Größe: ", {35, 43, 55, 70}, {32710, 32720, 32730, 32740}, 'E', 8, 1),
    Serie("SE 425 Fremdbrenner - Größe: ", {80, 110, 140, 170}, {32810, 32820, 32830, 32840}, 'D', 8, 0x4000007),
    Serie("SE 425 TZ - Größe: ", {80, 110, 140, 170}, {32910, 32920, 32930, 32940}, 'E', 8, 1),
    Serie("SE 425 GZ - Größe: ", {80, 110, 140, 170}, {33010, 33020, 33030, 33040}, 'C', 8, 0x4000006),
    Serie("SK 425 Fremdbrenner - Größe: ", {90, 120, 150, 180}, {32810, 32820, 32830, 32840}, 'D', 8, 0x4000007),
    Serie("SK 425 TZ - Größe: ", {90, 120, 150, 180}, {32910, 32920, 32930, 32940}, 'E', 8, 1),
    Serie("SK 425 GZ - Größe: ", {90, 120, 150, 180}, {33010, 33020, 33030, 33040}, 'F', 8, 0x4000006),
    Serie("SE 625 Fremdbrenner - Größe: ", {230, 310, 410, 530, 690}, {33110, 33120, 33130, 33140, 33150}, 'D', 8, 0x4000007),
    Serie("SK 625 Fremdbrenner - Größe: ", {230, 310, 410, 530, 690}, {33210, 33220, 33230, 33240, 33250}, 'D', 8, 0x4000007),
    Serie("SE 725 Fremdbrenner - Größe: ", {870, 1070, 1320, 1600}, {33310, 33320, 33330, 33340}, 'D', 8, 0x4000007),
    Serie("SK 725 Fremdbrenner - Größe: ", {870, 1070, 1320, 1600}, {33410, 33420, 33430, 33440}, 'D', 8, 0x4000007),
    Serie("Logano G124 - Größe: ", {9, 13, 16, 20, 24, 28, 32}, {33510, 33520, 33530, 33540, 33550, 33560, 33570}, 'G', 8, 0x4000006),
    Serie("Logano G124 V - Größe: ", {9, 13, 16, 20, 24}, {33610, 33620, 33630, 33640, 33650}, 'G', 8, 0x4000006),
    Serie("Logano G124 multigas  - Größe: ", {15}, {33710}, 'G', 8, 0x4000006),
    Serie("Logano G124 multigas - Größe: ", {18, 22, 26, 30, 35}, {33720, 33730, 33740, 33750, 33760}, 'G', 8, 0x4000006),
    Serie("Logano G234 - Größe: ", {38, 44, 50, 55, 60}, {33810, 33820, 33830, 33840, 33850}, 'G', 8, 0x4000006),
    Serie("Logano G334 - Größe: ", {71, 90, 110, 130}, {33910, 33920, 33930, 33940}, 'G', 8, 0x4000006),
    Serie("Logano G334 Doppelkessel 4-stufig - Größe: ", {142, 180, 220, 260}, {34010, 34020, 34030, 34040}, 'G', 8, 0x4000006),
    Serie("Logano GE 434 - Größe: ", {150, 175, 200, 225, 250, 275, 300, 325, 350, 375}, {34110, 34120, 34130, 34140, 34150, 34160, 34170, 34180, 34190, 34200}, 'G', 8, 0x4000006),
    Serie("Logano plus GE 434 - Größe: ", {141, 169, 197, 224, 252, 278, 310, 337, 364, 391, 418}, {34310, 34320, 34330, 34340, 34350, 34360, 34370, 34380, 34390, 34400, 34410}, 'G', 8, 0x4000006),
    Serie("SB 315 mit Fremdbrenner - Größe: ", {50, 70, 90, 115}, {34510, 34520, 34530, 34540}, 'H', 4, 0x4000006),
    Serie("SB 315 VM - Größe: ", {50, 70, 90, 115}, {34510, 34520, 34530, 34540}, 'H', 4, 0x4000006),
    Serie("SB 615 mit Fremdbrenner - Größe: ", {145, 185, 240, 310, 400, 510, 640}, {34610, 34620, 34630, 34640, 34650, 34660, 34670}, 'H', 4, 0x4000006),
    Serie("SB 615 WG oder G - Größe: ", {145, 185, 240, 310, 400, 510, 640}, {34710, 34720, 34730, 34740, 34750, 34760, 34770}, 'H', 4, 0x4000006),
    Serie("SB 735 mit Fremdbrenner - Größe: ", {790, 970, 1200}, {34810, 34820, 34830}, 'H', 8, 0x4000006),
    Serie("SB 735 G - Größe: ", {790, 970, 1200}, {34910, 34920, 34930}, 'H', 4, 0x4000006),
    Serie("SB 625 B - Größe: ", {230, 310, 440, 550, 700}, {35010, 35020, 35030, 35040, 35050}, 'I', 4, 0x4000006),
    Serie("SE 725 B - Größe: ", {770, 950, 1200, 1500}, {35110, 35120, 35130, 35140}, 'I', 4, 0x4000006),
    Serie("GE 315 B - Größe: ", {115, 160, 195, 220, 260}, {35210, 35220, 35230, 35240, 35250}, 'J', 4, 0x4000006),
    Serie("GE 515 B - Größe: ", {240, 290, 350, 400, 460, 520, 580}, {35310, 35320, 35330, 35340, 35350, 35360, 35370}, 'J', 4, 0x4000006),
    Serie("GE 615 B - Größe: ", {645, 745, 835, 970, 1065, 1150}, {35410, 35420, 35430, 35440, 35460, 35470}, 'J', 4, 0x4000006),
    Serie("G 115 BE Öl-Brennwert - Größe: ", {17, 21, 28, 34}, {35510, 35520, 35530, 35540}, 'K', 4, 1),
    Serie("G 215 BE Öl-Brennwert - Größe: ", {45, 55, 68}, {35610, 35620, 35630}, 'K', 4, 1),
    Serie("G 215 TZ Öl-Brennwert - Größe: ", {82}, {35710}, 'K', 4, 1),
    Serie("G 315 WL Öl-Brennwert - Größe: ", {105, 140, 170, 200}, {35810, 35820, 35830, 35840}, 'K', 4, 1),
    Serie("G 515 WL Öl-Brennwert - Größe: ", {240, 295, 350, 400}, {35910, 35920, 35930, 35940}, 'K', 4, 1),
    Serie("Logomax plus GB122-11 - Größe: ", {11}, {38010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB122-19 - Größe: ", {19}, {39010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB122-11 - Größe: ", {24, 24}, {40010, 41010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB112-11 - Größe: ", {11}, {42010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB112-19 - Größe: ", {19}, {43010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB122-11 - Größe: ", {24}, {44010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB122-24WT25 - Größe: ", {24}, {45010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB112-29 - Größe: ", {19}, {46010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB112-43 - Größe: ", {43}, {47010}, 'L', 4, 0x4000006),
    Serie("Logomax plus GB112-60 - Größe: ", {60}, {48010}, 'L', 4, 0x4000006),
    Serie("Logomax U112-19 - Größe: ", {19}, {49010}, 'M', 8, 0x4000006),
    Serie("Logomax U112-19K - Größe: ", {19}, {50010}, 'M', 8, 0x4000006),
    Serie("Logomax U114-19 - Größe: ", {19}, {51010}, 'M', 8, 0x4000006),
    Serie("Logomax U114-19K - Größe: ", {19}, {52010}, 'M', 8, 0x4000006),
    Serie("Logomax U122-11 - Größe: ", {11}, {53010}, 'M', 8, 0x4000006),
    Serie("Logomax U122-20 - Größe: ", {20}, {54010}, 'M', 8, 0x4000006),
    Serie("Logomax U122-24 - Größe: ", {24}, {55010}, 'M', 8, 0x4000006),
    Serie("Logomax U122-24K - Größe: ", {24}, {56010}, 'M', 8, 0x4000006),
    Serie("Logomax U124-11 - Größe: ", {11}, {57010}, 'M', 8, 0x4000006, kEinsatzU124),
    Serie("Logomax U124-20 - Größe: ", {20}, {58010}, 'M', 8, 0x4000006, kEinsatzU124),
    Serie("Logomax U124-24 - Größe: ", {24}, {59010}, 'M', 8, 0x4000006, kEinsatzU124),
    Serie("Logomax U124-24K - Größe: ", {24}, {59010}, 'M', 8, 0x4000006, kEinsatzU124),
};

// Counts series rows, not boilers: the first two rows alone give three boilers, one from the
// whole-line row and two from the sizes 28 and 34.
static_assert(std::size(kSerien) == 86);

// The row "Logomax plus GB122-11" with the sizes {24, 24} has one mask for both its boilers, so
// the differing one is listed here: 40010 gets 31 (bits 0 to 4), while 41010 keeps the 127 of the
// row. The value replaces the row's mask and is not combined with it. Only the Id is compared, so
// an entry for an Id that stands twice, such as 34510, would change both boilers.
constexpr BuderusEinsatzAusnahme kEinsatzAusnahmen[] = {
    {40010, 31},
};

// The boilers whose four values the manufacturer's data give here; every other boiler
// keeps -1.0, "not given", and the calculation falls back on the standard's values.
constexpr BuderusWerte kWerte[] = {
    {30010, "G 115 Fremdbrenner - 21kW", 21, 92.7, 95.5, 1.03},
    {30030, "G 115 Fremdbrenner - Größe: 34", 28, 92.6, 95.5, 0.67},
    {31230, "GE 515 Fremdbrenner - Größe: 350", 350, 92.8, 96.5, 0.25},
    {31230, "GE 515 Fremdbrenner - Größe: 400", 400, 93.1, 96.6, 0.24},
    {31670, "GE 615 Fremdbrenner - Größe: 1200", 1200, 92.4, 97, 0.14},
    {33150, "SE 625 Fremdbrenner - Größe: 690", 180, 93, 96.8, 0.17},
    {34310, "Logano plus GE 434 - Größe: 141", 130, 96.3, 105.5, 0.98},
    {34510, "SB 315 mit Fremdbrenner - Größe: 50", 45.2, 97.5, 108.71, 0.96},
    {34510, "SB 315 VM - Größe: 50", 45.7, 97, 107.6, 0.96},
    {38010, "Logomax plus GB122-11 - Größe: 11", 10, 95.2, 105, 1.5},
    {46010, "Logomax plus GB112-29 - Größe: 19", 27.3, 97.5, 107.2, 0.63},
    {59010, "Logomax U124-24 - Größe: 24", 24, 89.9, 91.8, 1.3},
};

}  // namespace

// The tables are in the unnamed namespace, so this function and the ones below are how the builder
// reaches them. The reference points to a constant with static storage and never dangles.
const ErzeugerGruppenTabelle& DorvelantGruppe() { return kDorvelantGruppe; }
// Only the texts behind the letters; the builder joins them to the first name line with a line
// break.
std::span<const BuderusLinien> BuderusLinienPaare() { return kLinien; }
// The order of the rows is the order of the boilers in the group. It also decides what a lookup by
// a shared Id gives: 32810 finds size 80 of SE 425 because that row stands before SK 425, so
// moving rows can change the result. The rows hold no "keine Zusatzheizung" entry; AddBuderus adds
// that one itself, ahead of the boilers.
std::span<const BuderusSerie> BuderusSerien() { return kSerien; }
// An entry applies only where both the Id and the complete first name line match, byte for byte.
// That keeps shared Ids apart: 34510 gets 45.2 kW as "SB 315 mit Fremdbrenner - Größe: 50" but
// 45.7 kW as "SB 315 VM - Größe: 50". A changed prefix or size in kSerien must be repeated in
// kWerte, or the boiler drops to -1.0 without an error. Nennleistung is a value of its own and not
// the size in the name: size 141 of "Logano plus GE 434" has 130.
std::span<const BuderusWerte> BuderusProduktwerte() { return kWerte; }
// Asked once for each boiler; one that is not listed keeps the mask of its series row.
std::span<const BuderusEinsatzAusnahme> BuderusEinsatzAusnahmen() { return kEinsatzAusnahmen; }

}  // namespace kalm::catalogues::detail
