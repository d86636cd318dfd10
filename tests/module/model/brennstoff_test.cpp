// Fuel catalogue: names, factors by edition and date, the carriers of a variant, fuel costs.
#include "model/brennstoff.h"

#include <gtest/gtest.h>

#include "mfc/combobox.h"

namespace {

// Pins the fuel catalogue through its free functions and through CBrennstoffAuswahl, which holds a
// list of carriers found by flag and is itself the carrier for the user flag. Tables of cases
// query names, factors and emissions by index, edition and date; the selection and cost tests
// change one object step by step, so the order of their statements counts. Datum, VorMitternacht
// and Ungueltig supply a plain midnight, a moment just before one and a date with invalid status.
COleDateTime Datum(int jahr, int monat, int tag) { return COleDateTime(jahr, monat, tag, 0, 0, 0); }

// seconds before midnight of the given day
COleDateTime VorMitternacht(int jahr, int monat, int tag, double sekunden) {
  // m_dt counts days, hence the division by 86400: 0.4 s is about 4.6e-6 of a day.
  COleDateTime d = Datum(jahr, monat, tag);
  d.m_dt -= sekunden / 86400.0;
  return d;
}

// SetStatus changes the status and leaves m_dt alone, so a date comparison has to look at the
// status to treat this date as invalid.
COleDateTime Ungueltig() {
  COleDateTime d;
  d.SetStatus(COleDateTime::invalid);
  return d;
}

TEST(Brennstoff, NamenUndIndex) {
  EXPECT_EQ(GetBrennstoffName(7), CString(L"Holz"));
  EXPECT_EQ(GetBrennstoffName(19), CString(L"Bioöl  (gebäudenah)"));  // two blanks, as stored
  // Valid indices run from 0 to 25; -1 and 26 are the first ones outside on either side.
  EXPECT_EQ(GetBrennstoffName(-1), CString(L"-"));
  EXPECT_EQ(GetBrennstoffName(26), CString(L"-"));
  EXPECT_EQ(GetBrennstoffIndex(L"Holz"), 7);
  EXPECT_EQ(GetBrennstoffIndex(L"holz"), -1);  // case-sensitive
  EXPECT_EQ(GetBrennstoffIndex(L"-"), -1);
  EXPECT_EQ(GetBrennstoffIndex(L""), -1);
  EXPECT_EQ(GetBrennstoffIndex(L"Strom gebäudenah erzeugt"), 25);

  CString liste = GetBrennstoffNamenListe();
  EXPECT_TRUE(liste.Left(8) == L"|-|Heizö");
  EXPECT_TRUE(liste.Right(25) == L"|Strom gebäudenah erzeugt");
  // 26 fuel names and the leading "-" make 27 entries, each opened by a bar. Remove changes the
  // string and returns how many characters it took out, so it must follow the checks with Left and
  // Right.
  EXPECT_EQ(liste.Remove(L'|'), 27);
}

TEST(Brennstoff, PrimaerenergiefaktorNachRegelwerkUndDatum) {
  struct Fall {
    int index;
    COleDateTime datum;
    int regelwerk;
    int speicherheizung;
    double fp;
  };
  // Index 12 carries the special rules: edition 1 goes from 2.4 to 1.8 on 1 January 2016, edition
  // 0 from 2.0 to 2.6 on 1 February 2010 if the flag is set. The two rows at 0.4 s and 0.6 s
  // before midnight fix the rounding to whole seconds. Indices outside the table give the neutral
  // factor 1.0.
  const Fall faelle[] = {
      {12, Datum(2015, 12, 31), 1, 0, 2.4},
      {12, Datum(2016, 1, 1), 1, 0, 1.8},
      // Half a second before midnight still counts as the switch date.
      {12, VorMitternacht(2016, 1, 1, 0.4), 1, 0, 1.8},
      {12, VorMitternacht(2016, 1, 1, 0.6), 1, 0, 2.4},
      {12, Ungueltig(), 1, 0, 2.4},  // an invalid date is on or after nothing
      {12, Ungueltig(), 2, 0, 1.8},
      {12, Datum(2010, 1, 31), 0, 1, 2.0},
      {12, Datum(2010, 2, 1), 0, 1, 2.6},
      {12, Datum(2010, 1, 31), 0, 0, 2.6},  // the flag decides in edition 0
      {12, Ungueltig(), 0, 1, 2.6},
      {12, Datum(2020, 1, 1), 3, 0, 2.8},
      {5, Datum(2020, 1, 1), 0, 0, 0.2},
      {6, Datum(2020, 1, 1), 1, 0, 0.5},
      {20, Datum(2020, 1, 1), 2, 0, 1.1},
      {4, Datum(2020, 1, 1), 2, 0, 1.2},
      {13, Datum(2020, 1, 1), 0, 0, 2.8},
      {-1, Datum(2020, 1, 1), 2, 0, 1.0},
      {26, Datum(2020, 1, 1), 2, 0, 1.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "index " << f.index << " edition " << f.regelwerk << " date " << f.datum.m_dt);
    EXPECT_DOUBLE_EQ(GetPrimaerenergiefaktor(f.index, f.datum, f.regelwerk, f.speicherheizung), f.fp);
  }
}

TEST(Brennstoff, CO2NachRegelwerk) {
  struct Fall {
    int index;
    double alt, geg;  // editions 0 and 1, edition 2 [g/kWh]
  };
  // A 0 does not by itself mean a bad index: 24 is a valid entry with 0 in both columns, while -1
  // and 26 are outside the table.
  const Fall faelle[] = {
      {0, 311, 310}, {5, 43, 140}, {7, 6, 20},  {9, 0, 40},   {12, 683, 560},
      {19, 43, 210}, {22, 127, 300}, {24, 0, 0}, {-1, 0, 0}, {26, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.index);
    EXPECT_EQ(GetCO2Faktor(f.index, 0), f.alt);
    EXPECT_EQ(GetCO2Faktor(f.index, 1), f.alt);
    EXPECT_EQ(GetCO2Faktor(f.index, 2), f.geg);
    EXPECT_EQ(GetCO2Faktor(f.index, 5), f.alt);  // any other edition takes the older column
  }
}

TEST(BrennstoffAuswahl, ListeUndBenutzertraeger) {
  CBrennstoffAuswahl auswahl;
  ASSERT_EQ(auswahl.Liste.GetSize(), 26);
  EXPECT_EQ(auswahl.Liste[0].Name, CString(L"-"));
  EXPECT_EQ(auswahl.Liste[25].Flag, 0x2000000);
  EXPECT_EQ(auswahl.Name, CString(L"Fernwärme 70% KWK"));
  EXPECT_EQ(auswahl.Flag, kBrennstoffFlagBenutzer);

  const COleDateTime d = Datum(2021, 1, 1);
  auswahl.Fp = 0.55;
  EXPECT_DOUBLE_EQ(GetBrennstoffFp(auswahl, d, 2, 0), 0.55);
  // A listed carrier takes its factor from the edition and date; the user carrier above returns
  // its own Fp.
  EXPECT_DOUBLE_EQ(GetBrennstoffFp(*auswahl.FindBrennstoffByFlag(512), d, 2, 0), 1.8);

  auswahl.ClearListe();
  // The user carrier is the selection object itself, so clearing the list does not remove it.
  EXPECT_EQ(auswahl.FindBrennstoffByFlag(kBrennstoffFlagBenutzer), &auswahl);
  EXPECT_EQ(auswahl.FindBrennstoffByFlag(512), nullptr);
}

TEST(BrennstoffAuswahl, CO2FaktorenFolgenDemRegelwerk) {
  CBrennstoffAuswahl auswahl;
  // These pointers are read again after SetCO2Faktoren, so that call must rewrite the entries in
  // place; a rebuilt list would leave them dangling.
  const CBrennstoff* stueckholz = auswahl.FindBrennstoffByFlag(2048);
  const CBrennstoff* pellets = auswahl.FindBrennstoffByFlag(4096);
  const CBrennstoff* keiner = auswahl.FindBrennstoffByFlag(1024);
  ASSERT_TRUE(stueckholz && pellets && keiner);
  EXPECT_EQ(stueckholz->CO2, 6);  // a new list holds edition 1
  auswahl.SetCO2Faktoren(2);
  EXPECT_EQ(stueckholz->CO2, 20);
  EXPECT_EQ(pellets->CO2, 43);
  EXPECT_EQ(keiner->CO2, 0);
  EXPECT_EQ(auswahl.CO2, 241);  // the user carrier keeps its own
  auswahl.SetCO2Faktoren(0);
  EXPECT_EQ(stueckholz->CO2, 6);
  EXPECT_EQ(pellets->CO2, 43);
}

TEST(BrennstoffAuswahl, FillBrennstoffCombo) {
  CBrennstoffAuswahl auswahl;
  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWN, CRect(), nullptr, 1));  // a wrapper acts once it has a window
  combo.AddString(L"alt");
  // Four bits in the mask give four items: the fill drops the old text, keeps the list's order and
  // puts the user carrier last. Item data is the carrier's flag, not its position, so item 2 holds
  // 512.
  auswahl.FillBrennstoffCombo(&combo, 1 | 2 | 512 | kBrennstoffFlagBenutzer);
  ASSERT_EQ(combo.GetCount(), 4);
  CString text;
  combo.GetLBText(0, text);
  EXPECT_EQ(text, CString(L"Heizöl"));
  EXPECT_EQ(combo.GetItemData(2), 512u);
  combo.GetLBText(3, text);
  EXPECT_EQ(text, CString(L"Fernwärme 70% KWK"));
  EXPECT_EQ(combo.GetItemData(3), static_cast<DWORD_PTR>(kBrennstoffFlagBenutzer));

  // 0x1800 is 2048 | 4096.
  auswahl.FillBrennstoffCombo(&combo, 0x1800);
  EXPECT_EQ(combo.GetCount(), 2);  // logs and pellets, no user carrier
}

TEST(Brennstoffkosten, VollstaendigUndText) {
  Brennstoffkosten k;
  EXPECT_EQ(k.Index, -1);
  EXPECT_FALSE(k.IsComplete());
  k.Name = L"Erdgas";
  k.Heizwert = 10;
  // Heizwert is printed with two decimals, and an empty text shows as "?". The missing unit alone
  // keeps the record incomplete here.
  EXPECT_EQ(k.FormatBrennstoff(), CString(L"Erdgas mit 10.00 ?"));
  EXPECT_FALSE(k.IsComplete());
  k.Einheit = L"kWh/m³";
  EXPECT_TRUE(k.IsComplete());
  k.Heizwert = 0;
  EXPECT_FALSE(k.IsComplete());
  k.Init();
  EXPECT_EQ(k.FormatBrennstoff(), CString(L"? mit 0.00 ?"));
}

}  // namespace
