// The control data and the registry's commands for a host without the dialogs (kalm export,
// register, upload): the document written whole and only when the schema finds nothing.
#include <string>

#include "exchange/dibt_anfrage.h"
#include "exchange/dibt_benutzerdaten.h"
#include "exchange/dibt_service.h"
#include "exchange/energieausweis_daten.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/registrierung_dlg.h"
#include "exchange/schema_pruefung.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"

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

// The registration (operation 0) and the upload (1) of the base variant with the stored
// account, for a host without the dialog (kalm register, kalm upload): the dialog's checks
// in its order, each refusal a message box; the upload's confirmation is its box. meldung
// gets the registry's answer. 0 done (a registration: the number stored, the project
// marked modified); 1 the call failed or brought no number; 2 refused before sending.
extern "C" __attribute__((visibility("default"))) int KalmRegistrierung(int operation, std::string* meldung) {
  CKalmVariante* v = GetBasisVariante();
  if (v == nullptr) return Ergebnis(meldung, KalmText("Das Projekt hat keine Variante."), kEingabe);
  DibtBenutzerdaten konto;
  LoescheBenutzerdaten(konto);
  LadeBenutzerdaten(konto);
  DibtAnfrage anfrage;
  switch (operation) {
    case DIBT_DATENREGISTRATUR: {
      if (!PruefeVorRegistrierung(*v, konto)) return kEingabe;
      FuelleDibtAnfrage(anfrage, *v, konto, DIBT_DATENREGISTRATUR);
      DibtServiceAufruf(anfrage, 0, 0);
      Ergebnis(meldung, anfrage.m_strMeldung, 0);
      return UebernimmRegistriernummer(*v, anfrage) ? kGeschrieben : kVerstoesse;
    }
    case DIBT_ZUSATZDATENERFASSUNG: {
      if (!PruefeVorUebermittlung(*v, konto)) return kEingabe;
      if (FrageUebermittlung(IsAusweisVollstaendig(v)) != IDNO) return kEingabe;
      FuelleDibtAnfrage(anfrage, *v, konto, DIBT_ZUSATZDATENERFASSUNG);
      const bool ok = DibtServiceAufruf(anfrage, 0, 0);
      Ergebnis(meldung, anfrage.m_strMeldung, 0);
      if (ok) return kGeschrieben;
      AfxMessageBox(KalmText("Die Daten des Energieausweises konnten nicht übermittelt werden!\nBeachten Sie die Antwort."),
                    MB_OK | MB_ICONINFORMATION);
      return kVerstoesse;
    }
    default: return kEingabe;
  }
}
