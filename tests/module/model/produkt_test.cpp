// Product items: defaults, product keys, sameness, kind tests, descriptions, the catalogue
// look-up against the hand-made groups, the thermostat tree and the containers.
#include <gtest/gtest.h>

#include <memory>

#include "katalog_fixture.h"

namespace {

// The defaults of a generator item's reset, as the generator item's description gives them
// in brackets; the product values it leaves open are -1, "not given".
TEST(Erzeuger, Vorgaben) {
  using E = CKalmErzeuger;
  // One fresh item serves both tables. A row names its field by a pointer to member, which the
  // loops read with e.*feld; int and double fields need separate tables because the pointer types
  // differ.
  CKalmErzeuger e;
  struct Ganz {
    const char* name;
    int E::*feld;
    int vorgabe;
  } const ganze[] = {
      {"catalogue id", &E::Id, -1},
      {"calculation type", &E::BerechnungsTyp, 0},
      {"kind bits", &E::ErzeugerTyp, 0},
      {"flag word", &E::Eigenschaften, 0},
      {"small-storage flag", &E::MitKleinspeicher, 1},
      {"direct-heat-output flag", &E::Kennzahl13, 0},
      {"fan or ignition aid of biomass, not given", &E::Kennzahl20, -1},
  };
  for (const Ganz& g : ganze) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(e.*g.feld, g.vorgabe);
  }
  // The defaults are assigned, not computed, so exact comparison is right. Mind the two kinds of
  // "empty": most product values start at -1, but eTWg, eg and EtaWRG start at 0.
  struct Zahl {
    const char* name;
    double E::*feld;
    double vorgabe;
  } const zahlen[] = {
      {"maximum flow temperature [°C]", &E::MaxVorlauftemperatur, 100.0},
      {"minimum return temperature [°C]", &E::MinRuecklauftemperatur, 10.0},
      {"e(TW,g) fixed value", &E::eTWg, 0.0},
      {"e(g) fixed value", &E::eg, 0.0},
      {"nominal heat output", &E::Nennleistung, -1.0},
      {"smallest heat output", &E::NennleistungMin, -1.0},
      {"nominal hot-water output", &E::NennleistungTW, -1.0},
      {"smallest hot-water output", &E::Kennwert04, -1.0},
      {"auxiliary power of heat pumps and solar pumps", &E::Kennwert07, -1.0},
      {"auxiliary power of boilers", &E::Kennwert08, -1.0},
      {"eta(100)", &E::Eta100, -1.0},
      {"eta(30)", &E::Eta30, -1.0},
      {"q(B,70)", &E::qB70, -1.0},
      {"biomass j", &E::Kennwert14, -1.0},
      {"biomass k", &E::Kennwert15, -1.0},
      {"biomass a", &E::Kennwert16, -1.0},
      {"biomass b", &E::Kennwert17, -1.0},
      {"biomass g", &E::Kennwert18, -1.0},
      {"biomass e", &E::Kennwert19, -1.0},
      {"first coefficient of performance", &E::Epsilon1, -1.0},
      {"second coefficient of performance", &E::Epsilon2, -1.0},
      {"third coefficient of performance", &E::Epsilon3, -1.0},
      {"manufacturer's F(dtheta)", &E::Epsilon4, -1.0},
      {"eta(WRG)", &E::EtaWRG, 0.0},
      {"eta(Speicher)", &E::EtaSpeicherWWE, -1.0},
  };
  for (const Zahl& z : zahlen) {
    SCOPED_TRACE(z.name);
    EXPECT_EQ(e.*z.feld, z.vorgabe);
  }
  EXPECT_EQ(e.Speicher, nullptr);

  e.Name = L"bleibt";
  e.ProduktKey = L"KEY";
  e.Nennleistung = 5;
  e.egAn.Add({1, 2});
  // The test never frees this storage itself: it passes to the item, and Reset has to let go of
  // it.
  e.Speicher = new CKalmSpeicher;
  // Reset clears values, the curve and the storage but keeps Name and ProduktKey, so code that
  // reuses an item for another product must set those two itself.
  e.Reset();
  EXPECT_EQ(e.Name, CString(L"bleibt"));
  EXPECT_EQ(e.ProduktKey, CString(L"KEY"));
  EXPECT_EQ(e.Nennleistung, -1.0);
  EXPECT_EQ(e.egAn.GetSize(), 0);
  EXPECT_EQ(e.Speicher, nullptr);
}

TEST(Produktkeys, Formate) {
  struct Fall {
    int berechnungsTyp, erzeugerTyp;
    double nenn, nennTW;
    int kennzahl13;
    const wchar_t* key;
  };
  // The parts are name, calculation type, kind, heat output, hot-water output, carrier mask and
  // small-storage flag. Outputs keep two significant digits: 150 becomes 1.5E+02 and 12.4 becomes
  // 12. The kind is written in decimal, 0x400000 as 4194304.
  const Fall faelle[] = {
      {2, 32, 24, 28, 0, L"X\\2\\32\\24\\28\\2\\1\\1"},  // combination boiler: the small-storage flag twice
      {2, 8, 150, -1, 0, L"X\\2\\8\\1.5E+02\\-1\\2\\1"},
      {3, 0x400000, 12.4, -1, 1, L"X\\3\\4194304\\12\\-1\\2\\1\\1"},  // biomass: its code appended
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.key).ToUtf8());
    CKalmErzeuger e;
    e.BerechnungsTyp = f.berechnungsTyp;
    e.ErzeugerTyp = f.erzeugerTyp;
    e.Nennleistung = f.nenn;
    e.NennleistungTW = f.nennTW;
    e.EnergietraegerMaske = 2;
    e.Kennzahl13 = f.kennzahl13;
    // The key is stored in the item, with the name in capitals; the return value is not the key.
    EXPECT_EQ(e.GetProduktKey(L"x"), 1);
    EXPECT_EQ(e.ProduktKey, CString(f.key));
  }

  CKalmSpeicher s;
  s.SpeicherArt = 13;
  s.Volumen = 300;
  s.Hilfsanteil = 0.375;
  s.GetProduktKey(L"Speicher ä");
  // Capitals cover the umlaut too, and volume and share have two decimals: 0.375 becomes 0.38.
  EXPECT_EQ(s.ProduktKey, CString(L"SPEICHER Ä\\13\\300.00\\0.38"));

  CKalmSolaranlage sol;
  sol.KollektorTyp = 1;
  sol.Absorberflaeche = 2.24;
  sol.SolarWert2 = 0.771;
  sol.GetProduktKey(L"vk");
  // The area keeps one decimal and SolarWert2 two, so collectors of one name and type that differ
  // only beyond those digits share a key.
  EXPECT_EQ(sol.ProduktKey, CString(L"VK\\1\\2.2\\0.77"));
}

TEST(Produkte, IsSame) {
  struct Fall {
    int id1;
    const wchar_t* key1;
    int id2;
    const wchar_t* key2;
    bool gleich;
  };
  // With both keys empty the ids decide. As soon as one key is set, only the keys count, with
  // case: equal keys match despite ids 1 and 2, and a key against an empty one never matches.
  const Fall faelle[] = {
      {7, L"", 7, L"", true},     {7, L"", 8, L"", false},    {7, L"", 7, L"K", false},
      {1, L"K", 2, L"K", true},   {1, L"K", 1, L"k", false},  {1, L"A", 1, L"B", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.id1 << "/" << f.id2);
    CKalmErzeuger a, b;
    CKalmSpeicher sa, sb;
    CKalmSolaranlage la, lb;
    // Generator, storage and collector follow one rule, so each case runs on all three.
    a.Id = sa.Id = la.Id = f.id1;
    b.Id = sb.Id = lb.Id = f.id2;
    a.ProduktKey = sa.ProduktKey = la.ProduktKey = f.key1;
    b.ProduktKey = sb.ProduktKey = lb.ProduktKey = f.key2;
    EXPECT_EQ(a.IsSame(b), f.gleich);
    EXPECT_EQ(sa.IsSame(sb), f.gleich);
    EXPECT_EQ(la.IsSame(lb), f.gleich);
  }
}

TEST(Erzeuger, Arttests) {
  CKalmErzeuger e;
  e.Eigenschaften = CKalmErzeuger::kNurRegelwerkMaske;
  // 5 is binary 101: bits 0 and 2 allow editions 0 and 2 and shut out edition 1.
  e.RegelwerkMaske = 5;
  EXPECT_TRUE(e.IsRegelwerkBeschraenkt());
  EXPECT_TRUE(e.IsVerwendbar(0));
  EXPECT_FALSE(e.IsVerwendbar(1));
  EXPECT_TRUE(e.IsVerwendbar(2));
  EXPECT_TRUE(e.IsVerwendbar(7));  // unknown editions restrict nothing
  // Without the flag the mask is ignored, although it is still 5.
  e.Eigenschaften = 0;
  EXPECT_TRUE(e.IsVerwendbar(1));

  struct Fall {
    int berechnungsTyp, id, erzeugerTyp, eigenschaften;
    bool kombi, raumluftunabhaengig;
  };
  // What decides depends on the calculation type. With type 0 the id does: 4 and 37 are
  // combination boilers. With type 2 the kind does, 16 or 32, so id 4 with kind 8 is none, and
  // flag bit 1 makes the boiler independent of room air.
  const Fall faelle[] = {
      {0, 4, 0, 0, true, true},   {0, 37, 0, 0, true, true},  {0, 6, 0, 0, false, true},
      {2, 1, 16, 0, true, false}, {2, 1, 32, 1, true, true},  {2, 4, 8, 1, false, true},
      {10, 6, 0x10000, 0, false, false}, {3, 43, 0x400000, 0, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.berechnungsTyp << "/" << f.id << "/" << f.erzeugerTyp);
    CKalmErzeuger k;
    k.BerechnungsTyp = f.berechnungsTyp;
    k.Id = f.id;
    k.ErzeugerTyp = f.erzeugerTyp;
    k.Eigenschaften = f.eigenschaften;
    EXPECT_EQ(k.IsKombikessel(), f.kombi);
    EXPECT_EQ(k.IsRaumluftunabhaengig(), f.raumluftunabhaengig);
  }
}

TEST(Speicher, ArtUndBeschreibung) {
  CKalmSpeicher s;
  // While no SpeicherArt is set, the id supplies both text and code: 9 means no storage, 5 the
  // bivalent solar storage.
  s.Id = 9;
  EXPECT_EQ(s.GetBeschreibung(), CString(L"kein Speicher"));
  EXPECT_EQ(s.GetArtCode(), 1);
  s.Id = 5;
  EXPECT_EQ(s.GetBeschreibung(), CString(L"Bivalenter Solarspeicher"));
  EXPECT_EQ(s.GetArtCode(), 13);

  // Once set, the kind wins over the id, which is still 5. The type line is left out here because
  // the name already contains it; the next name does not, so there the line appears.
  s.SpeicherArt = 12;
  s.Name = L"Indirekt beheizter Speicher XL";
  s.Volumen = 300;
  EXPECT_EQ(s.GetBeschreibung(), CString(L"Indirekt beheizter Speicher XL\nVolumen: 300 Liter"));
  s.Name = L"Trinkwasserspeicher";
  // The share splits the volume: 0.4 * 300 = 120 l auxiliary, the remaining 180 l solar.
  s.Hilfsanteil = 0.4;
  EXPECT_EQ(s.GetBeschreibung(), CString(L"Trinkwasserspeicher\n\nTyp: Indirekt beheizter Speicher\nVolumen: 300 "
                                         L"Liter\nSolaranteil: 180 l\nHilfsanteil: 120 l"));
  s.SpeicherArt = 18;
  // A volume of -1 is "not given" and prints no line. The long name is broken at a blank with
  // \r\n, while the other lines are parted by a bare \n.
  s.Volumen = -1;
  s.Name = L"Ein sehr langer Name eines Heizungs-Pufferspeichers";
  EXPECT_EQ(s.GetBeschreibung(), CString(L"Ein sehr langer Name eines\r\nHeizungs-Pufferspeichers"));
}

TEST(Solaranlage, Beschreibung) {
  CKalmSolaranlage s;
  s.Name = L"VK 20";
  s.Id = 0;
  EXPECT_EQ(s.GetBeschreibung(), CString(L"VK 20"));
  s.Id = 3;
  s.KollektorTyp = 1;
  // Printed with one decimal, so 2.04 reads 2.0.
  s.Absorberflaeche = 2.04;
  // The wrap turns the type's line break into a blank, as the description always did.
  EXPECT_EQ(s.GetBeschreibung(), CString(L"VK 20 Typ: Röhrenkollektor\nAbsorberfläche pro Element: 2.0 m²"));
}

using SetFromKatalog = KatalogFixture;

TEST_F(SetFromKatalog, Erzeuger) {
  // The constructor looks the product up by group and id. Id 3 exists in both groups, so only the
  // group separates this boiler from the next one.
  CKalmErzeuger din(kGruppeDinProdukte, 3);
  EXPECT_EQ(din.Name, CString(L"Brennwertkessel"));
  EXPECT_EQ(din.ErzeugerTyp, 4);
  CKalmErzeuger bdh(kGruppeBdhTabellen, 3);
  EXPECT_EQ(bdh.ErzeugerTyp, 0x100000);
  EXPECT_TRUE(din.IsSame(bdh));  // same Id, empty keys

  CKalmErzeuger erster(kHersteller, 31230);  // the first of two entries with one id
  EXPECT_EQ(erster.Nennleistung, 350);

  CKalmErzeuger fern(kGruppeDinProdukte, 17);
  EXPECT_DOUBLE_EQ(fern.eTWg, 1.14);
  EXPECT_DOUBLE_EQ(fern.eg, 1.01);

  // The item is already filled, so its unchanged values show that a failed look-up does not reset
  // a generator first.
  erster.SetFromKatalog(kGruppeDinProdukte, 99);  // unknown entry: unchanged
  erster.SetFromKatalog(4711, 3);                 // unknown group: unchanged
  EXPECT_EQ(erster.Nennleistung, 350);
  EXPECT_EQ(erster.Id, 31230);
}

TEST_F(SetFromKatalog, SpeicherUndSolar) {
  // A storage look-up with group 0 finds the entry that the fixture filed under
  // kGruppeDinProdukte.
  for (int gruppe : {0, kGruppeDinProdukte}) {
    SCOPED_TRACE(gruppe);
    CKalmSpeicher s(gruppe, 5);
    EXPECT_EQ(s.Name, CString(L"Bivalenter Solarspeicher"));
    EXPECT_EQ(s.SpeicherArt, 13);
    EXPECT_EQ(s.PassendeErzeuger.GetSize(), 4);
    EXPECT_TRUE(s.ProduktKey.IsEmpty());
  }
  CKalmSpeicher s(0, 5);
  // Storage is reset before the search, so a failed look-up loses the old entry; generators and
  // collectors keep theirs. Callers cannot rely on one behaviour for all three.
  s.SetFromKatalog(0, 7);  // unknown entry: the storage stays reset
  EXPECT_EQ(s.Id, -1);
  EXPECT_EQ(s.SpeicherArt, 0);
  EXPECT_EQ(s.PassendeErzeuger.GetSize(), 0);

  CKalmSolaranlage sol(kGruppeDinProdukte, 2);
  EXPECT_EQ(sol.KollektorTyp, 1);
  EXPECT_EQ(sol.Absorberflaeche, 1.5);
  sol.SetFromKatalog(kGruppeDinProdukte, 9);
  EXPECT_EQ(sol.Id, 2);
}

TEST_F(SetFromKatalog, ThermostatVentilUndKopf) {
  CKalmThermostatVentil ventil(7, 70);
  EXPECT_EQ(ventil.Name, CString(L"Ventil"));
  EXPECT_EQ(ventil.Xp, 2.0);  // the last family of the id
  // The valve brings its heads along, and each keeps its own class.
  ASSERT_EQ(ventil.Kinder.GetSize(), 1);
  EXPECT_NE(dynamic_cast<CKalmThermostatKopf*>(ventil.Kinder[0]), nullptr);
  // There is no family 8, so the valve keeps its defaults.
  CKalmThermostatVentil fehlt(8, 70);
  EXPECT_EQ(fehlt.Xp, 0.0);
  EXPECT_EQ(fehlt.Kinder.GetSize(), 0);

  // Heads are searched among the children of the valve passed in, so that valve has to be loaded
  // first. An unknown id leaves the head at Id 0.
  CKalmThermostatKopf kopf(&ventil, 700);
  EXPECT_EQ(kopf.Id, 700);
  CKalmThermostatKopf keiner(&ventil, 1);
  EXPECT_EQ(keiner.Id, 0);
}

TEST(PrItem, KopieKloneUndZerstoerung) {
  // Held by a smart pointer so that the whole source tree can be destroyed further down while its
  // copies live on.
  auto wurzel = std::make_unique<CKalmPrItem>();
  wurzel->Id = 1;
  wurzel->Name = L"DIN";
  wurzel->ProduktKey = L"K";
  auto* ventil = new CKalmThermostatVentil;
  ventil->Id = 10;
  ventil->Xp = 1.5;
  ventil->Kinder.Add(new CKalmThermostatKopf);
  wurzel->Kinder.Add(ventil);
  wurzel->UnbekannteAttribute.AddTail(new CProNodeAttribut(L"X", L"1"));

  // The copy is deep: the child has the same class and values at another address.
  CKalmPrItem kopie(wurzel.get());
  ASSERT_EQ(kopie.Kinder.GetSize(), 1);
  auto* kopierterVentil = dynamic_cast<CKalmThermostatVentil*>(kopie.Kinder[0]);
  ASSERT_NE(kopierterVentil, nullptr);  // a clone keeps its class
  EXPECT_EQ(kopierterVentil->Xp, 1.5);
  EXPECT_NE(kopierterVentil, ventil);
  EXPECT_EQ(kopie.FindChild(10), kopierterVentil);
  EXPECT_EQ(kopie.FindChild(11), nullptr);

  CKalmPrItem ohne;
  // Takes over the item's own fields, the key included, and leaves the children out.
  ohne.AssignOhneKinder(*wurzel);
  EXPECT_EQ(ohne.Kinder.GetSize(), 0);
  EXPECT_EQ(ohne.ProduktKey, CString(L"K"));

  // Destroyed through the base pointer: the valve and its head go whole (ASan checks).
  std::unique_ptr<CKalmPrItem> klon(ventil->Clone());
  EXPECT_EQ(dynamic_cast<CKalmThermostatVentil*>(klon.get())->Xp, 1.5);
  // Destroys the source tree. The copied valve is read right after, which would touch freed memory
  // if the copy shared any child with it.
  wurzel.reset();
  EXPECT_EQ(kopierterVentil->Kinder.GetSize(), 1);

  // A source hanging below the item itself, which Reset frees: taken before (ASan checks).
  kopierterVentil->Name = L"Kind";
  kopierterVentil->ProduktKey = L"K";
  // The valve's id, name and head move up into kopie, whose former children are freed.
  // kopierterVentil dangles from here on and must not be used again.
  kopie.Assign(*kopierterVentil);
  EXPECT_EQ(kopie.Id, 10);
  EXPECT_EQ(kopie.Name, CString(L"Kind"));
  ASSERT_EQ(kopie.Kinder.GetSize(), 1);
  EXPECT_NE(dynamic_cast<CKalmThermostatKopf*>(kopie.Kinder[0]), nullptr);
  CKalmThermostatKopf kopf;
  kopf.Kinder.Add(new CKalmThermostatKopf);
  kopf.Kinder[0]->Id = 5;
  // The same case through SelectProdukt: the item is its own parent, child 5 becomes the item, and
  // since that child had no children the list ends empty.
  kopf.SelectProdukt(&kopf, 5);
  EXPECT_EQ(kopf.Id, 5);
  EXPECT_EQ(kopf.Kinder.GetSize(), 0);

  kopie.Reset();
  // A reset item has Id 0 here, whereas a generator or storage goes back to -1.
  EXPECT_EQ(kopie.Id, 0);
  EXPECT_EQ(kopie.Kinder.GetSize(), 0);
  EXPECT_EQ(kopie.ProduktKey, CString(L"K"));  // the key stays
}

TEST(HerstellerIds, PackenErsteZweiZeichen) {
  // The first character goes into the low 16 bits, the second into the high ones: "A" is 0x41 and
  // "B" 0x42. A missing second character leaves the high half 0. Later characters are ignored, so
  // short names with the same first two letters share an id.
  EXPECT_EQ(PackHerstellerId(L"AB"), 0x420041);
  EXPECT_EQ(PackHerstellerId(L"X"), 0x58);
  EXPECT_EQ(PackHerstellerId(L"DORV"), 0x4F0044);
  EXPECT_EQ(PackHerstellerId(L""), 0);
  EXPECT_EQ(PackHerstellerIdSchmal(L"BU"), 0x550042);
  // The byte 0xC4 is negative as a signed char and widens to 0xFFC4; taken as unsigned it would
  // give 0x005800C4, another id.
  EXPECT_EQ(PackHerstellerIdSchmal(L"\u00C4X"), static_cast<int>(0x0058FFC4u));  // Ä as a signed byte
}

using Kataloge = KatalogFixture;

TEST_F(Kataloge, FindOrCreateBehaeltDenErstenNamen) {
  const INT_PTR vorher = g_ErzeugerGruppen.GetSize();
  // The id alone finds the group; the new name is dropped and nothing is added.
  CKalmErzeugerGruppe* g = FindOrCreateErzeugerGruppe(kHersteller, L"anders");
  EXPECT_EQ(g->Name, CString(L"Buderus"));
  EXPECT_EQ(g_ErzeugerGruppen.GetSize(), vorher);
  // An id not yet present makes a new group at the end of the array.
  CKalmSolarGruppe* neu = FindOrCreateSolarGruppe(0x420041, L"AB");
  EXPECT_EQ(g_SolarGruppen[g_SolarGruppen.GetSize() - 1], neu);

  // g and neu point to freed groups after this. TearDown frees once more, so the function must
  // accept containers that are already empty.
  FreeProduktKataloge();
  EXPECT_EQ(g_ErzeugerGruppen.GetSize(), 0);
  EXPECT_EQ(g_SpeicherGruppen.GetSize(), 0);
  EXPECT_EQ(g_SolarGruppen.GetSize(), 0);
  EXPECT_EQ(g_ThermostatGruppen.GetSize(), 0);
}

}  // namespace
