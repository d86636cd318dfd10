// Session, connection and exception of the internet classes.
#include "wininet/inet.h"

// Sets up HTTPS requests step by step: a session loads the settings, gives out connections to a
// checked host name, and a connection makes the CHttpFile for one verb and path. No request is
// sent by these steps; that is left to CHttpFile::SendRequest. Connections keep a plain pointer to
// their session and pass it on to their files, so the session must outlive its use through them.
// Arguments that are refused end in a CInternetException, whose message is put together when it is
// constructed.
IMPLEMENT_DYNAMIC(CInternetException, CException)

namespace {

// The texts have no full stop, because the constructor adds it after the detail. Codes not listed
// share the default.
const wchar_t* Sentence(DWORD error) {
  switch (error) {
    case ERROR_INTERNET_TIMEOUT: return L"The operation timed out";
    case ERROR_INTERNET_INVALID_URL: return L"The URL is invalid";
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME: return L"The URL does not use a recognized protocol";
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return L"The server name or address could not be resolved";
    case ERROR_INTERNET_INCORRECT_HANDLE_STATE: return L"The requested operation cannot be carried out in this state";
    case ERROR_INTERNET_CANNOT_CONNECT: return L"A connection with the server could not be established";
    case ERROR_INTERNET_CONNECTION_ABORTED: return L"The connection with the server was terminated abnormally";
    case ERROR_INTERNET_CONNECTION_RESET: return L"The connection with the server was reset";
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID: return L"The date in the server's certificate is invalid or has expired";
    case ERROR_INTERNET_SEC_CERT_CN_INVALID: return L"The host name in the server's certificate does not match";
    case ERROR_INTERNET_INVALID_CA: return L"The certificate authority of the server is invalid or not trusted";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE: return L"The server returned an invalid or unacceptable response";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR: return L"An error occurred in the secure channel";
    default: return L"An internal error occurred";
  }
}

}  // namespace

CInternetException::CInternetException(DWORD_PTR context, DWORD error, CString detail)
    : m_dwContext(context), m_dwError(error) {
  // For example "The URL is invalid (not a host name: a/b)."
  m_message = Sentence(error);
  if (!detail.IsEmpty()) m_message += L" (" + detail + L")";
  m_message += L'.';
}

BOOL CInternetException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  return CopyMessage(m_message, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowInternetException(DWORD_PTR context, DWORD error, const CString& detail) {
  // Thrown as a pointer, in MFC's way: handlers catch CInternetException* and release it with
  // Delete().
  throw new CInternetException(context, error, detail);
}

CInternetSession::CInternetSession(LPCTSTR agent, DWORD_PTR context, DWORD, LPCTSTR, LPCTSTR, DWORD)
    : m_agent(agent ? agent : L""), m_context(context), m_settings(kalm::inet::LoadSettings()) {}

CInternetSession::~CInternetSession() { Close(); }

// Only clears the flag, so the destructor may call it again; connections already given out are not
// deleted.
void CInternetSession::Close() { m_open = false; }

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR server, INTERNET_PORT port, LPCTSTR userName,
                                                     LPCTSTR password) {
  // Even an empty string is refused; only null passes.
  if (userName || password) {
    AfxThrowInternetException(m_context, ERROR_INTERNET_INTERNAL_ERROR, L"credentials in the connection are not supported");
  }
  const CString host = server ? server : L"";
  // A host name only: no scheme, user, port or path can slip in through it.
  if (host.IsEmpty() || host.FindOneOf(L"/\\@:?#[] \t\r\n") >= 0) {
    AfxThrowInternetException(m_context, ERROR_INTERNET_INVALID_URL, L"not a host name: " + host);
  }
  return new CHttpConnection(this, host, port == INTERNET_INVALID_PORT_NUMBER ? INTERNET_DEFAULT_HTTPS_PORT : port);
}

CHttpConnection::CHttpConnection(CInternetSession* session, CString server, INTERNET_PORT port)
    : m_session(session), m_server(std::move(server)), m_port(port) {}

CHttpFile* CHttpConnection::OpenRequest(int verb, LPCTSTR objectName, LPCTSTR, DWORD_PTR context, LPCTSTR*,
                                        LPCTSTR, DWORD flags) {
  // The default flags lack INTERNET_FLAG_SECURE, so callers must pass it explicitly.
  if ((flags & INTERNET_FLAG_SECURE) == 0) {
    AfxThrowInternetException(context, ERROR_INTERNET_UNRECOGNIZED_SCHEME, L"only HTTPS is used");
  }
  if (verb != HTTP_VERB_POST && verb != HTTP_VERB_GET) {
    AfxThrowInternetException(context, ERROR_INTERNET_INTERNAL_ERROR, L"unsupported method");
  }
  CString path = objectName ? objectName : L"";
  // Blanks and line breaks would split the request line, and "#" starts a fragment; "?" is
  // allowed, so a query can be part of the path.
  if (path.FindOneOf(L" \t\r\n#") >= 0) {
    AfxThrowInternetException(context, ERROR_INTERNET_INVALID_URL, L"not a path: " + path);
  }
  // The empty test must come before path[0]. An empty name becomes "/", and "a/b" becomes "/a/b".
  if (path.IsEmpty() || path[0] != L'/') path = L"/" + path;
  return new CHttpFile(m_session, m_server, m_port, verb == HTTP_VERB_POST ? L"POST" : L"GET", path, context);
}
