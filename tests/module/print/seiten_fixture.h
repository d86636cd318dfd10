// What the page-filler and page-head tests share: a project with address and issuer, a base
// variant with a known issue date, the full dump of a record and its names.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "consumption/verbrauch.h"
#include "consumption/verbrauchsdaten.h"
#include "druck_fixture.h"

namespace kalm::test {

using Eintraege = std::vector<std::pair<std::string, std::string>>;
using Namen = std::vector<std::string>;

// Every write of the record in order, repeated names included.
inline Eintraege Dump(const CDataTree& r) {
  Eintraege e;
  for (const CDataTree::Value& v : r.GetValues()) e.emplace_back(v.Name.ToUtf8(), v.Text.ToUtf8());
  return e;
}

inline Namen NamenVon(const CDataTree& r) {
  Namen n;
  for (const CDataTree::Value& v : r.GetValues()) n.push_back(v.Name.ToUtf8());
  return n;
}

// The values written under the names, in order, as a sub-list of the dump.
inline Eintraege Auszug(const CDataTree& r, const Namen& namen) {
  Eintraege e;
  for (const auto& [name, wert] : Dump(r)) {
    for (const std::string& n : namen) {
      if (n == name) e.emplace_back(name, wert);
    }
  }
  return e;
}

// The project's address and issuer, the base variant's number and issue date, and a folder for
// picture files that exist.
class AdresseTest : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    CProjekt* p = htPrj();
    p->SetText(enPrjText::GebStrasse, L"Domstraße 1");
    p->SetText(enPrjText::GebPlz, L"50667");
    p->SetText(enPrjText::GebOrt, L"Köln");
    p->SetText(enPrjText::AusName, L"Ing.-Büro Muster");
    p->SetText(enPrjText::AusStrasse, L"Hauptweg 7");
    p->SetText(enPrjText::AusPlz, L"10115");
    p->SetText(enPrjText::AusOrt, L"Berlin");
    b_->m_strRegistriernummer = L"NW-2024-004711";
    b_->m_Ausstellungsdatum = COleDateTime(2021, 3, 5, 0, 0, 0);
    ordner_ = std::filesystem::temp_directory_path() / ("kalm_seiten_" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override {
    std::filesystem::remove_all(ordner_);
    DruckTest::TearDown();
  }
  CString Datei(const char* name) {
    const std::filesystem::path p = ordner_ / name;
    std::ofstream(p) << "bild";
    return CString::FromUtf8(p.string());
  }

  std::filesystem::path ordner_;
};

class SeitenTest : public AdresseTest {
 protected:
  void SetUp() override {
    AdresseTest::SetUp();
    b_->enRegelwerk = 1;
    GetKalmVerbrauch();  // the category table
  }
  // A non-residential building: the host's office type.
  void Nichtwohngebaeude() { htPrj()->setGebTyp(kBuero); }
  CVerbrauchsdaten* Periode(int jahr, int art, double energie, double anteilWw) {
    const bool wohnen = b_->IsWohngebaeude();
    auto* d = new CVerbrauchsdaten(b_, wohnen);
    d->Beginn = COleDateTime(jahr, 1, 1, 0, 0, 0);
    d->Ende = COleDateTime(jahr, 12, 31, 0, 0, 0);
    d->Art = art;
    d->Energie = energie;
    d->AnteilWarmwasser = anteilWw;
    d->Brennstoff.Name = L"Erdgas";
    (wohnen ? b_->m_VerbrauchWohnen : b_->m_VerbrauchNichtwohnen).Add(d);
    return d;
  }

  CDataTree r_;
};

}  // namespace kalm::test
