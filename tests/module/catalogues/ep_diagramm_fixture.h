// A data root of the test's own for the diagram catalogue files, and the product
// catalogues built afresh (other tests of this program free them).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "QHTBase.h"
#include "catalogues/builders.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "frame/variante.h"
#include "model/tempdatei.h"

// Sets an environment variable for the object's lifetime.
class Umgebung {
 public:
  Umgebung(const char* name, const std::string& wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt, hatte_ = true;
    setenv(name, wert.c_str(), 1);
  }
  ~Umgebung() {
    if (hatte_) {
      setenv(name_, alt_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

 private:
  const char* name_;
  std::string alt_;
  bool hatte_ = false;
};

class EpDiagrammDateien : public testing::Test {
 protected:
  void SetUp() override {
    FreeAlleKataloge();
    g_bKatalogeGeladen = false;
    myExtensionModule.LoadKataloge();
    wurzel_ = std::filesystem::current_path() /
              ("ep_diagramm_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(wurzel_);
    std::filesystem::create_directories(wurzel_ / "Kalm" / "Support");
    root_ = std::make_unique<Umgebung>("KALM_ROOT", wurzel_.string() + "/");
    kalm::host::NewProject();
  }
  void TearDown() override {
    root_.reset();
    std::filesystem::remove_all(wurzel_);
  }

  void Schreibe(const std::string& name, const std::string& bytes) {
    std::ofstream(wurzel_ / "Kalm" / "Support" / name, std::ios::binary) << bytes;
  }
  // Table file n, scrambled as installed.
  void Tabelle(int n, std::string klar) {
    for (char& c : klar) c = static_cast<char>(ScrambleByte(static_cast<std::uint8_t>(c)));
    Schreibe("KalmDiagramme_" + std::to_string(n) + ".quotabX", klar);
  }
  void Filter(const std::string& klar) { Schreibe("KalmEpDiagrammfilter.quotab", klar); }

  // A variant reads the catalogue files when it is made.
  std::unique_ptr<CKalmVariante> Variante() {
    auto v = std::make_unique<CKalmVariante>();
    htPrj()->DefinePin(v.get());
    return v;
  }

  std::filesystem::path wurzel_;
  std::unique_ptr<Umgebung> root_;
};
