// The demand section of the control data: the whole element sequence of three sample
// variants (GEG new building with twin, GEG existing building without twin, 2014 new
// building) checked by hand and against the schemas inside the fixture documents' frame;
// the component table, sub-components and pass order; construction texts, design
// temperature and storage sums; carrier texts, merged carriers, renewables and obligation.
#include "exchange/bedarfswerte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/schema_listen.h"
#include "QHTBase.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/builders.h"
#include "exchange/anlagen_xml.h"
#include "exchange/bauteile_xml.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/energietraeger_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/geb_elex.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "gebaeude_json.h"
#include "host/recorder.h"
#include "model/bauteil.h"
#include "model/brennstoff.h"
#include "model/erzeuger.h"
#include "model/regenerativ.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::pair<std::wstring, std::wstring>>;

std::string U8(const CString& text) { return kalm::win::WideToUtf8(text.GetString()); }

// The folder comes from KALM_TEST_SRC, or is the working directory when that is not set. A file
// that cannot be opened gives an empty text, which Dokument then reports because it does not find
// the start tag it looks for.
std::wstring Fixture(const char* name) {
  const char* src = std::getenv("KALM_TEST_SRC");
  std::ifstream in(fs::path(src ? src : ".") / "fixtures" / name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  return kalm::win::Utf8ToWide(bytes);
}

// Name and text of every element child of node, in document order.
Zeilen Kinder(IXMLDOMNodePtr node) {
  // Gettext joins the text of all descendants, so the pair of a container such as Heizungsanlage
  // holds its values run together. To check single values of a container, call Kinder again on
  // that node. The base name leaves out a namespace prefix, so the expected names are written
  // without one.
  Zeilen out;
  IXMLDOMNodeListPtr kinder = node->GetchildNodes();
  for (long i = 0; i < kinder->Getlength(); ++i) {
    IXMLDOMNodePtr k = kinder->Getitem(i);
    if (k->GetnodeType() != MSXML2::NODE_ELEMENT) continue;
    out.emplace_back(std::wstring(static_cast<const wchar_t*>(k->GetbaseName())),
                     std::wstring(static_cast<const wchar_t*>(k->Gettext())));
  }
  return out;
}

std::vector<std::wstring> Namen(const Zeilen& zeilen) {
  std::vector<std::wstring> out;
  for (const auto& z : zeilen) out.push_back(z.first);
  return out;
}

// The text of the first element of that name; "<missing>" when there is none.
std::wstring Text(const Zeilen& zeilen, const std::wstring& name) {
  // Only the first match is answered, so for repeated elements such as Heizungsanlage or
  // Bauteil-Opak the tests go to the node by its index. The marker keeps an element that is absent
  // apart from one that is written with an empty text; several tests depend on that difference.
  for (const auto& z : zeilen) {
    if (z.first == name) return z.second;
  }
  return L"<missing>";
}

// Used where an element must be absent or occur a given number of times, which Text cannot tell.
int Anzahl(const Zeilen& zeilen, const std::wstring& name) {
  int n = 0;
  for (const auto& z : zeilen) n += z.first == name ? 1 : 0;
  return n;
}

// Stichprobe fills the variant, a test changes a few fields, Abschnitt writes the section into a
// fresh frame and returns its children, and ErwarteGueltig checks the document that the latest
// Dokument call left in xml. The variant's line lists hold plain pointers; the lines themselves
// belong to hz_ and tw_.
class BedarfswerteTest : public testing::Test {
 protected:
  void SetUp() override {
    // COM has to be running before any document is created. The schema folder goes into the user's
    // settings before a test can ask for a schema check, and xml gets its variant before any
    // writer reads from it.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    kalm::host::NewProject();
    kalm::host::ClearRecords();
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(KALM_SHARED_SCHEMAS).c_str()),
                                                    kExchangeSettingsKey, kSchemaFolderValue));
    xml.m_pVariante = &v;
    Stichprobe();
  }
  void TearDown() override {
    // The line lists and the diagram only borrow their lines. hz_ and tw_ are declared after v and
    // so are destroyed before it, which is why the variant must let go of the pointers here. The
    // document is released before CoUninitialize, since a COM object must not outlive the library.
    v.m_HzStraenge.RemoveAll();
    v.m_TwStraenge.RemoveAll();
    v.m_Diagramm.pHzStrang = nullptr;
    v.m_Diagramm.pTwStrang = nullptr;
    xml.m_pDokument.Release();
    CoUninitialize();
  }

  // The sample: a detached GEG new building entered quickly (A_N 150 m², so V_e =
  // 150 / 0.32 = 468.75 m³), calculated successfully: Q(E) 15000, Q(HE) 300, Q(P) 16500
  // kWh/a; H_T' 0.40 with the maximum 0.50, tightened 0.45; both checks kept; no renewable
  // share, 12.7 % credited for on-site electricity. Components: a south wall, a south
  // window (gs 60 %), a roof and a floor to the ground. One gas condensing boiler (class 2,
  // bit 4, Q(N) 12.4 kW, f_p 1.10, q(E) 100 kWh/(m²a), buffer 200 l, flow 55 °C, inside)
  // with solar support; one gas storage water heater (class 10, 150 l, circulation).
  void Stichprobe() {
    // Tests for the 2014 edition overwrite this with 1 before they call Abschnitt; the frame, the
    // element sequence, the wording and the decimals all follow from it.
    v.enRegelwerk = 2;
    v.enAusweisArt = 0;
    v.enGebaeudeZustand = 0;
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = 150.0;
    v.m_dSeHT = 0.40;
    v.m_nGebaeudeLage = 1;
    v.m_nDichtheit = 1;
    v.m_dGeschosshoehe = 2.75;
    v.m_nBilanzVerfahren = 0;  // heating period: ΔU_WB 0.05 W/(m²K) for a new building
    v.enAnlagenVerfahren = 2;
    v.m_BaujahrAnlage = CValString(L"2020");
    v.m_Druckdaten.SommerlicherWaermeschutz = 1;
    for (int j = 0; j < 12; ++j) {
      v.m_dMonat[static_cast<int>(enMonatsWert::Transmission)][j] = 1000.0;  // 12000 kWh/a
      v.m_dMonat[static_cast<int>(enMonatsWert::Lueftung)][j] = -5.0;        // below 0: written 0
      v.m_dMonat[static_cast<int>(enMonatsWert::Solar)][j] = 250.0;          // 3000 kWh/a
      v.m_dMonat[static_cast<int>(enMonatsWert::Intern)][j] = 400.0;         // 4800 kWh/a
    }
    // Over the area of 150 m² these give the expected figures: 15000 / 150 = 100 for heat, 300 /
    // 150 = 2 for auxiliary energy and 16500 / 150 = 110 for primary energy.
    v.m_dQE = 15000.0;
    v.m_dHilfsenergie = 300.0;
    v.m_dQP = 16500.0;
    // Two limits are kept apart. The table value 0.50 is written as the maximum and is the base
    // for the shortfall in percent; 0.45 is written as the tightened value.
    v.m_dHTMaxTabelle = 0.50;
    v.m_dHTMax = 0.45;
    // These two limits appear only in the 2014 section, as 95.3 and 90.0. The GEG section takes
    // its primary energy maximum from the twin.
    v.m_dqpMax = 95.26;
    v.m_dqpMaxAngewandt = 90.0;
    // The heat balance and the system calculation must both have succeeded, or the energy figures
    // are written as zeros. The two maximum checks set below decide whether the tightened
    // requirement is reported as met.
    Status(enRechenStatus::Waermebilanz, 1);
    Status(enRechenStatus::Anlage, 1);
    Status(enRechenStatus::HTStrichMaxAngewandt, 1);
    Status(enRechenStatus::QpMaxAngewandt, 1);
    Status(enRechenStatus::Regenerativ, 0);
    v.m_Regenerativ.Reset();
    // Photovoltaics gets a fulfilment but no share. It fills no slot for a renewable kind; the GEG
    // section shows it as credited electricity, cut to 12, and the 2014 section counts it in the
    // fulfilment, where it lowers the tightening to 13.
    Erfuellung(v.m_Regenerativ, enRegenerativArt::Photovoltaik) = 12.7;

    v.m_Brennstoffe.Liste.RemoveAll();
    Traeger(2, 1, 240.0);     // Erdgas
    Traeger(4, 12, 560.0);    // grid electricity
    Traeger(8, 14, 0.0);      // solar
    Traeger(16, 15, 0.0);     // geothermal
    Traeger(32, 16, 0.0);     // ambient heat

    Bauteil(3, 0, 5, L"AW Süd", 0.28, 40.0);  // wall, south, outside air: code 6
    Bauteil(1, 0, 5, L"", 1.1, 6.0, L"0.6");  // window south (gs 60 %): code 20
    Bauteil(4, 0, 9, L"Dach", 0.2, 80.0);    // roof to outside air: code 0
    Bauteil(8, 2, 9, L"", 0.3, 75.0);        // floor to the ground: code 14

    CKalmHeizungStrang* hz = Hz();
    Erzeuger(hz->GrundErzeuger, 2, 4, 5);
    hz->GrundErzeuger.SetRechenQN(12.4);
    hz->GrundEnergietraeger = 2;
    hz->GrundErzeugerAusserhalb = 0;
    hz->SpitzenErzeuger.Id = 0;
    hz->SolarUnterstuetzung = 1;
    hz->VorlaufTemperatur = 55.0;
    hz->FilterSpeicher.Wert = 200.0;
    // Entry 0 belongs to the basic generator, entry 1 to the peak generator and entry 2 to the
    // solar support. With f_p 1.1 and 100 kWh/(m²a) the gas carrier is written with 1.10 and
    // 100.00.
    hz->Ergebnis.fp[0] = 1.1;
    hz->Ergebnis.fp[2] = 0.0;
    hz->Ergebnis.qE[0] = 100.0;

    CKalmTrinkwasserStrang* tw = Tw();
    Erzeuger(tw->GrundErzeuger, 10, 0, 7);
    tw->SpitzenErzeuger.Id = 0;
    tw->Solaranlage.Id = 0;
    tw->Zirkulation = 1;
    tw->FilterSpeicher.Wert = 150.0;
  }

  void Status(enRechenStatus s, int wert) { v.m_nRechenStatus[StatusIndex(s)] = wert; }
  // Flag is the value a line stores as its carrier, so GrundEnergietraeger 2 finds natural gas
  // here. Index selects the carrier's text, and CO2 is written as the emission factor in GEG
  // sections.
  void Traeger(int flag, int index, double co2) {
    CBrennstoff b;
    b.Flag = flag;
    b.Index = index;
    b.CO2 = co2;
    v.m_Brennstoffe.Liste.Add(b);
  }
  // Components are appended at the end, and the order matters because a part with orientation 10
  // takes its direction from the main component before it. The net area is given directly and does
  // not come from the size of 1 by 1. The component is returned so that a test can alter it, for
  // instance to spoil its width.
  CKalmBauteil* Bauteil(int art, int grenze, int richtung, const wchar_t* name, double U, double flaeche,
                        const wchar_t* gs = L"0") {  // gs as the components keep it, a fraction
    auto* bt = new CKalmBauteil(art, grenze, richtung, 1.0, 1.0, 0, 90, 0, 0.7, 0.9, 1.0, 0.5);
    bt->SetvGs(CValString(gs));
    CString u;
    u.Format(L"%g", U);
    bt->SetvkWert(CValString(u));
    bt->setfFlaecheNetto(flaeche);
    bt->setBezeichnung(name);
    bt->m_pVariante = &v;
    v.m_Bauteile.AddTail(bt);
    return bt;
  }
  // Class, bits and id together decide the construction text. An id of 0 stands for no generator,
  // and the sample and the line builders use it to switch off peak and solar parts.
  static void Erzeuger(CKalmErzeuger& e, int klasse, int bits, int id) {
    e.BerechnungsTyp = klasse;
    e.ErzeugerTyp = bits;
    e.Id = id;
  }
  // A line without peak generator and solar part, whatever the catalogues loaded so far
  // give a new line.
  CKalmHeizungStrang* Hz() {
    // Each line sits in its own allocation, so the pointer held by the variant stays valid when
    // the vector grows. The returned pointer is borrowed. A line removed from the variant's list
    // lives on in hz_ until the test ends, so the diagram test can still use it.
    hz_.push_back(std::make_unique<CKalmHeizungStrang>());
    CKalmHeizungStrang* s = hz_.back().get();
    s->SpitzenErzeuger.Id = 0;
    s->SolarUnterstuetzung = 0;
    v.m_HzStraenge.Add(s);
    return s;
  }
  // Works as Hz does, with the solar system switched off as well. A test that wants a solar line
  // sets the id of Solaranlage itself.
  CKalmTrinkwasserStrang* Tw() {
    tw_.push_back(std::make_unique<CKalmTrinkwasserStrang>());
    CKalmTrinkwasserStrang* s = tw_.back().get();
    s->SpitzenErzeuger.Id = 0;
    s->Solaranlage.Id = 0;
    v.m_TwStraenge.Add(s);
    return s;
  }
  // Only the primary energy and the emissions of the twin are filled, as these are the two maxima
  // taken from it. The maximum of the final energy comes from the variant's own 15000 / 150 = 100.
  CKalmVariante* Zwilling(double qp, double co2) {
    auto* twin = new CKalmVariante();
    twin->m_bIstReferenz = 1;
    twin->m_dqp = qp;
    twin->m_dCO2 = co2;
    v.m_pReferenz = twin;  // owned by the variant
    return twin;
  }

  // The fixture document of the edition with the section in place of its consumption
  // section; answers the section.
  IXMLDOMNodePtr Dokument() {
    // The edition is read at the moment of the call, so a test must set enRegelwerk before it.
    // Frame file and namespace both follow from it. Each call loads a new document, so a section
    // written by an earlier call has no effect on the next one.
    const bool geg = v.IsEditionGEG();
    std::wstring text = Fixture(geg ? "geg2020.xml" : "enev2016.xml");
    const std::size_t von = text.find(L"<Verbrauchswerte>");
    const std::wstring ende = L"</Verbrauchswerte>";
    const std::size_t bis = text.find(ende);
    EXPECT_NE(von, std::wstring::npos);
    // The length runs from the start tag up to and including the end tag. Were the end tag left
    // behind, the text would no longer be well formed and loadXML would refuse it.
    text.erase(von, bis + ende.size() - von);
    EXPECT_EQ(xml.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    EXPECT_EQ(xml.m_pDokument->loadXML(text.c_str()), VARIANT_TRUE);
    xml.m_Namespace = CEnergieausweisXML::GetNamespace(geg);
    IXMLDOMNodePtr wohn = xml.m_pDokument->selectSingleNode(L"//Wohngebaeude");
    EXPECT_TRUE(static_cast<bool>(wohn));
    return xml.AddElement(wohn, L"Bedarfswerte-4108-4701");
  }
  Zeilen Abschnitt() {
    // The section node keeps its document in xml, so a test can go on to select nodes or check the
    // schema after this call has returned the plain name and text pairs.
    IXMLDOMNodePtr section = Dokument();
    EXPECT_TRUE(WriteBedarfswerte(xml, section));
    return Kinder(section);
  }
  void ErwarteGueltig() {
    sSchemaPruefung e;
    PruefeSchema(xml.m_pDokument, v.IsEditionGEG() ? enSchemaArt::KontrolldatenGEG2020 : enSchemaArt::Kontrolldaten2016,
                 false, e);
    // Geprueft tells that a check took place at all. Testing it first keeps a schema that could
    // not be loaded apart from a document that breaks the schema.
    EXPECT_TRUE(e.Geprueft) << U8(e.Fehler);
    EXPECT_TRUE(e.Gueltig) << U8(e.GetMeldung());
  }

  CKalmVariante v;
  CEnergieausweisXML xml;
  std::vector<std::unique_ptr<CKalmHeizungStrang>> hz_;
  std::vector<std::unique_ptr<CKalmTrinkwasserStrang>> tw_;
};

// The values of the sample's rows that all three variants share, as written out above.
void ErwarteGemeinsam(const Zeilen& z, const wchar_t* energie, const wchar_t* hilf, const wchar_t* primaer) {
  // The three energy texts are parameters because the editions differ in decimals: 100.00 in GEG
  // sections, 100.0 in those of 2014. The other rows are equal in both. The volume 468.75 is
  // rounded to 469, twelve months of 1000 give 12000, and the ventilation sum of −60 is written as
  // 0.
  EXPECT_EQ(Text(z, L"Wohngebaeude-Anbaugrad"), L"einseitig angebaut");
  EXPECT_EQ(Text(z, L"Bruttovolumen"), L"469");
  EXPECT_EQ(Text(z, L"durchschnittliche-Geschosshoehe"), L"2.75");
  EXPECT_EQ(Text(z, L"Transmissionswaermeverlust"), L"12000");
  EXPECT_EQ(Text(z, L"Luftdichtheit"), L"geprüft");
  EXPECT_EQ(Text(z, L"Lueftungswaermeverlust"), L"0");
  EXPECT_EQ(Text(z, L"Solare-Waermegewinne"), L"3000");
  EXPECT_EQ(Text(z, L"Interne-Waermegewinne"), L"4800");
  EXPECT_EQ(Text(z, L"Pufferspeicher-Nenninhalt"), L"200");
  EXPECT_EQ(Text(z, L"Heizkreisauslegungstemperatur"), L"55/45");
  EXPECT_EQ(Text(z, L"Heizungsanlage-innerhalb-Huelle"), L"true");
  EXPECT_EQ(Text(z, L"Trinkwarmwasserspeicher-Nenninhalt"), L"150");
  EXPECT_EQ(Text(z, L"Trinkwarmwasserverteilung-Zirkulation"), L"true");
  EXPECT_EQ(Text(z, L"Vereinfachte-Datenaufnahme"), L"false");
  EXPECT_EQ(Text(z, L"spezifischer-Transmissionswaermeverlust-Ist"), L"0.40");
  EXPECT_EQ(Text(z, L"Endenergiebedarf-Waerme-AN"), energie);
  EXPECT_EQ(Text(z, L"Endenergiebedarf-Hilfsenergie-AN"), hilf);
  EXPECT_EQ(Text(z, L"Primaerenergiebedarf"), primaer);
  // (15000 + 300) / 150 = 102 kWh/(m²a): class D (100 to below 130).
  EXPECT_EQ(Text(z, L"Energieeffizienzklasse"), L"D");
  EXPECT_EQ(Text(z, L"Sommerlicher-Waermeschutz"), L"true");
}

TEST_F(BedarfswerteTest, GegNeubauMitZwillingFolgeWerteUndSchema) {
  Zwilling(80.004, 20.456);
  const Zeilen z = Abschnitt();
  const std::vector<std::wstring> erwartet = {
      L"Wohngebaeude-Anbaugrad", L"Bruttovolumen", L"durchschnittliche-Geschosshoehe", L"Bauteil-Opak",
      L"Bauteil-Opak", L"Bauteil-Transparent", L"Bauteil-Dach", L"Waermebrueckenzuschlag",
      L"Transmissionswaermeverlust", L"Luftdichtheit", L"Lueftungswaermeverlust", L"Solare-Waermegewinne",
      L"Interne-Waermegewinne", L"Heizungsanlage", L"Heizungsanlage", L"Pufferspeicher-Nenninhalt",
      L"Heizkreisauslegungstemperatur", L"Heizungsanlage-innerhalb-Huelle", L"Trinkwarmwasseranlage",
      L"Trinkwarmwasserspeicher-Nenninhalt", L"Trinkwarmwasserverteilung-Zirkulation", L"Vereinfachte-Datenaufnahme",
      L"spezifischer-Transmissionswaermeverlust-Ist", L"spezifischer-Transmissionswaermeverlust-Hoechstwert",
      L"angerechneter-lokaler-erneuerbarer-Strom", L"Innovationsklausel", L"Quartiersregelung",
      L"Primaerenergiebedarf-Hoechstwert-Bestand", L"Primaerenergiebedarf-Hoechstwert-Neubau",
      L"Endenergiebedarf-Hoechstwert-Neubau", L"Treibhausgasemissionen-Hoechstwert-Neubau", L"Energietraeger-Liste",
      L"Endenergiebedarf-Waerme-AN", L"Endenergiebedarf-Hilfsenergie-AN", L"Endenergiebedarf-Gesamt",
      L"Primaerenergiebedarf", L"Energieeffizienzklasse", L"Art-der-Nutzung-erneuerbaren-Energie-1",
      L"Deckungsanteil-1", L"Anteil-der-Pflichterfuellung-1", L"Art-der-Nutzung-erneuerbaren-Energie-2",
      L"Deckungsanteil-2", L"Anteil-der-Pflichterfuellung-2", L"verschaerft-nach-GEG-45-eingehalten",
      L"verschaerft-nach-GEG-34", L"Anforderung-nach-GEG-16-unterschritten",
      L"spezifischer-Transmissionswaermeverlust-verschaerft", L"Sommerlicher-Waermeschutz",
  };
  // The complete list of names is compared, so an element that is missing, added or moved fails
  // here. The indexes used further down for single nodes depend on this sequence.
  EXPECT_EQ(Namen(z), erwartet);
  ErwarteGemeinsam(z, L"100.00", L"2.00", L"110.00");
  EXPECT_EQ(Text(z, L"Waermebrueckenzuschlag"), L"0.050");
  EXPECT_EQ(Text(z, L"spezifischer-Transmissionswaermeverlust-Hoechstwert"), L"0.50");
  EXPECT_EQ(Text(z, L"angerechneter-lokaler-erneuerbarer-Strom"), L"12");  // 12.7 cut
  EXPECT_EQ(Text(z, L"Innovationsklausel"), L"false");
  EXPECT_EQ(Text(z, L"Quartiersregelung"), L"false");
  // The twin's q_p as it stands (80.004 to 0.01), the variant's own 15000 / 150.
  EXPECT_EQ(Text(z, L"Primaerenergiebedarf-Hoechstwert-Bestand"), L"0.00");
  EXPECT_EQ(Text(z, L"Primaerenergiebedarf-Hoechstwert-Neubau"), L"80.00");
  EXPECT_EQ(Text(z, L"Endenergiebedarf-Hoechstwert-Neubau"), L"100.00");
  // The twin's 20.456 is rounded to two decimals, unlike the credited electricity above, which is
  // cut.
  EXPECT_EQ(Text(z, L"Treibhausgasemissionen-Hoechstwert-Neubau"), L"20.46");
  EXPECT_EQ(Text(z, L"Endenergiebedarf-Gesamt"), L"0.00");  // no final-energy records
  // No renewable kind: both slots save energy instead; F = 0, H_T' 20 % below 0.50.
  EXPECT_EQ(Text(z, L"Art-der-Nutzung-erneuerbaren-Energie-2"), L"Maßnahmen zur Einsparung von Energie");
  // With no kind in the record the slots are still written, with a share of 0. The shortfall is
  // (0.50 − 0.40) / 0.50 = 20 %. The tightening is 0 here because the photovoltaic 12.7 % does not
  // count towards F in this edition.
  EXPECT_EQ(Text(z, L"Deckungsanteil-1"), L"0");
  EXPECT_EQ(Text(z, L"verschaerft-nach-GEG-45-eingehalten"), L"true");
  EXPECT_EQ(Text(z, L"verschaerft-nach-GEG-34"), L"0");
  EXPECT_EQ(Text(z, L"Anforderung-nach-GEG-16-unterschritten"), L"20");
  EXPECT_EQ(Text(z, L"spezifischer-Transmissionswaermeverlust-verschaerft"), L"0.45");
  // Components: opaque in code order (wall south 6, floor 14), then the window, the roof last.
  IXMLDOMNodePtr section = xml.m_pDokument->selectSingleNode(L"//Bedarfswerte-4108-4701");
  // The indexes are positions in the list of names above: 3 and 4 are the opaque components, 5 the
  // window, 6 the roof, 13 and 14 the two heating generators, 18 the water heater and 31 the
  // carrier list. A new element in front of one of them shifts all that follow.
  IXMLDOMNodeListPtr kinder = section->GetchildNodes();
  const Zeilen wand = Kinder(kinder->Getitem(3));
  const Zeilen boden = Kinder(kinder->Getitem(4));
  const Zeilen fenster = Kinder(kinder->Getitem(5));
  const Zeilen dach = Kinder(kinder->Getitem(6));
  // The wall carries the name that was entered. The floor and the window were entered without one
  // and get a text made from their category, such as "Fenster Süd" for code 20. The roof has only
  // name, area and U-value, without orientation or boundary.
  EXPECT_EQ(wand, (Zeilen{{L"Flaechenbezeichnung", L"AW Süd"}, {L"Flaeche", L"40"}, {L"U-Wert", L"0.280"},
                          {L"Ausrichtung", L"S"}, {L"grenztAn", L"Aussenluft"},
                          {L"Glasdach-Lichtband-Lichtkuppel", L"false"}, {L"Vorhangfassade", L"false"}}));
  EXPECT_EQ(Text(boden, L"Flaechenbezeichnung"), L"Boden an Erdreich");
  EXPECT_EQ(Text(boden, L"grenztAn"), L"Erdreich");
  EXPECT_EQ(Text(boden, L"Ausrichtung"), L"HOR");
  EXPECT_EQ(fenster, (Zeilen{{L"Flaechenbezeichnung", L"Fenster Süd"}, {L"Flaeche", L"6"}, {L"U-Wert", L"1.100"},
                             {L"g-Wert", L"0.60"}, {L"Ausrichtung", L"S"},
                             {L"Glasdach-Lichtband-Lichtkuppel", L"false"}, {L"Vorhangfassade", L"false"}}));
  EXPECT_EQ(dach, (Zeilen{{L"Flaechenbezeichnung", L"Dach"}, {L"Flaeche", L"80"}, {L"U-Wert", L"0.200"}}));
  // The boiler and the line's solar support; the storage water heater.
  EXPECT_EQ(Kinder(kinder->Getitem(13)),
            (Zeilen{{L"Waermeerzeuger-Bauweise-4701", L"Brennwertkessel (ab 1995)"}, {L"Nennleistung", L"12"},
                    {L"Waermeerzeuger-Baujahr", L"2020"}, {L"Anzahl-baugleiche", L"1"}, {L"Energietraeger", L"Erdgas"},
                    {L"Primaerenergiefaktor", L"1.10"}, {L"Emissionsfaktor", L"240"}}));
  EXPECT_EQ(Kinder(kinder->Getitem(14)),
            (Zeilen{{L"Waermeerzeuger-Bauweise-4701", L"Solare Heizungsunterstützung"}, {L"Nennleistung", L"0"},
                    {L"Waermeerzeuger-Baujahr", L"2020"}, {L"Anzahl-baugleiche", L"1"},
                    {L"Energietraeger", L"Wärme (Erdwärme, Geothermie, Solarthermie, Umgebungswärme)"},
                    {L"Primaerenergiefaktor", L"0.00"}, {L"Emissionsfaktor", L"0"}}));
  EXPECT_EQ(Kinder(kinder->Getitem(18)),
            (Zeilen{{L"Trinkwarmwassererzeuger-Bauweise-4701", L"Direkt beheizter Trinkwarmwasserspeicher (Gas)"},
                    {L"Trinkwarmwassererzeuger-Baujahr", L"2020"}, {L"Anzahl-baugleiche", L"1"}}));
  // Final energy of heating comes from the line's 100 kWh/(m²a). Hot water is 0.00 because the
  // sample sets no result for that line. Cooling and lighting are written as a plain 0, and the
  // auxiliary 2.00 is not part of this carrier's total.
  EXPECT_EQ(Kinder(kinder->Getitem(31)),
            (Zeilen{{L"Energietraegerbezeichnung", L"Erdgas"}, {L"Primaerenergiefaktor", L"1.10"},
                    {L"Endenergiebedarf-Heizung-spezifisch", L"100.00"},
                    {L"Endenergiebedarf-Kuehlung-Befeuchtung-spezifisch", L"0"},
                    {L"Endenergiebedarf-Trinkwarmwasser-spezifisch", L"0.00"},
                    {L"Endenergiebedarf-Beleuchtung-spezifisch", L"0"},
                    {L"Endenergiebedarf-Lueftung-spezifisch", L"0.00"},
                    {L"Endenergiebedarf-Energietraeger-Gesamtgebaeude-spezifisch", L"100.00"}}));
  ErwarteGueltig();
}

TEST_F(BedarfswerteTest, GegBestandOhneZwillingSchreibtHoechstwerteAlsNull) {
  // State 1 is an existing building, and so is state 2 in the next test. The elements with names
  // ending in Neubau give way to those ending in Bestand, and the table maximum of the envelope
  // and the credited electricity are left out altogether.
  v.enGebaeudeZustand = 1;
  const Zeilen z = Abschnitt();
  EXPECT_EQ(Anzahl(z, L"spezifischer-Transmissionswaermeverlust-Hoechstwert"), 0);
  EXPECT_EQ(Anzahl(z, L"angerechneter-lokaler-erneuerbarer-Strom"), 0);
  EXPECT_EQ(Anzahl(z, L"Primaerenergiebedarf-Hoechstwert-Neubau"), 0);
  // Without a twin the maxima are a bare 0, while a calculated value has two decimals. The final
  // energy maximum is 0 as well, although the variant's own 100 would be at hand; it is written
  // only beside a twin.
  EXPECT_EQ(Text(z, L"Primaerenergiebedarf-Hoechstwert-Bestand"), L"0");
  EXPECT_EQ(Text(z, L"Endenergiebedarf-Hoechstwert-Bestand"), L"0");
  EXPECT_EQ(Text(z, L"Treibhausgasemissionen-Hoechstwert-Bestand"), L"0");
  ErwarteGemeinsam(z, L"100.00", L"2.00", L"110.00");
  ErwarteGueltig();
}

TEST_F(BedarfswerteTest, GegBestandMitZwillingUndNeubauOhne) {
  v.enGebaeudeZustand = 2;
  Zwilling(120.0, 31.0);
  Zeilen z = Abschnitt();
  EXPECT_EQ(Text(z, L"Primaerenergiebedarf-Hoechstwert-Bestand"), L"120.00");
  EXPECT_EQ(Text(z, L"Endenergiebedarf-Hoechstwert-Bestand"), L"100.00");
  EXPECT_EQ(Text(z, L"Treibhausgasemissionen-Hoechstwert-Bestand"), L"31.00");
  ErwarteGueltig();

  // The variant owns its twin, so the pointer is cleared right after the delete; otherwise the
  // variant would be left holding a freed object. The rest of the test then runs as a new building
  // without a twin.
  delete v.m_pReferenz;
  v.m_pReferenz = nullptr;
  v.enGebaeudeZustand = 0;
  z = Abschnitt();
  for (const wchar_t* name : {L"Primaerenergiebedarf-Hoechstwert-Bestand", L"Primaerenergiebedarf-Hoechstwert-Neubau",
                              L"Endenergiebedarf-Hoechstwert-Neubau", L"Treibhausgasemissionen-Hoechstwert-Neubau"}) {
    EXPECT_EQ(Text(z, name), L"0") << U8(name);
  }
  ErwarteGueltig();
}

TEST_F(BedarfswerteTest, Regelwerk2014NeubauFolgeWerteUndSchema) {
  v.enRegelwerk = 1;
  const Zeilen z = Abschnitt();
  const std::vector<std::wstring> erwartet = {
      L"Wohngebaeude-Anbaugrad", L"Bruttovolumen", L"durchschnittliche-Geschosshoehe", L"Bauteil-Opak",
      L"Bauteil-Opak", L"Bauteil-Transparent", L"Bauteil-Dach", L"Waermebrueckenzuschlag",
      L"Transmissionswaermeverlust", L"Luftdichtheit", L"Lueftungswaermeverlust", L"Solare-Waermegewinne",
      L"Interne-Waermegewinne", L"Heizungsanlage", L"Heizungsanlage", L"Pufferspeicher-Nenninhalt",
      L"Heizkreisauslegungstemperatur", L"Heizungsanlage-innerhalb-Huelle", L"Trinkwarmwasseranlage",
      L"Trinkwarmwasserspeicher-Nenninhalt", L"Trinkwarmwasserverteilung-Zirkulation", L"Vereinfachte-Datenaufnahme",
      L"spezifischer-Transmissionswaermeverlust-Ist", L"spezifischer-Transmissionswaermeverlust-Hoechstwert",
      L"angerechneter-lokaler-erneuerbarer-Strom", L"Endenergiebedarf-Waerme-AN", L"Endenergiebedarf-Hilfsenergie-AN",
      L"Primaerenergiebedarf", L"Primaerenergiebedarf-Hoechstwert-Neubau", L"Energieeffizienzklasse",
      L"verschaerft-nach-EEWaermeG-7-1-2-eingehalten", L"verschaerft-nach-EEWaermeG-8",
      L"Primaerenergiebedarf-Hoechstwert-verschaerft", L"spezifischer-Transmissionswaermeverlust-verschaerft",
      L"Sommerlicher-Waermeschutz",
  };
  // The 2014 sequence has no carrier list and no emission figures, and the primary energy stands
  // before its maximum. No slot for a renewable kind appears either: this edition writes slots
  // only for kinds that are present, while the GEG section fills both.
  EXPECT_EQ(Namen(z), erwartet);
  ErwarteGemeinsam(z, L"100.0", L"2.0", L"110.0");
  // The credited electricity stays 0 in this edition although the record holds 12.7. That value
  // enters only through the tightening checked below.
  EXPECT_EQ(Text(z, L"angerechneter-lokaler-erneuerbarer-Strom"), L"0");
  // The maximum 95.26 comes from the variant itself, rounded to one decimal, so no twin is needed
  // for it.
  EXPECT_EQ(Text(z, L"Primaerenergiebedarf-Hoechstwert-Neubau"), L"95.3");
  EXPECT_EQ(Text(z, L"verschaerft-nach-EEWaermeG-7-1-2-eingehalten"), L"true");
  // Fulfilment 12.7 %: 100 × 0.15 × (1 − 0.127) = 13.095.
  EXPECT_EQ(Text(z, L"verschaerft-nach-EEWaermeG-8"), L"13");
  EXPECT_EQ(Text(z, L"Primaerenergiebedarf-Hoechstwert-verschaerft"), L"90.0");
  EXPECT_EQ(Text(z, L"spezifischer-Transmissionswaermeverlust-verschaerft"), L"0.45");
  IXMLDOMNodePtr section = xml.m_pDokument->selectSingleNode(L"//Bedarfswerte-4108-4701");
  const Zeilen wand = Kinder(section->GetchildNodes()->Getitem(3));
  // Components lack the two flags for glass roof and curtain wall that the GEG section adds. The
  // name element is written but stays empty, even though the wall was entered as "AW Süd".
  EXPECT_EQ(Namen(wand), (std::vector<std::wstring>{L"Flaechenbezeichnung", L"Flaeche", L"U-Wert", L"Ausrichtung",
                                                     L"grenztAn"}));
  EXPECT_EQ(Text(wand, L"Flaechenbezeichnung"), L"");
  const Zeilen kessel = Kinder(section->GetchildNodes()->Getitem(13));
  // The carrier is the same as in the GEG test, but its wording follows the edition: "Erdgas H"
  // here and "Erdgas" there. The generator has no emission factor in this edition.
  EXPECT_EQ(Text(kessel, L"Energietraeger"), L"Erdgas H");
  EXPECT_EQ(Anzahl(kessel, L"Emissionsfaktor"), 0);
  EXPECT_EQ(Text(Kinder(section->GetchildNodes()->Getitem(14)), L"Energietraeger"), L"Solarenergie");
  ErwarteGueltig();
}

TEST_F(BedarfswerteTest, FehlgeschlageneRechnungSchreibtNullenMitStellen) {
  struct Fall {
    int regelwerk;
    enRechenStatus gescheitert;
    const wchar_t* null;
  } const faelle[] = {
      {2, enRechenStatus::Anlage, L"0.00"},
      {2, enRechenStatus::Waermebilanz, L"0.00"},
      {1, enRechenStatus::Anlage, L"0.0"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.regelwerk);
    v.enRegelwerk = f.regelwerk;
    // Both states go back to 1 before one of them is set to 0, so each row has exactly one failed
    // step and nothing carries over from the row before. One failure is enough to turn all three
    // energy figures into zeros, although the sums of 15000, 300 and 16500 are still in the
    // variant.
    Status(enRechenStatus::Waermebilanz, 1);
    Status(enRechenStatus::Anlage, 1);
    Status(f.gescheitert, 0);
    const Zeilen z = Abschnitt();
    EXPECT_EQ(Text(z, L"Endenergiebedarf-Waerme-AN"), f.null);
    EXPECT_EQ(Text(z, L"Endenergiebedarf-Hilfsenergie-AN"), f.null);
    EXPECT_EQ(Text(z, L"Primaerenergiebedarf"), f.null);
    EXPECT_EQ(Text(z, L"Energieeffizienzklasse"), L"H");  // no demand figure: the fallback class
  }
}

// The section catches nothing: a refusal of the document service reaches the caller, which
// then writes no file.
TEST_F(BedarfswerteTest, FehlerDesDokumentsEndenDenAbschnitt) {
  // Writing the section of one document under the root of another provokes a refusal by the
  // document service. The foreign root and the regular section must both stay without children, so
  // the failure leaves no partial output behind.
  IXMLDOMNodePtr section = Dokument();
  IXMLDOMDocumentPtr fremd;
  ASSERT_EQ(fremd.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
  ASSERT_EQ(fremd->loadXML(L"<Fremd/>"), VARIANT_TRUE);
  EXPECT_THROW(WriteBedarfswerte(xml, fremd->GetdocumentElement()), _com_error);
  EXPECT_EQ(fremd->GetdocumentElement()->GetchildNodes()->Getlength(), 0);
  EXPECT_EQ(section->GetchildNodes()->Getlength(), 0);
  // A missing variant is reported as E_POINTER before the first element is added. The try block is
  // used in place of EXPECT_THROW because the error code itself is checked, and ADD_FAILURE
  // catches the case that nothing is thrown.
  xml.m_pVariante = nullptr;
  try {
    WriteBedarfswerte(xml, section);
    ADD_FAILURE() << "no variant";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
  EXPECT_EQ(section->GetchildNodes()->Getlength(), 0);
  xml.m_pVariante = &v;
}

TEST_F(BedarfswerteTest, AnbaugradUndLuftdichtheitNachCode) {
  struct Fall {
    int code;
    const wchar_t* anbau;
    const wchar_t* dichtheit;
  } const faelle[] = {
      {0, L"freistehend", L"normal"},          {1, L"einseitig angebaut", L"geprüft"},
      {2, L"zweiseitig angebaut", L"undicht"}, {3, L"freistehend", L""},
      {-1, L"freistehend", L""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.code);
    // One code drives both fields in each row. For codes outside 0 to 2 they part: the attachment
    // falls back to "freistehend", while the airtightness becomes an empty text.
    v.m_nGebaeudeLage = f.code;
    v.m_nDichtheit = f.code;
    const Zeilen z = Abschnitt();
    EXPECT_EQ(Text(z, L"Wohngebaeude-Anbaugrad"), f.anbau);
    EXPECT_EQ(Text(z, L"Luftdichtheit"), f.dichtheit);
  }
}

TEST_F(BedarfswerteTest, OhneAnlagenverfahrenKeineAnlagenAberAlleEinzelwerte) {
  // The lines are still in the variant's lists, but with method 1 they are not read. The single
  // values stay in the section with what remains when there is no line: storage sums of 0, an
  // empty design temperature, and true for both questions that one line outside or without
  // circulation would turn to false.
  v.enAnlagenVerfahren = 1;
  v.DeleteBauteile();
  const Zeilen z = Abschnitt();
  EXPECT_EQ(Anzahl(z, L"Bauteil-Opak") + Anzahl(z, L"Bauteil-Transparent") + Anzahl(z, L"Bauteil-Dach"), 0);
  EXPECT_EQ(Anzahl(z, L"Heizungsanlage"), 0);
  EXPECT_EQ(Anzahl(z, L"Trinkwarmwasseranlage"), 0);
  EXPECT_EQ(Text(z, L"Pufferspeicher-Nenninhalt"), L"0");
  EXPECT_EQ(Text(z, L"Heizkreisauslegungstemperatur"), L"");
  EXPECT_EQ(Text(z, L"Heizungsanlage-innerhalb-Huelle"), L"true");
  EXPECT_EQ(Text(z, L"Trinkwarmwasserspeicher-Nenninhalt"), L"0");
  EXPECT_EQ(Text(z, L"Trinkwarmwasserverteilung-Zirkulation"), L"true");
  // No carrier: one empty list element, which the schema then refuses.
  EXPECT_EQ(Anzahl(z, L"Energietraeger-Liste"), 1);
  EXPECT_EQ(Text(z, L"Energietraeger-Liste"), L"");
}

TEST_F(BedarfswerteTest, DiagrammBeschreibtGenauSeineStraenge) {
  CKalmHeizungStrang* diagrammHz = Hz();
  Erzeuger(diagrammHz->GrundErzeuger, 4, 256, 9);  // air/water heat pump
  diagrammHz->GrundEnergietraeger = 4;
  CKalmTrinkwasserStrang* diagrammTw = Tw();
  Erzeuger(diagrammTw->GrundErzeuger, 16, 0, 3);
  // Hz and Tw also put the new lines into the variant's lists, so the lists are emptied here and
  // the lines of the sample go with them. With method 3 only the two diagram pointers count. One
  // heating element is the result, because Hz leaves the solar support switched off.
  v.m_HzStraenge.RemoveAll();
  v.m_TwStraenge.RemoveAll();
  v.m_Diagramm.pHzStrang = diagrammHz;
  v.m_Diagramm.pTwStrang = diagrammTw;
  v.enAnlagenVerfahren = 3;
  const Zeilen z = Abschnitt();
  EXPECT_EQ(Anzahl(z, L"Heizungsanlage"), 1);
  EXPECT_EQ(Anzahl(z, L"Trinkwarmwasseranlage"), 1);
  // The text of the container is all its values joined, so the construction is looked for inside
  // it.
  EXPECT_NE(Text(z, L"Heizungsanlage").find(L"Elektrisch betriebene Luft/Wasser-Heizungswärmepumpe"),
            std::wstring::npos);
  EXPECT_NE(Text(z, L"Trinkwarmwasseranlage").find(L"Elektro-Speicher"), std::wstring::npos);
}

// ---- components ------------------------------------------------------------------------

TEST_F(BedarfswerteTest, KategorieNachArtRichtungGrenzeUndGs) {
  // Codes follow from kind and orientation. An outside wall is 1 plus the orientation, so north
  // (1) gives 2 and east (3) gives 4; a window is 15 plus the orientation, so north-west (8) gives
  // 23. Horizontal is 9: a window becomes roof window 15, while a wall with that orientation is
  // not written.
  struct Fall {
    int art, grenze, richtung;
    const wchar_t* gs;
    int code;  // -1: not written
    const wchar_t* ausrichtung;
    const wchar_t* grenztAn;
  } const faelle[] = {
      {1, 0, 8, L"0", 23, L"NW", L"Aussenluft"},  // window north-west
      {1, 0, 9, L"0", 15, L"HOR", L"Aussenluft"},  // horizontal window: roof window
      {1, 0, 0, L"0", -1, L"", L""},
      {2, 0, 3, L"0.5", 18, L"O", L"Aussenluft"},  // wall with gs: transparent by orientation
      {2, 0, 3, L"0", 4, L"O", L"Aussenluft"},    // without: wall to outside air
      {2, 0, 9, L"0", -1, L"", L""},
      {3, 0, 1, L"0", 2, L"N", L"Aussenluft"},
      {3, 0, 9, L"0", -1, L"", L""},
      {3, 2, 1, L"0", 11, L"N", L"Erdreich"},
      {3, 17, 1, L"0", 10, L"N", L"Erdreich"},  // a ground variant: other temperature, yet ground
      {3, 5, 1, L"0", 10, L"N", L"Raumluft"},
      {4, 0, 9, L"0", 0, L"HOR", L"Aussenluft"},
      {4, 5, 9, L"0", 1, L"HOR", L"Raumluft"},
      {9, 0, 9, L"0", 0, L"HOR", L"Aussenluft"},
      {9, 3, 9, L"0", 1, L"HOR", L"Raumluft"},
      {5, 3, 1, L"0", 10, L"N", L"Raumluft"},
      {6, 3, 1, L"0", 10, L"N", L"Raumluft"},
      {7, 3, 1, L"0", 10, L"N", L"Raumluft"},
      {8, 0, 9, L"0", 12, L"HOR", L"Aussenluft"},
      {8, 2, 9, L"0", 14, L"HOR", L"Erdreich"},
      {8, 16, 9, L"0", 13, L"HOR", L"Erdreich"},
      {12, 0, 9, L"0.4", 15, L"HOR", L"Aussenluft"},
      {0, 0, 1, L"0", -1, L"", L""},
      {10, 0, 1, L"0", -1, L"", L""},
      {11, 0, 1, L"0", -1, L"", L""},
      {13, 0, 1, L"0", -1, L"", L""},
  };
  {
    // A component the host finds invalid (a width that is no number) is left out.
    v.DeleteBauteile();
    Bauteil(3, 0, 1, L"", 0.5, 10.0)->SetBreite(CValString(L"zwei"));
    xmlBauteilListe liste;
    EXPECT_EQ(CollectBauteile(xml, liste), 0);
  }
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "Art " << f.art << ", Grenze " << f.grenze << ", Richtung " << f.richtung);
    // Each row starts from an empty list, so the entry at index 0 is the component of this row.
    v.DeleteBauteile();
    Bauteil(f.art, f.grenze, f.richtung, L"", 0.5, 10.0, f.gs);
    xmlBauteilListe liste;
    const int n = CollectBauteile(xml, liste);
    // For a kind or orientation without a category, the component is left out of the list; it does
    // not get a code of −1. The loop goes on before anything reads the empty list.
    if (f.code < 0) {
      EXPECT_EQ(n, 0);
      continue;
    }
    ASSERT_EQ(n, 1);
    // Code and boundary text are decided separately. Boundary 17 gives a wall code 10, other
    // temperature, and still the text "Erdreich"; boundary 2 gives code 11 and the same text.
    EXPECT_EQ(liste[0].Code, f.code);
    EXPECT_EQ(GetAusrichtungText(liste[0].Ausrichtung), CString(f.ausrichtung));
    EXPECT_EQ(GetGrenztAnText(liste[0].Grenze), CString(f.grenztAn));
    // The g-value is kept from code 15 upwards, which are the transparent categories. For kind 2
    // it also decides the category: with 0.5 the wall to the east is window code 18, with 0 it is
    // wall code 4.
    EXPECT_DOUBLE_EQ(liste[0].g, f.code >= 15 ? _wtof(f.gs) : 0.0);  // gs is kept as a fraction
  }
}

TEST_F(BedarfswerteTest, TeilbauteileFolgenIhremHauptbauteil) {
  v.DeleteBauteile();
  // Orientation 10 means that the part takes the direction of the last main component before it.
  // Seven components go in and six come out: the window "vorne" has no main component and is
  // dropped. The door "Tür" follows a window but still takes south from the wall, since a part
  // does not become a main component itself.
  Bauteil(1, 0, 10, L"vorne", 1.3, 2.0);  // first in the list: no main component
  Bauteil(5, 3, 10, L"Tür vorne", 1.8, 2.0);  // orientation ignored by its kind: kept
  Bauteil(3, 0, 5, L"Wand", 0.3, 30.0);
  Bauteil(1, 0, 10, L"Fenster", 1.1, 4.0);  // in the south wall
  Bauteil(2, 0, 10, L"Tür", 1.5, 2.0);     // a door of the wall: opaque, south
  Bauteil(4, 0, 9, L"Dach", 0.2, 50.0);
  Bauteil(1, 0, 10, L"Dachfenster", 1.4, 1.0);  // in the roof: horizontal
  xmlBauteilListe liste;
  ASSERT_EQ(CollectBauteile(xml, liste), 6);
  struct Erwartet {
    const wchar_t* name;
    int code;
    const wchar_t* ausrichtung;
  } const erwartet[] = {
      {L"Dach", 0, L"HOR"},  {L"Wand", 6, L"S"},          {L"Tür", 6, L"S"},
      {L"Tür vorne", 10, L""}, {L"Dachfenster", 15, L"HOR"}, {L"Fenster", 20, L"S"},
  };
  // The collected list is in code order, 0, 6, 6, 10, 15, 20, so the roof comes first here. Wall
  // and door share code 6 and keep the order of their input.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(liste[i].Name, CString(erwartet[i].name));
    EXPECT_EQ(liste[i].Code, erwartet[i].code);
    EXPECT_EQ(GetAusrichtungText(liste[i].Ausrichtung), CString(erwartet[i].ausrichtung));
  }
  // Written: opaque first (wall, door, the other door), windows, the roof last.
  IXMLDOMNodePtr section = Dokument();
  // Writing does not simply follow the collected order: the roof has the lowest code but is
  // written last, after the opaque and the transparent components.
  WriteBauteile(xml, section);
  const Zeilen z = Kinder(section);
  EXPECT_EQ(Namen(z), (std::vector<std::wstring>{L"Bauteil-Opak", L"Bauteil-Opak", L"Bauteil-Opak",
                                                 L"Bauteil-Transparent", L"Bauteil-Transparent", L"Bauteil-Dach"}));
}

// Within one code the components keep the order of the input, also in a list long enough
// that a plain sort would partition it.
TEST_F(BedarfswerteTest, GleicherCodeBehaeltDieEingabefolge) {
  v.DeleteBauteile();
  std::vector<CString> nord, sued;
  for (int i = 0; i < 40; ++i) {
    CString name;
    name.Format(L"W%02d", i);
    const bool n = i % 3 != 0;  // north walls (code 2) and south walls (code 6), mixed
    Bauteil(3, 0, n ? 1 : 5, name, 0.3, 10.0);
    (n ? nord : sued).push_back(name);
  }
  xmlBauteilListe liste;
  ASSERT_EQ(CollectBauteile(xml, liste), 40);
  // All 26 north walls must come before the 14 south walls, each group in its own input order. W00
  // is a south wall and was entered first, so it ends up at index 26.
  std::vector<CString> erwartet = nord;
  erwartet.insert(erwartet.end(), sued.begin(), sued.end());
  for (int i = 0; i < 40; ++i) EXPECT_EQ(liste[i].Name, erwartet[i]) << i;
}

TEST(Flaechenbezeichnung, NameOderBezeichnungDesCodes) {
  struct Fall {
    int code;
    const wchar_t* text;
  } const faelle[] = {
      {0, L"Dach an Außenluft"},          {1, L"Geschossdecke"},         {2, L"Wand an Außenluft Nord"},
      {3, L"Wand an Außenluft Nordost"},  {4, L"Wand an Außenluft Ost"}, {5, L"Wand an Außenluft Südost"},
      {6, L"Wand an Außenluft Süd"},      {7, L"Wand an Außenluft Südwest"}, {8, L"Wand an Außenluft West"},
      {9, L"Wand an Außenluft Nordwest"}, {10, L"Wand an andere Temperatur"},
      {11, L"Wand an Erdreich"},          {12, L"Boden an Außenluft"},   {13, L"Boden an andere Temperatur"},
      {14, L"Boden an Erdreich"},         {15, L"Dachfenster"},          {16, L"Fenster Nord"},
      {17, L"Fenster Nordost"},           {18, L"Fenster Ost"},          {19, L"Fenster Südost"},
      {20, L"Fenster Süd"},               {21, L"Fenster Südwest"},      {22, L"Fenster West"},
      {23, L"Fenster Nordwest"},          {24, L""},                     {-1, L""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.code);
    xmlBauteil bt;
    bt.Code = f.code;
    // Without a name the code supplies the text, and a code outside 0 to 23 gives an empty one. A
    // name that was entered wins in each case, even for the codes without a text.
    EXPECT_EQ(GetFlaechenbezeichnung(bt), CString(f.text));
    bt.Name = L"Nordwand EG";
    EXPECT_EQ(GetFlaechenbezeichnung(bt), CString(L"Nordwand EG"));
  }
  // The position in this array is the orientation code. 0 and 10 have no text; 10 is the code of a
  // part that follows its main component.
  const wchar_t* const richtungen[] = {L"", L"N", L"NO", L"O", L"SO", L"S", L"SW", L"W", L"NW", L"HOR", L""};
  for (int o = 0; o <= 10; ++o) EXPECT_EQ(GetAusrichtungText(o), CString(richtungen[o])) << o;
  // The two calls with 19 and 20 mark the upper edge of the boundary codes that count as ground.
  // Other codes seen here, such as 1 and 20, are indoor air.
  EXPECT_EQ(GetGrenztAnText(19), CString(L"Erdreich"));
  EXPECT_EQ(GetGrenztAnText(20), CString(L"Raumluft"));
  EXPECT_EQ(GetGrenztAnText(1), CString(L"Raumluft"));
}

// ---- systems ---------------------------------------------------------------------------

TEST_F(BedarfswerteTest, BauweiseDerWaermeerzeugerJeZeileUndFehlgriff) {
  // Class, type bits and id are all needed. In class 19 the ids 48 to 54 name special
  // constructions, but only with the fitting bit: id 49 with bit 1 is a solid fuel boiler, with
  // bit 4 a condensing one. In class 0 the bits 0x80000 mean storage heating for id 32 and
  // "Sonstiges" for id 31. A combination without a row ends in "Sonstiges".
  struct Fall {
    int klasse, bits, id;
    const wchar_t* text;
  } const faelle[] = {
      {19, 1, 48, L"Umstell-/Wechselbrandkessel"},
      {19, 1, 49, L"Feststoffkessel"},
      {19, 1, 50, L"Standard-Heizkessel als Gas-Spezial-Heizkessel"},
      {19, 8, 51, L"Niedertemperatur-Heizkessel als Gas-Spezial-Heizkessel"},
      {19, 8, 52, L"Niedertemperatur-Heizkessel als Umlaufwasserheizer"},
      {19, 1, 53, L"Standard-Heizkessel als Gebläsekessel mit Brennertausch"},
      {19, 8, 54, L"Niedertemperatur-Heizkessel als Gebläsekessel mit Brennertausch"},
      {19, 4, 60, L"Brennwertkessel (bis 1994)"},  // condensing, id outside 48 to 54
      {19, 4, 49, L"Brennwertkessel (bis 1994)"},  // id 49 needs bit 1
      {19, 1, 60, L"Standard-Heizkessel als Gebläsekessel"},
      {19, 8, 60, L"Sonstiges"},  // low temperature outside 51, 52, 54
      {2, 1, 5, L"Standard-Heizkessel (ab 1995)"},
      {2, 16, 5, L"Niedertemperatur-Heizkessel (ab 1995)"},
      {2, 32, 5, L"Brennwertkessel (ab 1995)"},
      {2, 0, 5, L"Brennwertkessel-verbessert"},
      {3, 0x400000, 5, L"Biomasse-Wärmeerzeuger"},
      {3, 1, 5, L"Sonstiges"},
      {11, 0, 5, L"Solare Heizungsunterstützung"},
      {4, 256, 5, L"Elektrisch betriebene Luft/Wasser-Heizungswärmepumpe"},
      {5, 512, 5, L"Elektrisch betriebene Abluft/Wasser-Heizungswärmepumpe"},
      {6, 128, 5, L"Elektrisch betriebene Wasser/Wasser-Heizungswärmepumpe"},
      {7, 64, 5, L"Elektrisch betriebene Sole/Wasser-Heizungswärmepumpe"},
      {7, 1, 5, L"Sonstiges"},
      {0, 0, 18, L"Dezentrale Kraft-Wärme-Kopplung"},
      {0, 8192, 5, L"Fern-/Nahwärme"},
      {12, 16384, 5, L"Fern-/Nahwärme"},
      {0, 0x40000, 31, L"Zentral elektrisch beheizte Wärmeerzeuger"},
      {0, 0x800000, 31, L"Dezentrales elektrisches Direktheizgerät"},
      {0, 0x80000, 32, L"Dezentrale Elektro-Speicherheizung"},
      {0, 0x2000000, 55, L"Dezentrale Kraft-Wärme-Kopplung"},
      {0, 0x80000, 31, L"Sonstiges"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.klasse << "/" << f.bits << "/" << f.id);
    CKalmErzeuger e;
    Erzeuger(e, f.klasse, f.bits, f.id);
    EXPECT_EQ(GetWaermeerzeugerBauweise(xml, e), CString(f.text));
  }
}

TEST_F(BedarfswerteTest, BauweiseDerTrinkwassererzeuger) {
  // The class is decisive before the bits: 0x800000 gives a gas storage heater in class 17 and an
  // electric instantaneous heater in class 2. The flag beheizt separates the two readings of class
  // 16, a store heated by the heating system and an electric one.
  struct Fall {
    int klasse, bits;
    bool beheizt;
    const wchar_t* text;
  } const faelle[] = {
      {16, 0, true, L"über Heizungsanlage beheizter Speicher"},
      {16, 0, false, L"Elektro-Speicher"},
      {2, 0x20000, false, L"Elektro-Speicher"},
      {10, 0, false, L"Direkt beheizter Trinkwarmwasserspeicher (Gas)"},
      {17, 0x800000, false, L"Direkt beheizter Trinkwarmwasserspeicher (Gas)"},
      {2, 0x800000, false, L"Elektro-Durchlauferhitzer"},
      {2, 4, false, L"Sonstiges"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    CKalmErzeuger e;
    Erzeuger(e, f.klasse, f.bits, 3);
    EXPECT_EQ(GetTrinkwassererzeugerBauweise(xml, e, f.beheizt), CString(f.text));
  }
}

TEST_F(BedarfswerteTest, AuslegungstemperaturDerErstenLinieHalbAufGerundet) {
  // The flow temperature is rounded to whole degrees and then goes to the first step that holds
  // it, with upper limits 35, 55, 70 and 90. 35.4 becomes 35 and stays in 35/28, 35.5 becomes 36
  // and moves on to 55/45. 90.6 becomes 91, above the last step, and gives an empty text.
  struct Fall {
    double vorlauf;
    const wchar_t* text;
  } const faelle[] = {
      {35.4, L"35/28"}, {35.5, L"55/45"}, {55.5, L"70/55"}, {70.5, L"90/70"}, {90.4, L"90/70"}, {90.6, L""},
  };
  CKalmHeizungStrang* zweite = Hz();
  zweite->VorlaufTemperatur = 35.0;  // only the first line counts
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.vorlauf);
    hz_[0]->VorlaufTemperatur = f.vorlauf;
    EXPECT_EQ(GetAuslegungstemperaturText(xml), CString(f.text));
  }
  v.m_HzStraenge.RemoveAll();
  EXPECT_EQ(GetAuslegungstemperaturText(xml), CString());
}

TEST_F(BedarfswerteTest, SpeichersummenUndFlagsUeberAlleLinien) {
  CKalmHeizungStrang* zweite = Hz();
  Erzeuger(zweite->GrundErzeuger, 2, 4, 5);
  zweite->FilterSpeicher.Wert = 50.0;
  // The flag for standing outside is set together with a peak generator, because it counts only
  // when that generator exists. Removing the generator below while the flag stays set must turn
  // the answer back to true.
  zweite->SpitzenErzeugerAusserhalb = 1;
  Erzeuger(zweite->SpitzenErzeuger, 2, 1, 6);
  zweite->GrundErzeugerAusserhalb = 0;
  EXPECT_DOUBLE_EQ(GetPufferspeicherVolumen(xml), 250.0);  // 200 + 50
  // The second line's peak boiler stands outside, though every basic generator is inside.
  EXPECT_EQ(GetHeizungInnerhalbHuelleText(xml), CString(L"false"));
  zweite->SpitzenErzeuger.Id = 0;  // no peak generator: its flag no longer counts
  EXPECT_EQ(GetHeizungInnerhalbHuelleText(xml), CString(L"true"));

  // A solar line stores 2 A^0.9 + 6 A^0.7 litres, A = 2 lines × 0.5 × 150 m² = 150 m²:
  // 181.77 + 200.18 = 381.94 l, with the first line's 150 l: 531.94 l.
  CKalmTrinkwasserStrang* solar = Tw();
  solar->Anzahl = 2;
  solar->Anteil = 0.5;
  solar->Solaranlage.Id = 4;
  // One line without circulation is enough to make the answer for the whole building false,
  // although the first line has it.
  solar->Zirkulation = 0;
  EXPECT_NEAR(GetTrinkwasserspeicherVolumen(xml), 531.94, 0.01);
  EXPECT_EQ(GetZirkulationText(xml), CString(L"false"));
}

TEST_F(BedarfswerteTest, LinieMitGrundSpitzeUndSolarSchreibtDreiAnlagen) {
  CKalmHeizungStrang* hz = hz_[0].get();
  // The count is written into each element of the line, so three equal lines give one element per
  // generator with the number 3 and not three copies. The order is basic generator, peak
  // generator, solar support.
  hz->Anzahl = 3;
  Erzeuger(hz->SpitzenErzeuger, 2, 1, 6);
  // An unknown carrier is still written, as "Sonstiges" with emission factor 0, while the primary
  // energy factor 1.30 comes from the line's own results. The power of 8.6 is rounded up to 9.
  hz->SpitzenEnergietraeger = 99;  // a carrier the fuel choice does not know
  hz->SpitzenErzeuger.SetRechenQN(8.6);
  hz->Ergebnis.fp[1] = 1.3;
  v.m_Brennstoffe.Liste[0].CO2 = 240.9;  // gas: the factor is cut, not rounded
  IXMLDOMNodePtr section = Dokument();
  WriteHeizungsanlagen(xml, section);
  IXMLDOMNodeListPtr kinder = section->GetchildNodes();
  ASSERT_EQ(kinder->Getlength(), 3);
  EXPECT_EQ(Text(Kinder(kinder->Getitem(0)), L"Emissionsfaktor"), L"240");
  EXPECT_EQ(Kinder(kinder->Getitem(1)),
            (Zeilen{{L"Waermeerzeuger-Bauweise-4701", L"Standard-Heizkessel (ab 1995)"}, {L"Nennleistung", L"9"},
                    {L"Waermeerzeuger-Baujahr", L"2020"}, {L"Anzahl-baugleiche", L"3"},
                    {L"Energietraeger", L"Sonstiges"}, {L"Primaerenergiefaktor", L"1.30"}, {L"Emissionsfaktor", L"0"}}));
  for (long i = 0; i < 3; ++i) EXPECT_EQ(Text(Kinder(kinder->Getitem(i)), L"Anzahl-baugleiche"), L"3");
}

// ---- carriers and renewables -----------------------------------------------------------

TEST_F(BedarfswerteTest, JederEnergietraegerTextStehtImSchemaSeinerAusgabe) {
  // The permitted texts are read from the schemas themselves, so the test compares the writer with
  // what the check will accept and not with a second list kept by hand. The asserts on empty lists
  // stop the test early when a schema could not be read.
  const std::vector<CString> geg = kalm::test::SchemaEnumeration(kalm::test::kSchemaGEG2020, "Energietraeger-enum");
  const std::vector<CString> alt = kalm::test::SchemaEnumeration(kalm::test::kSchema2016, "Energietraeger-enum");
  ASSERT_FALSE(geg.empty());
  ASSERT_FALSE(alt.empty());
  auto imSchema = [](const std::vector<CString>& liste, const CString& text) {
    return std::find(liste.begin(), liste.end(), text) != liste.end();
  };
  // "Sonstiges" is no GEG 2020 carrier; these fuels keep it (the schema check names it).
  const int sonstigesGEG[] = {-1, 18, 26};
  // The run starts at −1, an index without a fuel, and takes in each index up to 26. In the older
  // edition every result must be in the schema, "Sonstiges" included.
  for (int index = -1; index <= 26; ++index) {
    SCOPED_TRACE(index);
    v.enRegelwerk = 2;
    const CString textGEG = GetEnergietraegerText(xml, index);
    const bool ohne = std::find(std::begin(sonstigesGEG), std::end(sonstigesGEG), index) != std::end(sonstigesGEG);
    if (ohne) {
      EXPECT_EQ(textGEG, CString(L"Sonstiges"));
    } else {
      EXPECT_TRUE(imSchema(geg, textGEG)) << U8(textGEG);
    }
    v.enRegelwerk = 1;
    EXPECT_TRUE(imSchema(alt, GetEnergietraegerText(xml, index))) << U8(GetEnergietraegerText(xml, index));
  }
  struct Fall {
    int index;
    const wchar_t* geg;
    const wchar_t* alt;
  } const stichproben[] = {
      {0, L"Heizöl", L"Heizöl EL"},
      {10, L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff (Stein-/Braunkohle) bzw. Energieträger",
       L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff"},
      {12, L"Strom netzbezogen", L"allgemeiner Strommix"},
      {17, L"Strom gebäudenah erzeugt (aus Photovoltaik, Windkraft)", L"Sonstiges"},
      {19, L"Bioöl, gebäudenah erzeugt", L"Bioöl"},
      {23, L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff (Gasförmige und flüssige Brennstoffe) bzw. Energieträger",
       L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff"},
      {25, L"Strom gebäudenah erzeugt (aus Photovoltaik, Windkraft)", L"Sonstiges"},
  };
  for (const Fall& f : stichproben) {
    SCOPED_TRACE(f.index);
    v.enRegelwerk = 2;
    EXPECT_EQ(GetEnergietraegerText(xml, f.index), CString(f.geg));
    v.enRegelwerk = 0;
    EXPECT_EQ(GetEnergietraegerText(xml, f.index), CString(f.alt));
  }
}

TEST_F(BedarfswerteTest, EnergietraegerZusammengefasstNachText) {
  struct Fall {
    const char* name;
    std::vector<int> traeger;  // basic generators' carriers, one line each; 0: a gas peak boiler on the last
    std::vector<std::pair<std::wstring, std::wstring>> erwartet;  // text, heating
  } const faelle[] = {
      // Two gas lines: one carrier, 100 + 100 heating, the first line's f_p 1.10.
      {"zwei Gaslinien", {2, 2}, {{L"Erdgas", L"200.00"}}},
      // A heat pump with a gas peak boiler: electricity first.
      {"Wärmepumpe und Gasspitze", {4, 0}, {{L"Strom netzbezogen", L"100.00"}, {L"Erdgas", L"30.00"}}},
      // Solar, geothermal and ambient heat are one GEG carrier.
      {"Wärme", {8, 16, 32}, {{L"Wärme (Erdwärme, Geothermie, Solarthermie, Umgebungswärme)", L"300.00"}}},
      // A generator whose type the fuel choice does not know adds no carrier.
      {"ohne Träger", {2, 99}, {{L"Erdgas", L"100.00"}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v.m_HzStraenge.RemoveAll();
    double fp = 1.1;
    for (int traeger : f.traeger) {
      // The 0 adds no line. It gives the line before it a gas peak generator with its own factor
      // and 30 kWh/(m²a) in entry 1, so a row must not begin with 0.
      if (traeger == 0) {
        CKalmHeizungStrang& letzte = *v.m_HzStraenge[v.m_HzStraenge.GetSize() - 1];
        Erzeuger(letzte.SpitzenErzeuger, 2, 4, 6);
        letzte.SpitzenEnergietraeger = 2;
        letzte.Ergebnis.fp[1] = 1.1;
        letzte.Ergebnis.qE[1] = 30.0;
        continue;
      }
      CKalmHeizungStrang* s = Hz();
      Erzeuger(s->GrundErzeuger, 2, 4, 5);
      s->GrundEnergietraeger = traeger;
      s->SpitzenErzeuger.Id = 0;
      s->Ergebnis.fp[0] = fp;
      s->Ergebnis.qE[0] = 100.0;
      fp += 0.5;  // later lines' factors must not replace the first
    }
    // Each row gets a new section, as the writer adds to what is there and the elements of the row
    // before would be counted again.
    IXMLDOMNodePtr section = Dokument();
    EXPECT_TRUE(WriteEnergietraegerListe(xml, section));
    const Zeilen listen = Kinder(section);
    // The number of elements is checked before the loop, so the indexes below stay within the
    // children. In the last row the unknown carrier 99 brings no element, and its 100 kWh/(m²a)
    // are not added to the gas either.
    ASSERT_EQ(listen.size(), f.erwartet.size());
    IXMLDOMNodeListPtr kinder = section->GetchildNodes();
    for (std::size_t i = 0; i < f.erwartet.size(); ++i) {
      const Zeilen z = Kinder(kinder->Getitem(static_cast<long>(i)));
      EXPECT_EQ(Text(z, L"Energietraegerbezeichnung"), f.erwartet[i].first);
      EXPECT_EQ(Text(z, L"Endenergiebedarf-Heizung-spezifisch"), f.erwartet[i].second);
      EXPECT_EQ(Text(z, L"Endenergiebedarf-Energietraeger-Gesamtgebaeude-spezifisch"), f.erwartet[i].second);
    }
    // The lines have the factors 1.10, 1.60 and 2.10 in turn. A merged carrier must show 1.10, the
    // factor of its first line, and no mean or last value.
    EXPECT_EQ(Text(Kinder(kinder->Getitem(0)), L"Primaerenergiefaktor"), L"1.10");
  }
}

TEST_F(BedarfswerteTest, FindenUndLeerenDerTraegerliste) {
  EnergietraegerListe liste;
  CBrennstoff gas;
  gas.Index = 1;
  AddEnergietraeger(xml, gas, 1.1, 10.0, 0.0, 0.0, liste);
  // The same fuel again adds its demand, 10 + 5 = 15, but its factor 9.9 is ignored because the
  // entry already has 1.1.
  AddEnergietraeger(xml, gas, 9.9, 5.0, 0.0, 0.0, liste);
  ASSERT_EQ(liste.GetSize(), 1);
  EXPECT_DOUBLE_EQ(liste[0]->Heizung, 15.0);
  EXPECT_DOUBLE_EQ(liste[0]->Fp, 1.1);
  EXPECT_TRUE(ContainsEnergietraeger(xml, L"Erdgas", liste));
  EXPECT_FALSE(ContainsEnergietraeger(xml, L"erdgas", liste));  // case-sensitive
  EXPECT_EQ(FindEnergietraeger(xml, L"", liste), nullptr);
  // The list holds pointers to the entries that AddEnergietraeger put there, so it is emptied
  // through this function and not by RemoveAll. The call after it shows that a null parent is
  // answered with false and not with an exception.
  ClearEnergietraegerListe(xml, liste);
  EXPECT_EQ(liste.GetSize(), 0);
  EXPECT_FALSE(WriteEnergietraegerListe(xml, IXMLDOMNodePtr()));
}

TEST_F(BedarfswerteTest, ErneuerbareUndPflichtGEG) {
  using A = enRegenerativArt;
  struct Fall {
    const char* name;
    double solarAnteil, solarErfuellung, holzAnteil, holzErfuellung;
    std::vector<std::pair<std::wstring, std::wstring>> erwartet;
  } const faelle[] = {
      // 60 + 50 is capped at F = 100: no tightening; shares above 100 written as 100.
      {"erfuellt", 120.0, 60.0, 30.0, 50.0,
       {{L"Art-der-Nutzung-erneuerbaren-Energie-1", L"solarthermische Anlagen"},
        {L"Deckungsanteil-1", L"100"},
        {L"Anteil-der-Pflichterfuellung-1", L"60"},
        {L"Art-der-Nutzung-erneuerbaren-Energie-2", L"feste Biomasse"},
        {L"Deckungsanteil-2", L"30"},
        {L"Anteil-der-Pflichterfuellung-2", L"50"},
        {L"verschaerft-nach-GEG-45-eingehalten", L"true"},
        {L"nicht-verschaerft-nach-GEG-34", L"true"},
        {L"spezifischer-Transmissionswaermeverlust-verschaerft", L"0.45"}}},
      // 60.000000000001 + 39.99999999999 = 99.999999999991: 100 within 1e-10, no tightening.
      {"erfuellt bis auf Rundung", 50.0, 60.000000000001, 20.0, 39.99999999999,
       {{L"Art-der-Nutzung-erneuerbaren-Energie-1", L"solarthermische Anlagen"},
        {L"Deckungsanteil-1", L"50"},
        {L"Anteil-der-Pflichterfuellung-1", L"60"},
        {L"Art-der-Nutzung-erneuerbaren-Energie-2", L"feste Biomasse"},
        {L"Deckungsanteil-2", L"20"},
        {L"Anteil-der-Pflichterfuellung-2", L"40"},
        {L"verschaerft-nach-GEG-45-eingehalten", L"true"},
        {L"nicht-verschaerft-nach-GEG-34", L"true"},
        {L"spezifischer-Transmissionswaermeverlust-verschaerft", L"0.45"}}},
      // One kind with 40 %: F = 40; the second slot saves energy.
      {"teilweise", 15.0, 40.0, 0.0, 0.0,
       {{L"Art-der-Nutzung-erneuerbaren-Energie-1", L"solarthermische Anlagen"},
        {L"Deckungsanteil-1", L"15"},
        {L"Anteil-der-Pflichterfuellung-1", L"40"},
        {L"Art-der-Nutzung-erneuerbaren-Energie-2", L"Maßnahmen zur Einsparung von Energie"},
        {L"Deckungsanteil-2", L"0"},
        {L"Anteil-der-Pflichterfuellung-2", L"0"},
        {L"verschaerft-nach-GEG-45-eingehalten", L"true"},
        {L"verschaerft-nach-GEG-34", L"40"},
        {L"Anforderung-nach-GEG-16-unterschritten", L"20"},
        {L"spezifischer-Transmissionswaermeverlust-verschaerft", L"0.45"}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The reset removes the photovoltaic fulfilment of the sample and the values of the row
    // before, so F is the sum of just the two kinds set here: 60 + 50 in the first row, 40 + 0 in
    // the last.
    v.m_Regenerativ.Reset();
    Anteil(v.m_Regenerativ, A::Solarthermie) = f.solarAnteil;
    Erfuellung(v.m_Regenerativ, A::Solarthermie) = f.solarErfuellung;
    Anteil(v.m_Regenerativ, A::BiomasseFest) = f.holzAnteil;
    Erfuellung(v.m_Regenerativ, A::BiomasseFest) = f.holzErfuellung;
    IXMLDOMNodePtr section = Dokument();
    WriteErneuerbareEnergien(xml, section);
    // The full list of pairs is compared. This also proves that the element for the tightening and
    // the one saying that none applies exclude each other, and that the shortfall of 20 % is
    // written only beside a tightening.
    EXPECT_EQ(Kinder(section), Zeilen(f.erwartet.begin(), f.erwartet.end()));
  }
}

TEST_F(BedarfswerteTest, PflichtGEGOhneHoechstwertUndUeberschritten) {
  // The envelope check is still passed, but one failed maximum is enough to report the tightened
  // requirement as not met.
  Status(enRechenStatus::QpMaxAngewandt, 0);
  v.m_dHTMaxTabelle = 0.0;  // no maximum: nothing to fall short of
  IXMLDOMNodePtr section = Dokument();
  WriteErneuerbareEnergien(xml, section);
  Zeilen z = Kinder(section);
  EXPECT_EQ(Text(z, L"verschaerft-nach-GEG-45-eingehalten"), L"false");
  EXPECT_EQ(Text(z, L"Anforderung-nach-GEG-16-unterschritten"), L"0");
  // (0.35 − 0.40) / 0.35 would be about −14 %. The element reports a shortfall, so a negative
  // value is written as 0.
  v.m_dHTMaxTabelle = 0.35;  // H_T' 0.40 above the maximum: at least 0
  section = Dokument();
  WriteErneuerbareEnergien(xml, section);
  EXPECT_EQ(Text(Kinder(section), L"Anforderung-nach-GEG-16-unterschritten"), L"0");
}

TEST_F(BedarfswerteTest, ErneuerbareUndPflichtAeltererAusgaben) {
  using A = enRegenerativArt;
  v.enRegelwerk = 1;
  v.m_Regenerativ.Reset();
  // The four shares 10, 20, 5 and 4 decide which kinds are present but are not written in this
  // edition. Each Deckungsanteil holds the fulfilment: 150 is capped to 100, and 30 and 10 stay as
  // they are. Solid biomass is fourth in the order of kinds and falls away.
  Anteil(v.m_Regenerativ, A::Solarthermie) = 10.0;
  Erfuellung(v.m_Regenerativ, A::Solarthermie) = 150.0;
  Anteil(v.m_Regenerativ, A::Geothermie) = 20.0;
  Erfuellung(v.m_Regenerativ, A::Geothermie) = 30.0;
  Anteil(v.m_Regenerativ, A::Umweltwaerme) = 5.0;
  Erfuellung(v.m_Regenerativ, A::Umweltwaerme) = 10.0;
  Anteil(v.m_Regenerativ, A::BiomasseFest) = 4.0;  // the fourth kind: not written
  Erfuellung(v.m_Regenerativ, A::BiomasseFest) = 0.04;
  // Up to three kinds, fulfilment first in this wording, capped at 100; the renewables
  // meet the obligation, so nothing follows them.
  Status(enRechenStatus::Regenerativ, 1);
  IXMLDOMNodePtr section = Dokument();
  WriteErneuerbareEnergien(xml, section);
  const Zeilen erwartet = {
      {L"EEWaermeG-Nutzung-1", L"Solarthermie"}, {L"Deckungsanteil-1", L"100"},
      {L"EEWaermeG-Nutzung-2", L"Geothermie"},   {L"Deckungsanteil-2", L"30"},
      {L"EEWaermeG-Nutzung-3", L"Umweltwärme"},  {L"Deckungsanteil-3", L"10"},
  };
  EXPECT_EQ(Kinder(section), erwartet);
  // An existing building short of renewables: no obligation elements either.
  v.enGebaeudeZustand = 1;
  Status(enRechenStatus::Regenerativ, 0);
  section = Dokument();
  WriteErneuerbareEnergien(xml, section);
  EXPECT_EQ(Kinder(section), erwartet);
  // With an empty record the section gets no element at all, in contrast to the GEG edition, which
  // fills both slots with energy saving.
  v.m_Regenerativ.Reset();
  section = Dokument();
  WriteErneuerbareEnergien(xml, section);
  EXPECT_TRUE(Kinder(section).empty());
}

}  // namespace

namespace {

// A_N is asked quietly for the volume and the figures per A_N, aloud for the maxima beside
// a twin, for the GEG total final energy and for the storage volumes: only then the pane
// shows the missing area.
TEST_F(BedarfswerteTest, FehlendeNutzflaecheNurDortGemeldetWoLautGefragt) {
  struct Fall {
    const char* name;
    int regelwerk;
    bool straenge, zwilling;
    bool gemeldet;
  } const faelle[] = {
      {"2014 mit Linien", 1, true, false, true},  // first: the cases after it remove the lines
      {"2014 ohne Linien und Zwilling", 1, false, false, false},
      {"GEG ohne Linien und Zwilling", 2, false, false, true},  // the total final energy
      {"GEG mit Zwilling", 2, false, true, true},
  };
  // The area is removed once for all rows, while edition, lines and twin change per row. The quick
  // entry keeps nothing else to derive it from.
  v.m_dSeAN = 0.0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v.enRegelwerk = f.regelwerk;
    // The removal lasts for the rest of the loop, so rows with lines have to stay in front. The
    // lines themselves remain in hz_ and tw_.
    if (!f.straenge) {
      v.m_HzStraenge.RemoveAll();
      v.m_TwStraenge.RemoveAll();
    }
    // On the first pass there is no twin, and deleting a null pointer does nothing. Later passes
    // must free the old one before Zwilling overwrites the pointer.
    delete v.m_pReferenz;
    v.m_pReferenz = nullptr;
    if (f.zwilling) Zwilling(80.0, 20.0);
    // The output lines add up over the calls, so without this a message from an earlier row would
    // count for the next one.
    kalm::host::ClearRecords();
    const Zeilen z = Abschnitt();
    bool gemeldet = false;
    for (const kalm::host::OutputLine& zeile : kalm::host::GetRecords().outputLines) {
      // Find returns the position or −1, so the message may stand anywhere within a line, for
      // instance after a prefix.
      gemeldet = gemeldet || zeile.text.Find(L"Die Gebäude-Nutzfläche ist noch nicht angegeben worden.") >= 0;
    }
    EXPECT_EQ(gemeldet, f.gemeldet);
    // No A_N: no figure per A_N.
    EXPECT_EQ(Text(z, L"Primaerenergiebedarf"), f.regelwerk == 2 ? L"0.00" : L"0.0");
  }
}

}  // namespace

namespace {

// The sample building calculated as kalm calc does, its section in the GEG 2020 frame: the
// document passes the schema, and the figures are the sample's.
TEST(BedarfswerteMuster, BoxHouseGueltigMitSeinenWerten) {
  // Other tests of this program may have loaded catalogue fixtures; calculate with the real ones.
  FreeAlleKataloge();
  // Freeing the catalogues alone is not enough: this flag records that they are loaded, and only
  // when it is false can the calculation load them again.
  g_bKatalogeGeladen = false;
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(KALM_SHARED_SCHEMAS).c_str()),
                                                  kExchangeSettingsKey, kSchemaFolderValue));
  // The class for buildings is registered before NewGebaeude is called, so that the new building
  // is created as a CKalmGebElex and brings the variant that is fetched below.
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  CProjekt* projekt = kalm::host::NewProject();
  projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
  CKalmVariante* v = GetVarianteAt(0);
  ASSERT_NE(v, nullptr);
  std::string fehler;
  const char* src = std::getenv("KALM_TEST_SRC");
  ASSERT_TRUE(kalm::beispiel::BaueGebaeudeAusDatei(
      *v, std::string(src != nullptr ? src : ".") + "/../../../examples/box-house.json", fehler))
      << fehler;
  // The section only reports results that are already in the variant, so the calculation must come
  // first. Without it the statuses of heat balance and system would not be set by this test.
  v->Calculate(true);
  {
    // The inner block ends the life of the document and of all node pointers before CoUninitialize
    // is called at the end of the test.
    CEnergieausweisXML xml;
    xml.m_pVariante = v;
    std::wstring text = Fixture("geg2020.xml");
    const std::size_t von = text.find(L"<Verbrauchswerte>");
    const std::wstring ende = L"</Verbrauchswerte>";
    // The consumption section is cut out of the frame including its end tag, as in the fixture
    // class, since the demand section takes its place.
    text.erase(von, text.find(ende) + ende.size() - von);
    ASSERT_EQ(xml.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    ASSERT_EQ(xml.m_pDokument->loadXML(text.c_str()), VARIANT_TRUE);
    xml.m_Namespace = CEnergieausweisXML::GetNamespace(true);
    IXMLDOMNodePtr section = xml.AddElement(xml.m_pDokument->selectSingleNode(L"//Wohngebaeude"), L"Bedarfswerte-4108-4701");
    EXPECT_TRUE(WriteBedarfswerte(xml, section));
    const Zeilen z = Kinder(section);
    // 12 m × 8 m × 5 m: V_e 480 m³; a detached new building with its twin.
    EXPECT_EQ(Text(z, L"Bruttovolumen"), L"480");
    EXPECT_EQ(Text(z, L"Wohngebaeude-Anbaugrad"), L"freistehend");
    EXPECT_NE(Text(z, L"Primaerenergiebedarf-Hoechstwert-Neubau"), L"<missing>");
    // q_P as kalm calc gives it for the sample; its windows have gs 60 %.
    EXPECT_EQ(Text(z, L"Primaerenergiebedarf"), L"107.50");
    EXPECT_EQ(Text(Kinder(section->selectSingleNode(L"Bauteil-Transparent")), L"g-Wert"), L"0.60");
    // The door of the north wall is an opaque north wall of its own, before the roof.
    EXPECT_EQ(Anzahl(z, L"Bauteil-Opak"), 6);
    sSchemaPruefung e;
    PruefeSchema(xml.m_pDokument, enSchemaArt::KontrolldatenGEG2020, false, e);
    EXPECT_TRUE(e.Geprueft) << U8(e.Fehler);
    EXPECT_TRUE(e.Gueltig) << U8(e.GetMeldung());
  }
  kalm::host::NewProject();
  CoUninitialize();
}

}  // namespace

namespace {

// Eleven carriers: all are written, one element each; the schema's limit of ten is left to
// the check, which names the list.
TEST_F(BedarfswerteTest, MehrAlsZehnTraegerAlleGeschrieben) {
  v.m_HzStraenge.RemoveAll();
  v.m_Brennstoffe.Liste.RemoveAll();
  for (int index = 0; index < 11; ++index) {
    // Each carrier gets its own bit as flag and its own index, and the line below refers to that
    // bit. The texts of the indexes 0 to 10 differ in the GEG edition of the sample, so nothing is
    // merged and eleven elements remain.
    Traeger(1 << index, index, 0.0);
    CKalmHeizungStrang* s = Hz();
    Erzeuger(s->GrundErzeuger, 2, 4, 5);
    s->GrundEnergietraeger = 1 << index;
    s->SpitzenErzeuger.Id = 0;
  }
  const Zeilen z = Abschnitt();
  EXPECT_EQ(Anzahl(z, L"Energietraeger-Liste"), 11);
  sSchemaPruefung e;
  PruefeSchema(xml.m_pDokument, enSchemaArt::KontrolldatenGEG2020, false, e);
  EXPECT_FALSE(e.Gueltig);
  bool genannt = false;
  // It is not enough that the document is refused, since another fault could cause that too. One
  // of the violations has to name the carrier list itself.
  for (INT_PTR i = 0; i < e.Verstoesse.GetSize(); ++i) genannt = genannt || e.Verstoesse[i].Element == L"Energietraeger-Liste";
  EXPECT_TRUE(genannt) << U8(e.GetMeldung());
}

}  // namespace
