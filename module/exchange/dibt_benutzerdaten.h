// DibtBenutzerdaten: the issuer's account at the registry, stored per user below the
// suite's company key. The password itself is never stored: only its MD5 digest, which is
// all the registry's service asks for.
#pragma once

#include "afx.h"

class DibtAnfrage;

struct DibtBenutzerdaten {
  int m_bSpeichern = 0;  // not 0: the account is kept for the next time
  CString m_strBenutzername;
  // As typed; emptied (overwritten) once its digest has been taken.
  CString m_strPasswort;
  // The stored digest (32 upper-case hex digits), or empty.
  CString m_strPasswortMd5;
};

inline constexpr wchar_t kUserIdValue[] = L"USERID";
inline constexpr wchar_t kUserPwdValue[] = L"USERPWD";
inline constexpr wchar_t kUserDatValue[] = L"USERDAT";

// "Software\" + company + "\Kalm".
CString GetBenutzerdatenSchluessel();
void LoescheBenutzerdaten(DibtBenutzerdaten& daten);
// A value that is missing leaves its field; a USERPWD that is not 32 hex digits counts as
// none. The password field stays empty: only the digest comes back.
void LadeBenutzerdaten(DibtBenutzerdaten& daten);
// With the keep flag off the record itself is emptied and empty values and 0 written. A
// typed password is turned into its digest first. False when a write failed (error says
// which value).
bool SpeichereBenutzerdaten(DibtBenutzerdaten& daten, CString* error = nullptr);
// Whether the record holds a digest to send (typed or stored).
bool HatPasswort(const DibtBenutzerdaten& daten);
// Copies login and password (typed, else the stored digest) into a request.
void UebernimmBenutzerdaten(const DibtBenutzerdaten& daten, DibtAnfrage& anfrage);
