// The duplicate rule of the product imports: equal keys are not enough where the key
// rounds a value.
#include <gtest/gtest.h>

#include "catalogues/produkt_duplikat.h"

namespace {

CKalmErzeuger* Kessel(double nennleistung, double nennleistungTW) {
  auto* e = new CKalmErzeuger;
  e->BerechnungsTyp = 2;
  e->ErzeugerTyp = 4;
  e->EnergietraegerMaske = 2;
  e->Nennleistung = nennleistung;
  e->NennleistungTW = nennleistungTW;
  e->MitKleinspeicher = 0;
  e->GetProduktKey(L"Brennwert X");
  return e;
}

TEST(ProduktDuplikat, ErzeugerNurBeiGleicherLeistung) {
  CKalmErzeugerGruppe gruppe;
  gruppe.Produkte.Add(Kessel(150.0, -1.0));
  gruppe.Produkte.Add(Kessel(24.0, 18.0));

  struct Fall {
    double nennleistung, nennleistungTW;
    int treffer;  // index in the group, -1 for none
  };
  // %.2g writes 150 and 154 as 1.5E+02, and 18 and 18.4 as 18: the keys agree.
  const Fall faelle[] = {{150.0, -1.0, 0}, {154.0, -1.0, -1}, {24.0, 18.0, 1}, {24.0, 18.4, -1}, {24.2, 18.0, -1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.nennleistung << " / " << f.nennleistungTW);
    std::unique_ptr<CKalmErzeuger> neu(Kessel(f.nennleistung, f.nennleistungTW));
    CKalmErzeuger* gefunden = FindDuplikat(gruppe, *neu);
    if (f.treffer < 0) {
      EXPECT_EQ(gefunden, nullptr);
    } else {
      EXPECT_EQ(gefunden, gruppe.Produkte[f.treffer]);
    }
  }
  // 154 kW gives the same key as 150 kW; only the values tell them apart.
  std::unique_ptr<CKalmErzeuger> a(Kessel(150.0, -1.0)), b(Kessel(154.0, -1.0));
  EXPECT_EQ(a->ProduktKey, b->ProduktKey);
  EXPECT_EQ(a->ProduktKey.ToUtf8(), "BRENNWERT X\\2\\4\\1.5E+02\\-1\\2\\0");
}

TEST(ProduktDuplikat, SucheVomLetztenZumErsten) {
  CKalmErzeugerGruppe gruppe;
  gruppe.Produkte.Add(Kessel(24.0, -1.0));
  gruppe.Produkte.Add(Kessel(24.0, -1.0));
  std::unique_ptr<CKalmErzeuger> neu(Kessel(24.0, -1.0));
  EXPECT_EQ(FindDuplikat(gruppe, *neu), gruppe.Produkte[1]);
  // Another name is another product.
  neu->GetProduktKey(L"Brennwert Y");
  EXPECT_EQ(FindDuplikat(gruppe, *neu), nullptr);
}

TEST(ProduktDuplikat, SpeicherVolumenUndHilfsanteilGenau) {
  auto speicher = [](double volumen, double hilfsanteil) {
    auto s = std::make_unique<CKalmSpeicher>();
    s->SpeicherArt = CKalmSpeicher::kBivalentSolar;
    s->Volumen = volumen;
    s->Hilfsanteil = hilfsanteil;
    s->GetProduktKey(L"S 300");
    return s;
  };
  const auto vorhanden = speicher(300.0, 0.5);
  // %.2f writes 300.001 as 300.00 and 0.5004 as 0.50.
  EXPECT_TRUE(IsDuplikat(*speicher(300.0, 0.5), *vorhanden));
  EXPECT_EQ(speicher(300.001, 0.5)->ProduktKey, vorhanden->ProduktKey);
  EXPECT_FALSE(IsDuplikat(*speicher(300.001, 0.5), *vorhanden));
  EXPECT_FALSE(IsDuplikat(*speicher(300.0, 0.5004), *vorhanden));
  EXPECT_FALSE(IsDuplikat(*speicher(301.0, 0.5), *vorhanden));
}

TEST(ProduktDuplikat, SolarAbsorberflaecheUndErsterKennwertGenau) {
  auto solar = [](double flaeche, double eta0) {
    auto s = std::make_unique<CKalmSolaranlage>();
    s->KollektorTyp = 1;
    s->Absorberflaeche = flaeche;
    s->SolarWert2 = eta0;
    s->GetProduktKey(L"Roehre 20");
    return s;
  };
  CKalmSolarGruppe gruppe;
  gruppe.Produkte.Add(solar(2.31, 0.64).release());
  // %.2g: 2.31 and 2.34 both give 2.3, 0.64 and 0.641 both 0.64.
  EXPECT_EQ(FindDuplikat(gruppe, *solar(2.31, 0.64)), gruppe.Produkte[0]);
  EXPECT_EQ(FindDuplikat(gruppe, *solar(2.34, 0.64)), nullptr);
  EXPECT_EQ(FindDuplikat(gruppe, *solar(2.31, 0.641)), nullptr);
}

}  // namespace
