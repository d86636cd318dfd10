// The internet classes against the loopback TLS server: the request as sent, the answer
// rejoined, certificate refusals, time-outs, the answer cap, redirects and the proxy.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "afxinet.h"
#include "msxml2.h"
#include "tcp_probe.h"
#include "tls_server.h"
#include "win/registry.h"
#include "win/utf8.h"

namespace {

using kalm::test::Answer;
using kalm::test::CertKind;
using kalm::test::ClosedPort;
using kalm::test::Script;

const wchar_t kAgent[] = L"Quorel Web Service Client";
// Has no leading slash; the request is expected to carry one in front of it.
const char kPath[] = "sandbox/WebServiceEnergieausweis/DibtEnergieAusweisService.asmx";
// Serves as XML namespace and as input to the canned answer; no test connects to it.
const char kService[] = "http://localhost/WebServiceEnergie/DibtEnergieAusweisService";
constexpr DWORD kFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE |
                         INTERNET_FLAG_SECURE | INTERNET_FLAG_KEEP_CONNECTION;

// Wraps one operation in a SOAP 1.2 envelope by plain joining. Nothing is escaped, so inner must
// already be well-formed XML in UTF-8.
std::string Request(const std::string& operation, const std::string& inner = {}) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
         "<soap12:Body><" + operation + " xmlns=\"" + kService + "\">" + inner + "</" + operation +
         "></soap12:Body></soap12:Envelope>";
}

// What one Post brought back. An empty error means that no CInternetException was thrown; an HTTP
// status such as 404 or 500 leaves it empty too.
struct Outcome {
  DWORD status = 0;
  std::string answer;
  std::optional<DWORD> error;
  std::wstring message;
};

// Writes one text setting under the key that LoadSettings reads. The function returns void because
// ASSERT_EQ needs that; a failed assertion leaves only this helper, and the calling test runs on.
void SetText(const wchar_t* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kalm::inet::kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  const std::wstring wide = kalm::win::Utf8ToWide(value);
  // The size is in bytes and includes the closing zero: "abc" gives (3 + 1) * sizeof(wchar_t),
  // which is 16 where wchar_t has four bytes.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                 static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

void SetNumber(const wchar_t* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kalm::inet::kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

class TransferTest : public testing::Test {
 protected:
  // One TestPki serves all tests of the suite. Each test's server is built from it, so it is
  // deleted only after the last test has ended.
  static void SetUpTestSuite() { pki = new kalm::test::TestPki("test-ca.pem"); }
  static void TearDownTestSuite() {
    delete pki;
    pki = nullptr;
  }
  void SetUp() override {
    // Starts from an empty key, so that a Proxy or MaxAnswerBytes set by one test does not reach
    // the next. The time-outs written below are shorter than the defaults, which keeps a hanging
    // exchange from holding up the run.
    RegDeleteKeyW(HKEY_CURRENT_USER, kalm::inet::kSettingsKey);
    SetText(L"CAFile", pki->CaFile());
    SetNumber(L"ConnectTimeoutMs", 5000);
    SetNumber(L"ReceiveTimeoutMs", 5000);
    SetNumber(L"ExchangeTimeoutMs", 10000);
    // A new server for each test, so request and connection counts start at zero.
    server = std::make_unique<kalm::test::TlsServer>(*pki);
  }

  // The calls of the service transport, in their order.
  Outcome Post(const std::string& body, const wchar_t* host = L"localhost", int port = -1, DWORD flags = kFlags,
               const std::wstring& headers = {}) {
    Outcome out;
    CInternetSession session(kAgent, 1, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    // Both pointers are declared outside the try block, so they can be deleted after it whichever
    // call threw.
    CHttpConnection* connection = nullptr;
    CHttpFile* file = nullptr;
    try {
      // Port -1 stands for the fixture's own server; tests pass another port to reach a mute or
      // closed one.
      connection = session.GetHttpConnection(host, static_cast<INTERNET_PORT>(port < 0 ? server->Port() : port));
      file = connection->OpenRequest(CHttpConnection::HTTP_VERB_POST, kalm::win::Utf8ToWide(kPath).c_str(), nullptr,
                                     1, nullptr, nullptr, flags);
      std::wstring text = headers;
      if (text.empty()) {
        // The lines are parted by a bare LF here, while RequestAsSentAndAnswerRejoined checks that
        // each line goes out with CRLF.
        text = L"Content-Type: application/soap+xml; charset=utf-8\nContent-Length: " + std::to_wstring(body.size());
      }
      file->AddRequestHeaders(text.c_str(), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
      // The length is the number of UTF-8 bytes, not of characters. The cast only serves a
      // parameter that is not const.
      file->SendRequest(nullptr, 0, const_cast<char*>(body.data()), static_cast<DWORD>(body.size()));
      file->QueryInfoStatusCode(out.status);
      // The block size matters to ReadBlocksRejoinACharacterAcrossTheirBorder, which places a
      // character across byte 1024. Blocks are joined as raw bytes, and nothing is decoded before
      // the answer is complete.
      char block[1024];
      // Bounded: the answer is capped, so this ends.
      for (UINT n = file->Read(block, sizeof block); n > 0; n = file->Read(block, sizeof block)) out.answer.append(block, n);
      file->Close();
      connection->Close();
    } catch (CInternetException* e) {
      // A throw from any call above lands here and skips the two Close calls; the deletes below
      // still run. Whatever was read before the throw would stay in out.answer, which is why tests
      // can check that a failed exchange delivered nothing.
      out.error = e->m_dwError;
      wchar_t text[260];
      e->GetErrorMessage(text, 260);
      out.message = text;
      // MFC exceptions are caught by pointer and freed with Delete, not with the delete operator.
      e->Delete();
    }
    // Torn down in the reverse order of creation: file, connection, session. Deleting a pointer
    // that is still null does nothing.
    delete file;
    delete connection;
    session.Close();
    return out;
  }

  static kalm::test::TestPki* pki;
  std::unique_ptr<kalm::test::TlsServer> server;
};

kalm::test::TestPki* TransferTest::pki = nullptr;

// rfind with position 0 can match only at the start, so this is a prefix test that leaves the
// version after the slash open.
TEST(Transport, TlsIsOpenSsl) { EXPECT_EQ(kalm::inet::TlsBackend().rfind("OpenSSL/", 0), 0u) << kalm::inet::TlsBackend(); }

// Uses TEST and not the fixture, whose SetUp would write settings of its own. The key is removed
// here as well, since an earlier test may have left one.
TEST(Transport, DefaultSettingsWithoutAStore) {
  RegDeleteKeyW(HKEY_CURRENT_USER, kalm::inet::kSettingsKey);
  const kalm::inet::Settings settings = kalm::inet::LoadSettings();
  EXPECT_EQ(settings.connectTimeoutMs, 30000);
  EXPECT_EQ(settings.receiveTimeoutMs, 60000);
  EXPECT_EQ(settings.exchangeTimeoutMs, 300000);
  EXPECT_EQ(settings.maxAnswerBytes, 4u * 1024u * 1024u);
  EXPECT_EQ(settings.proxy, "");
}

TEST_F(TransferTest, RequestAsSentAndAnswerRejoined) {
  // The ü takes two bytes and the euro sign three, so a Content-Length counted in characters would
  // be three too small.
  const std::string body = Request("Restkontingent", "<Username>m\xC3\xBCller@b.de</Username><Passwort>\xE2\x82\xAC</Passwort>");
  const Outcome out = Post(body);
  ASSERT_FALSE(out.error) << kalm::win::WideToUtf8(out.message);
  EXPECT_EQ(out.status, 200u);
  EXPECT_EQ(out.answer, kalm::test::CannedAnswer("Restkontingent", kService));
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, std::string("/") + kPath);
  EXPECT_EQ(r.version, "HTTP/1.1");
  EXPECT_EQ(r.Header("Content-Type"), "application/soap+xml; charset=utf-8");
  EXPECT_EQ(r.Count("Content-Length"), 1);
  EXPECT_EQ(r.Header("Content-Length"), std::to_string(body.size()));
  // An Expect header would have the client wait for an interim answer before it sends the body.
  EXPECT_EQ(r.Count("Expect"), 0);
  EXPECT_EQ(r.Header("User-Agent"), "Quorel Web Service Client");
  EXPECT_EQ(r.body, body);
  std::size_t bareLf = 0;
  // Adds one for each LF without a CR before it. The test for i == 0 comes first, so head[-1] is
  // never read.
  for (std::size_t i = 0; i < r.head.size(); ++i) bareLf += r.head[i] == '\n' && (i == 0 || r.head[i - 1] != '\r');
  EXPECT_EQ(bareLf, 0u) << "header lines end with CRLF";
}

TEST_F(TransferTest, ContentLengthIsAlwaysTheBodysOwn) {
  const std::string body = Request("Restkontingent");
  // The caller's length of 3 must give way to the real one and not be sent beside it, while the
  // unrelated X-A line passes through.
  const Outcome out = Post(body, L"localhost", -1, kFlags, L"Content-Type: application/soap+xml\nContent-Length: 3\nX-A: 1");
  ASSERT_FALSE(out.error);
  const auto r = server->Requests().at(0);
  EXPECT_EQ(r.Count("Content-Length"), 1);
  EXPECT_EQ(r.Header("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(r.Header("X-A"), "1");
}

TEST_F(TransferTest, ReadBlocksRejoinACharacterAcrossTheirBorder) {
  // 1023 bytes, then the three bytes of the euro sign straddle the first 1024-byte block.
  const std::string body = std::string(1023, 'a') + "\xE2\x82\xAC" + std::string(2000, 'b');
  // The body has 1023 + 3 + 2000 = 3026 bytes. With a full first block, E2 ends it and 82 AC open
  // the second, so decoding block by block would break the character.
  server->Push(kalm::test::Reply(Answer::Status, 200, body));
  const Outcome out = Post(Request("Restkontingent"));
  ASSERT_FALSE(out.error);
  EXPECT_EQ(out.answer, body);
}

// Post sends the same Content-Type for each row, so only the body leads the server to 200, 500 or
// 415. The caller must get such a status together with its text, not as an exception.
TEST_F(TransferTest, StatusesAreAnswersNotFailures) {
  struct Case {
    const char* what;
    std::string body;
    DWORD status;
  } const cases[] = {
      {"each of the four operations", Request("Datenregistratur"), 200},
      {"the WSDL's fifth operation", Request("OffeneKontrolldateien"), 500},
      {"SOAP 1.1", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>", 415},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome out = Post(c.body);
    ASSERT_FALSE(out.error) << kalm::win::WideToUtf8(out.message);
    EXPECT_EQ(out.status, c.status);
  }
  server->Push(kalm::test::Reply(Answer::Status, 404, "not here"));
  const Outcome missing = Post(Request("Restkontingent"));
  EXPECT_EQ(missing.status, 404u);
  EXPECT_EQ(missing.answer, "not here");
}

TEST_F(TransferTest, RefusedCertificatesStopBeforeARequestByte) {
  struct Case {
    const char* what;
    CertKind kind;
    const wchar_t* host;
    const char* caFile;  // null: the test CA
    DWORD error;
  } const cases[] = {
      {"another name", CertKind::OtherName, L"localhost", nullptr, ERROR_INTERNET_SEC_CERT_CN_INVALID},
      {"expired", CertKind::Expired, L"localhost", nullptr, ERROR_INTERNET_SEC_CERT_DATE_INVALID},
      {"self-signed", CertKind::SelfSigned, L"localhost", nullptr, ERROR_INTERNET_INVALID_CA},
      {"another CA", CertKind::OtherCa, L"localhost", nullptr, ERROR_INTERNET_INVALID_CA},
      {"no CA file: the system store", CertKind::Valid, L"localhost", "", ERROR_INTERNET_INVALID_CA},
      {"a CA file that is missing", CertKind::Valid, L"localhost", "missing-ca.pem", ERROR_INTERNET_INVALID_CA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->UseCertificate(c.kind);
    // Tests the pointer, not the text: only a null takes the test CA. The setting is written in
    // each round, so the file of the row before does not linger.
    SetText(L"CAFile", c.caFile ? c.caFile : pki->CaFile());
    const Outcome out = Post(Request("Restkontingent"));
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(*out.error, c.error) << kalm::win::WideToUtf8(out.message);
    EXPECT_NE(out.message.find(L" ("), std::wstring::npos) << "a sentence with the transport's detail";
    EXPECT_EQ(out.answer, "");
    // The same server runs through all rows, so this covers the rounds before as well: the
    // handshake has to fail before the body with its credentials could leave.
    EXPECT_TRUE(server->Requests().empty());
  }
  // The valid certificate passes for both names it carries.
  server->UseCertificate(CertKind::Valid);
  SetText(L"CAFile", pki->CaFile());
  EXPECT_FALSE(Post(Request("Restkontingent"), L"127.0.0.1").error);
  EXPECT_FALSE(Post(Request("Restkontingent"), L"localhost").error);
}

TEST_F(TransferTest, RedirectIsNotFollowed) {
  // A listener stands at the redirect's target, so following it would show up as a connection
  // there. The 302 itself is handed to the caller as a normal status.
  kalm::test::TcpProbe target;
  server->Push(kalm::test::Reply(Answer::Redirect, 302, "", "https://127.0.0.1:" + std::to_string(target.Port()) + "/moved"));
  const Outcome out = Post(Request("Restkontingent"));
  ASSERT_FALSE(out.error);
  EXPECT_EQ(out.status, 302u);
  EXPECT_EQ(target.Connections(), 0);
  EXPECT_EQ(server->Requests().size(), 1u);
}

// Two limits are at work: the receive limit of 1000 ms ends an answer that stays silent, and the
// exchange limit of 2500 ms ends one whose bytes keep coming too slowly. Both are reported with
// the same code.
TEST_F(TransferTest, SilenceAndTrickleTimeOut) {
  SetNumber(L"ReceiveTimeoutMs", 1000);
  SetNumber(L"ExchangeTimeoutMs", 2500);
  server->Push(kalm::test::Reply(Answer::Silence));
  Outcome out = Post(Request("Restkontingent"));
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(*out.error, static_cast<DWORD>(ERROR_INTERNET_TIMEOUT)) << kalm::win::WideToUtf8(out.message);
  server->Push(kalm::test::Reply(Answer::Trickle));
  out = Post(Request("Restkontingent"));
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(*out.error, static_cast<DWORD>(ERROR_INTERNET_TIMEOUT)) << kalm::win::WideToUtf8(out.message);
  EXPECT_EQ(out.answer, "") << "no partial answer";
}

TEST_F(TransferTest, AHandshakeThatNeverComesHitsTheConnectTimeOut) {
  // The receive limit stays at 5000 ms from SetUp, and both limits give the same error code. Only
  // the message tells them apart, hence the check on its text below.
  SetNumber(L"ConnectTimeoutMs", 1000);
  kalm::test::TcpProbe mute;  // takes the connection, never speaks TLS
  const Outcome out = Post(Request("Restkontingent"), L"localhost", mute.Port());
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(*out.error, static_cast<DWORD>(ERROR_INTERNET_TIMEOUT)) << kalm::win::WideToUtf8(out.message);
  EXPECT_EQ(out.message.find(L"no byte received"), std::wstring::npos) << "the connect limit, not the receive one";
}

TEST_F(TransferTest, ClosedPortCannotConnect) {
  ClosedPort closed;
  const Outcome out = Post(Request("Restkontingent"), L"localhost", closed.Port());
  ASSERT_TRUE(out.error.has_value());
  // A refused connection has its own code, apart from the time-out that a mute listener causes.
  EXPECT_EQ(*out.error, static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
}

TEST_F(TransferTest, AnswerCapCountsBytesWithAndWithoutLength) {
  // With a cap of 100000, a body of 99000 leaves 1000 bytes for the header lines, while 100001 is
  // too long by itself. A chunked answer does not announce its total length, so there the limit
  // has to take hold while bytes arrive.
  SetNumber(L"MaxAnswerBytes", 100000);
  struct Case {
    Answer answer;
    std::size_t length;
    bool passes;
  } const cases[] = {
      // The header lines count too (the exact border is in FindsAreMended).
      {Answer::Length, 99000, true},  {Answer::Length, 100001, false},
      {Answer::Chunked, 99000, true}, {Answer::Chunked, 100001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.answer == Answer::Length ? "length " : "chunked ") << c.length);
    server->Push(kalm::test::Reply(c.answer, 200, "", "", c.length));
    const Outcome out = Post(Request("Restkontingent"));
    EXPECT_EQ(!out.error.has_value(), c.passes) << kalm::win::WideToUtf8(out.message);
    // An answer over the cap is dropped whole, not cut off at the limit.
    EXPECT_EQ(out.answer.size(), c.passes ? c.length : 0u);
    if (out.error) {
      EXPECT_EQ(*out.error, static_cast<DWORD>(ERROR_HTTP_INVALID_SERVER_RESPONSE));
    }
  }
}

// Answers that showed a fault, sent as they stand a line at a time with a pause after
// each line.
TEST_F(TransferTest, FindsAreMended) {
  struct Case {
    const char* file;
    std::size_t pauseMs;
    DWORD receiveTimeoutMs;
    long capOverFile;  // MaxAnswerBytes less the file's size
    std::optional<DWORD> error;
    const wchar_t* message;
  };
  // The last two rows mark the exact border. The file has 266 + 2 = 268 bytes: capOverFile 0 sets
  // the cap to 268 and passes, -1 sets it to 267 and fails.
  const Case cases[] = {
      // Nine lines, 400 ms apart: 3.2 s before the body, never 1 s without a byte. The
      // time-out once ran from the start until the first body byte.
      {"headers_slower_than_the_receive_limit.http", 400, 1000, 1000, std::nullopt, L""},
      {"headers_slower_than_the_receive_limit.http", 1300, 1000, 1000, ERROR_INTERNET_TIMEOUT,
       L"no byte received for 1000 ms"},
      // A 2-byte body under a 266-byte header: the cap once counted the body alone.
      {"header_bytes_not_counted_against_the_cap.http", 0, 5000, 0, std::nullopt, L""},
      {"header_bytes_not_counted_against_the_cap.http", 0, 5000, -1, ERROR_HTTP_INVALID_SERVER_RESPONSE,
       L"answer longer than 267 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << ", " << c.pauseMs << " ms, cap " << c.capOverFile);
    // KALM_TEST_SRC has to be set for the run, as the finds directory is looked up beneath it.
    std::ifstream in(std::string(std::getenv("KALM_TEST_SRC")) + "/finds/" + c.file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string answer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(answer.empty());
    SetNumber(L"ReceiveTimeoutMs", c.receiveTimeoutMs);
    // Added up as signed long, because capOverFile may be negative.
    SetNumber(L"MaxAnswerBytes", static_cast<DWORD>(static_cast<long>(answer.size()) + c.capOverFile));
    // The last argument is the pause between lines for a Paced reply;
    // AnswerCapCountsBytesWithAndWithoutLength passes a body length in the same place.
    server->Push(kalm::test::Reply(Answer::Paced, 200, answer, "", c.pauseMs));
    const Outcome out = Post(Request("Restkontingent"));
    EXPECT_EQ(out.error, c.error) << kalm::win::WideToUtf8(out.message);
    // Rows that expect success have an empty message, which find locates in any text, so this
    // check bites only in the failing rows.
    EXPECT_NE(out.message.find(c.message), std::wstring::npos) << kalm::win::WideToUtf8(out.message);
    EXPECT_EQ(out.answer, c.error ? "" : "ok");
  }
}

TEST_F(TransferTest, ProxyFromTheSettingsNeverFromTheEnvironment) {
  kalm::test::TcpProbe elsewhere;
  const std::string trap = elsewhere.Url();
  // Each of these variables points at a probe that counts connections, so a transport that heeds
  // one of them is caught. The empty no_proxy keeps localhost from being exempted, which would
  // hide the mistake.
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "ALL_PROXY", "all_proxy"}) setenv(name, trap.c_str(), 1);
  setenv("no_proxy", "", 1);
  const Outcome direct = Post(Request("Restkontingent"));
  EXPECT_FALSE(direct.error) << kalm::win::WideToUtf8(direct.message);
  // No CONNECT line was seen, so the request came straight to the server.
  EXPECT_EQ(server->Requests().at(0).connectLine, "");

  // Through the server as proxy, to a port where nothing listens: only the tunnel reaches it.
  ClosedPort closed;
  SetText(L"Proxy", "http://127.0.0.1:" + std::to_string(server->Port()));
  const Outcome proxied = Post(Request("Restkontingent"), L"localhost", closed.Port());
  EXPECT_FALSE(proxied.error) << kalm::win::WideToUtf8(proxied.message);
  // The direct request from above is the first, the tunnelled one the second.
  ASSERT_EQ(server->Requests().size(), 2u);
  EXPECT_EQ(server->Requests()[1].connectLine.rfind("CONNECT localhost:" + std::to_string(closed.Port()) + " HTTP/1.1", 0), 0u)
      << server->Requests()[1].connectLine;
  // Checked after both exchanges, so it covers the one with a configured proxy too.
  EXPECT_EQ(elsewhere.Connections(), 0);
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "ALL_PROXY", "all_proxy", "no_proxy"}) unsetenv(name);
}

TEST_F(TransferTest, HostileAnswerReachesNothingThroughTheParser) {
  kalm::test::TcpProbe listener;
  // The entity x points at the listener, so a parser that resolves external entities would open a
  // connection to it. The transport hands the text over unchanged; refusing it is the parser's
  // part.
  const std::string hostile = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"" + listener.Url("/x") +
                              "\">]><r><Kontingent>&x;</Kontingent></r>";
  server->Push(kalm::test::Reply(Answer::Status, 200, hostile));
  const Outcome out = Post(Request("Restkontingent"));
  ASSERT_FALSE(out.error);
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  {
    // The inner block releases the smart pointer before CoUninitialize, since a COM object must
    // not outlive the library it came from.
    IXMLDOMDocumentPtr doc;
    ASSERT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    EXPECT_EQ(doc->loadXML(kalm::win::Utf8ToWide(out.answer).c_str()), VARIANT_FALSE);
    // A refused load leaves no tree behind, so the query finds no node.
    EXPECT_EQ(doc->selectSingleNode(L"//Kontingent"), nullptr);
  }
  CoUninitialize();
  EXPECT_EQ(listener.Connections(), 0);
}

TEST_F(TransferTest, PlainHttpAndOddNamesAreRefusedBeforeConnecting) {
  // Clears only the secure bit and keeps the other flags, so plain HTTP is the one difference from
  // a normal Post.
  Outcome out = Post(Request("Restkontingent"), L"localhost", -1, kFlags & ~INTERNET_FLAG_SECURE);
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(*out.error, static_cast<DWORD>(ERROR_INTERNET_UNRECOGNIZED_SCHEME));
  // Within a URL, the part before the @ would be read as a user name and the host would become
  // localhost, so the name is refused instead of reinterpreted.
  out = Post(Request("Restkontingent"), L"user@localhost");
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(*out.error, static_cast<DWORD>(ERROR_INTERNET_INVALID_URL));
  // Counts connections and not requests, so even a handshake that was broken off would show.
  EXPECT_EQ(server->Connections(), 0);
}

}  // namespace
