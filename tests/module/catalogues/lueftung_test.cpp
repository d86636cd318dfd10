// The ventilation-unit catalogue of DIN V 4701-10 and its choice tree: order, unit
// figures, links, curves and grids by kind, names, the tree's shape and translation.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "calc/lu_erzeuger.h"
#include "din_tabellen_fixture.h"

namespace {

// Builds the ventilation catalogue before each test and compares it with figures, texts and a tree
// shape written out by hand. The tests read two globals that the build fills: the unit list
// g_LuErzeuger and the choice tree under g_LuErzeugerWahlRoot. Units are fetched by id and their
// curves and grids evaluated at given arguments, while the tree is flattened into a node list for
// counting. The last two tests free the catalogue and build it again, so units and nodes have to
// be looked up anew after that point.
class Lueftung : public TabellenTest {
 protected:
  void SetUp() override {
    TabellenTest::SetUp();
    BuildLueftungCatalogue();
  }
  static const CluErzeuger& Einheit(int id) {
    const CluErzeuger* e = FindLuErzeuger(id);
    EXPECT_NE(e, nullptr) << id;
    return *e;
  }
  // Every node below the root, depth first.
  static void Alle(CLuErzeugerWahlItem* item, std::vector<CLuErzeugerWahlItem*>& knoten) {
    // A node is added before its children, and the item passed in is not added itself, so counts
    // taken from the list leave out the root. The list is only appended to; callers start with an
    // empty one.
    for (CLuErzeugerWahlItem* kind : item->Kinder) {
      knoten.push_back(kind);
      Alle(kind, knoten);
    }
  }
};

TEST_F(Lueftung, UnitsInCatalogueOrder) {
  std::vector<int> ids;
  for (const CluErzeuger* e : g_LuErzeuger) ids.push_back(e->Id);
  // Unit 37 stands between 8 and 9, so a unit's position does not follow from its id. Comparing
  // whole vectors also fails on a missing, extra or repeated unit.
  std::vector<int> erwartet{1, 2, 3, 4, 5, 6, 7, 8, 37};
  for (int id = 9; id <= 36; ++id) erwartet.push_back(id);
  EXPECT_EQ(ids, erwartet);
}

TEST_F(Lueftung, UnitFiguresAndLinks) {
  // Rows of the unit table: id, kind, design-temperature class, register electric, e, η,
  // f_G, linked unit (0 none).
  struct Zeile {
    // The column elektrisch is compared with RegisterUnabhaengig. It is 1 in the rows of kinds 1
    // to 4 too, where the class is 0; a 0 occurs only in rows of kinds 5 to 7.
    int id, art, klasse, elektrisch;
    double e, eta, fG;
    int verbund;
  } const zeilen[] = {
      {1, 1, 0, 1, 0, 0, 0, 0},          {4, 1, 0, 1, 0, 0, 0, 0},          {5, 2, 0, 1, 0, 0.6, 0.95, 0},
      {7, 2, 0, 1, 0, 0.8, 0.91, 0},     {8, 2, 0, 1, 0, 0.6, 0.95, 0},     {37, 2, 0, 1, 0, 0.8, 0.95, 0},
      {9, 3, 0, 1, 0.28, 0, 0, 0},       {10, 3, 0, 1, 0.28, 0, 0, 0},      {11, 4, 0, 1, 0.34, 0.6, 0.95, 0},
      {12, 4, 0, 1, 0.34, 0.6, 0.95, 0}, {13, 5, 1, 1, 1, 0.6, 0.95, 0},    {14, 5, 1, 0, 1, 0.6, 0.95, 0},
      {16, 5, 2, 0, 1, 0.6, 0.95, 0},    {17, 5, 1, 1, 1, 0.8, 0.91, 0},    {20, 5, 2, 0, 1, 0.8, 0.91, 0},
      {21, 6, 1, 1, 1, 0, 0, 9},         {24, 6, 2, 0, 1, 0, 0, 9},         {25, 6, 1, 1, 1, 0, 0, 10},
      {28, 6, 2, 0, 1, 0, 0, 10},        {29, 7, 1, 1, 1, 0.6, 0.95, 11},   {32, 7, 2, 0, 1, 0.6, 0.95, 11},
      {33, 7, 1, 1, 1, 0.6, 0.95, 12},   {36, 7, 2, 0, 1, 0.6, 0.95, 12},
  };
  for (const Zeile& z : zeilen) {
    SCOPED_TRACE(z.id);
    const CluErzeuger& e = Einheit(z.id);
    EXPECT_EQ(e.Art, z.art);
    EXPECT_EQ(e.Auslegungsklasse, z.klasse);
    EXPECT_EQ(e.RegisterUnabhaengig, z.elektrisch);
    EXPECT_DOUBLE_EQ(e.Aufwandszahl, z.e);
    EXPECT_DOUBLE_EQ(e.EtaWrg, z.eta);
    EXPECT_DOUBLE_EQ(e.fG, z.fG);
    if (z.verbund == 0) {
      EXPECT_EQ(e.Verbund, nullptr);
    } else {
      // Compares addresses, not figures: unit 21 has to point at the very object that
      // FindLuErzeuger(9) returns, and a copy of unit 9 with equal values would fail.
      EXPECT_EQ(e.Verbund, FindLuErzeuger(z.verbund));  // the catalogue's own unit
    }
  }
  // Every unit of kinds 1 to 5 stands alone, every unit of kinds 6 and 7 has its link.
  for (const CluErzeuger* e : g_LuErzeuger) EXPECT_EQ(e->Verbund != nullptr, e->Art >= 6) << e->Id;
}

TEST_F(Lueftung, TablesPresentAsTheKindSaysAndAnAuxiliaryCurveOnEveryUnit) {
  for (const CluErzeuger* e : g_LuErzeuger) {
    SCOPED_TRACE(e->Id);
    // The two conditions are independent: kind 1 has neither table, kind 2 only the recovery
    // curve, kinds 3 and 6 only the grid, and kinds 4, 5 and 7 both.
    const bool wrg = e->Art == 2 || e->Art == 4 || e->Art == 5 || e->Art == 7;
    const bool gitter = e->Art >= 3;
    // Where the kind has no such table the expected count is 0, so a table filled for the wrong
    // kind fails as well.
    EXPECT_EQ(e->WrgKurve.GetAnzahl(), wrg ? 7 : 0);
    EXPECT_EQ(e->WaermeGitter.GetXAnzahl(), gitter ? 8 : 0);
    EXPECT_EQ(e->WaermeGitter.GetYAnzahl(), gitter ? 4 : 0);
    EXPECT_EQ(e->HilfsKurve.GetAnzahl(), 7);
    for (const CInterpolationTable& kanal : e->KanalKurven) EXPECT_FALSE(kanal.HasPoints());
  }
}

TEST_F(Lueftung, CurveAndGridVectors) {
  struct Kurve {
    int id;
    bool wrg;  // recovery curve, else auxiliary curve
    double n, wert;
  } const kurven[] = {
      {5, true, 0.4, 13.5},  {5, true, 1.0, 33.7},  {7, true, 0.4, 17.2},  {7, true, 1.0, 43.1},
      {5, true, 0.45, 15.2},                         // R1, (13.5 + 16.9) / 2
      {5, true, 0.3, 13.5},  {5, true, 1.5, 33.7},  // held at the ends
      {1, false, 0.4, 1.3},  {11, false, 1.0, 5.7}, {8, false, 0.7, 6.7}, {37, false, 0.7, 6.7},
      {21, false, 0.6, 3.9},                         // kind 6 carries H9
  };
  for (const Kurve& k : kurven) {
    SCOPED_TRACE(testing::Message() << k.id << " n " << k.n);
    const CluErzeuger& e = Einheit(k.id);
    // The tolerance takes up rounding in interpolated values such as 15.2 at n = 0.45, which lies
    // between two points of the curve.
    EXPECT_NEAR(Wert(k.wrg ? e.WrgKurve : e.HilfsKurve, k.n), k.wert, 1e-12);
  }

  // The q axis descends as printed: x = heat demand q, y = air change n.
  struct Gitter {
    int id;
    // n = 0.5 is a point of the curves but lies midway between the grid columns 0.4 and 0.6, hence
    // the mean. Outside the axis the nearest edge counts: q = 90 gives the value of q = 80, and q
    // = 10 that of q = 15.
    double q, n, wert;
  } const gitter[] = {
      {9, 80, 0.4, 46.2},  {9, 90, 0.4, 46.2},  {9, 10, 0.4, 15.3},  {9, 15, 1.0, 33.6},
      {9, 75, 0.4, 45.25},                                            // (46.2 + 44.3) / 2
      {9, 80, 0.5, 54.35},                                            // (46.2 + 62.5) / 2
      {9, 80, 0.2, 46.2},  {9, 80, 1.2, 78.8},                        // n held too
      {10, 80, 0.4, 36.1}, {11, 15, 1.0, 25.4}, {12, 80, 1.0, 66.7}, {13, 80, 0.4, 52.9},
      {16, 80, 0.4, 52.9}, {17, 15, 1.0, 35.8}, {29, 15, 0.6, 8.7},  {36, 15, 1.0, 17.5},
      {25, 40, 0.6, 1.1},  {25, 30, 0.6, 2.1},                        // W8 rises at q = 30, as printed
  };
  for (const Gitter& g : gitter) {
    SCOPED_TRACE(testing::Message() << g.id << " q " << g.q << " n " << g.n);
    // q comes before n. Swapped arguments would raise no error, because both are held at the
    // edges: unit 9 with 0.4 and 80 would end at q = 15, n = 1.0 and give 33.6 instead of 46.2.
    EXPECT_NEAR(Wert(Einheit(g.id).WaermeGitter, g.q, g.n), g.wert, 1e-12);
  }
  // W7 (units 21 to 24) and W8 (units 25 to 28) supply nothing at n = 1.0.
  for (int id : {21, 25}) {
    for (double q : {80.0, 70.0, 60.0, 50.0, 40.0, 30.0, 20.0, 15.0}) {
      EXPECT_EQ(Wert(Einheit(id).WaermeGitter, q, 1.0), 0.0) << id << " q " << q;
    }
  }
}

TEST_F(Lueftung, FirstAndLastCellOfEachCurveAndGrid) {
  // Unit carrying the curve or grid, first cell (n = 0.4; for grids q = 80), last cell
  // (n = 1.0; for grids q = 15), from the printed tables.
  struct Zelle {
    int id;
    double erste, letzte;
  };
  const Zelle hilfs[] = {{1, 1.3, 3.3}, {2, 1.1, 2.8}, {3, 1.6, 4.1}, {4, 1.3, 3.2}, {5, 2.6, 6.5},
                         {6, 1.7, 4.3}, {7, 2.6, 6.6}, {8, 3.8, 9.5}, {9, 2.6, 6.4}, {11, 2.3, 5.7}};
  // An axis filled in reverse would swap the two ends: unit 1 would give 3.3 at n = 0.4.
  for (const Zelle& z : hilfs) {
    EXPECT_DOUBLE_EQ(Wert(Einheit(z.id).HilfsKurve, 0.4), z.erste) << z.id;
    EXPECT_DOUBLE_EQ(Wert(Einheit(z.id).HilfsKurve, 1.0), z.letzte) << z.id;
  }
  const Zelle wrg[] = {{5, 13.5, 33.7}, {7, 17.2, 43.1}};
  for (const Zelle& z : wrg) {
    EXPECT_DOUBLE_EQ(Wert(Einheit(z.id).WrgKurve, 0.4), z.erste) << z.id;
    EXPECT_DOUBLE_EQ(Wert(Einheit(z.id).WrgKurve, 1.0), z.letzte) << z.id;
  }
  // Units 21 and 25 end in 0 because their whole column at n = 1.0 is zero.
  const Zelle waerme[] = {{9, 46.2, 33.6},  {10, 36.1, 30.6}, {11, 35.1, 25.4}, {12, 24.8, 22.5}, {13, 52.9, 40},
                          {17, 48.6, 35.8}, {21, 18.1, 0},    {25, 28.2, 0},    {29, 17.9, 14.6}, {33, 28.1, 17.5}};
  for (const Zelle& z : waerme) {
    EXPECT_DOUBLE_EQ(Wert(Einheit(z.id).WaermeGitter, 80, 0.4), z.erste) << z.id;
    EXPECT_DOUBLE_EQ(Wert(Einheit(z.id).WaermeGitter, 15, 1.0), z.letzte) << z.id;
  }
}

TEST_F(Lueftung, SumsOfThePrintedCurvesAndGrids) {
  const double nWerte[] = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
  // Evaluates only at the curve's seven points, so the sum is that of the stored values. A single
  // wrong value between the ends, which the corner test does not see, changes it.
  auto kurvenSumme = [&](const CInterpolationTable& t) {
    double s = 0;
    for (double n : nWerte) s += Wert(t, n);
    return s;
  };
  EXPECT_NEAR(kurvenSumme(Einheit(5).WrgKurve), 165.2, 1e-9);  // R1
  EXPECT_NEAR(kurvenSumme(Einheit(7).WrgKurve), 211.0, 1e-9);  // R2
  // H1 to H10 are carried by units 1 to 8, 9 and 11.
  double hilfs = 0;
  // Each curve is counted through one carrier. Units share curves, as unit 21 does with H9 of unit
  // 9, so a sum over the whole catalogue would count some of them repeatedly.
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) hilfs += kurvenSumme(Einheit(id).HilfsKurve);
  EXPECT_NEAR(hilfs, 257.3, 1e-9);
  // W1 to W10 are carried by units 9, 10, 11, 12, 13, 17, 21, 25, 29, 33.
  double waerme = 0;
  for (int id : {9, 10, 11, 12, 13, 17, 21, 25, 29, 33}) {
    for (double q : {80.0, 70.0, 60.0, 50.0, 40.0, 30.0, 20.0, 15.0}) {
      // Eight q rows by four n columns give 32 cells per grid, 320 in all. The tolerance allows
      // for rounding that builds up over so many additions, yet stays far below the 0.1 step of
      // the table values.
      for (double n : {0.4, 0.6, 0.8, 1.0}) waerme += Wert(Einheit(id).WaermeGitter, q, n);
    }
  }
  EXPECT_NEAR(waerme, 8821.8, 1e-9);
}

TEST_F(Lueftung, NamesAreTheirLinesJoinedByLineFeeds) {
  EXPECT_EQ(Einheit(1).Name, L"Abluftanlage mit AC-Ventilator.");
  EXPECT_EQ(Einheit(4).Name, L"Abluftanlage mit DC-Ventilator\nund Abluft/Wasser Wärmepumpe.");
  EXPECT_EQ(Einheit(14).Name,
            L"Zu/Abluftanlage mit zentraler\nWärmerückgewinnung durch\nWärmeübertrager mit "
            L"Wärmebereitstellungsgrad 60 ... <80%\nund DC-Ventilatoren.\nBetrieb mit Heizregister, beheizt\n"
            L"durch den Heizkessel o.ä.\nAuslegungstemperatur max. 35°.");
  EXPECT_EQ(Einheit(36).Name,
            L"Zu/Abluftanlage mit zentraler\nWärmerückgewinnung durch\neine Abluft/Zuluft Wärmepumpe und\n"
            L"ein Wärmeübertrager mit Wärmebereitstellungsgrad 60 ... <80%\nmit DC-Ventilatoren.\nNutzung der "
            L"Wärmepumpe zur\nTrinkwassererwärmung.\nBetrieb mit Heizregister, beheizt\ndurch den Heizkessel "
            L"o.ä.\nAuslegungstemperatur max. 45°.");
  EXPECT_EQ(Einheit(37).Name, Einheit(8).Name);  // as printed
  int zeilen = 0;
  for (const CluErzeuger* e : g_LuErzeuger) {
    ++zeilen;
    // Each line feed adds a line to the one counted per unit: unit 1 counts 1, unit 4 counts 2.
    // The total also covers the names not spelled out above.
    for (int i = e->Name.Find(L'\n'); i >= 0; i = e->Name.Find(L'\n', i + 1)) ++zeilen;
  }
  EXPECT_EQ(zeilen, 256);
}

TEST_F(Lueftung, ChoiceTreeOffersUnitsOneToThirtySixOnce) {
  const CLuErzeugerWahlItem& root = g_LuErzeugerWahlRoot;
  ASSERT_EQ(root.Kinder.GetSize(), 3);
  EXPECT_EQ(root.Kinder[0]->Name, L"Abluftanlage");
  EXPECT_EQ(root.Kinder[1]->Name, L"Zu-Abluftanlage ohne Heizregister");
  EXPECT_EQ(root.Kinder[2]->Name, L"Zu-Abluftanlage mit Heizregister");

  std::vector<CLuErzeugerWahlItem*> knoten;
  Alle(&g_LuErzeugerWahlRoot, knoten);
  // The root is not included. With the 36 leaves checked below, 40 nodes are inner ones.
  EXPECT_EQ(knoten.size(), 76u);
  std::map<int, int> blaetter;
  for (const CLuErzeugerWahlItem* k : knoten) {
    if (k->Kinder.IsEmpty()) {
      ++blaetter[k->Id];
    } else {
      EXPECT_EQ(k->Id, -1) << k->Name.ToUtf8();
    }
  }
  // Stops here on a wrong size, since begin() and rbegin() may not be dereferenced on an empty
  // map. 36 different ids with smallest 1 and largest 36 leave no gap, so every unit from 1 to 36
  // is there.
  ASSERT_EQ(blaetter.size(), 36u);
  EXPECT_EQ(blaetter.begin()->first, 1);
  EXPECT_EQ(blaetter.rbegin()->first, 36);
  for (const auto& [id, anzahl] : blaetter) EXPECT_EQ(anzahl, 1) << id;
  EXPECT_EQ(g_LuErzeugerWahlRoot.FindById(37), nullptr);  // unit 37 has no leaf

  // The path to unit 35: every level of the questions.
  CArray<CLuErzeugerWahlItem*, CLuErzeugerWahlItem*> pfad;
  // The path runs from the root down to the leaf: its second entry is one of the root's three
  // children, its last the label of unit 35's own leaf.
  g_LuErzeugerWahlRoot.FindById(35)->GetPfad(pfad);
  std::vector<CString> namen;
  for (const CLuErzeugerWahlItem* k : pfad) namen.push_back(k->Name);
  EXPECT_EQ(namen, (std::vector<CString>{L"", L"Zu-Abluftanlage mit Heizregister",
                                         L"Wärmerückgewinnung über Wärmeübertrager und Wärmepumpe",
                                         L"Nutzung der Wärmepumpe auch für Trinkwassererwärmung",
                                         L"Auslegungstemperatur max. 45°", L"Heizregister beheizt durch Elektro-Heizstab"}));
  EXPECT_EQ(g_LuErzeugerWahlRoot.FindById(8)->Name, L"Wärmebereitstellungsgrad 60 ... < 80%");
  EXPECT_EQ(g_LuErzeugerWahlRoot.FindById(8)->Parent->Parent->Name, L"Dezentrale Anordnung");
}

TEST_F(Lueftung, EveryNameAndLabelIsTranslated) {
  // SetUp has already built the catalogue without marking. Markieren has to come before the
  // rebuild, because the texts checked here are those stored during the build.
  FreeAlleKataloge();
  Markieren();
  BuildLueftungCatalogue();
  for (const CluErzeuger* e : g_LuErzeuger) EXPECT_TRUE(Markiert(e->Name)) << e->Id;
  std::vector<CLuErzeugerWahlItem*> knoten;
  Alle(&g_LuErzeugerWahlRoot, knoten);
  // Also the labels "Auslegungstemperatur max. …" above units 15, 16, 27, 28 and 33 to 36.
  for (const CLuErzeugerWahlItem* k : knoten) EXPECT_TRUE(Markiert(k->Name)) << k->Name.ToUtf8();
  EXPECT_EQ(g_LuErzeugerWahlRoot.FindById(15)->Parent->Name, L"T:Auslegungstemperatur max. 45°");
  EXPECT_EQ(g_LuErzeugerWahlRoot.FindById(33)->Parent->Name, L"T:Auslegungstemperatur max. 35°");
}

TEST_F(Lueftung, FreeingEmptiesTheCatalogueAndTheTree) {
  FreeAlleKataloge();
  EXPECT_TRUE(g_LuErzeuger.IsEmpty());
  EXPECT_TRUE(g_LuErzeugerWahlRoot.Kinder.IsEmpty());
  BuildLueftungCatalogue();
  // Leftovers from the first build would show as doubled counts, 74 units and 6 children.
  EXPECT_EQ(g_LuErzeuger.GetSize(), 37);
  EXPECT_EQ(g_LuErzeugerWahlRoot.Kinder.GetSize(), 3);
  // The link has to lead to unit 11 of the new catalogue; a pointer kept from the freed one would
  // not match.
  EXPECT_EQ(Einheit(29).Verbund, FindLuErzeuger(11));
}

}  // namespace
