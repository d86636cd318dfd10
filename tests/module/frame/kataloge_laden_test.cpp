// Building the catalogues once, all or nothing: a builder that fails at any step leaves
// nothing built, and the next run builds everything exactly once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "frame/kataloge_laden.h"
#include "mfc/exception.h"

namespace {

// What the fake builders built, and the step at which one of them fails (0: none).
std::vector<int> g_gebaut;
int g_schritt = 0;
int g_fehlerBeiSchritt = 0;
bool g_mfcFehler = false;

void Schritt(int eintrag) {
  if (++g_schritt == g_fehlerBeiSchritt) {
    if (g_mfcFehler) AfxThrowInvalidArgException();
    throw std::runtime_error("Katalogdatei unlesbar");
  }
  g_gebaut.push_back(eintrag);
}

void BaueA() { Schritt(1); }
void BaueB() {
  Schritt(2);
  Schritt(3);
}
void BaueC() { Schritt(4); }
void FreiAlle() { g_gebaut.clear(); }

bool Lauf(bool& fertig, CString& grund) {
  g_schritt = 0;
  return kalm::frame::BaueKatalogeEinmal(fertig, {&BaueA, &BaueB, &BaueC}, &FreiAlle, grund);
}

TEST(KatalogeLaden, FailureAtAnyStepLeavesNothingAndTheRetryBuildsOnce) {
  for (bool mfc : {false, true}) {
    for (int fehler = 1;; ++fehler) {
      SCOPED_TRACE(testing::Message() << (mfc ? "CException" : "std::exception") << " at step " << fehler);
      g_gebaut.clear();
      g_mfcFehler = mfc;
      g_fehlerBeiSchritt = fehler;
      bool fertig = false;
      CString grund;
      const bool ok = Lauf(fertig, grund);
      if (ok) {
        // The fault lay beyond the last step: everything built once, and no more.
        EXPECT_TRUE(fertig);
        EXPECT_EQ(g_gebaut, (std::vector<int>{1, 2, 3, 4}));
        break;
      }
      EXPECT_FALSE(fertig);
      EXPECT_TRUE(g_gebaut.empty());
      EXPECT_FALSE(grund.IsEmpty());
      if (!mfc) {
        EXPECT_EQ(grund, L"Katalogdatei unlesbar");
      }

      g_fehlerBeiSchritt = 0;
      EXPECT_TRUE(Lauf(fertig, grund));
      EXPECT_EQ(g_gebaut, (std::vector<int>{1, 2, 3, 4}));
      EXPECT_TRUE(Lauf(fertig, grund));
      EXPECT_EQ(g_gebaut.size(), 4u);
    }
  }
}

TEST(KatalogeLaden, OtherExceptionsArePassedOnAfterUndoing) {
  g_gebaut.clear();
  g_fehlerBeiSchritt = 0;
  bool fertig = false;
  CString grund;
  auto wirft = [] { throw 42; };
  EXPECT_THROW(kalm::frame::BaueKatalogeEinmal(fertig, {&BaueA, +wirft}, &FreiAlle, grund), int);
  EXPECT_FALSE(fertig);
  EXPECT_TRUE(g_gebaut.empty());
}

}  // namespace
