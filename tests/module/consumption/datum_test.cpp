// The consumption pages' date form: two-digit day and month, four-digit year.
#include "verbrauch_test_hilfe.h"

namespace kalm::test {
namespace {

TEST(FormatDatumTTMMJJJJ, DayMonthAndFourDigitYear) {
  COleDateTime ungueltig;
  ungueltig.SetStatus(COleDateTime::invalid);
  COleDateTime nie;
  nie.SetStatus(COleDateTime::null);
  const struct {
    COleDateTime datum;
    const wchar_t* text;
  } faelle[] = {
      {COleDateTime(2021, 1, 1, 0, 0, 0), L"01.01.2021"},
      {COleDateTime(2021, 12, 31, 23, 59, 0), L"31.12.2021"},
      {COleDateTime(987, 3, 9, 0, 0, 0), L"09.03.0987"},  // the year padded, unlike the page head's date
      {ungueltig, L""},                                   // not "-1.-1.-001"
      {nie, L""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    EXPECT_EQ(FormatDatumTTMMJJJJ(f.datum), f.text);
  }
}

}  // namespace
}  // namespace kalm::test
