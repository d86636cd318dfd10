// The fixture of the reference-table tests: every catalogue freed before and after each
// test, and the module's translation module in place, optionally marking what it
// translated.
#pragma once

#include <gtest/gtest.h>

#include "TravV1.h"
#include "afx.h"
#include "catalogues/builders.h"
#include "frame/globals.h"

class TabellenTest : public testing::Test {
 protected:
  void SetUp() override {
    FreeAlleKataloge();
    g_pTranslation = CTranslationManager::GetInstance()->AddModule(reinterpret_cast<HINSTANCE>(&kModul));
  }
  void TearDown() override {
    FreeAlleKataloge();
    CTranslationManager::GetInstance()->SetMarkingPrefix(L"");
    g_pTranslation = nullptr;
  }
  // Texts translated from here on begin with kMarke.
  static void Markieren() { CTranslationManager::GetInstance()->SetMarkingPrefix(kMarke); }
  static bool Markiert(const CString& text) { return text.Left(2) == kMarke; }

  static constexpr const wchar_t* kMarke = L"T:";

 private:
  static inline int kModul = 0;  // its address stands for the module's handle
};

// The value of a table or grid at a point, through its lookup.
inline double Wert(const CInterpolationTable& t, double x) {
  double y = -1e300;
  t.Lookup(x, &y);
  return y;
}
inline double Wert(const CInterpolationGrid& g, double x, double y) {
  double z = -1e300;
  g.Lookup(x, y, &z);
  return z;
}
