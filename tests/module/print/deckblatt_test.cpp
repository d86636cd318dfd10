// The cover page: the variables in the order of the page's table for both editions and
// both building kinds, the main-usage text, the year texts, the reason, method and
// data-collector boxes, and a photo that is gone.
#include "print/druck_fueller.h"
#include "seiten_fixture.h"

namespace kalm::test {
namespace {

// Fills a cover page record from the certificate in b_ and the host project, then compares names,
// order or texts with expected ones. SetUp builds a complete baseline, and each test changes just
// the fields it is about before calling FillDeckblatt for the newer editions or FillDeckblattAlt
// for the 2009 one. Changes to b_ and the project persist within a test, so later steps build on
// earlier ones. Loops give each fill a new CDataTree, so a text left by an earlier case cannot
// satisfy a later check.
class Deckblatt : public SeitenTest {
 protected:
  // The base goes first because the lines below write through b_ and call Datei.
  void SetUp() override {
    SeitenTest::SetUp();
    // 0 ticks AF_EG_Berech, 1 ticks AF_EG_Ausw.
    b_->enAusweisArt = 0;
    b_->enEingabeVerfahren = 1;  // quick entry: A_N as entered
    b_->m_dSeAN = 153.6;
    // State 0 together with Anlass 0 ticks AF_Neubau; with state 1 the same Anlass ticks nothing.
    b_->enGebaeudeZustand = 0;
    sDruckdaten& d = b_->m_Druckdaten;
    d.Anlass = 0;
    // 0 ticks AF_Daten_Aussteller, 1 ticks AF_Daten_Eigentuemer.
    d.ErhobenVon = 0;
    d.Gebaeudeteil = L"Nordflügel";
    d.Baujahr = L"1965";
    // Text1 is the year of change, printed behind Baujahr in VAR_GEBAEUDEJAHR.
    d.Text1 = L"1998";
    // Jahr3 is printed as VAR_LUJAHR, a name just the non-residential pages have.
    d.Jahr3 = L"2001";
    d.Fensterlueftung = 1;
    d.Kuehlung = 1;
    d.ZusatzInfo = 0;
    // Both picture files have to exist: a path without a file drops its variable, and the name
    // lists below start with GEBPICTURE and SIGNATURE.
    d.PfadFoto = Datei("foto.png");
    d.PfadUnterschrift = Datei("unterschrift.png");
  }
};

// The names of the page's table in order, by edition and building kind.
TEST_F(Deckblatt, VariablesInTheOrderOfTheTable) {
  const Namen wg2014{"GEBPICTURE", "SIGNATURE", "VAR_REG", "VAR_DAT", "VAR_DATUM", "VAR_AUSDAT",
                     "VAR_GEBAEUDETYP", "VAR_ADDRESSE", "VAR_GEBTEIL", "VAR_GEBAEUDEJAHR", "VAR_ANLAGENJAHR",
                     "VAR_ANZWOHN", "VAR_NUTZFLAECHE", "AUSWOHNFLAECHE", "VAR_ENERGIETRAEGER", "VAR_ERNEUERBAR_ART",
                     "VAR_ERNEUERBAR_VER", "VAR_ERSTELLTMIT", "AF_Neubau", "AF_Modernisierung", "AF_Sonstiges",
                     "AF_Vermietung", "LU_FENSTER", "LU_SCHACHT", "LU_M_WRG", "LU_O_WRG", "LU_KUEHLUNG",
                     "AF_EG_Berech", "AF_EG_Ausw", "AF_Daten_Eigentuemer", "AF_Daten_Aussteller",
                     "AF_Zusatz_EQualitaet", "VAR_AUSSTELLER", "VAR_AUSADR", "VAR_AUSSTELLORT"};
  // Against the residential list, VAR_ERZEUGERJAHR and VAR_LUJAHR stand in for VAR_ANLAGENJAHR and
  // VAR_ANZWOHN, AUSWOHNFLAECHE is gone and AF_Aushang follows AF_Vermietung. The length stays the
  // same, so a count alone would not tell the two apart.
  const Namen nwg2014{"GEBPICTURE", "SIGNATURE", "VAR_REG", "VAR_DAT", "VAR_DATUM", "VAR_AUSDAT",
                      "VAR_GEBAEUDETYP", "VAR_ADDRESSE", "VAR_GEBTEIL", "VAR_GEBAEUDEJAHR", "VAR_ERZEUGERJAHR",
                      "VAR_LUJAHR", "VAR_NUTZFLAECHE", "VAR_ENERGIETRAEGER", "VAR_ERNEUERBAR_ART",
                      "VAR_ERNEUERBAR_VER", "VAR_ERSTELLTMIT", "AF_Neubau", "AF_Modernisierung", "AF_Sonstiges",
                      "AF_Vermietung", "AF_Aushang", "LU_FENSTER", "LU_SCHACHT", "LU_M_WRG", "LU_O_WRG",
                      "LU_KUEHLUNG", "AF_EG_Berech", "AF_EG_Ausw", "AF_Daten_Eigentuemer", "AF_Daten_Aussteller",
                      "AF_Zusatz_EQualitaet", "VAR_AUSSTELLER", "VAR_AUSADR", "VAR_AUSSTELLORT"};
  // The 2009 page has no VAR_REG, VAR_DAT, VAR_AUSDAT or VAR_ENERGIETRAEGER. It has one
  // VAR_ERNEUERBAR for the newer pair, and the text VAR_LUEFTUNG where the newer page has five LU_
  // boxes.
  const Namen wg2009{"GEBPICTURE", "SIGNATURE", "VAR_DATUM", "VAR_GEBAEUDETYP", "VAR_ADDRESSE", "VAR_GEBTEIL",
                     "VAR_GEBAEUDEJAHR", "VAR_ANLAGENJAHR", "VAR_ANZWOHN", "VAR_ERNEUERBAR", "VAR_LUEFTUNG",
                     "VAR_NUTZFLAECHE", "VAR_ERSTELLTMIT", "AF_Neubau", "AF_Modernisierung", "AF_Sonstiges",
                     "AF_Vermietung", "AF_EG_Berech", "AF_EG_Ausw", "AF_Daten_Eigentuemer", "AF_Daten_Aussteller",
                     "AF_Zusatz_EQualitaet", "VAR_AUSSTELLER", "VAR_AUSADR", "VAR_AUSSTELLORT"};
  const Namen nwg2009{"GEBPICTURE", "SIGNATURE", "VAR_DATUM", "VAR_GEBAEUDETYP", "VAR_ADDRESSE", "VAR_GEBTEIL",
                      "VAR_GEBAEUDEJAHR", "VAR_ERZEUGERJAHR", "VAR_LUJAHR", "VAR_ERNEUERBAR", "VAR_LUEFTUNG",
                      "VAR_NUTZFLAECHE", "VAR_ERSTELLTMIT", "AF_Neubau", "AF_Modernisierung", "AF_Sonstiges",
                      "AF_Vermietung", "AF_Aushang", "AF_EG_Berech", "AF_EG_Ausw", "AF_Daten_Eigentuemer",
                      "AF_Daten_Aussteller", "AF_Zusatz_EQualitaet", "VAR_AUSSTELLER", "VAR_AUSADR",
                      "VAR_AUSSTELLORT"};
  const struct {
    const char* fall;
    bool wohnen;
    // 0 is the 2009 edition, 1 is 2014 and 2 is GEG; 1 and 2 share one list.
    int regelwerk;
    const Namen& namen;
  } faelle[] = {{"residential 2014", true, 1, wg2014},
                {"residential GEG", true, 2, wg2014},
                {"non-residential 2014", false, 1, nwg2014},
                {"residential 2009", true, 0, wg2009},
                {"non-residential 2009", false, 0, nwg2009}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    htPrj()->setGebTyp(f.wohnen ? kEinfamilienhaus : kBuero);
    b_->enRegelwerk = f.regelwerk;
    CDataTree r;
    (f.regelwerk == 0 ? FillDeckblattAlt : FillDeckblatt)(&r, b_, htPrj());
    // The whole sequence is compared, so an added, missing or moved variable fails, not just a
    // wrong name.
    EXPECT_EQ(NamenVon(r), f.namen);
  }
}

// The values the print data and the project decide, on a residential 2014 page.
TEST_F(Deckblatt, ValuesOfTheNewerPage) {
  FillDeckblatt(&r_, b_, htPrj());
  // The date pair shows the ten-year validity: issued 05.03.2021, valid until 05.03.2031.
  // Variables absent from this list, such as the picture paths, have no value checked here.
  const Eintraege soll{{"VAR_REG", "NW-2024-004711"},
                       {"VAR_DATUM", "05.03.2031"},
                       {"VAR_AUSDAT", "05.03.2021"},
                       {"VAR_ADDRESSE", "Domstraße 1  50667  Köln"},
                       {"VAR_GEBTEIL", "Nordflügel"},
                       {"VAR_GEBAEUDEJAHR", "1965 / Änderung 1998"},
                       {"VAR_NUTZFLAECHE", "154 m²"},  // 153.6 to whole m²
                       {"AUSWOHNFLAECHE", ""},
                       {"VAR_ERSTELLTMIT", "Schnelleingabe (Kurzverfahren)"},
                       {"AF_Neubau", "X"},
                       {"AF_Modernisierung", ""},
                       {"AF_Sonstiges", ""},
                       {"AF_Vermietung", ""},
                       {"LU_FENSTER", "X"},
                       {"LU_SCHACHT", ""},
                       {"LU_M_WRG", ""},
                       {"LU_O_WRG", ""},
                       {"LU_KUEHLUNG", "X"},
                       {"AF_EG_Berech", "X"},
                       {"AF_EG_Ausw", ""},
                       {"AF_Daten_Eigentuemer", ""},
                       {"AF_Daten_Aussteller", "X"},
                       {"AF_Zusatz_EQualitaet", ""},
                       {"VAR_AUSSTELLER", "Ing.-Büro Muster"},
                       {"VAR_AUSADR", "Hauptweg 7"},
                       {"VAR_AUSSTELLORT", "10115 Berlin"}};
  // The names come from the expected list itself, so a row added there is checked without a second
  // list to maintain.
  Namen namen;
  for (const auto& [name, wert] : soll) namen.push_back(name);
  EXPECT_EQ(Auszug(r_, namen), soll);
}

// The slash and the word before the second year appear only with a year of change; the editions
// differ in that word. With both years empty the text is "-", not an empty string.
TEST_F(Deckblatt, YearTextsByEdition) {
  const struct {
    const wchar_t* bau;
    const wchar_t* aenderung;
    const char* neu;
    const char* alt;
  } faelle[] = {{L"1965", L"1998", "1965 / Änderung 1998", "1965 / Änderungsjahr 1998"},
                {L"1965", L"", "1965", "1965"},
                {L"", L"", "-", "-"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.neu);
    b_->m_Druckdaten.Baujahr = f.bau;
    b_->m_Druckdaten.Text1 = f.aenderung;
    CDataTree neu;
    FillDeckblatt(&neu, b_, htPrj());
    EXPECT_EQ(Wert(&neu, L"VAR_GEBAEUDEJAHR"), f.neu);
    CDataTree alt;
    FillDeckblattAlt(&alt, b_, htPrj());
    EXPECT_EQ(Wert(&alt, L"VAR_GEBAEUDEJAHR"), f.alt);
  }
  b_->m_Druckdaten.Gebaeudeteil.Empty();
  FillDeckblatt(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"VAR_GEBTEIL"), "-");
}

// The first usage's category name and share; "-" without a mix or for an unknown category.
// Category 4 is "Verwaltungsgebäude <= 3.500 m²" of the category table.
TEST_F(Deckblatt, MainUsageOfANonResidentialBuilding) {
  Nichtwohngebaeude();
  const struct {
    // Shares and categories are parallel arrays matched by index, filled separately so that a case
    // can give them different lengths.
    std::vector<double> anteile;
    std::vector<int> kategorien;
    const char* typ;
  } faelle[] = {{{0.85, 0.15}, {4, 1034}, "Verwaltungsgebäude <= 3.500 m² (85%)"},
                {{}, {}, "-"},
                {{1.0}, {999}, "-"},
                {{}, {4}, "Verwaltungsgebäude <= 3.500 m² (-100%)"}};  // a damaged mix: the share is -1
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.typ);
    CNutzungsanteile& mix = b_->m_Verbrauch.Nutzung;
    // Add appends, so both arrays are emptied first. Otherwise the second case would still hold
    // 0.85 for category 4 and print a name instead of "-".
    mix.Anteile.RemoveAll();
    mix.Kategorien.RemoveAll();
    for (double a : f.anteile) mix.Anteile.Add(a);
    for (int k : f.kategorien) mix.Kategorien.Add(k);
    CDataTree r;
    FillDeckblatt(&r, b_, htPrj());
    // Only the first entry shows: 0.85 with category 4 prints 85%, and the 0.15 of category 1034
    // appears nowhere.
    EXPECT_EQ(Wert(&r, L"VAR_GEBAEUDETYP"), f.typ);
  }
}

TEST_F(Deckblatt, ReasonMethodAndDataCollector) {
  // An existing building keeping reason 0 gets no reason box.
  b_->enGebaeudeZustand = 1;
  FillDeckblatt(&r_, b_, htPrj());
  EXPECT_EQ(Auszug(r_, {"AF_Neubau", "AF_Modernisierung", "AF_Sonstiges", "AF_Vermietung"}),
            (Eintraege{{"AF_Neubau", ""}, {"AF_Modernisierung", ""}, {"AF_Sonstiges", ""}, {"AF_Vermietung", ""}}));
  const struct {
    int anlass;
    const char* box;
  } anlaesse[] = {{1, "AF_Vermietung"}, {2, "AF_Modernisierung"}, {3, "AF_Sonstiges"}, {4, "AF_Aushang"}};
  // AF_Aushang exists only on the non-residential page, so reason 4 needs this switch.
  Nichtwohngebaeude();
  for (const auto& a : anlaesse) {
    SCOPED_TRACE(a.box);
    b_->m_Druckdaten.Anlass = a.anlass;
    CDataTree r;
    FillDeckblattAlt(&r, b_, htPrj());
    for (const char* box : {"AF_Neubau", "AF_Modernisierung", "AF_Sonstiges", "AF_Vermietung", "AF_Aushang"}) {
      EXPECT_EQ(Wert(&r, CString::FromUtf8(box)), std::string(box) == a.box ? "X" : "") << box;
    }
  }
  // The method text by input method; a consumption certificate says so whatever the method.
  const struct {
    int art;
    int eingabe;
    const char* text;
  } methoden[] = {{0, 0, "Ausführlichem Verfahren"},
                  {0, 1, "Schnelleingabe (Kurzverfahren)"},
                  {0, 2, "Kurzverfahren"},
                  {1, 0, "Verbrauchsverfahren"}};
  // Returns to a residential building after the reason cases above.
  htPrj()->setGebTyp(kEinfamilienhaus);
  b_->m_Druckdaten.ErhobenVon = 1;
  for (const auto& m : methoden) {
    SCOPED_TRACE(m.text);
    b_->enAusweisArt = m.art;
    b_->enEingabeVerfahren = m.eingabe;
    CDataTree r;
    FillDeckblatt(&r, b_, htPrj());
    // The certificate kind outranks the input method: kind 1 with input 0 gives
    // "Verbrauchsverfahren", while kind 0 with input 0 gives "Ausführlichem Verfahren".
    EXPECT_EQ(Wert(&r, L"VAR_ERSTELLTMIT"), m.text);
    EXPECT_EQ(Wert(&r, L"AF_EG_Berech"), m.art == 0 ? "X" : "");
    EXPECT_EQ(Wert(&r, L"AF_EG_Ausw"), m.art == 1 ? "X" : "");
    // ErhobenVon stays 1 for the whole loop, so the owner's box must hold for both certificate
    // kinds.
    EXPECT_EQ(Wert(&r, L"AF_Daten_Eigentuemer"), "X");
    EXPECT_EQ(Wert(&r, L"AF_Daten_Aussteller"), "");
  }
}

// A 2009 non-residential consumption certificate takes the generator year of its print data.
TEST_F(Deckblatt, GeneratorYearOfANonResidentialConsumptionCertificate) {
  Nichtwohngebaeude();
  b_->enAusweisArt = 1;
  b_->enRegelwerk = 0;
  b_->m_Druckdaten.Jahr2 = L"1988";
  FillDeckblattAlt(&r_, b_, htPrj());
  // The text comes from Jahr2 set above, while the 2001 checked next is the Jahr3 of SetUp.
  EXPECT_EQ(Wert(&r_, L"VAR_ERZEUGERJAHR"), "1988");
  EXPECT_EQ(Wert(&r_, L"VAR_LUJAHR"), "2001");
  b_->m_Druckdaten.Jahr2.Empty();
  b_->m_Druckdaten.Jahr3.Empty();
  // A second record, since r_ already holds 1988 and 2001 from the first fill.
  CDataTree leer;
  FillDeckblattAlt(&leer, b_, htPrj());
  EXPECT_EQ(Wert(&leer, L"VAR_ERZEUGERJAHR"), "-");
  EXPECT_EQ(Wert(&leer, L"VAR_LUJAHR"), "-");
}

// 2009 names the living area beside A_N; the newer page ticks its box instead.
TEST_F(Deckblatt, LivingArea) {
  // Printed in whole m²: 120.4 becomes 120, beside 153.6 as 154.
  b_->m_dWohnflaeche = 120.4;
  CDataTree alt;
  FillDeckblattAlt(&alt, b_, htPrj());
  EXPECT_EQ(Wert(&alt, L"VAR_NUTZFLAECHE"), "154 m² (Wohnfläche 120 m²)");
  FillDeckblatt(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"VAR_NUTZFLAECHE"), "154 m²");
  EXPECT_EQ(Wert(&r_, L"AUSWOHNFLAECHE"), "X");
}

TEST_F(Deckblatt, PhotoThatIsGone) {
  // Only the file goes; the path stays in the print data, so the fill has to look at the disk and
  // not just for an empty path.
  std::filesystem::remove(b_->m_Druckdaten.PfadFoto.ToUtf8());
  FillDeckblatt(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"GEBPICTURE"), "<none>");
  // The record closes up without a gap, and the check after it shows that the rest of the page is
  // still filled.
  EXPECT_EQ(NamenVon(r_).front(), "SIGNATURE");
  EXPECT_EQ(Wert(&r_, L"VAR_GEBTEIL"), "Nordflügel");
}

}  // namespace
}  // namespace kalm::test
