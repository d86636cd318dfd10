// Federal-state names and the postcode ranges of the states.
#include "exchange/bundesland.h"

namespace {

// By code, from -1; the names of the schemas' "Bundesland-enum".
constexpr const wchar_t* kNamen[] = {
    L"Ungültige Auswahl",
    L"Baden-Württemberg",
    L"Rheinland-Pfalz",
    L"Sachsen",
    L"Sachsen-Anhalt",
    L"Bayern",
    L"Berlin",
    L"Brandenburg",
    L"Bremen",
    L"Hamburg",
    L"Hessen",
    L"Mecklenburg-Vorpommern",
    L"Niedersachsen",
    L"Nordrhein-Westfalen",
    L"Saarland",
    L"Schleswig-Holstein",
    L"Thüringen",
};

// Postcodes a row assigns to another state than its own.
struct sAusnahme {
  // Both ends belong to the range, so a single postcode has von equal to bis.
  int von, bis;  // inclusive
  int code;
};

// One row of the postcode table. ausnahmen points to a static array of anzahl entries, or is null
// with a count of 0; the two must be set together.
struct sPlzBereich {
  int von, bis;  // inclusive
  int code;
  const sAusnahme* ausnahmen;
  int anzahl;
};

constexpr sAusnahme kAusnahmen23[] = {{23769, 23769, 14}};
constexpr sAusnahme kAusnahmen53[] = {{55116, 55131, 0}, {55246, 55246, 0}, {55252, 55252, 0}};
constexpr sAusnahme kAusnahmen63[] = {
    {64347, 64347, 0}, {64521, 64521, 0}, {64560, 64560, 0}, {64569, 64569, 0}, {64577, 64577, 0}, {64579, 64579, 0},
    {64584, 64584, 0}, {64589, 64589, 0}, {64653, 64653, 0}, {64665, 64665, 0}, {64683, 64683, 0},
};
constexpr sAusnahme kAusnahmen65[] = {
    {65239, 65239, 0}, {65428, 65428, 0}, {65439, 65439, 0}, {65451, 65451, 0},
    {65462, 65462, 0}, {65468, 65468, 0}, {65479, 65479, 0}, {65795, 65795, 0},
};
constexpr sAusnahme kAusnahmen70[] = {
    {76835, 76835, 13}, {76846, 76846, 13}, {76848, 76848, 13}, {76855, 76855, 13},
    {76857, 76857, 13}, {76887, 76887, 13}, {76889, 76889, 13}, {76891, 76891, 13},
};

// Takes the length from the array type at compile time, so a row's count follows when an exception
// is added to its list.
template <int N>
constexpr int Anzahl(const sAusnahme (&)[N]) {
  return N;
}

// Every value from 0 to 99999, without overlap.
constexpr sPlzBereich kBereiche[] = {
    {0, 999, -1, nullptr, 0},
    {1000, 2999, 2, nullptr, 0},
    {3000, 3999, 6, nullptr, 0},
    {4000, 4999, 2, nullptr, 0},
    {5000, 5999, -1, nullptr, 0},
    {6000, 6999, 2, nullptr, 0},
    {7000, 9999, 15, nullptr, 0},
    {10000, 10999, 5, nullptr, 0},
    {11000, 11999, -1, nullptr, 0},
    {12000, 13999, 5, nullptr, 0},
    {14000, 16999, 6, nullptr, 0},
    {17000, 19999, 10, nullptr, 0},
    {20000, 21150, 8, nullptr, 0},
    {21151, 21999, 7, nullptr, 0},
    {22000, 22999, 8, nullptr, 0},
    {23000, 23999, 10, kAusnahmen23, Anzahl(kAusnahmen23)},
    {24000, 25999, 14, nullptr, 0},
    {26000, 26999, 11, nullptr, 0},
    {27000, 28999, 7, nullptr, 0},
    {29000, 31999, 11, nullptr, 0},
    {32000, 37999, 9, nullptr, 0},
    {38000, 39999, 3, nullptr, 0},
    {40000, 42999, 12, nullptr, 0},
    {43000, 43999, -1, nullptr, 0},
    {44000, 47999, 12, nullptr, 0},
    {48000, 49999, 11, nullptr, 0},
    {50000, 50999, 12, nullptr, 0},
    {51000, 51999, 1, nullptr, 0},
    {52000, 52999, 12, nullptr, 0},
    {53000, 59999, 1, kAusnahmen53, Anzahl(kAusnahmen53)},
    {60000, 61999, 9, nullptr, 0},
    {62000, 62999, -1, nullptr, 0},
    {63000, 64999, 4, kAusnahmen63, Anzahl(kAusnahmen63)},
    {65000, 65899, 1, kAusnahmen65, Anzahl(kAusnahmen65)},
    {65900, 65999, 9, nullptr, 0},
    {66000, 67999, 13, nullptr, 0},
    {68000, 68999, 0, nullptr, 0},
    {69000, 69999, 4, nullptr, 0},
    {70000, 79999, 0, kAusnahmen70, Anzahl(kAusnahmen70)},
    {80000, 87999, 4, nullptr, 0},
    {88000, 88999, 0, nullptr, 0},
    {89000, 97999, 4, nullptr, 0},
    {98000, 99999, 15, nullptr, 0},
};

}  // namespace

CString GetBundeslandName(int code) {
  // The names start with code -1 at index 0, hence the shift by one below: code 12 reads
  // kNamen[13], "Nordrhein-Westfalen". Without this check a code of -2 or 16 would read outside
  // the table.
  if (code < kBundeslandUngueltig || code >= kBundeslaender) return CString();
  return kNamen[code + 1];
}

int GetBundeslandAusPlz(int plz) {
  // Finds the row first and then looks through that row's exceptions. 23769 lies in 23000 to 23999
  // and matches an exception, giving 14; 23770 matches none and gets the row's 10. A text such as
  // 01067 arrives as 1067 and gives 2. An exception must lie inside the row it hangs on, or it is
  // never reached.
  for (const sPlzBereich& b : kBereiche) {
    if (plz < b.von || plz > b.bis) continue;
    // With a count of 0 the loop does not run, so the null pointer of a row without exceptions is
    // not read.
    for (int i = 0; i < b.anzahl; ++i) {
      if (plz >= b.ausnahmen[i].von && plz <= b.ausnahmen[i].bis) return b.ausnahmen[i].code;
    }
    // Can be -1 as well, for a range without a state such as 5000 to 5999.
    return b.code;
  }
  // Reached only by a negative value or one above 99999, since the rows leave no gap between.
  return kBundeslandUngueltig;
}
