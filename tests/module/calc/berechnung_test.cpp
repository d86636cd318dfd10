// The calculation driver: its edge cases without lines, the input normalisation, repeat runs
// and copies, the step caching, Notify(-402), all variants of a project, and the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "berechnung_fixture.h"
#include "calc/berechnung.h"
#include "calc/monatsbilanz.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/calclog.h"
#include "frame/projekt_item.h"
#include "frame/variante_ergebnis.h"
#include "model/bauteil.h"
#include "trav/regutil.h"

namespace {

int Status(const CKalmVariante& v, enRechenStatus s) { return v.m_nRechenStatus[StatusIndex(s)]; }

// The results a run leaves, compared whole between two runs or a variant and its copy.
struct Ergebnisse {
  double werte[14];
  double monate[13][12];
  std::vector<double> bauteile;
  int fehler;
  int status[8];

  static Ergebnisse Von(CKalmVariante& v) {
    Ergebnisse e{};
    const double w[] = {v.m_dHT, v.m_dHTSumme, v.m_dHTTyp12, v.m_dBilanz1, v.m_dBilanz2, v.m_dSolar1, v.m_dSolar2,
                        v.m_dQh, v.m_dqh, v.m_deP, v.m_dQP, v.m_dqp, v.m_dHTMax, v.m_dCO2};
    std::copy(std::begin(w), std::end(w), e.werte);
    std::copy(&v.m_dMonat[0][0], &v.m_dMonat[0][0] + 13 * 12, &e.monate[0][0]);
    for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
      const CKalmBauteil* bt = v.m_Bauteile.GetNext(pos);
      e.bauteile.push_back(bt->m_dTransmission);
      e.bauteile.push_back(bt->m_dSolar);
    }
    e.fehler = v.GetFehler();
    std::copy(std::begin(v.m_nRechenStatus), std::end(v.m_nRechenStatus), e.status);
    return e;
  }
  void ErwarteGleich(const Ergebnisse& o) const {
    for (int i = 0; i < 14; ++i) EXPECT_DOUBLE_EQ(werte[i], o.werte[i]) << "value " << i;
    for (int r = 0; r < 13; ++r) {
      for (int j = 0; j < 12; ++j) EXPECT_DOUBLE_EQ(monate[r][j], o.monate[r][j]) << "row " << r << " month " << j;
    }
    EXPECT_EQ(bauteile, o.bauteile);
    EXPECT_EQ(fehler, o.fehler);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(status[i], o.status[i]) << "status " << i;
  }
};

std::vector<CString> Texte() {
  std::vector<CString> t;
  for (const auto& z : kalm::host::GetRecords().outputLines) t.push_back(z.text);
  return t;
}

TEST_F(BerechnungTest, ZweiLaeufeUndEineKopieGebenDasGleiche) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["night_setback"] = true;
  CKalmVariante& v = Baue(b);
  ASSERT_TRUE(v.Calculate(true));
  const Ergebnisse erster = Ergebnisse::Von(v);
  const std::vector<CString> meldungen = Texte();
  kalm::host::ClearRecords();
  ASSERT_TRUE(v.Calculate(true));
  erster.ErwarteGleich(Ergebnisse::Von(v));
  EXPECT_EQ(Texte(), meldungen);

  kalm::host::ClearRecords();
  CKalmVariante kopie;
  CopyProElementByNode(&kopie, &v);
  for (POSITION pos = kopie.m_Bauteile.GetHeadPosition(); pos != nullptr;) kopie.m_Bauteile.GetNext(pos)->m_pVariante = &kopie;
  ASSERT_TRUE(kopie.Calculate(true));
  erster.ErwarteGleich(Ergebnisse::Von(kopie));
}

// A second Calculate(false) redoes no step; a component setter reruns H_T and Q_s, not H_V
// and Q_i. Values planted behind the setters' back show which steps ran.
TEST_F(BerechnungTest, SchritteRechnenNurNachAenderung) {
  CKalmVariante& v = Musterhaus();
  ASSERT_TRUE(v.Calculate(true));
  const double H_T = v.m_dHT, Q_s = v.m_dSolar1;
  v.m_dHT = v.m_dBilanz1 = v.m_dBilanz2 = v.m_dSolar1 = -1.0;
  ASSERT_TRUE(v.Calculate(false));
  EXPECT_EQ(v.m_dHT, -1.0);
  EXPECT_EQ(v.m_dBilanz1, -1.0);
  EXPECT_EQ(v.m_dBilanz2, -1.0);
  EXPECT_EQ(v.m_dSolar1, -1.0);

  v.m_Bauteile.GetHead()->SetAlpha(0.6);
  ASSERT_TRUE(v.Calculate(false));
  EXPECT_DOUBLE_EQ(v.m_dHT, H_T);
  EXPECT_DOUBLE_EQ(v.m_dSolar1, Q_s);
  EXPECT_EQ(v.m_dBilanz1, -1.0);
  EXPECT_EQ(v.m_dBilanz2, -1.0);
}

// Step 4 brings inputs into a state the calculation accepts, without a message.
TEST_F(BerechnungTest, EingabenWerdenAngeglichen) {
  {
    nlohmann::json b = MusterBeschreibung();
    b["variant"]["edition"] = 0;  // cooling counts under Kalm 2009 only
    CKalmVariante& v = Baue(b);
    v.m_nKuehlArt = 1;
    v.SetKuehlflaeche(200.0);  // above A_N 153.6
    v.Calculate(true);
    EXPECT_DOUBLE_EQ(v.GetKuehlflaeche(), 153.6);
  }
  TearDown();
  SetUp();
  {
    nlohmann::json b = MusterBeschreibung();
    b["variant"]["ventilation"] = 2;  // obvious leaks, in a new building
    CKalmVariante& v = Baue(b);
    v.Calculate(true);
    EXPECT_EQ(v.GetLueftungsart(), 0);
  }
  TearDown();
  SetUp();
  {
    nlohmann::json b = MusterBeschreibung();
    b["variant"]["input_method"] = 2;  // short procedure for a new building
    CKalmVariante& v = Baue(b);
    v.Calculate(true);
    EXPECT_EQ(v.enEingabeVerfahren, 0);
    EXPECT_NEAR(v.m_dHT, 120.8, 1e-9);
  }
  TearDown();
  SetUp();
  {
    nlohmann::json b = MusterBeschreibung();
    b["variant"]["building_type"] = 4;  // an office with the heating-period balance
    b["variant"]["balance"] = 0;
    CKalmVariante& v = Baue(b);
    EXPECT_FALSE(v.Calculate(true));
    EXPECT_EQ(v.m_nBilanzVerfahren, 1);
  }
}

TEST_F(BerechnungTest, NichtwohngebaeudeWirdAbgelehnt) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["building_type"] = 4;
  CKalmVariante& v = Baue(b);
  EXPECT_FALSE(v.Calculate(true));
  const auto z = Mit(" (Variante) Der Nachweis für Nichtwohngebäude ist nach Kalm 2009 / DIN V 18599 zu erbringen");
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].page, 0);
  EXPECT_EQ(v.GetFehler(), 1);
  EXPECT_EQ(v.m_dqh, 0.0);
  EXPECT_FALSE(IsCalcLogOffen());
}

TEST_F(BerechnungTest, VerbrauchsausweisFuerNeubau) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["certificate"] = 1;
  CKalmVariante& v = Baue(b);
  EXPECT_TRUE(v.Calculate(true));
  ASSERT_EQ(Mit("Der verbrauchsorientierte Energieausweis ist für Neubauten nicht geeignet.").size(), 1u);
  EXPECT_EQ(v.GetFehler(), 1);
  // Without records the consumption calculation answers true, but its block is not complete.
  EXPECT_EQ(v.m_bVerbrauchGeaendert, 0);
  EXPECT_FALSE(v.m_Verbrauch.IsVollstaendig());
}

// With the installation diagram, a diagram that lacks one of its lines stops the run before
// anything is computed; the result flags are those of the reset.
TEST_F(BerechnungTest, DiagrammOhneStrangGibtFalse) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["installation_method"] = 3;
  CKalmVariante& v = Baue(b);
  v.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] = 1;
  CKalmTrinkwasserStrang* tw = v.m_Diagramm.pTwStrang;
  v.m_Diagramm.pTwStrang = nullptr;
  EXPECT_FALSE(v.Calculate(true));
  v.m_Diagramm.pTwStrang = tw;
  for (int s : v.m_nRechenStatus) EXPECT_EQ(s, 0);
  EXPECT_EQ(v.m_dqh, 0.0);
}

// Without lines (detailed lines, none there) e(P) fails: no primary energy, no q_p requirement, no CO2. The H_T'
// requirement is still checked: under GEG 2020 it is the reference building's H_T',
// (0.28 · 181 + 1.3 · 17 + 1.8 · 2 + 0.2 · 96 + 0.6 · 0.35 · 96 = 115.74 → 115.7, + 0.05 · 392)
// / 392 = 0.34515, sharpened by 15 % while no renewable share is used; under Kalm 2009 the
// table's 0.40 W/(m²K) for a detached house, sharpened alike (0.34), kept by 120.8 / 392 = 0.308.
TEST_F(BerechnungTest, OhneStrangrechnungKeinEP) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["installation_method"] = 2;
  b["variant"].erase("diagram");
  CKalmVariante& v = Baue(b);
  ASSERT_TRUE(v.Calculate(true));
  EXPECT_EQ(Status(v, enRechenStatus::Waermebilanz), 1);
  EXPECT_EQ(Status(v, enRechenStatus::Anlage), 0);
  EXPECT_EQ(v.m_deP, 0.0);
  EXPECT_EQ(v.m_dQP, 0.0);
  EXPECT_EQ(v.m_dCO2, 0.0);
  EXPECT_EQ(Status(v, enRechenStatus::QpMax), 0);
  EXPECT_NEAR(v.m_dHTMaxTabelle, 135.3 / 392.0, 1e-9);
  EXPECT_NEAR(v.m_dHTMax, 0.85 * 135.3 / 392.0, 1e-9);
  // A second CalcEp without invalidation keeps the stored result and the final-energy list.
  const int n = v.m_Endenergie.GetCount();
  EXPECT_FALSE(v.CalcEp(true));
  EXPECT_EQ(v.m_Endenergie.GetCount(), n);

  v.SetRegelwerk(0);
  ASSERT_TRUE(v.Calculate(true));
  EXPECT_EQ(v.m_dQP, 0.0);
  EXPECT_NEAR(v.m_dHTMaxTabelle, 0.40, 1e-9);
  EXPECT_NEAR(v.m_dHTMax, 0.85 * 0.40, 1e-9);
  EXPECT_EQ(Status(v, enRechenStatus::HTStrichMaxAngewandt), 1);
}

TEST_F(BerechnungTest, Notify402RechnetDieVariante) {
  CKalmVariante& v = Musterhaus();
  CKalmDPDaten* schemata = nullptr;
  for (POSITION a = v.GetFirstChild(); a != nullptr && schemata == nullptr;) {
    CProElement* anlage = v.GetNextChild(a);
    for (POSITION p = anlage->GetFirstChild(); p != nullptr && schemata == nullptr;) {
      schemata = dynamic_cast<CKalmDPDaten*>(anlage->GetNextChild(p));
    }
  }
  ASSERT_NE(schemata, nullptr);
  EXPECT_EQ(schemata->Notify(kNotifyNeuBerechnen), 0);
  EXPECT_NEAR(v.m_dHT, 120.8, 1e-9);
  EXPECT_EQ(schemata->Notify(-1), 0);
}

// Two variants in order: the first the box, the second an office that is refused; the
// answer is the last one's.
TEST_F(BerechnungTest, AlleVariantenInReihenfolge) {
  CKalmVariante& erste = Musterhaus();
  CKalmProjektItem* projekt = GetProjektItem();
  auto* zweite = new CKalmVariante;
  projekt->AddChild(zweite);
  ASSERT_EQ(projekt->GetVariantenAnzahl(), 2);
  zweite->enAusweisArt = 0;
  zweite->SetAnlagenVerfahren(2);
  zweite->SetEingabeVerfahren(1);
  zweite->m_dSeQh = 0.0;  // its q(h) fails
  EXPECT_TRUE(CalculateAlleVarianten(projekt, true));
  EXPECT_NEAR(erste.m_dHT, 120.8, 1e-9);
  // The failed q(h), and the share sums of a variant without lines: hot water and heating
  // add up to 0, not 100 %.
  EXPECT_EQ(zweite->GetFehler(), 3);
  EXPECT_EQ(Mit("Die Anteile der Trinkwasserstränge an der Nutzfläche ergeben in der Summe nicht 100%.").size(), 1u);
  EXPECT_EQ(Mit("Die Anteile der Heizungsstränge an der Nutzfläche ergeben in der Summe nicht 100%.").size(), 1u);
  const auto z = Mit("Schnelleingabe: Der Jahres-Heizwärmebedarf ist noch nicht angegeben worden.");
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].element, zweite);
  htPrj()->setGebTyp(4);
  EXPECT_FALSE(CalculateAlleVarianten(nullptr, true));
}

// In the host's internal mode a full run writes the log; its key lines are there and every
// step left the depth where it found it.
TEST_F(BerechnungTest, ProtokollImInternenModus) {
  namespace fs = std::filesystem;
  // Built first: the diagrams come from the real root.
  CKalmVariante& v = Musterhaus();
  const fs::path wurzel = fs::path(testing::TempDir()) / "kalm-root";
  fs::create_directories(wurzel / "Kalm" / "User-Standards");
  const char* alt = std::getenv("KALM_ROOT");
  const std::string altWert = alt != nullptr ? alt : "";
  setenv("KALM_ROOT", (wurzel.string() + "/").c_str(), 1);
  const CString schluessel = L"Software\\Quorel\\Haustechnik\\Einstellungen";
  ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(1, schluessel, L"InternMode"));
  EXPECT_TRUE(v.Calculate(true));
  CRegUtil::WriteProfileIntCurUser(0, schluessel, L"InternMode");
  if (alt != nullptr) setenv("KALM_ROOT", altWert.c_str(), 1); else unsetenv("KALM_ROOT");
  EXPECT_FALSE(IsCalcLogOffen());
  EXPECT_EQ(GetLogTiefe(), 0);
  std::ifstream in(wurzel / "Kalm" / "User-Standards" / "KalmLog.txt", std::ios::binary);
  std::string roh((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;  // the ASCII of the UTF-16LE file
  for (std::size_t i = 0; i + 1 < roh.size(); i += 2) {
    if (roh[i + 1] == 0) text.push_back(roh[i]);
  }
  for (const char* zeile : {"Start der Kalm - Berechnung", "Ermittlung von q(h)", "Ermittlung von HT",
                            "H(T) = 101.2 + 0.05 * 392 + 0", "H(T) = 120.8", "H(V) = 0.34 * 0.7 * 364.8",
                            "Q(h) = 9672.6", "Ermittlung der Aufwandszahl e(P)",
                            "Ende der Berechnung"}) {
    EXPECT_NE(text.find(zeile), std::string::npos) << zeile;
  }
  // The title of a step is one tab deeper than the driver's lines, its body two.
  EXPECT_NE(text.find("\r\n\tErmittlung von q(h)"), std::string::npos);
  EXPECT_NE(text.find("\r\n\t\t\tErmittlung von HT"), std::string::npos);
}

}  // namespace
