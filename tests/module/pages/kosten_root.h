// A data root of the test's own for the dialogs that write "Kosten.dat": the tree's data
// folder linked entry by entry, with Kalm/User-Standards a real folder, so the fuel-cost file
// written there never reaches the source tree. KALM_ROOT points to it while the object lives.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kalm::pages::testing {

class KostenRoot {
 public:
  explicit KostenRoot(const std::string& name) {
    const char* quelle = std::getenv("KALM_ROOT");
    EXPECT_NE(quelle, nullptr) << "the tests run with the tree's data root";
    alt_ = quelle != nullptr ? quelle : "";
    root_ = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(root_);
    if (!alt_.empty()) Spiegel(std::filesystem::path(alt_), root_, {"Kalm", "User-Standards"});
    std::filesystem::remove(Datei());
    setenv("KALM_ROOT", (root_.string() + "/").c_str(), 1);
  }
  ~KostenRoot() {
    setenv("KALM_ROOT", alt_.c_str(), 1);
    std::error_code fehler;
    std::filesystem::remove_all(root_, fehler);
  }
  KostenRoot(const KostenRoot&) = delete;
  KostenRoot& operator=(const KostenRoot&) = delete;

  std::filesystem::path Datei() const { return root_ / "Kalm" / "User-Standards" / "Kosten.dat"; }

 private:
  // von's entries linked into nach; the folders named by pfad, one per level, made real.
  static void Spiegel(const std::filesystem::path& von, const std::filesystem::path& nach, std::vector<std::string> pfad) {
    std::filesystem::create_directories(nach);
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(von)) {
      const std::string name = e.path().filename().string();
      if (!pfad.empty() && name == pfad.front() && e.is_directory())
        Spiegel(e.path(), nach / name, std::vector<std::string>(pfad.begin() + 1, pfad.end()));
      else
        std::filesystem::create_symlink(std::filesystem::absolute(e.path()), nach / name);
    }
  }

  std::filesystem::path root_;
  std::string alt_;
};

}  // namespace kalm::pages::testing
