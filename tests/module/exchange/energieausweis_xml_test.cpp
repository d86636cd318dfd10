// The control-data writer: its formatters under a German numeric locale, and the elements
// AddElement makes, read back by libxml2 itself.
#include "exchange/energieausweis_xml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mfc/datetime.h"
#include "win/utf8.h"

namespace {

// Sets a German LC_NUMERIC (decimal comma) for the life of the object: an installed one, or
// one compiled from the system's locale sources into the test's folder.
class DeutscheZahlen {
 public:
  // The current locale name is copied into a string before the first change, because a later
  // setlocale call may overwrite the buffer it points to.
  DeutscheZahlen() : m_alt(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      if (Setze(name)) return;
    }
    // The path is absolute and contains slashes, which makes localedef write to that folder
    // instead of the system's locale archive.
    const std::filesystem::path ordner = std::filesystem::absolute("locale");
    std::filesystem::create_directories(ordner);
    const std::string ziel = (ordner / "de_DE.UTF-8").string();
    const pid_t kind = fork();
    if (kind == 0) {
      // execlp returns only if it fails. The child then leaves through _exit, so it neither runs
      // the parent's exit handlers nor flushes its copied output buffers a second time.
      execlp("localedef", "localedef", "-i", "de_DE", "-f", "UTF-8", ziel.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    // The locale must be completely written before it is loaded. Whether that worked is decided by
    // Setze below, not by the exit status.
    waitpid(kind, &status, 0);
    // The C library looks up LOCPATH during setlocale, so the variable has to be set before the
    // next attempt.
    setenv("LOCPATH", ordner.c_str(), 1);
    Setze("de_DE.UTF-8");
  }
  // The locale applies to the whole process; without this the decimal comma would reach the tests
  // that run later.
  ~DeutscheZahlen() {
    std::setlocale(LC_NUMERIC, m_alt.c_str());
    unsetenv("LOCPATH");
  }
  // The constructor reports no failure itself, so a test has to ask here before it relies on the
  // comma.
  bool Aktiv() const { return m_aktiv; }

 private:
  // A locale counts only if it loads and really uses a comma. The comma is looked at only after
  // setlocale succeeded, since a failed call leaves the previous locale in force.
  bool Setze(const char* name) {
    m_aktiv = std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',';
    return m_aktiv;
  }
  std::string m_alt;
  bool m_aktiv = false;
};

TEST(FormatXml, ZahlenGanzzahlenUndDatenUnterDeutschemLocale) {
  DeutscheZahlen deutsch;
  ASSERT_TRUE(deutsch.Aktiv()) << "a German LC_NUMERIC is needed (package locales)";
  char probe[16];
  // Without this proof the expectations below could pass under a locale with a decimal point and
  // would say nothing about the formatter.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5") << "the C library itself now writes a comma";

  struct Zahl {
    double wert;
    int stellen;
    wchar_t trenner;
    const wchar_t* text;
  } const zahlen[] = {
      {3.14159, 2, L'.', L"3.14"},  // the writer's examples
      {12.0, 0, L'.', L"12"},
      {-1.0, 1, L'.', L"-1.0"},
      {0.0, 0, L'.', L"0"},
      {1.5, 1, L',', L"1,5"},            // another separator replaces the point
      {2.5e9, 0, L'.', L"2500000000"},   // ten digits, no exponent, no grouping
      {1234567.891, 2, L'.', L"1234567.89"},
      {-0.0001, 2, L'.', L"-0.00"},      // C keeps the sign of a value rounded to zero
      {0.126, 2, L'.', L"0.13"},
      {0.0000001, 3, L'.', L"0.000"},
      {99.95001, 1, L'.', L"100.0"},     // rounding carries into a new digit
  };
  for (const Zahl& z : zahlen) {
    SCOPED_TRACE(z.text);
    EXPECT_EQ(CEnergieausweisXML::FormatXmlNumber(z.wert, z.stellen, z.trenner), CString(z.text));
  }
  // 2.25 is exact in binary and lies halfway between 2.2 and 2.3. The tie goes to the even digit,
  // hence "2.2".
  EXPECT_EQ(CEnergieausweisXML::FormatXmlNumber(2.25, 1), CString(L"2.2")) << "the point by default";

  // The smallest int is written as a difference because 2147483648 does not fit into an int before
  // the minus sign is applied.
  struct Ganz {
    int wert;
    const wchar_t* text;
  } const ganze[] = {{0, L"0"}, {-1, L"-1"}, {1234567, L"1234567"}, {2147483647, L"2147483647"},
                     {-2147483647 - 1, L"-2147483648"}};
  for (const Ganz& g : ganze) EXPECT_EQ(CEnergieausweisXML::FormatXmlInt(g.wert), CString(g.text));

  struct Datum {
    COleDateTime datum;
    const wchar_t* text;
  } const daten[] = {
      {COleDateTime(2021, 3, 4, 0, 0, 0), L"2021-03-04"},
      {COleDateTime(1999, 12, 31, 23, 59, 59), L"1999-12-31"},  // the time of day is ignored
      {COleDateTime(800, 1, 2, 12, 0, 0), L"0800-01-02"},
  };
  for (const Datum& d : daten) EXPECT_EQ(CEnergieausweisXML::FormatXmlDate(d.datum), CString(d.text));
  // A date that is not valid: each part -1, in the same format ("%04d" of -1 is "-001").
  COleDateTime ungueltig;
  // Two-digit formatting of -1 is just "-1", so month and day each add a hyphen of their own next
  // to the separator.
  ungueltig.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(CEnergieausweisXML::FormatXmlDate(ungueltig), CString(L"-001--1--1"));
}

class AddElementTest : public testing::Test {
 protected:
  void SetUp() override {
    // S_OK is demanded, not mere success: S_FALSE would mean that COM was still initialised from
    // an earlier test.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(xml.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
  }
  void TearDown() override {
    // The member xml outlives TearDown, so its document is released by hand while COM is still
    // initialised.
    xml.m_pDokument.Release();
    CoUninitialize();
    EXPECT_EQ(kalm::com::InitCount(), 0);
  }
  // The document itself serves as the parent, which makes the new element the root.
  IXMLDOMNodePtr Wurzel(const wchar_t* name) { return xml.AddElement(xml.m_pDokument.GetInterfacePtr(), name); }
  std::string Xml() { return kalm::win::WideToUtf8(xml.m_pDokument->Getxml().str()); }

  CEnergieausweisXML xml;
};

// The namespace of a libxml2 node and the element children, read independently.
std::string Uri(xmlNodePtr n) { return n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : ""; }
std::string Name(xmlNodePtr n) { return reinterpret_cast<const char*>(n->name); }
// Counts only the declarations written on this node. An inherited namespace shows in Uri but not
// here, so the two together tell use from declaration.
int Deklarationen(xmlNodePtr n) {
  int anzahl = 0;
  for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) ++anzahl;
  return anzahl;
}

TEST_F(AddElementTest, DerNamespaceDerAusgabeStehtEinmalAmObersten) {
  for (const bool geg : {true, false}) {
    SCOPED_TRACE(geg);
    IXMLDOMDocumentPtr neu;
    ASSERT_EQ(neu.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    // A document can hold only one root element, so each edition gets a new one.
    xml.m_pDokument = neu;
    // Must be set before the first AddElement, which takes the element's namespace from this
    // field.
    xml.m_Namespace = CEnergieausweisXML::GetNamespace(geg);
    IXMLDOMNodePtr top = Wurzel(geg ? L"GEG-Energieausweis" : L"EnEV-Energieausweis");
    IXMLDOMNodePtr daten = xml.AddElement(top, L"Energieausweis-Daten");
    IXMLDOMNodePtr nummer = xml.AddElement(daten, L"Registriernummer");
    IXMLDOMNodePtr datum = xml.AddElement(daten, L"Ausstellungsdatum");
    datum->Puttext(CEnergieausweisXML::FormatXmlDate(COleDateTime(2021, 3, 4, 0, 0, 0)));
    EXPECT_EQ(nummer->Gettext().str(), L"") << "an element starts with empty text";

    const std::string text = Xml();
    // The serialised text is parsed again with libxml2 directly, so the checks see what a reader
    // of the file would see and not the DOM wrapper's own view.
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << text;
    const std::string ns = geg ? "https://energieausweis.dibt.de/schema/Kontrollsystem-GEG-2020_V1_0.xsd"
                               : "https://energieausweis.dibt.de/schema/Kontrollsystem_Versionsstand_2016-06-30.xsd";
    xmlNodePtr wurzel = xmlDocGetRootElement(doc);
    EXPECT_EQ(Uri(wurzel), ns);
    EXPECT_EQ(Deklarationen(wurzel), 1);
    xmlNodePtr d = xmlFirstElementChild(wurzel);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Name(d), "Energieausweis-Daten");
    EXPECT_EQ(Uri(d), ns);
    EXPECT_EQ(Deklarationen(d), 0);
    xmlNodePtr erstes = xmlFirstElementChild(d);
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(Name(erstes), "Registriernummer");
    // The empty text set on creation must not leave a text node behind in the written document.
    EXPECT_EQ(erstes->children, nullptr) << "no content";
    xmlNodePtr zweites = xmlNextElementSibling(erstes);
    ASSERT_NE(zweites, nullptr);
    EXPECT_EQ(Name(zweites), "Ausstellungsdatum");
    EXPECT_EQ(Uri(zweites), ns);
    EXPECT_EQ(Deklarationen(erstes) + Deklarationen(zweites), 0);
    // The returned string is a copy that belongs to the caller and is released with xmlFree.
    xmlChar* inhalt = xmlNodeGetContent(zweites);
    EXPECT_STREQ(reinterpret_cast<const char*>(inhalt), "2021-03-04");
    xmlFree(inhalt);
    // First and last position are equal when there is a single occurrence; the count of 1 at the
    // root above rules out that there is none.
    EXPECT_EQ(std::string(text).find("xmlns="), text.rfind("xmlns=")) << "declared once: " << text;
    xmlFreeDoc(doc);
  }
}

// The namespace is state of the writer and not inherited from the parent: Vier goes under Eins,
// which has urn:a, and still gets urn:b because Zwei changed the field before.
TEST_F(AddElementTest, EinUeberschreibenGiltFuerDiesesUndJedesSpaetereElement) {
  xml.m_Namespace = L"urn:a";
  IXMLDOMNodePtr top = Wurzel(L"Top");
  IXMLDOMNodePtr eins = xml.AddElement(top, L"Eins");
  IXMLDOMNodePtr zwei = xml.AddElement(top, L"Zwei", L"urn:b");
  IXMLDOMNodePtr drei = xml.AddElement(top, L"Drei");
  IXMLDOMNodePtr vier = xml.AddElement(eins, L"Vier", L"");
  EXPECT_EQ(top->GetnamespaceURI().str(), L"urn:a");
  EXPECT_EQ(eins->GetnamespaceURI().str(), L"urn:a");
  EXPECT_EQ(zwei->GetnamespaceURI().str(), L"urn:b");
  EXPECT_EQ(drei->GetnamespaceURI().str(), L"urn:b") << "the override stays";
  EXPECT_EQ(vier->GetnamespaceURI().str(), L"urn:b") << "an empty override changes nothing";
  EXPECT_EQ(std::wstring(xml.m_Namespace), L"urn:b");
  // Children in the order appended.
  IXMLDOMNodeListPtr kinder = top->GetchildNodes();
  // Three and not four, because Vier was appended to Eins.
  ASSERT_EQ(kinder->Getlength(), 3);
  EXPECT_EQ(kinder->Getitem(0)->GetnodeName().str(), L"Eins");
  EXPECT_EQ(kinder->Getitem(1)->GetnodeName().str(), L"Zwei");
  EXPECT_EQ(kinder->Getitem(2)->GetnodeName().str(), L"Drei");
}

TEST_F(AddElementTest, OhneDokumentOderElternteilEinComFehler) {
  xml.m_Namespace = L"urn:a";
  IXMLDOMNodePtr top = Wurzel(L"Top");
  try {
    xml.AddElement(nullptr, L"Ohne");
    // Reached only if AddElement did not throw, so a silent return fails the test too.
    ADD_FAILURE() << "no parent";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
  // A parent of another document: the DOM refuses, and neither document gains the element.
  IXMLDOMDocumentPtr fremd;
  ASSERT_EQ(fremd.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
  ASSERT_EQ(fremd->loadXML(L"<Fremd/>"), VARIANT_TRUE);
  EXPECT_THROW(xml.AddElement(fremd->GetdocumentElement(), L"Quer"), _com_error);
  // Both parents are checked: the element must be neither in the foreign document nor left in the
  // writer's own.
  EXPECT_EQ(fremd->GetdocumentElement()->GetchildNodes()->Getlength(), 0);
  EXPECT_EQ(top->GetchildNodes()->Getlength(), 0);

  CEnergieausweisXML leer;
  EXPECT_EQ(leer.m_pVariante, nullptr);
  EXPECT_EQ(leer.m_nModus, 0);
  EXPECT_EQ(leer.m_Namespace.length(), 0u);
  EXPECT_FALSE(leer.m_pSchemaDokument);
  try {
    // The parent is valid here, so the error comes from the missing document alone.
    leer.AddElement(top, L"Ohne", L"urn:c");
    ADD_FAILURE() << "no document";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
  EXPECT_EQ(std::wstring(leer.m_Namespace), L"urn:c") << "the override came first";
  EXPECT_EQ(top->GetchildNodes()->Getlength(), 0);
  // The efficiency class needs the variant, whose pointer is null in a new writer.
  EXPECT_THROW(leer.GetEnergieeffizienzklasse(), _com_error) << "no variant";
}

}  // namespace
