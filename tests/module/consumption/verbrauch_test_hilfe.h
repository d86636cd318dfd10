// What the consumption tests share: a certificate project with one consumption variant,
// records described in one line, and the output pane's error texts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "QHTBase.h"
#include "consumption/verbrauch.h"
#include "frame/geb_elex.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "mfc/msgbox.h"

namespace kalm::test {

// A record as the tests describe it: kind, first year (a calendar year unless the dates are
// given), fuel amount in m³ of natural gas at 10 kWh/m³ (or energy in kWh for electricity),
// occupancy and hand-entered climate factor.
struct Periode {
  int art = 0;
  int jahr = 2021;
  double menge = 0.0;
  double belegung = 1.0;
  double klimafaktor = -1.0;
};

// Host project with one building, its certificate project and base variant: a residential
// consumption certificate of GEG 2020, issued 15.01.2024, A_N 150 m².
class VerbrauchTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    CProjekt* projekt = kalm::host::NewProject();
    projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
    htPrj()->setGebTyp(0);
    DeleteKalmVerbrauch();
    projekt_ = GetProjektItem();
    v_ = GetBasisVariante();
    v_->enAusweisArt = 1;
    v_->enRegelwerk = 2;
    v_->m_Ausstellungsdatum = COleDateTime(2024, 1, 15, 0, 0, 0);
    v_->m_Verbrauch.AnWohnen = 150.0;
    v_->m_Verbrauch.NgfNichtwohnen = 150.0;
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  void TearDown() override {
    if (!ordner_.empty()) std::filesystem::remove_all(ordner_);
    DeleteKalmVerbrauch();
    htPrj()->setGebTyp(0);
    kalm::host::NewProject();
  }

  // Appends a record of 01.01. to 31.12. of its year to the list the calculation uses.
  CVerbrauchsdaten* Neu(const Periode& p) {
    const bool wohnen = v_->IsWohngebaeude();
    auto* d = new CVerbrauchsdaten(v_, wohnen);
    d->Art = p.art;
    d->Beginn = COleDateTime(p.jahr, 1, 1, 0, 0, 0);
    d->Ende = COleDateTime(p.jahr, 12, 31, 0, 0, 0);
    if (p.art > 2) {
      d->Energie = p.menge;
    } else {
      d->Menge = p.menge;
      d->Brennstoff.Name = L"Erdgas";
      d->Brennstoff.Einheit = L"kWh/m³";
      d->Brennstoff.Index = 1;
      d->Brennstoff.Heizwert = 10.0;
    }
    d->Belegung = p.belegung;
    d->Klimafaktor = p.klimafaktor;
    (wohnen ? v_->m_VerbrauchWohnen : v_->m_VerbrauchNichtwohnen).Add(d);
    return d;
  }
  void Neu(std::initializer_list<Periode> perioden) {
    for (const Periode& p : perioden) Neu(p);
  }

  // The texts of the error lines since the last clear.
  static std::vector<std::string> Fehler() {
    std::vector<std::string> texte;
    for (const auto& l : kalm::host::GetRecords().outputLines) {
      if (l.kind == kalm::host::OutputKind::Error) texte.push_back(l.text.ToUtf8());
    }
    return texte;
  }

  // A private temporary folder, made on first use and removed afterwards.
  const std::filesystem::path& Ordner() {
    if (ordner_.empty()) {
      ordner_ = std::filesystem::temp_directory_path() / ("kalm_verbrauch_" + std::to_string(::getpid()));
      std::filesystem::create_directories(ordner_);
    }
    return ordner_;
  }

  CKalmProjektItem* projekt_ = nullptr;
  CKalmVariante* v_ = nullptr;

 private:
  std::filesystem::path ordner_;
};

}  // namespace kalm::test
