// Answers of the registry's service as a table of fixtures shaped as its WSDL (indented,
// service namespace as default), and the whole call against the loopback TLS server: path,
// headers, statuses, a character across two read blocks, refused and silent peers, and
// the debug copies without the digest.
#include "exchange/dibt_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <chrono>
#include <functional>

#include "afxinet.h"
#include "exchange/md5.h"
#include "exchange/schema_pruefung.h"
#include "tcp_probe.h"
#include "tls_server.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;
using kalm::test::Answer;
using kalm::test::ClosedPort;
using kalm::test::Reply;

const std::string kNs = "http://energieausweis.dibt.de/WebServiceEnergie/DibtEnergieAusweisService";
// The text reported when an answer cannot be read as the expected structure, whether it is no XML
// at all or lacks an element.
const std::string kXml = "Die Xml-Struktur konnte nicht gelesen werden.";

std::string U8(const CString& s) { return kalm::win::WideToUtf8(s.GetString()); }

// A SOAP 1.2 answer as the service writes it: prefixed envelope, the operation's response
// in the service namespace as default, indented.
std::string Soap(const std::string& inner) {
  // The line breaks and indentation are deliberate input: they become text nodes between the
  // elements, which the evaluation has to pass over.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">\r\n"
         "  <soap:Body>\r\n" + inner + "\r\n  </soap:Body>\r\n</soap:Envelope>\r\n";
}
// Forms the element name from the operation, so "Restkontingent" gives "RestkontingentResponse",
// and declares the service namespace on it for everything inside.
std::string Response(const std::string& op, const std::string& result) {
  return Soap("    <" + op + "Response xmlns=\"" + kNs + "\">\r\n      " + result + "\r\n    </" + op + "Response>");
}
std::string Registrierung(const std::string& antwort) {
  return Response("Datenregistratur", "<DatenregistraturResult>\r\n        <WEB_Service_Antwort>\r\n" + antwort +
                                          "\r\n        </WEB_Service_Antwort>\r\n      </DatenregistraturResult>");
}
// In the expected results the id 7 shows up as the return value and the text of value as a line of
// the message.
const std::string kRueck = "<Rueckgabewert>\r\n  <id>7</id>\r\n  <value>Registriert.</value>\r\n</Rueckgabewert>";
// An empty argument leaves its element out altogether instead of writing it empty; the row "check,
// second lacks Result" depends on that.
std::string Eintrag(const std::string& check, const std::string& result) {
  return "<Evaluation_Result>\r\n  " + (check.empty() ? "" : "<CheckOn>" + check + "</CheckOn>") + "\r\n  " +
         (result.empty() ? "" : "<Result>" + result + "</Result>") + "\r\n</Evaluation_Result>\r\n";
}
// Errors_detected is true in every answer built here. The row with an empty list still expects 0
// findings, so the reported count has to come from the entries and not from this element.
std::string Pruefung(const std::string& eintraege) {
  return Response("KontrolldateiPruefen",
                  "<KontrolldateiPruefenResult>\r\n  <Evaluation_List>\r\n" + eintraege + "  </Evaluation_List>\r\n"
                  "  <Errors_detected>true</Errors_detected>\r\n</KontrolldateiPruefenResult>");
}

struct Fall {
  const char* name;
  int operation;
  std::string antwort;
  bool erfolg;
  // -2 is the value a new request starts with and stands here for "the answer contained no id".
  int rueckgabe;
  std::string nummer;
  std::string meldung;  // after "Dibt-Server-Antwort:\r\n"
};

TEST(WerteAntwortAus, FixturesJeOperation) {
  const std::string kein = " (Kein Kontingent zu den Benutzerdaten ermittelbar)";
  // A registration succeeds only with a number that is not blank; otherwise the id and texts found
  // are still reported. A value without an id is dropped. An upload needs Rueckgabewert, and a
  // quota is read up to the first character that is no digit, so "12 Stück" gives 12. The list of
  // findings stops at the first incomplete entry, although its heading counts all three. Prefixed
  // elements, a document type and operation 3 count as unreadable.
  const Fall faelle[] = {
      {"registration, everything", 0,
       Registrierung(kRueck + "<Registriernummer> NW-2026-000123456 </Registriernummer><Restkontingent>41</Restkontingent>"
                              "<Datendatei>1</Datendatei><Bemerkung>Testbetrieb</Bemerkung>"),
       true, 7, "NW-2026-000123456",
       "\r\nRegistriert.\r\n\r\nRestkontingent: 41\r\nKontrolldaten werden angefordert: Ja\r\nBemerkung: Testbetrieb"},
      {"registration, Datendatei 0, no remark", 0,
       Registrierung(kRueck + "<Registriernummer>NW-2026-000000001</Registriernummer><Datendatei>0</Datendatei>"), true, 7,
       "NW-2026-000000001", "\r\nRegistriert.\r\n\r\nKontrolldaten werden angefordert: Nein"},
      {"registration, Datendatei 2 is yes", 0,
       Registrierung("<Registriernummer>X</Registriernummer><Datendatei>2</Datendatei>"), true, -2, "X",
       "\r\nKontrolldaten werden angefordert: Ja"},
      {"registration number of blanks", 0, Registrierung(kRueck + "<Registriernummer>   </Registriernummer>"), false, 7, "",
       "\r\nRegistriert.\r\n"},
      {"registration, value without id", 0,
       Registrierung("<Rueckgabewert><value>nur Text</value></Rueckgabewert><Restkontingent>3</Restkontingent>"), false,
       -2, "", "\r\nRestkontingent: 3"},
      {"registration without WEB_Service_Antwort", 0, Response("Datenregistratur", "<DatenregistraturResult/>"), false, -2,
       "", "\r\n" + kXml},
      {"upload", 1,
       Response("ZusatzdatenErfassung", "<ZusatzdatenErfassungResult><WEB_Service_Antwort>" + kRueck +
                                            "</WEB_Service_Antwort></ZusatzdatenErfassungResult>"),
       true, 7, "", "\r\nRegistriert.\r\n"},
      {"upload without Rueckgabewert", 1,
       Response("ZusatzdatenErfassung", "<ZusatzdatenErfassungResult><WEB_Service_Antwort/></ZusatzdatenErfassungResult>"),
       false, -2, "", "\r\n" + kXml},
      {"upload without WEB_Service_Antwort", 1,
       Response("ZusatzdatenErfassung", "<ZusatzdatenErfassungResult/>"), false, -2, "", "\r\n" + kXml},
      {"quota 41", 2, Response("Restkontingent", "<RestkontingentResult>\r\n  <Kontingent>41</Kontingent>\r\n</RestkontingentResult>"),
       true, -2, "", "\r\nRestkontingent: 41"},
      {"quota 0", 2, Response("Restkontingent", "<RestkontingentResult><Kontingent>0</Kontingent></RestkontingentResult>"),
       true, -2, "", "\r\nRestkontingent: 0"},
      {"quota -1", 2, Response("Restkontingent", "<RestkontingentResult><Kontingent> -1</Kontingent></RestkontingentResult>"),
       true, -2, "", "\r\nRestkontingent: -1" + kein},
      {"quota leading number", 2,
       Response("Restkontingent", "<RestkontingentResult><Kontingent>12 Stück</Kontingent></RestkontingentResult>"), true,
       -2, "", "\r\nRestkontingent: 12"},
      {"quota without Kontingent", 2, Response("Restkontingent", "<RestkontingentResult/>"), false, -2, "", "\r\n" + kXml},
      {"check, two findings", 4, Pruefung(Eintrag("Postleitzahl", "passt nicht") + Eintrag("Baujahr", "fehlt")), true, -2, "",
       "\r\nBei der Überprüfung der Kontrolldatei wurden 2 Fehler/Auffälligkeiten entdeckt!\r\n"
       "1: Postleitzahl\r\npasst nicht\r\n\r\n2: Baujahr\r\nfehlt\r\n\r\n"},
      {"check, second lacks Result", 4, Pruefung(Eintrag("A", "eins") + Eintrag("B", "") + Eintrag("C", "drei")), false, -2,
       "", "\r\nBei der Überprüfung der Kontrolldatei wurden 3 Fehler/Auffälligkeiten entdeckt!\r\n1: A\r\neins\r\n\r\n"},
      {"check, empty list", 4, Pruefung(""), true, -2, "",
       "\r\nBei der Überprüfung der Kontrolldatei wurden 0 Fehler/Auffälligkeiten entdeckt!\r\n"},
      {"not XML", 2, "Service Unavailable", false, -2, "", "\r\n" + kXml},
      {"empty", 2, "", false, -2, "", "\r\n" + kXml},
      {"prefixed elements", 2,
       Soap("<t:RestkontingentResponse xmlns:t=\"" + kNs + "\"><t:RestkontingentResult><t:Kontingent>5</t:Kontingent>"
            "</t:RestkontingentResult></t:RestkontingentResponse>"),
       false, -2, "", "\r\n" + kXml},
      {"document type with an entity", 2,
       "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
           Response("Restkontingent", "<RestkontingentResult><Kontingent>&e;</Kontingent></RestkontingentResult>"),
       false, -2, "", "\r\n" + kXml},
      {"operation 3", 3, Response("Restkontingent", "<RestkontingentResult><Kontingent>1</Kontingent></RestkontingentResult>"),
       false, -2, "", "\r\n" + kXml},
  };
  // Holds one initialisation of its own for the whole table. If the count is still 1 at the end,
  // the calls in between released as often as they initialised.
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  for (const Fall& f : faelle) {
    DibtAnfrage a;
    a.m_nOperation = f.operation;
    // An earlier text, which the evaluation must replace and not extend.
    a.m_strMeldung = L"alt";
    EXPECT_EQ(WerteAntwortAus(a, CString::FromUtf8(f.antwort)), f.erfolg) << f.name;
    EXPECT_EQ(a.m_nRueckgabewert, f.rueckgabe) << f.name;
    EXPECT_EQ(U8(a.m_strRegistriernummer), f.nummer) << f.name;
    EXPECT_EQ(U8(a.m_strMeldung), "Dibt-Server-Antwort:\r\n" + f.meldung) << f.name;
  }
  EXPECT_EQ(kalm::com::InitCount(), 1) << "COM balanced";
  CoUninitialize();
}

TEST(DibtService, StatusTexteUndUtf8) {
  // 418, 306 and 0 have no entry of their own and get the general text.
  const std::pair<int, const char*> texte[] = {
      {100, "OK to continue with request"}, {206, "partial GET furfilled"}, {302, "object temporarily moved"},
      {307, "HTTP/1.1: keep same verb"},    {404, "object not found"},      {449, "retry after doing the appropriate action."},
      {505, "HTTP version not supported"},  {418, "undefined error"},       {306, "undefined error"},
      {0, "undefined error"},
  };
  for (const auto& [code, text] : texte) EXPECT_EQ(U8(GetHttpStatusText(code)), text) << code;

  // Filled beforehand, so the empty result shows that the function clears its output.
  std::string out = "x";
  EXPECT_TRUE(ToUtf8(CString(), out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(ToUtf8(L"Grüße €", out));
  // The literal is split before the "e", which the hex escape would otherwise take in.
  EXPECT_EQ(out, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
  // A lone high surrogate has no UTF-8 form. The call fails and also clears the output, so the
  // text of the conversion before cannot be sent by mistake.
  EXPECT_FALSE(ToUtf8(CString(L"a") + wchar_t(0xD800), out));
  EXPECT_TRUE(out.empty());

  // Operation 3 has no name of its own and falls back to SoapRequest.xml.
  const struct {
    int op;
    const char* name;
  } kopien[] = {{0, "SoapRequestRegistrierung.xml"},
                {1, "SoapRequestKontrolldaten.xml"},
                {4, "SoapRequestKontrolldatenPruefen.xml"},
                {2, "SoapRequestKontingent.xml"},
                {3, "SoapRequest.xml"}};
  for (const auto& k : kopien) EXPECT_EQ(U8(GetAnfrageKopieName(k.op)), k.name);
}

std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class AufrufTest : public testing::Test {
 protected:
  // The certificates are made once and shared by the tests of this suite, while each test starts
  // its own server with them.
  static void SetUpTestSuite() { pki = new kalm::test::TestPki("service-ca.pem"); }
  static void TearDownTestSuite() {
    delete pki;
    pki = nullptr;
  }
  void SetUp() override {
    // Written below the root: a temporary one of the test's own.
    root = fs::absolute("root");
    // Removes the copies of the test before, so that a file found later was written by the current
    // test.
    fs::remove_all(root);
    fs::create_directories(root / "Kalm" / "User-Standards");
    // Copied into a string at once, because the setenv below may invalidate the pointer that
    // getenv returns.
    altRoot = std::getenv("KALM_ROOT") ? std::getenv("KALM_ROOT") : "";
    setenv("KALM_ROOT", (root.string() + "/").c_str(), 1);
    const CString inet = kalm::inet::kSettingsKey;
    // Makes the client accept the server's certificate, which the test's own authority has signed.
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString::FromUtf8(pki->CaFile()), inet, L"CAFile"));
    // Written anew for every test, since UebertragungsFehler lowers the receive timeout and the
    // size limit and the settings outlast a test.
    ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(5000, inet, L"ReceiveTimeoutMs"));
    ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(5000, inet, L"ConnectTimeoutMs"));
    ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(4 * 1024 * 1024, inet, L"MaxAnswerBytes"));
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"localhost", kExchangeSettingsKey, kServiceHostValue));
    // Clears the viewer that BetrachterBekommtDieKopieAlsEinzigesArgument sets, so no other test
    // starts it.
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"", kExchangeSettingsKey, kDebugViewerValue));
    server = std::make_unique<kalm::test::TlsServer>(*pki);
    // The port is known once the server runs, so this has to follow its creation.
    Port(server->Port());
  }
  void TearDown() override {
    server.reset();
    setenv("KALM_ROOT", altRoot.c_str(), 1);
  }
  // Returns void because ASSERT_TRUE leaves the function with a plain return.
  void Port(int port) { ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(port, kExchangeSettingsKey, kServicePortValue)); }
  static void Kontingent(DibtAnfrage& a) {
    a.m_nOperation = DIBT_RESTKONTINGENT;
    a.m_strBenutzername = L"aussteller@example.de";
    a.m_strPasswort = L"Geheim-ü";
  }
  static kalm::test::TestPki* pki;
  std::unique_ptr<kalm::test::TlsServer> server;
  fs::path root;
  std::string altRoot;
  // Belongs to the password set in Kontingent; the two must be changed together, or the searches
  // for the digest would prove nothing.
  const std::string digest = U8(Md5Hex(L"Geheim-ü"));
};
// A static member that is not inline needs this definition outside the class.
kalm::test::TestPki* AufrufTest::pki = nullptr;

TEST_F(AufrufTest, KontingentImSandkastenMitKopfzeilenWieEmpfangen) {
  DibtAnfrage a;
  Kontingent(a);
  // No answer is queued here; the server then replies with a quota of 41, as the message shows.
  ASSERT_TRUE(DibtServiceAufruf(a, 1, 0)) << U8(a.m_strMeldung);
  EXPECT_EQ(U8(a.m_strMeldung), "Dibt-Server-Antwort:\r\n\r\nRestkontingent: 41");
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/sandbox/WebServiceEnergieausweis/DibtEnergieAusweisService.asmx");
  EXPECT_EQ(r.Header("Content-Type"), "application/soap+xml; charset=utf-8");
  // The header must occur once and give the length in bytes of the body as received.
  EXPECT_EQ(r.Count("Content-Length"), 1);
  EXPECT_EQ(r.Header("Content-Length"), std::to_string(r.body.size()));
  EXPECT_EQ(r.Count("Expect"), 0);
  EXPECT_EQ(r.Header("User-Agent"), "Quorel Web Service Client");
  EXPECT_NE(r.body.find("<Passwort>" + digest + "</Passwort>"), std::string::npos);
  // The search leaves out the "ü", so it finds the password's beginning in whatever encoding.
  EXPECT_EQ(r.body.find("Geheim"), std::string::npos);
  EXPECT_FALSE(fs::exists(root / "Kalm" / "User-Standards" / "Answer.txt")) << "no copy of a success";

  // The same call with 0 as its second argument goes to the published path instead of the sandbox.
  DibtAnfrage b;
  Kontingent(b);
  ASSERT_TRUE(DibtServiceAufruf(b, 0, 0));
  EXPECT_EQ(server->Requests().at(1).target, "/published/WebServiceEnergieausweis/DibtEnergieAusweisService.asmx");
}

TEST_F(AufrufTest, StatusBloeckeUndLeereAntwort) {
  const std::string block = "Die Verbindung zum Server ist fehlgeschlagen. Bitte prüfen Sie die Internet-Verbindung.\n\nHTTP-Code: ";
  // The queued replies are used up in this order, one for each call in the loop below.
  server->Push(Reply(Answer::Status, 404, "nicht da"));
  server->Push(Reply(Answer::Status, 418, "Teekanne"));
  server->Push(Reply(Answer::Redirect, 302, "", "https://localhost:1/anderswo"));
  server->Push(Reply(Answer::Status, 200, ""));
  server->Push(Reply(Answer::Status, 200, "kein XML"));
  // A status other than 200 gives the connection text with code, status text and body, and the
  // answer is not evaluated. The two answers with 200 are evaluated, fail as XML, and are followed
  // by the raw body, which is empty in the first of them.
  const std::string erwartet[] = {
      "\r\n" + block + "404\nobject not found\r\n\r\nnicht da",
      "\r\n" + block + "418\nundefined error\r\n\r\nTeekanne",
      "\r\n" + block + "302\nobject temporarily moved\r\n\r\n",
      "Dibt-Server-Antwort:\r\n\r\n" + kXml + "\r\n\r\n\r\n",
      "Dibt-Server-Antwort:\r\n\r\n" + kXml + "\r\n\r\n\r\nkein XML",
  };
  for (const std::string& e : erwartet) {
    DibtAnfrage a;
    Kontingent(a);
    EXPECT_FALSE(DibtServiceAufruf(a, 0, 0));
    // Compares the beginning of the message alone and leaves open what may follow.
    EXPECT_EQ(U8(a.m_strMeldung).substr(0, e.size()), e);
    EXPECT_EQ(a.m_nRueckgabewert, -2);
  }
  EXPECT_EQ(server->Requests().size(), 5u) << "the redirect's target is never asked";
}

TEST_F(AufrufTest, ZeichenUeberDieBlockgrenze) {
  // "ü" (two bytes) starts at byte 1023 of the body: its bytes fall into two read blocks.
  const std::string vor = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                          "<soap:Body><DatenregistraturResponse xmlns=\"" + kNs + "\"><DatenregistraturResult><WEB_Service_Antwort>"
                          "<Registriernummer>NW-2026-000123456</Registriernummer><Bemerkung>";
  // Pads the text up to byte 1023, so the first half of "ü" is the last byte of a 1024-byte block.
  // vor has to stay shorter than 1023 bytes, as the unsigned subtraction would wrap otherwise.
  const std::string fuell(1023 - vor.size(), 'x');
  const std::string body = vor + fuell + "\xC3\xBC</Bemerkung></WEB_Service_Antwort></DatenregistraturResult>"
                           "</DatenregistraturResponse></soap:Body></soap:Envelope>";
  // Confirms the position first, so a change to vor cannot quietly turn this into a test of an
  // ordinary text.
  ASSERT_EQ(body.substr(1023, 2), "\xC3\xBC");
  server->Push(Reply(Answer::Status, 200, body));
  // A registration is checked against its schema before it is sent, so this test needs the schema
  // folder.
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString::FromUtf8(KALM_SHARED_SCHEMAS), kExchangeSettingsKey,
                                                  kSchemaFolderValue));
  DibtAnfrage a;
  a.m_nOperation = DIBT_DATENREGISTRATUR;
  a.m_strBenutzername = L"aussteller@example.de";
  a.m_nBundesland = 2;
  a.m_strAusstellungsdatum = L"2021-03-04";
  a.m_strPostleitzahl = L"01067";
  a.m_strGesetzesgrundlage = L"GEG-2020";
  ASSERT_TRUE(DibtServiceAufruf(a, 0, 0)) << U8(a.m_strMeldung);
  // Converting block by block would break the character in two; it comes back whole when the bytes
  // are joined before they are decoded.
  EXPECT_EQ(U8(a.m_strMeldung), "Dibt-Server-Antwort:\r\n\r\nBemerkung: " + fuell + "\xC3\xBC");
  EXPECT_EQ(U8(a.m_strRegistriernummer), "NW-2026-000123456");
}

TEST_F(AufrufTest, UebertragungsFehler) {
  ClosedPort closed;
  struct Fall {
    const char* name;
    // Brings about the failure just before the call. The lambdas refer to closed and the fixture's
    // server, which both outlive the loop.
    std::function<void()> vorbereiten;
  } const faelle[] = {
      {"closed port", [&] { Port(closed.Port()); }},
      {"untrusted CA", [&] { server->UseCertificate(kalm::test::CertKind::OtherCa); }},
      {"answer past the cap",
       [&] {
         server->Push(Reply(Answer::Length, 200, "", "", 4096));
         // The reply of 4096 bytes is four times the limit set here.
         ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(1024, kalm::inet::kSettingsKey, L"MaxAnswerBytes"));
       }},
      {"silence",
       [&] {
         server->Push(Reply(Answer::Silence));
         // 300 ms instead of the usual 5000 keeps the wait short.
         ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(300, kalm::inet::kSettingsKey, L"ReceiveTimeoutMs"));
       }},
  };
  for (const Fall& f : faelle) {
    // Undoes what the row before changed in port and certificate. The size limit stays lowered
    // until the next SetUp, which does not matter to the last row because no answer arrives there.
    Port(server->Port());
    server->UseCertificate(kalm::test::CertKind::Valid);
    f.vorbereiten();
    // The server counts across all rows, so the number before the call is needed to see the
    // difference.
    const int handshakes = server->Handshakes();
    DibtAnfrage a;
    Kontingent(a);
    EXPECT_FALSE(DibtServiceAufruf(a, 1, 0)) << f.name;
    const std::string m = U8(a.m_strMeldung);
    const std::string anfang = "Quorel Web Service Client:\r\nDie Verbindung zum Server ist fehlgeschlagen. Bitte prüfen "
                               "Sie die Internet-Verbindung.\r\n\r\nFehler-Meldung:\r\n";
    EXPECT_EQ(m.substr(0, anfang.size()), anfang) << f.name << ": " << m;
    EXPECT_GT(m.size(), anfang.size()) << f.name << ": the platform's text follows";
    EXPECT_EQ(m.find(digest), std::string::npos) << f.name;
    // The added handshake shows that the connection was made and the wait for an answer failed,
    // which the message alone would not tell from a refused connection.
    if (std::string(f.name) == "silence") {
      EXPECT_EQ(server->Handshakes(), handshakes + 1) << "reached and waited for";
    }
  }
}

TEST_F(AufrufTest, KopienOhnePasswortUndDigest) {
  const fs::path ordner = root / "Kalm" / "User-Standards";
  // A failing status is needed for Answer.txt, since a success leaves no such copy. The last
  // argument of the call below asks for the copies.
  server->Push(Reply(Answer::Status, 500, "Fehler"));
  DibtAnfrage a;
  Kontingent(a);
  EXPECT_FALSE(DibtServiceAufruf(a, 1, 1));
  for (const char* name : {"SoapRequestKontingent.xml", "Answer.txt"}) {
    const fs::path p = ordner / name;
    ASSERT_TRUE(fs::exists(p)) << name;
    struct stat info {};
    ASSERT_EQ(::stat(p.c_str(), &info), 0);
    // The copies still contain the login, so just the owner may read them.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    const std::string text = Lies(p);
    EXPECT_EQ(text.find(digest), std::string::npos) << name;
    EXPECT_EQ(text.find("Geheim"), std::string::npos) << name;
  }
  const std::string kopie = Lies(ordner / "SoapRequestKontingent.xml");
  EXPECT_NE(kopie.find("<Passwort>********</Passwort>"), std::string::npos) << kopie;
  EXPECT_NE(kopie.find("<Username>aussteller@example.de</Username>"), std::string::npos);
  // Answer.txt holds the very text the user is shown.
  EXPECT_EQ(Lies(ordner / "Answer.txt"), U8(a.m_strMeldung));
  // The rest of the copy is the request as sent.
  std::string gesendet = server->Requests().at(0).body;
  // Applies the same masking to the body the server received. The copies being equal then means
  // that the digest is the one difference. If the digest were not in the body, replace would throw
  // and fail the test.
  gesendet.replace(gesendet.find(digest), digest.size(), "********");
  EXPECT_EQ(kopie, gesendet);
}

TEST_F(AufrufTest, BetrachterBekommtDieKopieAlsEinzigesArgument) {
  const fs::path viewer = root / "viewer.sh";
  const fs::path argv = root / "argv";
  // The script writes the number of its arguments and then the arguments. It writes to a temporary
  // file and renames it, so that the loop below cannot find a half-written one.
  std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << argv.string() << ".tmp\" && mv \""
                        << argv.string() << ".tmp\" \"" << argv.string() << "\"\n";
  // The script has to be executable to be started as a program.
  fs::permissions(viewer, fs::perms::owner_all);
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString::FromUtf8(viewer.string()), kExchangeSettingsKey,
                                                  kDebugViewerValue));
  DibtAnfrage a;
  Kontingent(a);
  ASSERT_TRUE(DibtServiceAufruf(a, 0, 1));
  // The call does not wait for the viewer, so the result is polled for up to 200 times 20 ms,
  // about four seconds.
  for (int i = 0; i < 200 && !fs::exists(argv); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The leading 1 proves that the path arrived as a single argument.
  EXPECT_EQ(Lies(argv), "1\n" + (root / "Kalm" / "User-Standards" / "SoapRequestKontingent.xml").string() + "\n");
}

}  // namespace
