// The climate data: the loaded periods and their lookups, the .kldx file's round trip, the
// damaged files the reader refuses with their reason, and loading once per station.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "TravV1.h"
#include "verbrauch_test_hilfe.h"

namespace {

namespace fs = std::filesystem;

class KlimaTest : public kalm::test::VerbrauchTest {
 protected:
  void SetUp() override {
    VerbrauchTest::SetUp();
    dir_ = Ordner();
    datei_ = CString::FromUtf8((dir_ / "Klimafaktoren.kldx").string());
  }
  // The 36 rolling 12-month periods from 01.01.2005-31.12.2005 to 01.12.2007-30.11.2008,
  // factor 1 + m/100 for the period starting in month m (0-based).
  static void LadeMonatsperioden() {
    for (int m = 0; m < 36; ++m) {
      auto* k = new sKlimafaktoren;
      // For m = 17 the year is 2005 + 1 and the month 5 + 1, giving 01.06.2006.
      k->Beginn = COleDateTime(2005 + m / 12, m % 12 + 1, 1, 0, 0, 0);
      // The first of the same month a year later, less one day, so month lengths need no table.
      // For m = 17 that is 01.06.2007 less a day, 31.05.2007; for m = 35 it is 30.11.2008.
      k->Ende = COleDateTime(2006 + m / 12, m % 12 + 1, 1, 0, 0, 0) - COleDateTimeSpan(1, 0, 0, 0);
      k->Faktor = 1.0 + m / 100.0;
      GetKalmVerbrauch()->m_Klimafaktoren.Add(k);
    }
  }
  // Adds a station to the list that WriteKlimadatenDatei saves. Each period is copied to the heap
  // because the initializer list's elements end with the call. The loaded periods in
  // m_Klimafaktoren are not touched.
  static CKalmVerbrauch::WetterStation* Station(const wchar_t* plz, std::initializer_list<sKlimafaktoren> perioden) {
    auto* s = new CKalmVerbrauch::WetterStation;
    s->Plz = plz;
    for (const sKlimafaktoren& p : perioden) s->Klimafaktoren.Add(new sKlimafaktoren(p));
    GetKalmVerbrauch()->m_WetterStationen.Add(s);
    return s;
  }
  fs::path dir_;
  CString datei_;
};

TEST_F(KlimaTest, MonatsperiodenNachschlagen) {
  CKalmVerbrauch* k = GetKalmVerbrauch();
  EXPECT_TRUE(k->FormatKlimaZeitraum().IsEmpty());
  EXPECT_FALSE(k->IsKlimaZeitraum(COleDateTime(2006, 6, 1, 0, 0, 0), COleDateTime(2007, 5, 31, 0, 0, 0)));
  // -1.0 means that no factor was found, both with nothing loaded and, further down, with no
  // matching period.
  EXPECT_EQ(k->FindKlimafaktor(COleDateTime(2005, 1, 1, 0, 0, 0), COleDateTime(2005, 12, 31, 0, 0, 0)), -1.0);
  EXPECT_EQ(static_cast<DATE>(k->GetKlimaAnfang()), 0.0);
  // With nothing loaded the start is date 0 yet its status is valid, so the status cannot tell a
  // caller that data is absent.
  EXPECT_EQ(k->GetKlimaAnfang().GetStatus(), COleDateTime::valid);
  LadeMonatsperioden();
  // Runs from the first period's start to the last one's end, with no leading zeros, unlike the
  // two-digit form in the consumption messages.
  EXPECT_EQ(k->FormatKlimaZeitraum(), CString(L"1.1.2005 - 30.11.2008"));
  const COleDateTime juni06(2006, 6, 1, 0, 0, 0), mai07(2007, 5, 31, 0, 0, 0);
  EXPECT_TRUE(k->IsKlimaZeitraum(juni06, mai07));
  EXPECT_EQ(k->FindKlimafaktor(juni06, mai07), 1.0 + 17 / 100.0);  // June 2006 is month 17
  // The year 2008 starts inside the data but ends a month after its last day, 30.11.2008. Both
  // ends have to lie inside.
  EXPECT_FALSE(k->IsKlimaZeitraum(COleDateTime(2008, 1, 1, 0, 0, 0), COleDateTime(2008, 12, 31, 0, 0, 0)));
  EXPECT_FALSE(k->IsKlimaZeitraum(COleDateTime(2008, 13, 1, 0, 0, 0), mai07));  // not a valid date
  // Equal within half a second: 0.4 s off still finds the period, 0.6 s does not.
  const double sekunde = 1.0 / 86400.0;
  // A DATE counts days, so one second is 1/86400.
  EXPECT_EQ(k->FindKlimafaktor(COleDateTime(static_cast<DATE>(juni06) + 0.4 * sekunde), mai07), 1.17);
  EXPECT_EQ(k->FindKlimafaktor(COleDateTime(static_cast<DATE>(juni06) + 0.6 * sekunde), mai07), -1.0);
  // The range check has the same tolerance: an end 0.4 s past the last period's end still counts
  // as inside.
  EXPECT_TRUE(k->IsKlimaZeitraum(COleDateTime(2005, 1, 1, 0, 0, 0) - COleDateTimeSpan(0, 0, 0, 0) ,
                                 COleDateTime(static_cast<DATE>(COleDateTime(2008, 11, 30, 0, 0, 0)) + 0.4 * sekunde)));
}

// Written and read back bit for bit; a station without periods loads none and is found.
TEST_F(KlimaTest, DateiHinUndZurueck) {
  const double drittel = 1.0 / 3.0;
  // Values that rounding would change: a start about one second after midnight on 01.01.2005, an
  // end at noon on 31.12.2005, and a factor of 4/3, which has no finite decimal form.
  const sKlimafaktoren a{COleDateTime(38353.000011574), COleDateTime(38717.5), 1.0 + drittel};
  // This factor differs from 0.95 only in the sixteenth decimal place, so a file with fewer digits
  // would lose it.
  const sKlimafaktoren b{COleDateTime(2006, 1, 1, 0, 0, 0), COleDateTime(2006, 12, 31, 0, 0, 0), 0.9500000000000001};
  Station(L"01067", {a, b});
  Station(L"99999", {});
  ASSERT_TRUE(WriteKlimadatenDatei(GetKalmVerbrauch(), 2, datei_));
  // The read fills m_Klimafaktoren, a separate list from the stations built above, so the
  // comparison below looks at values that went through the file.
  ASSERT_TRUE(ReadKlimadatenDatei(GetKalmVerbrauch(), datei_, L"01067"));
  const CKlimafaktorListe& geladen = GetKalmVerbrauch()->m_Klimafaktoren;
  ASSERT_EQ(geladen.GetSize(), 2);
  // Comparing bit patterns is stricter than comparing doubles, for which 0.0 and -0.0 are equal.
  // memcpy is the well-defined way to get at the bits.
  auto bits = [](double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
  };
  for (int i = 0; i < 2; ++i) {
    const sKlimafaktoren& soll = i == 0 ? a : b;
    EXPECT_EQ(bits(static_cast<DATE>(geladen[i]->Beginn)), bits(static_cast<DATE>(soll.Beginn)));
    EXPECT_EQ(bits(static_cast<DATE>(geladen[i]->Ende)), bits(static_cast<DATE>(soll.Ende)));
    EXPECT_EQ(bits(geladen[i]->Faktor), bits(soll.Faktor));
  }
  // True means the station was found, not that it has periods. The two periods of the former
  // station are gone afterwards.
  EXPECT_TRUE(ReadKlimadatenDatei(GetKalmVerbrauch(), datei_, L"99999"));
  EXPECT_EQ(GetKalmVerbrauch()->m_Klimafaktoren.GetSize(), 0);
  // The postcode text must match exactly.
  EXPECT_FALSE(ReadKlimadatenDatei(GetKalmVerbrauch(), datei_, L"1067"));
}

// Each damaged file fails the load: the counted load error and the reason below it.
TEST_F(KlimaTest, BeschaedigteDateienMitGrund) {
  const double inf = std::numeric_limits<double>::infinity();
  // Each case breaks one thing and leaves the rest sound, so the reason reported can come from
  // that fault alone. The numbers in x are start, end and factor, the dates as day counts: 38353
  // is 01.01.2005 and 38717 is 31.12.2005.
  struct Fall {
    const char* name;
    const wchar_t* wurzel;
    const wchar_t* version;
    bool stationen;
    std::vector<double> x;  // the one period of station 01067
    const char* grund;
  } const faelle[] = {
      {"version 1", L"KLIMADATEN", L"1", true, {38353, 38717, 1.1}, "no climate data file of version 2"},
      {"other root", L"KOSTEN", L"2", true, {38353, 38717, 1.1}, "no climate data file of version 2"},
      {"no stations", L"KLIMADATEN", L"2", false, {}, "the file has no stations"},
      {"two numbers", L"KLIMADATEN", L"2", true, {38353, 38717}, "station 01067: a period is not three numbers"},
      {"four numbers", L"KLIMADATEN", L"2", true, {38353, 38717, 1.1, 2}, "station 01067: a period is not three numbers"},
      {"infinite", L"KLIMADATEN", L"2", true, {38353, inf, 1.1}, "station 01067: a period holds a number that is not finite"},
      {"out of range", L"KLIMADATEN", L"2", true, {38353, 3e6, 1.1}, "station 01067: a period has a date out of range"},
      {"end first", L"KLIMADATEN", L"2", true, {38717, 38353, 1.1}, "station 01067: a period does not start before it ends"},
      {"factor 12", L"KLIMADATEN", L"2", true, {38353, 38717, 12}, "station 01067: a period has a factor outside 0.01 to 10"},
  };
  // Has to equal the PLZ written below, since the load looks for the project's station and the
  // period faults are reported for that one.
  projekt_->m_strWetterstation = L"01067";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    // The error count is kept apart from the recorded lines. Both need resetting on each pass, or
    // the expected count of 1 would hold for the first case only.
    v_->ResetFehler();
    // The tree is built by hand because a wrong root, a wrong version or a period of two numbers
    // cannot be expressed through the station list.
    CProNodeBase wurzel(f.wurzel);
    wurzel.AddAttribut(new CProNodeAttribut(L"DATAVERSION"))->setSubStringReset();
    // The version text is packed in a scratch value first and then copied to the attribute.
    // Packing follows the same order throughout: reset, add the parts, flush.
    CProAttBase v;
    v.setSubStringReset();
    v.setSubString(CString(f.version));
    v.setSubStringFlush();
    wurzel.GetAttribut(0)->SetValue(v.GetValue());
    if (f.stationen) {
      CProNodeBase* station = wurzel.AddChild(new CProNodeBase(L"WETTERSTATIONEN"))->AddChild(new CProNodeBase(L"STATION"));
      CProNodeAttribut* plz = station->AddAttribut(new CProNodeAttribut(L"PLZ"));
      plz->setSubStringReset();
      plz->setSubString(CString(L"01067"));
      plz->setSubStringFlush();
      CProNodeAttribut* x = station->AddAttribut(new CProNodeAttribut(L"X"));
      x->setSubStringReset();
      // One part is added per number, so the length of x decides how many the reader finds; two or
      // four lead to the "not three numbers" message.
      for (double d : f.x) x->setSubString(d);
      x->setSubStringFlush();
    }
    ASSERT_TRUE(wurzel.WriteToFile(datei_));
    // Unlike ReadKlimadatenDatei, this takes the station from the project and reports a failure as
    // output lines instead of a return value.
    GetKalmVerbrauch()->LoadKlimafaktoren(datei_);
    EXPECT_EQ(GetKalmVerbrauch()->m_Klimafaktoren.GetSize(), 0);
    const std::vector<std::string> fehler = Fehler();
    // One failure gives two lines, the general message and the reason, but raises the variant's
    // error count by just 1.
    ASSERT_EQ(fehler.size(), 2u);
    EXPECT_EQ(fehler[0], " (" + v_->Bezeichnung().ToUtf8() +
                             ") Klimafaktoren laden: Die Wetterstationsdaten für \"01067\" konnte nicht geladen werden.");
    EXPECT_EQ(fehler[1], std::string("Klimafaktoren.kldx: ") + f.grund);
    EXPECT_EQ(v_->GetFehler(), 1);
  }
  // Not a node file at all: refused by the node reader, with its reason.
  kalm::host::ClearRecords();
  // Overwrites the last damaged file with plain text. Only the file name is looked for in the
  // second line, as the wording of the reason belongs to the node reader.
  std::ofstream(dir_ / "Klimafaktoren.kldx") << "Zeitraum;Faktor\n";
  GetKalmVerbrauch()->LoadKlimafaktoren(datei_);
  ASSERT_EQ(Fehler().size(), 2u);
  EXPECT_NE(Fehler()[1].find("Klimafaktoren.kldx"), std::string::npos);
}

TEST_F(KlimaTest, EinmalJeStationGeladen) {
  const sKlimafaktoren jahr{COleDateTime(2021, 1, 1, 0, 0, 0), COleDateTime(2021, 12, 31, 0, 0, 0), 1.1};
  Station(L"01067", {jahr});
  // Two periods against one for the other station, so loading the wrong station would show in the
  // size check.
  Station(L"99999", {jahr, jahr});
  ASSERT_TRUE(WriteKlimadatenDatei(GetKalmVerbrauch(), 2, datei_));
  // Empties the station list, leaving the file as the source of what is loaded next.
  GetKalmVerbrauch()->DeleteWetterStationen();
  CKalmVerbrauch* k = GetKalmVerbrauch();
  projekt_->m_strWetterstation = L"01067";
  k->LoadKlimafaktoren(datei_);
  EXPECT_EQ(k->m_strPlz, CString(L"01067"));
  EXPECT_EQ(k->m_Klimafaktoren.GetSize(), 1);
  // Loaded already: the file is not read again (it has gone).
  fs::remove(dir_ / "Klimafaktoren.kldx");
  k->LoadKlimafaktoren(datei_);
  EXPECT_EQ(k->m_Klimafaktoren.GetSize(), 1);
  // If the file had been opened again, its absence would have produced the two error lines seen
  // further down. No errors and an unchanged list show that the read was skipped.
  EXPECT_TRUE(Fehler().empty());
  // Another station is read; the file is missing, so nothing is loaded and the old
  // postcode stays.
  projekt_->m_strWetterstation = L"99999";
  k->LoadKlimafaktoren(datei_);
  // The old periods are dropped even though the load fails, so the factors of 01067 cannot be
  // applied to 99999.
  EXPECT_EQ(k->m_Klimafaktoren.GetSize(), 0);
  // The postcode names the last station that loaded successfully. After a failure it does not
  // describe the list, which is now empty.
  EXPECT_EQ(k->m_strPlz, CString(L"01067"));
  EXPECT_EQ(Fehler().size(), 2u);
  // No station: nothing loaded, a note that factors may be entered by hand.
  kalm::host::ClearRecords();
  projekt_->m_strWetterstation.Empty();
  k->LoadKlimafaktoren(datei_);
  const auto& zeilen = kalm::host::GetRecords().outputLines;
  // Counts lines of every kind, so the records had to be cleared of the two errors before.
  ASSERT_EQ(zeilen.size(), 1u);
  // A project without a station is a permitted state, hence a note and not an error.
  EXPECT_EQ(zeilen[0].kind, kalm::host::OutputKind::Info);
  EXPECT_EQ(zeilen[0].text, L" (" + v_->Bezeichnung() +
                                L") Klimafaktoren: Es wurde keine Wetterstation gewählt. Die Eingabe der "
                                L"Klimafaktoren kann manuell erfolgen.");
}

}  // namespace
