// A scripted HTTPS server on 127.0.0.1 (ephemeral port) for the transport tests: HTTP/1.1
// over OpenSSL, requests recorded, answers from a script. Without a script entry it answers
// the four operations the module sends with canned SOAP 1.2 answers shaped as the service's
// WSDL (service namespace as default, indented); the WSDL's fifth operation gets a SOAP
// fault with 500, a SOAP 1.1 envelope 415. It also plays an HTTP proxy (CONNECT). One
// connection at a time, every wait bounded; it stops with its object.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "test_pki.h"

namespace kalm::test {

struct RecordedRequest {
  std::string connectLine;  // "CONNECT host:port HTTP/1.1" when it came through as a proxy
  std::string head;         // request line and headers as received, CRLF included
  std::string method;
  std::string target;
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string Header(const std::string& name) const;  // first value, "" when none
  int Count(const std::string& name) const;
};

enum class Answer {
  Soap,          // the canned answer of the request's operation
  Status,        // status and body as given
  Redirect,      // 302 to location
  Silence,       // reads the request, answers nothing until the client leaves
  Trickle,       // a header, then one byte every 200 ms
  Length,        // 200 with a Content-Length body of length bytes
  Chunked,       // 200 with a chunked body of length bytes
  Paced,         // body as the whole answer, a pause of length ms after each line of it
};

struct Script {
  Answer answer = Answer::Soap;
  int status = 200;
  std::string body;
  std::string location;
  std::size_t length = 0;
};

inline Script Reply(Answer answer, int status = 200, std::string body = {}, std::string location = {},
                    std::size_t length = 0) {
  Script script;
  script.answer = answer;
  script.status = status;
  script.body = std::move(body);
  script.location = std::move(location);
  script.length = length;
  return script;
}

// The canned SOAP 1.2 answer of an operation, in the namespace given.
std::string CannedAnswer(const std::string& operation, const std::string& serviceNamespace);

class TlsServer {
 public:
  explicit TlsServer(const TestPki& pki);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  int Port() const { return m_port; }
  void UseCertificate(CertKind kind) { m_kind = kind; }
  void Push(Script script);
  std::vector<RecordedRequest> Requests();
  int Handshakes() const { return m_handshakes; }
  int Connections() const { return m_connections; }

 private:
  void Run();
  void Serve(int fd);

  const TestPki& m_pki;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<CertKind> m_kind{CertKind::Valid};
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_handshakes{0};
  std::atomic<int> m_connections{0};
  std::mutex m_mutex;
  std::deque<Script> m_script;
  std::vector<RecordedRequest> m_requests;
  std::thread m_thread;
};

}  // namespace kalm::test
