// The control-data document of the current building's base variant as a file, for a host
// without the dialogs (kalm export): written whole, and only when the schema finds nothing.
#include <string>

#include "exchange/energieausweis_daten.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

namespace {

enum { kGeschrieben = 0, kVerstoesse = 1, kEingabe = 2 };

int Ergebnis(std::string* meldung, const CString& text, int code) {
  if (meldung != nullptr) *meldung = text.ToUtf8();
  return code;
}

CString Beschreibung(const _com_error& e, const char* sonst) {
  const CString text(static_cast<const wchar_t*>(e.Description()));
  return text.IsEmpty() ? KalmText(sonst) : text;
}

// The document of v, checked; OUT written only when valid.
int Exportiere(CKalmVariante& v, const CString& out, std::string* meldung, std::string* hinweis) {
  CEnergieausweisXML xml;
  xml.m_pVariante = &v;
  const HRESULT hr = xml.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument);
  if (FAILED(hr)) _com_issue_error(hr);
  try {
    xml.m_pDokument->appendChild(
        xml.m_pDokument->createProcessingInstruction(L"xml", L"version=\"1.0\" encoding=\"UTF-8\""));
    WriteEnergieausweisDaten(xml, nullptr);
  } catch (const _com_error& e) {
    return Ergebnis(meldung, Beschreibung(e, "Das Dokument konnte nicht erstellt werden."), kVerstoesse);
  }
  sSchemaPruefung pruefung;
  PruefeSchema(xml.m_pDokument, GetKontrolldatenSchema(v.enRegelwerk), true, pruefung);
  if (!pruefung.Geprueft) return Ergebnis(meldung, pruefung.Fehler, kEingabe);
  if (!pruefung.Gueltig) return Ergebnis(meldung, pruefung.GetMeldung(), kVerstoesse);
  if (pruefung.LeereRegistriernummer && hinweis != nullptr)
    *hinweis = KalmText("Die Registriernummer ist leer; sie wurde bei der Prüfung als noch nicht angefordert "
                        "angenommen.")
                   .ToUtf8();
  try {
    xml.m_pDokument->save(_variant_t(out));
  } catch (const _com_error& e) {
    // The old file stays.
    return Ergebnis(meldung, Beschreibung(e, "Die Datei konnte nicht geschrieben werden."), kEingabe);
  }
  return kGeschrieben;
}

}  // namespace

// 0 written; 1 the schema found violations (meldung: one line each with element, line and
// reason) or the document service failed, OUT untouched; 2 no variant, no schema setting or
// OUT not writable. hinweis gets a note that does not stop the export.
extern "C" __attribute__((visibility("default"))) int KalmExportKontrolldaten(const char* out, std::string* meldung,
                                                                            std::string* hinweis) {
  CKalmVariante* v = GetBasisVariante();
  if (v == nullptr) return Ergebnis(meldung, KalmText("Das Projekt hat keine Variante."), kEingabe);
  CoInitialize(nullptr);
  int code = kEingabe;
  try {
    code = Exportiere(*v, CString::FromUtf8(out != nullptr ? out : ""), meldung, hinweis);
  } catch (const _com_error& e) {
    code = Ergebnis(meldung, Beschreibung(e, "Das Dokument konnte nicht erstellt werden."), kEingabe);
  }
  CoUninitialize();
  return code;
}
