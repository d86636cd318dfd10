// The diagram filter file and the diagram tables as a new variant reads them: each fixture
// is written (the tables scrambled) below a data root of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "QHTBase.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/ep_diagramm_katalog.h"
#include "ep_diagramm_fixture.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/tempdatei.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;

const CKalmEpDiagramm* Erstes(const CKalmVariante& v) { return v.m_EpDiagramme.GetSize() > 0 ? v.m_EpDiagramme[0] : nullptr; }

TEST_F(EpDiagrammDateien, DiagrammZeilen) {
  struct Fall {
    const char* name;
    std::string text;  // the block's lines after "DIAGRAMM:"
    int nummer, flags, erzeuger, speicher, solar;
    RECT erz{}, sp{}, sol{};
    const wchar_t* anzeige = nullptr;
  };
  const Fall faelle[] = {
      // Six characters, the number, then the tags; WP and EH count only at their positions.
      {"tags", "NAME:Anlage0012|WP|zen|TW|WP|EH|NEU\n", 12, 0x4 | 0x20 | 0x80 | 0x800 | 0x4000 | 0x100000, 0, 1, 0},
      {"tags out of place", "NAME:Anlage0012|NEU|WP|EH\n", 12, 0x100000, 0, 1, 0},
      {"five digits, lower-case tag", "NAME:Anlage00123|alt|HK opt|a\n", 12, 0x1000 | 0x10000, 0, 1, 0},
      {"name text too short for a number", "NAME:Anl|BW\n", 0, 0x2, 0, 1, 0},
      {"keywords without regard to case", "ERZ:wp_aw\nSPEICHER:e_tagsp\nSOLAR_TW:1\n", -1, 0, 512, 15, 1},
      {"unknown keywords keep the value", "ERZ:BW\nERZ:XYZ\nSPEICHER:G_SP\nSPEICHER:keiner\n", -1, 0, 4, 17, 0},
      // Left, top, right, bottom; missing values give 0.
      {"coordinates",
       "KOORD_ERZ|10|20\nKOORD_SPEICHER|1|2|3|4\nKOORD_SOLAR|5|6|7|8|9\n",
       -1, 0, 0, 1, 0, {10, 20, 0, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}},
      // The bytes of a UTF-8 é are two Windows-1252 characters.
      {"8-bit display name", "DISPNAME:\xC3\xA9\n", -1, 0, 0, 1, 0, {}, {}, {}, L"\u00C3\u00A9"},
      {"indented, trailing blanks kept", " \t DISPNAME:Anlage a  \n\n  SOLAR_TW:2\n", -1, 0, 0, 1, 2, {}, {}, {}, L"Anlage a  "},
      {"field 2 only", "DISPNAME:Teil 1:Teil 2\n", -1, 0, 0, 1, 0, {}, {}, {}, L"Teil 1"},
      // A further DIAGRAMM: line inside the block opens nothing.
      {"nested start ignored", "DIAGRAMM:\nSOLAR_TW:3\n", -1, 0, 0, 1, 3},
      {"keys are case-sensitive", "dispname:x\nsolar_tw:1\n", -1, 0, 0, 1, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Tabelle(1, "NAME:Anlage0099|BW\nDIAGRAMM:\r\n" + f.text + "ENDE_DIAGRAMM:\nSOLAR_TW:9\n");
    const auto v = Variante();
    ASSERT_EQ(v->m_EpDiagramme.GetSize(), 1);
    const CKalmEpDiagramm& d = *Erstes(*v);
    EXPECT_EQ(d.Nummer, f.nummer);
    EXPECT_EQ(d.FilterFlags, f.flags);
    EXPECT_EQ(d.ErzeugerTyp, f.erzeuger);
    EXPECT_EQ(d.SpeicherArt, f.speicher);
    EXPECT_EQ(d.SolarTW, f.solar);
    for (const auto& [ist, soll] : {std::pair{d.RectErzeuger, f.erz}, {d.RectSpeicher, f.sp}, {d.RectSolar, f.sol}}) {
      EXPECT_EQ(ist.left, soll.left);
      EXPECT_EQ(ist.top, soll.top);
      EXPECT_EQ(ist.right, soll.right);
      EXPECT_EQ(ist.bottom, soll.bottom);
    }
    EXPECT_EQ(d.Anzeigename, CString(f.anzeige != nullptr ? f.anzeige : L""));
    EXPECT_EQ(d.GetOwner(), v.get());
    EXPECT_EQ(d.pHzStrang, nullptr);
  }
}

TEST_F(EpDiagrammDateien, BloeckeUndDateien) {
  // A block without its end line is closed by the end of the file and keeps what it read.
  Tabelle(1, "DIAGRAMM:\nNAME:Anlage0001\nENDE_DIAGRAMM:\nDIAGRAMM:\nNAME:Anlage0002");
  Tabelle(2, "DIAGRAMM:\r\nNAME:Anlage0003\r\n");
  // File 3 is missing: file 4 is never reached.
  Tabelle(4, "DIAGRAMM:\nNAME:Anlage0004\n");
  auto v = Variante();
  ASSERT_EQ(v->m_EpDiagramme.GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v->m_EpDiagramme[i]->Nummer, i + 1);

  // Ten files are read, an eleventh never.
  for (int n = 1; n <= 11; ++n) Tabelle(n, "DIAGRAMM:\nNAME:Anlage" + std::to_string(1000 + n).substr(0, 4) + "\n");
  v = Variante();
  ASSERT_EQ(v->m_EpDiagramme.GetSize(), 10);
  EXPECT_EQ(v->m_EpDiagramme[9]->Nummer, 1010);
}

TEST_F(EpDiagrammDateien, OhneTabellenLeer) {
  const auto v = Variante();
  EXPECT_EQ(v->m_EpDiagramme.GetSize(), 0);
  EXPECT_EQ(v->m_EpFilter.GetSize(), 0);
  EXPECT_EQ(CreateVariantenDaten(v.get()), 0);
  EXPECT_EQ(v->m_Diagramm.Nummer, -1);
}

// The lines of a block: made for the variant, owned by the diagram, named "Strang 1"; a
// heating line after the hot-water line with the same basic generator heats the water.
TEST_F(EpDiagrammDateien, StrangZeilen) {
  const std::string hz39 = "DATA_HZ:2:0:0:2:0:0:0:0:2:2:39:0:0:0:0:2:1024:0:1.0:0.0:0.0\n";
  const std::string hz3 = "DATA_HZ:2:0:0:2:0:0:0:0:2:2:3:0:0:0:0:2:1024:0:1.0:0.0:0.0\n";
  const std::string twEigen39 = "DATA_TW:1:0:0:0:0:0:0:0:5:2:2:39:0:0:2:1024:0:1.0:0.0:0.0:0:2:1\n";
  struct Fall {
    const char* name;
    std::string zeilen;
    int link;
  };
  const Fall faelle[] = {
      {"heating after hot water, same generator", twEigen39 + hz39, kHeizungStrangAutomatisch},
      {"heating after hot water, other generator", twEigen39 + hz3, kHeizungStrangKeiner},
      // Read before the hot-water line, the heating line leaves its link alone.
      {"heating before hot water", hz39 + twEigen39, kHeizungStrangKeiner},
      // A second line of a kind takes the place of the first.
      {"hot water twice", twEigen39 + hz39 + twEigen39, kHeizungStrangKeiner},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Tabelle(1, "DIAGRAMM:\n" + f.zeilen + "  DATA_LU:1:2:0:0.4:0:0:0:0:0\nENDE_DIAGRAMM:\n");
    const auto v = Variante();
    ASSERT_EQ(v->m_EpDiagramme.GetSize(), 1);
    CKalmEpDiagramm& d = *v->m_EpDiagramme[0];
    ASSERT_NE(d.pTwStrang, nullptr);
    ASSERT_NE(d.pHzStrang, nullptr);
    ASSERT_NE(d.pLuStrang, nullptr);
    EXPECT_EQ(d.pTwStrang->HeizungStrangNummer, f.link);
    for (CProElement* s : {static_cast<CProElement*>(d.pTwStrang), static_cast<CProElement*>(d.pHzStrang),
                           static_cast<CProElement*>(d.pLuStrang)}) {
      EXPECT_EQ(s->GetOwner(), &d);
      EXPECT_EQ(s->Bezeichnung(), CString(L"Strang 1"));
    }
    // Filled from the whole line (indented ventilation line included).
    EXPECT_EQ(d.pTwStrang->Speicher.Id, 5);
    EXPECT_EQ(d.pLuStrang->Aktiv, 1);
    EXPECT_EQ(d.pLuStrang->LuErzeugerId, 2);
  }
}

TEST_F(EpDiagrammDateien, FilterZeilen) {
  Filter(
      "TYP:9\n"
      "BEGINN_FILTER: der Rest gilt nicht\n"
      "  TYP:3\n"
      "FLAG:4096\n"
      "INDIZES:1,2,3\n"
      "BEGINN_FILTER:\n"
      "BEGINN_BESCHREIBUNG:\n"
      "\n"
      "   Heizk\xF6rper\r\n"
      "\tzweite Zeile\n"
      "\n"
      "TYP:7\n"
      "ENDE_BESCHREIBUNG:\n"
      "ENDE_FILTER:\n"
      "FLAG:1\n"
      "BEGINN_FILTER:\n"
      "FLAG:2\n"
      "BEGINN_BESCHREIBUNG:\n"
      "bis zum Ende");
  const auto v = Variante();
  ASSERT_EQ(v->m_EpFilter.GetSize(), 2);
  const CKalmEpDiagrammFilter& a = *v->m_EpFilter[0];
  EXPECT_EQ(a.Typ, 3);
  EXPECT_EQ(a.Flag, 4096);
  // An empty line before the first text leaves no trace, one after it a line break; no key
  // counts inside the description.
  EXPECT_EQ(a.Beschreibung, CString(L"Heizk\u00F6rper\nzweite Zeile\n\nTYP:7"));
  const CKalmEpDiagrammFilter& b = *v->m_EpFilter[1];
  EXPECT_EQ(b.Typ, 0);
  EXPECT_EQ(b.Flag, 2);
  EXPECT_EQ(b.Beschreibung, CString(L"bis zum Ende"));
}

// The tables are read in memory: a temporary folder that is not the user's alone (or not
// there at all) changes nothing, and no plain copy is left anywhere.
TEST_F(EpDiagrammDateien, OhneTemporaereKopie) {
  Tabelle(1, "DIAGRAMM:\nNAME:Anlage0005\n");
  const fs::path temp = wurzel_ / "tmp";
  fs::create_directories(temp / ("kalm-" + std::to_string(geteuid())));
  chmod((temp / ("kalm-" + std::to_string(geteuid()))).c_str(), 0777);
  const Umgebung tmpdir("TMPDIR", temp.string());
  ASSERT_TRUE(GetTempOrdner().IsEmpty());
  const auto v = Variante();
  ASSERT_EQ(v->m_EpDiagramme.GetSize(), 1);
  EXPECT_EQ(v->m_EpDiagramme[0]->Nummer, 5);
  EXPECT_TRUE(fs::is_empty(temp / ("kalm-" + std::to_string(geteuid()))));
}

TEST(Cp1252, JedesByteHinUndZurueck) {
  std::string alle;
  for (int b = 0; b < 256; ++b) alle.push_back(static_cast<char>(b));
  const std::wstring breit = kalm::win::Cp1252ToWide(alle);
  ASSERT_EQ(breit.size(), 256u);
  // Spot values of the code page: 0x80 the euro sign, 0x9F Y with diaeresis, 0xE4 ä.
  EXPECT_EQ(breit[0x80], L'\u20AC');
  EXPECT_EQ(breit[0x9F], L'\u0178');
  EXPECT_EQ(breit[0xE4], L'\u00E4');
  std::string zurueck;
  ASSERT_TRUE(kalm::win::WideToCp1252(breit, zurueck));
  EXPECT_EQ(zurueck, alle);

  std::size_t bei = 99;
  EXPECT_FALSE(kalm::win::WideToCp1252(L"ab\u03A9c", zurueck, &bei));
  EXPECT_EQ(bei, 2u);
  EXPECT_EQ(zurueck, "ab");
}

}  // namespace
