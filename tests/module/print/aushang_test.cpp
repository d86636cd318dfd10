// The notice page: the variables in order on both editions, the main usage, the year text,
// a photo that is gone and qV without complete results.
#include "print/druck_fueller.h"
#include "seiten_fixture.h"

namespace kalm::test {
namespace {

// Fixture for a non-residential building with a consumption certificate, whose notice-page
// variables the fillers write into r_. SetUp leaves the results incomplete; a test that expects a
// value in qV calls Ergebnisse before the filler. The first two tests compare ordered lists, so a
// moved variable fails like a wrong one.
class Aushang : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    Nichtwohngebaeude();
    b_->enAusweisArt = 1;
    // Printed without decimals, as 1234 m².
    b_->m_Verbrauch.NgfNichtwohnen = 1234.4;
    sDruckdaten& d = b_->m_Druckdaten;
    d.Gebaeudeteil = L"";
    d.Baujahr = L"1965";
    d.Text1 = L"2003";
    d.Jahr2 = L"1988";
    d.Jahr3 = L"";
    // GEBPICTURE carries this path only while the file exists, which EdgeCases checks by deleting
    // it.
    d.PfadFoto = Datei("foto.png");
    d.Ints[4] = 1;  // cooling
    CNutzungsanteile& mix = b_->m_Verbrauch.Nutzung;
    // Shares and categories are parallel arrays, so one entry goes into each; 0.85 appears as
    // (85%) behind the category's name.
    mix.Anteile.Add(0.85);
    mix.Kategorien.Add(4);  // "Verwaltungsgebäude <= 3.500 m²" of the category table
  }
  // Complete results: heat 100 + 20 final, 110 + 22 primary; electricity 30 final, 54 primary.
  void Ergebnisse() {
    // Final energy adds up to 150 and primary to 186, so the expected qV of 186.0 shows that the
    // primary values are summed.
    sVerbrauchskennwerte& k = b_->m_Verbrauch;
    k.Gueltig = 1;
    k.Heizung = 100.0;
    k.Warmwasser = 20.0;
    k.Strom = 30.0;
    k.PrimaerHeizung = 110.0;
    k.PrimaerWarmwasser = 22.0;
    k.PrimaerStrom = 54.0;
  }
  // The dump without the two scale pictures, whose files are the host's.
  static Eintraege OhneBilder(const CDataTree& r) {
    // Drops two names and keeps the order of the rest.
    Eintraege e;
    for (auto& [name, wert] : Dump(r)) {
      if (name != "VAR_PICTURE" && name != "VAR_PICTURE2") e.emplace_back(name, wert);
    }
    return e;
  }
};

TEST_F(Aushang, NewerNoticeInOrder) {
  Ergebnisse();
  FillAushang(&r_, b_, htPrj());
  Eintraege ist = OhneBilder(r_);
  // The variant's carrier and renewable texts are its own; here only their places count.
  for (auto& [name, wert] : ist) {
    // Only the value is masked, so a missing or misplaced name still fails.
    if (name == "VAR_ENERGIETRAEGER" || name == "VAR_ERNEUERBAR_ART" || name == "VAR_ERNEUERBAR_VER") wert = "*";
  }
  const Eintraege soll{{"VAR_REG", "NW-2024-004711"},
                       {"VAR_DAT", "01.05.2014 (Kalm 2014)"},
                       {"VAR_DATUM", "05.03.2031"},
                       {"VAR_AUSDAT", "05.03.2021"},
                       {"GEBPICTURE", b_->m_Druckdaten.PfadFoto.ToUtf8()},
                       {"VAR_GEBAEUDETYP", "Verwaltungsgebäude <= 3.500 m² (85%)"},
                       {"VAR_ADDRESSE", "Domstraße 1  50667  Köln"},
                       {"VAR_GEBTEIL", "-"},
                       {"VAR_GEBAEUDEJAHR", "1965 / Änderungsjahr 2003"},
                       {"VAR_ERZEUGERJAHR", "1988"},
                       {"VAR_LUJAHR", "-"},
                       {"VAR_NUTZFLAECHE", "1234 m²"},
                       {"VAR_ERSTELLTMIT", "Verbrauchsverfahren"},
                       {"VAR_ENERGIETRAEGER", "*"},
                       {"VAR_ERNEUERBAR_ART", "*"},
                       {"VAR_ERNEUERBAR_VER", "*"},
                       {"CHECK_WW", ""},
                       {"CHECK_HZ", ""},
                       {"CHECK_EWW", ""},
                       {"CHECK_LU", ""},
                       {"CHECK_BEL", ""},
                       {"CHECK_KU", "X"},
                       {"CHECK_SONST", ""},
                       {"VAR_SONST", ""},
                       {"qV", "186.0"},  // 110 + 22 + 54
                       {"VAR_AUSSTELLER", "Ing.-Büro Muster"},
                       {"VAR_AUSADR", "Hauptweg 7"},
                       {"VAR_AUSSTELLORT", "10115 Berlin"}};
  EXPECT_EQ(ist, soll);
}

TEST_F(Aushang, OlderNoticeInOrder) {
  b_->enRegelwerk = 0;
  FillAushangAlt(&r_, b_, htPrj());
  Namen namen;
  for (const auto& [name, wert] : OhneBilder(r_)) namen.push_back(name);
  // The names alone are compared here. Against the newer notice, VAR_REG, VAR_DAT, VAR_AUSDAT, the
  // carrier and renewable texts and qV are absent.
  const Namen soll{"VAR_DATUM", "GEBPICTURE", "VAR_GEBAEUDETYP", "VAR_ADDRESSE", "VAR_GEBTEIL",
                   "VAR_GEBAEUDEJAHR", "VAR_ERZEUGERJAHR", "VAR_LUJAHR", "VAR_NUTZFLAECHE", "VAR_ERSTELLTMIT",
                   "CHECK_WW", "CHECK_HZ", "CHECK_EWW", "CHECK_LU", "CHECK_BEL", "CHECK_KU", "CHECK_SONST",
                   "VAR_SONST", "VAR_AUSSTELLER", "VAR_AUSADR", "VAR_AUSSTELLORT"};
  EXPECT_EQ(namen, soll);
  EXPECT_EQ(Wert(&r_, L"VAR_DATUM"), "05.03.2031");
}

// Ergebnisse is not called: qV is still written but with an empty value, whereas the usage and the
// year fall back to a dash.
TEST_F(Aushang, EdgeCases) {
  // Photo deleted, empty usage mix, both years empty, results incomplete.
  std::filesystem::remove(b_->m_Druckdaten.PfadFoto.ToUtf8());
  // Both arrays are emptied, as they pair by index.
  b_->m_Verbrauch.Nutzung.Anteile.RemoveAll();
  b_->m_Verbrauch.Nutzung.Kategorien.RemoveAll();
  b_->m_Druckdaten.Baujahr.Empty();
  // The cell joins both years, "1965 / Änderungsjahr 2003" in the full case; with both gone only
  // the dash is left.
  b_->m_Druckdaten.Text1.Empty();
  FillAushang(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"GEBPICTURE"), "<none>");
  EXPECT_EQ(Wert(&r_, L"VAR_GEBAEUDETYP"), "-");
  EXPECT_EQ(Wert(&r_, L"VAR_GEBAEUDEJAHR"), "-");
  EXPECT_EQ(Wert(&r_, L"qV"), "");
}

}  // namespace
}  // namespace kalm::test
