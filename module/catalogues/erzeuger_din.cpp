// The generator groups "nach DIN-Produktdaten" and "nach BDH Tabellen": every generator
// kind the installation calculation of DIN V 4701-10 computes, with its calculation method,
// carriers and selection masks, and no product values (the calculation takes the
// standard's values for them).
#include "catalogues/erzeuger_tabellen.h"

namespace kalm::catalogues::detail {

namespace {

// Id, name, BerechnungsTyp, ErzeugerTyp, EnergietraegerMaske, EinsatzMaske, Eigenschaften,
// StrangMaske, further fields.
constexpr ErzeugerEintrag kDin[] = {
    {48, "Umstellwechselbrandkessel (vor 1995)", 19, 1, 0x400001F, 63, 0, 3, nullptr},
    {49, "Feststoffkessel (vor 1995)", 19, 1, 0x18, 63, 0, 3, nullptr},
    {50, "Gas-Spezialheizkessel (vor 1995)", 19, 1, 0x4000006, 63, 0, 3, nullptr},
    {51, "Gas-Spezialheizkessel NT (vor 1995)", 19, 8, 0x4000006, 63, 0, 3, nullptr},
    {52, "Umlaufwasserheizer (vor 1995)", 19, 8, 0x4000006, 63, 0, 3, nullptr},
    {53, "Konstanttemperaturkessel (vor 1995)\nBrenner modernisiert", 19, 1, 0x4000007, 63, 0, 3, nullptr},
    {54, "Niedertemperaturkessel (vor 1995)\nBrenner modernisiert", 19, 8, 0x4000007, 63, 0, 3, nullptr},
    {0, "keine Zusatzheizung", 0, 0, 0, 126, 0, 31, nullptr},
    {1, "Konstanttemperaturkessel", 2, 1, 0x706001F, 127, 1, 3, nullptr},
    {2, "Niedertemperaturkessel", 2, 8, 0x7060007, 127, 1, 3, nullptr},
    {4, "Kombikessel\nNiedertemperatur\nmit Wärmetauscher", 2, 0x10, 0x7060007, 127, 1, 3, [](CKalmErzeuger& e) { e.MitKleinspeicher = 0; }},
    {38, "Kombikessel\nNiedertemperatur\nmit Kleinspeicher", 2, 0x10, 0x7060007, 127, 1, 3, nullptr},
    {3, "Brennwertkessel", 2, 4, 0x7060007, 127, 1, 3, nullptr},
    {39, "Brennwertkessel\nverbessert", 2, 0x100000, 0x7060007, 95, 1, 3, nullptr},
    {5, "Kombikessel\nBrennwert\nmit Kleinspeicher", 2, 0x20, 0x7060007, 127, 1, 3, nullptr},
    {40, "Kombikessel\nBrennwert\nohne Kleinspeicher", 2, 0x20, 0x7060007, 127, 1, 3, [](CKalmErzeuger& e) { e.MitKleinspeicher = 0; }},
    {41, "Kombikessel\nBrennwert-verbessert\nmit Kleinspeicher", 2, 0x200000, 0x7060007, 95, 1, 3, nullptr},
    {42, "Kombikessel\nBrennwert-verbessert\nohne Kleinspeicher", 2, 0x200000, 0x7060007, 95, 1, 3, [](CKalmErzeuger& e) { e.MitKleinspeicher = 0; }},
    {43, "Biomasse-Wärmeerzeuger\nohne direkte Wärmeabgabe\nohne Ventilator/Zündhilfe", 3, 0x400000, 0x1800, 93, 0, 3, [](CKalmErzeuger& e) { e.Kennzahl20 = 0; }},
    {44, "Biomasse-Wärmeerzeuger\nmit direkter Wärmeabgabe\nohne Ventilator/Zündhilfe", 3, 0x400000, 0x1800, 93, 0, 3, [](CKalmErzeuger& e) { e.Kennzahl13 = 1; e.Kennzahl20 = 0; }},
    {45, "Biomasse-Wärmeerzeuger\nohne direkte Wärmeabgabe\nmit Ventilator/Zündhilfe", 3, 0x400000, 0x1800, 93, 0, 3, [](CKalmErzeuger& e) { e.Kennzahl20 = 1; }},
    {46, "Biomasse-Wärmeerzeuger\nmit direkter Wärmeabgabe\nmit Ventilator/Zündhilfe", 3, 0x400000, 0x1800, 93, 0, 3, [](CKalmErzeuger& e) { e.Kennzahl13 = 1; e.Kennzahl20 = 1; }},
    {6, "Gas-Speicherwassererwärmer", 10, 0x10000, 0x7060006, 123, 0, 3, nullptr},
    {7, "Elektro-Heizstab", 0, 0x8000, 0x200200, 122, 0, 0, [](CKalmErzeuger& e) { e.eTWg = 1.0; }},
    {34, "Elektro Speicherwassererwärmer\nElektro Durchlauferhitzer", 0, 0x20000, 0x200200, 123, 0, 0, [](CKalmErzeuger& e) { e.eTWg = 1.0; }},
    {47, "Elektro Durchlauferhitzer", 0, 0x800000, 0x200200, 123, 0, 0, [](CKalmErzeuger& e) { e.eTWg = 1.0; }},
    {9, "Heizungswärmepumpe\nWasser / Wasser", 5, 0x80, 0x200200, 127, 0, 3, nullptr},
    {10, "Heizungswärmepumpe\nErdreich / Wasser", 4, 0x40, 0x200200, 127, 0, 3, nullptr},
    {11, "Heizungswärmepumpe\nLuft / Wasser", 6, 0x100, 0x200200, 127, 0, 3, nullptr},
    {12, "Wärmepumpe\nAbluft/ Wasser", 7, 0x200, 0x200200, 127, 0, 3, nullptr},
    {13, "Trinkwasserwärmepumpe\nAbluft/Zuluft ohne WÜT", 8, 0x400, 0x200200, 123, 0, 0, nullptr},
    {14, "Trinkwasserwärmepumpe\nAbluft/Zuluft mit WÜT\nn'WRG=0.6", 8, 0x800, 0x200200, 123, 0, 0, [](CKalmErzeuger& e) { e.EtaWRG = 0.6; }},
    {15, "Trinkwasserwärmepumpe\nAbluft/Zuluft mit WÜT\nn'WRG=0.8", 8, 0x800, 0x200200, 123, 0, 0, [](CKalmErzeuger& e) { e.EtaWRG = 0.8; }},
    {16, "Trinkwasserwärmepumpe\nKellerluft", 0, 0x1000, 0x200200, 123, 0, 0, [](CKalmErzeuger& e) { e.eTWg = 0.33; }},
    {17, "Nah-/ Fernwärme aus Heizwerk", 0, 0x2000, 0x81A180, 127, 0, 3, [](CKalmErzeuger& e) { e.eTWg = 1.14; e.qTWgHE = 0.4; e.eg = 1.01; }},
    {18, "Nah-/ Fernwärme aus\nKraft-Wärme-Kopplung", 0, 0x4000, 0x486060, 127, 0, 3, [](CKalmErzeuger& e) { e.eTWg = 1.14; e.qTWgHE = 0.4; e.eg = 1.01; }},
    {31, "Elektro Direktheizung", 0, 0x40000, 0x200200, 127, 0, 4, [](CKalmErzeuger& e) { e.eg = 1.0; }},
    {32, "Elektro Speicherheizung", 0, 0x80000, 0x200200, 119, 0, 24, [](CKalmErzeuger& e) { e.eg = 1.0; }},
    {55, "Kraft-Wärme-Kopplung\ngebäudeintegriert oder gebäudenah", 0, 0x2000000, 0x486060, 127, 2, 3, [](CKalmErzeuger& e) { e.RegelwerkMaske = 4; e.eTWg = 1.0; e.eg = 1.0; }},
};

// The same boiler kinds as the DIN group (shared Ids), typed as the improved condensing
// kinds; its "keine Zusatzheizung" keeps StrangMaske 0.
constexpr ErzeugerEintrag kBdh[] = {
    {0, "keine Zusatzheizung", 0, 0, 0, 126, 0, 0, nullptr},
    {2, "Nieder-\ntemperaturkessel", 2, 8, 0x7060007, 127, 1, 3, nullptr},
    {4, "Kombikessel\nNiedertemperatur\nmit Wärmetauscher", 2, 0x10, 0x7060007, 127, 1, 3, [](CKalmErzeuger& e) { e.MitKleinspeicher = 0; }},
    {38, "Kombikessel\nNiedertemperatur\nmit Kleinspeicher", 2, 0x10, 0x7060007, 127, 1, 3, nullptr},
    {3, "Brennwert-\nkessel", 2, 0x100000, 0x7060007, 95, 1, 3, nullptr},
    {5, "Kombikessel\nBrennwert\nmit Kleinspeicher", 2, 0x200000, 0x7060007, 127, 1, 3, nullptr},
    {40, "Kombikessel\nBrennwert\nohne Kleinspeicher", 2, 0x200000, 0x7060007, 95, 1, 3, [](CKalmErzeuger& e) { e.MitKleinspeicher = 0; }},
};

// Each row binds a title and GruppenId to a span over its array, whose length the span takes from
// the array type, so a new entry needs no change here. The builder appends the groups to
// g_ErzeugerGruppen by position and not by GruppenId: group 2 comes before group 1. Since the
// arrays share Ids, an Id names a kind only together with its group: Id 3 has ErzeugerTyp 4 in
// kDin but 0x100000 in kBdh. A further row here becomes a further group without a change to the
// builder, which loops over the whole span.
constexpr ErzeugerGruppenTabelle kGruppen[] = {
    {"nach DIN-Produktdaten", 2, kDin},
    {"nach BDH Tabellen", 1, kBdh},
};

// The array length is deduced from the initialiser, so this stops the build when an entry is added
// or lost without the count being changed on purpose. It checks the number alone: two swapped int
// columns or a repeated Id still compile. Moving entries passes as well but changes the order of
// the products in the group, because AddTabelle adds them in array order; "keine Zusatzheizung"
// thus comes eighth, after the seven kinds marked "vor 1995".
static_assert(std::size(kDin) == 39);
// Seven entries: the "keine Zusatzheizung" one and six boilers. Entries 4 and 40 set
// MitKleinspeicher to 0 through their function, while 38, right after 4, has a null function and
// relies on the item's default. That works because AddTabelle resets the working generator after
// each entry; without the reset, 38 would take over the 0 from 4.
static_assert(std::size(kBdh) == 7);

}  // namespace

// The array converts to a span of two groups, so nothing is copied or allocated. The groups,
// entries and texts are constants with static storage: the view stays valid for the whole run, and
// it can be read even while other static objects are still being initialised. The builder makes
// its own CKalmErzeuger objects from them, so a later change to a catalogue product does not reach
// these tables.
std::span<const ErzeugerGruppenTabelle> DinGruppen() { return kGruppen; }

}  // namespace kalm::catalogues::detail
