// The output pane's proof report on fixture variants: quick entry with A_N 200 m² (so Ve =
// 200 / 0.32 = 625 m³), q_h 60 and the results set as a calculation leaves them.
#include <map>
#include <string>
#include <vector>

#include "druck_fixture.h"
#include "frame/variante_ergebnis.h"
#include "host/recorder.h"
#include "print/nachweis_report.h"

namespace kalm::test {
namespace {

using Tabelle = std::vector<std::pair<std::string, std::string>>;
// Erwarte puts this in for a name the record does not hold, so a row can tell a name that was left
// out from one written with an empty text.
constexpr const char* kFehlt = "<none>";

// The statuses and figures are set by hand on the base variant and no calculation runs, so a test
// can combine a status with figures that would not occur together.
class NachweisReport : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    CKalmVariante& v = *b_;
    v.enAusweisArt = 0;
    v.enRegelwerk = 1;  // 2014: both tightened checks
    v.enGebaeudeZustand = 0;
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = 200.0;
    v.m_dSeQh = 60.0;
    v.m_dSeHT = 0.38;
    v.m_nWarmwasserArt = 0;
    v.m_Regenerativ.Reset();
    // Every status starts at 0 and only the four below are raised, so both tightened checks (the
    // Angewandt statuses) count as not met until a test sets them.
    for (int& s : v.m_nRechenStatus) s = 0;
    Setze(enRechenStatus::Waermebilanz, 1);
    Setze(enRechenStatus::Anlage, 1);
    Setze(enRechenStatus::HTStrichMax, 1);
    Setze(enRechenStatus::QpMax, 1);
    // The figures agree with the area and volume: 20000 / 200 = 100 and 20000 / 625 = 32; for
    // cooling 500 / 200 = 2.5 and 500 / 625 = 0.8. Change them together.
    v.m_dQP = 20000.0;
    v.m_dqp = 100.0;
    v.m_dQPVe = 32.0;
    v.m_deP = 1.25;
    v.m_dKuehlQP = 500.0;
    v.m_dKuehlQPAN = 2.5;
    v.m_dKuehlQPVe = 0.8;
    // HT' 0.38 and q_p 100 both lie between the tightened and the plain maximum (0.34 and 0.40,
    // 93.9 and 110.5), so by the numbers alone the plain check holds and the tightened one does
    // not.
    v.m_dHTMaxTabelle = 0.40;
    v.m_dHTMax = 0.34;
    v.m_dqpMax = 110.5;
    v.m_dqpMaxAngewandt = 93.9;
    v.m_nKuehlArt = 0;
    v.m_dKuehlflaeche = 0.0;
    kalm::host::ClearRecords();
  }
  void Setze(enRechenStatus s, int wert) { b_->m_nRechenStatus[StatusIndex(s)] = wert; }
  // The report's inner record.
  std::map<std::string, std::string> Bericht() {
    // The report is built again on each call, so a case sees the changes made just before it.
    ShowNachweisReport(b_);
    const CDataTree* innen = b_->m_Druckbaum.GetChild(0) != nullptr ? b_->m_Druckbaum.GetChild(0)->GetChild(0) : nullptr;
    return Werte(innen);
  }
  static std::string Bild(const char* datei) { return (htGetRootPath() + L"Kalm\\Support\\").ToUtf8() + datei; }
  // Checks only the names listed. The map holds one value per name, so order and repeated names
  // have to be tested on the record itself.
  void Erwarte(const Tabelle& soll, const char* fall) {
    const auto ist = Bericht();
    for (const auto& [name, wert] : soll) {
      const auto it = ist.find(name);
      EXPECT_EQ(it == ist.end() ? kFehlt : it->second, wert) << fall << ": " << name;
    }
  }
};

// A calculated new building: every figure, both checks met and both tightened checks (no
// renewables: 15 %), handed to the pane with the proof layout; each call builds anew.
TEST_F(NachweisReport, CalculatedNewBuilding) {
  const std::string met = Bild("NachweisErbracht.bmp"), nicht = Bild("NachweisNichtErbracht.bmp");
  // Opposite statuses give one failed and one met check. Sign and picture follow the status, not
  // the numbers: the Qp row below reads 100.00 ≤ 93.90 and still gets the picture for met.
  Setze(enRechenStatus::HTStrichMaxAngewandt, 0);
  Setze(enRechenStatus::QpMaxAngewandt, 1);
  ShowNachweisReport(b_);
  ShowNachweisReport(b_);
  const CDataTree& baum = b_->m_Druckbaum;
  ASSERT_EQ(baum.GetChildCount(), 1);
  ASSERT_EQ(baum.GetChild(0)->GetChildCount(), 1);
  // The two outer levels only carry structure; all values sit in the inner record.
  EXPECT_EQ(baum.GetValueCount() + baum.GetChild(0)->GetValueCount(), 0);
  const auto& rec = kalm::host::GetRecords();
  EXPECT_EQ(rec.reportMask, htGetRootPath() + L"Kalm\\Support\\KalmQpNachweisReport.prx");
  // Compares addresses: the pane is given the variant's own tree, not a copy.
  EXPECT_EQ(rec.reportTree, &baum);

  // A list instead of the map, because the order counts and QPCV is written twice: first 0.80 with
  // the other figures, then "-" with the cooling rows.
  std::vector<std::pair<std::string, std::string>> ist;
  for (const CDataTree::Value& w : baum.GetChild(0)->GetChild(0)->GetValues()) ist.emplace_back(w.Name.ToUtf8(), w.Text.ToUtf8());
  const std::vector<std::pair<std::string, std::string>> soll = {
      {"REGENERATIV", "Regenerative Energie(n):\nKeine erneuerbaren Energien\nVerwendung: keine"},
      {"QP", "20000"},
      {"QPB", "100.00"},
      {"QPBV", "32.00"},
      {"QH", "12000"},  // 200 x 60
      {"QW", "2500"},   // 200 x 12.5
      {"QHB", "60.00"},
      {"QWB", "12.50"},
      {"QHBV", "19.20"},  // 12000 / 625
      {"QWBV", "4.00"},
      {"QPCV", "0.80"},
      {"EP", "1.25"},
      {"HT_PRUEFUNG", "HT' = 0.38 W/(m\u00b2K)  \u2264  HT'max = 0.40 W/(m\u00b2K) "},
      {"NACHWEISHT1_BMP", met},
      {"NACHWEISHT2_BMP", nicht},
      {"HT_PRUEFUNG2", "HT' = 0.38 W/(m\u00b2K)  >  HT'max = 0.34 W/(m\u00b2K)              15.0% versch\u00e4rfte Anforderung"},
      {"QPC", "-"},  // no cooled area
      {"QPCA", "-"},
      {"QPCV", "-"},
      {"QP_PRUEFUNG", "Qp = 100.00 kWh/(m\u00b2a)  \u2264  Qp,max = 110.50 kWh/(m\u00b2a) "},
      {"NACHWEISQP1_BMP", met},
      {"QP_PRUEFUNG2", "Qp = 100.00 kWh/(m\u00b2a)  \u2264  Qp,max = 93.90 kWh/(m\u00b2a)    15.0% versch\u00e4rfte Anforderung"},
      {"NACHWEISQP2_BMP", met},
  };
  EXPECT_EQ(ist, soll);
}

// The Parts' edge cases, each on the fixture changed as the case says.
TEST_F(NachweisReport, EdgeCases) {
  // The blocks run in order on one variant and put back most of what they change. What stays set
  // carries over, so check the later blocks before moving or adding one.
  const std::string met = Bild("NachweisErbracht.bmp"), nicht = Bild("NachweisNichtErbracht.bmp");
  {
    // EP survives because the installation status is still 1. The first check's picture is written
    // empty, while the names of the second check are missing altogether.
    Setze(enRechenStatus::Waermebilanz, 0);
    Erwarte({{"QP", "-"}, {"QPB", "-"}, {"QPBV", "-"}, {"QH", "-"}, {"QW", "-"}, {"QHB", "-"}, {"QWB", "-"},
             {"EP", "1.25"}, {"HT_PRUEFUNG", "Fehlende Angaben, siehe Protokoll."},
             {"QP_PRUEFUNG", "Fehlende Angaben, siehe Protokoll."}, {"NACHWEISHT1_BMP", ""}, {"NACHWEISQP1_BMP", ""},
             {"HT_PRUEFUNG2", kFehlt}, {"NACHWEISHT2_BMP", kFehlt}, {"QHBV", kFehlt}, {"QWBV", kFehlt},
             {"QPC", kFehlt}, {"QPCA", kFehlt}, {"QPCV", kFehlt}, {"QP_PRUEFUNG2", kFehlt},
             {"NACHWEISQP2_BMP", kFehlt}, {"HINWEISTEXT", kFehlt}},
            "heat balance failed");
    Setze(enRechenStatus::Waermebilanz, 1);
  }
  {
    // The reverse case: the heat balance still holds, so QH stays while QP and EP become "-". The
    // building type belongs to the project, not the variant, and has to be set back as well.
    Setze(enRechenStatus::Anlage, 0);
    htPrj()->setGebTyp(kBuero);
    Erwarte({{"QP", "-"}, {"QH", "12000"}, {"EP", "-"}, {"QPC", "-"},
             {"QP_PRUEFUNG", "Der Nachweis f\u00fcr Nichtwohngeb\u00e4ude ist nach Kalm 2009/ DIN V 18599 zu erbringen"},
             {"NACHWEISQP1_BMP", ""}, {"QP_PRUEFUNG2", kFehlt}},
            "installation failed, non-residential");
    htPrj()->setGebTyp(kEinfamilienhaus);
    Setze(enRechenStatus::Anlage, 1);
  }
  {
    // The 40 % appears only as a note; the maxima print as stored, 0.40 and 110.50, without
    // another increase.
    b_->enGebaeudeZustand = 1;
    Erwarte({{"HT_PRUEFUNG", "HT' = 0.38 W/(m\u00b2K)  \u2264  HT'max = 0.40 W/(m\u00b2K)        Bestand: HT'max + 40%"},
             {"QP_PRUEFUNG", "Qp = 100.00 kWh/(m\u00b2a)  \u2264  Qp,max = 110.50 kWh/(m\u00b2a)        Bestand: Qp,ref + 40%"},
             {"HT_PRUEFUNG2", "Keine versch\u00e4rfte HT'-Pr\u00fcfung erforderlich"}, {"NACHWEISHT2_BMP", ""},
             {"QP_PRUEFUNG2", "Keine versch\u00e4rfte Qp-Pr\u00fcfung erforderlich"}, {"NACHWEISQP2_BMP", ""},
             {"HINWEISTEXT", "Weitere Hinweise siehe Protokoll!"}},
            "existing");
    // The test has not cleared the recorder since SetUp, so a count of 1 also shows that the
    // earlier cases left no such notice.
    int kommentare = 0;
    for (const auto& z : kalm::host::GetRecords().outputLines) {
      if (z.kind == kalm::host::OutputKind::Comment && z.text.Find(b_->Bezeichnung()) >= 0) ++kommentare;
    }
    EXPECT_EQ(kommentare, 1) << "the notice in the pane";
    b_->enGebaeudeZustand = 0;
  }
  {
    // Only the printed percentage follows the renewables; the limits stay at the stored 0.34 and
    // 93.90. The Qp status is still 0 from SetUp, hence the ">".
    b_->m_Regenerativ.Erfuellung[0] = 40.0;  // 0.15 x 0.6 = 9 %
    Setze(enRechenStatus::HTStrichMaxAngewandt, 1);
    Erwarte({{"HT_PRUEFUNG2", "HT' = 0.38 W/(m\u00b2K)  \u2264  HT'max = 0.34 W/(m\u00b2K)              9.0% versch\u00e4rfte Anforderung"},
             {"NACHWEISHT2_BMP", met},
             {"QP_PRUEFUNG2", "Qp = 100.00 kWh/(m\u00b2a)  >  Qp,max = 93.90 kWh/(m\u00b2a)    9.0% versch\u00e4rfte Anforderung"},
             {"NACHWEISQP2_BMP", nicht}},
            "renewables 40 %");
    b_->m_Regenerativ.Erfuellung[0] = 100.0;
    Setze(enRechenStatus::Regenerativ, 1);
    Erwarte({{"HT_PRUEFUNG2", "Keine versch\u00e4rfte HT'-Pr\u00fcfung erforderlich"},
             {"QP_PRUEFUNG2", "Keine versch\u00e4rfte Qp-Pr\u00fcfung erforderlich"}},
            "renewables 100 %");
    Setze(enRechenStatus::Regenerativ, 0);
    // Without the reset the next block would not print the full 15.0 % again.
    b_->m_Regenerativ.Reset();
  }
  {
    // Relies on HTStrichMaxAngewandt still being 1 from the block above. The tightened Qp names
    // are written empty here, not left out.
    b_->enRegelwerk = 2;
    Erwarte({{"HT_PRUEFUNG2", "HT' = 0.38 W/(m\u00b2K)  \u2264  HT'max = 0.34 W/(m\u00b2K)              15.0% versch\u00e4rfte Anforderung"},
             {"QP_PRUEFUNG2", ""}, {"NACHWEISQP2_BMP", ""}},
            "GEG 2020");
    b_->enRegelwerk = 1;
  }
  {
    b_->enEingabeVerfahren = 2;
    b_->m_dKvAN = 200.0;
    // A missing plain maximum outweighs the tightened status, which is still 1: both HT' texts ask
    // for another proof.
    Setze(enRechenStatus::HTStrichMax, 0);
    Erwarte({{"HT_PRUEFUNG", "HT' Nachweis muss anderweitig erbracht werden. Bitte Protokoll beachten."},
             {"NACHWEISHT1_BMP", nicht},
             {"HT_PRUEFUNG2", "HT' Nachweis (+15%) muss anderweitig erbracht werden. Bitte Protokoll beachten."}},
            "short procedure");
    // A maximum of 0 counts as none, although the QpMax status is still 1.
    b_->m_dqpMax = 0.0;
    b_->m_dqpMaxAngewandt = 0.0;
    Erwarte({{"QP_PRUEFUNG", "Qp Nachweis muss anderweitig erbracht werden. Bitte Protokoll beachten."},
             {"QP_PRUEFUNG2", "Qp Nachweis (+15%) muss anderweitig erbracht werden. Bitte Protokoll beachten."}},
            "no q_p maximum");
    b_->m_dqpMax = 110.5;
    b_->m_dqpMaxAngewandt = 93.9;
    b_->enEingabeVerfahren = 1;
    Setze(enRechenStatus::HTStrichMax, 1);
  }
  {
    // The twin gets neither the note for existing buildings nor the closing hint, and its
    // REGENERATIV text is empty until the hot-water case below fills it.
    b_->enGebaeudeZustand = 2;
    b_->m_bIstReferenz = 1;
    Erwarte({{"REGENERATIV", ""},
             {"HT_PRUEFUNG", "HT' = 0.38 W/(m\u00b2K)  \u2264  HT'max = 0.40 W/(m\u00b2K) "},
             {"QP_PRUEFUNG", "Qp = 100.00 kWh/(m\u00b2a)  \u2264  Qp,max = 110.50 kWh/(m\u00b2a) "},
             {"HINWEISTEXT", kFehlt}},
            "twin");
    // Mostly electric hot water in 2009 with the project's allowance of 10.9 kWh/(m²a).
    item_->m_bElektrWarmwasserReferenz = 1;
    b_->enRegelwerk = 0;
    b_->m_nWarmwasserArt = 1;
    Erwarte({{"REGENERATIV", "Bei \u00fcberwiegend el. Trinkwassererw\u00e4rmung: Qp,max = 110.50 - 10.9 = 99.60 kWh/(m\u00b2a)"}},
            "twin, electric hot water");
    b_->enRegelwerk = 1;
    b_->m_bIstReferenz = 0;
    b_->enGebaeudeZustand = 0;
  }
  {
    b_->enRegelwerk = 0;  // cooling counts in 2009 only
    // Kind and area are both set here; with both at 0, as in SetUp, the three rows print "-".
    b_->m_nKuehlArt = 1;
    b_->m_dKuehlflaeche = 50.0;
    Erwarte({{"QPC", "500"}, {"QPCA", "2.50"}, {"QPCV", "0.80"}}, "cooled area");
    // A failed installation blanks the cooling rows despite the cooled area. As the last case it
    // restores nothing.
    Setze(enRechenStatus::Anlage, 0);
    Erwarte({{"QPC", "-"}, {"QPCA", "-"}, {"QPCV", "-"}}, "cooled area, installation failed");
  }
}

// A null variant changes nothing; a string list afterwards replaces the layout in the pane.
TEST_F(NachweisReport, NullVariantAndReplacement) {
  // Fills the pane first, so that the null call has a report it could wrongly clear.
  ShowNachweisReport(b_);
  ShowNachweisReport(nullptr);
  EXPECT_FALSE(kalm::host::GetRecords().reportMask.IsEmpty());
  EXPECT_FALSE(kalm::host::GetReportArea().mask.IsEmpty());
  // The pane keeps the address of this local list, so the list must live until the next report
  // replaces it.
  CStringList links, rechts;
  links.AddTail(L"a");
  CAusgabePage::SetReportStringList(links, rechts);
  EXPECT_TRUE(kalm::host::GetRecords().reportMask.IsEmpty());
  EXPECT_TRUE(kalm::host::GetReportArea().mask.IsEmpty());
  EXPECT_EQ(kalm::host::GetReportArea().links, &links);
  // Switching back has to drop the list pointer in the pane and the recorded links, or the pane
  // would keep pointing at a local of this test.
  ShowNachweisReport(b_);
  EXPECT_EQ(kalm::host::GetReportArea().links, nullptr);
  EXPECT_TRUE(kalm::host::GetRecords().reportLinks.empty());
}

}  // namespace
}  // namespace kalm::test
