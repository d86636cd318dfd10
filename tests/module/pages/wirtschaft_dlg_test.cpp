// The economy dialog on a two-variant copy of the box house and the mean-value calculator,
// each played through the modal script: the grid's cells against the hand-computed pair of
// the economy calculation, its edit rules, the period, the input aids with their nested runs
// (calculator; energy-cost dialog and fuel table on a "Kosten.dat" of the test's own).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "QHTBase.h"
#include "calc/strang_schleifen.h"
#include "calc/wirtschaftlichkeit.h"
#include "frame/brennstoffkosten_datei.h"
#include "frame/projekt_item.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "kosten_root.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "modul_fixture.h"
#include "pages/brennstoff_dlg.h"
#include "pages/calculator_dlg.h"
#include "pages/energiekosten_dlg.h"
#include "pages/wirtschaft_dlg.h"
#include "quogrid_driver.h"

namespace {

using kalm::pages::testing::MessageTexts;

// Texts compared as UTF-8, so that a failure shows them.
#define EXPECT_TEXT(text, expected) EXPECT_EQ(CString(text).ToUtf8(), CString(expected).ToUtf8())

using kalm::calc::enWirtschaft;
using kalm::calc::WirtIndex;
using kalm::pages::testing::BoxHausTest;

constexpr UINT kGrid = 5267;

CString Text(CWnd& d, int id) {
  CString t;
  if (id == 0)
    d.GetWindowText(t);
  else
    d.GetDlgItemText(id, t);
  return t;
}

double& W(CKalmVariante* v, enWirtschaft w) { return v->m_dWirtErgebnis[WirtIndex(w)]; }

class WirtschaftDlgTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    projekt = GetProjektItem();
    ASSERT_NE(projekt, nullptr);
    while (projekt->GetVariantenAnzahl() < 2) ASSERT_NE(projekt->AddChild(nullptr), nullptr);
    basis = projekt->GetVariante(0);
    variante = projekt->GetVariante(1);
    projekt->m_nBasisIndex = 0;
    projekt->m_nZeitraum = 20;
    basis->SetBezeichnung(L"Bestand");
    variante->SetBezeichnung(L"Saniert");
    // The hand-computed pair of the economy calculation: heating 25000 and 15000 kWh/a, hot
    // water 3000 kWh/a, auxiliary 500 kWh/a, 0.08 and 0.30 €/kWh, the variant with 10000 €
    // investment and 100 €/a maintenance, default rates and interest.
    for (CKalmVariante* v : {basis, variante}) Gleich(v);
    basis->m_dHzWert[E()] = 25000.0;
    variante->m_dHzWert[E()] = 15000.0;
    W(variante, enWirtschaft::Investition) = 10000.0;
    W(variante, enWirtschaft::Unterhalt) = 100.0;
  }
  static int E() { return SummenIndex(enStrangSumme::Endenergie); }
  // The inputs every variant of the pair shares.
  static void Gleich(CKalmVariante* v) {
    for (double& w : v->m_dWirtErgebnis) w = 0.0;
    v->m_dRate1 = 0.03;
    v->m_dRate2 = 0.03;
    v->m_dRate3 = 0.02;
    v->m_dKapitalzins = 0.06;
    v->m_dPreisHeizung = 0.08;
    v->m_dPreisWarmwasser = 0.08;
    v->m_dPreisLueftung = 0.08;
    v->m_dPreisStrom = 0.30;
    for (double* werte : {v->m_dHzWert, v->m_dTwWert, v->m_dLuWert}) werte[E()] = 0.0;
    v->m_dTwWert[E()] = 3000.0;
    v->m_dHilfsenergie = 500.0;
    v->m_nKuehlArt = 0;
    v->SetKuehlflaeche(0.0);
  }

  // Runs the economy dialog, played by drive; its result.
  INT_PTR Lauf(const std::function<void(CWirtschaftDlg&, kalm::ui::Driver&, kalm::ui::GridDriver&)>& drive,
               CKalmProjektItem* p = nullptr) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWirtschaftDlg), [&](CDialog& d) {
      auto& w = dynamic_cast<CWirtschaftDlg&>(d);
      // Room for all sixteen columns, below the groups.
      CRect rect;
      w.m_Grid.GetWindowRect(&rect);
      w.ScreenToClient(&rect);
      w.MoveWindow(0, 0, 2000, rect.bottom + 100);
      w.m_Grid.MoveWindow(rect.left, rect.top, 1900, rect.Height());
      kalm::ui::Driver driver(d);
      kalm::ui::GridDriver grid(driver, kGrid);
      drive(w, driver, grid);
    });
    CModulResourceGuard guard;
    CWirtschaftDlg dlg(p != nullptr ? p : projekt);
    return dlg.DoModal();
  }

  CKalmProjektItem* projekt = nullptr;
  CKalmVariante* basis = nullptr;
  CKalmVariante* variante = nullptr;
};

// The pair by hand (default rates r_E = r_S = 0.03, r_U = 0.02, i = 0.06, T = 20):
//   a = 0.06 / (1 - 1.06^-20) = 0.0871846, b(0.03) = 1.307627, b(0.02) = 1.193138;
//   base total 1.307627 (0.08 28000 + 0.30 500) = 3125.23 -> "3125";
//   variant 1.307627 1590 + 0.0871846 10000 + 1.193138 100 = 3070.29 -> "3070";
//   difference 3125.23 - 3070.29 = 54.94 -> "55"; payback 18.45 a on the 0.01 a grid,
//   whose double lies just below 18.45 -> "18.4".
TEST_F(WirtschaftDlgTest, TheRowsOfTheBaseAndTheVariant) {
  const INT_PTR r = Lauf([&](CWirtschaftDlg& d, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    EXPECT_TEXT(Text(d, 0), L"Wirtschaftlichkeit - Ausgangsvariante: Bestand");
    EXPECT_TEXT(Text(d, 5071), L"20");
    EXPECT_TEXT(Text(d, 5070), L"");
    EXPECT_EQ(grid.Grid().GetRowCount(), 2);
    EXPECT_EQ(grid.Grid().GetColumnCount(), 16);
    EXPECT_FALSE(grid.Grid().UsesF5F6());
    EXPECT_EQ(grid.Read(0, 0).nValue, 1);
    EXPECT_EQ(grid.Read(0, 1).nValue, 0);
    // Drawn: the check (image 1 of the column's list) on the base row, nothing (image 0) below.
    EXPECT_EQ(grid.Grid().GetCell(0, 0).image, 1);
    EXPECT_EQ(grid.Grid().GetCell(0, 1).image, 0);
    EXPECT_TEXT(grid.Text(1, 0), L"Bestand");
    EXPECT_TEXT(grid.Text(1, 1), L"Saniert");
    EXPECT_TEXT(grid.Text(2, 1), L"10000");
    EXPECT_EQ(grid.Read(3, 1).dValue, 6.0);
    EXPECT_TEXT(grid.Text(4, 1), L"0.080");
    EXPECT_TEXT(grid.Text(9, 1), L"0.300");
    EXPECT_TEXT(grid.Text(11, 1), L"100");
    EXPECT_NEAR(grid.Read(12, 1).dValue, 2.0, 1e-12);
    EXPECT_TEXT(grid.Text(13, 0), L"3125");
    EXPECT_TEXT(grid.Text(13, 1), L"3070");
    EXPECT_TEXT(grid.Text(14, 0), L"---");
    EXPECT_TEXT(grid.Text(15, 0), L"---");
    EXPECT_TEXT(grid.Text(14, 1), L"55");
    EXPECT_TEXT(grid.Text(15, 1), L"18.4");
    // The first variant's figures; 871.85 capital costs, 1.307627 1590 = 2079.13 energy
    // costs and 1.193138 100 = 119.31 maintenance costs of the variant when its row is
    // entered.
    EXPECT_TEXT(Text(d, 5270), L"Endenergie - Bestand");
    EXPECT_TEXT(Text(d, 5066), L"25000");
    EXPECT_TEXT(Text(d, 5068), L"3000");
    EXPECT_TEXT(Text(d, 5069), L"500");
    EXPECT_FALSE(d.GetDlgItem(5291)->IsWindowEnabled());
    ASSERT_TRUE(grid.Click(9, 1));
    EXPECT_TEXT(Text(d, 5271), L"Kosten - Saniert");
    EXPECT_TEXT(Text(d, 5072), L"872");
    EXPECT_TEXT(Text(d, 5073), L"2079");
    EXPECT_TEXT(Text(d, 5074), L"119");
    EXPECT_TEXT(Text(d, 5075), L"1590");
    // An aid on the price column, none on "Zusatz".
    EXPECT_TRUE(d.GetDlgItem(5291)->IsWindowEnabled());
    EXPECT_TEXT(Text(d, 5276), L"F8 - Eingabehilfe");
    // Into a figure of the groups: no aid there.
    ASSERT_TRUE(driver.Focus(5073));
    EXPECT_FALSE(d.GetDlgItem(5291)->IsWindowEnabled());
    EXPECT_TEXT(Text(d, 5276), L"");
    ASSERT_TRUE(grid.Click(9, 1));
    EXPECT_TRUE(d.GetDlgItem(5291)->IsWindowEnabled());
    ASSERT_TRUE(grid.Click(7, 1));
    EXPECT_FALSE(d.GetDlgItem(5291)->IsWindowEnabled());
    EXPECT_TEXT(Text(d, 5276), L"");
    // F8 there opens nothing (a strict script would fault on any dialog).
    grid.Key(VK_F8);
    // Rows are neither inserted nor deleted.
    EXPECT_FALSE(grid.SendNotify(QGN_INSERTROW, 0, 2));
    EXPECT_FALSE(grid.SendNotify(QGN_DELETEROWS, 1, 1));
    EXPECT_EQ(projekt->GetVariantenAnzahl(), 2);
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(kalm::ui::DialogRuns().size(), 1u);
}

// A variant with the base's energy and no investment is not dearer: "o.Invest"; one dearer
// than the base in every year never pays back within the 20 years: "> 20".
TEST_F(WirtschaftDlgTest, NoInvestmentAndNeverPaidBack) {
  variante->m_dHzWert[E()] = 25000.0;
  W(variante, enWirtschaft::Investition) = 0.0;
  W(variante, enWirtschaft::Unterhalt) = 0.0;
  ASSERT_NE(projekt->AddChild(nullptr), nullptr);
  CKalmVariante* teuer = projekt->GetVariante(2);
  Gleich(teuer);
  teuer->m_dHzWert[E()] = 30000.0;
  W(teuer, enWirtschaft::Investition) = 10000.0;
  const INT_PTR r = Lauf([&](CWirtschaftDlg&, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    EXPECT_TEXT(grid.Text(15, 1), L"o.Invest");
    EXPECT_TEXT(grid.Text(15, 2), L"> 20");
    ASSERT_TRUE(driver.Click(IDCANCEL));
  });
  EXPECT_EQ(r, IDCANCEL);
}

// The typed edits as their rules say: 31 % refused with its message and the stored 0.06
// kept; 5 stored as 0.05, every row calculated again, the project marked; investment 0
// accepted (no investment: "o.Invest"), a negative one refused; Cancel keeps what was stored.
TEST_F(WirtschaftDlgTest, TypedEditsStoredOrRefusedByTheirRules) {
  const INT_PTR r = Lauf([&](CWirtschaftDlg&, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    const CString meldungB = L"F\u00fcr die Kapitalzinsen sind nur Werte\nim Bereich von 0 bis 30 zul\u00e4ssig.";
    ASSERT_TRUE(grid.Type(3, 1, L"31"));
    EXPECT_EQ(MessageTexts(), std::vector<CString>{meldungB});
    EXPECT_DOUBLE_EQ(variante->m_dKapitalzins, 0.06);
    EXPECT_EQ(grid.Read(3, 1).dValue, 6.0);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);

    // i = 0.05: a = 0.05 / (1 - 1.05^-20) = 0.0802426, b(0.03) = (1 - (1.03/1.05)^20) 1.03 / 0.02 a
    // = 1.3856... so the variant's total 1.385640 1590 + 802.43 + b(0.02) 100 rises above
    // 3070: the row shows the fresh total, the base row stays 3125.
    kalm::mfc::ClearMessageBoxes();
    W(basis, enWirtschaft::Gesamtkosten) = 0.0;  // stale on purpose: every row is run again
    ASSERT_TRUE(grid.Type(3, 1, L"5"));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_DOUBLE_EQ(variante->m_dKapitalzins, 0.05);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
    EXPECT_NEAR(W(basis, enWirtschaft::Gesamtkosten), 3125.23, 0.005);
    EXPECT_NEAR(W(variante, enWirtschaft::Kapitalkosten), 802.43, 0.005);
    EXPECT_TEXT(grid.Text(13, 0), L"3125");
    EXPECT_NE(grid.Text(13, 1), CString(L"3070"));

    // The same number again changes nothing.
    ASSERT_TRUE(grid.Type(3, 1, L"5"));
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);

    const struct {
      int col;
      const wchar_t* text;
      const wchar_t* meldung;
    } verweigert[] = {
        {2, L"-1", L"F\u00fcr die Investition sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig."},
        {4, L"-0.01", L"F\u00fcr die spez. Kosten sind nur Werte gr\u00f6\u00dfer/ gleich Null zul\u00e4ssig."},
        {7, L"-5", L"F\u00fcr die Zusatzkosten sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig."},
        {8, L"30.5", L"F\u00fcr die Teuerungsrate sind nur Werte\nim Bereich von 0 bis 30 zul\u00e4ssig."},
        {11, L"-100", L"F\u00fcr die Wartungskosten sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig."},
    };
    for (const auto& f : verweigert) {
      SCOPED_TRACE(f.col);
      kalm::mfc::ClearMessageBoxes();
      const CString vorher = grid.Text(f.col, 1);
      ASSERT_TRUE(grid.Type(f.col, 1, f.text));
      EXPECT_EQ(MessageTexts(), std::vector<CString>{CString(f.meldung)});
      EXPECT_EQ(grid.Text(f.col, 1), vorher);
    }
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
    EXPECT_DOUBLE_EQ(W(variante, enWirtschaft::Investition), 10000.0);

    // 0 is accepted where the messages say "größer Null".
    kalm::mfc::ClearMessageBoxes();
    ASSERT_TRUE(grid.Type(11, 1, L"0"));
    ASSERT_TRUE(grid.Type(2, 1, L"0"));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(W(variante, enWirtschaft::Investition), 0.0);
    EXPECT_TEXT(grid.Text(15, 1), L"o.Invest");
    ASSERT_TRUE(driver.Click(IDCANCEL));
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_DOUBLE_EQ(variante->m_dKapitalzins, 0.05);
  EXPECT_EQ(W(variante, enWirtschaft::Investition), 0.0);
}

// Period 0 is accepted: every factor is 0, so every total is 0, every difference 0 and no
// variant pays back within "> 0"; a negative period is refused and not stored.
TEST_F(WirtschaftDlgTest, ThePeriod) {
  const INT_PTR r = Lauf([&](CWirtschaftDlg&, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    ASSERT_TRUE(driver.Type(5071, L"0"));
    driver.Leave();
    EXPECT_EQ(projekt->m_nZeitraum, 0);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
    EXPECT_TEXT(grid.Text(13, 0), L"0");
    EXPECT_TEXT(grid.Text(13, 1), L"0");
    EXPECT_TEXT(grid.Text(14, 0), L"---");
    EXPECT_TEXT(grid.Text(14, 1), L"0");
    EXPECT_TEXT(grid.Text(15, 1), L"> 0");
    EXPECT_TRUE(MessageTexts().empty());

    for (const wchar_t* falsch : {L"-1", L"zwanzig"}) {
      SCOPED_TRACE(CString(falsch).ToUtf8());
      kalm::mfc::ClearMessageBoxes();
      ASSERT_TRUE(driver.Type(5071, falsch));
      driver.Leave();
      EXPECT_EQ(MessageTexts(), std::vector<CString>{CString(L"Geben Sie eine Zahl gr\u00f6\u00dfer Null ein!")});
      EXPECT_EQ(projekt->m_nZeitraum, 0);
    }
    // OK runs the same check: the dialog stays open until the period is valid.
    kalm::mfc::ClearMessageBoxes();
    EXPECT_FALSE(driver.Click(IDOK));
    EXPECT_EQ(MessageTexts().size(), 1u);
    ASSERT_TRUE(driver.Type(5071, L"15"));
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(projekt->m_nZeitraum, 15);
}

// A project without variants: an empty grid, closed normally.
TEST_F(WirtschaftDlgTest, AProjectWithoutVariants) {
  CKalmProjektItem leer;
  ASSERT_EQ(leer.GetVariantenAnzahl(), 0);
  const INT_PTR r = Lauf(
      [&](CWirtschaftDlg&, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
        EXPECT_EQ(grid.Grid().GetRowCount(), 0);
        grid.Key(VK_F8);
        ASSERT_TRUE(driver.Click(IDOK));
      },
      &leer);
  EXPECT_EQ(r, IDOK);
}

// The aids' nested runs. The interest rate from the mean-value calculator (shares 50/50 of
// 4 and 6 %/a: 5 %/a, so 0.05); the cursor moves on to the next column. The investment from
// its named amounts (1000 + 2500 = 3500 €, the first name renamed). A Cancel stores nothing
// but keeps the rows edited in place.
TEST_F(WirtschaftDlgTest, TheCalculatorAsTheAidOfRatesAndInvestment) {
  const INT_PTR r = Lauf([&](CWirtschaftDlg&, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CCalculatorDlg), [](CDialog& c) {
      kalm::ui::Driver cd(c);
      kalm::ui::GridDriver rechner(cd, 5273);
      EXPECT_TEXT(Text(c, 0), L"Mittelwert - Eingabehilfe");
      ASSERT_TRUE(rechner.Type(2, 0, L"4"));
      ASSERT_TRUE(rechner.Type(1, 0, L"50"));
      ASSERT_TRUE(rechner.Type(1, 1, L"50"));
      ASSERT_TRUE(rechner.Type(2, 1, L"6"));
      EXPECT_TEXT(Text(c, 5064), L"5.00");
      ASSERT_TRUE(cd.Click(IDOK));
    });
    ASSERT_TRUE(grid.Click(3, 1));
    grid.Key(VK_F8);
    EXPECT_DOUBLE_EQ(variante->m_dKapitalzins, 0.05);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
    EXPECT_EQ(grid.Grid().GetCurrentCol(), 4);
    EXPECT_EQ(grid.Grid().GetCurrentRow(), 1);

    // The same rows for the energy rate, cancelled: nothing stored, the rows stay edited.
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CCalculatorDlg), [](CDialog& c) {
      kalm::ui::Driver cd(c);
      kalm::ui::GridDriver rechner(cd, 5273);
      EXPECT_TEXT(rechner.Text(2, 1), L"6.00");
      ASSERT_TRUE(rechner.Type(2, 1, L"8"));
      ASSERT_TRUE(cd.Click(IDCANCEL));
    });
    ASSERT_TRUE(grid.Click(8, 1));
    ASSERT_TRUE(driver.Click(5291));
    EXPECT_DOUBLE_EQ(variante->m_dRate2, 0.03);
    EXPECT_EQ(variante->m_InvestKosten2[1], 8.0);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);

    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CCalculatorDlg), [](CDialog& c) {
      kalm::ui::Driver cd(c);
      kalm::ui::GridDriver rechner(cd, 5273);
      EXPECT_TEXT(Text(c, 0), L"Investitionssumme - Eingabehilfe");
      EXPECT_TEXT(rechner.Text(0, 0), L"Investition 1");
      ASSERT_TRUE(rechner.Type(0, 0, L"Fenster"));
      ASSERT_TRUE(rechner.Type(1, 0, L"1000"));
      ASSERT_TRUE(rechner.Type(1, 1, L"2500"));
      EXPECT_TEXT(Text(c, 5064), L"3500.00");
      ASSERT_TRUE(cd.Click(IDOK));
    });
    ASSERT_TRUE(grid.Click(2, 1));
    grid.Key(VK_F8);
    EXPECT_EQ(W(variante, enWirtschaft::Investition), 3500.0);
    EXPECT_TEXT(variante->m_InvestNamen[0], L"Fenster");
    EXPECT_TEXT(grid.Text(2, 1), L"3500");
    EXPECT_EQ(grid.Grid().GetCurrentCol(), 3);
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
}

// The electricity price from the energy-cost dialog, which opens the fuel table in turn:
// "Elektro" alone at 0.17 €/kWh (100 %) gives 0.17.
TEST_F(WirtschaftDlgTest, TheEnergyCostDialogAsTheAidOfPrices) {
  kalm::pages::testing::KostenRoot root("wirtschaft_dlg_root");
  {
    CBrennstoffkostenListe liste;
    auto* b = new Brennstoffkosten;
    b->Name = L"Elektro";
    b->Einheit = L"kWh/kWh";
    b->Index = 12;
    b->Heizwert = 1.0;
    b->Preis = 0.0;
    b->PreisKWh = 0.17;
    b->PreisEinheit = L"-";
    liste.Add(b);
    ASSERT_TRUE(WriteBrennstoffkostenFile(BrennstoffkostenPfad(kBrennstoffkostenDatei), liste));
    delete b;
  }
  const INT_PTR r = Lauf([&](CWirtschaftDlg&, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CEnergiekostenDlg), [](CDialog& e) {
      EXPECT_EQ(dynamic_cast<CEnergiekostenDlg&>(e).m_bVorschlag, 0u);
      kalm::ui::Driver ed(e);
      kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CBrennstoffDlg), [](CDialog& t) {
        kalm::ui::Driver td(t);
        kalm::ui::GridDriver tabelle(td, 5273);
        EXPECT_TEXT(tabelle.Text(0, 0), L"Elektro");
        ASSERT_TRUE(td.Click(IDCANCEL));
      });
      ASSERT_TRUE(ed.Click(5284));
      ASSERT_TRUE(ed.Pick(5026, CString(L"Elektro")));
      ASSERT_TRUE(ed.Click(IDOK));
    });
    ASSERT_TRUE(grid.Click(9, 1));
    grid.Key(VK_F8);
    EXPECT_DOUBLE_EQ(variante->m_dPreisStrom, 0.17);
    EXPECT_TEXT(grid.Text(9, 1), L"0.170");
    EXPECT_EQ(grid.Grid().GetCurrentCol(), 10);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(projekt->m_Brennstoffkosten.GetSize(), 0) << "the table emptied with the energy-cost dialog";
}

// The calculator alone, by the vectors of its rules.
class CalculatorDlgTest : public BoxHausTest {
 protected:
  // Runs the calculator in the mode over the rows, played by drive.
  INT_PTR Lauf(int modus, const std::function<void(CCalculatorDlg&, kalm::ui::Driver&, kalm::ui::GridDriver&)>& drive) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CCalculatorDlg), [&](CDialog& d) {
      auto& c = dynamic_cast<CCalculatorDlg&>(d);
      kalm::ui::Driver driver(d);
      kalm::ui::GridDriver grid(driver, 5273);
      drive(c, driver, grid);
    });
    CModulResourceGuard guard;
    CCalculatorDlg dlg;
    dlg.m_nModus = modus;
    dlg.m_pWerte = werte;
    dlg.m_pAnteile = modus == CCalculatorDlg::Investitionen ? nullptr : anteile;
    for (int i = 1; i <= 6; ++i) {
      CString name;
      name.Format(L"Investition %d", i);
      dlg.m_Namen.Add(name);
    }
    const INT_PTR r = dlg.DoModal();
    ergebnis = dlg.m_dErgebnis;
    return r;
  }
  double werte[6] = {3, 5, 0, 0, 0, 0};
  int anteile[6] = {100, 0, 0, 0, 0, 0};
  double ergebnis = -1.0;
};

TEST_F(CalculatorDlgTest, TheMeanOfTheShares) {
  const INT_PTR r = Lauf(CCalculatorDlg::Raten, [&](CCalculatorDlg& c, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    EXPECT_TEXT(grid.Text(0, 0), L"Steigerung 1");
    EXPECT_TEXT(grid.Text(0, 5), L"Steigerung 6");
    EXPECT_EQ(grid.Grid().GetRowCount(), 6);
    EXPECT_TEXT(Text(c, 5274), L"Mittlere Steigerung");
    // 100 % of 3: 3.00.
    EXPECT_TEXT(Text(c, 5064), L"3.00");
    EXPECT_TRUE(c.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_TEXT(Text(c, 5275), L"");
    // 60 + 30 = 90 %: the hint, OK off, 0.00.
    ASSERT_TRUE(grid.Type(1, 0, L"60"));
    ASSERT_TRUE(grid.Type(1, 1, L"30"));
    EXPECT_TEXT(Text(c, 5275), L"Hinweis: Die Anteile m\u00fcssen in der Summe 100% betragen");
    EXPECT_FALSE(c.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_TEXT(Text(c, 5064), L"0.00");
    // 50/50 of 3 and 5: 4.00.
    ASSERT_TRUE(grid.Type(1, 0, L"50"));
    ASSERT_TRUE(grid.Type(1, 1, L"50"));
    EXPECT_TEXT(Text(c, 5064), L"4.00");
    EXPECT_TRUE(c.GetDlgItem(IDOK)->IsWindowEnabled());
    // Out of range: the message, the cell and the array as they were.
    const struct {
      int col;
      const wchar_t* text;
      const wchar_t* meldung;
    } verweigert[] = {
        {2, L"31", L"Geben Sie eine Zahl von 0...30 ein!"},
        {2, L"-1", L"Geben Sie eine Zahl von 0...30 ein!"},
        {1, L"101", L"Geben Sie eine Zahl von 0...100 ein!"},
        {1, L"-1", L"Geben Sie eine Zahl von 0...100 ein!"},
    };
    for (const auto& f : verweigert) {
      SCOPED_TRACE(CString(f.text).ToUtf8());
      kalm::mfc::ClearMessageBoxes();
      ASSERT_TRUE(grid.Type(f.col, 1, f.text));
      EXPECT_EQ(MessageTexts(), std::vector<CString>{CString(f.meldung)});
    }
    EXPECT_TEXT(grid.Text(2, 1), L"5.00");
    EXPECT_EQ(anteile[1], 50);
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(ergebnis, 4.0);
  EXPECT_EQ(anteile[0], 50) << "edited in place";
}

TEST_F(CalculatorDlgTest, SpecificCostsWithThreeDecimals) {
  werte[0] = 0.057;
  const INT_PTR r = Lauf(CCalculatorDlg::SpezKosten, [&](CCalculatorDlg& c, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    EXPECT_TEXT(grid.Text(0, 0), L"Spez. Kosten 1");
    EXPECT_TEXT(Text(c, 5274), L"Mittlere spez. Kosten");
    EXPECT_TEXT(Text(c, 5064), L"0.057");
    // The bound of the value column is 0 to 30 in this mode too.
    ASSERT_TRUE(grid.Type(2, 0, L"31"));
    EXPECT_EQ(MessageTexts(), std::vector<CString>{CString(L"Geben Sie eine Zahl von 0...30 ein!")});
    EXPECT_EQ(werte[0], 0.057);
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
}

// Mode 2 adds the amounts: 1000 and -200 give 800.00; -500 alone is refused on OK with the
// message, the dialog kept open.
TEST_F(CalculatorDlgTest, TheInvestmentSum) {
  werte[0] = 1000;
  werte[1] = -200;
  const INT_PTR r = Lauf(CCalculatorDlg::Investitionen, [&](CCalculatorDlg& c, kalm::ui::Driver& driver, kalm::ui::GridDriver& grid) {
    EXPECT_TEXT(Text(c, 5274), L"Investitionen");
    EXPECT_TEXT(grid.Text(0, 2), L"Investition 3");
    EXPECT_TEXT(Text(c, 5064), L"800.00");
    EXPECT_TEXT(Text(c, 5275), L"");
    ASSERT_TRUE(grid.Type(1, 0, L"-500"));
    ASSERT_TRUE(grid.Type(1, 1, L"0"));
    EXPECT_TEXT(Text(c, 5064), L"-500.00");
    ASSERT_TRUE(driver.Click(IDOK));
    EXPECT_EQ(MessageTexts(), std::vector<CString>{CString(L"Die Investitionssumme darf nicht kleiner Null sein!")});
    EXPECT_TRUE(c.GetSafeHwnd() != nullptr);
    ASSERT_TRUE(driver.Click(IDCANCEL));
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(werte[0], -500.0) << "edited in place";
}

}  // namespace
