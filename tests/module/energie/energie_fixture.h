// A demand variant in a fresh host project with one line of each kind (as a new variant has
// them), A_N from the quick entry, and the carriers of its own fuel choice.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"

namespace kalm::test {

// Carrier flags of the fuel choice (the predefined list of the fuel catalogue).
inline constexpr int kHeizoel = 1;
inline constexpr int kErdgas = 2;
inline constexpr int kStromMix = 512;
inline constexpr int kBioOel = 0x20000;         // "Biomasse (Bioöl)", class 2
inline constexpr int kPellets = 4096;           // "Biomasse (Pellets)", class 1
inline constexpr int kBiogas = 0x40000;         // "Biomasse (Biogas)", class 3
inline constexpr int kStromGebaeudenah = 0x200000;  // class 6

class EnergieTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    htPrj()->setGebTyp(0);
    v_ = new CKalmVariante;
    htPrj()->DefinePin(v_);
    CreateVariantenDaten(v_);
    ASSERT_EQ(v_->m_HzStraenge.GetSize(), 1);
    ASSERT_EQ(v_->m_TwStraenge.GetSize(), 1);
    ASSERT_EQ(v_->m_LuStraenge.GetSize(), 1);
    // A new variant holds the first catalogue diagram; the tests give the embedded diagram
    // only the lines they need.
    delete v_->m_Diagramm.pHzStrang;
    delete v_->m_Diagramm.pTwStrang;
    delete v_->m_Diagramm.pLuStrang;
    v_->m_Diagramm.pHzStrang = nullptr;
    v_->m_Diagramm.pTwStrang = nullptr;
    v_->m_Diagramm.pLuStrang = nullptr;
    v_->enAusweisArt = 0;
    v_->enAnlagenVerfahren = 2;
    v_->enEingabeVerfahren = 1;
    v_->m_dSeAN = 100.0;
    // The new hot-water line has a solar system; its collector area is entered as 0.
    Tw().Kollektorflaeche = 0.0;
    kalm::host::ClearRecords();
  }
  void TearDown() override { delete v_; }

  CKalmHeizungStrang& Hz(int i = 0) { return *v_->m_HzStraenge[i]; }
  CKalmTrinkwasserStrang& Tw(int i = 0) { return *v_->m_TwStraenge[i]; }
  CKalmLueftungStrang& Lu(int i = 0) { return *v_->m_LuStraenge[i]; }
  CBrennstoff* Traeger(int flag) { return v_->m_Brennstoffe.FindBrennstoffByFlag(flag); }

  // One generator part: heat [kWh/a], generator kind, use, carrier flag (0 none), type bit.
  sErzeugerWaerme Teil(double waerme, int art, int nutzung, int traeger, int typ = 0) {
    return sErzeugerWaerme{waerme, art, nutzung, traeger != 0 ? Traeger(traeger) : nullptr, typ};
  }

  // What a text getter writes into a text that held something before.
  CString Aus(void (*getter)(CKalmVariante&, CString&)) {
    CString out = L"stale";
    getter(*v_, out);
    return out;
  }

  static const std::vector<kalm::host::OutputLine>& Zeilen() { return kalm::host::GetRecords().outputLines; }

  CKalmVariante* v_ = nullptr;
};

}  // namespace kalm::test
