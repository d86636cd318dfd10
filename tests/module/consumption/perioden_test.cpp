// The consumption page's period rules: month bounds, the 12-month period from a start or an
// end, the clipboard's date form, the record order.
#include "verbrauch_test_hilfe.h"

namespace kalm::test {
namespace {

COleDateTime D(int jahr, int monat, int tag) { return COleDateTime(jahr, monat, tag, 0, 0, 0); }

CString T(const COleDateTime& d) { return FormatDatumTTMMJJJJ(d); }

TEST(Perioden, MonthEndsByTheCalendar) {
  const struct {
    COleDateTime datum;
    const wchar_t* ende;
  } faelle[] = {
      {D(2023, 2, 10), L"28.02.2023"},
      {D(2024, 2, 1), L"29.02.2024"},  // leap year
      {D(2006, 4, 30), L"30.04.2006"},
      {D(2006, 12, 5), L"31.12.2006"},
  };
  for (const auto& f : faelle) {
    COleDateTime d = f.datum;
    ASSERT_TRUE(CKalmVerbrauch::SetMonatsende(d));
    EXPECT_EQ(T(d), f.ende);
    ASSERT_TRUE(CKalmVerbrauch::SetMonatsanfang(d));
    EXPECT_EQ(d.GetDay(), 1);
  }
  COleDateTime ungueltig;
  ungueltig.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(CKalmVerbrauch::SetMonatsende(ungueltig));
  EXPECT_FALSE(CKalmVerbrauch::SetMonatsanfang(ungueltig));
}

TEST(Perioden, TheTwelveMonthsFromAStartOrAnEnd) {
  // Start 15.03.2006 moved to 01.03.2006; + 350 days is 14.02.2007, whose month ends on the 28th.
  COleDateTime beginn = D(2006, 3, 15), ende = D(2000, 1, 1);
  ASSERT_TRUE(CKalmVerbrauch::SetMonatsanfang(beginn));
  ASSERT_TRUE(CKalmVerbrauch::GetJahresende(beginn, ende));
  EXPECT_EQ(T(beginn), L"01.03.2006");
  EXPECT_EQ(T(ende), L"28.02.2007");
  // End 10.12.2006 moved to 31.12.2006; - 350 days is 16.01.2006, moved to its month's start.
  ende = D(2006, 12, 10);
  ASSERT_TRUE(CKalmVerbrauch::SetMonatsende(ende));
  ASSERT_TRUE(CKalmVerbrauch::GetJahresanfang(ende, beginn));
  EXPECT_EQ(T(beginn), L"01.01.2006");
  EXPECT_EQ(T(ende), L"31.12.2006");
  // A start after the 15th: + 381 days, to the start of that month (16.03.2006 -> 01.04.2007).
  ASSERT_TRUE(CKalmVerbrauch::GetJahresende(D(2006, 3, 16), ende));
  EXPECT_EQ(T(ende), L"01.04.2007");
  // The out date must be valid on entry.
  COleDateTime ungueltig;
  ungueltig.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(CKalmVerbrauch::GetJahresende(D(2006, 1, 1), ungueltig));
  EXPECT_FALSE(CKalmVerbrauch::GetJahresanfang(D(2006, 1, 1), ungueltig));
}

TEST(Perioden, ParseDatumOnlyCalendarDays) {
  EXPECT_EQ(T(ParseDatum(L"01.03.2006")), L"01.03.2006");
  EXPECT_EQ(T(ParseDatum(L"29.02.2024")), L"29.02.2024");
  for (const wchar_t* text : {L"31.02.2006", L"29.02.2023", L"1.13.2006", L"", L"a.b.c", L"1.2.2006.4", L"-1.2.2006"}) {
    SCOPED_TRACE(CString(text).ToUtf8());
    EXPECT_NE(ParseDatum(text).GetStatus(), COleDateTime::valid);
  }
}

TEST(Perioden, SortByKindThenStart) {
  CVerbrauchsdatenListe liste;
  CVerbrauchsdaten a(nullptr, true), b(nullptr, true), c(nullptr, true);
  a.Art = 1;
  a.Beginn = D(2005, 1, 1);
  b.Art = 0;
  b.Beginn = D(2007, 1, 1);
  c.Art = 0;
  c.Beginn = D(2006, 1, 1);
  liste.Add(&a);
  liste.Add(&b);
  liste.Add(&c);
  EXPECT_TRUE(SortVerbrauchsdaten(liste, true));
  EXPECT_EQ(liste[0], &a) << "the test moves nothing";
  EXPECT_TRUE(SortVerbrauchsdaten(liste, false));
  EXPECT_EQ(liste[0], &c);
  EXPECT_EQ(liste[1], &b);
  EXPECT_EQ(liste[2], &a);
  EXPECT_FALSE(SortVerbrauchsdaten(liste, true));
  EXPECT_FALSE(SortVerbrauchsdaten(liste, false));
}

}  // namespace
}  // namespace kalm::test
