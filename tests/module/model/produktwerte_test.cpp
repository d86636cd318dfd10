// The table of the 29 generator product values and docs/product-values.md say the same.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/erzeuger.h"

namespace {

std::vector<std::string> Zellen(const std::string& zeile) {
  std::vector<std::string> zellen;
  std::stringstream s(zeile);
  std::string zelle;
  std::getline(s, zelle, '|');  // before the first bar
  while (std::getline(s, zelle, '|')) {
    const auto a = zelle.find_first_not_of(' ');
    const auto b = zelle.find_last_not_of(' ');
    zellen.push_back(a == std::string::npos ? "" : zelle.substr(a, b - a + 1));
  }
  if (!zellen.empty() && zellen.back().empty()) zellen.pop_back();
  return zellen;
}

std::string Vorgabe(const ErzeugerProduktwert& w) {
  std::ostringstream s;
  if (w.Ganzzahl) {
    s << static_cast<int>(w.Vorgabe);
  } else {
    s.setf(std::ios::fixed);
    s.precision(1);
    s << w.Vorgabe;
  }
  return s.str();
}

TEST(Produktwerte, TabelleUndDokumentStimmenUeberein) {
  const char* src = std::getenv("KALM_TEST_SRC");
  ASSERT_NE(src, nullptr);
  std::ifstream doc(std::string(src) + "/../../../docs/product-values.md");
  ASSERT_TRUE(doc) << "docs/product-values.md";

  std::vector<std::vector<std::string>> zeilen;
  std::string zeile;
  while (std::getline(doc, zeile)) {
    const auto z = Zellen(zeile);
    if (z.size() >= 6 && !z[0].empty() && std::isdigit(static_cast<unsigned char>(z[0][0]))) zeilen.push_back(z);
    if (zeilen.size() == kAnzahlErzeugerProduktwerte) break;
  }
  ASSERT_EQ(zeilen.size(), kAnzahlErzeugerProduktwerte);

  int vorige = 0;
  for (std::size_t i = 0; i < kAnzahlErzeugerProduktwerte; ++i) {
    const ErzeugerProduktwert& w = kErzeugerProduktwerte[i];
    SCOPED_TRACE(w.Feld);
    EXPECT_EQ(w.Position, vorige + 1);
    vorige = w.Position;
    EXPECT_EQ((w.Wert != nullptr) != (w.Zahl != nullptr), true);
    EXPECT_EQ(w.Ganzzahl, w.Zahl != nullptr);
    const auto& z = zeilen[i];
    EXPECT_EQ(z[0], std::to_string(w.Position));
    EXPECT_EQ(z[1], std::string("`") + w.Feld + "`");
    EXPECT_EQ(z[2], w.Ganzzahl ? "int32" : "double");
    EXPECT_EQ(z[3], Vorgabe(w));
    EXPECT_EQ(z[4], *w.Zugriff ? std::string("`") + w.Zugriff + "`" : std::string("-"));
    EXPECT_EQ(z[5], w.Bedeutung);
  }
}

}  // namespace
