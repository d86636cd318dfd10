// The schema check of exchange documents on small fixtures of each edition: valid, a
// required element removed, a value outside its enumeration, an empty registration number
// with and without the one deviation; and the refusals when the schemas are not there.
#include "exchange/schema_pruefung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "exchange/energieausweis_xml.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;

std::wstring Fixture(const char* name) {
  const char* src = std::getenv("KALM_TEST_SRC");
  std::ifstream in(fs::path(src ? src : ".") / "fixtures" / name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  return kalm::win::Utf8ToWide(bytes);
}

void Ersetze(std::wstring& text, const std::wstring& von, const std::wstring& nach) {
  const std::size_t at = text.find(von);
  ASSERT_NE(at, std::wstring::npos) << kalm::win::WideToUtf8(von);
  text.replace(at, von.size(), nach);
}

std::string U8(const CString& text) { return kalm::win::WideToUtf8(text.GetString()); }

class SchemaPruefungTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    Ordner(KALM_SHARED_SCHEMAS);
  }
  void TearDown() override {
    doc.Release();
    CoUninitialize();
  }
  void Ordner(const std::string& pfad) {
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(pfad).c_str()), kExchangeSettingsKey,
                                                    kSchemaFolderValue));
  }
  void Lade(const std::wstring& text) { ASSERT_EQ(doc->loadXML(text.c_str()), VARIANT_TRUE); }
  IXMLDOMDocumentPtr doc;
  sSchemaPruefung ergebnis;
};

struct Erwartet {
  const wchar_t* element;
  long zeile;
  const wchar_t* grund;  // part of the validator's message
};

void PruefeVerstoesse(const sSchemaPruefung& e, std::initializer_list<Erwartet> erwartet) {
  EXPECT_TRUE(e.Geprueft) << U8(e.Fehler);
  EXPECT_FALSE(e.Gueltig);
  ASSERT_EQ(e.Verstoesse.GetSize(), static_cast<INT_PTR>(erwartet.size())) << U8(e.GetMeldung());
  INT_PTR i = 0;
  for (const Erwartet& x : erwartet) {
    SCOPED_TRACE(i);
    const sSchemaVerstoss& v = e.Verstoesse[i++];
    EXPECT_EQ(v.Element, CString(x.element));
    EXPECT_EQ(v.Zeile, x.zeile);
    EXPECT_NE(v.Grund.Find(x.grund), -1) << U8(v.Grund);
    EXPECT_NE(v.Zeilentext.Find(CString(L"<") + x.element), -1) << U8(v.Zeilentext);
  }
  EXPECT_EQ(e.WeitereVerstoesse, 0);
}

TEST_F(SchemaPruefungTest, JedeAusgabeGueltigImNamespaceIhresSchemas) {
  struct Fall {
    const char* datei;
    enSchemaArt art;
    const wchar_t* ns;
  } const faelle[] = {
      {"geg2020.xml", GetKontrolldatenSchema(2), kNamespaceGEG2020},
      {"enev2016.xml", GetKontrolldatenSchema(1), kNamespace2016},
      {"enev2016.xml", GetKontrolldatenSchema(0), kNamespace2016},
      {"registrierung.xml", enSchemaArt::Registrierung, kNamespaceRegistrierung},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    Lade(Fixture(f.datei));
    EXPECT_EQ(doc->GetdocumentElement()->GetnamespaceURI().str(), f.ns);
    EXPECT_TRUE(PruefeSchema(doc, f.art, false, ergebnis)) << U8(ergebnis.GetMeldung());
    EXPECT_TRUE(ergebnis.Geprueft && ergebnis.Gueltig);
    EXPECT_FALSE(ergebnis.LeereRegistriernummer);
  }
  // Control data of GEG 2020 are no control data of the older schema.
  Lade(Fixture("geg2020.xml"));
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::Kontrolldaten2016, false, ergebnis));
  ASSERT_EQ(ergebnis.Verstoesse.GetSize(), 1);
  EXPECT_EQ(ergebnis.Verstoesse[0].Element, CString(L"GEG-Energieausweis"));
  EXPECT_EQ(ergebnis.Verstoesse[0].Zeile, 2);
}

TEST_F(SchemaPruefungTest, JederVerstossMitElementUndZeileInDokumentfolge) {
  // geg2020.xml line by line: 4 Registriernummer, 5 Ausstellungsdatum, 6 Bundesland, ...,
  // 10 Altersklasse-Gebaeude, 15 Erneuerbare-Art, 16 Erneuerbare-Verwendung. After an
  // element out of place the validator looks no further into its parent, so the value
  // comes first.
  std::wstring text = Fixture("geg2020.xml");
  // The age class the older list gives 1984 is no GEG 2020 class.
  Ersetze(text, L"<Altersklasse-Gebaeude>1958...1968<", L"<Altersklasse-Gebaeude>1983...1994<");
  Ersetze(text, L"    <Erneuerbare-Art>Keine erneuerbaren Energien</Erneuerbare-Art>\n", L"");
  Lade(text);
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, false, ergebnis));
  // Without Erneuerbare-Art, Erneuerbare-Verwendung stands on line 15 where it was due.
  PruefeVerstoesse(ergebnis,
                   {{L"Altersklasse-Gebaeude", 10, L"enumeration"}, {L"Erneuerbare-Verwendung", 15, L"Erneuerbare-Art"}});
  const CString meldung = ergebnis.GetMeldung();
  EXPECT_NE(meldung.Find(L"Zeile 15, Element \"Erneuerbare-Verwendung\""), -1) << U8(meldung);
  EXPECT_NE(meldung.Find(L"<Altersklasse-Gebaeude>1983...1994</Altersklasse-Gebaeude>"), -1) << U8(meldung);

  // A required element removed from the header.
  text = Fixture("geg2020.xml");
  Ersetze(text, L"    <Bundesland>Bayern</Bundesland>\n", L"");
  Lade(text);
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, false, ergebnis));
  PruefeVerstoesse(ergebnis, {{L"Postleitzahl", 6, L"Bundesland"}});

  // The older schema, a value outside its list of states.
  text = Fixture("enev2016.xml");
  Ersetze(text, L"<Bundesland>Bayern<", L"<Bundesland>Ungültige Auswahl<");
  Lade(text);
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::Kontrolldaten2016, false, ergebnis));
  PruefeVerstoesse(ergebnis, {{L"Bundesland", 6, L"enumeration"}});

  // The registration request: a required element removed.
  text = Fixture("registrierung.xml");
  Ersetze(text, L"    <Postleitzahl>01067</Postleitzahl>\n", L"");
  Lade(text);
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::Registrierung, true, ergebnis));
  PruefeVerstoesse(ergebnis, {{L"Gesetzesgrundlage", 10, L"Postleitzahl"}});
}

TEST_F(SchemaPruefungTest, EineLeereRegistriernummerNurMitDerAbweichung) {
  for (const char* datei : {"geg2020.xml", "enev2016.xml"}) {
    SCOPED_TRACE(datei);
    const bool geg = std::string(datei) == "geg2020.xml";
    const enSchemaArt art = GetKontrolldatenSchema(geg ? 2 : 1);
    std::wstring text = Fixture(datei);
    Ersetze(text, geg ? L"<Registriernummer>BY-2021-000123456</Registriernummer>"
                      : L"<Registriernummer>BY-2016-000123456</Registriernummer>",
            L"<Registriernummer/>");
    Lade(text);
    const std::wstring vorher = doc->Getxml().str();
    // Strict, as for whatever is sent to the registry.
    EXPECT_FALSE(PruefeSchema(doc, art, false, ergebnis));
    PruefeVerstoesse(ergebnis, {{L"Registriernummer", 4, L"pattern"}});
    // Accepted for a certificate without a number; the document keeps it empty.
    EXPECT_TRUE(PruefeSchema(doc, art, true, ergebnis)) << U8(ergebnis.GetMeldung());
    EXPECT_TRUE(ergebnis.LeereRegistriernummer);
    EXPECT_NE(ergebnis.GetMeldung().Find(L"Registriernummer ist leer"), -1);
    EXPECT_EQ(doc->Getxml().str(), vorher);
    // Only that element is excused: another violation is still found, and its line is the
    // document's own.
    Ersetze(text, L"<Postleitzahl>803XX<", L"<Postleitzahl>80331<");
    Lade(text);
    EXPECT_FALSE(PruefeSchema(doc, art, true, ergebnis));
    EXPECT_TRUE(ergebnis.LeereRegistriernummer);
    PruefeVerstoesse(ergebnis, {{L"Postleitzahl", 7, L"pattern"}});
  }
  // A number that is there but wrong is never excused.
  std::wstring text = Fixture("geg2020.xml");
  Ersetze(text, L"BY-2021-000123456", L"BY-2021-12");
  Lade(text);
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, true, ergebnis));
  EXPECT_FALSE(ergebnis.LeereRegistriernummer);
  PruefeVerstoesse(ergebnis, {{L"Registriernummer", 4, L"pattern"}});
}

TEST_F(SchemaPruefungTest, EinUngueltigesDatumWirdAbgelehnt) {
  std::wstring text = Fixture("geg2020.xml");
  Ersetze(text, L"<Ausstellungsdatum>2021-03-04<", L"<Ausstellungsdatum>-001--1--1<");
  Lade(text);
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, true, ergebnis));
  PruefeVerstoesse(ergebnis, {{L"Ausstellungsdatum", 5, L"not a valid value"}});
}

TEST_F(SchemaPruefungTest, OhneSchemaWirdNichtsGeprueftUndNichtsDurchgelassen) {
  Lade(Fixture("geg2020.xml"));
  const CString datei = GetSchemaDatei(enSchemaArt::KontrolldatenGEG2020);
  EXPECT_EQ(datei, CString(L"Kontrollsystem-GEG-2020_V1_0/zusatzdatenerfassung.xsd"));

  Ordner("");
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, true, ergebnis));
  EXPECT_FALSE(ergebnis.Geprueft);
  EXPECT_NE(ergebnis.Fehler.Find(L"\"SchemaFolder\" (HKEY_CURRENT_USER\\Software\\Quorel\\Kalm\\Exchange)"), -1)
      << U8(ergebnis.Fehler);
  EXPECT_NE(ergebnis.Fehler.Find(datei), -1);
  EXPECT_EQ(ergebnis.GetMeldung(), ergebnis.Fehler);

  // A folder without the file.
  fs::create_directories("leer");
  Ordner(fs::absolute("leer").string());
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, true, ergebnis));
  EXPECT_FALSE(ergebnis.Geprueft);
  const CString erwartet(kalm::win::Utf8ToWide((fs::absolute("leer") / "").string()).c_str());
  EXPECT_NE(ergebnis.Fehler.Find(erwartet + datei), -1) << U8(ergebnis.Fehler);
  EXPECT_NE(ergebnis.Fehler.Find(L"SchemaFolder"), -1);

  // A file that is no schema; mended, it is read again.
  fs::create_directories("kaputt/Kontrollsystem-GEG-2020_V1_0");
  std::ofstream("kaputt/Kontrollsystem-GEG-2020_V1_0/zusatzdatenerfassung.xsd")
      << "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='a' type='xs:nichts'/></xs:schema>";
  Ordner(fs::absolute("kaputt").string() + "/");
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, true, ergebnis));
  EXPECT_FALSE(ergebnis.Geprueft);
  EXPECT_NE(ergebnis.Fehler.Find(L"kein gültiges Schema"), -1) << U8(ergebnis.Fehler);
  EXPECT_NE(ergebnis.Fehler.Find(L"kaputt/" + datei), -1) << U8(ergebnis.Fehler);
  fs::copy_file(fs::path(KALM_SHARED_SCHEMAS) / "Kontrollsystem-GEG-2020_V1_0" / "zusatzdatenerfassung.xsd",
                "kaputt/Kontrollsystem-GEG-2020_V1_0/zusatzdatenerfassung.xsd", fs::copy_options::overwrite_existing);
  EXPECT_TRUE(PruefeSchema(doc, enSchemaArt::KontrolldatenGEG2020, true, ergebnis)) << U8(ergebnis.GetMeldung());
}

TEST_F(SchemaPruefungTest, EinSchemaWirdEinmalJeProzessGelesen) {
  fs::create_directories("einmal/SchemaDatenErfassungGEG");
  fs::copy_file(fs::path(KALM_SHARED_SCHEMAS) / "SchemaDatenErfassungGEG" / "datenerfassung.xsd",
                "einmal/SchemaDatenErfassungGEG/datenerfassung.xsd", fs::copy_options::overwrite_existing);
  Ordner(fs::absolute("einmal").string());
  Lade(Fixture("registrierung.xml"));
  EXPECT_TRUE(PruefeSchema(doc, enSchemaArt::Registrierung, false, ergebnis)) << U8(ergebnis.GetMeldung());
  // Gone from the folder, the schema read before still serves.
  fs::remove("einmal/SchemaDatenErfassungGEG/datenerfassung.xsd");
  EXPECT_TRUE(PruefeSchema(doc, enSchemaArt::Registrierung, false, ergebnis)) << U8(ergebnis.GetMeldung());
  std::wstring text = Fixture("registrierung.xml");
  Ersetze(text, L"<Neubau>0<", L"<Neubau>2<");
  Lade(text);
  EXPECT_FALSE(PruefeSchema(doc, enSchemaArt::Registrierung, false, ergebnis));
  PruefeVerstoesse(ergebnis, {{L"Neubau", 16, L"enumeration"}});
}

}  // namespace
