// The header's code lists: age classes at every border of both lists, found in the
// enumeration of that edition's schema file; the leading number of year and postcode
// texts; reasons for issue, residential building types and the year text.
#include "exchange/codelisten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support/schema_listen.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/fuehrende_zahl.h"
#include "frame/variante.h"
#include "host/recorder.h"

namespace {

using kalm::test::SchemaEnumeration;

// Looks for an exact match of the whole text, so a class that differs from the schema by one
// character counts as absent. An empty list gives false for every value.
bool Enthaelt(const std::vector<CString>& liste, const CString& wert) {
  return std::find(liste.begin(), liste.end(), wert) != liste.end();
}

// Each year goes through both functions, which sets their differing borders side by side: 1983 is
// the last year of L"1979...1983" in one list and the first of L"1983...1994" in the other. Years
// of 0 or less land in the newest class, not the oldest. Each result is compared with the literal
// and also looked up in the schema, so a misspelling shared by code and table would still fail.
TEST(Altersklassen, JedeGrenzeBeiderListenUndJedeKlasseImSchema) {
  const std::vector<CString> geg = SchemaEnumeration(kalm::test::kSchemaGEG2020, "Altersklasse-enum");
  const std::vector<CString> alt = SchemaEnumeration(kalm::test::kSchema2016, "Altersklasse-enum");
  // The rows below reach all eleven classes of each list. A schema with another count stops the
  // test here, before the lookups fail for every year.
  ASSERT_EQ(geg.size(), 11u) << "GEG 2020 schema: " << kalm::test::kSchemaGEG2020;
  ASSERT_EQ(alt.size(), 11u) << "2016 schema: " << kalm::test::kSchema2016;
  // The years on each side of every border of either list, and the years that read as 0.
  struct Fall {
    int jahr;
    const wchar_t* geg;
    const wchar_t* alt;
  } const faelle[] = {
      {-3, L"ab 2017", L"ab 2016"},         {0, L"ab 2017", L"ab 2016"},
      {1, L"bis 1918", L"bis 1918"},        {1918, L"bis 1918", L"bis 1918"},
      {1919, L"1919...1948", L"1919...1948"}, {1948, L"1919...1948", L"1919...1948"},
      {1949, L"1949...1957", L"1949...1957"}, {1957, L"1949...1957", L"1949...1957"},
      {1958, L"1958...1968", L"1958...1968"}, {1968, L"1958...1968", L"1958...1968"},
      {1969, L"1969...1978", L"1969...1978"}, {1978, L"1969...1978", L"1969...1978"},
      {1979, L"1979...1983", L"1979...1982"}, {1982, L"1979...1983", L"1979...1982"},
      // The GEG 2020 schema's class after 1983 begins with 1984 in its name too.
      {1983, L"1979...1983", L"1983...1994"}, {1984, L"1984...1994", L"1983...1994"},
      {1994, L"1984...1994", L"1983...1994"}, {1995, L"1995...2002", L"1995...2002"},
      {2002, L"1995...2002", L"1995...2002"}, {2003, L"2003...2009", L"2003...2007"},
      {2007, L"2003...2009", L"2003...2007"}, {2008, L"2003...2009", L"2008...2015"},
      {2009, L"2003...2009", L"2008...2015"}, {2010, L"2010...2016", L"2008...2015"},
      {2015, L"2010...2016", L"2008...2015"}, {2016, L"2010...2016", L"ab 2016"},
      {2017, L"ab 2017", L"ab 2016"},         {2100, L"ab 2017", L"ab 2016"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.jahr);
    EXPECT_EQ(GetAltersklasse(f.jahr), CString(f.geg));
    EXPECT_EQ(GetAltersklasseAlt(f.jahr), CString(f.alt));
    EXPECT_TRUE(Enthaelt(geg, GetAltersklasse(f.jahr)));
    EXPECT_TRUE(Enthaelt(alt, GetAltersklasseAlt(f.jahr)));
  }
}

// Leading white space is skipped, one sign is accepted, and digits are read up to the first other
// character, so L"19x5" gives 19. With no digit directly after the sign, as in L"- 5", the result
// is 0, which cannot be told from a real zero. Values too large for int stop at its limits.
TEST(FuehrendeZahl, WieAtoi) {
  struct Fall {
    const wchar_t* text;
    int wert;
  } const faelle[] = {
      {L"vor 1900", 0}, {L"", 0},         {L"19x5", 19},       {L"1965", 1965}, {L" 01067 ", 1067},
      {L"\t\n-5", -5},  {L"+42a", 42},    {L"abc", 0},         {L"- 5", 0},     {L"100000", 100000},
      {L"99999999999", 2147483647},       {L"-99999999999", -2147483647 - 1},
  };
  for (const Fall& f : faelle) {
    // The quoted form also escapes the tab and line break in one of the rows, which would
    // otherwise garble the message.
    SCOPED_TRACE(testing::PrintToString(std::wstring(f.text)));
    EXPECT_EQ(GetFuehrendeZahl(f.text), f.wert);
  }
}

class CodelistenTest : public testing::Test {
 protected:
  // The project and the records live in the host, outside the fixture, so each test starts by
  // renewing them.
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
    // xml works on v through this pointer, so a test can change v at any time and the next call on
    // xml sees the new values.
    xml.m_pVariante = &v;
  }
  // The building type sits in the host's project and would outlast the fixture. TearDown also runs
  // after a failed assertion, so the type is back at 0 in either case.
  void TearDown() override { htPrj()->setGebTyp(0); }
  // Declared before xml, so it is destroyed after it and the pointer in xml stays valid for the
  // whole life of xml.
  CKalmVariante v;
  CEnergieausweisXML xml;
};

// Rule set 2 selects the list that ends with L"ab 2017", while 0 and 1 select the one that ends
// with L"ab 2016". The years arrive as free text and count by their leading number: L"1984/1999"
// is read as 1984, and L"vor 1900" as 0, which gives the newest class.
TEST_F(CodelistenTest, AltersklasseNachRegelwerkAusDenJahrestexten) {
  struct Fall {
    int regelwerk;
    const wchar_t* baujahr;
    const wchar_t* erzeugerjahr;
    const wchar_t* gebaeude;
    const wchar_t* erzeuger;
  } const faelle[] = {
      {2, L"1983", L"2016", L"1979...1983", L"2010...2016"},
      {1, L"1983", L"2016", L"1983...1994", L"ab 2016"},
      {0, L"2017", L" 1990 ", L"ab 2016", L"1983...1994"},
      {2, L"vor 1900", L"", L"ab 2017", L"ab 2017"},
      {2, L"19x5", L"1984/1999", L"bis 1918", L"1984...1994"},
  };
  v.enAusweisArt = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.baujahr);
    v.enRegelwerk = f.regelwerk;
    v.m_Druckdaten.Baujahr = f.baujahr;
    v.m_BaujahrAnlage = CValString(f.erzeugerjahr);
    EXPECT_EQ(xml.GetAltersklasseGebaeude(), CString(f.gebaeude));
    EXPECT_EQ(xml.GetAltersklasseWaermeerzeuger(), CString(f.erzeuger));
  }
}

TEST_F(CodelistenTest, BaujahrMitAenderungsjahr) {
  v.m_Druckdaten.Baujahr = L"1965";
  v.m_Druckdaten.Text1 = L"1998";  // the modification year
  EXPECT_EQ(xml.GetBaujahrGebaeudeText(), CString(L"1965 / Änderung 1998"));
  // Without a modification year the separator goes as well, leaving the bare year of construction.
  v.m_Druckdaten.Text1.Empty();
  EXPECT_EQ(xml.GetBaujahrGebaeudeText(), CString(L"1965"));
  // Cut to 1024 characters: 1000 + " / Änderung " (12) + 100 gives 1112.
  v.m_Druckdaten.Baujahr = CString(L'1', 1000);
  v.m_Druckdaten.Text1 = CString(L'2', 100);
  const CString text = xml.GetBaujahrGebaeudeText();
  EXPECT_EQ(text.GetLength(), 1024);
  // The first year and the separator fill 1012 of the 1024 places, so twelve of the hundred 2s
  // remain. The limit applies to the joined text, not to each part.
  EXPECT_EQ(text.Right(12), CString(L'2', 12));
}

// The building's state decides only when the reason is 0: state 0 then gives L"Neubau", states 1
// and 2 give L"Sonstiges". For reasons 1 to 4 the paired rows give the same text under different
// states, and 5 falls back to L"Sonstiges".
TEST_F(CodelistenTest, AusstellungsanlassNachZustandUndGrund) {
  struct Fall {
    int zustand, anlass;
    const wchar_t* text;
  } const faelle[] = {
      {0, 0, L"Neubau"},         {1, 0, L"Sonstiges"},       {2, 0, L"Sonstiges"},
      {0, 1, L"Vermietung-Verkauf"}, {1, 1, L"Vermietung-Verkauf"},
      {0, 2, L"Modernisierung-Erweiterung"}, {2, 2, L"Modernisierung-Erweiterung"},
      {0, 3, L"Sonstiges"},      {1, 3, L"Sonstiges"},
      {0, 4, L"Aushangpflicht"}, {1, 4, L"Aushangpflicht"},  {0, 5, L"Sonstiges"},
  };
  const std::vector<CString> schema = SchemaEnumeration(kalm::test::kSchemaGEG2020, "Anlass-enum");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.zustand << "/" << f.anlass);
    v.enGebaeudeZustand = f.zustand;
    v.m_Druckdaten.Anlass = f.anlass;
    EXPECT_EQ(xml.GetAusstellungsanlassText(), CString(f.text));
    EXPECT_TRUE(Enthaelt(schema, xml.GetAusstellungsanlassText()));
  }
}

TEST_F(CodelistenTest, WohngebaeudetypNachHostTyp) {
  // The index is the host's building type, so the order matters: L"Mehrfamilienhaus" belongs to 3,
  // while 2 and 4 both give L"Sonstiges". A new entry also needs a higher loop bound below.
  const wchar_t* const erwartet[] = {L"Einfamilienhaus", L"Zweifamilienhaus", L"Sonstiges", L"Mehrfamilienhaus",
                                     L"Sonstiges"};
  const std::vector<CString> schema = SchemaEnumeration(kalm::test::kSchemaGEG2020, "Gebaeudetyp-enum");
  for (int typ = 0; typ <= 4; ++typ) {
    SCOPED_TRACE(typ);
    // The type is set on the project and not on v, and it must be in place before xml is asked.
    htPrj()->setGebTyp(typ);
    EXPECT_EQ(xml.GetWohngebaeudeTyp(), CString(erwartet[typ]));
    EXPECT_TRUE(Enthaelt(schema, xml.GetWohngebaeudeTyp()));
  }
}

}  // namespace
