// The efficiency classes: the table against the schemas' list, the class of a value at
// every border that matters, and the class of a demand and a consumption variant.
#include "model/effizienzklasse.h"

#include <gtest/gtest.h>

#include "../support/schema_listen.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "host/recorder.h"

namespace {

TEST(Effizienzklasse, TabelleDerNeunKlassen) {
  // Upper limits [kWh/(m²a)] of the certificate's scale, "A+" to "H".
  struct Zeile {
    const wchar_t* bezeichnung;
    float grenze;
  } const erwartet[] = {{L"A+", 30.0f},  {L"A", 50.0f},  {L"B", 75.0f},  {L"C", 100.0f},   {L"D", 130.0f},
                        {L"E", 160.0f}, {L"F", 200.0f}, {L"G", 250.0f}, {L"H", 10000.0f}};
  const CKategorieArray& tabelle = GetEnergieeffizienzklassen();
  ASSERT_EQ(tabelle.GetSize(), 9);
  EXPECT_EQ(&GetEnergieeffizienzklassen(), &tabelle) << "one table per process";
  EXPECT_EQ(GetEnergieeffizienzklassen().GetSize(), 9) << "not filled again";
  for (INT_PTR i = 0; i < 9; ++i) {
    EXPECT_EQ(tabelle[i].Bezeichnung, CString(erwartet[i].bezeichnung));
    EXPECT_EQ(tabelle[i].Grenze, erwartet[i].grenze);
  }
  // The labels are the values of both schemas' "Energieeffizienzklasse-enum", in order.
  for (const auto& datei : {kalm::test::kSchemaGEG2020, kalm::test::kSchema2016}) {
    const std::vector<CString> schema = kalm::test::SchemaEnumeration(datei, "Energieeffizienzklasse-enum");
    ASSERT_EQ(schema.size(), 9u) << datei;
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(schema[i], tabelle[static_cast<INT_PTR>(i)].Bezeichnung);
  }
  const Kategorie leer;
  EXPECT_EQ(leer.Grenze, 0.0f);
  EXPECT_TRUE(leer.Bezeichnung.IsEmpty());
  CKategorieArray eigene;
  eigene.SetSize(2);  // default elements first
  AppendEnergieeffizienzklassen(eigene);
  ASSERT_EQ(eigene.GetSize(), 11);
  EXPECT_TRUE(eigene[1].Bezeichnung.IsEmpty());
  EXPECT_EQ(eigene[2].Bezeichnung, CString(L"A+"));
  EXPECT_EQ(eigene[10].Grenze, 10000.0f);
}

TEST(Effizienzklasse, KlasseEinesWertes) {
  struct Fall {
    double wert;
    const wchar_t* klasse;
  } const faelle[] = {
      {0.0, L"A+"},     {29.99, L"A+"},   {30.0, L"A"},     // the limit itself is the next class
      {49.999, L"A"},   {50.0, L"B"},     {160.0, L"F"},    {249.9, L"G"},   {250.0, L"H"},
      {9999.9, L"H"},   {10000.0, L"H"},  {1e9, L"H"},      // no class: "H"
      {-0.001, L"H"},   {-1.0, L"H"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(GetEnergieeffizienzklasse(f.wert), CString(f.klasse)) << f.wert;
}

class EffizienzklasseVarianteTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
    htPrj()->setGebTyp(0);
    // A residential demand certificate by quick entry with A_N = 100 m².
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = 100.0;
  }
  void Berechnet(bool bilanz, bool anlage) {
    v.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] = bilanz ? 1 : 0;
    v.m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = anlage ? 1 : 0;
  }
  CKalmVariante v;
};

TEST_F(EffizienzklasseVarianteTest, BedarfAusEndUndHilfsenergieJeNutzflaeche) {
  struct Fall {
    double QE, QHE;  // [kWh/a]
    bool bilanz, anlage;
    double AN;  // [m²]
    const wchar_t* klasse;
  } const faelle[] = {
      {2000.0, 999.0, true, true, 100.0, L"A+"},    // 2999 / 100 = 29.99
      {2000.0, 1000.0, true, true, 100.0, L"A"},    // 30.00
      {24000.0, 990.0, true, true, 100.0, L"G"},    // 249.9
      {24000.0, 1000.0, true, true, 100.0, L"H"},   // 250
      {0.0, 0.0, true, true, 100.0, L"A+"},         // 0
      {2000.0, 999.0, false, true, 100.0, L"H"},    // the heat balance failed
      {2000.0, 999.0, true, false, 100.0, L"H"},    // the installation failed
      {2000.0, 999.0, true, true, 0.0, L"H"},       // no A_N
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.QE << " " << f.QHE << " " << f.bilanz << f.anlage << " " << f.AN);
    v.m_dQE = f.QE;
    v.m_dHilfsenergie = f.QHE;
    v.m_dSeAN = f.AN;
    Berechnet(f.bilanz, f.anlage);
    EXPECT_EQ(GetEnergieeffizienzklasse(v), CString(f.klasse));
  }
  EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty()) << "A_N is read quietly";
}

TEST_F(EffizienzklasseVarianteTest, VerbrauchAusDerEndenergieFuerWaerme) {
  v.enAusweisArt = 1;
  Berechnet(false, false);  // the demand flags do not matter
  sVerbrauchskennwerte& k = v.m_Verbrauch;
  k.Gueltig = 1;
  k.Warmwasser = 20.0;
  k.ZuschlagKuehlung = 0.0;
  struct Fall {
    double heizung;
    const wchar_t* klasse;
  } const faelle[] = {{9.99, L"A+"}, {10.0, L"A"}, {229.9, L"G"}, {230.0, L"H"}, {9980.0, L"H"}};
  for (const Fall& f : faelle) {
    k.Heizung = f.heizung;  // + 20 hot water
    EXPECT_EQ(GetEnergieeffizienzklasse(v), CString(f.klasse)) << f.heizung;
  }
  // Incomplete results (-1): "H".
  k.Gueltig = 0;
  k.Heizung = 10.0;
  EXPECT_EQ(GetEnergieeffizienzklasse(v), CString(L"H"));
  // Another kind of certificate has no class.
  v.enAusweisArt = 2;
  EXPECT_EQ(GetEnergieeffizienzklasse(v), CString(L"H"));
}

}  // namespace
