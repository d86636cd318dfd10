// Checking exchange documents against the registry's schemas.
#include "exchange/schema_pruefung.h"

#include <map>
#include <string>

#include "exchange/energieausweis_xml.h"
#include "frame/uebersetzen.h"
#include "trav/regutil.h"

namespace {

// Validates an exchange document against a schema file below a folder from the user's settings and
// words the outcome. PruefeSchema resets the result, builds the path, gets the schema from a
// process-wide cache through LadeSchema and validates the document or, for a tolerated empty
// number, a copy with a placeholder. Geprueft separates a check that could not run, explained in
// Fehler, from one that ran and may list violations; GetMeldung relies on that. Gueltig is set
// only when validation ran and answered S_OK.
CString SettingName() {
  CString name;
  name.Format(L"\"%s\" (HKEY_CURRENT_USER\\%s)", kSchemaFolderValue, kExchangeSettingsKey);
  return name;
}

// The namespace of the one element the empty-number deviation concerns.
const wchar_t* KontrolldatenNamespace(enSchemaArt art) {
  switch (art) {
    case enSchemaArt::KontrolldatenGEG2020: return kNamespaceGEG2020;
    case enSchemaArt::Kontrolldaten2016: return kNamespace2016;
    case enSchemaArt::Registrierung: break;
  }
  // Null tells PruefeSchema that an empty number is not tolerated for this kind of document.
  return nullptr;
}

// The schema documents by file, each loaded and compiled once per process. A file that
// could not be read or compiled is not kept, so a mended one is read again.
std::map<std::wstring, IXMLDOMDocumentPtr>& Schemata() {
  static std::map<std::wstring, IXMLDOMDocumentPtr> schemata;
  return schemata;
}

bool LadeSchema(const CString& datei, IXMLDOMDocumentPtr& schema, CString& fehler) {
  auto& schemata = Schemata();
  // The key is the full path, so a changed folder setting leads to a fresh load and not to the old
  // folder's schema.
  const std::wstring schluessel(datei.GetString());
  auto it = schemata.find(schluessel);
  if (it != schemata.end()) {
    schema = it->second;
    return true;
  }
  if (schema.CreateInstance(MSXML2::CLSID_DOMDocument) != S_OK) {
    fehler.Format(KalmText("Das Schema %s kann nicht geladen werden: kein XML-Dokument verfügbar."), datei.GetString());
    return false;
  }
  if (schema->load(_variant_t(datei)) != VARIANT_TRUE) {
    fehler.Format(KalmText("Die Schemadatei %s fehlt oder ist nicht lesbar (%s). Sie wird im Ordner der Einstellung %s "
                           "erwartet."),
                  datei.GetString(), schema->GetparseError()->Getreason().str().c_str(), SettingName().GetString());
    // Released only after the message has taken the reason from it; the caller is left without a
    // half-loaded document.
    schema.Release();
    return false;
  }
  schemata.emplace(schluessel, schema);
  return true;
}

// The control data as written, with the empty number replaced by the placeholder; null
// when the number is not empty or missing.
IXMLDOMDocumentPtr KopieMitPlatzhalter(MSXML2::IXMLDOMDocument* dokument, const wchar_t* ns) {
  IXMLDOMNodePtr nummer = dokument->selectSingleNode(L"//Registriernummer");
  // A missing element, one of another namespace or a filled number needs no copy.
  if (!nummer || nummer->GetnamespaceURI().str() != ns || nummer->Gettext().length() != 0) return nullptr;
  IXMLDOMDocumentPtr kopie;
  if (kopie.CreateInstance(MSXML2::CLSID_DOMDocument) != S_OK) return nullptr;
  // Copied by writing out and parsing again, so the placeholder does not enter the caller's
  // document. If copying fails, the answer is null and the document is validated with its empty
  // number.
  if (kopie->loadXML(dokument->Getxml()) != VARIANT_TRUE) return nullptr;
  IXMLDOMNodePtr platz = kopie->selectSingleNode(L"//Registriernummer");
  if (!platz) return nullptr;
  platz->Puttext(kRegistriernummerPlatzhalter);
  return kopie;
}

}  // namespace

enSchemaArt GetKontrolldatenSchema(int regelwerk) {
  // Only 2 selects the GEG schema; every other value falls to the 2016 one.
  return regelwerk == 2 ? enSchemaArt::KontrolldatenGEG2020 : enSchemaArt::Kontrolldaten2016;
}

CString GetSchemaDatei(enSchemaArt art) {
  switch (art) {
    case enSchemaArt::KontrolldatenGEG2020: return L"Kontrollsystem-GEG-2020_V1_0/zusatzdatenerfassung.xsd";
    case enSchemaArt::Kontrolldaten2016: return L"Kontrollsystem_Versionsstand_2016-06-30/zusatzdatenerfassung.xsd";
    case enSchemaArt::Registrierung: return L"SchemaDatenErfassungGEG/datenerfassung.xsd";
  }
  return CString();
}

CString sSchemaPruefung::GetMeldung() const {
  // If the check did not run there are no findings, and the reason is the whole message.
  if (!Geprueft) return Fehler;
  CString meldung;
  for (INT_PTR i = 0; i < Verstoesse.GetSize(); ++i) {
    const sSchemaVerstoss& v = Verstoesse[i];
    CString zeile;
    zeile.Format(KalmText("Zeile %ld, Element \"%s\": %s"), v.Zeile, v.Element.GetString(), v.Grund.GetString());
    CString text = v.Zeilentext;
    text.Trim();
    meldung += zeile + L"\n    " + text + L"\n";
  }
  // Violations beyond the listed ones are known only by their count.
  if (WeitereVerstoesse > 0) {
    CString rest;
    rest.Format(KalmText("... und %ld weitere Verstöße gegen das Schema."), WeitereVerstoesse);
    meldung += rest + L"\n";
  }
  // Added for a valid document too, so a text that is not empty does not by itself mean invalid.
  if (LeereRegistriernummer) {
    meldung += KalmText("Die Registriernummer ist leer: sie wurde noch nicht beantragt.");
    meldung += L"\n";
  }
  return meldung;
}

bool PruefeSchema(MSXML2::IXMLDOMDocument* dokument, enSchemaArt art, bool leereRegistriernummer, sSchemaPruefung& ergebnis) {
  // Reset before the first return, so an early failure cannot leave the findings of an earlier
  // check in a reused result.
  ergebnis.Geprueft = ergebnis.Gueltig = ergebnis.LeereRegistriernummer = false;
  ergebnis.Fehler.Empty();
  ergebnis.Verstoesse.RemoveAll();
  ergebnis.WeitereVerstoesse = 0;
  const CString relativ = GetSchemaDatei(art);
  CString ordner;
  // Trim changes ordner in place: a folder of blanks counts as not set, and the path below is
  // built from the trimmed text.
  if (!CRegUtil::GetProfileStringCurUser(ordner, kExchangeSettingsKey, kSchemaFolderValue) || ordner.Trim().IsEmpty()) {
    ergebnis.Fehler.Format(KalmText("Die Einstellung %s nennt keinen Ordner der Schemata; erwartet wird dort die Datei "
                                    "%s. Ohne Prüfung gegen das Schema wird nichts geschrieben oder gesendet."),
                           SettingName().GetString(), relativ.GetString());
    return false;
  }
  if (dokument == nullptr) {
    ergebnis.Fehler = KalmText("Es gibt kein Dokument zu prüfen.");
    return false;
  }
  // Either separator is accepted and one is added only when missing: "D:\xsd" becomes "D:\xsd/".
  if (ordner.Right(1) != L"/" && ordner.Right(1) != L"\\") ordner += L"/";
  const CString datei = ordner + relativ;
  IXMLDOMDocumentPtr schema;
  if (!LadeSchema(datei, schema, ergebnis.Fehler)) return false;

  IXMLDOMDocumentPtr kopie;
  if (leereRegistriernummer && KontrolldatenNamespace(art) != nullptr) {
    kopie = KopieMitPlatzhalter(dokument, KontrolldatenNamespace(art));
  }
  // A borrowed pointer; kopie owns the copy and must live until the findings have been read from
  // it.
  MSXML2::IXMLDOMDocument* geprueft = kopie ? kopie.GetInterfacePtr() : dokument;
  HRESULT hr = S_OK;
  try {
    hr = geprueft->validateWith(schema);
  } catch (const _com_error& e) {
    // A file can load as XML and still fail to compile as a schema. It is in the cache by then, so
    // it is removed to have a corrected file read at the next check.
    Schemata().erase(std::wstring(datei.GetString()));
    ergebnis.Fehler.Format(KalmText("Die Schemadatei %s ist kein gültiges Schema: %s (Einstellung %s)."),
                           datei.GetString(), e.Description().str().c_str(), SettingName().GetString());
    return false;
  }
  ergebnis.Geprueft = true;
  // Tells that the number was empty and a placeholder stood in for it, whatever the validation
  // answers.
  ergebnis.LeereRegistriernummer = kopie != nullptr;
  if (hr == S_OK) {
    ergebnis.Gueltig = true;
    return true;
  }
  // Taken from the document that was validated, which may be the copy.
  IXMLDOMParseErrorPtr fehler = geprueft->GetparseError();
  const CString platzhalter = CString(L"<Registriernummer>") + kRegistriernummerPlatzhalter + L"</Registriernummer>";
  for (const MSXML2::SchemaViolation& v : fehler->Getviolations()) {
    sSchemaVerstoss verstoss;
    verstoss.Element = v.element.c_str();
    verstoss.Zeile = v.line;
    verstoss.Grund = v.reason.c_str();
    verstoss.Zeilentext = v.srcText.c_str();
    // The line as the document itself is written.
    if (kopie) verstoss.Zeilentext.Replace(platzhalter, L"<Registriernummer/>");
    ergebnis.Verstoesse.Add(verstoss);
  }
  ergebnis.WeitereVerstoesse = fehler->GetviolationsOmitted();
  // Validation failed but named no violation, listed or omitted; without this entry the message
  // would give no reason.
  if (ergebnis.Verstoesse.IsEmpty() && ergebnis.WeitereVerstoesse == 0) {
    // Not well-formed as written: the parse error is the one finding.
    sSchemaVerstoss verstoss;
    verstoss.Zeile = fehler->Getline();
    verstoss.Grund = fehler->Getreason().str().c_str();
    verstoss.Zeilentext = fehler->GetsrcText().str().c_str();
    ergebnis.Verstoesse.Add(verstoss);
  }
  return false;
}
