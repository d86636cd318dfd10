// DibtServiceAufruf: one operation of the registry's web service over HTTPS, its answer
// evaluated into the request record and one message text for the user.
#pragma once

#include <string>

#include "afx.h"
#include "exchange/dibt_anfrage.h"

// The service's host and port and the program that shows debug copies: text ServiceHost
// (default energieausweis.dibt.de), dword ServicePort (443) and text DebugViewer (empty:
// none) of HKEY_CURRENT_USER\Software\Quorel\Kalm\Exchange, the user's own store only.
inline constexpr wchar_t kServiceHostValue[] = L"ServiceHost";
inline constexpr wchar_t kServicePortValue[] = L"ServicePort";
inline constexpr wchar_t kDebugViewerValue[] = L"DebugViewer";
inline constexpr wchar_t kDibtServiceHost[] = L"energieausweis.dibt.de";
inline constexpr wchar_t kDibtAgent[] = L"Quorel Web Service Client";
inline constexpr wchar_t kPasswortMaske[] = L"********";

struct sDibtDienst {
  CString host;
  int port = 443;
  CString viewer;
};
sDibtDienst LadeDibtDienst();

// Builds, checks and sends the request, evaluates the answer. sandbox: the sandbox path,
// and the message copied to Answer.txt on failure; kopie: the request copied (password
// element masked). True when the server answered 200 and the evaluation succeeded.
bool DibtServiceAufruf(DibtAnfrage& anfrage, int sandbox, int kopie);

// Evaluates a status-200 answer by the record's operation into result code, message and
// registration number.
bool WerteAntwortAus(DibtAnfrage& anfrage, const CString& antwort);

CString GetHttpStatusText(int status);

// UTF-8 of text; false (out empty) when the text cannot be converted.
bool ToUtf8(const CString& text, std::string& out);

// Writes text (UTF-8, mode 0600) to path, whole or not at all, and when open is set starts
// program on it. A file that cannot be written is skipped silently.
void SchreibeDateiUndOeffne(const CString& text, const CString& path, bool open, const CString& program);

// The request text with the password elements' texts replaced by the mask.
CString MaskierePasswort(const CString& anfrage);

// The debug copy's file name of an operation.
CString GetAnfrageKopieName(int operation);
