// The 29 generator product values: the code's table and docs/product-values.md hold the
// positions, fields, types and defaults of the generator item's description, written out
// here; the doc's accessor and meaning columns are the table's.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/erzeuger.h"

namespace {

// Compares the table kErzeugerProduktwerte with the written-out list kBeschrieben, and both with
// the rows of a Markdown document. All three are matched by index, so the order of the rows counts
// as much as their content. Zellen splits a document row into trimmed cells, and Text prints a
// default the way the document shows it. The document is located through the environment variable
// KALM_TEST_SRC, which must be set for the second test.
std::vector<std::string> Zellen(const std::string& zeile) {
  std::vector<std::string> zellen;
  std::stringstream s(zeile);
  std::string zelle;
  std::getline(s, zelle, '|');  // before the first bar
  while (std::getline(s, zelle, '|')) {
    const auto a = zelle.find_first_not_of(' ');
    const auto b = zelle.find_last_not_of(' ');
    // A blank cell has no first character, and substr with npos as its start would throw, so it
    // becomes an empty string.
    zellen.push_back(a == std::string::npos ? "" : zelle.substr(a, b - a + 1));
  }
  // Blanks after the closing bar would otherwise count as one more cell.
  if (!zellen.empty() && zellen.back().empty()) zellen.pop_back();
  return zellen;
}


// The stored order of the generator item's description: position, field, int32 or double,
// default.
struct sBeschrieben {
  int position;
  const char* feld;
  bool ganzzahl;
  // Held as double for both kinds; whole-number rows are cast back to int before they are compared
  // or printed.
  double vorgabe;
};
constexpr sBeschrieben kBeschrieben[] = {
    {1, "Nennleistung", false, -1.0},   {2, "NennleistungMin", false, -1.0}, {3, "NennleistungTW", false, -1.0},
    {4, "Kennwert04", false, -1.0},     {5, "Kennzahl05", true, 0},          {6, "Kennzahl06", true, 0},
    {7, "Kennwert07", false, -1.0},     {8, "Kennwert08", false, -1.0},      {9, "Eta100", false, -1.0},
    {10, "Eta30", false, -1.0},         {11, "qB70", false, -1.0},           {12, "MitKleinspeicher", true, 1},
    {13, "Kennzahl13", true, 0},        {14, "Kennwert14", false, -1.0},     {15, "Kennwert15", false, -1.0},
    {16, "Kennwert16", false, -1.0},    {17, "Kennwert17", false, -1.0},     {18, "Kennwert18", false, -1.0},
    {19, "Kennwert19", false, -1.0},    {20, "Kennzahl20", true, -1},        {21, "Kennwert21", false, -1.0},
    {22, "Kennwert22", false, -1.0},    {23, "Kennwert23", false, -1.0},     {24, "Epsilon1", false, -1.0},
    {25, "Epsilon2", false, -1.0},      {26, "Epsilon3", false, -1.0},       {27, "Epsilon4", false, -1.0},
    {28, "EtaWRG", false, 0.0},         {29, "EtaSpeicherWWE", false, -1.0},
};
// Equal lengths, checked at compile time, let the loops below use one index for both tables.
static_assert(std::size(kBeschrieben) == kAnzahlErzeugerProduktwerte);

std::string Text(double vorgabe, bool ganzzahl) {
  std::ostringstream s;
  if (ganzzahl) {
    s << static_cast<int>(vorgabe);
  } else {
    // Without the fixed format, -1.0 would print as "-1". With it the result is "-1.0", while a
    // whole-number default of -1 prints as "-1".
    s.setf(std::ios::fixed);
    s.precision(1);
    s << vorgabe;
  }
  return s.str();
}

TEST(Produktwerte, TabelleFolgtDerBeschreibung) {
  CKalmErzeuger e;
  for (std::size_t i = 0; i < kAnzahlErzeugerProduktwerte; ++i) {
    const ErzeugerProduktwert& w = kErzeugerProduktwerte[i];
    const sBeschrieben& b = kBeschrieben[i];
    SCOPED_TRACE(b.feld);
    EXPECT_EQ(w.Position, b.position);
    EXPECT_STREQ(w.Feld, b.feld);
    EXPECT_EQ(w.Ganzzahl, b.ganzzahl);
    // Exactly one of the two member pointers is set, and Ganzzahl says which: Zahl for int fields,
    // Wert for double fields.
    EXPECT_EQ(w.Ganzzahl, w.Zahl != nullptr);
    EXPECT_EQ(w.Wert != nullptr, !b.ganzzahl);
    // The field the row names holds the default after a reset.
    if (b.ganzzahl) {
      EXPECT_EQ(e.*w.Zahl, static_cast<int>(b.vorgabe));
    } else {
      // Exact comparison is fine, as the double defaults are only -1.0 and 0.0.
      EXPECT_EQ(e.*w.Wert, b.vorgabe);
    }
  }
}

TEST(Produktwerte, TabelleUndDokumentStimmenUeberein) {
  const char* src = std::getenv("KALM_TEST_SRC");
  // Must stop the test here, because building a std::string from a null pointer is undefined.
  ASSERT_NE(src, nullptr);
  std::ifstream doc(std::string(src) + "/../../../docs/product-values.md");
  ASSERT_TRUE(doc) << "docs/product-values.md";

  std::vector<std::vector<std::string>> zeilen;
  std::string zeile;
  while (std::getline(doc, zeile)) {
    const auto z = Zellen(zeile);
    // Only rows whose first cell starts with a digit are values; headings and rule lines drop out.
    // Six cells are needed for z[0] to z[5] below, and the cast keeps bytes above 127 from
    // reaching isdigit as negative numbers.
    if (z.size() >= 6 && !z[0].empty() && std::isdigit(static_cast<unsigned char>(z[0][0]))) zeilen.push_back(z);
    // Stops after the last expected row, so a later numbered table in the document is not picked
    // up.
    if (zeilen.size() == kAnzahlErzeugerProduktwerte) break;
  }
  ASSERT_EQ(zeilen.size(), kAnzahlErzeugerProduktwerte);

  for (std::size_t i = 0; i < kAnzahlErzeugerProduktwerte; ++i) {
    const ErzeugerProduktwert& w = kErzeugerProduktwerte[i];
    SCOPED_TRACE(w.Feld);
    const auto& z = zeilen[i];
    const sBeschrieben& b = kBeschrieben[i];
    EXPECT_EQ(z[0], std::to_string(b.position));
    EXPECT_EQ(z[1], std::string("`") + b.feld + "`");
    EXPECT_EQ(z[2], b.ganzzahl ? "int32" : "double");
    EXPECT_EQ(z[3], Text(b.vorgabe, b.ganzzahl));
    // An empty accessor text is shown as a plain dash; a present one stands in backticks like the
    // field name.
    EXPECT_EQ(z[4], *w.Zugriff ? std::string("`") + w.Zugriff + "`" : std::string("-"));
    EXPECT_EQ(z[5], w.Bedeutung);
  }
}

}  // namespace
