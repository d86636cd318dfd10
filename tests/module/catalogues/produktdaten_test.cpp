// The manufacturers' product-data files: one fixture per product kind, the groupings, the
// combined generators with storage, the manufacturer nodes, and the walk over the
// manufacturers' folders. Expected values are the product-data file layout's own codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TravV1.h"
#include "catalogues/builders.h"
#include "catalogues/produktdaten.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "mfc/msgbox.h"
#include "trav/nodefile.h"

namespace {

namespace fs = std::filesystem;

fs::path Fixtures() {
  const char* src = std::getenv("KALM_TEST_SRC");
  return fs::path(src != nullptr ? src : ".") / "fixtures";
}

template <class Gruppen>
void Frei(Gruppen& gruppen) {
  for (auto* g : gruppen) delete g;
  gruppen.RemoveAll();
}

// Reads the manufacturer nodes of one fixture into containers of the test's own.
class Produktdaten : public testing::Test {
 protected:
  void SetUp() override { kalm::mfc::ClearMessageBoxes(); }
  void TearDown() override {
    Frei(erzeuger_);
    Frei(speicher_);
    Frei(solar_);
  }

  void Lies(const char* datei) {
    const CString pfad((Fixtures() / datei).string().c_str());
    std::unique_ptr<CProNodeBase> wurzel(CProNodeBase::ReadFromFile(pfad, true));
    ASSERT_NE(wurzel, nullptr) << kalm::trav::LastError().ToUtf8();
    for (int i = 0; i < wurzel->GetChildCount(); ++i)
      ReadProductDataFile(*wurzel->GetChild(i), erzeuger_, speicher_, solar_);
  }

  template <class Gruppe>
  static std::vector<std::string> Namen(const Gruppe& gruppe) {
    std::vector<std::string> namen;
    for (const auto* p : gruppe.Produkte) namen.push_back(p->Name.ToUtf8());
    return namen;
  }

  CKalmErzeugerGruppen erzeuger_;
  CKalmSpeicherGruppen speicher_;
  CKalmSolarGruppen solar_;
};

// "KBM" packs to 'K' | 'B' << 16.
constexpr int kKbm = 0x42004B;

TEST_F(Produktdaten, KesselAllePositionenUndStartwerte) {
  Lies("kessel.prx");
  // Only generators: the storage and solar groups made for the maker went again.
  ASSERT_EQ(erzeuger_.GetSize(), 1);
  EXPECT_EQ(speicher_.GetSize(), 0);
  EXPECT_EQ(solar_.GetSize(), 0);
  const CKalmErzeugerGruppe& g = *erzeuger_[0];
  EXPECT_EQ(g.GruppenId, kKbm);
  EXPECT_EQ(g.Name, CString(L"Kesselbau Muster GmbH"));
  // Kinds 0 and 10, a use code missing, a kind "2.5" and an unknown key add nothing.
  const std::vector<std::string> namen = {
      "Voll - 24.5kW (Gas)", "Kurz - -1kW",         "X - 24kW (Gas)",        "Art1 - 11kW",
      "Art2 - 12kW",         "Art3 - 13kW",         "Art4 - 14kW",           "Art5 - 15kW",
      "Art6 - 16kW",         "Art7 - 17kW",         "Art8 - 18kW",           "Art9 - 19kW",
      "Einsatz2 - 22kW",     "Einsatz3 - 23kW",     "Einsatz0 - 20kW",       "Einsatz4 - 24kW",
      "Sieben - 30kW (Öl)",  "Fluessiggas - 31kW (Gas)", "OelPellets - 32kW (Öl)", "Scheitholz - 33kW (Holz)",
      "Pellets - 34kW (Pellets)", "Strom - 35kW", "Alle - 36kW (Gas)",     "Kleinspeicher - 37kW",
      "Ohne Kleinspeicher - 38kW"};
  ASSERT_EQ(Namen(g), namen);

  // Every position: 6 and 9 are reserved, 15 above 2 means a small storage, the fuel list
  // ends at its 0 (the 5 behind it counts for nothing).
  const CKalmErzeuger& voll = *g.Produkte[0];
  EXPECT_EQ(voll.BerechnungsTyp, 2);
  EXPECT_EQ(voll.ErzeugerTyp, 4);
  EXPECT_EQ(voll.EinsatzMaske, 111);
  EXPECT_EQ(voll.Nennleistung, 24.5);
  EXPECT_EQ(voll.NennleistungMin, 4.5);
  EXPECT_EQ(voll.NennleistungTW, 20.0);
  EXPECT_EQ(voll.Kennwert04, 1.5);
  EXPECT_EQ(voll.Eta100, 98.0);
  EXPECT_EQ(voll.Eta30, 108.0);
  EXPECT_EQ(voll.qB70, 1.2);
  EXPECT_EQ(voll.Kennwert07, 30.0);
  EXPECT_EQ(voll.Kennwert08, 45.0);
  EXPECT_EQ(voll.MitKleinspeicher, 1);
  EXPECT_EQ(voll.Eigenschaften, CKalmErzeuger::kRaumluftunabhaengig);
  EXPECT_EQ(voll.Kennzahl05, 2);
  EXPECT_EQ(voll.EnergietraegerMaske, 2 | 1);
  EXPECT_EQ(voll.StrangMaske, 3);
  EXPECT_EQ(voll.Id, -1);

  // Cut after position 3: the starting values.
  const CKalmErzeuger& kurz = *g.Produkte[1];
  EXPECT_EQ(kurz.ErzeugerTyp, 1);
  EXPECT_EQ(kurz.EinsatzMaske, 107);
  for (double wert : {kurz.Nennleistung, kurz.NennleistungMin, kurz.NennleistungTW, kurz.Kennwert04, kurz.Eta100,
                      kurz.Eta30, kurz.qB70, kurz.Kennwert07, kurz.Kennwert08})
    EXPECT_EQ(wert, -1.0);
  EXPECT_EQ(kurz.MitKleinspeicher, 0);
  EXPECT_EQ(kurz.Eigenschaften, 0);
  EXPECT_EQ(kurz.Kennzahl05, -1);
  EXPECT_EQ(kurz.EnergietraegerMaske, 0);

  // Name X, kind 3, use 2, 24 kW, fuels 1, 3, 0: a condensing boiler burning gas or oil.
  const CKalmErzeuger& x = *g.Produkte[2];
  EXPECT_EQ(x.ErzeugerTyp, 4);
  EXPECT_EQ(x.EnergietraegerMaske, 3);
  EXPECT_EQ(x.EinsatzMaske, 103);
  // The key is built from the product name, not the display name.
  EXPECT_EQ(x.ProduktKey.ToUtf8(), "X\\2\\4\\24\\-1\\3\\0");
}

TEST_F(Produktdaten, KesselArtEinsatzUndBrennstoffTabellen) {
  Lies("kessel.prx");
  ASSERT_EQ(erzeuger_.GetSize(), 1);
  const CKalmErzeugerGruppe& g = *erzeuger_[0];
  ASSERT_EQ(g.Produkte.GetSize(), 25);
  struct Art {
    int index, berechnungsTyp, erzeugerTyp;
  };
  const Art arten[] = {{3, 2, 0x1},      {4, 2, 0x8},       {5, 2, 0x4},      {6, 2, 0x10},  {7, 2, 0x20},
                       {8, 0, 0x800000}, {9, 0, 0x20000},   {10, 10, 0x10000}, {11, 3, 0x400000}};
  for (const Art& a : arten) {
    SCOPED_TRACE(g.Produkte[a.index]->Name.ToUtf8());
    EXPECT_EQ(g.Produkte[a.index]->BerechnungsTyp, a.berechnungsTyp);
    EXPECT_EQ(g.Produkte[a.index]->ErzeugerTyp, a.erzeugerTyp);
    EXPECT_EQ(g.Produkte[a.index]->EinsatzMaske, 111);
  }
  const std::pair<int, int> einsatz[] = {{12, 103}, {13, 107}, {14, 99}, {15, 99}};
  for (const auto& [index, maske] : einsatz) EXPECT_EQ(g.Produkte[index]->EinsatzMaske, maske) << index;
  // Fuel masks: 7 adds nothing and the list goes on; the codes behind a 0 count for nothing.
  const std::pair<int, int> brennstoff[] = {{16, 0x1},       {17, 0x4000004}, {18, 0x1000 | 0x1}, {19, 0x800},
                                            {20, 0x1000},    {21, 0x200200},
                                            {22, 0x800 | 0x1000 | 0x1 | 0x4000004}};
  for (const auto& [index, maske] : brennstoff) EXPECT_EQ(g.Produkte[index]->EnergietraegerMaske, maske) << index;
  EXPECT_EQ(g.Produkte[23]->MitKleinspeicher, 1);  // 2.0000000002 is above 2 by more than 1e-10
  EXPECT_EQ(g.Produkte[24]->MitKleinspeicher, 0);  // 2 itself is not
}

TEST_F(Produktdaten, Waermepumpen) {
  Lies("wpumpe.prx");
  ASSERT_EQ(erzeuger_.GetSize(), 1);
  const CKalmErzeugerGruppe& g = *erzeuger_[0];
  struct Erwartet {
    const char* name;
    int erzeugerTyp, berechnungsTyp, einsatz, systemtemperatur;
  };
  // "Ohne Art" lacks its kind code; an unknown kind (8) is still added, with zeros.
  const Erwartet erwartet[] = {
      {"Sole 8", 0x40, 4, 127, 8},        {"Wasser 10", 0x80, 5, 127, 4},   {"Luft 9", 0x100, 6, 127, 15},
      {"Abluft 4", 0x200, 7, 127, 15},    {"TWWP Abluft", 0x400, 8, 123, 15}, {"TWWP WRG", 0x800, 8, 123, 15},
      {"TWWP Keller", 0x1000, 0, 127, 15}, {"Anders 8", 0, 0, 0, 15},
      {"Knapp 28", 0x40, 4, 127, 8},      // 28 and 35 within 1e-10
      {"Daneben 28", 0x40, 4, 127, 15},   // 28.001 is not 28
      {"Vertauscht", 0x40, 4, 127, 15},   // 35 and 28 the wrong way round
  };
  ASSERT_EQ(g.Produkte.GetSize(), static_cast<INT_PTR>(std::size(erwartet)));
  for (INT_PTR i = 0; i < g.Produkte.GetSize(); ++i) {
    const CKalmErzeuger& wp = *g.Produkte[i];
    const Erwartet& e = erwartet[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(wp.Name.ToUtf8(), e.name);
    EXPECT_EQ(wp.ErzeugerTyp, e.erzeugerTyp);
    EXPECT_EQ(wp.BerechnungsTyp, e.berechnungsTyp);
    EXPECT_EQ(wp.EinsatzMaske, e.einsatz);
    EXPECT_EQ(wp.SystemtemperaturMaske, e.systemtemperatur);
    EXPECT_EQ(wp.EnergietraegerMaske, 0x200200);
    EXPECT_EQ(wp.StrangMaske, 3);
  }
  const CKalmErzeuger& sole = *g.Produkte[0];
  EXPECT_EQ(sole.Nennleistung, 8.5);
  EXPECT_EQ(sole.NennleistungTW, 7.0);
  EXPECT_EQ(sole.Epsilon1, 4.5);
  EXPECT_EQ(sole.Epsilon2, 4.1);
  EXPECT_EQ(sole.Epsilon3, 3.9);
  EXPECT_EQ(sole.Epsilon4, 3.2);
  EXPECT_EQ(sole.MinRuecklauftemperatur, 28.0);
  EXPECT_EQ(sole.MaxVorlauftemperatur, 35.0);
  // Starting values: 10 and 100 degrees; an empty value leaves the start.
  const CKalmErzeuger& abluft = *g.Produkte[3];
  EXPECT_EQ(abluft.Nennleistung, 4.0);
  EXPECT_EQ(abluft.NennleistungTW, -1.0);
  EXPECT_EQ(abluft.Epsilon1, -1.0);
  EXPECT_EQ(abluft.MinRuecklauftemperatur, 10.0);
  EXPECT_EQ(abluft.MaxVorlauftemperatur, 100.0);
}

TEST_F(Produktdaten, SpeicherArtenUndHilfsanteil) {
  Lies("speicher.prx");
  EXPECT_EQ(erzeuger_.GetSize(), 0);
  EXPECT_EQ(solar_.GetSize(), 0);
  ASSERT_EQ(speicher_.GetSize(), 1);
  const CKalmSpeicherGruppe& g = *speicher_[0];
  struct Erwartet {
    const char* name;
    int art;
    double volumen, kennwert, hilfsanteil;
  };
  // Codes 8 and 0 give no storage. The back-up share is only given for a back-up part
  // above 0 and not above the volume.
  const Erwartet erwartet[] = {
      {"Art1", 12, 150, 1.2, -1},         {"Art2", 13, 300, 1.8, 0.5},       {"Art3", 14, 80, -1, -1},
      {"Art4", 15, 81, -1, -1},           {"Art5", 16, 10, -1, -1},          {"Art6", 17, 120, -1, -1},
      {"Art7", 18, 500, 2.5, -1},         {"Ohne Volumen", 13, -1, 1.5, -1}, {"Null Volumen", 13, 0, 1.5, -1},
      {"Teil unter", 13, 200, 1.5, 0.25}, {"Teil gleich", 13, 200, 1.5, 1.0}, {"Teil ueber", 13, 200, 1.5, -1},
      {"Teil null", 13, 200, 1.5, -1},    {"Ohne Teil", 13, 200, 1.5, -1},
  };
  ASSERT_EQ(g.Produkte.GetSize(), static_cast<INT_PTR>(std::size(erwartet)));
  for (INT_PTR i = 0; i < g.Produkte.GetSize(); ++i) {
    const CKalmSpeicher& s = *g.Produkte[i];
    const Erwartet& e = erwartet[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(s.Name.ToUtf8(), e.name);
    EXPECT_EQ(s.SpeicherArt, e.art);
    EXPECT_EQ(s.Volumen, e.volumen);
    EXPECT_EQ(s.SpeicherKennwert, e.kennwert);
    EXPECT_EQ(s.Hilfsanteil, e.hilfsanteil);
    EXPECT_EQ(s.Id, -1);
  }
  EXPECT_EQ(g.Produkte[1]->ProduktKey.ToUtf8(), "ART2\\13\\300.00\\0.50");
}

TEST_F(Produktdaten, SolaranlagenUndDoppelteZeile) {
  Lies("solar.prx");
  ASSERT_EQ(solar_.GetSize(), 1);
  EXPECT_EQ(erzeuger_.GetSize(), 0);
  EXPECT_EQ(speicher_.GetSize(), 0);
  const CKalmSolarGruppe& g = *solar_[0];
  // The second "Flach 2" line is the same product and is dropped; the one with 2.34 m²
  // has the same key (2.3) but another area, so it stays.
  ASSERT_EQ(Namen(g), (std::vector<std::string>{"Flach 2", "Roehre 20", "Anders", "Flach 2"}));
  const CKalmSolaranlage& flach = *g.Produkte[0];
  EXPECT_EQ(flach.KollektorTyp, 0);
  EXPECT_EQ(flach.Absorberflaeche, 2.31);
  EXPECT_EQ(flach.SolarWert2, 0.8);
  EXPECT_EQ(flach.SolarWert3, 3.5);
  EXPECT_EQ(flach.SolarWert4, 0.015);
  EXPECT_EQ(flach.SolarWert5, 0.95);
  EXPECT_EQ(flach.SolarWert6, 7.5);
  const CKalmSolaranlage& roehre = *g.Produkte[1];
  EXPECT_EQ(roehre.KollektorTyp, 1);
  EXPECT_EQ(roehre.SolarWert4, 0.008);
  EXPECT_EQ(roehre.SolarWert5, -1.0);
  const CKalmSolaranlage& anders = *g.Produkte[2];
  EXPECT_EQ(anders.KollektorTyp, 0);
  EXPECT_EQ(anders.Absorberflaeche, 2.0);
  EXPECT_EQ(anders.SolarWert2, -1.0);
  EXPECT_EQ(g.Produkte[3]->Absorberflaeche, 2.34);
  EXPECT_EQ(g.Produkte[3]->ProduktKey, flach.ProduktKey);
}

TEST_F(Produktdaten, GruppierungenVorDenEigenenProdukten) {
  Lies("grp.prx");
  ASSERT_EQ(erzeuger_.GetSize(), 1);
  ASSERT_EQ(speicher_.GetSize(), 1);
  ASSERT_EQ(solar_.GetSize(), 1);
  // Depth first, each node's groupings before its attributes; "UNTERGRUPPE" is not read.
  EXPECT_EQ(Namen(*erzeuger_[0]),
            (std::vector<std::string>{"Drei - 13kW", "Zwei", "Eins - 11kW", "Zweite - 15kW", "Oben - 10kW"}));
  EXPECT_EQ(Namen(*speicher_[0]), std::vector<std::string>{"Drei Speicher"});
  EXPECT_EQ(Namen(*solar_[0]), std::vector<std::string>{"Eins Solar"});
}

TEST_F(Produktdaten, ErzeugerMitSpeicher) {
  Lies("kombi.prx");
  ASSERT_EQ(erzeuger_.GetSize(), 1);
  // Storages of combined nodes never enter the storage group, so none is left.
  EXPECT_EQ(speicher_.GetSize(), 0);
  EXPECT_EQ(solar_.GetSize(), 0);
  const CKalmErzeugerGruppe& g = *erzeuger_[0];
  ASSERT_EQ(Namen(g), (std::vector<std::string>{"Kombi A - 20kW", "TWWP B", "Kombi C - 24kW", "Kombi D - 28kW",
                                                "Kombi E - 30kW"}));
  struct Erwartet {
    const char* speicher;  // null: none
    int art;
    double volumen;
  };
  const Erwartet erwartet[] = {
      {"Speicher A", 12, 120},  // the second storage behind it is passed over
      {"Speicher B", 13, 250},  // a storage before any generator is passed over
      {nullptr, 0, 0},          // a storage of an invalid kind gives none, and the next finds no generator
      {nullptr, 0, 0},          // a generator after it takes over
      {"Speicher E", 12, 90},   // an unknown key in between changes nothing
  };
  for (INT_PTR i = 0; i < g.Produkte.GetSize(); ++i) {
    SCOPED_TRACE(g.Produkte[i]->Name.ToUtf8());
    const CKalmSpeicher* s = g.Produkte[i]->Speicher;
    if (erwartet[i].speicher == nullptr) {
      EXPECT_EQ(s, nullptr);
      continue;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name.ToUtf8(), erwartet[i].speicher);
    EXPECT_EQ(s->SpeicherArt, erwartet[i].art);
    EXPECT_EQ(s->Volumen, erwartet[i].volumen);
  }
  // The third combined node repeats Kombi A: it is not added, and its storage is dropped
  // rather than given to the generator already in the group.
  EXPECT_EQ(g.Produkte[0]->Speicher->Name, CString(L"Speicher A"));
  EXPECT_EQ(g.Produkte[1]->Speicher->Hilfsanteil, 0.4);
}

TEST_F(Produktdaten, HerstellerKnoten) {
  // A built-in group whose id a maker's short name shares ("BU").
  auto* buderus = new CKalmErzeugerGruppe;
  buderus->GruppenId = 0x550042;
  buderus->Name = L"Buderus";
  buderus->Produkte.Add(new CKalmErzeuger);
  erzeuger_.Add(buderus);

  Lies("hersteller.prx");
  // One box, for the five-character short name; nothing of that node is read.
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            CString(L"Das Hersteller-Kürzel \"ABCDE\" ist zu lang.\nEs darf maximal 4 Zeichen haben"));
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].buttons, static_cast<UINT>(MB_OK));

  // "Ö1": Ö is U+00D6, its low byte 0xD6 taken as a signed byte is -42, 0xFFD6 in 16 bits;
  // '1' (0x31) goes into the high half. "MU": 'M' 0x4D, 'U' 0x55.
  constexpr int kOe1 = 0x0031FFD6;
  constexpr int kMu = 0x0055004D;
  ASSERT_EQ(erzeuger_.GetSize(), 3);
  EXPECT_EQ(erzeuger_[0], buderus);
  EXPECT_EQ(buderus->Name, CString(L"Buderus"));  // a group found keeps its name
  EXPECT_EQ(Namen(*buderus), (std::vector<std::string>{"", "Fremd - 10kW"}));
  EXPECT_EQ(erzeuger_[1]->GruppenId, kOe1);
  EXPECT_EQ(erzeuger_[1]->Name, CString(L"Ösen Werk"));
  // Two makers sharing "MU" fill one group, which keeps the first maker's name.
  EXPECT_EQ(erzeuger_[2]->GruppenId, kMu);
  EXPECT_EQ(erzeuger_[2]->Name, CString(L"Muster Eins"));
  EXPECT_EQ(Namen(*erzeuger_[2]), (std::vector<std::string>{"Eins - 10kW", "Zwei - 10kW"}));
  // The first "MU" maker left its storage group empty, so it went; the second made its own.
  ASSERT_EQ(speicher_.GetSize(), 1);
  EXPECT_EQ(speicher_[0]->GruppenId, kMu);
  EXPECT_EQ(speicher_[0]->Name, CString(L"Muster Zwei"));
  // A maker with solar systems only leaves only a solar group; the short name "Ā" packs
  // to 0 and the maker without a short name are passed over, as is "NI" with nothing valid.
  ASSERT_EQ(solar_.GetSize(), 1);
  EXPECT_EQ(solar_[0]->GruppenId, 0x004F0053);
  EXPECT_EQ(Namen(*solar_[0]), (std::vector<std::string>{"Nur Solar 1", "Nur Solar 2"}));
}

// A data root of the test's own, for the walk over the manufacturers' folders.
class ProduktdatenOrdner : public testing::Test {
 protected:
  void SetUp() override {
    const char* alt = std::getenv("KALM_ROOT");
    alterRoot_ = alt != nullptr ? alt : "";
    alterReporter_ = kalm::trav::SetReporter([this](const CString& m) { meldungen_.push_back(m.ToUtf8()); });
    FreeAlleKataloge();
    g_bKatalogeGeladen = false;
  }
  void TearDown() override {
    FreeAlleKataloge();
    g_bKatalogeGeladen = false;
    setenv("KALM_ROOT", alterRoot_.c_str(), 1);
    kalm::trav::SetReporter(alterReporter_);
    if (!eigenerRoot_.empty()) fs::remove_all(eigenerRoot_);
  }
  static void SetRoot(const fs::path& root) { setenv("KALM_ROOT", (root.string() + "/").c_str(), 1); }

  // One maker folder whose file nests "GRP" nodes so that the innermost stands at depth
  // below the root node, holding one boiler.
  void SchreibeTiefeDatei(int tiefe) {
    eigenerRoot_ = fs::path(testing::TempDir()) / "produktdaten_tief";
    fs::remove_all(eigenerRoot_);
    const fs::path zfd = eigenerRoot_ / "Hersteller" / "Tief" / "ZFD";
    fs::create_directories(zfd);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProNodeFile version=\"1\">\n<node name=\"P\">\n"
                      "<node name=\"Hersteller\"><attr name=\"HERSTELLER-KUERZEL (4 Zeichen)\">TI;</attr>\n";
    for (int d = 2; d <= tiefe; ++d) xml += "<node name=\"GRP\">";
    xml += "<attr name=\"KESSEL\">Tief;3;1;10;</attr>";
    for (int d = 2; d <= tiefe; ++d) xml += "</node>";
    xml += "\n</node>\n</node>\n</ProNodeFile>\n";
    std::ofstream(zfd / "KalmProduktdaten.prx", std::ios::binary) << xml;
    SetRoot(eigenerRoot_);
  }

  std::string alterRoot_;
  kalm::trav::Reporter alterReporter_;
  std::vector<std::string> meldungen_;
  fs::path eigenerRoot_;
};

// Three maker folders, read in reverse order of their names: C's file is broken (reported,
// nothing read), B has none (silently nothing), A's is read.
TEST_F(ProduktdatenOrdner, DreiHerstellerEinerOhneDateiEinerKaputt) {
  SetRoot(Fixtures() / "root");
  ReadProductDataFiles(g_ErzeugerGruppen, g_SpeicherGruppen, g_SolarGruppen);
  ASSERT_EQ(g_ErzeugerGruppen.GetSize(), 1);
  ASSERT_EQ(g_SpeicherGruppen.GetSize(), 1);
  ASSERT_EQ(g_SolarGruppen.GetSize(), 1);
  EXPECT_EQ(g_ErzeugerGruppen[0]->Name, CString(L"Gut Muster"));
  EXPECT_EQ(g_ErzeugerGruppen[0]->Produkte.GetSize(), 1);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("C_Kaputt"), std::string::npos) << meldungen_[0];
  EXPECT_NE(meldungen_[0].find("refused"), std::string::npos) << meldungen_[0];
}

TEST_F(ProduktdatenOrdner, LoadKatalogeReihtDieHerstellerGruppenEin) {
  SetRoot(Fixtures() / "root");
  myExtensionModule.LoadKataloge();
  ASSERT_TRUE(g_bKatalogeGeladen);
  auto index = [](const auto& gruppen, int id) {
    for (INT_PTR i = 0; i < gruppen.GetSize(); ++i)
      if (gruppen[i]->GruppenId == id) return i;
    return INT_PTR{-1};
  };
  constexpr int kGut = 0x550047;  // 'G' | 'U' << 16
  const INT_PTR erzeuger = index(g_ErzeugerGruppen, kGut);
  const INT_PTR speicher = index(g_SpeicherGruppen, kGut);
  ASSERT_GE(erzeuger, 0);
  ASSERT_GE(speicher, 0);
  ASSERT_GE(index(g_SolarGruppen, kGut), 0);
  // The maker's generators follow the built-in groups; its storages stand before the
  // built-in storage group (built after the generator catalogue and its imports).
  for (int eingebaut : {kGruppeDinProdukte, kGruppeBdhTabellen}) {
    const INT_PTR i = index(g_ErzeugerGruppen, eingebaut);
    ASSERT_GE(i, 0) << eingebaut;
    EXPECT_LT(i, erzeuger) << eingebaut;
  }
  const INT_PTR din = index(g_SpeicherGruppen, kGruppeDinProdukte);
  ASSERT_GE(din, 0);
  EXPECT_LT(speicher, din);
  // The built-in solar group comes with the solar catalogue; once there, it follows too.
  const INT_PTR dinSolar = index(g_SolarGruppen, kGruppeDinProdukte);
  if (dinSolar >= 0) {
    EXPECT_LT(index(g_SolarGruppen, kGut), dinSolar);
  }
}

// The groupings may nest as deep as the node reader reads (64 levels below the root); a
// file nested deeper is refused whole and reported, and adds nothing.
TEST_F(ProduktdatenOrdner, GruppierungBisZurGrenzeDesKnotenlesers) {
  SchreibeTiefeDatei(64);
  ReadProductDataFiles(g_ErzeugerGruppen, g_SpeicherGruppen, g_SolarGruppen);
  ASSERT_EQ(g_ErzeugerGruppen.GetSize(), 1);
  EXPECT_EQ(g_ErzeugerGruppen[0]->Produkte.GetSize(), 1);
  EXPECT_TRUE(meldungen_.empty());
  FreeProduktKataloge();

  SchreibeTiefeDatei(65);
  ReadProductDataFiles(g_ErzeugerGruppen, g_SpeicherGruppen, g_SolarGruppen);
  EXPECT_EQ(g_ErzeugerGruppen.GetSize(), 0);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("64"), std::string::npos) << meldungen_[0];
}

}  // namespace
