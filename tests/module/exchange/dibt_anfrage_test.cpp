// The requests of the four operations read back by libxml2 as a table of their structure:
// namespaces and where they are declared, names, order, case and texts; the digest in place
// of the password; the registration document against the published schema; and the check
// that keeps an invalid request from going out.
#include "exchange/dibt_anfrage.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>

#include <regex>
#include <string>
#include <vector>

#include "exchange/dibt_service.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "tcp_probe.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

const std::string kSoap = "http://www.w3.org/2003/05/soap-envelope";
const std::string kDienst = "http://energieausweis.dibt.de/WebServiceEnergie/DibtEnergieAusweisService";
const std::string kRegistrierung = "https://energieausweis.dibt.de/schema/SchemaDatenErfassungGEG.xsd";
const std::string kGeg = "https://energieausweis.dibt.de/schema/Kontrollsystem-GEG-2020_V1_0.xsd";

std::string U8(const CString& s) { return kalm::win::WideToUtf8(s.GetString()); }

// OpenSSL's MD5 of the bytes, upper-case hex.
std::string OpenSslMd5(const std::string& bytes) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), d, &length, EVP_md5(), nullptr), 1);
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    const unsigned char c = d[i];
    // The high half comes first, so 0xAC becomes "AC". MD5 yields 16 bytes, hence 32 characters.
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

// One element of a request: its path of local names, namespace, the prefixes it declares
// ("xmlns" the default), and its text when it has no element children.
struct Zeile {
  // Steps are joined with "/", and an element written with a prefix keeps it, as in
  // "soap12:Envelope/soap12:Body". Siblings carry no index, so repeated elements differ by their
  // position in the table alone.
  std::string pfad;
  std::string ns;
  // Separated by blanks in document order. Empty means that the element inherits its namespace
  // from an ancestor.
  std::string deklariert;
  std::string text;
  // Compares field by field, which lets whole tables be compared as vectors.
  bool operator==(const Zeile&) const = default;
};

// GoogleTest picks this up to print the rows of two tables that differ.
std::ostream& operator<<(std::ostream& o, const Zeile& z) {
  return o << z.pfad << " {" << z.ns << "} [" << z.deklariert << "] '" << z.text << "'";
}

// Walks the tree in preorder: an element's row goes in before those of its children. Row order is
// therefore document order, and comparing two tables also checks the order of the elements.
void Sammle(xmlNodePtr n, const std::string& vor, std::vector<Zeile>& out) {
  Zeile z;
  // An element in a default namespace has a namespace without a prefix, so its name stands bare.
  // Its namespace is still checked through ns.
  const std::string name = (n->ns && n->ns->prefix ? std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" : "") +
                           reinterpret_cast<const char*>(n->name);
  z.pfad = vor.empty() ? name : vor + "/" + name;
  z.ns = n->ns ? reinterpret_cast<const char*>(n->ns->href) : "";
  // nsDef lists what this very element declares, while ns above is the namespace in force. Keeping
  // both tells an inherited namespace from one declared again.
  for (xmlNsPtr d = n->nsDef; d; d = d->next) {
    if (!z.deklariert.empty()) z.deklariert += " ";
    z.deklariert += d->prefix ? reinterpret_cast<const char*>(d->prefix) : "xmlns";
  }
  // Whitespace between elements arrives as text nodes, so the node type decides here. Without this
  // check an element with children would get the joined texts of its whole subtree.
  bool kinder = false;
  for (xmlNodePtr c = n->children; c; c = c->next) kinder = kinder || c->type == XML_ELEMENT_NODE;
  if (!kinder) {
    // xmlNodeGetContent hands over a copy that the caller has to release with xmlFree.
    xmlChar* t = xmlNodeGetContent(n);
    z.text = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
  }
  out.push_back(z);
  for (xmlNodePtr c = n->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) Sammle(c, z.pfad, out);
  }
}

// Parses a request and returns its rows down to a depth of tiefe elements. With 5,
// "Envelope/Body/op/doc/GEG-Energieausweis" has four slashes and stays, while its children have
// five and are dropped. The default of 99 keeps these requests whole.
std::vector<Zeile> Struktur(const CString& text, int tiefe = 99) {
  const std::string bytes = U8(text);
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr) << bytes;
  std::vector<Zeile> out;
  // When parsing fails the table stays empty, so the comparison in the test fails as well as the
  // expectation above, but nothing is dereferenced.
  if (doc) Sammle(xmlDocGetRootElement(doc), "", out);
  xmlFreeDoc(doc);
  std::vector<Zeile> kurz;
  for (const Zeile& z : out) {
    if (std::count(z.pfad.begin(), z.pfad.end(), '/') < tiefe) kurz.push_back(z);
  }
  return kurz;
}

// The two rows every request begins with. It uses kSoap, which must stay defined above it: objects
// at namespace scope are initialised in the order in which they stand in the file.
const std::vector<Zeile> kUmschlag = {
    {"soap12:Envelope", kSoap, "soap12 xsi xsd", ""},
    {"soap12:Envelope/soap12:Body", kSoap, "", ""},
};

// Puts the envelope's rows before those of an operation, so a test lists just what lies inside the
// body.
std::vector<Zeile> Mit(std::vector<Zeile> rest) {
  std::vector<Zeile> alle = kUmschlag;
  alle.insert(alle.end(), rest.begin(), rest.end());
  return alle;
}

class AnfrageTest : public testing::Test {
 protected:
  void SetUp() override {
    // FehlerDesDokumentdienstes counts the boxes exactly, so none may be left over from an earlier
    // test.
    kalm::mfc::ClearMessageBoxes();
    // Points the schema folder at the shared schemas. A failed ASSERT in SetUp keeps the test body
    // from running, so no test goes on with a wrong folder.
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(KALM_SHARED_SCHEMAS).c_str()),
                                                    kExchangeSettingsKey, kSchemaFolderValue));
    // With 2 the control data are written as GEG-Energieausweis, with 1 as EnEV-Energieausweis;
    // KontrolldatenUndPruefungEingebettet uses both.
    variante.enRegelwerk = 2;
    variante.m_strRegistriernummer = L"BY-2021-000123456";
  }
  // Fills a registration that is valid as it stands; tests then change single fields. The request
  // keeps a plain pointer to the fixture's variant, so it must not outlive the fixture, and later
  // changes to the variant show in the next build.
  void Registrierung(DibtAnfrage& a) {
    a.m_nOperation = DIBT_DATENREGISTRATUR;
    a.m_pVariante = &variante;
    a.m_strBenutzername = L"aussteller@example.de";
    // The umlauts make the encoding visible in the digest: five bytes in ISO 8859-1, seven in
    // UTF-8, and so two different MD5 values.
    a.m_strPasswort = L"Grüße";
    a.m_nBundesland = 2;  // Sachsen, third in the fixed order
    a.m_nGebaeudeart = 0;
    a.m_strAusstellungsdatum = L"2021-03-04";
    // The leading zero is lost if the postcode is ever handled as a number.
    a.m_strPostleitzahl = L"01067";
    a.m_bBedarfsausweis = 0;
    a.m_bNeubau = 0;
    a.m_strGesetzesgrundlage = L"ENEV";
  }
  CKalmVariante variante;
};

TEST_F(AnfrageTest, NeuerUndZurueckgesetzterDatensatz) {
  DibtAnfrage a;
  // Run on a fresh request and on a used one after ResetAnfrage, so both must agree on the same
  // starting values. A new field with a default belongs in this list too.
  auto pruefe = [](const DibtAnfrage& r) {
    EXPECT_EQ(r.m_pVariante, nullptr);
    EXPECT_EQ(r.m_nOperation, 0);
    EXPECT_FALSE(r.m_pDokument);
    EXPECT_EQ(r.m_Namespace.length(), 0u);
    EXPECT_TRUE(r.m_strPasswort.IsEmpty() && r.m_strBenutzername.IsEmpty() && r.m_strPostleitzahl.IsEmpty());
    EXPECT_TRUE(r.m_strAusstellungsdatum.IsEmpty() && r.m_strMeldung.IsEmpty() && r.m_strRegistriernummer.IsEmpty());
    EXPECT_TRUE(r.m_strGesetzesgrundlage.IsEmpty());
    EXPECT_EQ(r.m_nBundesland, 12);
    EXPECT_EQ(r.m_bBedarfsausweis, 1);
    EXPECT_EQ(r.m_bNeubau, 1);
    EXPECT_EQ(r.m_nRueckgabewert, -2);
  };
  pruefe(a);
  Registrierung(a);
  // Differs from the starting value -2, so the reset has something to restore.
  a.m_nRueckgabewert = 7;
  // Building fills the request's document as well, which the reset must release again.
  EXPECT_FALSE(BaueSoapUmschlag(a).IsEmpty());
  ResetAnfrage(a);
  pruefe(a);
}

TEST_F(AnfrageTest, RegistrierungAlsStruktur) {
  DibtAnfrage a;
  Registrierung(a);
  const CString text = BaueSoapUmschlag(a);
  // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would be
  // read as one character.
  const std::string digest = OpenSslMd5("Gr\xFC\xDF" "e");  // the password narrowed to ISO 8859-1
  // rfind with start 0 can match at the very beginning alone, so this tests that the text starts
  // with the declaration, without a byte order mark or blank before it.
  EXPECT_EQ(U8(text).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << U8(text);
  // The third column matters as much as the texts: below the envelope just the operation and root
  // declare a namespace, and the empty entries show that nothing else repeats one.
  EXPECT_EQ(Struktur(text), Mit({
                                {"soap12:Envelope/soap12:Body/Datenregistratur", kDienst, "xmlns", ""},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc", kDienst, "", ""},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root", kRegistrierung, "xmlns", ""},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Authentifizierung", kRegistrierung, "", ""},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Authentifizierung/Aussteller_ID_DIBT",
                                 kRegistrierung, "", "aussteller@example.de"},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Authentifizierung/Aussteller_PWD_DIBT",
                                 kRegistrierung, "", digest},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Nachweis-Daten", kRegistrierung, "", ""},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Nachweis-Daten/Ausstellungsdatum",
                                 kRegistrierung, "", "2021-03-04"},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Nachweis-Daten/Bundesland",
                                 kRegistrierung, "", "Sachsen"},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Nachweis-Daten/Postleitzahl",
                                 kRegistrierung, "", "01067"},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Nachweis-Daten/Gesetzesgrundlage",
                                 kRegistrierung, "", "ENEV"},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Energieausweis-Daten", kRegistrierung, "", ""},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Energieausweis-Daten/Gebaeudeart",
                                 kRegistrierung, "", "Wohngebäude"},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Energieausweis-Daten/Art",
                                 kRegistrierung, "", "Energieverbrauchsausweis"},
                                {"soap12:Envelope/soap12:Body/Datenregistratur/doc/root/Energieausweis-Daten/Neubau",
                                 kRegistrierung, "", "0"},
                            }));
  // Where the namespaces are declared: the service's on the operation, the schema's on root.
  const std::string roh = U8(text);
  // The ">" right after the namespace also shows that the tag has no further attribute or
  // declaration.
  EXPECT_NE(roh.find("<Datenregistratur xmlns=\"" + kDienst + "\">"), std::string::npos) << roh;
  EXPECT_NE(roh.find("<root xmlns=\"" + kRegistrierung + "\">"), std::string::npos) << roh;
  EXPECT_EQ(roh.find("Grüße"), std::string::npos);
  EXPECT_TRUE(a.m_strPasswort.IsEmpty()) << "the typed password does not outlive its digest";

  // The registration document validates against the published schema, read by libxml2.
  xmlDocPtr doc = xmlReadMemory(roh.data(), static_cast<int>(roh.size()), nullptr, nullptr, XML_PARSE_NONET);
  xmlNodePtr root = xmlDocGetRootElement(doc);
  // Goes down from the envelope one level per name and looks through the siblings for it, passing
  // over text nodes.
  for (const char* name : {"Body", "Datenregistratur", "doc", "root"}) {
    root = root->children;
    while (root && (root->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(root->name)) != name)) {
      root = root->next;
    }
    // ASSERT rather than EXPECT, since the next round would read the children of a null pointer.
    ASSERT_NE(root, nullptr) << name;
  }
  // The schema describes root as the document element, so root is copied with its whole subtree
  // into a document of its own. teil owns the copy and is freed separately from doc.
  xmlDocPtr teil = xmlNewDoc(BAD_CAST "1.0");
  xmlDocSetRootElement(teil, xmlDocCopyNode(root, teil, 1));
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(KALM_SHARED_SCHEMAS "/SchemaDatenErfassungGEG/datenerfassung.xsd");
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  ASSERT_NE(schema, nullptr);
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  // xmlSchemaValidateDoc returns 0 for a valid document, a positive code for an invalid one and -1
  // for an internal error, so 0 is the one good result.
  EXPECT_EQ(xmlSchemaValidateDoc(vc, teil), 0);
  // Freed in reverse order: the validation context refers to the schema and has to go first.
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(schema);
  xmlSchemaFreeParserCtxt(pc);
  xmlFreeDoc(teil);
  xmlFreeDoc(doc);
}

TEST_F(AnfrageTest, RegistrierungsWerteNachFlags) {
  struct Fall {
    // 5 and 2 show that a value other than 0 counts as set, not just 1. Building types run from 0
    // to 3; 4 and -1 lie just outside, and their element is still written but empty.
    int bedarf, neubau, art;
    const char* gesetz;
    const char* gebaeudeart;
    const char* ausweisart;
    const char* neu;
  } const faelle[] = {
      {0, 0, 0, "ENEV", "Wohngebäude", "Energieverbrauchsausweis", "0"},
      {1, 1, 1, "GEG-2020", "Nichtwohngebäude", "Energiebedarfsausweis", "1"},
      {5, 2, 2, "GEG-2020", "Wohnteil gemischt genutztes Gebäude", "Energiebedarfsausweis", "1"},
      {1, 0, 3, "GEG-2020", "Nichtwohnteil gemischt genutztes Gebäude", "Energiebedarfsausweis", "0"},
      {1, 1, 4, "GEG-2020", "", "Energiebedarfsausweis", "1"},
      {1, 1, -1, "GEG-2020", "", "Energiebedarfsausweis", "1"},
  };
  for (const Fall& f : faelle) {
    DibtAnfrage a;
    Registrierung(a);
    a.m_bBedarfsausweis = f.bedarf;
    a.m_bNeubau = f.neubau;
    a.m_nGebaeudeart = f.art;
    a.m_strGesetzesgrundlage = CString::FromUtf8(f.gesetz);
    const std::vector<Zeile> s = Struktur(BaueSoapUmschlag(a));
    // Finds the first row whose path ends in the given text. The leading "/" in the calls makes it
    // match a whole element name, and the size test comes first because the subtraction is
    // unsigned and would wrap for a shorter path.
    auto text = [&](const std::string& ende) {
      for (const Zeile& z : s) {
        if (z.pfad.size() >= ende.size() && z.pfad.compare(z.pfad.size() - ende.size(), ende.size(), ende) == 0) return z.text;
      }
      // Sets a missing element apart from an empty one, which matters for the rows that expect an
      // empty Gebaeudeart.
      return std::string("(none)");
    };
    EXPECT_EQ(text("/Gebaeudeart"), f.gebaeudeart) << f.art;
    EXPECT_EQ(text("/Art"), f.ausweisart);
    EXPECT_EQ(text("/Neubau"), f.neu);
    EXPECT_EQ(text("/Gesetzesgrundlage"), f.gesetz);
  }
}

TEST_F(AnfrageTest, KontingentUndOperation3) {
  DibtAnfrage a;
  a.m_nOperation = DIBT_RESTKONTINGENT;
  a.m_strBenutzername = L"x@example.de";
  a.m_strPasswort = L"€";  // narrowed to its low byte 0xAC
  const CString text = BaueSoapUmschlag(a);
  // This operation puts login and digest straight under its own element, with no doc or root
  // between, so a single namespace covers the content.
  EXPECT_EQ(Struktur(text), Mit({
                                {"soap12:Envelope/soap12:Body/Restkontingent", kDienst, "xmlns", ""},
                                {"soap12:Envelope/soap12:Body/Restkontingent/Username", kDienst, "", "x@example.de"},
                                {"soap12:Envelope/soap12:Body/Restkontingent/Passwort", kDienst, "", OpenSslMd5("\xAC")},
                            }));
  EXPECT_NE(U8(text).find("<Restkontingent xmlns=\"" + kDienst + "\">"), std::string::npos);

  // An empty password is sent as the digest of the empty text; operation 3 has an empty body.
  DibtAnfrage leer;
  leer.m_nOperation = DIBT_RESTKONTINGENT;
  const std::vector<Zeile> s = Struktur(BaueSoapUmschlag(leer));
  // Two envelope rows, the operation, Username and Passwort make five, which puts the digest at
  // index 4. The ASSERT protects that access.
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[4].text, OpenSslMd5(""));
  // Checks the form apart from the helper above: 32 characters, upper-case hex.
  EXPECT_TRUE(std::regex_match(s[4].text, std::regex("^[0-9A-F]{32}$")));
  DibtAnfrage drei;
  drei.m_nOperation = 3;
  EXPECT_EQ(Struktur(BaueSoapUmschlag(drei)), kUmschlag);
}

TEST_F(AnfrageTest, KontrolldatenUndPruefungEingebettet) {
  DibtAnfrage a;
  a.m_nOperation = DIBT_ZUSATZDATENERFASSUNG;
  a.m_pVariante = &variante;
  a.m_strBenutzername = L"x@example.de";
  a.m_strPasswort = L"geheim";
  // Depth 5 keeps the root of the embedded control data and cuts off its content, which depends on
  // the variant and is not the subject here.
  const std::vector<Zeile> upload = Struktur(BaueSoapUmschlag(a), 5);
  const std::string op = "soap12:Envelope/soap12:Body/ZusatzdatenErfassung";
  // The control data switch to a schema namespace of their own inside doc, and the elements after
  // it are back in the service's. ausweisnummer is the variant's registration number. The names
  // are in lower case here, unlike in the other operations.
  EXPECT_EQ(upload, Mit({
                        {op, kDienst, "xmlns", ""},
                        {op + "/doc", kDienst, "", ""},
                        {op + "/doc/GEG-Energieausweis", kGeg, "xmlns", ""},
                        {op + "/ausweisnummer", kDienst, "", "BY-2021-000123456"},
                        {op + "/username", kDienst, "", "x@example.de"},
                        {op + "/passwort", kDienst, "", OpenSslMd5("geheim")},
                    }));
  // The embedded control data are checked strictly; this bare variant lacks much (state,
  // postcode, its section), but its number is there.
  CString meldung;
  // In this test every check follows a build of the same request. Missing fields make it fail, so
  // the message is searched for what must not be among them.
  EXPECT_FALSE(PruefeAnfrage(a, meldung));
  EXPECT_EQ(meldung.Find(L"Registriernummer"), -1) << U8(meldung);

  DibtAnfrage p;
  p.m_nOperation = DIBT_KONTROLLDATEIPRUEFEN;
  p.m_pVariante = &variante;
  p.m_strBenutzername = L"x@example.de";
  // The mixed case shows that the digest is sent in upper case whatever its stored form.
  p.m_strPasswortMd5 = L"0123456789abcdef0123456789ABCDEF";  // a stored digest, no typed password
  const std::string pop = "soap12:Envelope/soap12:Body/KontrolldateiPruefen";
  // Here the credentials come before the control data, the reverse of the upload. Kontrolldatei
  // has an empty text in the table because it holds an element, not because it is empty.
  EXPECT_EQ(Struktur(BaueSoapUmschlag(p), 5), Mit({
                                                 {pop, kDienst, "xmlns", ""},
                                                 {pop + "/Username", kDienst, "", "x@example.de"},
                                                 {pop + "/Passwort", kDienst, "", "0123456789ABCDEF0123456789ABCDEF"},
                                                 {pop + "/Ausweisnummer", kDienst, "", "BY-2021-000123456"},
                                                 {pop + "/Kontrolldatei", kDienst, "", ""},
                                                 {pop + "/Kontrolldatei/GEG-Energieausweis", kGeg, "xmlns", ""},
                                                 {pop + "/Schemapruefung", kDienst, "", "true"},
                                                 {pop + "/Inhaltpruefung", kDienst, "", "true"},
                                             }));
  EXPECT_FALSE(PruefeAnfrage(p, meldung));
  EXPECT_EQ(meldung.Find(L"Registriernummer"), -1) << U8(meldung);

  // A variant of the 2014 edition embeds control data of the schema of 2016-06-30.
  variante.enRegelwerk = 1;
  const CString alt = BaueSoapUmschlag(a);
  EXPECT_NE(U8(alt).find("<EnEV-Energieausweis xmlns=\"https://energieausweis.dibt.de/schema/"
                         "Kontrollsystem_Versionsstand_2016-06-30.xsd\">"),
            std::string::npos);
  EXPECT_FALSE(PruefeAnfrage(a, meldung));
  EXPECT_EQ(meldung.Find(L"Registriernummer"), -1) << U8(meldung);
  // Set back so that the missing number below is the one thing changed against the first upload.
  variante.enRegelwerk = 2;

  // Without a registration number the control data are refused: what is sent is checked strictly.
  variante.m_strRegistriernummer.Empty();
  // Building still succeeds without a number; it is PruefeAnfrage that refuses, so a caller must
  // run the check and not rely on a non-empty text.
  EXPECT_FALSE(BaueSoapUmschlag(a).IsEmpty());
  EXPECT_FALSE(PruefeAnfrage(a, meldung));
  EXPECT_NE(U8(meldung).find("Registriernummer"), std::string::npos) << U8(meldung);
}

TEST_F(AnfrageTest, ZweiterAufbauErsetztDasDokument) {
  DibtAnfrage a;
  Registrierung(a);
  const CString erster = BaueSoapUmschlag(a);
  IXMLDOMDocumentPtr alt = a.m_pDokument;  // held, so its address cannot be reused
  a.m_nOperation = DIBT_RESTKONTINGENT;
  const CString zweiter = BaueSoapUmschlag(a);
  // The second build makes a new document instead of emptying the old one, so a pointer taken
  // earlier still shows the first request.
  EXPECT_NE(a.m_pDokument.GetInterfacePtr(), alt.GetInterfacePtr());
  // The request text is the document's XML without the white space around it, hence the Trim.
  EXPECT_EQ(CString(static_cast<const wchar_t*>(alt->Getxml())).Trim(), erster);
  const std::string text = U8(CString(static_cast<const wchar_t*>(a.m_pDokument->Getxml())));
  EXPECT_EQ(text.find("Datenregistratur"), std::string::npos);
  EXPECT_NE(text.find("Restkontingent"), std::string::npos);
  // The digest of the first build is kept for the second: both carry the same one.
  EXPECT_NE(U8(zweiter).find(OpenSslMd5("Gr\xFC\xDF" "e")), std::string::npos);
}

TEST_F(AnfrageTest, FehlerDesDokumentdienstes) {
  DibtAnfrage a;
  Registrierung(a);
  // A build that fails must leave the COM initialisation count as it found it; an early return
  // without the matching release would show here.
  const int vorher = kalm::com::InitCount();
  kalm::com::FailNextCreate(E_OUTOFMEMORY);
  EXPECT_TRUE(BaueSoapUmschlag(a).IsEmpty());
  EXPECT_EQ(kalm::com::InitCount(), vorher);
  // Exactly one box, holding the system's text for the error code, and an empty string as the
  // result: a caller need not report the failure again.
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, CString(kalm::com::MessageText(E_OUTOFMEMORY).c_str()));
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].buttons, static_cast<UINT>(MB_OK));

  // A text XML cannot carry fails while the request is built: the box and no request.
  kalm::mfc::ClearMessageBoxes();
  // Put together from pieces because L"a\x1b" would be read as the single character 0x1B. XML 1.0
  // does not allow U+0001, not even as a character reference.
  a.m_strBenutzername = CString(L"a") + wchar_t(0x1) + L"b";
  EXPECT_TRUE(BaueSoapUmschlag(a).IsEmpty());
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::com::InitCount(), vorher);
}

// An invalid issue date or state is refused before any connection.
TEST_F(AnfrageTest, UngueltigeRegistrierungWirdNichtGesendet) {
  // Host and port are set to this probe, so an attempt to connect would be counted.
  kalm::test::TcpProbe probe;
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"127.0.0.1", kExchangeSettingsKey, kServiceHostValue));
  ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(probe.Port(), kExchangeSettingsKey, kServicePortValue));
  struct Fall {
    const wchar_t* datum;
    int land;
    const char* element;
  } const faelle[] = {{L"-1--1--1", 2, "Ausstellungsdatum"}, {L"2021-03-04", -1, "Bundesland"}};
  for (const Fall& f : faelle) {
    DibtAnfrage a;
    Registrierung(a);
    a.m_strAusstellungsdatum = f.datum;
    a.m_nBundesland = f.land;
    // The 1 selects the sandbox and the 0 turns the debug copies off; the tests of the service
    // call show both.
    EXPECT_FALSE(DibtServiceAufruf(a, 1, 0));
    EXPECT_NE(U8(a.m_strMeldung).find(f.element), std::string::npos) << U8(a.m_strMeldung);
    EXPECT_EQ(probe.Connections(), 0) << f.element;
    // The refusal may be shown to the user, so it must not carry the digest that the request
    // contains.
    EXPECT_EQ(U8(a.m_strMeldung).find(OpenSslMd5("Gr\xFC\xDF" "e")), std::string::npos);
  }
}

}  // namespace
