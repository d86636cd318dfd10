// A certificate project with one variant on the current building, built from a JSON
// description (examples/README.md) such as the sample box, and the output-pane records.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "catalogues/builders.h"
#include "frame/geb_elex.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "gebaeude_json.h"
#include "host/recorder.h"

class BerechnungTest : public testing::Test {
 protected:
  void SetUp() override {
    // Line tests of this program replace the catalogues with fixtures; start from the real ones.
    FreeAlleKataloge();
    g_bKatalogeGeladen = false;
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    CProjekt* projekt = kalm::host::NewProject();
    projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
    kalm::host::ClearRecords();
  }
  void TearDown() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
  }

  // The sample's description as committed, for a test to change.
  static nlohmann::json MusterBeschreibung() {
    const char* src = std::getenv("KALM_TEST_SRC");
    std::ifstream in(std::string(src != nullptr ? src : ".") + "/../../../examples/box-house.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }

  // The project's variant built from the description; fails the test when it is refused.
  static CKalmVariante& Baue(const nlohmann::json& beschreibung) {
    CKalmVariante* v = GetVarianteAt(0);
    EXPECT_NE(v, nullptr);
    std::string fehler;
    EXPECT_TRUE(kalm::beispiel::BaueGebaeude(*v, beschreibung.dump(), fehler)) << fehler;
    kalm::host::ClearRecords();
    return *v;
  }
  static CKalmVariante& Musterhaus() { return Baue(MusterBeschreibung()); }

  static const std::vector<kalm::host::OutputLine>& Zeilen() { return kalm::host::GetRecords().outputLines; }
  // The output-pane lines whose text contains `teil`.
  static std::vector<kalm::host::OutputLine> Mit(const char* teil) {
    std::vector<kalm::host::OutputLine> treffer;
    const CString t = CString::FromUtf8(teil);
    for (const auto& z : Zeilen()) {
      if (z.text.Find(t) >= 0) treffer.push_back(z);
    }
    return treffer;
  }
};
