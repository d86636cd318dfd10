// The scripted loopback HTTPS server.
#include "tls_server.h"

#include <arpa/inet.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>

namespace kalm::test {

namespace {

// Runs a loopback HTTPS server on one background thread, which serves one connection and at most
// one request on it at a time. Run accepts a socket; Serve answers an optional plain-text CONNECT,
// does the TLS handshake, records the request and plays the next Script. The test's thread queues
// scripts with Push and reads copies through Requests, both under the mutex that Serve takes for
// the same two containers. Setting m_stop ends the accept loop and cuts short the slow answers.
constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 20 * 1024 * 1024;
constexpr int kIoTimeoutSeconds = 5;

std::string Lower(std::string text) {
  // Goes through unsigned char because tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
         "  <soap:Body>\r\n" + body + "  </soap:Body>\r\n</soap:Envelope>";
}

std::string Fault(const std::string& reason) {
  return Envelope("    <soap:Fault>\r\n      <soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>\r\n"
                  "      <soap:Reason><soap:Text xml:lang=\"en\">" + reason +
                  "</soap:Text></soap:Reason>\r\n    </soap:Fault>\r\n");
}

// Reads and writes on the TLS connection with the socket's time-outs.
struct Connection {
  // Borrowed: Serve creates it and frees it after the last use of the Connection.
  SSL* ssl;
  bool Write(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      // Slices keep the length within SSL_write's int: 150000 bytes go out as 65536, 65536 and
      // 18928.
      const int n = SSL_write(ssl, bytes.data() + at, static_cast<int>(std::min<std::size_t>(bytes.size() - at, 65536)));
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
    }
    return true;
  }
  // May leave bytes beyond the end marker in the buffer; Serve takes them as the start of the
  // body.
  bool ReadUntil(std::string& buffer, const std::string& end, std::size_t limit) {
    char chunk[4096];
    while (buffer.find(end) == std::string::npos) {
      // Checked before each read, so the buffer can pass the limit by up to one chunk of 4096
      // bytes.
      if (buffer.size() > limit) return false;
      const int n = SSL_read(ssl, chunk, sizeof chunk);
      // A time-out, a closed connection and a TLS error all end here alike.
      if (n <= 0) return false;
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
  }
};

std::string StatusLine(int status) {
  switch (status) {
    case 200: return "HTTP/1.1 200 OK\r\n";
    case 302: return "HTTP/1.1 302 Found\r\n";
    case 400: return "HTTP/1.1 400 Bad Request\r\n";
    case 404: return "HTTP/1.1 404 Not Found\r\n";
    case 415: return "HTTP/1.1 415 Unsupported Media Type\r\n";
    case 500: return "HTTP/1.1 500 Internal Server Error\r\n";
    default: return "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
  }
}

// The extra text must consist of whole header lines, each with its own CRLF, since it is pasted in
// before the Connection header.
std::string Response(int status, const std::string& body, const std::string& extra = {}) {
  return StatusLine(status) + "Content-Type: application/soap+xml; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
}

// Answers a request by its envelope and operation element only.
std::string SoapResponse(const RecordedRequest& request) {
  xmlDocPtr doc = xmlReadMemory(request.body.data(), static_cast<int>(request.body.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // A body that does not parse leaves doc null, and the null root then gets the 400 answer.
  xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
  const auto nsOf = [](xmlNodePtr n) {
    return n && n->ns && n->ns->href ? std::string(reinterpret_cast<const char*>(n->ns->href)) : std::string();
  };
  const auto firstElement = [](xmlNodePtr n) {
    // Skips the whitespace text and comments that an indented envelope has between its elements.
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next) {
      if (c->type == XML_ELEMENT_NODE) return c;
    }
    return static_cast<xmlNodePtr>(nullptr);
  };
  std::string response;
  // Compares the local name only, so the client may choose any namespace prefix.
  if (!root || std::string(reinterpret_cast<const char*>(root->name)) != "Envelope") {
    response = Response(400, Fault("not a SOAP envelope"));
  } else if (nsOf(root) == kSoap11) {
    response = Response(415, "");
  } else if (nsOf(root) != kSoap12) {
    response = Response(400, Fault("unknown envelope"));
  } else {
    // Takes the first element under the envelope, so one that puts a Header before its Body is
    // answered with 400.
    xmlNodePtr body = firstElement(root);
    xmlNodePtr operation = firstElement(body);
    // An empty Body leaves operation null and the name empty; CannedAnswer then returns nothing
    // and the reply is the 500 fault.
    const std::string name = operation ? reinterpret_cast<const char*>(operation->name) : "";
    const std::string answer = CannedAnswer(name, nsOf(operation));
    if (!body || std::string(reinterpret_cast<const char*>(body->name)) != "Body" || nsOf(body) != kSoap12) {
      response = Response(400, Fault("no SOAP body"));
    } else if (!answer.empty()) {
      response = Response(200, answer);
    } else {
      response = Response(500, Fault("Server did not recognize the operation " + name));
    }
  }
  // The response holds copies of the names it uses, so the tree can go now; xmlFreeDoc accepts
  // null.
  xmlFreeDoc(doc);
  return response;
}

}  // namespace

// Returns the first match, ignoring case. A missing header and an empty one both give an empty
// string; Count tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (Lower(key) == Lower(name)) return value;
  }
  return {};
}

int RecordedRequest::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(headers.begin(), headers.end(),
                                        [&](const auto& h) { return Lower(h.first) == Lower(name); }));
}

// Echoes the caller's namespace in the response element. An empty result means the operation is
// unknown, which SoapResponse turns into a 500 fault.
std::string CannedAnswer(const std::string& operation, const std::string& ns) {
  const std::string open = "    <" + operation + "Response xmlns=\"" + ns + "\">\r\n";
  const std::string close = "    </" + operation + "Response>\r\n";
  if (operation == "Datenregistratur") {
    return Envelope(open +
                    "      <DatenregistraturResult>\r\n        <WEB_Service_Antwort>\r\n"
                    "          <Rueckgabewert>\r\n            <id>0</id>\r\n"
                    "            <value>Die Registriernummer wurde vergeben.</value>\r\n          </Rueckgabewert>\r\n"
                    "          <Registriernummer>NW-2026-000123456</Registriernummer>\r\n"
                    "          <Restkontingent>41</Restkontingent>\r\n          <Datendatei>1</Datendatei>\r\n"
                    "          <Bemerkung>Testbetrieb</Bemerkung>\r\n        </WEB_Service_Antwort>\r\n"
                    "      </DatenregistraturResult>\r\n" + close);
  }
  if (operation == "ZusatzdatenErfassung") {
    return Envelope(open +
                    "      <ZusatzdatenErfassungResult>\r\n        <WEB_Service_Antwort>\r\n"
                    "          <Rueckgabewert>\r\n            <id>0</id>\r\n"
                    "            <value>Die Kontrolldatei wurde gespeichert.</value>\r\n          </Rueckgabewert>\r\n"
                    "        </WEB_Service_Antwort>\r\n      </ZusatzdatenErfassungResult>\r\n" + close);
  }
  if (operation == "Restkontingent") {
    return Envelope(open + "      <RestkontingentResult>\r\n        <Kontingent>41</Kontingent>\r\n"
                           "      </RestkontingentResult>\r\n" + close);
  }
  if (operation == "KontrolldateiPruefen") {
    return Envelope(open +
                    "      <KontrolldateiPruefenResult>\r\n        <Evaluation_List>\r\n"
                    "          <Evaluation_Result>\r\n            <CheckOn>Postleitzahl</CheckOn>\r\n"
                    "            <Result>Die Postleitzahl passt nicht zum Bundesland.</Result>\r\n"
                    "          </Evaluation_Result>\r\n          <Evaluation_Result>\r\n"
                    "            <CheckOn>Baujahr-Gebaeude</CheckOn>\r\n            <Result>Das Baujahr fehlt.</Result>\r\n"
                    "          </Evaluation_Result>\r\n        </Evaluation_List>\r\n"
                    "        <Errors_detected>true</Errors_detected>\r\n      </KontrolldateiPruefenResult>\r\n" +
                    close);
  }
  return {};
}

TlsServer::TlsServer(const TestPki& pki) : m_pki(pki) {
  std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test program
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The zeroed address leaves the port at 0, so the kernel assigns a free one and getsockname
  // reports it.
  if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  m_port = ntohs(address.sin_port);
  // Starts last, when the socket already listens and the port is known; an earlier throw therefore
  // leaves no running thread behind.
  m_thread = std::thread([this] { Run(); });
}

TlsServer::~TlsServer() {
  // The order matters: the flag lets Run leave its loop, join waits for a request still being
  // served, and only then is the socket that Run polls closed.
  m_stop = true;
  m_thread.join();
  ::close(m_listen);
}

void TlsServer::Push(Script script) {
  std::lock_guard lock(m_mutex);
  m_script.push_back(std::move(script));
}

std::vector<RecordedRequest> TlsServer::Requests() {
  std::lock_guard lock(m_mutex);
  // Returns a copy made under the lock, so the caller can read it while the server goes on
  // recording.
  return m_requests;
}

void TlsServer::Run() {
  while (!m_stop) {
    pollfd p{m_listen, POLLIN, 0};
    // The 50 ms limit lets an idle server notice m_stop soon.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(m_listen, nullptr, nullptr);
    if (fd < 0) continue;
    // Counts accepted TCP connections, while m_handshakes counts completed TLS handshakes; a
    // client that rejects the certificate raises only this one.
    ++m_connections;
    // Bounds each blocking socket read and write, so a silent client cannot hold the only serving
    // thread forever.
    timeval timeout{kIoTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    Serve(fd);
    ::close(fd);
  }
}

void TlsServer::Serve(int fd) {
  RecordedRequest request;
  // A proxy's CONNECT comes in plain text before the TLS handshake.
  char peek[8] = {};
  // Peeking leaves the bytes in the socket, so a direct client's TLS handshake is still whole for
  // SSL_accept.
  if (::recv(fd, peek, sizeof peek, MSG_PEEK) == static_cast<ssize_t>(sizeof peek) &&
      std::string(peek, 8) == "CONNECT ") {
    std::string head;
    char ch = 0;
    // Reads single bytes to stop exactly after the blank line; a larger read could swallow the
    // start of the TLS handshake.
    while (head.size() < kMaxHead && head.find("\r\n\r\n") == std::string::npos && ::recv(fd, &ch, 1, 0) == 1) {
      head += ch;
    }
    request.connectLine = head.substr(0, head.find("\r\n"));
    const std::string ok = "HTTP/1.1 200 Connection established\r\n\r\n";
    if (::send(fd, ok.data(), ok.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(ok.size())) return;
  }

  // A fresh context for each connection lets the certificate follow the m_kind in force at that
  // moment.
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  const KeyAndCert& identity = m_pki.Server(m_kind);
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_use_certificate(ctx, identity.cert);
  SSL_CTX_use_PrivateKey(ctx, identity.key);
  SSL* ssl = SSL_new(ctx);
  // SSL_free does not close a descriptor set this way; Run closes it after Serve returns.
  SSL_set_fd(ssl, fd);
  Connection connection{ssl};
  if (SSL_accept(ssl) == 1) {
    ++m_handshakes;
    std::string buffer;
    if (connection.ReadUntil(buffer, "\r\n\r\n", kMaxHead)) {
      // Adding 4 keeps the blank line in the head, so head plus body gives back the request as
      // received.
      const std::size_t end = buffer.find("\r\n\r\n") + 4;
      request.head = buffer.substr(0, end);
      std::string rest = buffer.substr(end);
      std::size_t at = request.head.find("\r\n");
      const std::string line = request.head.substr(0, at);
      // Splits at the first and last space: "POST /a HTTP/1.1" gives POST, /a and HTTP/1.1.
      const std::size_t s1 = line.find(' ');
      const std::size_t s2 = line.rfind(' ');
      request.method = line.substr(0, s1);
      request.target = line.substr(s1 + 1, s2 - s1 - 1);
      request.version = line.substr(s2 + 1);
      // Stops at the blank line: in "G\r\nA: b\r\n\r\n" (11 bytes) the header starts at 3, the
      // next position is 9, and 9 + 2 is no longer below 11.
      for (at += 2; at + 2 < request.head.size();) {
        const std::size_t next = request.head.find("\r\n", at);
        const std::string header = request.head.substr(at, next - at);
        const std::size_t colon = header.find(':');
        std::string value = colon == std::string::npos ? "" : header.substr(colon + 1);
        // For a value of spaces only, the search returns npos and erase clears it all.
        value.erase(0, value.find_first_not_of(' '));
        request.headers.emplace_back(header.substr(0, colon), value);
        at = next + 2;
      }
      // The leading "0" makes a missing header parse as 0 and leaves "12" at 12; the cap bounds
      // the memory used.
      const std::size_t length = std::min<std::size_t>(std::stoul("0" + request.Header("Content-Length")), kMaxBody);
      while (rest.size() < length) {
        char chunk[65536];
        const int n = SSL_read(ssl, chunk, sizeof chunk);
        // A client that stops early is still recorded and answered, with the shorter body.
        if (n <= 0) break;
        rest.append(chunk, static_cast<std::size_t>(n));
      }
      request.body = rest.substr(0, length);
      Script script;
      {
        std::lock_guard lock(m_mutex);
        // Recorded before the answer is written, so a client that has its response finds the
        // request in Requests. Taking the script under the same lock pairs scripts with requests
        // in order; with none queued, the default Script applies.
        m_requests.push_back(request);
        if (!m_script.empty()) {
          script = m_script.front();
          m_script.pop_front();
        }
      }
      switch (script.answer) {
        case Answer::Soap: connection.Write(SoapResponse(request)); break;
        case Answer::Status: connection.Write(Response(script.status, script.body)); break;
        case Answer::Redirect:
          connection.Write(Response(302, "", "Location: " + script.location + "\r\n"));
          break;
        case Answer::Silence:
          // Until the client hangs up or the server stops, at most 20 s.
          for (int i = 0; i < 400 && !m_stop; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) break;
          }
          break;
        case Answer::Trickle:
          // Promises 200 bytes and sends one every 200 ms, about 40 s in all: each read makes
          // progress, so only a limit on the whole transfer ends it sooner.
          if (connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 200\r\nConnection: close\r\n\r\n")) {
            for (int i = 0; i < 200 && !m_stop; ++i) {
              std::this_thread::sleep_for(std::chrono::milliseconds(200));
              if (!connection.Write("x")) break;
            }
          }
          break;
        case Answer::Length:
          connection.Write(Response(200, std::string(script.length, 'x')));
          break;
        case Answer::Paced:
          // Here the script's body is sent raw, without added status line or headers, and its
          // length is the pause in milliseconds between lines.
          for (std::size_t at = 0; at < script.body.size() && !m_stop;) {
            // Ends after the newline, or at the end of the text if none is left: "a\nbc" goes out
            // as "a\n" and "bc".
            const std::size_t end = std::min(script.body.find('\n', at), script.body.size() - 1) + 1;
            if (!connection.Write(script.body.substr(at, end - at))) break;
            at = end;
            if (at < script.body.size()) std::this_thread::sleep_for(std::chrono::milliseconds(script.length));
          }
          break;
        case Answer::Chunked: {
          std::string out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
          // Sizes are in hexadecimal: a length of 70000 gives chunks headed 10000 and 1170, for
          // 65536 and 4464 bytes.
          for (std::size_t sent = 0; sent < script.length;) {
            const std::size_t n = std::min<std::size_t>(65536, script.length - sent);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", n);
            out += size + std::string(n, 'x') + "\r\n";
            sent += n;
          }
          // The zero-size chunk marks the end, so the client learns the total only by reading; a
          // length of 0 sends just this chunk.
          connection.Write(out + "0\r\n\r\n");
          break;
        }
      }
    }
    // Sends the TLS close notice without waiting for the client's, and only where the handshake
    // succeeded.
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  // OpenSSL's error queue belongs to the thread, and this thread serves the next connection too,
  // so leftovers of a failed handshake are dropped here.
  ERR_clear_error();
}

}  // namespace kalm::test
