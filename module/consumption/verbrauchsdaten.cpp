// CVerbrauchsdaten and CNutzungsanteile.
#include "consumption/verbrauchsdaten.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <limits>

#include "consumption/verbrauch.h"
#include "frame/variante.h"

namespace {

// Reads the number at the start of a field and ignores what follows, so "12abc" gives 12. The text
// is first narrowed to char, which std::from_chars needs, and the copy ends at the first character
// outside ASCII.
template <class T>
T FuehrendeZahl(const std::wstring& feld) {
  std::string schmal;
  std::size_t i = 0;
  while (i < feld.size() && (feld[i] == L' ' || feld[i] == L'\t')) ++i;
  for (; i < feld.size() && feld[i] < 0x80; ++i) schmal.push_back(static_cast<char>(feld[i]));
  const char* anfang = schmal.c_str();
  // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over.
  if (!schmal.empty() && schmal[0] == '+') ++anfang;
  // std::from_chars leaves wert unchanged when it finds no number or one out of range; the zero
  // set here is then the result.
  T wert{};
  std::from_chars(anfang, schmal.c_str() + schmal.size(), wert);
  return wert;
}

}  // namespace

// Without a limit of its own a row is open towards large areas.
sGebaeudeKategorie::sGebaeudeKategorie() : FlaecheMax(std::numeric_limits<double>::max()) {}

double CVerbrauchsdaten::GetKennwertHeizung() const {
  // Written as a negated comparison so that a NaN area also ends here, not only 0 and negative
  // ones.
  if (!(Bezugsflaeche > 0.0)) return 0.0;
  // With 20000 kWh, a hot-water share of 0.18, 200 m² and a climate factor of 1.1 this gives 1.1 *
  // 20000 * 0.82 / 200 = 90.2; the hot-water counterpart gives 18 without the factor.
  return GetKlimafaktor() * Energie * (1.0 - AnteilWarmwasser) / Bezugsflaeche;
}

double CVerbrauchsdaten::GetKennwertWarmwasser() const {
  if (!(Bezugsflaeche > 0.0)) return 0.0;
  return AnteilWarmwasser * Energie / Bezugsflaeche;
}

// Shares of 0.6 and 0.4 with factors 1.2 and 1.5 give 0.72 + 0.60 = 1.32. The share of an unknown
// category is not spread over the others, so the sum then comes out lower. A basis outside 0 to 2
// gives 0.
double CNutzungsanteile::GetFlaechenfaktor(int basis) const {
  if (Anteile.GetSize() != Kategorien.GetSize()) return -1.0;
  double faktor = 0.0;
  for (INT_PTR i = 0; i < Anteile.GetSize(); ++i) {
    const sGebaeudeKategorie* k = GetKalmVerbrauch()->FindGebaeudeKategorie(Kategorien[i]);
    if (k == nullptr) continue;
    // One row without area factors voids the whole result; its factors default to -1 and would
    // otherwise be subtracted from the sum.
    if (k->Code < 0) return -1.0;
    switch (basis) {
      case 0: faktor += Anteile[i] * k->FaktorHNF; break;
      case 1: faktor += Anteile[i] * k->FaktorNF; break;
      case 2: faktor += Anteile[i] * k->FaktorBGF; break;
      default: break;
    }
  }
  return faktor;
}

int CNutzungsanteile::GetHauptKategorie() const { return Kategorien.GetSize() > 0 ? Kategorien[0] : -1; }

CString CNutzungsanteile::Format() const {
  CString text;
  // With lists of unequal length only the complete pairs are written.
  const INT_PTR n = std::min(Anteile.GetSize(), Kategorien.GetSize());
  for (INT_PTR i = 0; i < n; ++i) {
    CString paar;
    // Three decimals are kept, so a share of 0.33333 is stored as 0.333.
    paar.Format(L"%.3f;%d;", Anteile[i], Kategorien[i]);
    text += paar;
  }
  return text;
}

void CNutzungsanteile::Parse(const CString& text) {
  Anteile.RemoveAll();
  Kategorien.RemoveAll();
  const std::wstring t(text.GetString());
  std::size_t pos = 0;
  // Takes the next ";"-separated field; false after the last one.
  auto naechstes = [&](std::wstring& feld) {
    if (pos > t.size()) return false;
    // Without a further ";" find returns npos, which min turns into the text length. pos then
    // moves one past the end, and the next call reports that no field is left.
    const std::size_t ende = std::min(t.find(L';', pos), t.size());
    feld = t.substr(pos, ende - pos);
    pos = ende + 1;
    return true;
  };
  std::wstring anteil, kategorie;
  // A text as Format writes it, such as "0.600;3;", ends in a separator; the empty field behind it
  // stops the loop after the pair 0.6 and 3.
  while (naechstes(anteil) && naechstes(kategorie) && !anteil.empty() && !kategorie.empty()) {
    // Like atof and atoi: the leading number, 0 when there is none; a dot as decimal point
    // in any locale.
    Anteile.Add(FuehrendeZahl<double>(anteil));
    Kategorien.Add(FuehrendeZahl<int>(kategorie));
  }
}

CVerbrauchsdaten::CVerbrauchsdaten(CKalmVariante* owner, bool bWohngebaeude)
    : Owner(owner),
      Beginn(2005, 1, 1, 0, 0, 0),
      Ende(2005, 12, 31, 0, 0, 0),
      AnteilWarmwasser(bWohngebaeude ? 0.18 : 0.05) {}

CNutzungsanteile& CNutzungsanteile::operator=(const CNutzungsanteile& other) {
  // The lists are emptied before copying, so self-assignment would lose the mix without this test.
  // The copy constructor goes through this operator too.
  if (this == &other) return *this;
  Anteile.RemoveAll();
  Kategorien.RemoveAll();
  for (INT_PTR i = 0; i < other.Anteile.GetSize(); ++i) Anteile.Add(other.Anteile[i]);
  for (INT_PTR i = 0; i < other.Kategorien.GetSize(); ++i) Kategorien.Add(other.Kategorien[i]);
  return *this;
}

double CVerbrauchsdaten::GetPrimaerenergiefaktor() const {
  // An own factor of 0 counts as entered; only a negative one leads to the fuel table.
  if (Fp >= 0.0) return Fp;
  if (Owner == nullptr) return ::GetPrimaerenergiefaktor(Brennstoff.Index, COleDateTime(), 0, 0);
  return ::GetPrimaerenergiefaktor(Brennstoff.Index, Owner->m_Ausstellungsdatum, Owner->enRegelwerk, 0);
}

CString CVerbrauchsdaten::GetWarmwasserText() const {
  // Only kinds 0 and 2 can contain hot water, so every other kind gets this text whatever its
  // share is.
  if (!(AnteilWarmwasser > 1e-6) || (Art != 0 && Art != 2)) return L"keine Warmwasserbereitung enthalten";
  if (Art == 2) return L"direkter Messwert Wärmemenge";
  if (Owner == nullptr || Owner->IsWohngebaeude()) return L"Pauschale für dezentrale Warmwasserbereitung (Wohngebäude)";
  // The flat rates are recognised by the share itself, with a tolerance for rounding. The 0.05
  // must match the starting value in the constructor, or untouched records would be reported as
  // measured.
  if (std::fabs(AnteilWarmwasser - 0.05) <= 1e-10) return L"Pauschale 5 % Warmwasserbereitung (Nichtwohngebäude)";
  if (std::fabs(AnteilWarmwasser - 0.5) <= 1e-10) return L"Pauschale 50 % Warmwasserbereitung (Nichtwohngebäude)";
  return L"direkter Messwert Wärmemenge";
}

// Bubble sort that swaps both lists in step, so each share keeps its category. Shares 0.2, 0.5,
// 0.3 become 0.5, 0.3, 0.2 in the first pass, and a second pass without a swap ends the loop.
void CNutzungsanteile::SortAbsteigend() {
  if (Anteile.GetSize() != Kategorien.GetSize()) return;
  for (bool getauscht = true; getauscht;) {
    getauscht = false;
    for (INT_PTR i = 0; i + 1 < Anteile.GetSize(); ++i) {
      // The strict comparison keeps equal shares in order; with >= they would be swapped in every
      // pass and the loop would never end.
      if (Anteile[i + 1] > Anteile[i]) {
        std::swap(Anteile[i], Anteile[i + 1]);
        std::swap(Kategorien[i], Kategorien[i + 1]);
        getauscht = true;
      }
    }
  }
}

namespace {

template <class Wert>
double Vergleichswert(const CNutzungsanteile& mix, Wert wert) {
  if (mix.Anteile.GetSize() != mix.Kategorien.GetSize()) return -1.0;
  double summe = 0.0;
  for (INT_PTR i = 0; i < mix.Anteile.GetSize(); ++i) {
    const sGebaeudeKategorie* k = GetKalmVerbrauch()->FindGebaeudeKategorie(mix.Kategorien[i]);
    if (k != nullptr) summe += mix.Anteile[i] * wert(*k);
  }
  return summe;
}

}  // namespace

double CNutzungsanteile::GetVergleichswertWaerme() const {
  return Vergleichswert(*this, [](const sGebaeudeKategorie& k) { return k.VergleichswertWaerme; });
}

double CNutzungsanteile::GetVergleichswertStrom() const {
  return Vergleichswert(*this, [](const sGebaeudeKategorie& k) { return k.VergleichswertStrom; });
}

int CompareVerbrauchsdatenArt(const void* a, const void* b) {
  // In the manner of qsort the arguments point to the list elements, which are pointers
  // themselves, hence the double indirection. Neither element may be null.
  const auto* x = *static_cast<CVerbrauchsdaten* const*>(a);
  const auto* y = *static_cast<CVerbrauchsdaten* const*>(b);
  return x->Art - y->Art;
}

bool NeedsVerbrauchsseiteA(bool bWohngebaeude, const CVerbrauchsdatenListe& liste) {
  if (bWohngebaeude) return liste.GetSize() >= 5;
  int strom = 0;
  int andere = 0;
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
    const CVerbrauchsdaten* d = liste[i];
    if (d == nullptr) continue;
    ++(d->IsStrom() ? strom : andere);
  }
  // Both limits amount to four records, but the groups are counted apart: three electricity and
  // three other records still fit on the first sheet.
  return strom > 3 || andere >= 4;
}

CString FormatDatumTTMMJJJJ(const COleDateTime& datum) {
  CString text;
  if (datum.GetStatus() == COleDateTime::valid) text.Format(L"%02d.%02d.%04d", datum.GetDay(), datum.GetMonth(), datum.GetYear());
  return text;
}
