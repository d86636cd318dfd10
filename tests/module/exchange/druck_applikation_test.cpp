// The hand-over to the print application with a fake program in a temporary install folder:
// the command line and the argument vector by edition, mode and pictures, the exit-code
// texts, every way out with COM balanced and what exists afterwards, and the dialog's enable
// logic, refusals and run as a user clicks it.
#include "exchange/druck_applikation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "exchange/dibt_benutzerdaten.h"
#include "exchange/druck_applikation_dlg.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;
using kalm::ui::Driver;
using Args = std::vector<std::string>;

// U8 and W turn CString into UTF-8 and back, so expectations can be plain std::string literals and
// a failed comparison prints readable text.
std::string U8(const CString& s) { return s.ToUtf8(); }
CString W(const std::string& s) { return CString::FromUtf8(s); }

// A file that cannot be opened yields an empty string, not an error. Argumente and Programm
// therefore return empty results when the fake has left no record.
std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// Creates the parent folders first and replaces an existing file, so a test can lay out nested
// paths in one call. The stream is a temporary, which closes the file before the next statement
// reads it.
void Schreibe(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Our own schemas, laid out as the registry publishes them: one that takes any content under
// the edition's top element, and one that asks for an element no document has.
std::string Schema(const char* ns, const char* top, bool streng) {
  // The strict content names one element without minOccurs, so it is required exactly once and a
  // document lacking it fails. The open content accepts any number of elements and, through
  // "skip", does not validate what is inside them.
  const std::string inhalt = streng ? R"(<xs:element name="Gibt-es-nicht" type="xs:string"/>)"
                                    : R"(<xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>)";
  // Namespace and top element are spliced in because validation matches both: a schema for the GEG
  // element would not cover an EnEV document. anyAttribute keeps attributes on the top element
  // from causing an error, which leaves the content as the one difference between strict and open.
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified" targetNamespace=")") +
         ns + R"(">
  <xs:element name=")" + top + R"("><xs:complexType><xs:sequence>)" + inhalt +
         R"(</xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType></xs:element>
</xs:schema>
)";
}

// The members are public because the table in JederAusgang holds lambdas that reach v, install and
// SchemaOrdner through a DruckApplikationTest reference. Protected access through a base reference
// would not compile from the test classes derived from this one.
class DruckApplikationTest : public ::testing::Test {
 public:
  // Also called by hand from JederAusgang, so it must work on top of an earlier run. That is why
  // it begins with resets and deletes the test's temporary folder before filling it. An ASSERT
  // failing in here leaves SetUp alone, not a test body that called it.
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    tmp = fs::path(::testing::TempDir()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(tmp);
    root = tmp / "root";
    // The blank in the folder name is deliberate test data: Programm is compared with the full
    // path, so a start that split the path at the blank would show.
    install = tmp / "Programme" / "Druck Applikation";
    fs::create_directories(root);
    fs::create_directories(install);
    ::setenv("KALM_ROOT", (root.string() + "/").c_str(), 1);
    // Both names are copies of the same fake. Which edition's program was started can therefore be
    // told from the recorded argv[0], not from its behaviour.
    for (const char* name : {"Druckapplikation2020.exe", "Kalm2013.exe"})
      fs::copy_file(KALM_FAKE_DRUCKAPPLIKATION, install / name, fs::copy_options::overwrite_existing);
    // Each folder holds a schema for both editions under the same relative paths. Switching a test
    // from passing to failing validation then takes a single setting, the schema folder.
    for (bool streng : {false, true}) {
      const fs::path ordner = tmp / (streng ? "streng" : "offen");
      Schreibe(ordner / "Kontrollsystem-GEG-2020_V1_0/zusatzdatenerfassung.xsd",
               Schema("https://energieausweis.dibt.de/schema/Kontrollsystem-GEG-2020_V1_0.xsd", "GEG-Energieausweis", streng));
      Schreibe(ordner / "Kontrollsystem_Versionsstand_2016-06-30/zusatzdatenerfassung.xsd",
               Schema("https://energieausweis.dibt.de/schema/Kontrollsystem_Versionsstand_2016-06-30.xsd",
                      "EnEV-Energieausweis", streng));
    }
    SchemaOrdner("offen");
    Setze(kExchangeSettingsKey, kApplicationIdValue, "de.example.kalm");
    // Both registry keys point to the same folder, so the file name alone separates the newer
    // program from the older one.
    Setze(kDruckApplikation2020Key, kInstallDirValue, install.string());
    Setze(kDruckApplikationAltKey, kInstallDirValue, install.string());
    // A default-constructed record replaces whatever account data was stored before, so that a
    // test starts without a login and has to type one if it needs it.
    DibtBenutzerdaten leer;
    SpeichereBenutzerdaten(leer);
    v = GetBasisVariante();
    ASSERT_NE(v, nullptr);
    // The tables below show the values in use: 2 is the GEG edition, 1 the 2014 edition with the
    // older program, and 0 is refused with an internal error.
    v->enRegelwerk = 2;
    v->enAusweisArt = 1;
    v->m_nBundesland = 2;
    // DokumentDerAusgabe finds this date again in the GEG document, as Rechtsstand="2026-01-15".
    v->m_Ausstellungsdatum = COleDateTime(2026, 1, 15, 0, 0, 0);
    v->m_Druckdaten.Baujahr = L"1965";
    // With photo, signature and logo empty, the argument vector is at its shortest. Mode 0 of the
    // GEG edition then gives -application, the identifier, -nosplash, -d and the document path,
    // and tests can compare the whole vector.
    v->m_Druckdaten.PfadFoto.Empty();
    v->m_Druckdaten.PfadUnterschrift.Empty();
    htPrj()->SetText(enPrjText::AusLogo, L"");
    htPrj()->SetText(enPrjText::GebPlz, L"01067");
    // Cleared after the project has been filled, so that records and boxes seen by a test come
    // from the test itself. FreigabenUndModus relies on this when it expects a modified mark.
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::Script::Current().SetStrict(true);
  }
  // Besides cleaning up, this checks what holds after each test: no scripted step left over, no
  // script fault and COM balanced. KALM_ROOT is set back at the end so that later tests in the
  // process do not look into this temporary folder.
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    // front() on an empty list would be undefined, but the streamed message is evaluated only when
    // the expectation fails, and then the list has an entry. The same holds for the faults.
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    EXPECT_EQ(kalm::com::InitCount(), 0);
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::ui::ResetForTests();
    ::setenv("KALM_ROOT", KALM_DATA_ROOT, 1);
  }
  // Note the order: key and value name come first here, while CRegUtil takes the text first. The
  // function returns void because ASSERT_TRUE needs that, and a failed write ends this helper but
  // not its caller.
  static void Setze(const wchar_t* key, const wchar_t* value, const std::string& text) {
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(W(text), key, value));
  }
  // Takes "offen" for schemas that accept the document or "streng" for schemas that refuse it.
  void SchemaOrdner(const char* name) { Setze(kExchangeSettingsKey, kSchemaFolderValue, (tmp / name).string()); }
  fs::path Dokument() const { return root / "Kalm/User-Standards/EnergieausweisBBSR.xml"; }
  // The fake writes this next to itself, one argument per line. Tests use its mere existence as
  // proof that the program was started.
  fs::path Aufzeichnung() const { return install / "argv.txt"; }
  // The fake's record without its argv[0].
  Args Argumente() const {
    Args out;
    std::istringstream in(Lies(Aufzeichnung()));
    std::string zeile;
    // An empty argument stays in the result as an empty string, so a stray one would be noticed. A
    // record of "prog", "-i", "a.jpg" gives {"-i", "a.jpg"}.
    for (bool erste = true; std::getline(in, zeile); erste = false)
      if (!erste) out.push_back(zeile);
    return out;
  }
  std::string Programm() const {
    std::istringstream in(Lies(Aufzeichnung()));
    std::string zeile;
    std::getline(in, zeile);
    return zeile;
  }
  // Texts of the boxes shown since the last clearing, oldest first: tests read the first refusal
  // at index 0 and the exit text at the back.
  static std::vector<std::string> Boxen() {
    std::vector<std::string> out;
    for (const auto& b : kalm::mfc::MessageBoxes()) out.push_back(U8(b.text));
    return out;
  }
  static kalm::ui::Script& script() { return kalm::ui::Script::Current(); }

  fs::path tmp, root, install;
  CKalmVariante* v = nullptr;
};

// Takes a null variant too, which the "no variant" row needs to reach the check inside
// StartDruckApplikation.
CEnergieausweisXML Objekt(CKalmVariante* v, int modus) {
  CEnergieausweisXML xml;
  xml.m_pVariante = v;
  xml.m_nModus = modus;
  return xml;
}

TEST_F(DruckApplikationTest, KommandozeileUndArgumenteNachAusgabeModusUndBildern) {
  // The blank matters: the command line carries this path without quotes, so it cannot be split
  // back into arguments. The vector must hold the path as one element.
  const fs::path foto = tmp / "bilder" / "Foto Haus.jpg";
  const fs::path unterschrift = tmp / "bilder" / "Unterschrift.png";
  const fs::path logo = tmp / "bilder" / "logo.png";
  // The files must exist, since a path without a file behind it drops its option, as the row with
  // the missing photo shows.
  for (const fs::path& p : {foto, unterschrift, logo}) Schreibe(p, "x");
  // The command line keeps the backslashes after the root folder, while the argument vector
  // carries the same path with forward slashes, so one string cannot serve both comparisons.
  const std::string doc = root.string() + "/Kalm\\User-Standards\\EnergieausweisBBSR.xml";
  const std::string docArg = root.string() + "/Kalm/User-Standards/EnergieausweisBBSR.xml";
  const std::string f = foto.string(), s = unterschrift.string(), l = logo.string();
  // The rows pin how edition and mode change the options. For GEG, mode 0 puts -d before the
  // document, modes 1 and 2 put nothing there, and the logo goes in as --logo. The 2014 rows use
  // -o before the document in both modes shown, and -l for the logo.
  struct Fall {
    const char* name;
    int regelwerk, modus;
    std::string foto, logo;
    std::string zeile;
    Args argv;
  } const faelle[] = {
      // Two blanks after -nosplash and before the document; the line begins with a blank.
      {"GEG mode 0, photo and signature, no logo", 2, 0, f, "",
       " -application de.example.kalm -nosplash  -i " + f + " -s " + s + " -d  " + doc,
       {"-application", "de.example.kalm", "-nosplash", "-i", f, "-s", s, "-d", docArg}},
      {"GEG mode 1", 2, 1, f, "", " -application de.example.kalm -nosplash  -i " + f + " -s " + s + " " + doc,
       {"-application", "de.example.kalm", "-nosplash", "-i", f, "-s", s, docArg}},
      {"GEG mode 2 with logo", 2, 2, f, l,
       " -application de.example.kalm -nosplash  -i " + f + " -s " + s + " --logo " + l + " " + doc,
       {"-application", "de.example.kalm", "-nosplash", "-i", f, "-s", s, "--logo", l, docArg}},
      {"2014 mode 0", 1, 0, f, l, " -application de.example.kalm -nosplash  -i " + f + " -s " + s + " -l " + l + " -o " + doc,
       {"-application", "de.example.kalm", "-nosplash", "-i", f, "-s", s, "-l", l, "-o", docArg}},
      {"photo path without file", 2, 0, (tmp / "fehlt.jpg").string(), "",
       " -application de.example.kalm -nosplash  -s " + s + " -d  " + doc,
       {"-application", "de.example.kalm", "-nosplash", "-s", s, "-d", docArg}},
      {"photo path a folder, logo a dangling link", 1, 1, (tmp / "bilder").string(), (tmp / "haengt").string(),
       " -application de.example.kalm -nosplash  -s " + s + " -o " + doc,
       {"-application", "de.example.kalm", "-nosplash", "-s", s, "-o", docArg}},
  };
  // The target is never created. The link is a directory entry, but a check that follows it finds
  // no file, so the last row expects no logo option. Its photo path is a folder and is dropped
  // likewise.
  fs::create_symlink(tmp / "weg.png", tmp / "haengt");
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.name);
    v->enRegelwerk = c.regelwerk;
    v->m_Druckdaten.PfadFoto = W(c.foto);
    v->m_Druckdaten.PfadUnterschrift = W(s);
    htPrj()->SetText(enPrjText::AusLogo, W(c.logo));
    const CEnergieausweisXML xml = Objekt(v, c.modus);
    const bool older = c.regelwerk == 1;
    CString zeile;
    // Text and vector are built from the same object in the same pass, so a change to one that
    // forgets the other fails in the row concerned.
    BuildDruckApplikationCmdLine(xml, zeile, older);
    EXPECT_EQ(U8(zeile), c.zeile);
    EXPECT_EQ(GetDruckApplikationArgumente(xml, older), c.argv);
  }
}

// 41 has its own text and 42 is the first value after it, so this pair marks the upper edge of the
// known codes. 255 and -1 check that values far outside also fall back to the general text instead
// of indexing past a table.
TEST_F(DruckApplikationTest, ExitTexte) {
  struct {
    int code;
    const char* text;
  } const faelle[] = {
      {0, "Die Applikation ist ohne Fehler beendet worden."},
      {1, "Ein genereller technischer Fehler ist aufgetreten."},
      {30, "Angabe Benutzer-ID / Passwort fehlt oder nicht korrekt."},
      {41, "Angabe Kennzeichen Neubau fehlt oder nicht korrekt."},
      {42, "Unbekannter Fehler"},
      {255, "Unbekannter Fehler"},
      {-1, "Unbekannter Fehler"},
  };
  for (const auto& c : faelle) EXPECT_EQ(U8(GetDruckApplikationFehlertext(c.code)), c.text) << c.code;
}

// Every way out: the boxes, the document new, old or none, the fake's record or none.
TEST_F(DruckApplikationTest, JederAusgang) {
  // Written before the call as a marker. If the file still equals it afterwards, the hand-over
  // stopped before touching the document.
  const std::string alt = "<alt/>\n";
  // The expectation also fixes the order of steps. A missing installation, identifier or valid
  // schema is found before the document is replaced, so the old one stays. A program that cannot
  // be started is noticed after writing, so the new document is already there.
  enum Datei { Keine, Alt, Neu };
  struct Fall {
    const char* name;
    // Spoils one condition of the freshly built fixture, or prepares the fake: exit.txt in the
    // install folder sets its exit code, and the word "signal" makes it end by a signal.
    std::function<void(DruckApplikationTest&)> vorher;
    // True means the program was started and has ended, not that it succeeded: exit code 7 and the
    // end by a signal both expect true.
    bool ergebnis;
    Datei datei;
    bool gestartet;
    std::vector<std::string> boxen;  // the first ones; a trailing "" stands for any text
  } const faelle[] = {
      {"no variant", [](DruckApplikationTest& t) { t.v = nullptr; }, false, Alt, false, {"Interner Fehler"}},
      {"edition 2009", [](DruckApplikationTest& t) { t.v->enRegelwerk = 0; }, false, Alt, false, {"Interner Fehler"}},
      {"not installed",
       [](DruckApplikationTest&) { Setze(kDruckApplikation2020Key, kInstallDirValue, ""); }, false, Alt, false,
       {"Die Druckapplikation konnte nicht gefunden werden.\nBitte pr\u00fcfen Sie die Installation"}},
      {"no identifier", [](DruckApplikationTest&) { Setze(kExchangeSettingsKey, kApplicationIdValue, ""); }, false,
       Alt, false, {""}},
      {"invalid document", [](DruckApplikationTest& t) { t.SchemaOrdner("streng"); }, false, Alt, false,
       {"", "XML-Datei konnte nicht erzeugt werden."}},
      {"no schema setting", [](DruckApplikationTest&) { Setze(kExchangeSettingsKey, kSchemaFolderValue, ""); }, false,
       Alt, false, {"", "XML-Datei konnte nicht erzeugt werden."}},
      {"DOM class fails", [](DruckApplikationTest&) { kalm::com::FailNextCreate(); }, false, Alt, false,
       {"", "XML-Datei konnte nicht erzeugt werden."}},
      {"program missing", [](DruckApplikationTest& t) { fs::remove(t.install / "Druckapplikation2020.exe"); }, false,
       Neu, false, {"No such file or directory"}},
      {"program not executable",
       [](DruckApplikationTest& t) { fs::permissions(t.install / "Druckapplikation2020.exe", fs::perms::owner_read); },
       false, Neu, false, {"Permission denied"}},
      {"exit 0", [](DruckApplikationTest&) {}, true, Neu, true, {"Die Applikation ist ohne Fehler beendet worden."}},
      {"exit 7", [](DruckApplikationTest& t) { Schreibe(t.install / "exit.txt", "7"); }, true, Neu, true,
       {"Bei der Validierung der XML-Datei ist ein Fehler aufgetreten."}},
      {"ended by a signal", [](DruckApplikationTest& t) { Schreibe(t.install / "exit.txt", "signal"); }, true, Neu,
       true, {"Unbekannter Fehler"}},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Has to follow SetUp, which deletes the temporary folder and the document with it.
    Schreibe(Dokument(), alt);
    // Runs before the object is built, because the "no variant" row clears v and Objekt copies
    // that pointer.
    c.vorher(*this);
    CEnergieausweisXML xml = Objekt(v, 0);
    sDruckApplikationEnde ende;
    EXPECT_EQ(StartDruckApplikation(xml, false, &ende), c.ergebnis);
    EXPECT_EQ(kalm::com::InitCount(), 0);
    const std::string inhalt = Lies(Dokument());
    // Compares two truth values, so it fails both when an old document was overwritten and when a
    // document that should be new was left alone.
    EXPECT_EQ(inhalt == alt, c.datei == Alt);
    if (c.datei == Neu) {
      EXPECT_NE(inhalt.find("<GEG-Energieausweis"), std::string::npos);
    }
    EXPECT_EQ(fs::exists(Aufzeichnung()), c.gestartet);
    EXPECT_EQ(ende.Gestartet, c.gestartet);
    const auto boxen = Boxen();
    // At least as many boxes as expected, which makes the indexing below valid. Further boxes are
    // tolerated. The first text is printed only if there is one.
    ASSERT_GE(boxen.size(), c.boxen.size()) << (boxen.empty() ? "" : boxen.front());
    for (std::size_t i = 0; i < c.boxen.size(); ++i) {
      // An empty expectation skips the comparison. The "invalid document" row thus asks for some
      // first box and for the exact text in the second.
      if (!c.boxen[i].empty()) {
        EXPECT_EQ(boxen[i], c.boxen[i]);
      }
    }
    if (c.gestartet) {
      EXPECT_EQ(Programm(), (install / "Druckapplikation2020.exe").string());
      // The exit text is the last box and is shown without an icon, whatever the code was.
      EXPECT_EQ(kalm::mfc::MessageBoxes().back().icon, 0u);
    }
    TearDown();
  }
  // The last row has already torn the fixture down, and GoogleTest calls TearDown once more after
  // the body. This gives that call a complete fixture to work on.
  SetUp();
}

TEST_F(DruckApplikationTest, MeldungenNennenIhrenGrund) {
  Setze(kExchangeSettingsKey, kApplicationIdValue, "");
  CEnergieausweisXML ohneKennung = Objekt(v, 0);
  EXPECT_FALSE(StartDruckApplikation(ohneKennung, false));
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_NE(Boxen()[0].find("ApplicationId"), std::string::npos) << Boxen()[0];
  // The temporary folder starts without a document, so its absence shows that this refusal wrote
  // none, not even a partial one.
  EXPECT_FALSE(fs::exists(Dokument()));

  // The identifier must be back before the next case, otherwise the hand-over would stop at the
  // first refusal again and not reach validation.
  Setze(kExchangeSettingsKey, kApplicationIdValue, "de.example.kalm");
  SchemaOrdner("streng");
  kalm::mfc::ClearMessageBoxes();
  CEnergieausweisXML ungueltig = Objekt(v, 0);
  EXPECT_FALSE(StartDruckApplikation(ungueltig, false));
  ASSERT_EQ(Boxen().size(), 2u);
  const std::string m = Boxen()[0];
  // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
  // The result is 0 on a match and npos otherwise.
  EXPECT_EQ(m.rfind("XML-Validierungsfehler\nGrund: ", 0), 0u) << m;
  EXPECT_NE(m.find("Gibt-es-nicht"), std::string::npos) << m;
  EXPECT_NE(m.find("\nQuelle: "), std::string::npos) << m;
  EXPECT_NE(m.find("\nZeile: 3\n"), std::string::npos) << m;  // below the declaration and the top element
  EXPECT_NE(m.find("insgesamt: 1"), std::string::npos) << m;
  EXPECT_FALSE(fs::exists(Dokument()));
}

// A 2014 variant goes to the older program; the document of its edition validates.
TEST_F(DruckApplikationTest, DokumentDerAusgabe) {
  struct {
    int regelwerk;
    const char* programm;
    const char* top;
    const char* ns;
    const char* attribut;  // of the data element
  } const faelle[] = {
      {2, "Druckapplikation2020.exe", "GEG-Energieausweis", "Kontrollsystem-GEG-2020_V1_0.xsd",
       "<Energieausweis-Daten Gesetzesgrundlage=\"GEG-2020\" Rechtsstand=\"2026-01-15\""},
      {1, "Kalm2013.exe", "EnEV-Energieausweis", "Kontrollsystem_Versionsstand_2016-06-30.xsd",
       "<Energieausweis-Daten EnEV-Version=\"2013\""},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.programm);
    // Without this, a second run that started nothing would be judged by the record of the first.
    fs::remove(Aufzeichnung());
    v->enRegelwerk = c.regelwerk;
    CEnergieausweisXML xml = Objekt(v, 1);
    EXPECT_TRUE(StartDruckApplikation(xml, false));
    EXPECT_EQ(Programm(), (install / c.programm).string());
    const std::string text = Lies(Dokument());
    // A prefix test again: nothing may stand before the declaration, not even a byte order mark.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find(c.attribut), std::string::npos) << text.substr(0, 400);
    IXMLDOMDocumentPtr doc;
    CoInitialize(nullptr);
    ASSERT_TRUE(SUCCEEDED(doc.CreateInstance(MSXML2::CLSID_DOMDocument)));
    // Reads the written file back through a DOM document of its own, so the checks below concern
    // what is on disk and not the object that produced it.
    ASSERT_EQ(doc->load(_variant_t(W(Dokument().string()))), VARIANT_TRUE);
    IXMLDOMElementPtr top = doc->GetdocumentElement();
    EXPECT_EQ(kalm::win::WideToUtf8(static_cast<const wchar_t*>(top->GetnodeName())), c.top);
    const std::string ns = kalm::win::WideToUtf8(static_cast<const wchar_t*>(top->GetnamespaceURI()));
    EXPECT_NE(ns.find(c.ns), std::string::npos) << ns;
    sSchemaPruefung p;
    EXPECT_TRUE(PruefeSchema(doc, GetKontrolldatenSchema(c.regelwerk), true, p)) << U8(p.GetMeldung());
    doc = nullptr;
    CoUninitialize();
  }
}

// Paths out of a project file arrive as one argument each, whatever they hold.
TEST_F(DruckApplikationTest, PfadeBleibenEinArgument) {
  // Put through a shell, this name would be cut at the semicolon and the touch command would
  // create a file called boese in the current folder. The last expectation looks for that file.
  const fs::path bilder = tmp / "Eigene Bilder; $(touch boese) \"x\"";
  // Begins with the text of a real option and contains quotes and blanks, so splitting the path
  // would produce a false -d.
  const fs::path foto = bilder / "-d Foto 'a'.jpg";
  Schreibe(foto, "x");
  v->m_Druckdaten.PfadFoto = W(foto.string());
  CEnergieausweisXML xml = Objekt(v, 1);
  EXPECT_TRUE(StartDruckApplikation(xml, false));
  const Args a = Argumente();
  // Asserted first because the next lines read index 3 and 4. The six elements are -application,
  // the identifier, -nosplash, -i, the photo and the document; mode 1 adds no option before the
  // document.
  ASSERT_GE(a.size(), 5u);
  EXPECT_EQ(a[3], "-i");
  EXPECT_EQ(a[4], foto.string());
  EXPECT_EQ(a.size(), 6u);
  EXPECT_FALSE(fs::exists(fs::current_path() / "boese"));
}

// The dialog: its enable logic and refusals as a table of what a user does.
class DruckApplikationDlgTest : public DruckApplikationTest {
 protected:
  // The script must be registered before DoModal, which then runs it against the open dialog.
  // Capturing by reference works because DoModal returns before this function does. An ASSERT
  // failing in drive leaves only drive, so the click on OK still closes the dialog.
  void Oeffne(std::function<void(CDruckApplikationDlg&, Driver&)> drive) {
    script().Dialog(RUNTIME_CLASS(CDruckApplikationDlg), [&](CDialog& d) {
      auto& dlg = dynamic_cast<CDruckApplikationDlg&>(d);
      Driver driver(d);
      drive(dlg, driver);
      driver.Click(IDOK);
    });
    CDruckApplikationDlg dlg;
    dlg.m_pVariante = v;
    dlg.DoModal();
  }
  // The control must exist: GetDlgItem gives null for an unknown id, and this helper does not
  // check for it.
  static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static bool Checked(CDialog& d, int id) {
    return static_cast<CButton*>(d.GetDlgItem(id))->GetCheck() == BST_CHECKED;
  }
  // The controls of the registering mode, all enabled or all disabled.
  static bool Registrierfelder(CDialog& d, bool an) {
    // A mixed state returns false for either value of an. Tests therefore expect true with the
    // wanted state; a false result would not mean the opposite state.
    for (int id : {5067, 5068, 5069, 5070, 5071, 5311, 5312, 5313, 5314, 5320, 5319})
      if (Enabled(d, id) != an) return false;
    return true;
  }
};

TEST_F(DruckApplikationDlgTest, FreigabenUndModus) {
  Oeffne([&](CDruckApplikationDlg& dlg, Driver& d) {
    // 5350, 5351 and 5352 choose modes 0, 1 and 2, 5349 runs the hand-over and 5318 takes the
    // registration number. The dialog opens in mode 0.
    EXPECT_TRUE(Checked(dlg, 5350));
    for (int id : {5350, 5351, 5352, 5349, 5318, IDOK}) EXPECT_TRUE(Enabled(dlg, id)) << id;
    EXPECT_TRUE(Registrierfelder(dlg, false));
    ASSERT_TRUE(d.Click(5352));
    EXPECT_EQ(dlg.m_nModus, 2);
    EXPECT_TRUE(Registrierfelder(dlg, true));
    // A number typed in mode 2: the preview is chosen, the fields keep their state.
    ASSERT_TRUE(d.Type(5318, L"SN-2026-000000001"));
    // The number reaches the variant while typing, without the field being left.
    EXPECT_EQ(U8(v->m_strRegistriernummer), "SN-2026-000000001");
    EXPECT_FALSE(Enabled(dlg, 5352));
    EXPECT_TRUE(Checked(dlg, 5350));
    EXPECT_EQ(dlg.m_nModus, 0);
    EXPECT_TRUE(Registrierfelder(dlg, true));
    // It takes a click on a mode to set the registering fields anew: the switch to mode 0 caused
    // by typing left them enabled, this one disables them.
    ASSERT_TRUE(d.Click(5351));
    EXPECT_TRUE(Registrierfelder(dlg, false));
    // Deleting it enables the third mode again; the choice stays.
    ASSERT_TRUE(d.Type(5318, L""));
    EXPECT_TRUE(Enabled(dlg, 5352));
    EXPECT_TRUE(Checked(dlg, 5351));
  });
  // SetUp cleared the records, so the mark comes from the edits in the dialog.
  EXPECT_GT(kalm::host::GetRecords().modifiedMarks, 0);
}

// Nothing is clicked here, so the state seen is what the dialog derives from the variant on
// opening. An existing number already disables the third mode, and -1 shows its own text without
// changing the number of list entries.
TEST_F(DruckApplikationDlgTest, NummerUndBundeslandBeimOeffnen) {
  struct {
    const char* nummer;
    int land;
    bool dritterModus;
    const char* name;
  } const faelle[] = {
      {"", 15, true, "Th\u00fcringen"},
      {"SN-2021-000123456", -1, false, "Ung\u00fcltige Auswahl"},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.name);
    v->m_strRegistriernummer = W(c.nummer);
    v->m_nBundesland = c.land;
    Oeffne([&](CDruckApplikationDlg& dlg, Driver&) {
      EXPECT_EQ(Enabled(dlg, 5352), c.dritterModus);
      EXPECT_EQ(dlg.m_Bundesland.GetCount(), 17);
      EXPECT_EQ(U8(dlg.GetDlgItemTextW(5319)), c.name);
    });
  }
}

TEST_F(DruckApplikationDlgTest, VerweigerungenImModusZwei) {
  const char* const kBenutzer = "Die Benutzerdaten m\u00fcssen zuvor eingegeben werden.";
  const char* const kLand = "Das Bundesland und die Postleitzahl m\u00fcssen g\u00fcltig eingestellt werden.";
  const char* const kFuenf =
      "Die Postleitzahl muss f\u00fcnfstellig sein. Ggf muss mit einer Null vervollst\u00e4ndigt werden.";
  // Rows with two defects fix the order of the checks: an empty password together with a
  // four-digit postcode must report the account. 43000 has five digits and a valid state beside
  // it, yet is refused because no state belongs to it.
  struct {
    const char* name;
    const wchar_t* passwort;
    const wchar_t* plz;
    int land;
    const char* meldung;  // null: handed over
  } const faelle[] = {
      {"empty password before the postcode", L"", L"1234", 2, kBenutzer},
      {"postcode without state", L"Geheim", L"43000", 2, kLand},
      {"state invalid", L"Geheim", L"01067", -1, kLand},
      {"four digits", L"Geheim", L"1234", 2, kFuenf},
      {"valid", L"Geheim", L"01067", 2, nullptr},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.name);
    // Record, document and boxes are removed per row, so that a refusal is not judged by what an
    // earlier row left behind.
    fs::remove(Aufzeichnung());
    fs::remove(Dokument());
    kalm::mfc::ClearMessageBoxes();
    htPrj()->SetText(enPrjText::GebPlz, c.plz);
    v->m_nBundesland = c.land;
    Oeffne([&](CDruckApplikationDlg&, Driver& d) {
      ASSERT_TRUE(d.Click(5352));
      d.Type(5313, L"aussteller@example.de");
      d.Leave();
      // Typed in each row, the empty one included, so the outcome does not depend on a password
      // already in the field.
      d.Type(5312, c.passwort);
      d.Leave();
      ASSERT_TRUE(d.Click(5349));
    });
    ASSERT_FALSE(Boxen().empty());
    if (c.meldung != nullptr) {
      // Exactly one box and no document: the refusal comes before writing starts, and the checks
      // stop at the first defect.
      EXPECT_EQ(Boxen(), std::vector<std::string>{c.meldung});
      EXPECT_FALSE(fs::exists(Dokument()));
    } else {
      EXPECT_EQ(Boxen().back(), "Die Applikation ist ohne Fehler beendet worden.");
      // With no pictures set, mode 2 passes the document path alone after -nosplash.
      EXPECT_EQ(Argumente(), (Args{"-application", "de.example.kalm", "-nosplash", Dokument().string()}));
    }
  }
}

// Modes 0 and 1 check nothing: an empty account and a postcode without a state hand over,
// twice in a row with the dialog open between, as a user clicks it.
TEST_F(DruckApplikationDlgTest, ZweimalAusfuehren) {
  // Mode 2 refuses this postcode, see VerweigerungenImModusZwei, and the account data is empty
  // from SetUp. Either would stop the hand-over if modes 0 and 1 were checked too.
  htPrj()->SetText(enPrjText::GebPlz, L"43000");
  const std::string doc = Dokument().string();
  Oeffne([&](CDruckApplikationDlg& dlg, Driver& d) {
    ASSERT_TRUE(d.Click(5351));
    ASSERT_TRUE(d.Click(5349));
    EXPECT_EQ(Argumente(), (Args{"-application", "de.example.kalm", "-nosplash", doc}));
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Die Applikation ist ohne Fehler beendet worden."});
    // Removed so that the comparison after the dialog can only be met by the second run.
    fs::remove(Aufzeichnung());
    // The fake now ends with 30, whose text differs from that of the first run, so the two boxes
    // can be told apart.
    Schreibe(install / "exit.txt", "30");
    ASSERT_TRUE(d.Click(5350));
    ASSERT_TRUE(d.Click(5349));
    EXPECT_TRUE(dlg.IsWindowVisible());
  });
  // Read after OK has closed the dialog. The -d shows that the switch to mode 0 took effect, and
  // exactly two boxes show that closing did not start the program again.
  EXPECT_EQ(Argumente(), (Args{"-application", "de.example.kalm", "-nosplash", "-d", doc}));
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Die Applikation ist ohne Fehler beendet worden.",
                                               "Angabe Benutzer-ID / Passwort fehlt oder nicht korrekt."}));
}

// Only a caller that asks for it gets the console program.
TEST_F(DruckApplikationTest, KonsolenprogrammNurAufVerlangen) {
  // Copied in this test alone; SetUp does not install it. The usual program stands beside it, so
  // the recorded name shows that the flag made the choice.
  fs::copy_file(KALM_FAKE_DRUCKAPPLIKATION, install / "Druckapplikation2020Console.exe");
  CEnergieausweisXML xml = Objekt(v, 0);
  EXPECT_TRUE(StartDruckApplikation(xml, true));
  EXPECT_EQ(Programm(), (install / "Druckapplikation2020Console.exe").string());
}

}  // namespace
