// The control-data document's top level and header: child names and attributes in order by
// edition, building kind and certificate kind, the header rows' rules (postcode, building
// part, units, recommendations), and a complete fixture of each edition against its schema
// (the sections are their own writers': only their violations may remain).
#include "exchange/energieausweis_daten.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "consumption/verbrauchsdaten.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/geb_elex.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "mfc/datetime.h"
#include "model/tipp.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

using Namen = std::vector<std::string>;

// Expected values below are narrow UTF-8 literals, umlauts included, so DOM strings are converted
// before they are compared byte by byte.
std::string U8(const _bstr_t& b) { return kalm::win::WideToUtf8(static_cast<const wchar_t*>(b)); }

// Tests change the variant or the project and then call Schreibe, Daten or Text, each of which
// writes a new document. A changed input therefore shows only after the next of these calls, not
// in nodes fetched earlier.
class DatenTest : public testing::Test {
 protected:
  // COM comes first because the DOM documents need it. The building class is registered before
  // NewGebaeude runs, and the building is made current before the base variant is fetched.
  void SetUp() override {
    CoInitialize(nullptr);
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    CProjekt* projekt = kalm::host::NewProject();
    projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
    projekt->setGebTyp(0);
    v_ = GetBasisVariante();
    ASSERT_NE(v_, nullptr);
    // The blanks are deliberate: the postcode row must be trimmed before it is masked, so this
    // entry is to give "010XX".
    projekt->SetText(enPrjText::GebPlz, L" 01067 ");
    // Edition 2 writes the GEG root element; 1 and 0 write the EnEV one. Certificate kind 1 on the
    // next line is consumption, so a test that sets neither gets a GEG consumption certificate.
    v_->enRegelwerk = 2;
    v_->enAusweisArt = 1;
    // Index 2 is expected to be written as "Sachsen".
    v_->m_nBundesland = 2;
    v_->m_strRegistriernummer = L"SN-2021-000123456";
    v_->m_Ausstellungsdatum = COleDateTime(2021, 3, 4, 0, 0, 0);
    v_->m_Druckdaten.Baujahr = L"1965";
    v_->m_Druckdaten.Anlass = 1;
    v_->m_Druckdaten.Fensterlueftung = 1;
    v_->m_Druckdaten.Wohneinheiten = L"1";
  }
  // Assigning an empty writer releases the DOM document while COM is still initialised. The new
  // project then replaces the one this test changed, so v_ must not be used after this point.
  void TearDown() override {
    xml_ = CEnergieausweisXML();
    kalm::host::NewProject();
    CoUninitialize();
  }

  // Writes the document and answers its top element.
  IXMLDOMNodePtr Schreibe() {
    // A fresh writer for each call keeps the document and the namespace of an earlier write out of
    // this one, which matters to tests that switch the edition halfway.
    xml_ = CEnergieausweisXML();
    xml_.m_pVariante = v_;
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a node.
    EXPECT_TRUE(SUCCEEDED(xml_.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument)));
    EXPECT_TRUE(WriteEnergieausweisDaten(xml_, nullptr));
    return IXMLDOMNodePtr(xml_.m_pDokument->GetdocumentElement());
  }
  // Finds the first direct child by its local name, without descending further, and answers null
  // if there is none. Where a name repeats, as with the recommendations, the caller gets the first
  // one.
  static IXMLDOMNodePtr Kind(IXMLDOMNodePtr n, const char* name) {
    IXMLDOMNodeListPtr k = n->GetchildNodes();
    for (long i = 0; i < k->Getlength(); ++i) {
      if (U8(k->Getitem(i)->GetbaseName()) == name) return k->Getitem(i);
    }
    return nullptr;
  }
  // Repeated names stay in the list, so comparing it with an expected list checks order and number
  // as well as presence.
  static Namen Kinder(IXMLDOMNodePtr n) {
    Namen out;
    IXMLDOMNodeListPtr k = n->GetchildNodes();
    for (long i = 0; i < k->Getlength(); ++i) out.push_back(U8(k->Getitem(i)->GetbaseName()));
    return out;
  }
  // The attribute names of "Energieausweis-Daten" in the order they are written.
  Namen Attributnamen() {
    // The names are taken from the serialised text because the order as written is what counts.
    // The blank at the end of the search string requires at least one attribute; a bare tag is not
    // found and gives an empty list.
    const std::string text = U8(xml_.m_pDokument->Getxml());
    const std::size_t start = text.find("<Energieausweis-Daten ");
    Namen out;
    if (start == std::string::npos) return out;
    const std::string tag = text.substr(start, text.find('>', start) - start);
    // A name counts only between a blank and =", so the words inside a value such as
    // "Ausweisausstellung (bei Verbrauchsausweisen ...)" are not taken for attributes. A default
    // xmlns declaration repeated on this element would match and show up as an extra name.
    const std::regex name(R"re( ([A-Za-z-]+)=")re");
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), name); it != std::sregex_iterator(); ++it)
      out.push_back((*it)[1]);
    return out;
  }
  static std::string Attribut(IXMLDOMNodePtr n, const wchar_t* name) {
    const _variant_t wert = IXMLDOMElementPtr(n)->getAttribute(name);
    return wert.vt == VT_BSTR ? U8(wert.bstrVal) : "<none>";
  }
  // Writes the document anew on each call, so two calls answer nodes of two different documents.
  IXMLDOMNodePtr Daten() { return Kind(Schreibe(), "Energieausweis-Daten"); }
  std::string Text(const char* name) {
    IXMLDOMNodePtr e = Kind(Daten(), name);
    return e ? U8(e->Gettext()) : "<none>";
  }

  // Fetched again by SetUp for each test and not deleted by the fixture.
  CKalmVariante* v_ = nullptr;
  // Holds the document of the latest write. Attributnamen and the schema test read it directly, so
  // Schreibe must have run before them.
  CEnergieausweisXML xml_;
};

// Header rows of edition 2 up to the building branch. Unlike the older list it has separate
// carriers for heating and hot water, four cooling rows instead of one, and rows for inspection
// duty and greenhouse gas emissions.
const Namen kKopfGEG = {"Registriernummer", "Ausstellungsdatum", "Bundesland", "Postleitzahl", "Gebaeudeteil",
                        "Baujahr-Gebaeude", "Altersklasse-Gebaeude", "Baujahr-Waermeerzeuger",
                        "Altersklasse-Waermeerzeuger", "wesentliche-Energietraeger-Heizung",
                        "wesentliche-Energietraeger-Warmwasser", "Erneuerbare-Art", "Erneuerbare-Verwendung",
                        "Lueftungsart-Fensterlueftung", "Lueftungsart-Schachtlueftung", "Lueftungsart-Anlage-o-WRG",
                        "Lueftungsart-Anlage-m-WRG", "Kuehlungsart-passive-Kuehlung", "Kuehlungsart-Strom",
                        "Kuehlungsart-Waerme", "Kuehlungsart-gelieferte-Kaelte", "Keine-inspektionspflichtige-Anlage",
                        "Treibhausgasemissionen", "Ausstellungsanlass", "Datenerhebung-Aussteller",
                        "Datenerhebung-Eigentuemer"};
// Editions 1 and 0 share this list. Like the one above it stops before the building branch,
// because the rows from there on depend on building kind and edition.
const Namen kKopfAlt = {"Registriernummer", "Ausstellungsdatum", "Bundesland", "Postleitzahl", "Gebaeudeteil",
                        "Baujahr-Gebaeude", "Altersklasse-Gebaeude", "Baujahr-Waermeerzeuger",
                        "Altersklasse-Waermeerzeuger", "wesentliche-Energietraeger", "Erneuerbare-Art",
                        "Erneuerbare-Verwendung", "Lueftungsart-Fensterlueftung", "Lueftungsart-Schachtlueftung",
                        "Lueftungsart-Anlage-o-WRG", "Lueftungsart-Anlage-m-WRG", "Anlage-zur-Kuehlung",
                        "Ausstellungsanlass", "Datenerhebung-Aussteller", "Datenerhebung-Eigentuemer"};

// Takes the first list by value, so the shared header constants stay unchanged while each table
// row appends its own tail.
Namen Plus(Namen a, const Namen& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each table row writes a whole document and compares complete lists, so an additional, missing or
// misplaced element fails just as a wrong name does. The sections appear only by name; their
// content is not looked at here.
TEST_F(DatenTest, KindernamenUndAttributeJeAusgabeGebaeudeUndAusweisart) {
  const struct Fall {
    int regelwerk;
    int gebTyp;  // host building type: 0 single-family house, 4 office
    int art;     // 0 demand, 1 consumption
    const char* wurzel;
    Namen attribute;
    Namen daten;
    const char* zweig;
    Namen zweigKinder;
  } faelle[] = {
      {2, 0, 0, "GEG-Energieausweis", {"Gesetzesgrundlage", "Rechtsstand", "Rechtsstand-Grund"},
       Plus(kKopfGEG, {"Wohngebaeude", "Empfehlungen-moeglich", "Keine-Modernisierung-Erweiterung-Vorhaben",
                       "Softwarehersteller-Programm-Version"}),
       "Wohngebaeude", {"Gebaeudetyp", "Anzahl-Wohneinheiten", "Gebaeudenutzflaeche", "Bedarfswerte-4108-4701"}},
      {2, 0, 1, "GEG-Energieausweis", {"Gesetzesgrundlage", "Rechtsstand", "Rechtsstand-Grund"},
       Plus(kKopfGEG, {"Wohngebaeude", "Empfehlungen-moeglich", "Keine-Modernisierung-Erweiterung-Vorhaben",
                       "Softwarehersteller-Programm-Version"}),
       "Wohngebaeude", {"Gebaeudetyp", "Anzahl-Wohneinheiten", "Gebaeudenutzflaeche", "Verbrauchswerte"}},
      // A non-residential demand certificate has no section.
      {2, 4, 0, "GEG-Energieausweis", {"Gesetzesgrundlage", "Rechtsstand", "Rechtsstand-Grund"},
       Plus(kKopfGEG, {"Nichtwohngebaeude", "Empfehlungen-moeglich", "Keine-Modernisierung-Erweiterung-Vorhaben",
                       "Softwarehersteller-Programm-Version"}),
       "Nichtwohngebaeude", {"Hauptnutzung-Gebaeudekategorie", "Nettogrundflaeche"}},
      {1, 4, 1, "EnEV-Energieausweis", {"EnEV-Version", "Rechtsstand"},
       Plus(kKopfAlt, {"Nichtwohngebaeude", "Empfehlungen-moeglich", "Extrablatt-Modernisierung",
                       "Softwarehersteller-Programm-Version"}),
       "Nichtwohngebaeude", {"Hauptnutzung-Gebaeudekategorie", "Nettogrundflaeche", "Verbrauchswerte-NWG"}},
      {1, 0, 0, "EnEV-Energieausweis", {"EnEV-Version", "Rechtsstand"},
       Plus(kKopfAlt, {"Wohngebaeude", "Empfehlungen-moeglich", "Extrablatt-Modernisierung",
                       "Softwarehersteller-Programm-Version"}),
       "Wohngebaeude", {"Gebaeudetyp", "Anzahl-Wohneinheiten", "Gebaeudenutzflaeche", "Bedarfswerte-4108-4701"}},
      {0, 0, 1, "EnEV-Energieausweis", {"EnEV-Version", "Rechtsstand"},
       Plus(kKopfAlt, {"Wohngebaeude", "Empfehlungen-moeglich", "Extrablatt-Modernisierung",
                       "Softwarehersteller-Programm-Version"}),
       "Wohngebaeude", {"Gebaeudetyp", "Anzahl-Wohneinheiten", "Gebaeudenutzflaeche", "Verbrauchswerte"}},
  };
  for (const Fall& f : faelle) {
    // Names the failing row as edition/building type/certificate kind: "2/4/0" is the GEG demand
    // certificate for an office.
    SCOPED_TRACE(std::to_string(f.regelwerk) + "/" + std::to_string(f.gebTyp) + "/" + std::to_string(f.art));
    v_->enRegelwerk = f.regelwerk;
    htPrj()->setGebTyp(f.gebTyp);
    v_->enAusweisArt = f.art;
    IXMLDOMNodePtr wurzel = Schreibe();
    EXPECT_EQ(U8(wurzel->GetbaseName()), f.wurzel);
    // The argument is true for edition 2 only, so editions 1 and 0 are expected in the same older
    // namespace.
    EXPECT_EQ(U8(wurzel->GetnamespaceURI()), U8(CEnergieausweisXML::GetNamespace(f.regelwerk == 2)));
    // ASSERT, because the lines below look inside this one child and would have a null node
    // without it.
    ASSERT_EQ(Kinder(wurzel), Namen{"Energieausweis-Daten"});
    IXMLDOMNodePtr daten = Kind(wurzel, "Energieausweis-Daten");
    // Reads the document left in xml_ by Schreibe above, so no other write may come between the
    // two.
    EXPECT_EQ(Attributnamen(), f.attribute);
    EXPECT_EQ(Kinder(daten), f.daten);
    EXPECT_EQ(Kinder(Kind(daten, f.zweig)), f.zweigKinder);
  }
}

TEST_F(DatenTest, AttributwerteUndFesteTexte) {
  IXMLDOMNodePtr d = Daten();
  EXPECT_EQ(Attribut(d, L"Gesetzesgrundlage"), "GEG-2020");
  EXPECT_EQ(Attribut(d, L"Rechtsstand"), "2021-03-04");  // the issue date
  EXPECT_EQ(Attribut(d, L"Rechtsstand-Grund"),
            "Ausweisausstellung (bei Verbrauchsausweisen und alle anderen Fälle)");
  // SetUp enters no cooling. With that input the GEG edition is expected to mark passive cooling
  // as true and electric cooling as false.
  EXPECT_EQ(Text("Kuehlungsart-passive-Kuehlung"), "true");
  EXPECT_EQ(Text("Kuehlungsart-Strom"), "false");
  EXPECT_EQ(Text("Keine-inspektionspflichtige-Anlage"), "true");
  EXPECT_EQ(Text("Softwarehersteller-Programm-Version"), "Hersteller: Quorel GmbH, Software: Tessel, Modul: Kalm");
  EXPECT_EQ(Text("Bundesland"), "Sachsen");
  EXPECT_EQ(Text("Lueftungsart-Fensterlueftung"), "true");
  EXPECT_EQ(Text("Lueftungsart-Schachtlueftung"), "false");
  v_->enRegelwerk = 1;
  // The edition changed, so the document is written again; the old node still belongs to the GEG
  // document and has no EnEV-Version.
  d = Daten();
  EXPECT_EQ(Attribut(d, L"EnEV-Version"), "2013");
  EXPECT_EQ(Attribut(d, L"Rechtsstand"), "2015-10-28");  // fixed for the older schema
  EXPECT_EQ(Text("Anlage-zur-Kuehlung"), "false");
  // The older edition has a single cooling row, which follows this field: "false" above without an
  // entry, "true" with 1.
  v_->m_Druckdaten.Kuehlung = 1;
  EXPECT_EQ(Text("Anlage-zur-Kuehlung"), "true");
  // Unset inputs are written as they stand.
  v_->m_strRegistriernummer.Empty();
  v_->m_nBundesland = -1;
  EXPECT_EQ(Text("Registriernummer"), "");
  EXPECT_EQ(Text("Bundesland"), "Ungültige Auswahl");
}

// The postcode is trimmed, cut to its first three characters and followed by "XX": " 12345 " gives
// "123XX". Shorter entries are not padded, so "12" gives "12XX" and an empty one just "XX".
TEST_F(DatenTest, PostleitzahlGebaeudeteilUndWohneinheiten) {
  const struct {
    const wchar_t* plz;
    const char* text;
  } plz[] = {{L" 12345 ", "123XX"}, {L"12", "12XX"}, {L"", "XX"}, {L"01067", "010XX"}};
  for (const auto& p : plz) {
    htPrj()->SetText(enPrjText::GebPlz, p.plz);
    EXPECT_EQ(Text("Postleitzahl"), p.text);
  }

  // The table below keeps only a pointer into this string, so it must live as long as the loop
  // that reads the table.
  const std::wstring lang(70, L'x');
  const struct {
    int regelwerk;
    int gebTyp;
    const wchar_t* teil;
    std::string text;
  } teile[] = {
      {2, 0, L"", "Ganzes Gebäude"},
      {1, 0, L"", "Ganzes Gebäude"},
      {0, 0, L"", "Ganzes Gebäude"},
      {2, 0, L"Anbau", "Teil des Wohngebäudes"},  // the entered wording is not written
      {2, 4, L"Anbau", "Teil des Nichtwohngebäudes"},
      {1, 0, L"Anbau", "Anbau"},
      {1, 0, L"Bad", "Bad++"},  // padded to five
      {0, 0, L"B", "B++++"},
      {1, 0, lang.c_str(), std::string(60, 'x')},  // cut to 60
  };
  for (const auto& t : teile) {
    SCOPED_TRACE(kalm::win::WideToUtf8(t.teil));
    // Edition 2 turns a non-empty entry into a fixed phrase chosen by building type. The older
    // editions write the entry itself, between 5 and 60 characters long: "B" gets four plus signs,
    // "Anbau" has exactly five characters and stays as it is. An empty entry means the whole
    // building in all three.
    v_->enRegelwerk = t.regelwerk;
    htPrj()->setGebTyp(t.gebTyp);
    v_->m_Druckdaten.Gebaeudeteil = t.teil;
    EXPECT_EQ(Text("Gebaeudeteil"), t.text);
  }
  htPrj()->setGebTyp(0);

  // The count is read from the start of the text and rounded, not truncated: "12 WE" gives 12,
  // "2.6" gives 3, and text without a leading number gives 0.
  const struct {
    const wchar_t* einheiten;
    const char* text;
  } einheiten[] = {{L"3", "3"}, {L"12 WE", "12"}, {L"keine", "0"}, {L"2.6", "3"}};
  htPrj()->setGebTyp(2);  // a multi-family house: the print data's count
  for (const auto& e : einheiten) {
    SCOPED_TRACE(kalm::win::WideToUtf8(e.einheiten));
    v_->m_Druckdaten.Wohneinheiten = e.einheiten;
    IXMLDOMNodePtr n = Kind(Kind(Daten(), "Wohngebaeude"), "Anzahl-Wohneinheiten");
    ASSERT_TRUE(n);
    EXPECT_EQ(U8(n->Gettext()), e.text);
  }
}

// Covers the limit on recommendations and the rows of a single one. The first tip has all optional
// values and line breaks; the others are plain, so the two shapes can be compared in one document.
TEST_F(DatenTest, EmpfehlungenHoechstens30MitIhrenKindern) {
  v_->m_Druckdaten.Int2 = 1;  // savings possible
  v_->m_Druckdaten.Int1 = 1;  // extra sheet
  EXPECT_EQ(Text("Empfehlungen-moeglich"), "false");  // the flag alone is not enough
  v_->m_Tipps.RemoveAll();
  // Five more than the 30 that may be written, so the limit takes effect.
  for (int i = 0; i < 35; ++i) {
    sTipp t;
    t.Bauteil = L"Fenster";
    // Each line-break character becomes one blank. The pair \r\n therefore leaves two blanks after
    // "Zeile 1", the single \n leaves one after "Zeile 2".
    t.Beschreibung = i == 0 ? CString(L"Zeile 1\r\nZeile 2\nZeile 3") : CString(L"Dach dämmen");
    // Art selects the combination text: 0 is a measure within a larger modernisation, 1 a single
    // measure.
    t.Art = i == 0 ? 0 : 1;
    t.Amortisation = i == 0 ? 12.34 : 0.0;
    t.KostenProKWh = i == 0 ? 0.126 : 0.0;
    v_->m_Tipps.Add(t);
  }
  IXMLDOMNodePtr daten = Daten();
  int anzahl = 0;
  IXMLDOMNodeListPtr k = daten->GetchildNodes();
  IXMLDOMNodePtr erste, zweite;
  // The recommendations are direct children of the data element among the other rows, so they are
  // picked out by name. Nummer must run from 1 without gaps in document order.
  for (long i = 0; i < k->Getlength(); ++i) {
    if (U8(k->Getitem(i)->GetbaseName()) != "Modernisierungsempfehlungen") continue;
    ++anzahl;
    EXPECT_EQ(U8(Kind(k->Getitem(i), "Nummer")->Gettext()), std::to_string(anzahl));
    if (anzahl == 1) erste = k->Getitem(i);
    if (anzahl == 2) zweite = k->Getitem(i);
  }
  EXPECT_EQ(anzahl, 30);
  // The same flag that gave "false" above now gives "true", because there are recommendations to
  // go with it. This call writes another document; erste and zweite still belong to the one
  // fetched into daten.
  EXPECT_EQ(Text("Empfehlungen-moeglich"), "true");
  ASSERT_TRUE(erste);
  EXPECT_EQ(Kinder(erste), (Namen{"Nummer", "Bauteil-Anlagenteil", "Massnahmenbeschreibung",
                                  "Modernisierungskombination", "Amortisation", "spezifische-Kosten"}));
  EXPECT_EQ(U8(Kind(erste, "Massnahmenbeschreibung")->Gettext()), "Zeile 1  Zeile 2 Zeile 3");
  EXPECT_EQ(U8(Kind(erste, "Modernisierungskombination")->Gettext()), "in Zusammenhang mit größerer Modernisierung");
  EXPECT_EQ(U8(Kind(erste, "Amortisation")->Gettext()), "12.3");  // one decimal
  EXPECT_EQ(U8(Kind(erste, "spezifische-Kosten")->Gettext()), "0.13");  // two decimals
  EXPECT_EQ(U8(Kind(erste, "Bauteil-Anlagenteil")->Gettext()), "Fenster");
  // Payback and cost 0: neither element.
  EXPECT_EQ(Kinder(zweite), (Namen{"Nummer", "Bauteil-Anlagenteil", "Massnahmenbeschreibung", "Modernisierungskombination"}));
  EXPECT_EQ(U8(Kind(zweite, "Modernisierungskombination")->Gettext()), "als Einzelmaßnahme");
  v_->enRegelwerk = 1;
  // Int1, set at the start, appears only in the older editions, since the GEG edition has no row
  // for an extra sheet.
  EXPECT_EQ(Text("Extrablatt-Modernisierung"), "true");
  // A long description is cut to 1024 characters.
  v_->m_Tipps[0].Beschreibung = CString(std::wstring(1500, L'a').c_str());
  erste = Kind(Daten(), "Modernisierungsempfehlungen");
  // size() counts UTF-8 bytes, which equals the number of characters here because the text
  // consists of the letter a only.
  EXPECT_EQ(U8(Kind(erste, "Massnahmenbeschreibung")->Gettext()).size(), 1024u);
}

// GEG 2020 describes the main usage once more when the mix's first category is one of the
// other usages (group 52); a number no row of the category table holds is one of them.
TEST_F(DatenTest, SonstigeNutzungBeschrieben) {
  // Type 4 is an office. With the consumption kind from SetUp this gives the non-residential
  // branch its section Verbrauchswerte-NWG.
  htPrj()->setGebTyp(4);
  const Namen mit = {"Hauptnutzung-Gebaeudekategorie", "Hauptnutzung-Gebaeudekategorie-Sonstiges-Beschreibung",
                     "Nettogrundflaeche", "Verbrauchswerte-NWG"};
  const Namen ohne = {"Hauptnutzung-Gebaeudekategorie", "Nettogrundflaeche", "Verbrauchswerte-NWG"};
  const struct {
    int regelwerk;
    int kategorie;  // -1: an empty mix
    Namen kinder;
  } faelle[] = {
      {2, 9999, mit},
      {2, 51, ohne},  // 51 lies in group 32
      {2, -1, ohne},
      {1, 9999, ohne},  // the older schema has no such row
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.regelwerk) + "/" + std::to_string(f.kategorie));
    v_->enRegelwerk = f.regelwerk;
    // Categories and shares are parallel lists, cleared and filled together. A category left from
    // the previous row would stay first in the mix and decide the result.
    v_->m_Verbrauch.Nutzung.Kategorien.RemoveAll();
    v_->m_Verbrauch.Nutzung.Anteile.RemoveAll();
    if (f.kategorie >= 0) {
      v_->m_Verbrauch.Nutzung.Kategorien.Add(f.kategorie);
      v_->m_Verbrauch.Nutzung.Anteile.Add(100.0);
    }
    EXPECT_EQ(Kinder(Kind(Daten(), "Nichtwohngebaeude")), f.kinder);
  }
}

// The kind of project is told by which element is present, not by its value: each of the three
// numbers has its own element, and that element reads "true".
TEST_F(DatenTest, ModernisierungsvorhabenNachArt) {
  v_->enGebaeudeZustand = 1;
  const struct {
    int art;
    const char* element;
  } faelle[] = {{0, "Keine-Modernisierung-Erweiterung-Vorhaben"},
                {1, "Modernisierung-Erweiterung-anzeigepflichtiges-Vorhaben"},
                {2, "Modernisierung-Erweiterung-genehmigungspflichtiges-Vorhaben"}};
  for (const auto& f : faelle) {
    v_->m_nModernisierungAnzeige = f.art;
    EXPECT_EQ(Text(f.element), "true");
  }
  // The kind is still 2 from the last pass, yet the row for no project is expected, so the
  // building's state takes precedence over the kind.
  v_->enGebaeudeZustand = 0;  // a new building has no modernisation
  EXPECT_EQ(Text("Keine-Modernisierung-Erweiterung-Vorhaben"), "true");
}

TEST_F(DatenTest, OhneDokumentNichtsGeschrieben) {
  CEnergieausweisXML leer;
  // The variant is set so that the document is the only thing lacking when the writer answers
  // false.
  leer.m_pVariante = v_;
  EXPECT_FALSE(WriteEnergieausweisDaten(leer, nullptr));
}

// Both editions with complete print data: the schema finds nothing outside the section,
// which its own writer fills.
TEST_F(DatenTest, SchemaVerstoesseNurImAbschnitt) {
  // The schema folder is stored in the user's settings before the first PruefeSchema call; ASSERT
  // ends the test if it cannot be stored.
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(KALM_SHARED_SCHEMAS).c_str()),
                                                  kExchangeSettingsKey, kSchemaFolderValue));
  // A meter for heating and hot water gives the carrier texts.
  auto* zaehler = new CVerbrauchsdaten(v_, true);
  zaehler->Art = 0;
  zaehler->Brennstoff.Name = L"Erdgas";
  // The pointer is handed to the variant's list and not deleted here. The meter is added once,
  // before the loop, and serves both editions.
  v_->m_VerbrauchWohnen.Add(zaehler);
  for (int regelwerk : {2, 1}) {
    SCOPED_TRACE(regelwerk);
    v_->enRegelwerk = regelwerk;
    Schreibe();
    sSchemaPruefung p;
    PruefeSchema(xml_.m_pDokument, GetKontrolldatenSchema(regelwerk), false, p);
    // A check that did not run could leave the list of violations empty, and the loop below would
    // then pass without having tested anything.
    ASSERT_TRUE(p.Geprueft) << p.Fehler.ToUtf8();
    for (int i = 0; i < p.Verstoesse.GetSize(); ++i) {
      const std::string e = p.Verstoesse[i].Element.ToUtf8();
      const std::string g = p.Verstoesse[i].Grund.ToUtf8();
      // Either field may name the section, so a violation reported on another element is accepted
      // if its reason mentions Verbrauchswerte.
      EXPECT_TRUE(e.find("Verbrauchswerte") != std::string::npos || g.find("Verbrauchswerte") != std::string::npos)
          << e << ": " << g;
    }
  }
}

}  // namespace
