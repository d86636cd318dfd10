// Cvdi3805Man: building, expanding and matching TGA texts.
#include "quomat/vdi3805man.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tabelle.h"
#include "text_zahl.h"

namespace {

using kalm::quomat::detail::kStellen;
using kalm::quomat::detail::LeseZahl;

// Cuts TGA texts at their dots, reads or replaces positions, and looks up order numbers by the set
// ones. setTGAIndex and getBestellNummer insist on exactly 32 positions, while ExpandTGA takes any
// count. The order numbers come from tables the catalogue loader has filled and sorted.
static_assert(Cvdi3805Man::kTgaStellen == kStellen);

// Empty parts are kept: "1..3" gives "1", "" and "3", and an empty text gives one empty part.
std::vector<CString> Stellen(const CString& tga) {
  std::vector<CString> stellen;
  int start = 0;
  for (;;) {
    const int punkt = tga.Find(L'.', start);
    if (punkt < 0) {
      stellen.push_back(tga.Mid(start));
      return stellen;
    }
    stellen.push_back(tga.Mid(start, punkt - start));
    start = punkt + 1;
  }
}

CString Verbinden(const std::vector<CString>& stellen) {
  CString text;
  for (std::size_t i = 0; i < stellen.size(); ++i) {
    if (i > 0) text += L'.';
    text += stellen[i];
  }
  return text;
}

}  // namespace

Cvdi3805Man* Cvdi3805Man::getInstance() {
  static Cvdi3805Man man;
  return &man;
}

void Cvdi3805Man::ExpandTGA(int (&werte)[kTgaStellen], const CString& tga) const {
  std::fill(std::begin(werte), std::end(werte), 0);
  if (tga.IsEmpty()) return;
  const std::vector<CString> stellen = Stellen(tga);
  const std::size_t n = std::min<std::size_t>(stellen.size(), kStellen);
  for (std::size_t i = 0; i < n; ++i) {
    int wert = 0;
    if (LeseZahl(stellen[i], wert)) werte[i] = wert;
  }
}

int Cvdi3805Man::setTGAIndex(CString& tga, int position, int value, int) const {
  if (position < 0 || position >= kStellen || value < 0) return 0;
  // The form matters only when a text is begun; an existing one keeps its unset positions as
  // written.
  std::vector<CString> stellen =
      tga.IsEmpty() ? std::vector<CString>(kStellen, m_alteForm ? CString() : CString(L"?")) : Stellen(tga);
  if (stellen.size() != static_cast<std::size_t>(kStellen)) return 0;
  stellen[static_cast<std::size_t>(position)].Format(L"%d", value);
  tga = Verbinden(stellen);
  return 1;
}

int Cvdi3805Man::getBestellNummer(CString& nummer, const CString& tga, CMatTable* table, int) const {
  nummer.Empty();
  if (!table) return 0;
  const std::vector<CString> stellen = Stellen(tga);
  if (stellen.size() != static_cast<std::size_t>(kStellen)) return 0;
  // Filled in ascending position, as the stored pairs are sorted. "1.?.0" with the rest unset
  // gives (0,1), (2,0): a written 0 counts as set.
  std::vector<std::pair<int, int>> gesetzt;
  for (int i = 0; i < kStellen; ++i) {
    const CString& s = stellen[static_cast<std::size_t>(i)];
    if (s.IsEmpty() || s == L"?") continue;
    int wert = 0;
    if (!LeseZahl(s, wert)) return 0;  // neither set nor unset: the text is not a TGA text
    gesetzt.emplace_back(i, wert);
  }
  for (const MatBestellnummer& b : table->Bestellnummern) {
    // Both length and pairs must agree, so a partial match fails; among equal entries the first
    // wins.
    if (b.Stellen == gesetzt) {
      nummer = b.Nummer;
      return 1;
    }
  }
  return 0;
}
