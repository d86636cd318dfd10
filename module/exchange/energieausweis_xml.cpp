// The control-data writer's elements and formatters, and the header's code lists that
// read the variant.
#include "exchange/energieausweis_xml.h"

#include "QHTBase.h"
#include "exchange/codelisten.h"
#include "exchange/fuehrende_zahl.h"
#include "frame/variante.h"
#include "mfc/datetime.h"
#include "model/effizienzklasse.h"

namespace {

// The construction-year text the schemas take at most.
constexpr int kBaujahrTextLaenge = 1024;

}  // namespace

_bstr_t CEnergieausweisXML::GetNamespace(bool editionGEG) { return editionGEG ? kNamespaceGEG2020 : kNamespace2016; }

// The override is stored before either check, so it stays in force even when the call then fails.
// Elements of one namespace therefore need it only once, and a caller that wants the former
// namespace back has to pass that explicitly.
IXMLDOMNodePtr CEnergieausweisXML::AddElement(IXMLDOMNodePtr parent, _bstr_t name, _bstr_t namespaceOverride) {
  if (namespaceOverride.length() > 0) m_Namespace = namespaceOverride;
  if (!m_pDokument) _com_issue_errorex(E_POINTER, L"The control data have no document.");
  // The namespace has to be given at creation, because a DOM node cannot change it afterwards.
  IXMLDOMNodePtr element = m_pDokument->createNode(_variant_t(static_cast<int>(MSXML2::NODE_ELEMENT)), name, m_Namespace);
  element->Puttext(L"");
  if (!parent) _com_issue_errorex(E_POINTER, L"The element has no parent.");
  parent->appendChild(element);
  return element;
}

CString CEnergieausweisXML::FormatXmlNumber(double value, int decimals, wchar_t separator) {
  CString format;
  format.Format(L"%%.%df", decimals);
  CString text;
  text.Format(format, value);
  text.Replace(L'.', separator);
  return text;
}

CString CEnergieausweisXML::FormatXmlInt(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

// Month and day are padded with zeros, so 5 March 2024 gives "2024-03-05", the form of an XML
// Schema date.
CString CEnergieausweisXML::FormatXmlDate(const COleDateTime& date) {
  CString text;
  text.Format(L"%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

// The code lists reach the variant through here, so a writer without one raises a _com_error
// instead of dereferencing null.
CKalmVariante& CEnergieausweisXML::Variante() const {
  if (m_pVariante == nullptr) _com_issue_errorex(E_POINTER, L"The control data have no variant.");
  return *m_pVariante;
}

CString CEnergieausweisXML::GetAltersklasseGebaeude() const {
  const CKalmVariante& v = Variante();
  const int jahr = GetFuehrendeZahl(v.m_Druckdaten.Baujahr);
  return v.IsEditionGEG() ? GetAltersklasse(jahr) : GetAltersklasseAlt(jahr);
}

CString CEnergieausweisXML::GetAltersklasseWaermeerzeuger() const {
  const CKalmVariante& v = Variante();
  CString text;
  v.GetBaujahrWaermeerzeugerText(text);
  const int jahr = GetFuehrendeZahl(text);
  return v.IsEditionGEG() ? GetAltersklasse(jahr) : GetAltersklasseAlt(jahr);
}

CString CEnergieausweisXML::GetBaujahrGebaeudeText() const {
  const sDruckdaten& d = Variante().m_Druckdaten;
  CString text = d.Baujahr;
  // The text after the building part holds the year of modification.
  if (!d.Text1.IsEmpty()) text += L" / Änderung " + d.Text1;
  // Cut after joining, so the limit counts the modification text too, and an overlong text loses
  // its end first.
  return text.Left(kBaujahrTextLaenge);
}

CString CEnergieausweisXML::GetAusstellungsanlassText() const {
  const CKalmVariante& v = Variante();
  const int anlass = v.m_Druckdaten.Anlass;  // 0 new building, 1 letting/sale, 2 modernisation, 3 other, 4 notice
  // "Neubau" needs both the building state 0 and the occasion 0. Occasion 0 with any other state
  // matches none of the later tests and ends as "Sonstiges", as does occasion 3.
  if (v.enGebaeudeZustand == 0 && anlass == 0) return L"Neubau";
  if (anlass == 2) return L"Modernisierung-Erweiterung";
  if (anlass == 1) return L"Vermietung-Verkauf";
  if (anlass == 4) return L"Aushangpflicht";
  return L"Sonstiges";
}

CString CEnergieausweisXML::GetWohngebaeudeTyp() const {
  // Called only for its check: the type below comes from the host project, but without a variant
  // this list must fail like the others.
  Variante();
  switch (htPrj()->getGebTyp()) {
    case 0: return L"Einfamilienhaus";
    case 1: return L"Zweifamilienhaus";
    case 3: return L"Mehrfamilienhaus";
    default: return L"Sonstiges";
  }
}

// The leading :: selects the free function; without it the name would find this member, which
// takes no argument.
CString CEnergieausweisXML::GetEnergieeffizienzklasse() const { return ::GetEnergieeffizienzklasse(Variante()); }
