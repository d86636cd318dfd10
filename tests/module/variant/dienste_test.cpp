// What the lines and the project ask of a variant: the building category, A_N by kind and
// input method, and the installation's age.
#include <gtest/gtest.h>

#include "frame/variante.h"
#include "host/recorder.h"

namespace {

// Checks, from tables of cases, what a variant answers about its building category, its area and
// the age of its installation. The building type belongs to the project, so each case sets it
// through htPrj(), while the other inputs are fields of the variant. Many answers come with a
// message to the host or have to come without one. The recorded output is shared, so it is cleared
// right before the calls whose messages are counted.
class DiensteTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
  }
};

TEST_F(DiensteTest, KategorieNachGebaeudetyp) {
  // Types 0 and 1 give category 0, types 2 and 3 give 1, type 4 gives 2 and types 5 to 7 give 3.
  // The values outside that range, 8 and -1, fall back to 1 and so count as residential, because
  // IsWohngebaeude holds for categories below 2.
  struct Fall {
    int gebTyp, kategorie;
  } const faelle[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 3}, {7, 3}, {8, 1}, {-1, 1}};
  // One variant serves all rows, so the category has to follow the project's current type on each
  // call and must not be kept from an earlier one.
  CKalmVariante v;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gebTyp);
    htPrj()->setGebTyp(f.gebTyp);
    EXPECT_EQ(v.GetGebaeudeKategorie(), f.kategorie);
    EXPECT_EQ(v.IsWohngebaeude(), f.kategorie < 2);
  }
}

TEST_F(DiensteTest, NutzflaecheNachArtUndVerfahren) {
  struct Fall {
    const char* name;
    int art, eingabe, gebTyp;
    // Sets the fields that matter for the row on a fresh variant. The lambdas capture nothing,
    // which is what lets them convert to a plain function pointer.
    void (*vorher)(CKalmVariante&);
    double an;
    bool meldung;  // asked loudly
  } const faelle[] = {
      {"quick entry", 0, 1, 0, [](CKalmVariante& v) { v.m_dSeAN = 321.0; }, 321.0, false},
      {"quick entry missing", 0, 1, 0, [](CKalmVariante& v) { v.m_dSeAN = 0.0; }, 0.0, true},
      {"quick entry missing, non-residential", 0, 1, 4, [](CKalmVariante& v) { v.m_dSeAN = -2.0; }, -2.0, false},
      {"quick entry missing on the twin", 0, 1, 0,
       [](CKalmVariante& v) {
         // The same missing entry as in the second row, but with m_bIstReferenz set the loud call
         // stays silent.
         v.m_dSeAN = 0.0;
         v.m_bIstReferenz = 1;
       },
       0.0, false},
      {"short procedure", 0, 2, 0, [](CKalmVariante& v) { v.m_dKvAN = 150.0; }, 150.0, false},
      {"short procedure missing", 0, 2, 0, [](CKalmVariante&) {}, 0.0, true},
      {"short procedure non-residential", 0, 2, 4, [](CKalmVariante& v) { v.m_dKvAN = 150.0; }, 0.0, false},
      {"envelope input: 0.32 Ve", 0, 0, 0,
       [](CKalmVariante& v) {
         // The area follows from the entered volume: 0.32 * 300 = 96.
         v.m_nVolumenModus = 0;
         v.m_dVeManuell = 300.0;
       },
       96.0, false},
      {"envelope input, entered net area", 0, 0, 4,
       [](CKalmVariante& v) {
         v.m_dANEingabe = 210.0;
         // With this switched off the entered 210 is the result, and no volume is used.
         v.m_bANausVe = 0;
       },
       210.0, false},
      {"consumption residential, rounded", 1, 0, 0, [](CKalmVariante& v) { v.m_Verbrauch.AnWohnen = 123.44; }, 123.4,
       false},
      {"consumption residential from the living area", 1, 0, 0,
       [](CKalmVariante& v) {
         // A negative area counts as not given, so the living area steps in: 100 * 1.35 = 135.
         v.m_Verbrauch.AnWohnen = -1.0;
         v.m_dWohnflaeche = 100.0;
       },
       135.0, false},
      {"consumption residential without a heated basement", 1, 0, 0,
       [](CKalmVariante& v) {
         v.m_Verbrauch.AnWohnen = -1.0;
         v.m_dWohnflaeche = 100.0;
         // Without a heated basement the factor is 1.2 in place of 1.35, so the same 100 gives
         // 120.
         v.m_bKellerBeheizt = 0;
       },
       120.0, false},
      {"consumption non-residential", 1, 0, 4, [](CKalmVariante& v) { v.m_Verbrauch.NgfNichtwohnen = 80.06; }, 80.1,
       false},
      {"consumption non-residential without areas", 1, 0, 4,
       [](CKalmVariante& v) { v.m_Verbrauch.NgfNichtwohnen = -1.0; }, 0.0, false},
      {"other kind", 2, 1, 0, [](CKalmVariante&) {}, 0.0, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    htPrj()->setGebTyp(f.gebTyp);
    CKalmVariante v;
    v.enAusweisArt = f.art;
    v.enEingabeVerfahren = f.eingabe;
    f.vorher(v);
    kalm::host::ClearRecords();
    // Passing true asks quietly. This call comes first because the records add up: after the loud
    // call the list could no longer show that the quiet one wrote nothing. Both must return the
    // same value.
    EXPECT_DOUBLE_EQ(v.GetAN(true), f.an);
    EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty());
    EXPECT_DOUBLE_EQ(v.GetAN(false), f.an);
    const auto& zeilen = kalm::host::GetRecords().outputLines;
    ASSERT_EQ(zeilen.size(), f.meldung ? 1u : 0u);
    EXPECT_EQ(v.GetFehler(), f.meldung ? 1 : 0);
    if (f.meldung) {
      EXPECT_EQ(zeilen[0].kind, kalm::host::OutputKind::Error);
      EXPECT_EQ(zeilen[0].text, CString(L" (Variante) Die Gebäude-Nutzfläche ist noch nicht angegeben worden."));
      // The message leads to the page where the value is entered: 4 for the quick entry and 3 for
      // the short procedure, the two input methods that report a missing area here.
      EXPECT_EQ(zeilen[0].page, f.eingabe == 1 ? 4 : 3);
      EXPECT_EQ(zeilen[0].control, 5014);
      EXPECT_EQ(zeilen[0].moduleId, 32);
    }
  }
}

TEST_F(DiensteTest, AnlagenalterUndVor1995) {
  struct Fall {
    const char* name;
    int bestand;
    // The year is text and may have decimals: "2003.6" is rounded to 2004. A new installation is
    // held to 1995 or later, an existing one to 1900 up to 1994, so "1850" gives 1900 and "2001"
    // gives 1994.
    const wchar_t* jahr;
    int zustand, gebTyp, referenz;
    int baujahr;
    // alt follows bestand alone. vor1995 also needs a residential building and either zustand 2 or
    // the reference flag. The hint appears where just the building's state turns an old
    // installation down.
    bool alt, vor1995, hinweis;
  } const faelle[] = {
      {"new installation held to 1995", 0, L"1980", 2, 0, 0, 1995, false, false, false},
      {"new installation", 0, L"2003.6", 2, 0, 0, 2004, false, false, false},
      {"existing before 1900", 1, L"1850", 2, 0, 0, 1900, true, true, false},
      {"existing from 1995 is held to 1994", 1, L"2001", 2, 0, 0, 1994, true, true, false},
      {"existing, non-residential", 1, L"1980", 2, 4, 0, 1980, true, false, false},
      // A new building's old installation is calculated as a new one, with a hint.
      {"existing in a new building", 1, L"1987", 0, 0, 0, 1987, true, false, true},
      {"existing in a building from 1995", 1, L"1987", 1, 3, 0, 1987, true, false, true},
      {"existing in a new building's twin", 1, L"1987", 0, 0, 1, 1987, true, true, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    htPrj()->setGebTyp(f.gebTyp);
    CKalmVariante v;
    v.m_nBestandsanlage = f.bestand;
    v.m_BaujahrAnlage = f.jahr;
    v.enGebaeudeZustand = f.zustand;
    v.m_bIstReferenz = f.referenz;
    kalm::host::ClearRecords();
    EXPECT_EQ(v.GetBaujahrAnlage(), f.baujahr);
    EXPECT_EQ(v.IsAltanlage(), f.alt);
    EXPECT_EQ(v.IsAnlageVor1995(), f.vor1995);
    const auto& zeilen = kalm::host::GetRecords().outputLines;
    // All three calls above together may leave one hint at most, so asking for the year and for
    // alt must not repeat it.
    ASSERT_EQ(zeilen.size(), f.hinweis ? 1u : 0u);
    if (f.hinweis) {
      EXPECT_EQ(zeilen[0].kind, kalm::host::OutputKind::Info);
      EXPECT_EQ(zeilen[0].text, CString(L" (Variante) Hinweis: Eine Anlage vor 1995 wird bei Neubauten ab 1995 nach "
                                        L"DIN V 4701-10 (Neuanlage) berechnet."));
      EXPECT_EQ(zeilen[0].page, 7);
    }
  }
}

}  // namespace
