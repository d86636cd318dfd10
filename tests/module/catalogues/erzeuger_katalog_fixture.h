// The built-in generator and storage catalogues built as LoadKataloge builds them, and
// emptied whole (flags included) after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "catalogues/builders.h"
#include "catalogues/containers.h"

class GebauteKataloge : public testing::Test {
 public:
  static constexpr int kDorvelant = 0x4F0044;  // packed DORV
  static constexpr int kBuderus = 0x550042;    // packed BU

  static const CKalmErzeugerGruppe* ErzeugerGruppe(int gruppenId) {
    for (const CKalmErzeugerGruppe* g : g_ErzeugerGruppen) {
      if (g->GruppenId == gruppenId) return g;
    }
    return nullptr;
  }
  // The first entry of that id in the group, as a lookup finds it.
  static const CKalmErzeuger* Erzeuger(int gruppenId, int id) {
    const CKalmErzeugerGruppe* g = ErzeugerGruppe(gruppenId);
    if (g == nullptr) return nullptr;
    for (const CKalmErzeuger* e : g->Produkte) {
      if (e->Id == id) return e;
    }
    return nullptr;
  }
  static std::string ErsteZeile(const CKalmErzeuger& e) {
    const std::string name = e.Name.ToUtf8();
    return name.substr(0, name.find('\n'));
  }

 protected:
  void SetUp() override {
    FreeAlleKataloge();
    BuildErzeugerCatalogue();
    BuildSpeicherCatalogue();
  }
  void TearDown() override { FreeAlleKataloge(); }
};
