// The installed diagram catalogue (data/Kalm/Support) read by a variant with the product
// catalogues loaded: its diagrams against the products their lines name, the reference
// installations field by field, the filters and pictures, and the plain sources.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "calc/lu_erzeuger.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/builders.h"
#include "catalogues/ep_diagramm_katalog.h"
#include "frame/geb_elex.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/tempdatei.h"

namespace {

namespace fs = std::filesystem;

// Filter bits of the age tags ALT, NEU and NEUALT; the page filters by them itself.
constexpr int kAlterBits = 0x80000 | 0x100000 | 0x200000;

class InstallierteDiagramme : public testing::Test {
 protected:
  void SetUp() override {
    FreeAlleKataloge();
    g_bKatalogeGeladen = false;
    myExtensionModule.LoadKataloge();
    kalm::host::NewProject();
    v_ = std::make_unique<CKalmVariante>();
    htPrj()->DefinePin(v_.get());
  }
  std::unique_ptr<CKalmVariante> v_;
};

// The storage in effect for a diagram's hot water.
const CKalmSpeicher& Speicher(const CKalmEpDiagramm& d) {
  const CKalmErzeuger& e = d.pTwStrang->HeizungStrangNummer == kHeizungStrangAutomatisch ? d.pHzStrang->GrundErzeuger
                                                                                          : d.pTwStrang->GrundErzeuger;
  return e.Speicher != nullptr ? *e.Speicher : d.pTwStrang->Speicher;
}

std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(InstallierteDiagramme, JedesDiagramm) {
  const auto& katalog = v_->m_EpDiagramme;
  ASSERT_GE(katalog.GetSize(), 3);
  EXPECT_EQ(katalog[0]->Nummer, 1);  // a new variant's installation

  int filterFlags = 0;
  for (INT_PTR i = 0; i < v_->m_EpFilter.GetSize(); ++i) {
    const CKalmEpDiagrammFilter& f = *v_->m_EpFilter[i];
    SCOPED_TRACE(f.Beschreibung.ToUtf8());
    EXPECT_GE(f.Typ, 0);
    EXPECT_LE(f.Typ, 5);
    EXPECT_EQ(std::popcount(static_cast<unsigned>(f.Flag)), 1);
    EXPECT_FALSE(f.Beschreibung.IsEmpty());
    filterFlags |= f.Flag;
  }

  std::multiset<int> nummern;
  int getragen = 0;
  for (INT_PTR i = 0; i < katalog.GetSize(); ++i) {
    const CKalmEpDiagramm& d = *katalog[i];
    SCOPED_TRACE(d.Nummer);
    nummern.insert(d.Nummer);
    getragen |= d.FilterFlags;
    ASSERT_NE(d.pHzStrang, nullptr);
    ASSERT_NE(d.pTwStrang, nullptr);
    ASSERT_NE(d.pLuStrang, nullptr);
    // ERZ, SPEICHER and SOLAR_TW say what the lines' products are.
    EXPECT_NE(d.ErzeugerTyp, 0);
    EXPECT_EQ(d.ErzeugerTyp, d.pHzStrang->GrundErzeuger.ErzeugerTyp);
    EXPECT_EQ(d.SpeicherArt, Speicher(d).SpeicherArt);
    EXPECT_EQ(d.SolarTW != 0, d.pTwStrang->Solaranlage.Id > 0);
    // Every product the lines name is in its catalogue.
    EXPECT_EQ(GetWaermeuebergabeSystem(d.pHzStrang->WaermeuebergabeSystem)->Id, d.pHzStrang->WaermeuebergabeSystem);
    EXPECT_FALSE(Speicher(d).Name.IsEmpty());
    EXPECT_TRUE(d.SolarTW == 0 || !d.pTwStrang->Solaranlage.Name.IsEmpty());
    EXPECT_TRUE(d.pLuStrang->Aktiv == 0 || FindLuErzeuger(d.pLuStrang->LuErzeugerId) != nullptr);
    // The hot water of every shipped diagram comes from the heating generator.
    EXPECT_EQ(d.pTwStrang->HeizungStrangNummer, kHeizungStrangAutomatisch);
    EXPECT_EQ(std::popcount(static_cast<unsigned>(d.FilterFlags & kAlterBits)), 1);
    // The picture: a plain file name in the picture folder, 270 x 276 at 24 bits.
    const std::string name = d.Anzeigename.ToUtf8();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
    const std::string bild = Lies(fs::path((htGetRootPath() + L"Kalm/Support/Kalmbmp/").ToUtf8()) / (name + ".bmp"));
    ASSERT_GE(bild.size(), 54u) << name;
    auto le = [&bild](std::size_t at, int n) {
      unsigned v = 0;
      for (int k = n - 1; k >= 0; --k) v = v * 256 + static_cast<unsigned char>(bild[at + static_cast<std::size_t>(k)]);
      return v;
    };
    EXPECT_EQ(bild.substr(0, 2), "BM");
    EXPECT_EQ(le(18, 4), 270u);
    EXPECT_EQ(le(22, 4), 276u);
    EXPECT_EQ(le(28, 2), 24u);
  }
  for (int n : nummern) EXPECT_EQ(nummern.count(n), 1u) << n;
  EXPECT_EQ(nummern.count(100), 1u);
  EXPECT_EQ(nummern.count(101), 1u);
  // One filter per tag the diagrams carry, and no filter that no diagram passes.
  EXPECT_EQ(getragen & ~kAlterBits, filterFlags);
}

// The installations the issue of the catalogue names. 100 and 101 are the reference
// installation of GEG 2020 Anlage 1 and EnEV 2014 Anlage 1 Tabelle 1: improved condensing
// boiler on natural gas, 55/45 °C, free heating surfaces at the outer wall with 1 K control
// valves, distribution inside, controlled pump; hot water central with circulation from the
// boiler, bivalent solar storage, flat-plate solar system; exhaust-air system with DC fan,
// n = 0.4 1/h. 101 has generator and storage outside the envelope.
TEST_F(InstallierteDiagramme, FeldFuerFeld) {
  constexpr int BW = 0x2, NT = 0x1, WP = 0x4, FW = 0x10, zen = 0x20, TW = 0x80, HK = 0x1000, FBH = 0x2000,
                Abl = 0x200, a = 0x10000, i = 0x20000, ALT = 0x80000, NEU = 0x100000, NEUALT = 0x200000;
  struct Soll {
    int nummer, flags, erzeugerTyp;
    int system;
    double vorlauf, ruecklauf;
    int erzeugerId, traeger, ausserhalb, aufstellung;
    int speicherId, speicherArt, solarId;
    int lueftung, luGeraet;
  };
  const Soll soll[] = {
      {100, BW | zen | TW | HK | Abl | i | NEU, 0x100000, 2, 55, 45, 39, 2, 0, 0, 5, 13, 1, 1, 2},
      {101, BW | zen | TW | HK | Abl | a | NEU, 0x100000, 2, 55, 45, 39, 2, 1, 3, 5, 13, 1, 1, 2},
      // Typical: gas condensing boiler, radiators 2 K, 55/45.
      {1, BW | zen | HK | i | NEU, 4, 1, 55, 45, 3, 2, 0, 0, 1, 12, 0, 0, 0},
      // Air/water heat pump on electricity, underfloor heating, 35/28.
      {2, WP | zen | FBH | i | NEU, 0x100, 8, 35, 28, 11, 512, 0, 0, 1, 12, 0, 0, 0},
      // District heat from a heating plant, radiators, 70/55.
      {3, FW | zen | HK | i | NEUALT, 0x2000, 1, 70, 55, 17, 0x800000, 0, 0, 1, 12, 0, 0, 0},
      // Low-temperature gas boiler before 1995, outside the envelope, 70/55.
      {4, NT | zen | HK | a | ALT, 8, 1, 70, 55, 51, 2, 1, 3, 1, 12, 0, 0, 0},
  };
  for (const Soll& s : soll) {
    SCOPED_TRACE(s.nummer);
    const int index = FindEpDiagrammIndex(s.nummer, &v_->m_EpDiagramme);
    ASSERT_GE(index, 0);
    const CKalmEpDiagramm& d = *v_->m_EpDiagramme[index];
    EXPECT_EQ(d.FilterFlags, s.flags);
    EXPECT_EQ(d.ErzeugerTyp, s.erzeugerTyp);
    EXPECT_EQ(d.SpeicherArt, s.speicherArt);
    EXPECT_EQ(d.SolarTW != 0, s.solarId != 0);

    const CKalmHeizungStrang& hz = *d.pHzStrang;
    EXPECT_EQ(hz.Anteil, 1.0);
    EXPECT_EQ(hz.WaermeuebergabeSystem, s.system);
    EXPECT_EQ(hz.VerteilungHorizontal, 0);
    EXPECT_EQ(hz.VerteilungVertikal, 0);
    EXPECT_EQ(hz.VorlaufTemperatur, s.vorlauf);
    EXPECT_EQ(hz.RuecklaufTemperatur, s.ruecklauf);
    EXPECT_EQ(hz.PumpenRegelung, kPumpeGeregelt);
    EXPECT_EQ(hz.GrundErzeugerGruppe, 2);
    EXPECT_EQ(hz.GrundErzeuger.Id, s.erzeugerId);
    EXPECT_EQ(hz.GrundEnergietraeger, s.traeger);
    EXPECT_EQ(hz.GrundErzeugerAusserhalb, s.ausserhalb);
    EXPECT_EQ(hz.SpeicherAufstellung, s.aufstellung);
    EXPECT_EQ(hz.SpitzenErzeuger.Id, 0);  // no peak generator
    EXPECT_EQ(hz.SpitzenEnergietraeger, 1024);
    EXPECT_EQ(hz.GrundAnteil, 1.0);
    EXPECT_EQ(hz.SpitzenAnteil, 0.0);
    EXPECT_EQ(hz.SolarUnterstuetzung, 0);
    EXPECT_EQ(hz.Pufferspeicher.Id, 0);

    const CKalmTrinkwasserStrang& tw = *d.pTwStrang;
    EXPECT_EQ(tw.Anteil, 1.0);
    EXPECT_EQ(tw.Zirkulation, 1);
    EXPECT_EQ(tw.Leitungsverlegung, 0);
    EXPECT_EQ(tw.Versorgungsart, kVersorgungGebaeudezentral);
    EXPECT_EQ(tw.SpeicherAufstellung, s.aufstellung);
    EXPECT_EQ(tw.Speicher.Id, s.speicherId);
    EXPECT_EQ(tw.HeizungStrangNummer, kHeizungStrangAutomatisch);
    EXPECT_EQ(tw.GrundErzeuger.Id, s.erzeugerId);
    EXPECT_EQ(tw.GrundEnergietraeger, s.traeger);
    EXPECT_EQ(tw.SolarGruppe, 2);
    EXPECT_EQ(tw.Solaranlage.Id, s.solarId);

    const CKalmLueftungStrang& lu = *d.pLuStrang;
    EXPECT_EQ(lu.Aktiv, s.lueftung);
    if (s.lueftung != 0) {
      EXPECT_EQ(lu.LuErzeugerId, s.luGeraet);
      EXPECT_EQ(lu.KanalLage, 0);
      EXPECT_EQ(lu.Luftwechsel, 0.4);
    }
  }
}

TEST_F(InstallierteDiagramme, NeueVarianteUndSpeichern) {
  EXPECT_EQ(CreateVariantenDaten(v_.get()), 1);
  EXPECT_EQ(v_->m_Diagramm.Nummer, 1);
  ASSERT_NE(v_->m_Diagramm.pHzStrang, nullptr);
  EXPECT_EQ(v_->m_Diagramm.pHzStrang->GrundErzeuger.Id, 3);

  // A new project saved, opened and saved again is the same file.
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  CProElement::defineChildClass(kTypProjektItem, kTypVariante, RUNTIME_CLASS(CKalmVariante), kKennungVariante,
                                L"Variante", true);
  ASSERT_NE(GetVarianteAt(0), nullptr);
  EXPECT_EQ(GetVarianteAt(0)->m_Diagramm.Nummer, 1);
  CString fehler;
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), L"diagramm_a.kalm", &fehler)) << fehler.ToUtf8();
  ASSERT_TRUE(kalm::host::OpenProject(L"diagramm_a.kalm", &fehler)) << fehler.ToUtf8();
  ASSERT_NE(GetVarianteAt(0), nullptr);
  EXPECT_EQ(GetVarianteAt(0)->GetAktuellesDiagramm()->Nummer, 1);
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), L"diagramm_b.kalm", &fehler)) << fehler.ToUtf8();
  EXPECT_EQ(Lies("diagramm_a.kalm"), Lies("diagramm_b.kalm"));
}

// The installed files read back give the plain sources line for line.
TEST_F(InstallierteDiagramme, QuellenHinUndZurueck) {
  const char* src = std::getenv("KALM_TEST_SRC");
  ASSERT_NE(src, nullptr);
  const fs::path quellen = fs::path(src) / ".." / ".." / ".." / "tools" / "diagrams" / "quellen";
  struct Datei {
    const char* quelle;
    CString installiert;
    bool verschluesselt;
  };
  const Datei dateien[] = {
      {"KalmEpDiagrammfilter.txt", kalm::diagramme::FilterDateiPfad(), false},
      {"KalmDiagramme_1.txt", kalm::diagramme::TabellenDateiPfad(1), true},
      {"KalmDiagramme_2.txt", kalm::diagramme::TabellenDateiPfad(2), true},
  };
  for (const Datei& d : dateien) {
    SCOPED_TRACE(d.quelle);
    const std::string text = Lies(quellen / d.quelle);
    ASSERT_FALSE(text.empty());
    std::vector<CString> erwartet;
    for (std::size_t a = 0; a < text.size();) {
      const std::size_t e = text.find('\n', a);
      erwartet.push_back(CString::FromUtf8(text.substr(a, e - a)));
      a = e == std::string::npos ? text.size() : e + 1;
    }
    std::string bytes;
    ASSERT_TRUE(d.verschluesselt ? ReadUnscrambledFile(d.installiert, bytes) : ReadTableFile(d.installiert, bytes));
    const std::vector<CString> gelesen = kalm::diagramme::Zeilen(bytes);
    ASSERT_EQ(gelesen.size(), erwartet.size());
    for (std::size_t k = 0; k < gelesen.size(); ++k) EXPECT_EQ(gelesen[k], erwartet[k]) << "line " << k + 1;
  }
  // The table file after the last one is absent, so reading stops there.
  EXPECT_FALSE(fs::exists(kalm::diagramme::TabellenDateiPfad(3).ToUtf8()));
}

}  // namespace
