// The consumption sections of the control data, written into the header fixtures of each
// edition in place of their own section: the child sequence and selected texts on small
// record lists, and the whole document checked against the published schemas.
#include "exchange/verbrauchswerte.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../consumption/verbrauch_test_hilfe.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "exchange/verbrauchswerte_bloecke.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;
using Namen = std::vector<std::string>;

// Turns wide text into UTF-8 so that it compares directly with the narrow string literals, umlauts
// included, and prints readably in failure messages and traces.
std::string U8(const CString& text) { return kalm::win::WideToUtf8(text.GetString()); }
// A _bstr_t without content may hold a null pointer, so its length is asked first and an empty
// literal stands in. A node's empty text thus arrives as an empty string.
std::string U8(const _bstr_t& text) { return kalm::win::WideToUtf8(text.length() ? static_cast<const wchar_t*>(text) : L""); }

// Reads the whole file as bytes, in binary mode so that line ends stay as stored, then widens it
// from UTF-8. The folder comes from KALM_TEST_SRC, or is the working directory without it. A file
// that can't be opened gives no bytes; Ersetze then fails on its first search, and that is where a
// wrong folder shows up.
std::wstring Fixture(const char* name) {
  const char* src = std::getenv("KALM_TEST_SRC");
  std::ifstream in(fs::path(src ? src : ".") / "fixtures" / name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  return kalm::win::Utf8ToWide(bytes);
}

// Replaces the text from the first von_anfang to the end of the first von_ende after it.
void Ersetze(std::wstring& text, const std::wstring& anfang, const std::wstring& ende, const std::wstring& nach) {
  // A failed assertion here leaves Ersetze alone: the text stays unchanged and the caller carries
  // on with it. The failure is still recorded against the test.
  const std::size_t a = text.find(anfang);
  ASSERT_NE(a, std::wstring::npos);
  // The search for the end starts at the match of the beginning, so an equal end tag further up is
  // passed over. The end tag itself is part of what is replaced, hence the added ende.size().
  const std::size_t e = text.find(ende, a);
  ASSERT_NE(e, std::wstring::npos);
  text.replace(a, e + ende.size() - a, nach);
}

// Compares local names without a namespace prefix, so the expected sequences don't depend on how a
// fixture declares its namespace. Nodes of other types count as well: a stray text node would show
// up as an empty name and break the sequence.
Namen Kinder(IXMLDOMNodePtr node) {
  Namen namen;
  IXMLDOMNodeListPtr liste = node->GetchildNodes();
  for (long i = 0; i < liste->Getlength(); ++i) namen.push_back(U8(liste->Getitem(i)->GetbaseName()));
  return namen;
}

// The children of that name, in order.
std::vector<IXMLDOMNodePtr> Alle(IXMLDOMNodePtr node, const char* name) {
  // Looks at direct children alone, by local name. An element of the same name deeper in the tree
  // is not counted, which keeps the periods of one carrier apart from those of the next.
  std::vector<IXMLDOMNodePtr> treffer;
  IXMLDOMNodeListPtr liste = node->GetchildNodes();
  for (long i = 0; i < liste->Getlength(); ++i) {
    if (U8(liste->Getitem(i)->GetbaseName()) == name) treffer.push_back(liste->Getitem(i));
  }
  return treffer;
}

// The text of a path of child names ("Energietraeger/Zeitraum/Startdatum": first matches).
IXMLDOMNodePtr Knoten(IXMLDOMNodePtr node, const std::string& pfad) {
  // Goes down one name at a time. For "A/B" the first round takes "A" and moves von to 2, the
  // second finds no further slash, takes "B" and sets von to 4, past the length of 3, which ends
  // the loop. A step without a match makes node null and ends it too, so a null start node is also
  // accepted.
  std::size_t von = 0;
  while (node != nullptr && von <= pfad.size()) {
    std::size_t bis = pfad.find('/', von);
    if (bis == std::string::npos) bis = pfad.size();
    node = node->selectSingleNode(pfad.substr(von, bis - von).c_str());
    von = bis + 1;
  }
  return node;
}

// A missing element gives a marker of its own, so it can't be mistaken for one that is there but
// empty, and the failure message shows which of the two happened.
std::string Text(IXMLDOMNodePtr node, const std::string& pfad) {
  IXMLDOMNodePtr n = Knoten(node, pfad);
  return n == nullptr ? std::string("<fehlt>") : U8(n->Gettext());
}

// Takes its list by value, so constants such as kZeitraumGEG stay whole. Every entry of that name
// goes; a name that isn't in the list changes nothing.
Namen Ohne(Namen namen, const std::string& weg) {
  std::erase(namen, weg);
  return namen;
}

// A record as the tables describe it.
struct R {
  // The kind of meter: 0 heating and hot water together, 1 heating, 2 hot water, 3 electricity, 4
  // cooling. The tests name fields by designated initializers, which must follow the order of
  // declaration, so moving a field here breaks their calls.
  int art = 0;
  const wchar_t* name = L"Erdgas";
  int jahr = 2019;
  int monat = 0;  // 1..12: that month alone, else the calendar year
  // Quantity and energy are set independently; nothing here multiplies by the heating value. The
  // defaults agree with the 10 kWh/m³ that Add enters: 1000 × 10 = 10000. A test that changes one
  // and needs them to match must set both.
  double menge = 1000.0;
  double energie = 10000.0;
  // Hot water's share of the energy, from 0 to 1: 0.18 of 10000 kWh is written as 1800.
  double ww = 0.0;
  double wert = 0.0;  // the calculation's specific value [kWh/(m²a)]
  double fp = 1.1;    // own primary-energy factor
};

// Each test fills the variant v_ of the base class with Add and, for results, Berechnet or a real
// calculation. Schreibe then builds a fresh document in doc_, has the section written and returns
// its element for the comparisons; Gueltig checks whatever document was written last. Schreibe can
// run several times in one test, since it reads the variant anew each time.
class VerbrauchswerteTest : public kalm::test::VerbrauchTest {
 protected:
  // The base class comes first because the lines below already use v_. COM must be up before the
  // first document is created; the check for S_OK also fails if this thread had been initialised
  // before, as that returns S_FALSE.
  void SetUp() override {
    VerbrauchTest::SetUp();
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // The schema folder goes into the current user's exchange settings, so this has to happen
    // before a test calls Gueltig.
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(KALM_SHARED_SCHEMAS).c_str()),
                                                    kExchangeSettingsKey, kSchemaFolderValue));
    // Fixed values for the frame of the residential section: they come back as Wohnflaeche 120,
    // Flaechenermittlung-AN-aus-Wohnflaeche false and Keller-beheizt true.
    v_->m_dWohnflaeche = 120.0;
    v_->m_byWohnflaecheAusAN = 0;
    v_->m_bKellerBeheizt = 1;
  }
  void TearDown() override {
    // The document must be let go while COM is still running. As a member, doc_ is destroyed after
    // TearDown, so without this line its release would come after CoUninitialize.
    doc_.Release();
    CoUninitialize();
    VerbrauchTest::TearDown();
  }
  // Call this before Add: the building type decides both the flag a record is constructed with and
  // the list it goes into. Records added earlier stay behind in the residential list.
  void NichtWohnen() { htPrj()->setGebTyp(4); }
  // Creates the record on the heap and puts the bare pointer into the variant's list for the
  // current building type. A test that empties the list midway has to delete the records itself
  // before RemoveAll.
  CVerbrauchsdaten* Add(const R& r) {
    auto* d = new CVerbrauchsdaten(v_, v_->IsWohngebaeude());
    d->Art = r.art;
    // Month 0 gives 1 January to 31 December. A given month runs from the 1st to the 28th, a day
    // that exists in every month, so September 2013 ends on 2013-09-28.
    d->Beginn = COleDateTime(r.jahr, r.monat ? r.monat : 1, 1, 0, 0, 0);
    d->Ende = COleDateTime(r.jahr, r.monat ? r.monat : 12, r.monat ? 28 : 31, 0, 0, 0);
    d->Menge = r.menge;
    d->Energie = r.energie;
    d->AnteilWarmwasser = r.ww;
    d->Wert = r.wert;
    d->Fp = r.fp;
    // One climate factor for every record built here; the expected "1.12" comes from this line and
    // not from the test's own data.
    d->Klimafaktor = 1.12;
    d->Brennstoff.Name = r.name;
    d->Brennstoff.Einheit = L"kWh/m³";
    // Electricity and cooling share one index, the heat kinds the other, whatever the name says.
    // The nine carriers T1 to T9 therefore differ in nothing but their names.
    d->Brennstoff.Index = r.art > 2 ? 12 : 1;
    d->Brennstoff.Heizwert = 10.0;
    (v_->IsWohngebaeude() ? v_->m_VerbrauchWohnen : v_->m_VerbrauchNichtwohnen).Add(d);
    return d;
  }
  // Results as a calculation leaves them.
  void Berechnet() {
    // Enters results directly instead of calculating them, so the expected sums can be followed by
    // hand: final heat 100 + 20 = 120, primary energy 110 + 22 + 54 = 186 with electricity.
    // Gueltig marks them as usable; tests that set no results see -1.0 for the final energy.
    sVerbrauchskennwerte& k = v_->m_Verbrauch;
    k.Gueltig = 1;
    k.Heizung = 100.0;
    k.Warmwasser = 20.0;
    k.Strom = 30.0;
    k.PrimaerHeizung = 110.0;
    k.PrimaerWarmwasser = 22.0;
    k.PrimaerStrom = 54.0;
    k.FpHeizung = 1.1;
    k.FpWarmwasser = 1.1;
    k.MitWarmwasser = 1;
  }
  // The header fixture of the variant's edition with the section of its kind emptied; the
  // section written; the section element.
  IXMLDOMNodePtr Schreibe() {
    // Edition 2 is the GEG one; 1 and 0 both use the older fixture. Set enRegelwerk before
    // calling, as the fixture, the namespace and the expected elements all hang on it.
    const bool geg = v_->IsEditionGEG();
    std::wstring text = Fixture(geg ? "geg2020.xml" : "enev2016.xml");
    if (v_->IsWohngebaeude()) {
      // The section is emptied but kept in place, so the written children are the only ones in it
      // and the surrounding document stays complete for the schema check. The closing bracket in
      // the search text keeps a longer tag name such as Verbrauchswerte-NWG from matching.
      Ersetze(text, L"<Verbrauchswerte>", L"</Verbrauchswerte>", L"<Verbrauchswerte/>");
    } else {
      // The fixtures hold a residential building, so the whole element is exchanged for a minimal
      // non-residential one with the main use, the floor area and an empty section. The name of
      // the main use is an enumeration text that differs by edition: the GEG one carries a number
      // in front.
      Ersetze(text, L"<Wohngebaeude>", L"</Wohngebaeude>",
              std::wstring(L"<Nichtwohngebaeude><Hauptnutzung-Gebaeudekategorie>") +
                  (geg ? L"1:Verwaltungsgebäude (allgemein)" : L"Verwaltungsgebäude") +
                  L"</Hauptnutzung-Gebaeudekategorie><Nettogrundflaeche>500</Nettogrundflaeche>"
                  L"<Verbrauchswerte-NWG/></Nichtwohngebaeude>");
    }
    // Each call creates a new document, which takes the place of the earlier one in doc_. The
    // checks from here on are EXPECT and not ASSERT because an ASSERT needs a function returning
    // void, and this one returns the section.
    EXPECT_EQ(doc_.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    EXPECT_EQ(doc_->loadXML(text.c_str()), VARIANT_TRUE);
    CEnergieausweisXML xml;
    // The writers get the variant, the document and the namespace through these fields. The
    // namespace follows the same edition flag as the fixture, since new elements have to belong to
    // the one the document uses.
    xml.m_pVariante = v_;
    xml.m_pDokument = doc_;
    xml.m_Namespace = CEnergieausweisXML::GetNamespace(geg);
    IXMLDOMNodePtr section = doc_->selectSingleNode(v_->IsWohngebaeude() ? "//Verbrauchswerte" : "//Verbrauchswerte-NWG");
    EXPECT_NE(section, nullptr);
    EXPECT_TRUE(v_->IsWohngebaeude() ? WriteVerbrauchswerte(xml, section) : WriteVerbrauchswerteNWG(xml, section));
    return section;
  }
  // Whether the document written last passes its edition's schema.
  ::testing::AssertionResult Gueltig() {
    // The schema is chosen from enRegelwerk at the time of the call, not from the document.
    // Changing the edition between Schreibe and this check would test the document against the
    // wrong schema. On failure the message carries the whole XML, so the offending element can be
    // found without a debugger.
    sSchemaPruefung e;
    if (PruefeSchema(doc_, GetKontrolldatenSchema(v_->enRegelwerk), false, e)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << U8(e.GetMeldung()) << "\n" << U8(doc_->Getxml());
  }
  IXMLDOMDocumentPtr doc_;
};

// The children of a residential period in schema order. The older editions lack the heating part,
// which the tests take out with Ohne. Non-residential GEG periods have the cooling part in
// addition, inserted at index 6, between the hot-water method and the heating part.
const Namen kZeitraumGEG = {"Startdatum",
                            "Enddatum",
                            "Verbrauchte-Menge",
                            "Energieverbrauch",
                            "Energieverbrauchsanteil-Warmwasser-zentral",
                            "Warmwasserwertermittlung",
                            "Energieverbrauchsanteil-Heizung",
                            "Klimafaktor"};

TEST_F(VerbrauchswerteTest, WarmwassertextNachZaehlerAnteilUndGebaeudeart) {
  // The kind of meter goes before the share. Kind 2 is a direct reading in both building types,
  // even at 5 %, and kinds 1 and 3 contain no hot water even with a share entered. For kind 0 a
  // residential share counts as the flat rate, but 1e-6 passes for none. Non-residential buildings
  // know flat rates of 5 % and 50 %, met within a small tolerance (0.5 + 5e-11 still counts);
  // another share such as 0.3 is a reading.
  struct Fall {
    bool wohnen;
    int art;
    double anteil;
    const wchar_t* text;
  } const faelle[] = {
      {true, 0, 0.18, L"Pauschale für dezentrale Warmwasserbereitung (Wohngebäude)"},
      {true, 2, 1.0, L"direkter Messwert Wärmemenge"},
      {true, 1, 0.18, L"keine Warmwasserbereitung enthalten"},
      {true, 0, 1e-6, L"keine Warmwasserbereitung enthalten"},
      {true, 3, 0.5, L"keine Warmwasserbereitung enthalten"},
      {false, 0, 0.05, L"Pauschale 5 % Warmwasserbereitung (Nichtwohngebäude)"},
      {false, 0, 0.5 + 5e-11, L"Pauschale 50 % Warmwasserbereitung (Nichtwohngebäude)"},
      {false, 0, 0.3, L"direkter Messwert Wärmemenge"},
      {false, 2, 0.05, L"direkter Messwert Wärmemenge"},
      {false, 0, 0.0, L"keine Warmwasserbereitung enthalten"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(U8(CString(f.text)));
    // The project's building type and the record's own flag are switched together, so the two
    // can't contradict each other within a case.
    htPrj()->setGebTyp(f.wohnen ? 0 : 4);
    // The record lives on the stack and is never added to the variant's list, so each case stands
    // alone and nothing has to be deleted.
    CVerbrauchsdaten d(v_, f.wohnen);
    d.Art = f.art;
    d.AnteilWarmwasser = f.anteil;
    EXPECT_EQ(d.GetWarmwasserText(), CString(f.text));
  }
}

TEST_F(VerbrauchswerteTest, OhneVarianteComFehlerUndNichtsGeschrieben) {
  // A complete section is written first, so that there is a document and a child count to compare
  // with. The second xml object then lacks the variant alone.
  Schreibe();
  IXMLDOMNodePtr section = doc_->selectSingleNode("//Verbrauchswerte");
  const long vorher = section->GetchildNodes()->Getlength();
  CEnergieausweisXML xml;
  xml.m_pDokument = doc_;
  xml.m_Namespace = CEnergieausweisXML::GetNamespace(true);
  EXPECT_THROW(WriteVerbrauchswerte(xml, section), _com_error);
  EXPECT_THROW(WriteVerbrauchswerteNWG(xml, section), _com_error);
  // The exception must come before the first element is appended: an unchanged count shows that
  // neither writer left a partly written section behind.
  EXPECT_EQ(section->GetchildNodes()->Getlength(), vorher);
}

TEST_F(VerbrauchswerteTest, OhneVerbrauchsdatenNurRahmenUndZeitraumDerZuschlaegeAusDenStartwerten) {
  // The two flags bring in the hot-water and cooling allowance blocks, although there is no record
  // from which they could take a period and no calculation has run.
  v_->m_Verbrauch.DezentralWarmwasser = 1;
  v_->m_Druckdaten.Kuehlung = 1;
  v_->m_dKuehlflaeche = 42.4;
  IXMLDOMNodePtr s = Schreibe();
  EXPECT_EQ(Kinder(s), (Namen{"Flaechenermittlung-AN-aus-Wohnflaeche", "Wohnflaeche", "Keller-beheizt",
                              "Leerstandszuschlag-Heizung", "Leerstandszuschlag-Warmwasser", "Warmwasserzuschlag",
                              "Kuehlzuschlag", "Mittlerer-Endenergieverbrauch", "Mittlerer-Primaerenergieverbrauch",
                              "Energieeffizienzklasse"}));
  // The living area entered on its own: not derived from A_N.
  EXPECT_EQ(Text(s, "Flaechenermittlung-AN-aus-Wohnflaeche"), "false");
  EXPECT_EQ(Text(s, "Wohnflaeche"), "120");
  EXPECT_EQ(Text(s, "Keller-beheizt"), "true");
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Heizung/kein-Leerstand"), "Kein längerer Leerstand Heizung zu berücksichtigen.");
  // The order matters: the flag for unused hot water stands before the choice between no vacancy
  // and an allowance, here and in the older editions alike.
  EXPECT_EQ(Kinder(s->selectSingleNode("Leerstandszuschlag-Warmwasser")), (Namen{"keine-Nutzung-von-WW", "kein-Leerstand"}));
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Warmwasser/keine-Nutzung-von-WW"), "true");
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Warmwasser/kein-Leerstand"),
            "Kein längerer Leerstand Warmwasser zu berücksichtigen.");
  EXPECT_EQ(Kinder(s->selectSingleNode("Warmwasserzuschlag")),
            (Namen{"Startdatum", "Enddatum", "Primaerenergiefaktor", "Warmwasserzuschlag-kWh"}));
  // These are the start values of the search for the earliest start and the latest end. With no
  // record to move them they are written as they are, so the start lies after the end.
  EXPECT_EQ(Text(s, "Warmwasserzuschlag/Startdatum"), "2100-01-01");
  EXPECT_EQ(Text(s, "Warmwasserzuschlag/Enddatum"), "2000-01-01");
  // This amount is there without any calculated result, so it doesn't depend on the Warmwasser
  // value that Berechnet sets in other tests.
  EXPECT_EQ(Text(s, "Warmwasserzuschlag/Warmwasserzuschlag-kWh"), "20");
  EXPECT_EQ(Text(s, "Kuehlzuschlag/Startdatum"), "2100-01-01");
  // Areas are written as whole numbers: 42.4 becomes 42.
  EXPECT_EQ(Text(s, "Kuehlzuschlag/Gebaeudenutzflaeche-gekuehlt"), "42");
  // GEG 2020, Anlage 4: electricity from the grid 1.8.
  EXPECT_EQ(Text(s, "Kuehlzuschlag/Primaerenergiefaktor"), "1.80");
  // Not calculated (-1): no allowance.
  EXPECT_EQ(Text(s, "Kuehlzuschlag/Kuehlzuschlag-kWh"), "0");
  // With no valid results the means are written as -1.0 and the elements stay, because the
  // sequence requires them.
  EXPECT_EQ(Text(s, "Mittlerer-Endenergieverbrauch"), "-1.0");
  EXPECT_EQ(Text(s, "Mittlerer-Primaerenergieverbrauch"), "-1.0");
  // Neither block is there without its flag.
  v_->m_Verbrauch.DezentralWarmwasser = 0;
  v_->m_Druckdaten.Kuehlung = 0;
  v_->m_byWohnflaecheAusAN = 1;
  s = Schreibe();
  // The sizes are unsigned, so a sum of zero means that both blocks are missing.
  EXPECT_EQ(Alle(s, "Warmwasserzuschlag").size() + Alle(s, "Kuehlzuschlag").size(), 0u);
  EXPECT_EQ(Text(s, "Flaechenermittlung-AN-aus-Wohnflaeche"), "true");
}

TEST_F(VerbrauchswerteTest, EinZaehlerDreiJahreInListenfolgeMitAllenWertenJeAusgabe) {
  // The quantities 1000, 1001 and 1002 differ by year, so a period in the wrong place shows in its
  // quantity as well as in its dates.
  for (int jahr : {2019, 2020, 2021}) Add({.art = 0, .jahr = jahr, .menge = 1000.0 + jahr - 2019, .energie = 10000.0, .ww = 0.18});
  // The same records are written twice; the second round also shows that the first left them
  // usable.
  for (int regelwerk : {2, 1}) {
    SCOPED_TRACE(regelwerk);
    v_->enRegelwerk = regelwerk;
    IXMLDOMNodePtr s = Schreibe();
    // Records of the same kind and name are gathered into one carrier with a period for each
    // record. The check is fatal because the lines below go straight to that carrier's node.
    ASSERT_EQ(Alle(s, "Energietraeger").size(), 1u);
    IXMLDOMNodePtr t = s->selectSingleNode("Energietraeger");
    Namen traeger = {"Sonstiger-Energietraeger-Verbrauch", "Unterer-Heizwert", "Primaerenergiefaktor", "Emissionsfaktor",
                     "Zeitraum", "Zeitraum", "Zeitraum"};
    // The emission factor belongs to the GEG edition alone. The rest of the sequence is shared, so
    // the older one is derived from it.
    EXPECT_EQ(Kinder(t), regelwerk == 2 ? traeger : Ohne(traeger, "Emissionsfaktor"));
    EXPECT_EQ(Text(t, "Sonstiger-Energietraeger-Verbrauch"), "Erdgas");
    EXPECT_EQ(Text(t, "Unterer-Heizwert"), "10.00");
    EXPECT_EQ(Text(t, "Primaerenergiefaktor"), "1.10");
    // GEG 2020, Anlage 9: natural gas 240 g/kWh.
    if (regelwerk == 2) {
      EXPECT_EQ(Text(t, "Emissionsfaktor"), "240");
    }
    const auto zeitraeume = Alle(t, "Zeitraum");
    EXPECT_EQ(Kinder(zeitraeume[0]), regelwerk == 2 ? kZeitraumGEG : Ohne(kZeitraumGEG, "Energieverbrauchsanteil-Heizung"));
    int jahr = 2019;
    for (const auto& z : zeitraeume) {
      EXPECT_EQ(Text(z, "Startdatum"), std::to_string(jahr) + "-01-01");
      EXPECT_EQ(Text(z, "Enddatum"), std::to_string(jahr) + "-12-31");
      EXPECT_EQ(Text(z, "Verbrauchte-Menge"), std::to_string(1000 + jahr - 2019));
      ++jahr;
    }
    const auto& z = zeitraeume[0];
    EXPECT_EQ(Text(z, "Energieverbrauch"), "10000");
    EXPECT_EQ(Text(z, "Energieverbrauchsanteil-Warmwasser-zentral"), "1800");  // 0.18 × 10000
    EXPECT_EQ(Text(z, "Warmwasserwertermittlung"), "Pauschale für dezentrale Warmwasserbereitung (Wohngebäude)");
    if (regelwerk == 2) {
      EXPECT_EQ(Text(z, "Energieverbrauchsanteil-Heizung"), "8200");  // 0.82 × 10000
    }
    EXPECT_EQ(Text(z, "Klimafaktor"), "1.12");
    EXPECT_TRUE(Gueltig());
  }
}

TEST_F(VerbrauchswerteTest, HeizungsUndWarmwasserzaehlerEinesGasesZweiTraegerMitIhrenZeitraeumen) {
  Add({.art = 1, .jahr = 2018});
  // Both meters have the default name, Erdgas, yet the kind keeps them apart as two carriers. The
  // hot-water meter has the share 1.0, which leaves 0 for heating; the heating meter has 0.0 and
  // keeps its full 10000.
  Add({.art = 2, .jahr = 2020, .energie = 3000.0, .ww = 1.0});
  sVerbrauchskennwerte& k = v_->m_Verbrauch;
  // Chosen so that heating and hot water can't be confused: different shares, factors and years,
  // one sum to be rounded (1234.4 gives 1234) and one marked as not calculated (-1 gives 0). Since
  // k refers to the variant's own results, later changes through it reach the next Schreibe.
  k.MitLeerstand = 1;
  k.LeerstandMaxHeizung = 0.1;
  k.LeerstandMaxWarmwasser = 0.25;
  k.LeerstandSummeHeizung = 1234.4;
  k.LeerstandSummeWarmwasser = -1.0;
  k.FpHeizung = 1.1;
  k.FpWarmwasser = 1.2;
  IXMLDOMNodePtr s = Schreibe();
  const auto traeger = Alle(s, "Energietraeger");
  ASSERT_EQ(traeger.size(), 2u);
  // The last record's carrier first.
  EXPECT_EQ(Text(traeger[0], "Zeitraum/Startdatum"), "2020-01-01");
  EXPECT_EQ(Text(traeger[0], "Zeitraum/Warmwasserwertermittlung"), "direkter Messwert Wärmemenge");
  EXPECT_EQ(Text(traeger[0], "Zeitraum/Energieverbrauchsanteil-Heizung"), "0");
  EXPECT_EQ(Text(traeger[1], "Zeitraum/Startdatum"), "2018-01-01");
  EXPECT_EQ(Text(traeger[1], "Zeitraum/Energieverbrauchsanteil-Heizung"), "10000");
  EXPECT_EQ(Text(traeger[1], "Zeitraum/Warmwasserwertermittlung"), "keine Warmwasserbereitung enthalten");

  IXMLDOMNodePtr h = s->selectSingleNode("Leerstandszuschlag-Heizung");
  EXPECT_EQ(Kinder(h), (Namen{"Leerstandszuschlag-nach-Bekanntmachung", "Zuschlagsfaktor",
                              "witterungsbereinigter-Endenergieverbrauchsanteil-fuer-Heizung"}));
  IXMLDOMNodePtr b = h->selectSingleNode("Leerstandszuschlag-nach-Bekanntmachung");
  EXPECT_EQ(Kinder(b), (Namen{"Leerstandsfaktor", "Startdatum", "Enddatum", "Leerstandszuschlag-kWh", "Primaerenergiefaktor"}));
  EXPECT_EQ(Text(b, "Leerstandsfaktor"), "0.10");
  // The span covers the meters that contribute to this use: 2018 from the heating meter, while the
  // hot-water block below has 2020 from its own. A common span would have run from 2018 to 2020 in
  // both.
  EXPECT_EQ(Text(b, "Startdatum"), "2018-01-01");
  EXPECT_EQ(Text(b, "Enddatum"), "2018-12-31");
  EXPECT_EQ(Text(b, "Leerstandszuschlag-kWh"), "1234");
  EXPECT_EQ(Text(b, "Primaerenergiefaktor"), "1.10");
  b = Knoten(s, "Leerstandszuschlag-Warmwasser/Leerstandszuschlag-nach-Bekanntmachung");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Text(b, "Leerstandsfaktor"), "0.25");
  EXPECT_EQ(Text(b, "Startdatum"), "2020-01-01");
  EXPECT_EQ(Text(b, "Enddatum"), "2020-12-31");
  EXPECT_EQ(Text(b, "Leerstandszuschlag-kWh"), "0");  // not calculated: none
  EXPECT_EQ(Text(b, "Primaerenergiefaktor"), "1.20");
  EXPECT_EQ(Kinder(s->selectSingleNode("Leerstandszuschlag-Warmwasser")),
            (Namen{"keine-Nutzung-von-WW", "Leerstandszuschlag-nach-Bekanntmachung"}));
  EXPECT_TRUE(Gueltig());

  // The older editions have no weather correction.
  v_->enRegelwerk = 1;
  s = Schreibe();
  EXPECT_EQ(Kinder(s->selectSingleNode("Leerstandszuschlag-Heizung")), (Namen{"Leerstandszuschlag-nach-Bekanntmachung"}));
  EXPECT_TRUE(Gueltig());
  // Without the vacancy flag no vacancy is shown, whatever the shares.
  k.MitLeerstand = 0;
  s = Schreibe();
  EXPECT_EQ(Kinder(s->selectSingleNode("Leerstandszuschlag-Heizung")), (Namen{"kein-Leerstand"}));
}

TEST_F(VerbrauchswerteTest, HoechstensAchtTraegerUndVierzigZeitraeumeDieLetztenDerListe) {
  const wchar_t* namen[] = {L"T1", L"T2", L"T3", L"T4", L"T5", L"T6", L"T7", L"T8", L"T9"};
  // Nine names make nine carriers, one more than allowed. As the last record's carrier comes
  // first, T9 leads and T1 is the one left out.
  for (const wchar_t* n : namen) Add({.name = n});
  IXMLDOMNodePtr s = Schreibe();
  const auto traeger = Alle(s, "Energietraeger");
  ASSERT_EQ(traeger.size(), 8u);
  EXPECT_EQ(Text(traeger[0], "Sonstiger-Energietraeger-Verbrauch"), "T9");
  EXPECT_EQ(Text(traeger[7], "Sonstiger-Energietraeger-Verbrauch"), "T2");

  // The list holds bare pointers, so the records are deleted before the pointers are dropped.
  for (INT_PTR i = 0; i < v_->m_VerbrauchWohnen.GetSize(); ++i) delete v_->m_VerbrauchWohnen[i];
  v_->m_VerbrauchWohnen.RemoveAll();
  // One record a month: i = 0 is January 2010, and i = 40 gives 2010 + 3 and month 1 + 4, May
  // 2013. With 40 periods kept from the end of the list, the first one written is i = 1, February
  // 2010.
  for (int i = 0; i < 41; ++i) Add({.jahr = 2010 + i / 12, .monat = 1 + i % 12});
  CVerbrauchsdatenListe vorher;
  verbrauchswerte_detail::Kopiere(v_->m_VerbrauchWohnen, vorher);
  s = Schreibe();
  const auto zeitraeume = Alle(s->selectSingleNode("Energietraeger"), "Zeitraum");
  ASSERT_EQ(zeitraeume.size(), 40u);
  // The first of the list, January 2010, is missing.
  EXPECT_EQ(Text(zeitraeume.front(), "Startdatum"), "2010-02-01");
  EXPECT_EQ(Text(zeitraeume.back(), "Startdatum"), "2013-05-01");
  EXPECT_TRUE(Gueltig());
  // The variant's list stays as it was.
  ASSERT_EQ(v_->m_VerbrauchWohnen.GetSize(), 41);
  // Compares pointers, not contents: the writer must neither remove, reorder nor replace the
  // variant's records while it picks out the last 40.
  for (INT_PTR i = 0; i < 41; ++i) EXPECT_EQ(v_->m_VerbrauchWohnen[i], vorher[i]);
}

TEST_F(VerbrauchswerteTest, TraegernameUndMengenNachAusgabe) {
  // Two rules of the GEG edition are set against the older ones: the leading "- " is dropped from
  // the name, and amounts stop at 999999999. The cut to 40 characters holds in both. An amount of
  // 2.5e9 is also beyond a signed 32-bit integer, so it has to be written without passing through
  // one. An empty heizungText marks editions that have no such element; it isn't compared.
  struct Fall {
    int regelwerk;
    const wchar_t* name;
    double menge;
    const char* nameText;
    const char* mengeText;
    const char* anteilText;
    const char* heizungText;
  } const faelle[] = {
      // 0.2 × 999999999 = 199999999.8, 0.8 × 999999999 = 799999999.2.
      {2, L"- Erdgas", 2.5e9, "Erdgas", "999999999", "200000000", "799999999"},
      {1, L"- Erdgas", 2.5e9, "- Erdgas", "2500000000", "500000000", ""},
      {0, L"- Erdgas", 2.5e9, "- Erdgas", "2500000000", "500000000", ""},
      // 45 characters: the first 40.
      // Below the limit the energy stands: 0.8 × 999999999.4 = 799999999.52.
      {2, L"Fernwaerme aus Kraft-Waerme-Kopplung Stadt A", 999999999.4, "Fernwaerme aus Kraft-Waerme-Kopplung Sta",
       "999999999", "200000000", "800000000"},
      {1, L"Fernwaerme aus Kraft-Waerme-Kopplung Stadt A", 999999999.5, "Fernwaerme aus Kraft-Waerme-Kopplung Sta",
       "1000000000", "200000000", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(U8(CString(f.name)) + " " + std::to_string(f.regelwerk));
    v_->enRegelwerk = f.regelwerk;
    for (INT_PTR i = 0; i < v_->m_VerbrauchWohnen.GetSize(); ++i) delete v_->m_VerbrauchWohnen[i];
    v_->m_VerbrauchWohnen.RemoveAll();
    // Quantity and energy get the same number, so one expected text serves for both. The parts are
    // rounded separately: for 999999999.4 they come out as 200000000 and 800000000, together one
    // more than the energy written.
    Add({.name = f.name, .menge = f.menge, .energie = f.menge, .ww = 0.2});
    IXMLDOMNodePtr s = Schreibe();
    EXPECT_EQ(Text(s, "Energietraeger/Sonstiger-Energietraeger-Verbrauch"), f.nameText);
    EXPECT_EQ(Text(s, "Energietraeger/Zeitraum/Verbrauchte-Menge"), f.mengeText);
    EXPECT_EQ(Text(s, "Energietraeger/Zeitraum/Energieverbrauch"), f.mengeText);
    // The hot-water part (share 0.2) is taken of the energy as written.
    EXPECT_EQ(Text(s, "Energietraeger/Zeitraum/Energieverbrauchsanteil-Warmwasser-zentral"), f.anteilText);
    if (f.regelwerk == 2) {
      EXPECT_EQ(Text(s, "Energietraeger/Zeitraum/Energieverbrauchsanteil-Heizung"), f.heizungText);
    }
    if (f.regelwerk == 2) {
      EXPECT_TRUE(Gueltig());
    }
  }
}

TEST_F(VerbrauchswerteTest, WitterungsbereinigungAusDemMittlerenHeizanteilDerZeitraeume) {
  Add({.art = 1, .jahr = 2019, .wert = 100.0});
  Add({.art = 1, .jahr = 2020, .wert = 110.0});
  // Hot water adds nothing and is not counted.
  Add({.art = 2, .jahr = 2021, .ww = 1.0, .wert = 50.0});
  // The correction factor and the heating share appear inside the vacancy block, so the flag and a
  // share are needed even though this test is about neither.
  v_->m_Verbrauch.MitLeerstand = 1;
  v_->m_Verbrauch.LeerstandMaxHeizung = 0.1;
  IXMLDOMNodePtr s = Schreibe();
  // (100 + 110) / 2 = 105 for twelve months: 0.9147 - 0.0028 × 105 = 0.6207.
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Heizung/Zuschlagsfaktor"), "0.62");
  // The hot-water record is left out of the divisor too. With it the mean would be 210 / 3 = 70
  // and the factor 0.9147 - 0.0028 × 70 = 0.7187.
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Heizung/witterungsbereinigter-Endenergieverbrauchsanteil-fuer-Heizung"), "105.00");

  // Non-residential: kind 0 adds its heating part; (100 + 0.75 × 40) / 2 = 65,
  // 1.3982 - 0.0083 × 65 = 0.8587.
  NichtWohnen();
  // The three residential records are still in their own list. A mean of 65 is possible only if
  // the non-residential section reads its own two.
  Add({.art = 1, .wert = 100.0});
  Add({.art = 0, .jahr = 2020, .ww = 0.25, .wert = 40.0});
  s = Schreibe();
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Heizung/Zuschlagsfaktor"), "0.86");
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Heizung/witterungsbereinigter-Endenergieverbrauchsanteil-fuer-Heizung"), "65.00");
}

// The sample house of examples/consumption-house.json, calculated: 2400, 2250 and 2550 m³
// of gas at 10 kWh/m³, climate factors 1.10, 1.05, 0.95, occupancy 0.9 in 2022, cooling on
// 40 m². Per year heating and hot water [kWh/(m²a)], with the 2022 vacancy allowances:
//   2021: 0.82·1.1·24000/150 = 144.32, 0.18·24000/150 = 28.8             -> 173.12
//   2022: 0.82·1.05·22500/150 = 129.15 + 12.915, 27 + 1.35               -> 170.415
//   2023: 0.82·0.95·25500/150 = 132.43, 30.6                             -> 163.03
// Weather correction: 0.82 · (173.12 + 170.415 + 163.03) / 3 = 138.4611, factor
// 0.9147 - 0.0028 · 138.4611 = 0.5270. Vacancy sums 645.75 and 67.5 kWh, shares 0.1/3.
// Final heat 170.455, primary 188.6205; cooling allowance 40/150 · 6 = 1.6.
TEST_F(VerbrauchswerteTest, BeispielhausBerechnetUndGueltig) {
  // Each row gives the kind, year, quantity, occupancy and climate factor. Unlike the other tests,
  // this one goes through the real calculation and so ties its results to the written texts.
  Neu({{0, 2021, 2400, 1, 1.10}, {0, 2022, 2250, 0.9, 1.05}, {0, 2023, 2550, 1, 0.95}});
  v_->m_Druckdaten.Kuehlung = 1;
  v_->m_dKuehlflaeche = 40.0;
  // The cooling flag and area have to be set before this call, as the allowance is part of the
  // calculated result. Without the call the means would be written as -1.0.
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  IXMLDOMNodePtr s = Schreibe();
  EXPECT_TRUE(Gueltig());
  EXPECT_EQ(Kinder(s), (Namen{"Flaechenermittlung-AN-aus-Wohnflaeche", "Wohnflaeche", "Keller-beheizt", "Energietraeger",
                              "Leerstandszuschlag-Heizung", "Leerstandszuschlag-Warmwasser", "Kuehlzuschlag",
                              "Mittlerer-Endenergieverbrauch", "Mittlerer-Primaerenergieverbrauch",
                              "Energieeffizienzklasse"}));
  const auto z = Alle(s->selectSingleNode("Energietraeger"), "Zeitraum");
  ASSERT_EQ(z.size(), 3u);
  const char* menge[] = {"2400", "2250", "2550"};
  const char* energie[] = {"24000", "22500", "25500"};
  const char* warmwasser[] = {"4320", "4050", "4590"};  // 0.18 × the energy
  const char* heizung[] = {"19680", "18450", "20910"};   // 0.82 × the energy
  const char* klima[] = {"1.10", "1.05", "0.95"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(z[i], "Startdatum"), std::to_string(2021 + i) + "-01-01");
    EXPECT_EQ(Text(z[i], "Verbrauchte-Menge"), menge[i]);
    EXPECT_EQ(Text(z[i], "Energieverbrauch"), energie[i]);
    EXPECT_EQ(Text(z[i], "Energieverbrauchsanteil-Warmwasser-zentral"), warmwasser[i]);
    EXPECT_EQ(Text(z[i], "Energieverbrauchsanteil-Heizung"), heizung[i]);
    EXPECT_EQ(Text(z[i], "Klimafaktor"), klima[i]);
  }
  IXMLDOMNodePtr h = s->selectSingleNode("Leerstandszuschlag-Heizung");
  EXPECT_EQ(Text(h, "Leerstandszuschlag-nach-Bekanntmachung/Leerstandsfaktor"), "0.03");
  // The span takes in all three years although only 2022 had a vacancy, since it follows the
  // meter's records and not the vacant ones.
  EXPECT_EQ(Text(h, "Leerstandszuschlag-nach-Bekanntmachung/Startdatum"), "2021-01-01");
  EXPECT_EQ(Text(h, "Leerstandszuschlag-nach-Bekanntmachung/Enddatum"), "2023-12-31");
  // The allowance in 2022 is 12.915 kWh/(m²a); over 150 m² and averaged over three years that is
  // 12.915 × 150 / 3 = 645.75, rounded to 646.
  EXPECT_EQ(Text(h, "Leerstandszuschlag-nach-Bekanntmachung/Leerstandszuschlag-kWh"), "646");
  EXPECT_EQ(Text(h, "Leerstandszuschlag-nach-Bekanntmachung/Primaerenergiefaktor"), "1.10");
  EXPECT_EQ(Text(h, "Zuschlagsfaktor"), "0.53");
  EXPECT_EQ(Text(h, "witterungsbereinigter-Endenergieverbrauchsanteil-fuer-Heizung"), "138.46");
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Warmwasser/keine-Nutzung-von-WW"), "false");
  // 1.35 × 150 / 3 = 67.5, rounded up to 68.
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Warmwasser/Leerstandszuschlag-nach-Bekanntmachung/Leerstandszuschlag-kWh"), "68");
  EXPECT_EQ(Text(s, "Kuehlzuschlag/Gebaeudenutzflaeche-gekuehlt"), "40");
  EXPECT_EQ(Text(s, "Kuehlzuschlag/Kuehlzuschlag-kWh"), "2");  // 1.6
  // The mean of the three years is 506.565 / 3 = 168.855, and the cooling allowance 1.6 brings it
  // to 170.455.
  EXPECT_EQ(Text(s, "Mittlerer-Endenergieverbrauch"), "170.5");
  // Heat is weighted with 1.1 and the cooling allowance with electricity's 1.8: 168.855 × 1.1 +
  // 1.6 × 1.8 = 185.7405 + 2.88 = 188.6205.
  EXPECT_EQ(Text(s, "Mittlerer-Primaerenergieverbrauch"), "188.6");
  // 160 <= 170.455 < 200: class F.
  EXPECT_EQ(Text(s, "Energieeffizienzklasse"), "F");
}

TEST_F(VerbrauchswerteTest, BerechneteWerteUndKlasseGueltigInBeidenSchemas) {
  for (int jahr : {2019, 2020, 2021}) Add({.jahr = jahr, .ww = 0.18});
  Berechnet();
  // The block for decentral hot water is switched on as well, yet the mean expected below is 123:
  // its amount is shown in the section and not added a second time by the writer.
  v_->m_Verbrauch.DezentralWarmwasser = 1;
  v_->m_Druckdaten.Kuehlung = 1;
  v_->m_dKuehlflaeche = 50.0;
  v_->m_Verbrauch.ZuschlagKuehlung = 3.0;
  for (int regelwerk : {2, 1, 0}) {
    SCOPED_TRACE(regelwerk);
    v_->enRegelwerk = regelwerk;
    IXMLDOMNodePtr s = Schreibe();
    // 100 + 20 + the cooling allowance 3; primary 110 + 22 (no primary cooling value).
    EXPECT_EQ(Text(s, "Mittlerer-Endenergieverbrauch"), "123.0");
    // With records present the start values give way: the span now runs from the first period's
    // start to the last one's end, the same for both allowances.
    EXPECT_EQ(Text(s, "Warmwasserzuschlag/Startdatum"), "2019-01-01");
    EXPECT_EQ(Text(s, "Kuehlzuschlag/Enddatum"), "2021-12-31");
    EXPECT_EQ(Text(s, "Kuehlzuschlag/Kuehlzuschlag-kWh"), "3");
    // 100 < 123 < 130: class D of the GEG 2020 scale.
    if (regelwerk == 2) {
      EXPECT_EQ(Text(s, "Energieeffizienzklasse"), "D");
    }
    EXPECT_TRUE(Gueltig());
  }
}

TEST_F(VerbrauchswerteTest, NichtwohngebaeudeWaermeUndStromGetrennt) {
  NichtWohnen();
  // Heat and electricity records alternate in the list, so the test also shows that the writer
  // separates them by kind and not by position. The electricity values 5000, 5001 and 5002
  // identify their years.
  for (int jahr : {2019, 2020, 2021}) {
    Add({.art = 0, .jahr = jahr, .ww = 0.05});
    Add({.art = 3, .name = L"Strom", .jahr = jahr, .energie = 5000.0 + jahr - 2019});
  }
  v_->m_Druckdaten.Ints[1] = 1;  // the electricity includes hot water
  Berechnet();
  // Shares and categories are parallel lists: the first share belongs to the first category. Here
  // a single use takes up the whole area.
  v_->m_Verbrauch.Nutzung.Anteile.Add(1.0);
  v_->m_Verbrauch.Nutzung.Kategorien.Add(4);
  for (int regelwerk : {2, 1}) {
    SCOPED_TRACE(regelwerk);
    v_->enRegelwerk = regelwerk;
    IXMLDOMNodePtr s = Schreibe();
    Namen folge = {"Energietraeger",
                   "Warmwasser-enthalten",
                   "Kuehlung-enthalten",
                   "Strom-Daten",
                   "Leerstandszuschlag-Heizung",
                   "Leerstandszuschlag-Warmwasser",
                   "Leerstandszuschlag-thermisch-erzeugte-Kaelte",
                   "Leerstandszuschlag-Strom",
                   "Nutzung-Gebaeudekategorie",
                   "Endenergieverbrauch-Waerme",
                   "Endenergieverbrauch-Strom",
                   "Endenergieverbrauch-Waerme-Vergleichswert",
                   "Endenergieverbrauch-Strom-Vergleichswert",
                   "Primaerenergieverbrauch"};
    if (regelwerk != 2) {
      folge = Ohne(Ohne(folge, "Kuehlung-enthalten"), "Leerstandszuschlag-thermisch-erzeugte-Kaelte");
      // After the two removals the element at index 6 is Nutzung-Gebaeudekategorie. The older
      // editions have four numbered elements directly in the section in its place, so it is erased
      // and they are inserted at the same index.
      folge.erase(folge.begin() + 6);
      folge.insert(folge.begin() + 6, {"Nutzung-1", "Flaechenanteil-Nutzung-1", "Vergleichswert-Heizung-TWW-1",
                                       "Vergleichswert-Strom-1"});
    }
    EXPECT_EQ(Kinder(s), folge);
    IXMLDOMNodePtr t = s->selectSingleNode("Energietraeger");
    // Three and not six: the electricity records must not turn up among the heat periods.
    EXPECT_EQ(Alle(t, "Zeitraum").size(), 3u);
    Namen zeitraum = kZeitraumGEG;
    zeitraum.insert(zeitraum.begin() + 6, "Energieverbrauchsanteil-thermisch-erzeugte-Kaelte");
    EXPECT_EQ(Kinder(t->selectSingleNode("Zeitraum")),
              regelwerk == 2 ? zeitraum
                             : Ohne(Ohne(zeitraum, "Energieverbrauchsanteil-Heizung"),
                                    "Energieverbrauchsanteil-thermisch-erzeugte-Kaelte"));
    EXPECT_EQ(Text(t, "Zeitraum/Warmwasserwertermittlung"), "Pauschale 5 % Warmwasserbereitung (Nichtwohngebäude)");
    if (regelwerk == 2) {
      EXPECT_EQ(Text(t, "Zeitraum/Energieverbrauchsanteil-thermisch-erzeugte-Kaelte"), "0");
      EXPECT_EQ(Text(t, "Zeitraum/Energieverbrauchsanteil-Heizung"), "9500");
      EXPECT_EQ(Text(s, "Kuehlung-enthalten"), "false");
      EXPECT_EQ(Text(s, "Leerstandszuschlag-thermisch-erzeugte-Kaelte/kein-Leerstand"),
                "Kein längerer Leerstand thermisch erzeugte Kälte zu berücksichtigen.");
      IXMLDOMNodePtr n = s->selectSingleNode("Nutzung-Gebaeudekategorie");
      EXPECT_EQ(Kinder(n), (Namen{"Gebaeudekategorie", "Flaechenanteil-Nutzung", "Vergleichswert-Waerme", "Vergleichswert-Strom"}));
      EXPECT_EQ(Text(n, "Flaechenanteil-Nutzung"), "100");
      // Row 4, "Verwaltungsgebäude <= 3.500 m²": 80 and 20 kWh/(m²a).
      EXPECT_EQ(Text(n, "Vergleichswert-Waerme"), "80.0");
      EXPECT_EQ(Text(n, "Vergleichswert-Strom"), "20.0");
    } else {
      EXPECT_EQ(Text(s, "Nutzung-1"), "Verwaltungsgebäude <= 3.500 m²");
      EXPECT_EQ(Text(s, "Flaechenanteil-Nutzung-1"), "100");
      EXPECT_EQ(Text(s, "Vergleichswert-Heizung-TWW-1"), "80.0");
      EXPECT_EQ(Text(s, "Vergleichswert-Strom-1"), "20.0");
    }
    EXPECT_EQ(Text(s, "Warmwasser-enthalten"), "true");
    IXMLDOMNodePtr strom = s->selectSingleNode("Strom-Daten");
    EXPECT_EQ(Kinder(strom), (Namen{"Stromverbrauch-enthaelt-Zusatzheizung", "Stromverbrauch-enthaelt-Warmwasser",
                                    "Stromverbrauch-enthaelt-Lueftung", "Stromverbrauch-enthaelt-Beleuchtung",
                                    "Stromverbrauch-enthaelt-Kuehlung", "Stromverbrauch-enthaelt-Sonstiges",
                                    "Zeitraum-Strom", "Zeitraum-Strom", "Zeitraum-Strom"}));
    EXPECT_EQ(Text(strom, "Stromverbrauch-enthaelt-Zusatzheizung"), "false");
    EXPECT_EQ(Text(strom, "Stromverbrauch-enthaelt-Warmwasser"), "true");
    const auto zs = Alle(strom, "Zeitraum-Strom");
    EXPECT_EQ(Kinder(zs[0]), (Namen{"Startdatum", "Enddatum", "Energieverbrauch-Strom"}));
    EXPECT_EQ(Text(zs[0], "Startdatum"), "2019-01-01");
    // The last year's value, 5000 + 2021 - 2019, confirms that the periods keep the order of the
    // list.
    EXPECT_EQ(Text(zs[2], "Energieverbrauch-Strom"), "5002");
    EXPECT_EQ(Text(s, "Leerstandszuschlag-Strom/kein-Leerstand"), "Kein längerer Leerstand Strom zu berücksichtigen.");
    EXPECT_EQ(Text(s, "Endenergieverbrauch-Waerme"), "120.0");
    EXPECT_EQ(Text(s, "Endenergieverbrauch-Strom"), "30.0");
    EXPECT_EQ(Text(s, "Endenergieverbrauch-Waerme-Vergleichswert"), "80.0");
    EXPECT_EQ(Text(s, "Endenergieverbrauch-Strom-Vergleichswert"), "20.0");
    EXPECT_EQ(Text(s, "Primaerenergieverbrauch"), "186.0");  // 110 + 22 + 54
    EXPECT_TRUE(Gueltig());
  }
}

TEST_F(VerbrauchswerteTest, NichtwohngebaeudeStromZeitraeumeUndLeerstand) {
  NichtWohnen();
  // No electricity: the six flags alone.
  Add({.art = 1});
  IXMLDOMNodePtr s = Schreibe();
  // The flags are required even without electricity, so the block stays and simply has no periods.
  EXPECT_EQ(Kinder(s->selectSingleNode("Strom-Daten")).size(), 6u);
  EXPECT_EQ(Kinder(s->selectSingleNode("Leerstandszuschlag-Strom")), (Namen{"kein-Leerstand"}));
  // Results incomplete.
  EXPECT_EQ(Text(s, "Endenergieverbrauch-Waerme"), "-1.0");
  EXPECT_EQ(Text(s, "Endenergieverbrauch-Strom"), "-1.0");
  EXPECT_EQ(Text(s, "Primaerenergieverbrauch"), "0.0");

  // 45 periods of one meter: the first 40 of the list (a heat carrier keeps its last 40).
  for (int i = 0; i < 45; ++i) Add({.art = 3, .name = L"Strom", .jahr = 2010 + i / 12, .monat = 1 + i % 12});
  auto zs = Alle(Schreibe()->selectSingleNode("Strom-Daten"), "Zeitraum-Strom");
  ASSERT_EQ(zs.size(), 40u);
  EXPECT_EQ(Text(zs[0], "Startdatum"), "2010-01-01");
  EXPECT_EQ(Text(zs[39], "Startdatum"), "2013-04-01");  // the 40th of the list
  // A cooling meter is electricity too; its group, of the last record, comes first.
  Add({.art = 4, .name = L"Kälte", .jahr = 2020});
  sVerbrauchskennwerte& k = v_->m_Verbrauch;
  k.KuehlungGemessen = 1;
  k.MitLeerstand = 1;
  k.LeerstandMaxStrom = 0.2;
  k.LeerstandMaxWarmwasser = 0.2;
  k.LeerstandSummeStrom = -1.0;
  s = Schreibe();
  EXPECT_EQ(Text(s, "Kuehlung-enthalten"), "true");
  zs = Alle(s->selectSingleNode("Strom-Daten"), "Zeitraum-Strom");
  // The limit holds for the meters together: one cooling period and the first 39 of electricity.
  ASSERT_EQ(zs.size(), 40u);
  EXPECT_EQ(Text(zs[0], "Startdatum"), "2020-01-01");
  EXPECT_EQ(Text(zs[1], "Startdatum"), "2010-01-01");
  EXPECT_EQ(Text(zs[39], "Startdatum"), "2013-03-01");  // the 39th electricity period
  IXMLDOMNodePtr b = Knoten(s, "Leerstandszuschlag-Strom/Leerstandszuschlag-nach-Bekanntmachung");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Text(b, "Leerstandsfaktor"), "0.20");
  // The span of the last group, the 45 electricity periods.
  EXPECT_EQ(Text(b, "Startdatum"), "2010-01-01");
  // September 2013 is not among the periods written, which end in March. The span is therefore
  // taken from the records themselves, and the cooling record of 2020 does not stretch it.
  EXPECT_EQ(Text(b, "Enddatum"), "2013-09-28");
  EXPECT_EQ(Text(b, "Leerstandszuschlag-kWh"), "0");
  // Weighted with electricity's factor (GEG 2020: 1.8), not with hot water's 1.1.
  k.FpWarmwasser = 1.1;
  s = Schreibe();
  EXPECT_EQ(Text(s, "Leerstandszuschlag-Strom/Leerstandszuschlag-nach-Bekanntmachung/Primaerenergiefaktor"), "1.80");
  // No vacancy of thermally generated cooling is known.
  EXPECT_EQ(Kinder(s->selectSingleNode("Leerstandszuschlag-thermisch-erzeugte-Kaelte")), (Namen{"kein-Leerstand"}));
}

TEST_F(VerbrauchswerteTest, NutzungenHoechstensDreiUnbekannteAusgelassen) {
  NichtWohnen();
  Add({.art = 0, .ww = 0.05});
  Add({.art = 3, .name = L"Strom"});
  Berechnet();
  CNutzungsanteile& mix = v_->m_Verbrauch.Nutzung;
  // The first row has four known categories and checks the limit of three: the fourth is dropped,
  // not merged. The 999 rows have a category the table doesn't know; its share goes with it, so
  // 0.5 remains as 50 and is not scaled up to 100.
  struct Fall {
    int regelwerk;
    std::vector<double> anteile;
    std::vector<int> kategorien;
    Namen erwartet;  // GEG 2020: the categories' comparison heat values; older: the numbered names' texts
  } const faelle[] = {
      {2, {0.4, 0.3, 0.2, 0.1}, {1, 4, 1001, 1002}, {"70.0", "80.0", "150.0"}},
      {2, {0.5, 0.5}, {999, 4}, {"80.0"}},
      // Two numbers, one share: the second share is -1, written -100.
      {1, {1.0}, {1, 1001}, {"Parlamentsgebäude", "100", "Hotels ohne Stern, Pensionen, Gasthäuser", "-100"}},
      // The unknown category leaves no gap in the numbering.
      {1, {0.5, 0.5}, {999, 4}, {"Verwaltungsgebäude <= 3.500 m²", "50"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.erwartet.front());
    v_->enRegelwerk = f.regelwerk;
    // Both lists are cleared together for each case; what was left of the previous one would shift
    // the pairing of shares and categories.
    mix.Anteile.RemoveAll();
    mix.Kategorien.RemoveAll();
    for (double a : f.anteile) mix.Anteile.Add(a);
    for (int n : f.kategorien) mix.Kategorien.Add(n);
    IXMLDOMNodePtr s = Schreibe();
    Namen texte;
    if (f.regelwerk == 2) {
      // The GEG edition repeats one element for each use, so the uses are told apart by their
      // comparison values. The older editions put the number into the element name, which is why
      // the other branch asks for each name in turn.
      for (const auto& n : Alle(s, "Nutzung-Gebaeudekategorie")) texte.push_back(Text(n, "Vergleichswert-Waerme"));
    } else {
      for (const char* nr : {"1", "2", "3"}) {
        if (s->selectSingleNode(_bstr_t((std::string("Nutzung-") + nr).c_str())) == nullptr) continue;
        texte.push_back(Text(s, std::string("Nutzung-") + nr));
        texte.push_back(Text(s, std::string("Flaechenanteil-Nutzung-") + nr));
      }
      EXPECT_EQ(Alle(s, "Nutzung-3").size(), 0u);
    }
    EXPECT_EQ(texte, f.erwartet);
    // A negative share is the schema's to refuse.
    if (f.anteile.size() == f.kategorien.size()) {
      // The GEG schema also accepts the first case, where the three shares written add up to 90.
      EXPECT_TRUE(Gueltig());
    }
  }
}

}  // namespace
