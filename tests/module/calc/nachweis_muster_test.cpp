// The output pane's proof report of the calculated sample box (kalm calc: Q_P 16511.6
// kWh/a, q_P 107.50, e_P 1.424, H_T' 0.308 against 0.345 and, tightened by 15 % for want of
// renewables, 0.293).
#include "berechnung_fixture.h"
#include "print/nachweis_report.h"
#include "trav/datatree.h"

namespace {

// The texts come from the variant's print tree, so they are the rounded ones: 16511.6 reads 16512,
// 1.424 reads 1.42. Calculate has to run before the report is shown.
TEST_F(BerechnungTest, ProofReportOfTheSampleBox) {
  CKalmVariante& v = Musterhaus();
  ASSERT_TRUE(v.Calculate(true));
  ShowNachweisReport(&v);
  ASSERT_NE(v.m_Druckbaum.GetChild(0), nullptr);
  const CDataTree* r = v.m_Druckbaum.GetChild(0)->GetChild(0);
  ASSERT_NE(r, nullptr);
  auto wert = [&](const wchar_t* name) {
    CString t = L"<none>";
    r->GetValue(name, t);
    return t.ToUtf8();
  };
  const std::string support = (htGetRootPath() + L"Kalm\\Support\\").ToUtf8();
  EXPECT_EQ(wert(L"QP"), "16512");
  EXPECT_EQ(wert(L"QPB"), "107.50");
  EXPECT_EQ(wert(L"EP"), "1.42");
  EXPECT_EQ(wert(L"QPBV"), "34.40");  // 16511.6 / 480
  EXPECT_EQ(wert(L"QP_PRUEFUNG2"), "") << "GEG 2020";
  // rfind from position 0 returns 0 just when the text starts with this prefix; the limit behind
  // it is not compared.
  EXPECT_EQ(wert(L"HT_PRUEFUNG").rfind("HT' = 0.31 W/(m\u00b2K)  \u2264  HT'max = ", 0), 0u) << wert(L"HT_PRUEFUNG");
  EXPECT_EQ(wert(L"NACHWEISHT1_BMP"), support + "NachweisErbracht.bmp");
  // The tightened limit is 0.85 · 0.345 = 0.293, so the 0.308 that passes the first comparison
  // fails this one.
  EXPECT_EQ(wert(L"HT_PRUEFUNG2"),
            "HT' = 0.31 W/(m\u00b2K)  >  HT'max = 0.29 W/(m\u00b2K)              15.0% versch\u00e4rfte Anforderung");
  EXPECT_EQ(wert(L"NACHWEISHT2_BMP"), support + "NachweisNichtErbracht.bmp");
  EXPECT_EQ(wert(L"NACHWEISQP1_BMP"), support + "NachweisNichtErbracht.bmp");
  EXPECT_EQ(kalm::host::GetRecords().reportTree, &v.m_Druckbaum);
}

}  // namespace
