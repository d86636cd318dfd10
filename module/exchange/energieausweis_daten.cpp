// The control-data document's top level and header: the top element, "Energieausweis-Daten"
// with its attributes, the header rows, the building branch with its section, the
// recommendations and the software row. The sections come from their own writers.
#include "exchange/energieausweis_daten.h"

#include <cwchar>

#include "QHTBase.h"
#include "consumption/verbrauchsdaten.h"
#include "exchange/bedarfswerte.h"
#include "exchange/bundesland.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/verbrauchswerte.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/bauteil_anlagenteil.h"
#include "model/gebaeudetyp.h"
#include "model/tipp.h"
#include "mfc/datetime.h"
#include "trav/valstring.h"

namespace {

// The schemas' limits the writer applies itself; the others are the validation's to report.
constexpr int kGebaeudeteilMax = 60;
constexpr int kGebaeudeteilMinAlt = 5;  // the older schema wants at least five characters
// Further recommendations are left out of the document, in list order.
constexpr int kEmpfehlungenMax = 30;
constexpr int kBeschreibungMax = 1024;

// The schema of 2016-06-30 names its top element and version attribute after the EnEV.
constexpr wchar_t kWurzelGEG[] = L"GEG-Energieausweis";
constexpr wchar_t kWurzelAlt[] = L"EnEV-Energieausweis";
// The GEG schema's only reason for a legal status that is the issue date.
constexpr wchar_t kRechtsstandGrundGEG[] = L"Ausweisausstellung (bei Verbrauchsausweisen und alle anderen Fälle)";
constexpr wchar_t kSoftware[] = L"Hersteller: Quorel GmbH, Software: Tessel, Modul: Kalm";

// Writes everything below "Energieausweis-Daten" for one certificate. It keeps references, so
// document holder and variant must outlive it; the edition is read once, and m_geg then decides
// between the two schemas throughout.
class Schreiber {
 public:
  Schreiber(CEnergieausweisXML& xml, CKalmVariante& v) : m_xml(xml), m_v(v), m_geg(v.IsEditionGEG()) {}

  void Header(IXMLDOMNodePtr daten);

 private:
  // Elements are added in the order of the calls, so moving a call moves the row in the document,
  // which the schema check then judges.
  IXMLDOMNodePtr Text(IXMLDOMNodePtr parent, const wchar_t* name, const CString& text) {
    IXMLDOMNodePtr e = m_xml.AddElement(parent, name);
    e->Puttext(_bstr_t(text.GetString()));
    return e;
  }
  void Flag(IXMLDOMNodePtr parent, const wchar_t* name, bool wert) { Text(parent, name, wert ? L"true" : L"false"); }

  CString Postleitzahl() const;
  CString Gebaeudeteil() const;
  void Wohngebaeude(IXMLDOMNodePtr daten);
  void Nichtwohngebaeude(IXMLDOMNodePtr daten);
  void Empfehlung(IXMLDOMNodePtr daten, int nummer, const sTipp& tipp);

  CEnergieausweisXML& m_xml;
  CKalmVariante& m_v;
  const bool m_geg;
};

// Only the first three digits leave the project: 10115 becomes 101XX. Blanks are trimmed first,
// since a leading one would use up one of the three places; an empty postcode gives just XX.
CString Schreiber::Postleitzahl() const {
  CProjekt* prj = htPrj();
  CString plz = prj != nullptr ? prj->GetText(enPrjText::GebPlz) : CString();
  plz.Trim();
  return plz.Left(3) + L"XX";
}

CString Schreiber::Gebaeudeteil() const {
  const CString& eingabe = m_v.m_Druckdaten.Gebaeudeteil;
  CString teil;
  if (eingabe.IsEmpty()) {
    // The GEG schema's values are German; the older schema takes free text.
    teil = m_geg ? CString(L"Ganzes Gebäude") : KalmText("Ganzes Gebäude");
  } else if (m_geg) {
    // For the GEG schema the user's text only signals that the certificate covers a part of the
    // building; the wording itself is replaced by one of two fixed values.
    teil = m_v.IsWohngebaeude() ? L"Teil des Wohngebäudes" : L"Teil des Nichtwohngebäudes";
  } else {
    // Short input is filled up with plus signs to the minimum length: "EG" becomes "EG+++".
    teil = eingabe;
    while (teil.GetLength() < kGebaeudeteilMinAlt) teil += L'+';
  }
  // The upper limit applies to each of the cases above, the translated default included.
  return teil.Left(kGebaeudeteilMax);
}

void Schreiber::Wohngebaeude(IXMLDOMNodePtr daten) {
  IXMLDOMNodePtr wg = m_xml.AddElement(daten, L"Wohngebaeude");
  Text(wg, L"Gebaeudetyp", m_xml.GetWohngebaeudeTyp());
  CValString einheiten;
  m_v.GetAnzahlWohneinheiten(einheiten);
  // The leading number of the text, as atof reads it.
  const double anzahl = std::wcstod(einheiten.GetString(), nullptr);
  // Text after the number does no harm: "12 WE" is written as 12. Text that does not start with a
  // number counts as 0.
  Text(wg, L"Anzahl-Wohneinheiten", CEnergieausweisXML::FormatXmlNumber(anzahl, 0));
  Text(wg, L"Gebaeudenutzflaeche", CEnergieausweisXML::FormatXmlNumber(m_v.GetAN(true), 0));
  // The type of certificate picks the section: 0 the demand values, 1 the consumption values, and
  // any other value adds neither. The element is created here and filled by the section's own
  // writer.
  if (m_v.enAusweisArt == 0) WriteBedarfswerte(m_xml, m_xml.AddElement(wg, L"Bedarfswerte-4108-4701"));
  if (m_v.enAusweisArt == 1) WriteVerbrauchswerte(m_xml, m_xml.AddElement(wg, L"Verbrauchswerte"));
}

void Schreiber::Nichtwohngebaeude(IXMLDOMNodePtr daten) {
  IXMLDOMNodePtr nwg = m_xml.AddElement(daten, L"Nichtwohngebaeude");
  CString text;
  m_v.GetHauptnutzungText(text, false);
  Text(nwg, L"Hauptnutzung-Gebaeudekategorie", text);
  const int kategorie = m_v.m_Verbrauch.Nutzung.GetHauptKategorie();
  // The category is tested for being negative before its group is looked up. Only the GEG schema
  // gets the extra description, and only for the group of other uses.
  if (m_geg && kategorie >= 0 && GetNutzungsGruppe(kategorie) == kNutzungsGruppeSonstiges) {
    m_v.GetHauptnutzungText(text, true);
    Text(nwg, L"Hauptnutzung-Gebaeudekategorie-Sonstiges-Beschreibung", text);
  }
  Text(nwg, L"Nettogrundflaeche", CEnergieausweisXML::FormatXmlNumber(m_v.GetAN(true), 0));
  if (m_v.enAusweisArt == 1) WriteVerbrauchswerteNWG(m_xml, m_xml.AddElement(nwg, L"Verbrauchswerte-NWG"));
}

void Schreiber::Empfehlung(IXMLDOMNodePtr daten, int nummer, const sTipp& tipp) {
  IXMLDOMNodePtr e = m_xml.AddElement(daten, L"Modernisierungsempfehlungen");
  Text(e, L"Nummer", CEnergieausweisXML::FormatXmlInt(nummer));
  Text(e, L"Bauteil-Anlagenteil", GetBauteilAnlagenteilName(tipp));
  // Works on a copy, as the recommendation is const and the project's text has to keep its line
  // breaks.
  CString beschreibung = tipp.Beschreibung;
  // Each line-break character becomes one blank, so a CR LF pair leaves two and the length stays
  // the same for the cut below.
  beschreibung.Replace(L'\r', L' ');
  beschreibung.Replace(L'\n', L' ');
  Text(e, L"Massnahmenbeschreibung", beschreibung.Left(kBeschreibungMax));
  Text(e, L"Modernisierungskombination",
       tipp.Art != 0 ? L"als Einzelmaßnahme" : L"in Zusammenhang mit größerer Modernisierung");
  // This row and the next are optional: a value of zero or less counts as not given and leaves the
  // element out instead of writing 0.
  if (tipp.Amortisation > 0.0) Text(e, L"Amortisation", CEnergieausweisXML::FormatXmlNumber(tipp.Amortisation, 1));
  if (tipp.KostenProKWh > 0.0)
    Text(e, L"spezifische-Kosten", CEnergieausweisXML::FormatXmlNumber(tipp.KostenProKWh, 2));
}

void Schreiber::Header(IXMLDOMNodePtr daten) {
  // Int1: further recommendations on an extra sheet; Int2: savings are possible.
  const sDruckdaten& d = m_v.m_Druckdaten;
  // Shared by the getters below; each one fills it immediately before it is written.
  CString text;
  // May still be empty, for instance when the print application is to do the registering; the row
  // is written all the same.
  Text(daten, L"Registriernummer", m_v.m_strRegistriernummer);
  Text(daten, L"Ausstellungsdatum", CEnergieausweisXML::FormatXmlDate(m_v.m_Ausstellungsdatum));
  Text(daten, L"Bundesland", GetBundeslandName(m_v.m_nBundesland));
  Text(daten, L"Postleitzahl", Postleitzahl());
  Text(daten, L"Gebaeudeteil", Gebaeudeteil());
  Text(daten, L"Baujahr-Gebaeude", m_xml.GetBaujahrGebaeudeText());
  Text(daten, L"Altersklasse-Gebaeude", m_xml.GetAltersklasseGebaeude());
  m_v.GetBaujahrWaermeerzeugerText(text);
  Text(daten, L"Baujahr-Waermeerzeuger", text);
  Text(daten, L"Altersklasse-Waermeerzeuger", m_xml.GetAltersklasseWaermeerzeuger());
  // The GEG schema separates the energy carriers for heating and hot water into two rows, where
  // the older one has a single combined row.
  if (m_geg) {
    m_v.GetEnergietraegerTextHeizung(text);
    Text(daten, L"wesentliche-Energietraeger-Heizung", text);
    // The model names the hot-water carriers' text after ventilation (docs/variant.md).
    m_v.GetEnergietraegerTextLueftung(text);
    Text(daten, L"wesentliche-Energietraeger-Warmwasser", text);
  } else {
    m_v.GetEnergietraegerText(text);
    Text(daten, L"wesentliche-Energietraeger", text);
  }
  m_v.GetRegenerativArtenText(text);
  Text(daten, L"Erneuerbare-Art", text);
  m_v.GetRegenerativVerwendungText(text);
  Text(daten, L"Erneuerbare-Verwendung", text);
  Flag(daten, L"Lueftungsart-Fensterlueftung", d.Fensterlueftung != 0);
  Flag(daten, L"Lueftungsart-Schachtlueftung", d.Schachtlueftung != 0);
  Flag(daten, L"Lueftungsart-Anlage-o-WRG", d.LueftungOhneWrg != 0);
  Flag(daten, L"Lueftungsart-Anlage-m-WRG", d.LueftungMitWrg != 0);
  if (m_geg) {
    // Fixed: the model keeps no cooling kind for the certificate.
    Flag(daten, L"Kuehlungsart-passive-Kuehlung", true);
    Flag(daten, L"Kuehlungsart-Strom", false);
    Flag(daten, L"Kuehlungsart-Waerme", false);
    Flag(daten, L"Kuehlungsart-gelieferte-Kaelte", false);
    Flag(daten, L"Keine-inspektionspflichtige-Anlage", true);
    Text(daten, L"Treibhausgasemissionen", CEnergieausweisXML::FormatXmlNumber(m_v.m_dCO2, 2));
  } else {
    Flag(daten, L"Anlage-zur-Kuehlung", d.Kuehlung != 0);
  }
  Text(daten, L"Ausstellungsanlass", m_xml.GetAusstellungsanlassText());
  // ErhobenVon 0 names the issuer and 1 the owner; with any other value both rows say false.
  Flag(daten, L"Datenerhebung-Aussteller", d.ErhobenVon == 0);
  Flag(daten, L"Datenerhebung-Eigentuemer", d.ErhobenVon == 1);
  if (m_v.IsWohngebaeude()) {
    Wohngebaeude(daten);
  } else {
    Nichtwohngebaeude(daten);
  }

  CArray<sTipp, const sTipp&> tipps;
  // Without a project item the list stays empty, which gives n = 0 and a document without
  // recommendations.
  if (CKalmProjektItem* item = GetProjektItem()) item->GetTippListe(tipps);
  // The smaller of list size and limit: 35 recommendations give 30, 4 give 4.
  const int n = tipps.GetSize() < kEmpfehlungenMax ? static_cast<int>(tipps.GetSize()) : kEmpfehlungenMax;
  // The user's flag alone is not enough: without a single recommendation to write, the row says
  // false.
  Flag(daten, L"Empfehlungen-moeglich", n > 0 && d.Int2 != 0);
  if (m_geg) {
    // Here the kind of project selects the element's name, not its value: exactly one of the three
    // elements is written, and it says true. Any kind other than 0 or 1 counts as requiring a
    // permit.
    const int art = m_v.GetModernisierungsart();
    const wchar_t* vorhaben = art == 0   ? L"Keine-Modernisierung-Erweiterung-Vorhaben"
                              : art == 1 ? L"Modernisierung-Erweiterung-anzeigepflichtiges-Vorhaben"
                                         : L"Modernisierung-Erweiterung-genehmigungspflichtiges-Vorhaben";
    Flag(daten, vorhaben, true);
  }
  // The index starts at 0, the numbers in the document at 1.
  for (int i = 0; i < n; ++i) Empfehlung(daten, i + 1, tipps[i]);
  if (!m_geg) Flag(daten, L"Extrablatt-Modernisierung", n > 0 && d.Int1 != 0);
  Text(daten, L"Softwarehersteller-Programm-Version", kSoftware);
}

}  // namespace

// Returns false only before anything has been added. COM errors are not caught here but go on to
// the caller, so a document left by an exception may be partly filled.
bool WriteEnergieausweisDaten(CEnergieausweisXML& xml, IXMLDOMNodePtr parent) {
  if (!xml.m_pDokument || xml.m_pVariante == nullptr) return false;
  CKalmVariante& v = *xml.m_pVariante;
  const bool geg = v.IsEditionGEG();
  // The namespace follows the edition and has to be in place before the first AddElement call.
  xml.m_Namespace = CEnergieausweisXML::GetNamespace(geg);
  // A null parent stands for the document itself, which makes the element added next its top
  // element.
  if (!parent) parent = IXMLDOMNodePtr(xml.m_pDokument);
  IXMLDOMNodePtr wurzel = xml.AddElement(parent, geg ? kWurzelGEG : kWurzelAlt);
  IXMLDOMNodePtr daten = xml.AddElement(wurzel, L"Energieausweis-Daten");
  // Attributes are set through the element interface, which the node pointer does not offer; both
  // pointers refer to the same element.
  IXMLDOMElementPtr attribute(daten);
  if (geg) {
    attribute->setAttribute(L"Gesetzesgrundlage", _variant_t(L"GEG-2020"));
    // For GEG the legal status is the issue date, which is why the reason written below can be a
    // fixed text.
    attribute->setAttribute(L"Rechtsstand",
                            _variant_t(CEnergieausweisXML::FormatXmlDate(v.m_Ausstellungsdatum).GetString()));
    attribute->setAttribute(L"Rechtsstand-Grund", _variant_t(kRechtsstandGrundGEG));
  } else {
    attribute->setAttribute(L"EnEV-Version", _variant_t(L"2013"));
    // For the older edition the legal status is a fixed date, 28 October 2015, whatever the issue
    // date.
    attribute->setAttribute(L"Rechtsstand",
                            _variant_t(CEnergieausweisXML::FormatXmlDate(COleDateTime(2015, 10, 28, 0, 0, 0)).GetString()));
  }
  Schreiber(xml, v).Header(daten);
  return true;
}
