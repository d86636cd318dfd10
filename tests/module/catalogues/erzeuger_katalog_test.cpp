// The built-in generator catalogue: the four groups in order, sample rows of each table,
// the counts of the Buderus series table, lookups, the once-guard and freeing. Expected
// values are those of the printed tables, copied here by hand.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "erzeuger_katalog_fixture.h"
#include "frame/globals.h"
#include "trav/translation.h"

namespace {

using ErzeugerKatalog = GebauteKataloge;

// Groups are compared by position, not looked up by id, so a change in the build order fails here
// even when the contents are the same. Group 2 comes before group 1, so a position must not be
// taken for a GruppenId.
TEST_F(ErzeugerKatalog, VierGruppenInReihenfolge) {
  struct Fall {
    int GruppenId;
    const wchar_t* Name;
    int Anzahl;
    int ErsteId;
    int LetzteId;
  };
  // The last column is the id at index Anzahl - 1: for Buderus that is index 316, id 59010. The
  // product count is asserted before that index is used, so a short group ends the test instead of
  // reading past its end.
  const Fall faelle[] = {
      {2, L"nach DIN-Produktdaten", 39, 48, 55},
      {1, L"nach BDH Tabellen", 7, 0, 40},
      {0x4F0044, L"Dorvelant", 8, 0, 12650},
      {0x550042, L"Buderus", 317, 0, 59010},
  };
  ASSERT_EQ(g_ErzeugerGruppen.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CKalmErzeugerGruppe* g = g_ErzeugerGruppen[i];
    EXPECT_EQ(g->GruppenId, faelle[i].GruppenId);
    EXPECT_EQ(g->Name, CString(faelle[i].Name));
    ASSERT_EQ(g->Produkte.GetSize(), faelle[i].Anzahl);
    EXPECT_EQ(g->Produkte[0]->Id, faelle[i].ErsteId);
    EXPECT_EQ(g->Produkte[faelle[i].Anzahl - 1]->Id, faelle[i].LetzteId);
  }
}

// The order of the two DIN tables as printed (the ids are not ascending).
TEST_F(ErzeugerKatalog, DinReihenfolge) {
  // 39 ids, 20 in the first row and 19 in the second. "keine Zusatzheizung" (id 0) stands at
  // position 7 here but at position 0 in the BDH list, so code must look for it by id and not
  // expect it in front.
  const int din[] = {48, 49, 50, 51, 52, 53, 54, 0,  1,  2,  4,  38, 3,  39, 5,  40, 41, 42, 43, 44,
                     45, 46, 6,  7,  34, 47, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 31, 32, 55};
  const int bdh[] = {0, 2, 4, 38, 3, 5, 40};
  const CKalmErzeugerGruppe* g = ErzeugerGruppe(2);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Produkte.GetSize(), 39);
  for (int i = 0; i < 39; ++i) EXPECT_EQ(g->Produkte[i]->Id, din[i]) << "position " << i;
  g = ErzeugerGruppe(1);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Produkte.GetSize(), 7);
  // The size assertions keep the loop bound, the expected array and the group in step. When an
  // entry is added, its id, the 7 in both places and the totals in the other tests have to change
  // together.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(g->Produkte[i]->Id, bdh[i]) << "position " << i;
}

// Whole rows of the main columns, a few per group, with the rows that differ from their
// neighbours (StrangMaske 0 and 24, the restricted entry 55, BDH's improved kinds).
TEST_F(ErzeugerKatalog, HauptspaltenAusgewaehlterZeilen) {
  // A row is addressed by group and id together, since ids repeat across groups. Id 0 is called
  // "keine Zusatzheizung" in three groups here, yet its StrangMaske is 0 in the BDH group and 31
  // in the others.
  struct Zeile {
    int Gruppe;
    int Id;
    const char* Name;
    int BerechnungsTyp;
    int ErzeugerTyp;
    int Maske;
    int Einsatz;
    int Eigenschaften;
    int Strang;
  };
  // The masks are bit sets, so neighbouring rows can differ by a few bits only: 0x706001F for
  // entry 1 and 0x7060007 for entry 39 differ by 0x18. Likewise StrangMaske 24 is 8 + 16 and
  // shares no bit with the usual 3, which is 1 + 2.
  const Zeile zeilen[] = {
      {2, 48, "Umstellwechselbrandkessel (vor 1995)", 19, 1, 0x400001F, 63, 0, 3},
      {2, 0, "keine Zusatzheizung", 0, 0, 0, 126, 0, 31},
      {2, 1, "Konstanttemperaturkessel", 2, 1, 0x706001F, 127, 1, 3},
      {2, 39, "Brennwertkessel\nverbessert", 2, 0x100000, 0x7060007, 95, 1, 3},
      {2, 6, "Gas-Speicherwassererwärmer", 10, 0x10000, 0x7060006, 123, 0, 3},
      {2, 7, "Elektro-Heizstab", 0, 0x8000, 0x200200, 122, 0, 0},
      {2, 12, "Wärmepumpe\nAbluft/ Wasser", 7, 0x200, 0x200200, 127, 0, 3},
      {2, 32, "Elektro Speicherheizung", 0, 0x80000, 0x200200, 119, 0, 24},
      {2, 55, "Kraft-Wärme-Kopplung\ngebäudeintegriert oder gebäudenah", 0, 0x2000000, 0x486060, 127, 2, 3},
      {1, 0, "keine Zusatzheizung", 0, 0, 0, 126, 0, 0},
      {1, 3, "Brennwert-\nkessel", 2, 0x100000, 0x7060007, 95, 1, 3},
      {1, 40, "Kombikessel\nBrennwert\nohne Kleinspeicher", 2, 0x200000, 0x7060007, 95, 1, 3},
      {0x4F0044, 0, "keine Zusatzheizung", 0, 0, 0, 126, 0, 31},
      {0x4F0044, 12611, "Pelletkessel - 4-12 kW\nHeizkessel für Holzpellets ", 2, 0x400000, 0x1000, 125, 0, 1},
      {0x4F0044, 12650, "Brennstoffzellen-Heizgerät - 1-20kW\nBrennstoffzellenheizgerät", 0, 0x1000000, 0x100000,
       125, 0, 3},
      {0x550042, 0, "keine Zusatzheizung", 0, 0, 0, 126, 0, 31},
  };
  for (const Zeile& z : zeilen) {
    SCOPED_TRACE(testing::Message() << z.Gruppe << "/" << z.Id);
    const CKalmErzeuger* e = Erzeuger(z.Gruppe, z.Id);
    // A missing entry ends the whole test, so the rows after it go unchecked until it is found
    // again. The column checks below use EXPECT, so one wrong row reports its wrong columns
    // together.
    ASSERT_NE(e, nullptr);
    // Names are compared as UTF-8 bytes with the narrow literals above, line breaks included. This
    // source must therefore stay UTF-8, or the names with umlauts stop matching.
    EXPECT_EQ(e->Name.ToUtf8(), z.Name);
    EXPECT_EQ(e->BerechnungsTyp, z.BerechnungsTyp);
    EXPECT_EQ(e->ErzeugerTyp, z.ErzeugerTyp);
    EXPECT_EQ(e->EnergietraegerMaske, z.Maske);
    EXPECT_EQ(e->EinsatzMaske, z.Einsatz);
    EXPECT_EQ(e->Eigenschaften, z.Eigenschaften);
    EXPECT_EQ(e->StrangMaske, z.Strang);
  }
}

// One expected cell of a product row. Lies fetches the field from an entry, which lets cells of
// different fields share one table; Name serves only the failure trace.
struct Feld {
  int Gruppe;
  int Id;
  const char* Name;
  double Erwartet;
  double (*Lies)(const CKalmErzeuger&);
};
// The field name is used twice: #feld turns it into the trace text, and the lambda reads the
// member. The lambda captures nothing, so it converts to the plain function pointer, and its
// double return type lets int fields such as Kennzahl20 be listed beside real ones. An integer
// passed as wert must be a constant, because brace initialisation rejects a narrowing int
// variable.
#define FELD(gruppe, id, feld, wert) \
  Feld { gruppe, id, #feld, wert, [](const CKalmErzeuger& e) -> double { return e.feld; } }

// Works on the global catalogues, so it may be called only from a test whose fixture has built
// them. It has to return void because ASSERT_NE leaves the function with a plain return. That
// return ends this function alone: the calling test goes on, but the remaining cells of the list
// are not checked.
void PruefeFelder(std::initializer_list<Feld> felder) {
  for (const Feld& f : felder) {
    SCOPED_TRACE(testing::Message() << f.Gruppe << "/" << f.Id << " " << f.Name);
    const CKalmErzeuger* e = GebauteKataloge::Erzeuger(f.Gruppe, f.Id);
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(f.Lies(*e), f.Erwartet);
  }
}

// Every "Further fields" cell of the two DIN tables, and the defaults of rows without one.
TEST_F(ErzeugerKatalog, WeitereFelderDerDinTabellen) {
  // Entries 43 to 46 run through the four combinations of Kennzahl13 and Kennzahl20: 0/0, 1/0, 0/1
  // and 1/1. A 0 there is a value of its own and differs from the default -1, which entry 1 shows
  // for Kennzahl20. MitKleinspeicher works the other way round: its default is 1, and the listed
  // rows clear it to 0.
  PruefeFelder({
      FELD(2, 4, MitKleinspeicher, 0),
      FELD(2, 40, MitKleinspeicher, 0),
      FELD(2, 42, MitKleinspeicher, 0),
      FELD(2, 43, Kennzahl20, 0),
      FELD(2, 43, Kennzahl13, 0),
      FELD(2, 44, Kennzahl13, 1),
      FELD(2, 44, Kennzahl20, 0),
      FELD(2, 45, Kennzahl13, 0),
      FELD(2, 45, Kennzahl20, 1),
      FELD(2, 46, Kennzahl13, 1),
      FELD(2, 46, Kennzahl20, 1),
      FELD(2, 7, eTWg, 1.0),
      FELD(2, 34, eTWg, 1.0),
      FELD(2, 47, eTWg, 1.0),
      FELD(2, 14, EtaWRG, 0.6),
      FELD(2, 15, EtaWRG, 0.8),
      FELD(2, 16, eTWg, 0.33),
      FELD(2, 17, eTWg, 1.14),
      FELD(2, 17, qTWgHE, 0.4),
      FELD(2, 17, eg, 1.01),
      FELD(2, 18, eTWg, 1.14),
      FELD(2, 18, qTWgHE, 0.4),
      FELD(2, 18, eg, 1.01),
      FELD(2, 31, eg, 1.0),
      FELD(2, 32, eg, 1.0),
      FELD(2, 55, RegelwerkMaske, 4),
      FELD(2, 55, eTWg, 1.0),
      FELD(2, 55, eg, 1.0),
      FELD(1, 4, MitKleinspeicher, 0),
      FELD(1, 40, MitKleinspeicher, 0),
      // Rows without further fields hold the defaults: the working generator was reset.
      FELD(2, 38, MitKleinspeicher, 1),
      FELD(2, 5, MitKleinspeicher, 1),
      FELD(2, 1, Kennzahl20, -1),
      FELD(2, 9, eTWg, 0.0),
      FELD(2, 31, eTWg, 0.0),
      FELD(2, 13, EtaWRG, 0.0),
      FELD(1, 38, MitKleinspeicher, 1),
  });
}

// Dorvelant 12610 with all its values; the product values it does not name keep -1.0.
TEST_F(ErzeugerKatalog, Dorvelant12610) {
  const CKalmErzeuger* e = Erzeuger(kDorvelant, 12610);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Name.ToUtf8(), "Holzvergaserkessel - 20-40 kW\nHochleistungs-Holzvergaserkessel ");
  EXPECT_EQ(e->BerechnungsTyp, 3);
  EXPECT_EQ(e->ErzeugerTyp, 0x400000);
  EXPECT_EQ(e->EnergietraegerMaske, 0x800);
  EXPECT_EQ(e->EinsatzMaske, 93);
  EXPECT_EQ(e->StrangMaske, 3);
  EXPECT_EQ(e->Eigenschaften, 0);
  // Two different defaults meet in this list. Product values such as Eta100 hold -1.0 when not
  // given, whereas eTWg is 0.0 by default, as DIN entry 9 shows. A reader of the catalogue cannot
  // use one test for "not given" on both.
  PruefeFelder({
      FELD(kDorvelant, 12610, Nennleistung, 40),
      FELD(kDorvelant, 12610, NennleistungMin, 20),
      FELD(kDorvelant, 12610, Kennwert14, 0.7735),
      FELD(kDorvelant, 12610, Kennwert15, 0.91),
      FELD(kDorvelant, 12610, Kennwert16, 0.4),
      FELD(kDorvelant, 12610, Kennwert17, 40),
      FELD(kDorvelant, 12610, Kennwert18, 60),
      FELD(kDorvelant, 12610, Kennwert19, 30),
      FELD(kDorvelant, 12610, Kennwert22, 0.82),
      FELD(kDorvelant, 12610, Kennwert23, 410),
      FELD(kDorvelant, 12610, Eta100, -1.0),
      FELD(kDorvelant, 12610, qB70, -1.0),
      FELD(kDorvelant, 12610, Kennwert21, -1.0),
      FELD(kDorvelant, 12610, Kennzahl20, -1),
      FELD(kDorvelant, 12610, MitKleinspeicher, 1),
      // The fuel-cell heater: one-value expenditure figures.
      FELD(kDorvelant, 12650, Nennleistung, 20),
      FELD(kDorvelant, 12650, NennleistungMin, 1),
      FELD(kDorvelant, 12650, eTWg, 1.0),
      FELD(kDorvelant, 12650, eg, 1.0),
      FELD(kDorvelant, 12650, qTWgHE, 0.05),
      // The row before (12614) was reset: nothing of it reaches 12650.
      FELD(kDorvelant, 12650, Eta100, -1.0),
      FELD(kDorvelant, 12650, Kennwert07, -1.0),
  });
  // The pellet boilers' texts end with a blank, the log boiler's does not.
  EXPECT_EQ(Erzeuger(kDorvelant, 12613)->Name.ToUtf8(), "Pelletkessel - 8-24 kW\nHeizkessel für Holzpellets ");
  EXPECT_EQ(Erzeuger(kDorvelant, 12614)->Name.ToUtf8(), "Scheitholzkessel - 18 kW\nScheitholz-Holzvergaserkessel");
}

// The 12 Buderus rows with product values, found by Id and first line.
TEST_F(ErzeugerKatalog, BuderusZeilenMitWerten) {
  // The first line is needed beside the id because an id can stand for two sizes: 31230 is both
  // Größe 350 and Größe 400, with Eta100 of 92.8 and 93.1.
  struct Zeile {
    int Id;
    const char* ErsteZeile;
    double Nennleistung, Eta100, Eta30, qB70;
  };
  // The size in a name is a label and not the rated output: Größe 34 has a Nennleistung of 28, and
  // Größe 19 has 27.3. Nennleistung must not be derived from the name.
  const Zeile zeilen[] = {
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
  const CKalmErzeugerGruppe* bu = ErzeugerGruppe(kBuderus);
  ASSERT_NE(bu, nullptr);
  for (const Zeile& z : zeilen) {
    SCOPED_TRACE(z.ErsteZeile);
    // The value checks run only on a hit, so without this count a missing or renamed row would
    // pass unnoticed. Exactly 1 also rules out two entries with the same id and first line.
    int treffer = 0;
    for (const CKalmErzeuger* e : bu->Produkte) {
      if (e->Id != z.Id || ErsteZeile(*e) != z.ErsteZeile) continue;
      ++treffer;
      EXPECT_DOUBLE_EQ(e->Nennleistung, z.Nennleistung);
      EXPECT_DOUBLE_EQ(e->Eta100, z.Eta100);
      EXPECT_DOUBLE_EQ(e->Eta30, z.Eta30);
      EXPECT_DOUBLE_EQ(e->qB70, z.qB70);
    }
    EXPECT_EQ(treffer, 1);
  }
}

// Names: first line, then the line pair of the row.
TEST_F(ErzeugerKatalog, BuderusNamen) {
  // Rows are named by position since an id may stand twice. Position 0 is "keine Zusatzheizung",
  // so the series table starts at 1 and its last row is 316.
  struct Fall {
    int Index;  // position in the group
    const char* Name;
  };
  const Fall faelle[] = {
      // The row that gives its whole first line, with pair A.
      {1, "G 115 Fremdbrenner - 21kW\nGusskessel mit Gebläsebrenner\nNiedertemperatur Öl-/Gas-Heizkessel"},
      {2, "G 115 Fremdbrenner - Größe: 28\nGusskessel mit Gebläsebrenner\nNiedertemperatur Öl-/Gas-Heizkessel"},
      {4, "G 115 TE - Größe: 17\nGusskessel mit Gebläsebrenner\nNiedertemperatur Öl-Heizkessel"},
      {316, "Logomax U124-24K - Größe: 24\nUmlaufwassererheizer wandhängend\nNiedertemperatur Gas-Heizkessel"},
  };
  const CKalmErzeugerGruppe* bu = ErzeugerGruppe(kBuderus);
  ASSERT_NE(bu, nullptr);
  for (const Fall& f : faelle) EXPECT_EQ(bu->Produkte[f.Index]->Name.ToUtf8(), f.Name);
  // 33710 keeps the two blanks before the hyphen.
  EXPECT_EQ(Erzeuger(kBuderus, 33710)->Name.ToUtf8(),
            "Logano G124 multigas  - Größe: 15\nGas-Spezialheizkessel\nNiedertemperatur Gas-Heizkessel");
  EXPECT_EQ(Erzeuger(kBuderus, 35010)->Name.ToUtf8(),
            "SB 625 B - Größe: 230\nGas-Brennwertkessel mit ext. WT (Stahlkessel)\nNiedertemperatur Gas-Heizkessel");
}

// Counts taken from the printed series table (rows times sizes, counted by hand).
TEST_F(ErzeugerKatalog, BuderusZaehlungen) {
  const CKalmErzeugerGruppe* bu = ErzeugerGruppe(kBuderus);
  ASSERT_NE(bu, nullptr);
  ASSERT_EQ(bu->Produkte.GetSize(), 317);
  // Counters by value: operator[] starts an unseen key at 0, so a value nobody expected gets a key
  // of its own and makes the map comparison below fail.
  std::map<int, int> typ, maske, einsatz;
  int mitWerten = 0, ohneWerte = 0;
  std::set<int> einsatz31, einsatz119;
  std::map<int, int> ids;
  for (INT_PTR i = 0; i < bu->Produkte.GetSize(); ++i) {
    const CKalmErzeuger* e = bu->Produkte[i];
    // Counted before the skip of entry 0, so ids covers 317 entries while the other counters cover
    // 316.
    ++ids[e->Id];
    if (i == 0) continue;  // "keine Zusatzheizung"
    SCOPED_TRACE(e->Id);
    ++typ[e->ErzeugerTyp];
    ++maske[e->EnergietraegerMaske];
    ++einsatz[e->EinsatzMaske];
    if (e->EinsatzMaske == 31) einsatz31.insert(e->Id);
    if (e->EinsatzMaske == 119) einsatz119.insert(e->Id);
    EXPECT_EQ(e->BerechnungsTyp, 2);
    EXPECT_EQ(e->StrangMaske, 3);
    EXPECT_EQ(e->Eigenschaften, 0);
    // The four product values belong together: a row gives them all or none. A row with Eta100 but
    // no qB70 makes both flags false and fails. Comparing with == is exact here because -1.0 is a
    // stored marker and not a computed result.
    const bool alle = e->Nennleistung != -1.0 && e->Eta100 != -1.0 && e->Eta30 != -1.0 && e->qB70 != -1.0;
    const bool keine = e->Nennleistung == -1.0 && e->Eta100 == -1.0 && e->Eta30 == -1.0 && e->qB70 == -1.0;
    EXPECT_TRUE(alle || keine);
    mitWerten += alle ? 1 : 0;
    ohneWerte += keine ? 1 : 0;
  }
  // Each of these three maps must add up to 316: 79 + 237 by kind, 92 + 162 + 62 by energy carrier
  // mask, and 1 + 4 + 311 by EinsatzMaske. A new series row changes one number in every map.
  EXPECT_EQ(typ, (std::map<int, int>{{4, 79}, {8, 237}}));
  EXPECT_EQ(maske, (std::map<int, int>{{1, 92}, {0x4000006, 162}, {0x4000007, 62}}));
  EXPECT_EQ(einsatz, (std::map<int, int>{{31, 1}, {119, 4}, {127, 311}}));
  EXPECT_EQ(einsatz31, std::set<int>{40010});
  // Three ids for the four entries counted under 119, because 59010 stands twice and both of its
  // entries carry that mask.
  EXPECT_EQ(einsatz119, (std::set<int>{57010, 58010, 59010}));
  EXPECT_EQ(mitWerten, 12);
  EXPECT_EQ(ohneWerte, 304);

  std::set<int> doppelt;
  for (const auto& [id, n] : ids) {
    if (n > 1) doppelt.insert(id);
    EXPECT_LE(n, 2) << id;
  }
  const std::set<int> erwartet = {31230, 31630, 59010, 32810, 32820, 32830, 32840, 32910, 32920, 32930,
                                  32940, 33010, 33020, 33030, 33040, 34510, 34520, 34530, 34540};
  EXPECT_EQ(doppelt, erwartet);
  // 317 entries less the 19 second occurrences listed above give 298 different ids.
  EXPECT_EQ(ids.size(), 298u);
}

TEST_F(ErzeugerKatalog, IdsDerAnderenGruppenEindeutig) {
  for (int gruppe : {2, 1, kDorvelant}) {
    std::set<int> ids;
    // The set is new for each group: ids are unique within these groups only. Id 3, for instance,
    // exists in both the DIN and the BDH group. Buderus is left out because its ids do repeat.
    const CKalmErzeugerGruppe* g = ErzeugerGruppe(gruppe);
    ASSERT_NE(g, nullptr);
    for (const CKalmErzeuger* e : g->Produkte) EXPECT_TRUE(ids.insert(e->Id).second) << gruppe << "/" << e->Id;
  }
}

// What every built-in entry shares: the defaults of the fields no table names.
TEST_F(ErzeugerKatalog, GemeinsameVorgaben) {
  for (const CKalmErzeugerGruppe* g : g_ErzeugerGruppen) {
    for (const CKalmErzeuger* e : g->Produkte) {
      SCOPED_TRACE(testing::Message() << g->GruppenId << "/" << e->Id);
      EXPECT_TRUE(e->ProduktKey.IsEmpty());
      EXPECT_EQ(e->SystemtemperaturMaske, 15);
      EXPECT_EQ(e->Speicher, nullptr);
      // Sizes are never negative, so the sum is 0 only if all five lists are empty.
      EXPECT_EQ(e->eTWgAn.GetSize() + e->qTWgHEAn.GetSize() + e->egAn.GetSize() + e->egAn2.GetSize() +
                    e->qgHEAn.GetSize(),
                0);
      EXPECT_EQ(e->qgHE, 0.0);
      EXPECT_EQ(e->MaxVorlauftemperatur, 100.0);
      EXPECT_EQ(e->MinRuecklauftemperatur, 10.0);
      // DIN entry 55 is the one exception; its mask of 4 is checked with the further fields. Both
      // id and group are compared, so an entry 55 in another group would still have to hold 0.
      if (e->Id != 55 || g->GruppenId != 2) {
        EXPECT_EQ(e->RegelwerkMaske, 0);
      }
    }
  }
  // DIN boilers by product data carry no product values.
  for (int id : {1, 2, 3, 4, 5, 38, 39, 40, 41, 42}) {
    const CKalmErzeuger* e = Erzeuger(2, id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->BerechnungsTyp, 2);
    EXPECT_EQ(e->Nennleistung, -1.0) << id;
    EXPECT_EQ(e->Eta100, -1.0) << id;
    EXPECT_EQ(e->Eta30, -1.0) << id;
    EXPECT_EQ(e->qB70, -1.0) << id;
  }
}

TEST_F(ErzeugerKatalog, SetFromKatalog) {
  struct Fall {
    int Gruppe;
    int Id;
    const char* ErsteZeile;
    int ErzeugerTyp;
    double Nennleistung;
  };
  // The first two rows ask for the same id in different groups and get different kinds, 4 and
  // 0x100000, which shows that the group takes part in the lookup.
  const Fall faelle[] = {
      {2, 3, "Brennwertkessel", 4, -1.0},
      {1, 3, "Brennwert-", 0x100000, -1.0},
      // Ids standing twice: the first entry wins.
      {kBuderus, 31230, "GE 515 Fremdbrenner - Größe: 350", 8, 350},
      {kBuderus, 32810, "SE 425 Fremdbrenner - Größe: 80", 8, -1.0},
      {kBuderus, 34510, "SB 315 mit Fremdbrenner - Größe: 50", 4, 45.2},
      {kBuderus, 59010, "Logomax U124-24 - Größe: 24", 8, 24},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.ErsteZeile);
    // A fresh object per row, so a lookup that fails cannot pass on values left from the row
    // before.
    CKalmErzeuger e;
    e.SetFromKatalog(f.Gruppe, f.Id);
    EXPECT_EQ(e.Id, f.Id);
    EXPECT_EQ(ErsteZeile(e), f.ErsteZeile);
    EXPECT_EQ(e.ErzeugerTyp, f.ErzeugerTyp);
    EXPECT_EQ(e.Nennleistung, f.Nennleistung);
  }
  // The table compares first lines only; this checks that the name arrives whole, with its line
  // break.
  CKalmErzeuger bdh;
  bdh.SetFromKatalog(1, 3);
  EXPECT_EQ(bdh.Name, CString(L"Brennwert-\nkessel"));
}

TEST_F(ErzeugerKatalog, EigenschaftenUndGleichheit) {
  // Entry 55: usable only under GEG 2020 (edition 2), not under Kalm 2009 (0) or 2014 (1).
  const CKalmErzeuger* kwk = Erzeuger(2, 55);
  // The entry's RegelwerkMaske is 4, which is 1 << 2, and fits edition 2 alone being accepted.
  // Entry 3 has mask 0 and is still usable under edition 0, so 0 means no restriction and not
  // "usable nowhere".
  ASSERT_NE(kwk, nullptr);
  EXPECT_FALSE(kwk->IsVerwendbar(0));
  EXPECT_FALSE(kwk->IsVerwendbar(1));
  EXPECT_TRUE(kwk->IsVerwendbar(2));
  EXPECT_TRUE(Erzeuger(2, 3)->IsVerwendbar(0));

  // Room-air independence: the DIN groups' boilers (BerechnungsTyp 2) yes, no Buderus
  // boiler, nor the four Dorvelant boilers of BerechnungsTyp 2.
  int dinKessel = 0;
  for (int gruppe : {2, 1}) {
    for (const CKalmErzeuger* e : ErzeugerGruppe(gruppe)->Produkte) {
      if (e->BerechnungsTyp != 2) continue;
      EXPECT_TRUE(e->IsRaumluftunabhaengig()) << e->Id;
      ++dinKessel;
    }
  }
  // Guards against a loop that checks nothing: 10 DIN entries and 6 BDH entries, the latter being
  // its 7 less "keine Zusatzheizung", have BerechnungsTyp 2.
  EXPECT_EQ(dinKessel, 10 + 6);
  for (const CKalmErzeuger* e : ErzeugerGruppe(kBuderus)->Produkte) {
    if (e->Id != 0) {
      EXPECT_FALSE(e->IsRaumluftunabhaengig()) << e->Id;
    }
  }
  for (int id : {12611, 12612, 12613, 12614}) EXPECT_FALSE(Erzeuger(kDorvelant, id)->IsRaumluftunabhaengig()) << id;

  // Same product by id when the keys are empty, across groups too.
  EXPECT_TRUE(Erzeuger(2, 3)->IsSame(*Erzeuger(1, 3)));
  EXPECT_FALSE(Erzeuger(2, 3)->IsSame(*Erzeuger(2, 2)));
  const CKalmErzeugerGruppe* bu = ErzeugerGruppe(kBuderus);
  const CKalmErzeuger* gr350 = nullptr;
  const CKalmErzeuger* gr400 = nullptr;
  for (const CKalmErzeuger* e : bu->Produkte) {
    // The first hit goes to gr350 and the second to gr400, following the group's order, in which
    // Größe 350 comes first. The conditional yields the pointer variable itself, so it can be
    // assigned to.
    if (e->Id == 31230) (gr350 == nullptr ? gr350 : gr400) = e;
  }
  // gr400 is filled only after gr350, so this one check covers both pointers.
  ASSERT_NE(gr400, nullptr);
  // IsSame cannot tell two sizes under one id apart. Code that needs the exact size has to compare
  // more than this, for example the name.
  EXPECT_TRUE(gr350->IsSame(*gr400));
}

// A second call adds nothing; exit frees the groups; FreeAlleKataloge and building again
// give the same groups.
TEST_F(ErzeugerKatalog, EinmalBauenUndFreigeben) {
  // The address is kept as well as the count: a second build that replaced the groups by equal
  // ones would keep the count of 4 but not this object.
  const CKalmErzeugerGruppe* erste = g_ErzeugerGruppen[0];
  BuildErzeugerCatalogue();
  // SetUp builds only generators and storage. These two calls add further catalogues, so the exit
  // check below covers more than the fixture's own.
  BuildUebergabeCatalogue();
  BuildSolarCatalogue();
  ASSERT_EQ(g_ErzeugerGruppen.GetSize(), 4);
  EXPECT_EQ(g_ErzeugerGruppen[0], erste);
  EXPECT_EQ(g_ErzeugerGruppen[3]->Produkte.GetSize(), 317);

  FreeExitKataloge();
  EXPECT_EQ(g_ErzeugerGruppen.GetSize(), 0);
  EXPECT_EQ(g_SpeicherGruppen.GetSize(), 0);
  EXPECT_EQ(g_SolarGruppen.GetSize(), 0);
  EXPECT_EQ(g_ThermostatGruppen.GetSize(), 0);

  // Needed even though the containers are already empty: this call also resets the once-guards,
  // and a build whose guard is still set adds nothing.
  FreeAlleKataloge();
  BuildErzeugerCatalogue();
  BuildSpeicherCatalogue();
  const int erwartet[] = {39, 7, 8, 317};
  ASSERT_EQ(g_ErzeugerGruppen.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g_ErzeugerGruppen[i]->Produkte.GetSize(), erwartet[i]);
  ASSERT_EQ(g_SpeicherGruppen.GetSize(), 1);
  EXPECT_EQ(g_SpeicherGruppen[0]->Produkte.GetSize(), 7);
}

// With a marking prefix every group and entry name shows that it went through translation.
TEST_F(ErzeugerKatalog, AlleNamenUebersetzt) {
  // Only the address matters: it serves as a module handle that no other module has. Being static,
  // the variable keeps that address valid after the test, when the manager may still hold the
  // module.
  static int anker;
  CTranslationManager& manager = *CTranslationManager::GetInstance();
  CTranslationModule* vorher = g_pTranslation;
  g_pTranslation = manager.AddModule(reinterpret_cast<HINSTANCE>(&anker));
  manager.SetMarkingPrefix(L"T:");
  // Names are translated while the catalogue is built, so the order counts: module and prefix
  // first, then discard the unmarked entries from SetUp, then build again.
  FreeAlleKataloge();
  BuildErzeugerCatalogue();
  BuildSpeicherCatalogue();
  // Prefix and module pointer are global state and are put back before the checks, so later tests
  // build unmarked names. The entries already built keep their "T:", which is what the loops below
  // look at; TearDown frees them.
  manager.SetMarkingPrefix(L"");
  g_pTranslation = vorher;

  int namen = 0;
  for (const CKalmErzeugerGruppe* g : g_ErzeugerGruppen) {
    EXPECT_EQ(g->Name.Left(2), CString(L"T:")) << g->GruppenId;
    for (const CKalmErzeuger* e : g->Produkte) {
      EXPECT_EQ(e->Name.Left(2), CString(L"T:")) << g->GruppenId << "/" << e->Id;
      ++namen;
    }
  }
  for (const CKalmSpeicherGruppe* g : g_SpeicherGruppen) {
    EXPECT_EQ(g->Name.Left(2), CString(L"T:"));
    for (const CKalmSpeicher* s : g->Produkte) {
      EXPECT_EQ(s->Name.Left(2), CString(L"T:")) << s->Id;
      ++namen;
    }
  }
  // 378 entries. The total shows that the loops really visited the full catalogues, since empty
  // groups would otherwise pass; group names are checked but not counted.
  EXPECT_EQ(namen, 39 + 7 + 8 + 317 + 7);
}

}  // namespace
