// The request record and the SOAP 1.2 request of each operation of the registry's service.
#include "exchange/dibt_anfrage.h"

#include <cwctype>

#include "exchange/bundesland.h"
#include "exchange/energieausweis_daten.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/md5.h"
#include "exchange/schema_pruefung.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"

namespace {

// Overwrites the characters before letting the text go, so a typed password does not stay
// in freed memory longer than needed.
void Ueberschreibe(CString& text) {
  // Setting characters leaves the length as it is, so the loop covers the whole text before Empty
  // lets it go.
  for (int i = 0; i < text.GetLength(); ++i) text.SetAt(i, L'\0');
  text.Empty();
}

// Tells a usable stored digest from other text: exactly 32 hexadecimal digits, in upper or lower
// case.
bool IstMd5Hex(const CString& text) {
  if (text.GetLength() != 32) return false;
  for (int i = 0; i < 32; ++i) {
    if (!std::iswxdigit(static_cast<wint_t>(text[i]))) return false;
  }
  return true;
}

// A child element of the request that the builders add with a text.
void Element(DibtAnfrage& a, IXMLDOMNodePtr parent, const wchar_t* name, const CString& text) {
  // The element takes whatever namespace is current in a, so the call has to come after the parent
  // that sets it.
  IXMLDOMNodePtr node = AddSoapElement(a, parent, name);
  node->Puttext(_bstr_t(text.GetString()));
}

CString Registriernummer(const DibtAnfrage& a) {
  return a.m_pVariante != nullptr ? a.m_pVariante->m_strRegistriernummer : CString();
}

// The first element child of node, or null.
IXMLDOMNodePtr ErstesElement(IXMLDOMNodePtr node) {
  if (!node) return nullptr;
  // Text and comment nodes are children in the DOM too, so the first child is not necessarily an
  // element.
  IXMLDOMNodeListPtr kinder = node->GetchildNodes();
  for (long i = 0; i < kinder->Getlength(); ++i) {
    IXMLDOMNodePtr kind = kinder->Getitem(i);
    if (kind->GetnodeType() == MSXML2::NODE_ELEMENT) return kind;
  }
  return nullptr;
}

}  // namespace

// The starting values stand in ResetAnfrage alone, so a new and a reset request are the same.
DibtAnfrage::DibtAnfrage() { ResetAnfrage(*this); }

DibtAnfrage::~DibtAnfrage() {
  Ueberschreibe(m_strPasswort);
  m_pDokument.Release();
}

void DibtAnfrage::VergissPasswort() { Ueberschreibe(m_strPasswort); }

CString DibtAnfrage::GetPasswortMd5() const {
  // A typed password goes before a stored digest, so a newly entered one takes effect at once. A
  // stored digest is answered in upper case, whichever way it was kept.
  if (!m_strPasswort.IsEmpty()) return Md5Hex(m_strPasswort);
  if (IstMd5Hex(m_strPasswortMd5)) {
    CString digest = m_strPasswortMd5;
    digest.MakeUpper();
    return digest;
  }
  return Md5Hex(CString());
}

// Puts the record back to its defaults and also lets go of the document and both forms of the
// password. A new field needs its line here, because the constructor relies on this function.
void ResetAnfrage(DibtAnfrage& a) {
  a.m_pVariante = nullptr;
  a.m_nOperation = 0;
  a.m_pDokument.Release();
  a.m_Namespace = _bstr_t();
  Ueberschreibe(a.m_strPasswort);
  a.m_strBenutzername.Empty();
  // The default state; 12 is "Nordrhein-Westfalen" in GetBundeslandName.
  a.m_nBundesland = 12;
  a.m_nGebaeudeart = 0;
  a.m_strPostleitzahl.Empty();
  a.m_strAusstellungsdatum.Empty();
  a.m_bBedarfsausweis = 1;
  a.m_bNeubau = 1;
  a.m_nRueckgabewert = -2;
  a.m_strMeldung.Empty();
  a.m_strRegistriernummer.Empty();
  a.m_strGesetzesgrundlage.Empty();
  a.m_strPasswortMd5.Empty();
}

CString GetGebaeudeartText(int gebaeudeart) {
  switch (gebaeudeart) {
    case 0: return L"Wohngebäude";
    case 1: return L"Nichtwohngebäude";
    case 2: return L"Wohnteil gemischt genutztes Gebäude";
    case 3: return L"Nichtwohnteil gemischt genutztes Gebäude";
    default: return CString();
  }
}

// Creates an element in the current namespace and appends it. A namespace given here becomes the
// current one for every later call, not just for this element, so children need not repeat it; a
// caller that needs the old one back has to save it.
IXMLDOMNodePtr AddSoapElement(DibtAnfrage& a, IXMLDOMNodePtr parent, const _bstr_t& name,
                              const _bstr_t& namespaceURI) {
  if (!a.m_pDokument || !parent) _com_issue_error(E_POINTER);
  if (namespaceURI.length() != 0) a.m_Namespace = namespaceURI;
  // The namespace is passed for each node, since the DOM does not let a created element inherit
  // that of its later parent.
  IXMLDOMNodePtr node = a.m_pDokument->createNode(_variant_t(static_cast<long>(MSXML2::NODE_ELEMENT)), name, a.m_Namespace);
  parent->appendChild(node);
  return node;
}

void BaueRegistrierDokument(DibtAnfrage& a, IXMLDOMNodePtr parent) {
  // The registration document is in its schema's namespace; the service namespace comes
  // back for whatever follows it.
  const _bstr_t dienst = a.m_Namespace;
  IXMLDOMNodePtr root = AddSoapElement(a, parent, L"root", kNamespaceRegistrierung);
  IXMLDOMNodePtr auth = AddSoapElement(a, root, L"Authentifizierung");
  Element(a, auth, L"Aussteller_ID_DIBT", a.m_strBenutzername);
  Element(a, auth, L"Aussteller_PWD_DIBT", a.GetPasswortMd5());
  IXMLDOMNodePtr nachweis = AddSoapElement(a, root, L"Nachweis-Daten");
  Element(a, nachweis, L"Ausstellungsdatum", a.m_strAusstellungsdatum);
  // Code -1 puts the text "Ungültige Auswahl" into the document, and a code outside the list an
  // empty text.
  Element(a, nachweis, L"Bundesland", GetBundeslandName(a.m_nBundesland));
  Element(a, nachweis, L"Postleitzahl", a.m_strPostleitzahl);
  Element(a, nachweis, L"Gesetzesgrundlage", a.m_strGesetzesgrundlage);
  IXMLDOMNodePtr daten = AddSoapElement(a, root, L"Energieausweis-Daten");
  Element(a, daten, L"Gebaeudeart", GetGebaeudeartText(a.m_nGebaeudeart));
  Element(a, daten, L"Art", a.m_bBedarfsausweis != 0 ? L"Energiebedarfsausweis" : L"Energieverbrauchsausweis");
  Element(a, daten, L"Neubau", a.m_bNeubau != 0 ? L"1" : L"0");
  // Needed because the builder works on the same record as its caller; without it, elements added
  // after the document would land in the registration namespace.
  a.m_Namespace = dienst;
}

void BaueKontrolldatenDokument(DibtAnfrage& a, IXMLDOMNodePtr parent) {
  // The writer gets a record of its own with the same document, so its nodes belong to the
  // request. A change to its m_Namespace does not reach a, which is why the elements after the
  // control data are still in the service namespace.
  CEnergieausweisXML xml;
  xml.m_pVariante = a.m_pVariante;
  xml.m_pDokument = a.m_pDokument;
  xml.m_Namespace = a.m_Namespace;
  WriteEnergieausweisDaten(xml, parent);
}

// Builds the request of m_nOperation and answers its text, leaving the tree in m_pDokument for
// PruefeAnfrage. On a COM error it shows a message and answers an empty text.
CString BaueSoapUmschlag(DibtAnfrage& a) {
  CString ergebnis;
  // Paired with the CoUninitialize at the end; the handler falls through to it, so a failed build
  // is balanced as well.
  CoInitialize(nullptr);
  try {
    // The digest is taken once; the typed password does not outlive it.
    if (!a.m_strPasswort.IsEmpty()) {
      // From here on GetPasswortMd5 finds no typed password and answers this digest. A second
      // request from the same record therefore works without the password being typed again.
      a.m_strPasswortMd5 = Md5Hex(a.m_strPasswort);
      a.VergissPasswort();
    }
    // Drops the tree of an earlier request, so that the new one starts from an empty document.
    a.m_pDokument.Release();
    const HRESULT hr = a.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument);
    if (FAILED(hr)) _com_issue_error(hr);
    a.m_pDokument->put_async(VARIANT_FALSE);
    a.m_pDokument->put_validateOnParse(VARIANT_TRUE);
    a.m_pDokument->put_resolveExternals(VARIANT_TRUE);
    a.m_pDokument->appendChild(a.m_pDokument->createProcessingInstruction(L"xml", L" version=\"1.0\" encoding=\"utf-8\""));
    // Must be set before the first element: Envelope and Body name no namespace of their own and
    // take this one.
    a.m_Namespace = kSoap12Namespace;
    IXMLDOMNodePtr dokument(a.m_pDokument);
    IXMLDOMNodePtr envelope = AddSoapElement(a, dokument, L"soap12:Envelope");
    IXMLDOMElementPtr umschlag(envelope);
    umschlag->setAttribute(L"xmlns:xsi", _variant_t(kXsiNamespace));
    umschlag->setAttribute(L"xmlns:xsd", _variant_t(kXsdNamespace));
    IXMLDOMNodePtr body = AddSoapElement(a, envelope, L"soap12:Body");
    // Each operation's element switches to the service namespace, and the elements after it
    // follow. The order of the calls in a case is the order in the request.
    switch (a.m_nOperation) {
      case DIBT_DATENREGISTRATUR: {
        IXMLDOMNodePtr op = AddSoapElement(a, body, L"Datenregistratur", kDibtServiceNamespace);
        BaueRegistrierDokument(a, AddSoapElement(a, op, L"doc"));
        break;
      }
      case DIBT_ZUSATZDATENERFASSUNG: {
        IXMLDOMNodePtr op = AddSoapElement(a, body, L"ZusatzdatenErfassung", kDibtServiceNamespace);
        BaueKontrolldatenDokument(a, AddSoapElement(a, op, L"doc"));
        Element(a, op, L"ausweisnummer", Registriernummer(a));
        Element(a, op, L"username", a.m_strBenutzername);
        Element(a, op, L"passwort", a.GetPasswortMd5());
        break;
      }
      case DIBT_KONTROLLDATEIPRUEFEN: {
        // In the WSDL's order and spelling ("Inhaltpruefung").
        IXMLDOMNodePtr op = AddSoapElement(a, body, L"KontrolldateiPruefen", kDibtServiceNamespace);
        Element(a, op, L"Username", a.m_strBenutzername);
        Element(a, op, L"Passwort", a.GetPasswortMd5());
        Element(a, op, L"Ausweisnummer", Registriernummer(a));
        BaueKontrolldatenDokument(a, AddSoapElement(a, op, L"Kontrolldatei"));
        Element(a, op, L"Schemapruefung", L"true");
        Element(a, op, L"Inhaltpruefung", L"true");
        break;
      }
      case DIBT_RESTKONTINGENT: {
        IXMLDOMNodePtr op = AddSoapElement(a, body, L"Restkontingent", kDibtServiceNamespace);
        Element(a, op, L"Username", a.m_strBenutzername);
        Element(a, op, L"Passwort", a.GetPasswortMd5());
        break;
      }
      // An operation without a case leaves the Body empty; the envelope is still built and
      // answered.
      default: break;
    }
    // The text is copied within this statement because the string Getxml returns lives only until
    // its end.
    ergebnis = CString(static_cast<const wchar_t*>(a.m_pDokument->Getxml()));
    ergebnis.Trim();
  } catch (const _com_error& e) {
    CString text = e.ErrorMessage();
    if (a.m_pDokument) {
      IXMLDOMParseErrorPtr fehler = a.m_pDokument->GetparseError();
      // Parser details replace the general COM error text only if the document really recorded a
      // parse error.
      if (fehler && fehler->GeterrorCode() != 0) {
        text = KalmText("XML-Validierungsfehler");
        text.AppendFormat(L"\n%s%s\n%s%s\n%s%d", KalmText("Grund: ").GetString(),
                          static_cast<const wchar_t*>(fehler->Getreason()), KalmText("Quelle: ").GetString(),
                          static_cast<const wchar_t*>(fehler->GetsrcText()), KalmText("Zeile: ").GetString(),
                          static_cast<int>(fehler->Getline()));
      }
    }
    AfxMessageBox(text, MB_OK);
    // The empty text is how the caller learns that the build failed.
    ergebnis.Empty();
  }
  CoUninitialize();
  return ergebnis;
}

namespace {

// Checks only the document embedded in the request, not the envelope around it. A true result
// leaves meldung empty; a false one carries a text, except when no request has been built yet.
bool PruefeTeil(DibtAnfrage& a, CString& meldung) {
  meldung.Empty();
  if (!a.m_pDokument) return false;
  IXMLDOMNodePtr op = ErstesElement(a.m_pDokument->selectSingleNode(L"//soap12:Body"));
  // An empty Body has nothing to check and passes.
  if (!op) return true;
  IXMLDOMNodePtr teil;
  enSchemaArt art = enSchemaArt::Registrierung;
  if (a.m_nOperation == DIBT_DATENREGISTRATUR) {
    teil = ErstesElement(op->selectSingleNode(L"doc"));
  } else if (a.m_nOperation == DIBT_ZUSATZDATENERFASSUNG || a.m_nOperation == DIBT_KONTROLLDATEIPRUEFEN) {
    teil = ErstesElement(op->selectSingleNode(a.m_nOperation == DIBT_ZUSATZDATENERFASSUNG ? L"doc" : L"Kontrolldatei"));
    // The control data have a schema per set of rules, taken from the variant; without a variant
    // the value 2 chooses it.
    art = GetKontrolldatenSchema(a.m_pVariante != nullptr ? a.m_pVariante->enRegelwerk : 2);
  } else {
    // The remaining operations, such as Restkontingent, carry no embedded document.
    return true;
  }
  if (!teil) {
    meldung = KalmText("Die Anfrage enthält kein Dokument zur Prüfung.");
    return false;
  }
  // The part is checked as a document of its own, as the registry reads it.
  IXMLDOMDocumentPtr kopie;
  // The order matters: loadXML is called only once the instance exists. Both failures give the
  // same message.
  if (FAILED(kopie.CreateInstance(MSXML2::CLSID_DOMDocument)) || kopie->loadXML(teil->Getxml()) != VARIANT_TRUE) {
    meldung = KalmText("Die Anfrage konnte nicht geprüft werden.");
    return false;
  }
  sSchemaPruefung ergebnis;
  if (PruefeSchema(kopie, art, false, ergebnis)) return true;
  meldung = KalmText("Die Anfrage entspricht nicht dem Schema und wurde nicht gesendet.");
  meldung += L"\r\n";
  meldung += ergebnis.GetMeldung();
  // A violation's line never shows the digest, whatever line it is on.
  if (!a.m_strPasswortMd5.IsEmpty()) meldung.Replace(a.m_strPasswortMd5.GetString(), L"********");
  return false;
}

}  // namespace

// Call it after BaueSoapUmschlag, whose document it reads. The check is a function of its own so
// that its local COM pointers are released when it returns, before CoUninitialize runs.
bool PruefeAnfrage(DibtAnfrage& a, CString& meldung) {
  CoInitialize(nullptr);
  const bool gueltig = PruefeTeil(a, meldung);
  CoUninitialize();
  return gueltig;
}
