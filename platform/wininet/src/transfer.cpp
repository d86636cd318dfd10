// One HTTPS exchange on libcurl: the request as WinINet would send it, the answer kept whole.
#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include "win/utf8.h"
#include "wininet/inet.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both users of libcurl in this file, TlsBackend and SendRequest, call this first. call_once
// matters because curl_global_init has to run a single time and be finished before another thread
// goes on.
void InitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Used to compare header names, which HTTP treats without regard to case. The lambda takes
// unsigned char because std::tolower is undefined for a negative char, and a UTF-8 byte above 0x7F
// is negative where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Strips spaces and tabs at both ends and leaves the inner ones. For "  a b " the first kept index
// is 2 and the last is 4, so three characters "a b" remain; text made of blanks alone gives an
// empty string.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What the libcurl callbacks share during one transfer. It lives on SendRequest's stack and is
// handed over as a raw pointer, so it must stay in place until curl_easy_perform returns. overCap
// and silent record why a callback stopped the transfer, which libcurl's own code doesn't tell.
struct Exchange {
  CURL* curl = nullptr;
  std::string answer;
  std::size_t cap = 0;
  std::size_t received = 0;  // header and body bytes
  bool overCap = false;
  long receiveTimeoutMs = 0;
  Clock::time_point lastByte;
  curl_off_t sent = 0;
  bool silent = false;
};

// Counted as the bytes arrive, header lines too: a chunked answer announces no length,
// and a server could send headers without end.
bool Take(Exchange& exchange, std::size_t n) {
  // Reaching the cap exactly is allowed: with cap 100 and 90 received, 10 more bytes pass and 11
  // are refused. The refused block isn't counted or stored.
  if (exchange.received + n > exchange.cap) {
    exchange.overCap = true;
    return false;
  }
  exchange.received += n;
  exchange.lastByte = Clock::now();
  return true;
}

// Header lines are counted and move lastByte on, but aren't kept. Returning a number other than n
// makes libcurl abort the transfer, which is how a refusal by Take ends it.
size_t OnHeader(char*, size_t size, size_t count, void* context) {
  const std::size_t n = size * count;
  return Take(*static_cast<Exchange*>(context), n) ? n : 0;
}

size_t OnData(char* data, size_t size, size_t count, void* context) {
  auto* exchange = static_cast<Exchange*>(context);
  const std::size_t n = size * count;
  if (!Take(*exchange, n)) return 0;
  // The data carries no terminating zero and may contain zero bytes, so the length is passed
  // explicitly.
  exchange->answer.append(data, n);
  return n;
}

// The receive time-out is the time since the last byte received. Until the request is on
// its way the connect time-out governs, and a byte of the request sent starts the wait anew.
int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  auto* exchange = static_cast<Exchange*>(context);
  curl_off_t pretransfer = 0;
  curl_easy_getinfo(exchange->curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
  // While the connection is still being set up, or when the upload count has moved, the clock
  // restarts. Without the first test a slow TLS handshake would be charged to the receive
  // time-out.
  if (pretransfer == 0 || uploaded != exchange->sent) {
    exchange->sent = uploaded;
    exchange->lastByte = Clock::now();
    return 0;
  }
  const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - exchange->lastByte);
  // With a limit of 30000 ms, 30000 ms of quiet goes on and 30001 stops. The non-zero result makes
  // libcurl abort with a general callback error, so silent is set first to let ErrorFor report a
  // time-out.
  if (quiet.count() > exchange->receiveTimeoutMs) {
    exchange->silent = true;
    return 1;
  }
  return 0;
}

// libcurl's outcome as WinINet's code.
DWORD ErrorFor(CURLcode code, CURL* curl, const Exchange& exchange, const std::string& detail) {
  // The two flags come before the switch because libcurl reports an abort by a callback as a write
  // or callback error, and both of those would fall to the default case.
  if (exchange.overCap) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  if (exchange.silent) return ERROR_INTERNET_TIMEOUT;
  switch (code) {
    // Covers the connect time-out and the limit on the whole exchange; the receive time-out
    // arrives through silent instead.
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_PEER_FAILED_VERIFICATION: {
      long verify = X509_V_OK;
      curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verify);
      // The verify result separates the causes behind the one libcurl code: a date outside the
      // validity period, a wrong name, and, for whatever is left, an issuer that isn't accepted.
      if (verify == X509_V_ERR_CERT_HAS_EXPIRED || verify == X509_V_ERR_CERT_NOT_YET_VALID) {
        return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
      }
      // libcurl checks the name itself once the chain is accepted and says so in its text.
      if (verify == X509_V_ERR_HOSTNAME_MISMATCH || verify == X509_V_ERR_IP_ADDRESS_MISMATCH ||
          detail.find("host name") != std::string::npos) {
        return ERROR_INTERNET_SEC_CERT_CN_INVALID;
      }
      return ERROR_INTERNET_INVALID_CA;
    }
    case CURLE_SSL_CACERT_BADFILE: return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CONNECT_ERROR: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    default: return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// Frees the header list and the handle on each way out of SendRequest, including the exceptions it
// throws. Don't copy it: both copies would release the same pointers.
struct CurlHandle {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  ~CurlHandle() {
    curl_slist_free_all(headers);
    if (curl) curl_easy_cleanup(curl);
  }
};

}  // namespace

namespace kalm::inet {

// The name and version of the TLS library libcurl was built with, or an empty string when libcurl
// reports none.
std::string TlsBackend() {
  InitCurl();
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  return info && info->ssl_version ? info->ssl_version : "";
}

}  // namespace kalm::inet

// Stores the parts of the request and opens no connection. The session is kept as a plain pointer
// and read in SendRequest, so it must live at least until then.
CHttpFile::CHttpFile(CInternetSession* session, CString server, INTERNET_PORT port, CString verb, CString path,
                     DWORD_PTR context)
    : m_session(session),
      m_server(std::move(server)),
      m_port(port),
      m_verb(std::move(verb)),
      m_path(std::move(path)),
      m_context(context) {}

// Splits the text into lines and adds one header per line. A malformed line returns FALSE at once,
// but the headers of the lines before it stay added.
BOOL CHttpFile::AddRequestHeaders(LPCTSTR headers, DWORD flags, int count) {
  if (!headers) return FALSE;
  // A negative count means zero-terminated text; otherwise count is in wide characters, not bytes.
  std::wstring text = count < 0 ? std::wstring(headers) : std::wstring(headers, static_cast<std::size_t>(count));
  const std::string bytes = kalm::win::WideToUtf8(text);
  std::size_t start = 0;
  // The loop also runs with start equal to the size. For "A: 1\n" that last round sees an empty
  // line and skips it, and start then moves past the end.
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    if (line.empty()) continue;
    const std::size_t colon = line.find(':');
    // A line needs a name before its colon. A carriage return left after the trailing one was
    // dropped, as in "A: 1\rB: 2", is refused, since it could pass for a line end inside the
    // header.
    if (colon == std::string::npos || colon == 0 || line.find('\r') != std::string::npos) return FALSE;
    const std::string name = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    const auto same = [&](const auto& h) { return Lower(h.first) == Lower(name); };
    const bool present = std::any_of(m_headers.begin(), m_headers.end(), same);
    // ADD_IF_NEW keeps the present header and wins over REPLACE when both flags are set. With
    // neither flag a second header of the same name is appended.
    if (present && (flags & HTTP_ADDREQ_FLAG_ADD_IF_NEW)) continue;
    if (flags & HTTP_ADDREQ_FLAG_REPLACE) m_headers.erase(std::remove_if(m_headers.begin(), m_headers.end(), same), m_headers.end());
    m_headers.emplace_back(name, value);
  }
  return TRUE;
}

BOOL CHttpFile::SendRequest(LPCTSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength) {
  // One object carries one request. m_sent is set after the transfer, so a call that failed
  // earlier, for instance on a malformed header, doesn't count as sent.
  if (m_sent) AfxThrowInternetException(m_context, ERROR_INTERNET_INCORRECT_HANDLE_STATE, L"the request was sent already");
  if (headers && !AddRequestHeaders(headers, HTTP_ADDREQ_FLAG_ADD, headersLength ? static_cast<int>(headersLength) : -1)) {
    AfxThrowInternetException(m_context, ERROR_INTERNET_INTERNAL_ERROR, L"malformed header");
  }
  InitCurl();
  const kalm::inet::Settings& settings = m_session->Settings();
  CurlHandle h;
  if (!h.curl) AfxThrowInternetException(m_context, ERROR_INTERNET_INTERNAL_ERROR, L"no transfer handle");
  CURL* curl = h.curl;
  char detail[CURL_ERROR_SIZE] = {};

  const std::string url = "https://" + kalm::win::WideToUtf8(m_server.GetString()) + ":" + std::to_string(m_port) +
                          kalm::win::WideToUtf8(m_path.GetString());
  const std::string agent = kalm::win::WideToUtf8(m_session->Agent().GetString());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Limits libcurl to this scheme, whatever the URL built above contains.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a 3xx reaches the caller as a status
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // This sets the lowest version accepted, so TLS 1.3 can still be negotiated.
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
  // An explicit proxy (or none) so that http_proxy, https_proxy and no_proxy are never read.
  curl_easy_setopt(curl, CURLOPT_PROXY, settings.proxy.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, settings.proxyBypass.c_str());
  // Keeps libcurl from using signals for its time-outs, which would disturb other threads of the
  // process.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings.exchangeTimeoutMs);
  // Refuses early when the server announces a length above the limit. An answer without an
  // announced length is stopped by Take instead.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxAnswerBytes));

  Exchange exchange;
  exchange.curl = curl;
  exchange.cap = settings.maxAnswerBytes;
  exchange.receiveTimeoutMs = settings.receiveTimeoutMs;
  exchange.lastByte = Clock::now();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  // Progress calls are off by default; without this line OnProgress never runs and the receive
  // time-out has no effect.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);

  // The caller's headers, except Content-Length: libcurl sends exactly one, the body's own.
  for (const auto& [name, value] : m_headers) {
    if (Lower(name) == "content-length") continue;
    h.headers = curl_slist_append(h.headers, (name + ": " + value).c_str());
  }
  h.headers = curl_slist_append(h.headers, "Expect:");  // WinINet sends no 100-continue
  h.headers = curl_slist_append(h.headers, "Accept:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, h.headers);
  if (m_verb == L"POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps the pointer and doesn't copy the body, so the caller's buffer must stay valid
    // until the transfer ends. A null pointer would make libcurl ask a read callback for the body,
    // hence the empty string.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, optional ? static_cast<const char*>(optional) : "");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(optional ? optionalLength : 0));
  }

  const CURLcode code = curl_easy_perform(curl);
  // Set before the result is looked at, so a failed transfer can't be repeated on this object
  // either.
  m_sent = true;
  if (code != CURLE_OK || exchange.overCap) {
    // detail was zeroed at the start, so an empty first character means libcurl wrote no text and
    // the general wording for the code is used.
    std::string why = detail[0] ? detail : curl_easy_strerror(code);
    if (exchange.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      why = "answer longer than " + std::to_string(settings.maxAnswerBytes) + " bytes";
    } else if (exchange.silent) {
      why = "no byte received for " + std::to_string(settings.receiveTimeoutMs) + " ms";
    }
    while (!why.empty() && (why.back() == '\n' || why.back() == '.')) why.pop_back();
    const DWORD error = ErrorFor(code, curl, exchange, detail);
    AfxThrowInternetException(m_context, error, CString(kalm::win::Utf8ToWide(why).c_str()));
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  m_status = static_cast<DWORD>(status);
  m_answer = std::move(exchange.answer);
  m_readAt = 0;
  return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& statusCode) const {
  if (!m_sent || m_status == 0) return FALSE;  // nothing answered
  statusCode = m_status;
  return TRUE;
}

// Hands out the stored answer piece by piece. With 10 bytes and a count of 4, successive calls
// return 4, 4, 2 and then 0, which marks the end.
UINT CHttpFile::Read(void* buffer, UINT count) {
  if (!buffer || m_readAt >= m_answer.size()) return 0;
  const std::size_t n = std::min<std::size_t>(count, m_answer.size() - m_readAt);
  std::memcpy(buffer, m_answer.data() + m_readAt, n);
  m_readAt += n;
  return static_cast<UINT>(n);
}
