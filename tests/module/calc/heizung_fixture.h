// A variant of one heating line whose climate, demand and carrier values the tests set,
// with the DIN factor tables filled and the output pane recorded.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "catalogues/din_faktoren.h"
#include "host/recorder.h"
#include "strang_fixture.h"

// Replaces the calculated inputs of a variant by plain fields, which a test may change at any time
// before it calls the calculation. The defaults match the hand calculations: 185 heating days,
// 2900 Kd and a demand of 100 kWh/m².
class HeizungVariante : public PruefVariante {
 public:
  HeizungVariante() {
    setBezeichnung(L"V1");
    // Adds the carriers that the heating tests need beyond those in the list already. The loop
    // after it only changes the CO2 values of flags 1 and 2 where they exist.
    for (auto [flag, co2] : {std::pair{512, 550.0}, {0x2000, 0.0}, {2048, 20.0}, {4096, 20.0}}) {
      CBrennstoff b;
      b.Flag = flag;
      b.Name = L"x";
      b.CO2 = co2;
      Traeger.Add(b);
    }
    for (CBrennstoff& b : Traeger) {
      if (b.Flag == 1) b.CO2 = 310.0;
      if (b.Flag == 2) b.CO2 = 240.0;
    }
  }
  double GetHeiztage() override { return Heiztage; }
  double GetGradtagzahl() override { return Gradtage; }
  double GetGradstunden() override { return Gradtage * 24.0 / 1000.0; }
  // Only position 0 counts as heated space at 20 °C; every other value gives 13 °C.
  double GetUmgebungstemperatur(int lage) override { return lage == 0 ? 20.0 : 13.0; }
  bool IsAltanlage() const override { return Altanlage; }
  bool IsHydraulischAbgeglichen() const override { return Abgeglichen; }
  double GetAuslegungsheizlast() override { return Heizlast; }
  double GetQh() const override { return Qh; }
  double GetPrimaerenergiefaktor(int traeger) override {
    // A carrier without an entry gets the neutral factor 1.0 and raises no error.
    auto it = Fp.find(traeger);
    return it != Fp.end() ? it->second : 1.0;
  }
  double GetAnlagenLuftwechsel() override { return Luftwechsel; }
  CKalmLueftungStrang* GetDiagrammLueftungStrang() const override { return DiagrammLu; }

  double Heiztage = 185.0;
  double Gradtage = 2900.0;
  bool Altanlage = false;
  bool Abgeglichen = true;
  double Heizlast = 8000.0;  // [W]
  double Qh = 100.0;
  std::map<int, double> Fp{{1, 1.1}, {2, 1.1}, {512, 1.8}};
  double Luftwechsel = 0.4;
  CKalmLueftungStrang* DiagrammLu = nullptr;
};

class HeizungTest : public StrangTest {
 protected:
  void SetUp() override {
    StrangTest::SetUp();
    // Frees the tables first, so that each test starts with one fresh filling. Clearing the
    // records comes last and also removes messages from the setup.
    FreeDinFaktoren();
    FillDinFaktoren();
    kalm::host::ClearRecords();
    V.AN = 150.0;
  }
  void TearDown() override {
    FreeDinFaktoren();
    StrangTest::TearDown();
  }

  // The output-pane lines since SetUp of that kind.
  static std::vector<std::wstring> Meldungen(kalm::host::OutputKind art) {
    std::vector<std::wstring> texte;
    for (const auto& z : kalm::host::GetRecords().outputLines) {
      if (z.kind == art) texte.emplace_back(z.text.GetString());
    }
    return texte;
  }
  static std::size_t AnzahlMeldungen() { return kalm::host::GetRecords().outputLines.size(); }

  // A heating line of the variant with radiators at 70/55 °C; its generator is set by the test.
  CKalmHeizungStrang* Strang() {
    CKalmHeizungStrang* s = V.Neu<CKalmHeizungStrang>();
    s->WaermeuebergabeSystem = 1;
    return s;
  }

  static void SetzeErzeuger(CKalmErzeuger& e, int id, int berechnungsTyp, int erzeugerTyp, double nenn) {
    e.Id = id;
    e.Name = L"E";
    e.BerechnungsTyp = berechnungsTyp;
    e.ErzeugerTyp = erzeugerTyp;
    e.Nennleistung = nenn;
  }

  // Initialised after the base class is constructed, so m_pVariante already exists when Ersetze
  // swaps it. The reference stays valid only as long as nobody replaces the variant again.
  HeizungVariante& V = *Ersetze();

 private:
  // Deletes the old variant before storing the new one, so that the base class is left with a
  // single object to manage.
  HeizungVariante* Ersetze() {
    delete m_pVariante;
    auto* v = new HeizungVariante;
    m_pVariante = v;
    return v;
  }
};
