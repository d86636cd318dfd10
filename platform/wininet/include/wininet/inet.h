// MFC's internet classes (CInternetSession, CHttpConnection, CHttpFile, CInternetException)
// on libcurl: HTTPS only, TLS 1.2 or later, certificate chain and host name always checked,
// HTTP/1.1, no redirects followed, bounded time-outs and answer size. Settings come from the
// user's settings store (docs/internet.md), never from the environment.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx.h"

using INTERNET_PORT = WORD;

#define INTERNET_OPEN_TYPE_PRECONFIG 0u
#define INTERNET_OPEN_TYPE_DIRECT 1u
#define INTERNET_OPEN_TYPE_PROXY 3u
#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_HTTPS_PORT 443

#define INTERNET_FLAG_RELOAD 0x80000000u
#define INTERNET_FLAG_EXISTING_CONNECT 0x20000000u
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000u
#define INTERNET_FLAG_SECURE 0x00800000u
#define INTERNET_FLAG_KEEP_CONNECTION 0x00400000u

#define HTTP_ADDREQ_FLAG_ADD_IF_NEW 0x10000000u
#define HTTP_ADDREQ_FLAG_ADD 0x20000000u
#define HTTP_ADDREQ_FLAG_REPLACE 0x80000000u

// WinINet's error codes, as CInternetException::m_dwError carries them.
#define ERROR_INTERNET_TIMEOUT 12002
#define ERROR_INTERNET_INTERNAL_ERROR 12004
#define ERROR_INTERNET_INVALID_URL 12005
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007
#define ERROR_INTERNET_INCORRECT_HANDLE_STATE 12019
#define ERROR_INTERNET_CANNOT_CONNECT 12029
#define ERROR_INTERNET_CONNECTION_ABORTED 12030
#define ERROR_INTERNET_CONNECTION_RESET 12031
#define ERROR_INTERNET_SEC_CERT_DATE_INVALID 12037
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038
#define ERROR_INTERNET_INVALID_CA 12045
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157

class CHttpConnection;
class CHttpFile;

namespace kalm::inet {

// The internet settings of the current user, read when a session opens:
// HKEY_CURRENT_USER\Software\Quorel\Kalm\Internet.
struct Settings {
  std::string caFile;  // PEM bundle instead of the system store; empty: the system store
  std::string proxy;   // "http://host:port"; empty: no proxy
  std::string proxyBypass;  // comma-separated hosts that go direct
  long connectTimeoutMs = 30000;
  long receiveTimeoutMs = 60000;  // no byte, header or body, for that long
  long exchangeTimeoutMs = 300000;
  std::size_t maxAnswerBytes = 4u * 1024u * 1024u;  // header and body bytes
};

extern const wchar_t kSettingsKey[];
Settings LoadSettings();

// The TLS library libcurl was built with ("OpenSSL/3.0.x").
std::string TlsBackend();

}  // namespace kalm::inet

class CInternetException : public CException {
  DECLARE_DYNAMIC(CInternetException)

 public:
  CInternetException(DWORD_PTR context, DWORD error, CString detail = CString());
  // A sentence for the code, then the transport's own detail in parentheses.
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  DWORD_PTR m_dwContext;
  DWORD m_dwError;

 private:
  CString m_message;
};

[[noreturn]] void AfxThrowInternetException(DWORD_PTR context, DWORD error = 0, const CString& detail = CString());

class CInternetSession {
 public:
  // The access type and proxy arguments are accepted; the proxy comes from the settings.
  explicit CInternetSession(LPCTSTR agent = nullptr, DWORD_PTR context = 1,
                            DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG, LPCTSTR proxyName = nullptr,
                            LPCTSTR proxyBypass = nullptr, DWORD flags = 0);
  virtual ~CInternetSession();
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  // The caller deletes the connection. User and password are not supported (null only).
  CHttpConnection* GetHttpConnection(LPCTSTR server, INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                     LPCTSTR userName = nullptr, LPCTSTR password = nullptr);
  void Close();

  const kalm::inet::Settings& Settings() const { return m_settings; }
  const CString& Agent() const { return m_agent; }
  DWORD_PTR Context() const { return m_context; }

 private:
  CString m_agent;
  DWORD_PTR m_context;
  kalm::inet::Settings m_settings;
  bool m_open = true;
};

class CHttpConnection {
 public:
  enum { HTTP_VERB_POST = 0, HTTP_VERB_GET = 1 };

  CHttpConnection(CInternetSession* session, CString server, INTERNET_PORT port);
  virtual ~CHttpConnection() = default;

  // The caller deletes the file. INTERNET_FLAG_SECURE is required: only HTTPS is spoken.
  // A path without leading slash gets one.
  CHttpFile* OpenRequest(int verb, LPCTSTR objectName, LPCTSTR referer = nullptr, DWORD_PTR context = 1,
                         LPCTSTR* acceptTypes = nullptr, LPCTSTR version = nullptr,
                         DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
  void Close() {}

 private:
  CInternetSession* m_session;
  CString m_server;
  INTERNET_PORT m_port;
};

class CHttpFile {
 public:
  CHttpFile(CInternetSession* session, CString server, INTERNET_PORT port, CString verb, CString path,
            DWORD_PTR context);
  virtual ~CHttpFile() = default;

  // Header lines separated by LF (CRLF accepted), sent with CRLF. ADD_IF_NEW skips a header
  // whose name the request already has. Content-Length is always the body's own (one header).
  BOOL AddRequestHeaders(LPCTSTR headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW, int count = -1);
  // Runs the whole exchange; the answer is kept whole or, on any failure, not at all
  // (CInternetException). A 3xx, 4xx or 5xx is a status, not a failure.
  BOOL SendRequest(LPCTSTR headers = nullptr, DWORD headersLength = 0, LPVOID optional = nullptr,
                   DWORD optionalLength = 0);
  BOOL QueryInfoStatusCode(DWORD& statusCode) const;
  // Up to count bytes of the answer; 0 at its end.
  UINT Read(void* buffer, UINT count);
  void Close() {}

 private:
  CInternetSession* m_session;
  CString m_server;
  INTERNET_PORT m_port;
  CString m_verb;
  CString m_path;
  DWORD_PTR m_context;
  std::vector<std::pair<std::string, std::string>> m_headers;
  bool m_sent = false;
  DWORD m_status = 0;
  std::string m_answer;
  std::size_t m_readAt = 0;
};
