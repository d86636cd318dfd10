// Stand-in of the control-data document's top level: until the writer of the header and its
// sections is built, WriteEnergieausweisDaten writes a fixed, schema-valid document of the
// variant's edition (the exchange tests' fixtures), carrying the variant's registration
// number. docs/stand-ins.md lists it.
#include "exchange/energieausweis_daten.h"

#include "exchange/energieausweis_xml.h"
#include "frame/variante.h"

namespace {

const wchar_t kDokumentGEG2020[] = LR"xml(
<GEG-Energieausweis xmlns="https://energieausweis.dibt.de/schema/Kontrollsystem-GEG-2020_V1_0.xsd">
  <Energieausweis-Daten Gesetzesgrundlage="GEG-2020" Rechtsstand="2020-11-01" Rechtsstand-Grund="Ausweisausstellung (bei Verbrauchsausweisen und alle anderen Fälle)">
    <Registriernummer>BY-2021-000123456</Registriernummer>
    <Ausstellungsdatum>2021-03-04</Ausstellungsdatum>
    <Bundesland>Bayern</Bundesland>
    <Postleitzahl>803XX</Postleitzahl>
    <Gebaeudeteil>Ganzes Gebäude</Gebaeudeteil>
    <Baujahr-Gebaeude>1965</Baujahr-Gebaeude>
    <Altersklasse-Gebaeude>1958...1968</Altersklasse-Gebaeude>
    <Baujahr-Waermeerzeuger>1998</Baujahr-Waermeerzeuger>
    <Altersklasse-Waermeerzeuger>1995...2002</Altersklasse-Waermeerzeuger>
    <wesentliche-Energietraeger-Heizung>Erdgas</wesentliche-Energietraeger-Heizung>
    <wesentliche-Energietraeger-Warmwasser>Erdgas</wesentliche-Energietraeger-Warmwasser>
    <Erneuerbare-Art>Keine erneuerbaren Energien</Erneuerbare-Art>
    <Erneuerbare-Verwendung>keine</Erneuerbare-Verwendung>
    <Lueftungsart-Fensterlueftung>true</Lueftungsart-Fensterlueftung>
    <Lueftungsart-Schachtlueftung>false</Lueftungsart-Schachtlueftung>
    <Lueftungsart-Anlage-o-WRG>false</Lueftungsart-Anlage-o-WRG>
    <Lueftungsart-Anlage-m-WRG>false</Lueftungsart-Anlage-m-WRG>
    <Kuehlungsart-passive-Kuehlung>false</Kuehlungsart-passive-Kuehlung>
    <Kuehlungsart-Strom>false</Kuehlungsart-Strom>
    <Kuehlungsart-Waerme>false</Kuehlungsart-Waerme>
    <Kuehlungsart-gelieferte-Kaelte>false</Kuehlungsart-gelieferte-Kaelte>
    <Keine-inspektionspflichtige-Anlage>true</Keine-inspektionspflichtige-Anlage>
    <Treibhausgasemissionen>35.20</Treibhausgasemissionen>
    <Ausstellungsanlass>Vermietung-Verkauf</Ausstellungsanlass>
    <Datenerhebung-Aussteller>true</Datenerhebung-Aussteller>
    <Datenerhebung-Eigentuemer>false</Datenerhebung-Eigentuemer>
    <Wohngebaeude>
      <Gebaeudetyp>Einfamilienhaus</Gebaeudetyp>
      <Anzahl-Wohneinheiten>1</Anzahl-Wohneinheiten>
      <Gebaeudenutzflaeche>150</Gebaeudenutzflaeche>
      <Verbrauchswerte>
        <Flaechenermittlung-AN-aus-Wohnflaeche>false</Flaechenermittlung-AN-aus-Wohnflaeche>
        <Energietraeger>
          <Energietraeger-Verbrauch>Erdgas in kWh Heizwert</Energietraeger-Verbrauch>
          <Unterer-Heizwert>1.00</Unterer-Heizwert>
          <Primaerenergiefaktor>1.10</Primaerenergiefaktor>
          <Emissionsfaktor>240</Emissionsfaktor>
          <Zeitraum>
            <Startdatum>2018-01-01</Startdatum>
            <Enddatum>2018-12-31</Enddatum>
            <Verbrauchte-Menge>20000</Verbrauchte-Menge>
            <Energieverbrauch>20000</Energieverbrauch>
            <Energieverbrauchsanteil-Warmwasser-zentral>2000</Energieverbrauchsanteil-Warmwasser-zentral>
            <Warmwasserwertermittlung>direkter Messwert Wärmemenge</Warmwasserwertermittlung>
            <Energieverbrauchsanteil-Heizung>18000</Energieverbrauchsanteil-Heizung>
            <Klimafaktor>1.05</Klimafaktor>
          </Zeitraum>
        </Energietraeger>
        <Leerstandszuschlag-Heizung>
          <kein-Leerstand>Kein längerer Leerstand Heizung zu berücksichtigen.</kein-Leerstand>
        </Leerstandszuschlag-Heizung>
        <Leerstandszuschlag-Warmwasser>
          <keine-Nutzung-von-WW>false</keine-Nutzung-von-WW>
          <kein-Leerstand>Kein längerer Leerstand Warmwasser zu berücksichtigen.</kein-Leerstand>
        </Leerstandszuschlag-Warmwasser>
        <Mittlerer-Endenergieverbrauch>133.33</Mittlerer-Endenergieverbrauch>
        <Mittlerer-Primaerenergieverbrauch>146.67</Mittlerer-Primaerenergieverbrauch>
        <Energieeffizienzklasse>E</Energieeffizienzklasse>
      </Verbrauchswerte>
    </Wohngebaeude>
    <Empfehlungen-moeglich>false</Empfehlungen-moeglich>
    <Keine-Modernisierung-Erweiterung-Vorhaben>true</Keine-Modernisierung-Erweiterung-Vorhaben>
  </Energieausweis-Daten>
</GEG-Energieausweis>
)xml";

const wchar_t kDokument2016[] = LR"xml(
<EnEV-Energieausweis xmlns="https://energieausweis.dibt.de/schema/Kontrollsystem_Versionsstand_2016-06-30.xsd">
  <Energieausweis-Daten EnEV-Version="2013" Rechtsstand="2015-10-28">
    <Registriernummer>BY-2016-000123456</Registriernummer>
    <Ausstellungsdatum>2016-03-04</Ausstellungsdatum>
    <Bundesland>Bayern</Bundesland>
    <Postleitzahl>803XX</Postleitzahl>
    <Gebaeudeteil>Ganzes Gebäude</Gebaeudeteil>
    <Baujahr-Gebaeude>1965</Baujahr-Gebaeude>
    <Altersklasse-Gebaeude>1958...1968</Altersklasse-Gebaeude>
    <Baujahr-Waermeerzeuger>1998</Baujahr-Waermeerzeuger>
    <Altersklasse-Waermeerzeuger>1995...2002</Altersklasse-Waermeerzeuger>
    <wesentliche-Energietraeger>Erdgas</wesentliche-Energietraeger>
    <Erneuerbare-Art>Keine erneuerbaren Energien</Erneuerbare-Art>
    <Erneuerbare-Verwendung>keine</Erneuerbare-Verwendung>
    <Lueftungsart-Fensterlueftung>true</Lueftungsart-Fensterlueftung>
    <Lueftungsart-Schachtlueftung>false</Lueftungsart-Schachtlueftung>
    <Lueftungsart-Anlage-o-WRG>false</Lueftungsart-Anlage-o-WRG>
    <Lueftungsart-Anlage-m-WRG>false</Lueftungsart-Anlage-m-WRG>
    <Anlage-zur-Kuehlung>false</Anlage-zur-Kuehlung>
    <Ausstellungsanlass>Vermietung-Verkauf</Ausstellungsanlass>
    <Datenerhebung-Aussteller>true</Datenerhebung-Aussteller>
    <Datenerhebung-Eigentuemer>false</Datenerhebung-Eigentuemer>
    <Wohngebaeude>
      <Gebaeudetyp>Einfamilienhaus</Gebaeudetyp>
      <Anzahl-Wohneinheiten>1</Anzahl-Wohneinheiten>
      <Gebaeudenutzflaeche>150</Gebaeudenutzflaeche>
      <Verbrauchswerte>
        <Flaechenermittlung-AN-aus-Wohnflaeche>false</Flaechenermittlung-AN-aus-Wohnflaeche>
        <Energietraeger>
          <Energietraeger-Verbrauch>Erdgas H in kWh Heizwert</Energietraeger-Verbrauch>
          <Unterer-Heizwert>1.00</Unterer-Heizwert>
          <Primaerenergiefaktor>1.10</Primaerenergiefaktor>
          <Zeitraum>
            <Startdatum>2018-01-01</Startdatum>
            <Enddatum>2018-12-31</Enddatum>
            <Verbrauchte-Menge>20000</Verbrauchte-Menge>
            <Energieverbrauch>20000</Energieverbrauch>
            <Energieverbrauchsanteil-Warmwasser-zentral>2000</Energieverbrauchsanteil-Warmwasser-zentral>
            <Warmwasserwertermittlung>direkter Messwert Wärmemenge</Warmwasserwertermittlung>
            <Klimafaktor>1.05</Klimafaktor>
          </Zeitraum>
        </Energietraeger>
        <Leerstandszuschlag-Heizung>
          <kein-Leerstand>Kein längerer Leerstand Heizung zu berücksichtigen.</kein-Leerstand>
        </Leerstandszuschlag-Heizung>
        <Leerstandszuschlag-Warmwasser>
          <keine-Nutzung-von-WW>false</keine-Nutzung-von-WW>
          <kein-Leerstand>Kein längerer Leerstand Warmwasser zu berücksichtigen.</kein-Leerstand>
        </Leerstandszuschlag-Warmwasser>
        <Mittlerer-Endenergieverbrauch>133.3</Mittlerer-Endenergieverbrauch>
        <Mittlerer-Primaerenergieverbrauch>146.7</Mittlerer-Primaerenergieverbrauch>
        <Energieeffizienzklasse>E</Energieeffizienzklasse>
      </Verbrauchswerte>
    </Wohngebaeude>
    <Empfehlungen-moeglich>false</Empfehlungen-moeglich>
    <Extrablatt-Modernisierung>false</Extrablatt-Modernisierung>
  </Energieausweis-Daten>
</EnEV-Energieausweis>
)xml";

// The attributes the documents carry, in their order.
const wchar_t* const kAttribute[] = {L"Gesetzesgrundlage", L"EnEV-Version", L"Rechtsstand", L"Rechtsstand-Grund"};

void Kopiere(CEnergieausweisXML& xml, IXMLDOMNodePtr quelle, IXMLDOMNodePtr ziel, const CString& nummer, bool erstes) {
  IXMLDOMNodePtr element =
      xml.AddElement(ziel, quelle->GetbaseName(), erstes ? xml.m_Namespace : _bstr_t());
  IXMLDOMElementPtr von(quelle);
  IXMLDOMElementPtr nach(element);
  for (const wchar_t* name : kAttribute) {
    const _variant_t wert = von->getAttribute(name);
    if (wert.vt == VT_BSTR) nach->setAttribute(name, wert);
  }
  IXMLDOMNodeListPtr kinder = quelle->GetchildNodes();
  bool hatElemente = false;
  for (long i = 0; i < kinder->Getlength(); ++i) {
    IXMLDOMNodePtr kind = kinder->Getitem(i);
    if (kind->GetnodeType() != MSXML2::NODE_ELEMENT) continue;
    hatElemente = true;
    Kopiere(xml, kind, element, nummer, false);
  }
  if (hatElemente) return;
  if (quelle->GetbaseName() == _bstr_t(L"Registriernummer")) {
    element->Puttext(_bstr_t(nummer.GetString()));
  } else {
    element->Puttext(quelle->Gettext());
  }
}

}  // namespace

bool WriteEnergieausweisDaten(CEnergieausweisXML& xml, IXMLDOMNodePtr parent) {
  if (!xml.m_pDokument) return false;
  const bool geg = xml.m_pVariante == nullptr || xml.m_pVariante->IsEditionGEG();
  xml.m_Namespace = CEnergieausweisXML::GetNamespace(geg);
  IXMLDOMDocumentPtr vorlage;
  const HRESULT hr = vorlage.CreateInstance(MSXML2::CLSID_DOMDocument);
  if (FAILED(hr)) _com_issue_error(hr);
  if (vorlage->loadXML(geg ? kDokumentGEG2020 : kDokument2016) != VARIANT_TRUE) _com_issue_error(E_FAIL);
  if (!parent) parent = IXMLDOMNodePtr(xml.m_pDokument);
  const CString nummer = xml.m_pVariante != nullptr ? xml.m_pVariante->m_strRegistriernummer : CString();
  Kopiere(xml, IXMLDOMNodePtr(vorlage->GetdocumentElement()), parent, nummer, true);
  return true;
}
