// The transport of a request to the registry's service and the evaluation of its answer.
#include "exchange/dibt_service.h"

#include "QHTBase.h"
#include "afxinet.h"
#include "exchange/fuehrende_zahl.h"
#include "exchange/schema_pruefung.h"
#include "frame/uebersetzen.h"
#include "trav/regutil.h"
#include "win/atomic_write.h"
#include "win/path.h"
#include "win/shell.h"
#include "win/utf8.h"

namespace {

// Sends one request to the registry's service and turns the answer into a success flag plus result
// fields and message text in the DibtAnfrage. DibtServiceAufruf builds the envelope, may save a
// masked copy, checks and encodes it, and posts it. With HTTP status 200, WerteAntwortAus parses
// the reply and hands it to the evaluator of the operation. The evaluators return false for an
// incomplete answer, while a missing node wrapped in Muss raises a _com_error that WerteAntwortAus
// catches.
constexpr wchar_t kObjektPfad[] = L"WebServiceEnergieausweis/DibtEnergieAusweisService.asmx";
constexpr UINT kLeseBlock = 1024;
constexpr UINT kFehlerTextLaenge = 260;

CString DebugOrdner() { return htGetRootPath() + L"Kalm\\User-Standards\\"; }

CString Text(IXMLDOMNodePtr node) { return CString(static_cast<const wchar_t*>(node->Gettext())); }

// A pattern applied to a node that was not found is a failure of the document service.
IXMLDOMNodePtr Muss(IXMLDOMNodePtr node) {
  if (!node) _com_issue_error(E_POINTER);
  return node;
}

// Success depends on the registration number alone. An answer with a return value but no number
// gives false, yet its message stays in m_strMeldung, so the user still sees what the service
// said.
bool Registrierung(DibtAnfrage& a, IXMLDOMDocumentPtr doc) {
  IXMLDOMNodePtr antwort = Muss(doc->selectSingleNode(L"//WEB_Service_Antwort"));
  if (IXMLDOMNodePtr rueck = antwort->selectSingleNode(L"Rueckgabewert")) {
    IXMLDOMNodePtr id = rueck->selectSingleNode(L"id");
    IXMLDOMNodePtr value = rueck->selectSingleNode(L"value");
    // With either node missing, the result stays at the -2 set by WerteAntwortAus.
    if (id && value) {
      // Assigns rather than appends, so this block has to run before the ones below that add their
      // lines.
      a.m_strMeldung = L"\r\n" + Text(value) + L"\r\n";
      a.m_nRueckgabewert = GetFuehrendeZahl(Text(id));
    }
  }
  if (IXMLDOMNodePtr nummer = antwort->selectSingleNode(L"Registriernummer")) a.m_strRegistriernummer = Text(nummer);
  if (IXMLDOMNodePtr rest = antwort->selectSingleNode(L"Restkontingent")) {
    a.m_strMeldung.AppendFormat(L"\r\n%s: %d", L"Restkontingent", GetFuehrendeZahl(Text(rest)));
  }
  if (IXMLDOMNodePtr datei = antwort->selectSingleNode(L"Datendatei")) {
    a.m_strMeldung.AppendFormat(L"\r\n%s: %s", KalmText("Kontrolldaten werden angefordert").GetString(),
                                KalmText(GetFuehrendeZahl(Text(datei)) != 0 ? "Ja" : "Nein").GetString());
  }
  if (IXMLDOMNodePtr bemerkung = antwort->selectSingleNode(L"Bemerkung")) {
    a.m_strMeldung.AppendFormat(L"\r\n%s: %s", KalmText("Bemerkung").GetString(), Text(bemerkung).GetString());
  }
  // Trimmed before the test, so that a number made of white space counts as none.
  a.m_strRegistriernummer.Trim();
  return !a.m_strRegistriernummer.IsEmpty();
}

// True means that both id and value were present; the id itself is not judged here but left in
// m_nRueckgabewert. The early returns leave the message empty, so WerteAntwortAus reports them
// with the same text as a structure that raised an error.
bool Zusatzdaten(DibtAnfrage& a, IXMLDOMDocumentPtr doc) {
  IXMLDOMNodePtr antwort = Muss(doc->selectSingleNode(L"//ZusatzdatenErfassungResponse"));
  IXMLDOMNodePtr result = antwort->selectSingleNode(L"ZusatzdatenErfassungResult");
  if (!result) return false;
  IXMLDOMNodePtr rueck = Muss(result->selectSingleNode(L"WEB_Service_Antwort"))->selectSingleNode(L"Rueckgabewert");
  if (!rueck) return false;
  IXMLDOMNodePtr id = rueck->selectSingleNode(L"id");
  IXMLDOMNodePtr value = rueck->selectSingleNode(L"value");
  if (!id || !value) return false;
  a.m_strMeldung = L"\r\n" + Text(value) + L"\r\n";
  a.m_nRueckgabewert = GetFuehrendeZahl(Text(id));
  return true;
}

bool Kontingent(DibtAnfrage& a, IXMLDOMDocumentPtr doc) {
  IXMLDOMNodePtr kontingent = Muss(doc->selectSingleNode(L"//RestkontingentResult"))->selectSingleNode(L"Kontingent");
  if (!kontingent) return false;
  const int q = GetFuehrendeZahl(Text(kontingent));
  CString zusatz;
  // A negative quota is still a valid answer: with q = -1 the message ends in "Restkontingent: -1"
  // and this hint in brackets, and the function returns true. m_nRueckgabewert is not touched and
  // stays -2.
  if (q < 0) zusatz.Format(L" (%s)", KalmText("Kein Kontingent zu den Benutzerdaten ermittelbar").GetString());
  a.m_strMeldung.AppendFormat(L"\r\n%s: %d%s", L"Restkontingent", q, zusatz.GetString());
  return true;
}

// The findings are the content of the answer, not a failure of the call: an empty list gives a
// message with the count 0 and returns true.
bool Kontrolldatei(DibtAnfrage& a, IXMLDOMDocumentPtr doc) {
  IXMLDOMNodePtr result =
      Muss(doc->selectSingleNode(L"//KontrolldateiPruefenResponse"))->selectSingleNode(L"KontrolldateiPruefenResult");
  if (!result) return false;
  IXMLDOMNodePtr liste = result->selectSingleNode(L"Evaluation_List");
  if (!liste) return false;
  IXMLDOMNodeListPtr eintraege = liste->GetchildNodes();
  const long n = eintraege->Getlength();
  a.m_strMeldung.Format(KalmText("\r\nBei der Überprüfung der Kontrolldatei wurden %i Fehler/Auffälligkeiten entdeckt!\r\n"),
                        static_cast<int>(n));
  for (long i = 0; i < n; ++i) {
    IXMLDOMNodePtr eintrag = eintraege->Getitem(i);
    IXMLDOMNodePtr pruefung = eintrag->selectSingleNode(L"CheckOn");
    IXMLDOMNodePtr ergebnis = eintrag->selectSingleNode(L"Result");
    // The heading and the entries before this one are already in the message, so WerteAntwortAus
    // adds no text about an unreadable structure.
    if (!pruefung || !ergebnis) return false;
    a.m_strMeldung.AppendFormat(L"%i: %s\r\n%s\r\n\r\n", static_cast<int>(i + 1), Text(pruefung).GetString(),
                                Text(ergebnis).GetString());
  }
  return true;
}

CString VerbindungFehlgeschlagen() {
  return KalmText("Die Verbindung zum Server ist fehlgeschlagen. Bitte prüfen Sie die Internet-Verbindung.");
}

}  // namespace

// Starts from the built-in host and the defaults of sDibtDienst and lets usable settings replace
// them. A blank host is ignored, and so is a port outside 1 to 65535: 8443 is taken, 0 and 70000
// leave the default.
sDibtDienst LadeDibtDienst() {
  sDibtDienst dienst;
  dienst.host = kDibtServiceHost;
  CString host;
  // Trim works in place, so the host assigned below is already free of surrounding blanks.
  if (CRegUtil::GetProfileStringCurUser(host, kExchangeSettingsKey, kServiceHostValue) && !host.Trim().IsEmpty()) {
    dienst.host = host;
  }
  int port = 0;
  if (CRegUtil::GetProfileIntCurUser(port, kExchangeSettingsKey, kServicePortValue) && port > 0 && port < 65536) {
    dienst.port = port;
  }
  // May stay empty; SchreibeDateiUndOeffne then writes the file without opening it.
  CRegUtil::GetProfileStringCurUser(dienst.viewer, kExchangeSettingsKey, kDebugViewerValue);
  dienst.viewer.Trim();
  return dienst;
}

CString GetHttpStatusText(int status) {
  switch (status) {
    case 100: return L"OK to continue with request";
    case 101: return L"server has switched protocols in upgrade header";
    case 200: return L"request completed";
    case 201: return L"object created, reason = new URI";
    case 202: return L"async completion (TBS)";
    case 203: return L"partial completion";
    case 204: return L"no info to return";
    case 205: return L"request completed, but clear form";
    case 206: return L"partial GET furfilled";
    case 300: return L"server couldn't decide what to return";
    case 301: return L"object permanently moved";
    case 302: return L"object temporarily moved";
    case 303: return L"redirection w/ new access method";
    case 304: return L"if-modified-since was not modified";
    case 305: return L"redirection to proxy, location header specifies proxy to use";
    case 307: return L"HTTP/1.1: keep same verb";
    case 400: return L"invalid syntax";
    case 401: return L"access denied";
    case 402: return L"payment required";
    case 403: return L"request forbidden";
    case 404: return L"object not found";
    case 405: return L"method is not allowed";
    case 406: return L"no response acceptable to client found";
    case 407: return L"proxy authentication required";
    case 408: return L"server timed out waiting for request";
    case 409: return L"user should resubmit with more info";
    case 410: return L"the resource is no longer available";
    case 411: return L"the server refused to accept request w/o a length";
    case 412: return L"precondition given in request failed";
    case 413: return L"request entity was too large";
    case 414: return L"request URI too long";
    case 415: return L"unsupported media type";
    case 449: return L"retry after doing the appropriate action.";
    case 500: return L"internal server error";
    case 501: return L"required not supported";
    case 502: return L"error response received from gateway";
    case 503: return L"temporarily overloaded";
    case 504: return L"timed out waiting for gateway";
    case 505: return L"HTTP version not supported";
    default: return L"undefined error";
  }
}

// Strict conversion for the request body. Each element of the text is taken as one whole code
// point, so surrogate values are refused even when they form a pair. Empty text succeeds with
// empty output.
bool ToUtf8(const CString& text, std::string& out) {
  out.clear();
  if (text.IsEmpty()) return true;
  // No default character: a lone surrogate or a value past U+10FFFF is a failure.
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned long c = static_cast<unsigned long>(text[i]);
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
  }
  out = kalm::win::WideToUtf8(std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength())));
  // The text was not empty here, so an empty result can only mean that the conversion failed.
  return !out.empty();
}

// Mode 0600 limits the file to the current user, since requests and answers hold account and
// building data. If the write fails, the viewer is not started, so it never shows an older file as
// if it were the new one.
void SchreibeDateiUndOeffne(const CString& text, const CString& path, bool open, const CString& program) {
  const std::string posix = kalm::win::PosixPath(path.GetString());
  if (!kalm::win::WriteFileAtomic(posix, text.ToUtf8(), nullptr, 0600)) return;
  if (open && !program.IsEmpty()) ShellExecuteW(nullptr, L"open", program, path, nullptr, SW_SHOWNORMAL);
}

// Works on a copy, so the text that is sent keeps its digest. Find is case-sensitive, which is why
// both passwort and Passwort are listed. In "<passwort>abc</passwort>" the tag is found at 0,
// anfang is 10 and ende is 13; Left(10) and Mid(13) keep both tags and the mask takes the place of
// "abc".
CString MaskierePasswort(const CString& anfrage) {
  CString text = anfrage;
  for (const wchar_t* name : {L"Aussteller_PWD_DIBT", L"passwort", L"Passwort"}) {
    const CString auf = CString(L"<") + name + L">";
    const CString zu = CString(L"</") + name + L">";
    // The opening tag survives the replacement, so the next search has to start behind at;
    // starting at the same place would find it again without end.
    for (int at = text.Find(auf); at >= 0; at = text.Find(auf, at + 1)) {
      const int anfang = at + auf.GetLength();
      const int ende = text.Find(zu, anfang);
      if (ende < 0) break;
      text = text.Left(anfang) + kPasswortMaske + text.Mid(ende);
    }
  }
  return text;
}

CString GetAnfrageKopieName(int operation) {
  switch (operation) {
    case DIBT_DATENREGISTRATUR: return L"SoapRequestRegistrierung.xml";
    case DIBT_ZUSATZDATENERFASSUNG: return L"SoapRequestKontrolldaten.xml";
    case DIBT_KONTROLLDATEIPRUEFEN: return L"SoapRequestKontrolldatenPruefen.xml";
    case DIBT_RESTKONTINGENT: return L"SoapRequestKontingent.xml";
    default: return L"SoapRequest.xml";
  }
}

// Resets result and message, then lets the evaluator of the operation fill them. The heading is
// put in front last, on success and failure alike, because the evaluators may assign the message
// anew and the test for an empty one must see it without heading.
bool WerteAntwortAus(DibtAnfrage& a, const CString& antwort) {
  a.m_nRueckgabewert = -2;
  a.m_strMeldung.Empty();
  bool erfolg = false;
  // An empty answer is as unreadable as any other: it gets the same text.
  CoInitialize(nullptr);
  try {
    // Declared inside the try block so that the document is released before CoUninitialize, also
    // when an error is thrown.
    IXMLDOMDocumentPtr doc;
    const HRESULT hr = doc.CreateInstance(MSXML2::CLSID_DOMDocument);
    if (FAILED(hr)) _com_issue_error(hr);
    // Loading must be synchronous: the evaluators query the document right after loadXML returns.
    doc->put_async(VARIANT_FALSE);
    // A refused or broken answer leaves a document without elements.
    doc->loadXML(_bstr_t(antwort.GetString()));
    switch (a.m_nOperation) {
      case DIBT_DATENREGISTRATUR: erfolg = Registrierung(a, doc); break;
      case DIBT_ZUSATZDATENERFASSUNG: erfolg = Zusatzdaten(a, doc); break;
      case DIBT_RESTKONTINGENT: erfolg = Kontingent(a, doc); break;
      case DIBT_KONTROLLDATEIPRUEFEN: erfolg = Kontrolldatei(a, doc); break;
      default: break;
    }
  } catch (const _com_error&) {
    // Appended, so that whatever an evaluator had already written before the error is kept.
    a.m_strMeldung += L"\r\n" + KalmText("Die Xml-Struktur konnte nicht gelesen werden.");
    erfolg = false;
  }
  CoUninitialize();
  // For evaluators that returned false without a message and for an unknown operation; after the
  // catch above the message is no longer empty, so the text does not appear twice.
  if (!erfolg && a.m_strMeldung.IsEmpty()) a.m_strMeldung += L"\r\n" + KalmText("Die Xml-Struktur konnte nicht gelesen werden.");
  a.m_strMeldung = KalmText("Dibt-Server-Antwort:") + L"\r\n" + a.m_strMeldung;
  return erfolg;
}

// Returns true when the service answered with status 200 and the evaluator accepted the answer. If
// building, checking or encoding the request fails, it returns false before a connection is
// opened, with the reason in m_strMeldung and the result still -2. A nonzero sandbox selects the
// other service path and saves unsuccessful answers; a nonzero kopie saves the request.
bool DibtServiceAufruf(DibtAnfrage& a, int sandbox, int kopie) {
  // A record may be used for several calls, so nothing from an earlier answer may remain, above
  // all no old registration number.
  a.m_nRueckgabewert = -2;
  a.m_strMeldung.Empty();
  a.m_strRegistriernummer.Empty();
  bool erfolg = false;
  const sDibtDienst dienst = LadeDibtDienst();

  const CString anfrage = BaueSoapUmschlag(a);
  if (anfrage.IsEmpty()) {
    // The failure was shown already; an empty request is never sent.
    a.m_strMeldung = KalmText("Die Anfrage konnte nicht erstellt werden und wurde nicht gesendet.");
    return false;
  }
  if (kopie != 0) {
    // Written before the check below, so that a request refused by its schema can still be looked
    // at. The password element is masked because it carries the digest.
    SchreibeDateiUndOeffne(MaskierePasswort(anfrage), DebugOrdner() + GetAnfrageKopieName(a.m_nOperation), true,
                           dienst.viewer);
  }
  CString verstoesse;
  // Relies on the document that BaueSoapUmschlag left in the record, so it cannot move ahead of
  // that call.
  if (!PruefeAnfrage(a, verstoesse)) {
    a.m_strMeldung = verstoesse;
    return false;
  }
  std::string body;
  if (!ToUtf8(anfrage, body)) {
    a.m_strMeldung = KalmText("Die Anfrage konnte nicht nach UTF-8 gewandelt werden und wurde nicht gesendet.");
    return false;
  }
  // Content-Length counts bytes, not characters: "ü" is one character but two bytes in UTF-8. The
  // length therefore comes from the converted body.
  const DWORD laenge = static_cast<DWORD>(body.size());

  CInternetSession session(kDibtAgent, 1, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  // Both pointers live outside the try block so that the clean-up after it can reach them, however
  // far the call got.
  CHttpConnection* verbindung = nullptr;
  CHttpFile* datei = nullptr;
  try {
    verbindung = session.GetHttpConnection(dienst.host, static_cast<INTERNET_PORT>(dienst.port), nullptr, nullptr);
    const CString pfad = CString(sandbox != 0 ? L"sandbox/" : L"published/") + kObjektPfad;
    datei = verbindung->OpenRequest(CHttpConnection::HTTP_VERB_POST, pfad, nullptr, 1, nullptr, nullptr,
                                    INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE |
                                        INTERNET_FLAG_SECURE | INTERNET_FLAG_KEEP_CONNECTION);
    CString kopfzeilen;
    kopfzeilen.Format(L"Content-Type: application/soap+xml; charset=utf-8\nContent-Length: %d", static_cast<int>(laenge));
    datei->AddRequestHeaders(kopfzeilen, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    datei->SendRequest(nullptr, 0, body.data(), laenge);
    DWORD status = 0;
    datei->QueryInfoStatusCode(status);
    // Decoded once, so a character whose bytes fall into two blocks stays whole.
    std::string bytes;
    char block[kLeseBlock];
    for (UINT n = datei->Read(block, kLeseBlock); n > 0; n = datei->Read(block, kLeseBlock)) bytes.append(block, n);
    CString antwort = CString::FromUtf8(bytes);
    antwort.Trim();
    // The body is evaluated only for status 200. For any other status the message is still empty
    // and the result still -2 when the else branch runs.
    if (status == 200 && WerteAntwortAus(a, antwort)) {
      erfolg = true;
    } else {
      CString statusBlock;
      if (status != 200) {
        statusBlock.Format(L"%s\n\n%s %d\n%s", VerbindungFehlgeschlagen().GetString(), KalmText("HTTP-Code:").GetString(),
                           static_cast<int>(status), GetHttpStatusText(static_cast<int>(status)).GetString());
      }
      // Also reached with status 200 when the answer could not be used. statusBlock is then empty,
      // and the raw answer follows the message that WerteAntwortAus has already written, hence the
      // appending.
      a.m_strMeldung += L"\r\n" + statusBlock + L"\r\n\r\n" + antwort;
      if (sandbox != 0) SchreibeDateiUndOeffne(a.m_strMeldung, DebugOrdner() + L"Answer.txt", true, dienst.viewer);
    }
    datei->Close();
    verbindung->Close();
  } catch (CInternetException* e) {
    TCHAR text[kFehlerTextLaenge] = {};
    e->GetErrorMessage(text, kFehlerTextLaenge);
    a.m_strMeldung += CString(kDibtAgent) + L":";
    a.m_strMeldung += L"\r\n" + VerbindungFehlgeschlagen();
    a.m_strMeldung += L"\r\n\r\n" + KalmText("Fehler-Meldung:") + L"\r\n" + text;
    // MFC throws its exceptions as pointers, and the handler that does not pass one on has to free
    // it, after its text has been read.
    e->Delete();
  }
  // Runs on both paths, from the inside out: file, connection, session. A pointer still null
  // because an earlier step threw is harmless to delete.
  delete datei;
  delete verbindung;
  session.Close();
  return erfolg;
}
