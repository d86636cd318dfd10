// The account's values USERID, USERPWD (the digest) and USERDAT in the settings store.
#include "exchange/dibt_benutzerdaten.h"

#include <cwctype>

#include "exchange/dibt_anfrage.h"
#include "QHTBase.h"
#include "exchange/md5.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "trav/regutil.h"

namespace {

// Carries the registry account between a DibtBenutzerdaten record, the per-user settings store and
// a DibtAnfrage. Loading brings back a digest, never a password; saving turns a typed password
// into its digest and wipes the plain text before anything is written. A digest read from the
// store or handed to a request has to pass the 32-digit check, so a damaged value counts as no
// password.
void Ueberschreibe(CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) text.SetAt(i, L'\0');
  text.Empty();
}

// 32 hex digits in upper case, or empty for anything else.
CString GueltigerDigest(CString text) {
  text.Trim();
  if (text.GetLength() != 32) return CString();
  for (int i = 0; i < 32; ++i) {
    if (!std::iswxdigit(static_cast<wint_t>(text[i]))) return CString();
  }
  text.MakeUpper();
  return text;
}

}  // namespace

CString GetBenutzerdatenSchluessel() { return L"Software\\" + CRegUtil::getRegCompany() + L"\\Kalm"; }

void LoescheBenutzerdaten(DibtBenutzerdaten& daten) {
  daten.m_strBenutzername.Empty();
  Ueberschreibe(daten.m_strPasswort);
  daten.m_strPasswortMd5.Empty();
  daten.m_bSpeichern = 0;
}

void LadeBenutzerdaten(DibtBenutzerdaten& daten) {
  const CString schluessel = GetBenutzerdatenSchluessel();
  CString login;
  CString digest;
  if (CRegUtil::GetProfileStringCurUser(login, schluessel, kUserIdValue)) daten.m_strBenutzername = login;
  if (CRegUtil::GetProfileStringCurUser(digest, schluessel, kUserPwdValue)) {
    daten.m_strPasswortMd5 = GueltigerDigest(digest);
    // A typed password takes precedence over the digest in a request, so a leftover one would hide
    // the digest just loaded.
    Ueberschreibe(daten.m_strPasswort);
  }
  CRegUtil::GetProfileIntCurUser(daten.m_bSpeichern, schluessel, kUserDatValue);
}

bool SpeichereBenutzerdaten(DibtBenutzerdaten& daten, CString* error) {
  // Must come before the digest step: with the flag at 0 a typed password is dropped undigested,
  // and the writes below then replace the stored account with empty values.
  if (daten.m_bSpeichern == 0) LoescheBenutzerdaten(daten);
  if (!daten.m_strPasswort.IsEmpty()) {
    daten.m_strPasswortMd5 = Md5Hex(daten.m_strPasswort);
    Ueberschreibe(daten.m_strPasswort);
  }
  const CString schluessel = GetBenutzerdatenSchluessel();
  // A failed write does not stop the later ones; fehlt keeps the name of the first that failed,
  // for the message.
  const wchar_t* fehlt = nullptr;
  if (!CRegUtil::WriteProfileStringCurUser(daten.m_strBenutzername, schluessel, kUserIdValue)) fehlt = kUserIdValue;
  if (!CRegUtil::WriteProfileStringCurUser(daten.m_strPasswortMd5, schluessel, kUserPwdValue) && fehlt == nullptr) {
    fehlt = kUserPwdValue;
  }
  if (!CRegUtil::WriteProfileIntCurUser(daten.m_bSpeichern, schluessel, kUserDatValue) && fehlt == nullptr) {
    fehlt = kUserDatValue;
  }
  if (fehlt == nullptr) return true;
  CString text;
  text.Format(KalmText("Die Benutzerdaten konnten nicht gespeichert werden (%s unter %s)."), fehlt,
              schluessel.GetString());
  CAusgabePage::PrintError(nullptr, 0, kKalmModulId, text);
  if (error != nullptr) *error = text;
  return false;
}

bool HatPasswort(const DibtBenutzerdaten& daten) {
  return !daten.m_strPasswort.IsEmpty() || !GueltigerDigest(daten.m_strPasswortMd5).IsEmpty();
}

void UebernimmBenutzerdaten(const DibtBenutzerdaten& daten, DibtAnfrage& anfrage) {
  anfrage.m_strBenutzername = daten.m_strBenutzername;
  anfrage.m_strPasswort = daten.m_strPasswort;
  // Checked again because the record's field can be filled without LadeBenutzerdaten.
  anfrage.m_strPasswortMd5 = GueltigerDigest(daten.m_strPasswortMd5);
}
