// The DHW distribution values of DIN V 4701-10, transcribed in the standard's layout.
#include "catalogues/tw_verteilung.h"

// The object itself is defined with the module's other start-up objects (frame/entry.cpp).

namespace {

using T = sTwVerteilungTabellen;

// DIN V 4701-10:2003-08, 5.1 (domestic hot water), distribution: building-central supply.
// Columns: A(N,Strang) [m²]. With circulation 11 points, without it 5 (up to 500 m²).
constexpr double kFlaecheMit[11] = {100, 150, 200, 300, 500, 750, 1000, 1500, 2500, 5000, 10000};
// The same first five areas as with circulation. A value belongs to the area at its own index, so
// the axis and its value rows must change together.
constexpr double kFlaecheOhne[5] = {100, 150, 200, 300, 500};

constexpr double kqTWdMitInnen[11] = {12.1, 9.8, 8.7, 7.7, 6.9, 6.6, 6.5, 6.4, 6.3, 6.3, 6.3};
constexpr double kqTWdMitAussen[11] = {14.6, 11.6, 10.1, 8.7, 7.6, 7.1, 6.9, 6.8, 6.6, 6.6, 6.6};
constexpr double kqTWdOhneInnen[5] = {5.1, 4.2, 3.8, 3.3, 3.0};
constexpr double kqTWdOhneAussen[5] = {6.7, 5.4, 4.7, 4.0, 3.4};
constexpr double kqhTWdMitInnen[11] = {5.4, 4.4, 3.9, 3.5, 3.1, 3.0, 2.9, 2.9, 2.8, 2.8, 2.8};
// Unlike the other gain rows this one rises with the area, from 1.7 at 100 m² to 2.3 at 10000 m².
constexpr double kqhTWdMitAussen[11] = {1.7, 1.7, 1.8, 1.8, 1.9, 2.0, 2.1, 2.1, 2.2, 2.3, 2.3};
constexpr double kqhTWdOhneInnen[5] = {2.3, 1.9, 1.7, 1.5, 1.3};
constexpr double kqhTWdOhneAussen[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
// Eleven zeros, because this table is filled over the long area axis although it applies without
// circulation.
constexpr double kqTWdHEOhne[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Decentral supply, appliance types 1, 2, 3; supply per flat.
constexpr double kqTWdDezentral[3] = {0.25, 0.76, 1.01};
// Index 0 is appliance type 1. For type 2, 0.34 of the 0.76 lost counts as heat gain.
constexpr double kqhTWdDezentral[3] = {0.11, 0.34, 0.45};
constexpr double kqTWdHEDezentral[3] = {0, 0, 0};
constexpr double kqTWdWohnung = 1.51;
constexpr double kqhTWdWohnung = 0.68;
constexpr double kqTWdHEWohnung = 0.0;

// N is deduced from both arrays, so an axis and a value row of different lengths do not compile.
template <int N>
void Fill(CAnValArray& tabelle, const double (&x)[N], const double (&y)[N]) {
  for (int i = 0; i < N; ++i) tabelle.Add(cAnVal{x[i], y[i]});
}

template <int N>
void Copy(double (&ziel)[N], const double (&quelle)[N]) {
  for (int i = 0; i < N; ++i) ziel[i] = quelle[i];
}

}  // namespace

// The area tables must be empty on entry, since Fill appends: a second run without
// FreeTwVerteilung between would put every area in twice. The solar builder's once-flag ensures
// this. The fixed arrays and single values are merely overwritten.
void FillTwVerteilung() {
  T& t = g_TwVerteilungTabellen;
  Fill(t.qTWd[T::kMitZirkulation][T::kInnerhalb], kFlaecheMit, kqTWdMitInnen);
  Fill(t.qTWd[T::kMitZirkulation][T::kAusserhalb], kFlaecheMit, kqTWdMitAussen);
  Fill(t.qTWd[T::kOhneZirkulation][T::kInnerhalb], kFlaecheOhne, kqTWdOhneInnen);
  Fill(t.qTWd[T::kOhneZirkulation][T::kAusserhalb], kFlaecheOhne, kqTWdOhneAussen);
  Fill(t.qhTWd[T::kMitZirkulation][T::kInnerhalb], kFlaecheMit, kqhTWdMitInnen);
  Fill(t.qhTWd[T::kMitZirkulation][T::kAusserhalb], kFlaecheMit, kqhTWdMitAussen);
  Fill(t.qhTWd[T::kOhneZirkulation][T::kInnerhalb], kFlaecheOhne, kqhTWdOhneInnen);
  Fill(t.qhTWd[T::kOhneZirkulation][T::kAusserhalb], kFlaecheOhne, kqhTWdOhneAussen);
  Fill(t.qTWdHEOhneZirkulation, kFlaecheMit, kqTWdHEOhne);
  Copy(t.qTWdDezentral, kqTWdDezentral);
  Copy(t.qhTWdDezentral, kqhTWdDezentral);
  Copy(t.qTWdHEDezentral, kqTWdHEDezentral);
  t.qTWdWohnung = kqTWdWohnung;
  t.qhTWdWohnung = kqhTWdWohnung;
  t.qTWdHEWohnung = kqTWdHEWohnung;
}

// FreeSolarKatalog calls this before it clears the once-flag, so the next build appends to empty
// tables.
void FreeTwVerteilung() {
  T& t = g_TwVerteilungTabellen;
  for (auto& zirkulation : t.qTWd) {
    for (CAnValArray& tabelle : zirkulation) tabelle.RemoveAll();
  }
  for (auto& zirkulation : t.qhTWd) {
    for (CAnValArray& tabelle : zirkulation) tabelle.RemoveAll();
  }
  t.qTWdHEOhneZirkulation.RemoveAll();
  // The bound 3 is the length shared by the three per-type arrays, and has to follow it if a type
  // is added.
  for (int i = 0; i < 3; ++i) t.qTWdDezentral[i] = t.qhTWdDezentral[i] = t.qTWdHEDezentral[i] = 0.0;
  t.qTWdWohnung = t.qhTWdWohnung = t.qTWdHEWohnung = 0.0;
}
