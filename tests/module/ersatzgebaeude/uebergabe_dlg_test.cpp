// The dialog "Äquivalentes Gebäude" opened by the command and used as a user would: the
// geometry texts and their refresh on leaving an edit, the range messages, the window U
// text's checks, the construction pick and the help ids.
#include "calc/uebergabe_dlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "calc/ersatzgebaeude.h"
#include "ersatz_fixture.h"
#include "mfc/driver/driver.h"
#include "model/bauteil.h"

namespace {

using kalm::ersatz::testing::SchnelleingabeTest;
using kalm::ui::Driver;

std::string U8(const CString& s) { return s.ToUtf8(); }

std::string Text(CDialog& d, int id) {
  CString s;
  d.GetDlgItem(id)->GetWindowText(s);
  return U8(s);
}

class UebergabeDlgTest : public SchnelleingabeTest {
 protected:
  // The command's dialog, driven by f; cancelled afterwards unless f ended it.
  void Bediene(std::function<void(CUebergabeDlg&, Driver&)> f) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CUebergabeDlg), [f](CDialog& d) {
      Driver drv(d);
      f(static_cast<CUebergabeDlg&>(d), drv);
      if (!d.IsEnded()) d.EndDialog(IDCANCEL);
    });
    BaueAequivalentesGebaeude(*v);
  }
};

// A_N 150, A/Ve 0.6, q_h 100: a = 9.138 m, h = 3.125 m; living area 150 / 1.2 = 125 m²
// (150 / 1.35 = 111.1 → 111 with a heated basement); 100 · 150 = 15000 kWh/a. Three storeys:
// h = 9.375 m, a = sqrt(87.890625 + 140.625) − 9.375 = 5.742 m.
TEST_F(UebergabeDlgTest, OpensWithTheVariantsValuesAndRefreshesTheGeometryOnLeavingAnEdit) {
  v->m_bKellerBeheizt = 0;
  Bediene([](CUebergabeDlg& d, Driver& drv) {
    CString titel;
    d.GetWindowText(titel);
    EXPECT_EQ(U8(titel), "Äquivalentes Gebäude");
    EXPECT_EQ(Text(d, 5280), "100");
    EXPECT_EQ(Text(d, 5272), "1");
    EXPECT_EQ(Text(d, 5273), "30");
    EXPECT_EQ(Text(d, 5275), "5.00");
    EXPECT_EQ(Text(d, 5277), "Kantenlänge = 9.1 m");
    EXPECT_EQ(Text(d, 5278), "Gebäudehöhe = 3.1 m");
    EXPECT_EQ(Text(d, 5282), "Nutzfläche / Wohnfläche = 150 m² / 125 m²");
    EXPECT_EQ(Text(d, 5281), "kum. Heizwärmebedarf = 15000 kWh/a");
    EXPECT_EQ(Text(d, 1), "Erzeugen");
    EXPECT_EQ(Text(d, 2), "Abbrechen");
    EXPECT_EQ(Text(d, 5279), "...");
    for (int id : {5272, 5273, 5275, 5280}) EXPECT_EQ(d.GetDlgItem(id)->GetWindowContextHelpId(), (6051u << 16) + id);
    drv.Type(5272, L"3");
    drv.Type(5280, L"80");
    drv.Leave();
    EXPECT_EQ(Text(d, 5278), "Gebäudehöhe = 9.4 m");
    EXPECT_EQ(Text(d, 5277), "Kantenlänge = 5.7 m");
    EXPECT_EQ(Text(d, 5281), "kum. Heizwärmebedarf = 12000 kWh/a");
    EXPECT_EQ(d.m_nGeschosse, 3);
  });
  EXPECT_TRUE(Boxen().empty());

  v->m_bKellerBeheizt = 1;
  Bediene([](CUebergabeDlg& d, Driver&) { EXPECT_EQ(Text(d, 5282), "Nutzfläche / Wohnfläche = 150 m² / 111 m²"); });
}

// A large building: 1000 kWh/(m²a) · 5 000 000 m² = 5 000 000 000 kWh/a, beyond a 32-bit
// integer, shown whole.
TEST_F(UebergabeDlgTest, TheCumulatedDemandOfALargeBuildingIsShownWhole) {
  Eingabe(5e6, 0.6, 1000.0);
  Bediene([](CUebergabeDlg& d, Driver&) {
    EXPECT_EQ(Text(d, 5281), "kum. Heizwärmebedarf = 5000000000 kWh/a");
  });
}

// Each value outside its range is refused on leaving its edit with the suite's message; the
// dialog stays open and its nothing is built.
TEST_F(UebergabeDlgTest, IntegersOutsideTheirRangesAreRefused) {
  const struct {
    int id;
    const char* text;
    const char* meldung;
  } faelle[] = {
      {5272, "0", "Bitte geben Sie eine Zahl zwischen 1 und 1000 ein."},
      {5272, "1001", "Bitte geben Sie eine Zahl zwischen 1 und 1000 ein."},
      {5273, "71", "Bitte geben Sie eine Zahl zwischen 0 und 70 ein."},
      {5280, "19", "Bitte geben Sie eine Zahl zwischen 20 und 1000 ein."},
      {5280, "1001", "Bitte geben Sie eine Zahl zwischen 20 und 1000 ein."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    kalm::mfc::ClearMessageBoxes();
    Bediene([&](CUebergabeDlg& d, Driver& drv) {
      drv.Type(f.id, CString::FromUtf8(f.text));
      drv.Click(IDOK);
      EXPECT_FALSE(d.IsEnded());
    });
    ASSERT_FALSE(Boxen().empty());
    EXPECT_EQ(U8(Boxen().front()), f.meldung);
    EXPECT_TRUE(v->m_Bauteile.IsEmpty());
  }
}

// A number must lie in 0.01..5.8; a name must be a window construction of the catalogue
// ("Holz" is none, a wall construction neither).
TEST_F(UebergabeDlgTest, TheWindowUTextIsANumberInRangeOrAWindowConstruction) {
  CProElement* katalog = htPrj()->getBauteilRootItem();
  ASSERT_NE(katalog, nullptr);
  katalog->AddChild(new CBauteilElement(L"FE Holz", 0.3, true));
  katalog->AddChild(new CBauteilElement(L"AW 1", 2.0, false));
  const struct {
    const char* text;
    const char* meldung;  // null: accepted
  } faelle[] = {
      {"Holz", "Die Variable ist nicht gültig!"},
      {"AW 1", "Die Variable ist nicht gültig!"},
      {"5.9", "Es sind nur Werte zwischen 0.01...5.8 zulässig!"},
      {"0.005", "Es sind nur Werte zwischen 0.01...5.8 zulässig!"},
      {"5.8", nullptr},
      {"0.01", nullptr},
      {"FE Holz", nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    kalm::mfc::ClearMessageBoxes();
    bool beendet = false;
    CString uText;
    Bediene([&](CUebergabeDlg& d, Driver& drv) {
      drv.Type(5275, CString::FromUtf8(f.text));
      drv.Click(IDOK);
      beendet = d.IsEnded() && d.GetResult() == IDOK;
      uText = d.m_strUFenster;
    });
    if (f.meldung != nullptr) {
      EXPECT_FALSE(beendet);
      ASSERT_FALSE(Boxen().empty());
      EXPECT_EQ(U8(Boxen().front()), f.meldung);
      EXPECT_TRUE(v->m_Bauteile.IsEmpty());
    } else {
      EXPECT_TRUE(beendet);
      EXPECT_EQ(U8(uText), f.text);
      // The windows of the model carry the text.
      ASSERT_EQ(v->m_Bauteile.GetCount(), 10);
      EXPECT_EQ(U8(v->m_Bauteile.GetAt(v->m_Bauteile.FindIndex(1))->GetvkWert()), f.text);
      // Back to a quick entry for the next row.
      v->DeleteBauteile();
      v->DeleteVolumenKoerper();
      v->SetEingabeVerfahren(1);
    }
  }
}

// "...": the picked construction becomes the text; a pick cancelled leaves it.
TEST_F(UebergabeDlgTest, TheConstructionPickFillsTheWindowUText) {
  Bediene([](CUebergabeDlg& d, Driver& drv) {
    kalm::ui::Script::Current().Host("DialogBauteil", CString(L"FE Holz"));
    kalm::ui::Script::Current().Host("DialogBauteil", CString());
    drv.Click(5279);
    EXPECT_EQ(Text(d, 5275), "FE Holz");
    EXPECT_EQ(U8(d.m_strUFenster), "FE Holz");
    drv.Type(5275, L"2.7");
    drv.Click(5279);
    EXPECT_EQ(Text(d, 5275), "2.7");
  });
}

}  // namespace
