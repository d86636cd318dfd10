// The age classes of the control data.
#include "exchange/codelisten.h"

namespace {

struct sAltersklasse {
  int bis;  // last year of the class; the class begins after the row before
  const wchar_t* text;
};

// "Altersklasse-enum" of the GEG 2020 schema. Its class after 1983 is "1984...1994".
constexpr sAltersklasse kAltersklassenGEG[] = {
    {1918, L"bis 1918"},       {1948, L"1919...1948"}, {1957, L"1949...1957"}, {1968, L"1958...1968"},
    {1978, L"1969...1978"},    {1983, L"1979...1983"}, {1994, L"1984...1994"}, {2002, L"1995...2002"},
    {2009, L"2003...2009"},    {2016, L"2010...2016"},
};
constexpr wchar_t kNeuesteGEG[] = L"ab 2017";

// "Altersklasse-enum" of the schema of 2016-06-30.
constexpr sAltersklasse kAltersklassenAlt[] = {
    {1918, L"bis 1918"},       {1948, L"1919...1948"}, {1957, L"1949...1957"}, {1968, L"1958...1968"},
    {1978, L"1969...1978"},    {1982, L"1979...1982"}, {1994, L"1983...1994"}, {2002, L"1995...2002"},
    {2007, L"2003...2007"},    {2015, L"2008...2015"},
};
constexpr wchar_t kNeuesteAlt[] = L"ab 2016";

template <int N>
CString Klasse(int jahr, const sAltersklasse (&tabelle)[N], const wchar_t* neueste) {
  if (jahr <= 0) return neueste;
  for (const sAltersklasse& k : tabelle) {
    if (jahr <= k.bis) return k.text;
  }
  return neueste;
}

}  // namespace

CString GetAltersklasse(int jahr) { return Klasse(jahr, kAltersklassenGEG, kNeuesteGEG); }

CString GetAltersklasseAlt(int jahr) { return Klasse(jahr, kAltersklassenAlt, kNeuesteAlt); }
