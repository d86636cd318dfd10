// The account and the quota question for a host without the registration dialog (kalm
// account, kalm quota). Texts cross as UTF-8; neither password nor digest is handed out.
#include <string>

#include "exchange/dibt_anfrage.h"
#include "exchange/dibt_benutzerdaten.h"
#include "exchange/dibt_service.h"
#include "frame/uebersetzen.h"

namespace {

enum { kKontoZeigen = 0, kKontoSetzen = 1, kKontoLoeschen = 2 };

void Ueberschreibe(std::string& text) {
  for (char& c : text) c = '\0';
  text.clear();
}

}  // namespace

// aktion 0: ausgabe gets the login and whether a digest is stored; 1: stores login and the
// digest of passwort with the keep flag set; 2: empties the stored account. 0 done, 2 a
// write failed (reported on the output pane).
extern "C" __attribute__((visibility("default"))) int KalmKonto(int aktion, const char* login, const char* passwort,
                                                              std::string* ausgabe) {
  DibtBenutzerdaten daten;
  LoescheBenutzerdaten(daten);
  LadeBenutzerdaten(daten);
  CString fehler;
  switch (aktion) {
    case kKontoZeigen: {
      if (ausgabe != nullptr) {
        *ausgabe = "login: " + daten.m_strBenutzername.ToUtf8() + "\npassword: " +
                   (HatPasswort(daten) ? "digest stored" : "none") + "\nkept: " + (daten.m_bSpeichern != 0 ? "yes" : "no") +
                   "\n";
      }
      return 0;
    }
    case kKontoSetzen: {
      std::string typed = passwort != nullptr ? passwort : "";
      daten.m_strBenutzername = CString::FromUtf8(login != nullptr ? login : "");
      daten.m_strPasswort = CString::FromUtf8(typed);
      Ueberschreibe(typed);
      daten.m_bSpeichern = 1;
      break;
    }
    case kKontoLoeschen: daten.m_bSpeichern = 0; break;
    default: return 2;
  }
  // A failed write is on the output pane already.
  return SpeichereBenutzerdaten(daten, &fehler) ? 0 : 2;
}

// The remaining quota with the stored account: 0 the service answered it, 1 the call
// failed, 2 no account stored. meldung gets the message shown to the user.
extern "C" __attribute__((visibility("default"))) int KalmRestkontingent(std::string* meldung) {
  DibtBenutzerdaten daten;
  LoescheBenutzerdaten(daten);
  LadeBenutzerdaten(daten);
  if (daten.m_strBenutzername.IsEmpty() || !HatPasswort(daten)) {
    if (meldung != nullptr) *meldung = KalmText("Es sind keine Benutzerdaten gespeichert.").ToUtf8();
    return 2;
  }
  DibtAnfrage anfrage;
  anfrage.m_nOperation = DIBT_RESTKONTINGENT;
  UebernimmBenutzerdaten(daten, anfrage);
  const bool ok = DibtServiceAufruf(anfrage, 0, 0);
  CString text = anfrage.m_strMeldung;
  text.Replace(L"\r\n", L"\n");
  if (meldung != nullptr) *meldung = text.ToUtf8();
  return ok ? 0 : 1;
}
