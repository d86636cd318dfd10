// CKalmVariante: the default table, construction and ownership, the final-energy list and
// the class-level questions (copy target, icon, deletion, notification, error counter).
#include <gtest/gtest.h>

#include <set>

#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/variante.h"
#include "frame/variante_felder.h"
#include "mfc/msgbox.h"

namespace {

// SetUp runs before each test, so none sees the project or the recorded message boxes of the one
// before.
class VarianteTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::mfc::ClearMessageBoxes();
  }
};

// The table supplies both the cell to read and the value expected, so a row added to it is covered
// here without a change.
TEST_F(VarianteTest, NeueVarianteHatJedesFeldDerTabelle) {
  CKalmVariante v;
  for (const VarianteFeld& feld : VarianteFelder()) {
    SCOPED_TRACE(feld.Name);
    for (int i = 0; i < feld.Anzahl; ++i) EXPECT_EQ(LeseVarianteFeld(v, feld, i), feld.Default) << "cell " << i;
  }
}

TEST_F(VarianteTest, InitDefaultsSetztJedeZelleZurueck) {
  CKalmVariante v;
  for (const VarianteFeld& feld : VarianteFelder()) {
    // The value written always differs from the default: a cell with default 0 gets 1, and one
    // with default -1 gets 0. A cell that InitDefaults passes over therefore shows up in the
    // second loop.
    for (int i = 0; i < feld.Anzahl; ++i) SchreibeVarianteFeld(v, feld, i, feld.Default == 0 ? 1 : 0);
  }
  // The owner pointer and one amount of the consumption record are spoiled by hand. InitDefaults
  // has to point the record back at its own variant and return the amount to -1.
  v.m_Verbrauch.Owner = nullptr;
  v.m_Verbrauch.Strom = 12.0;
  v.InitDefaults();
  for (const VarianteFeld& feld : VarianteFelder()) {
    SCOPED_TRACE(feld.Name);
    for (int i = 0; i < feld.Anzahl; ++i) EXPECT_EQ(LeseVarianteFeld(v, feld, i), feld.Default) << "cell " << i;
  }
  EXPECT_EQ(v.m_Verbrauch.Owner, &v);
  EXPECT_EQ(v.m_Verbrauch.Strom, -1.0);
}

// Every field group with a number in it has a row; the others hold pointers, lists,
// texts, dates or records and are checked below.
TEST_F(VarianteTest, TabelleDecktJedeZahlengruppe) {
  // These 13 groups have no row in the table. A number field added to one of them needs a table
  // row and the removal of its group from this list, or the check for both below fails.
  const std::set<int> ohneZahlen = {1, 5, 8, 18, 19, 20, 35, 43, 50, 52, 63, 64, 65};
  std::set<int> gruppen;
  for (const VarianteFeld& feld : VarianteFelder()) gruppen.insert(feld.Gruppe);
  for (int g = 1; g <= 66; ++g) {
    SCOPED_TRACE(g);
    // A set's count is 0 or 1, so a sum other than 0 means that the group is known to at least one
    // set. The next check rules out both, which leaves each group from 1 to 66 in exactly one.
    EXPECT_NE(gruppen.count(g) + ohneZahlen.count(g), 0u);
    EXPECT_FALSE(gruppen.count(g) != 0 && ohneZahlen.count(g) != 0);
  }
}

TEST_F(VarianteTest, KonstruktionOhneZahlenfelder) {
  CKalmVariante v;
  EXPECT_EQ(v.GetEleTyp(), kTypVariante);
  EXPECT_EQ(v.Bezeichnung(), CString(L"Variante"));
  // 33 is 32 + 1: both bits must be set, and the other flags are left open.
  EXPECT_EQ(v.GetFlags() & 33, 33);
  EXPECT_EQ(v.GetZusatz(), 0);
  EXPECT_EQ(v.m_pReferenz, nullptr);
  // Asserted rather than expected, because the loop reads six entries by index.
  ASSERT_EQ(v.m_InvestNamen.GetSize(), 6);
  for (int i = 0; i < 6; ++i) {
    CString name;
    name.Format(L"Investition %d", i + 1);
    EXPECT_EQ(v.m_InvestNamen[i], name);
    // Only the first investment starts with 100 in both integer lists. The names count from 1, so
    // cell 0 is "Investition 1".
    EXPECT_EQ(v.m_InvestDauer[i], i == 0 ? 100 : 0);
    EXPECT_EQ(v.m_InvestInt2[i], i == 0 ? 100 : 0);
    EXPECT_EQ(v.m_InvestKosten[i], 0.0);
  }
  // Outside a certificate project the construction prices hold.
  EXPECT_EQ(v.m_dPreisHeizung, 0.03);
  EXPECT_EQ(v.m_dPreisWarmwasser, 0.03);
  EXPECT_EQ(v.m_dPreisStrom, 0.05);
  EXPECT_EQ(v.m_strDruckAllgemein, CString(L"Allgemein"));
  EXPECT_EQ(v.m_Druckdaten.Wohneinheiten, CString(L"4"));
  EXPECT_EQ(v.m_Druckdaten.Gebaeudeteil, CString(L"Gebäudeteil"));
  EXPECT_EQ(v.m_Verbrauch.AnWohnen, 500.0);
  EXPECT_EQ(v.m_Verbrauch.Flaeche, -1.0);
  EXPECT_EQ(v.m_Verbrauch.PrimaerHeizung, -1.0);
  EXPECT_EQ(v.m_Verbrauch.CO2, 0.0);
  EXPECT_TRUE(v.m_Tipp.Beschreibung.IsEmpty());
  EXPECT_EQ(v.m_TwStraenge.GetSize(), 0);
}

// The issue date is today's local calendar date at 00:00, and the year texts follow it.
TEST_F(VarianteTest, AusstellungsdatumIstDasLokaleDatum) {
  // The clock is read before and after construction, so a midnight in between does not fail the
  // test. With 31 December before and 1 January after, either date is accepted.
  const COleDateTime vorher = COleDateTime::GetCurrentTime();
  CKalmVariante v;
  const COleDateTime nachher = COleDateTime::GetCurrentTime();
  ASSERT_EQ(v.m_Ausstellungsdatum.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(v.m_Ausstellungsdatum.GetHour(), 0);
  EXPECT_EQ(v.m_Ausstellungsdatum.GetMinute(), 0);
  const bool heute = (v.m_Ausstellungsdatum.GetDay() == vorher.GetDay() &&
                      v.m_Ausstellungsdatum.GetMonth() == vorher.GetMonth()) ||
                     (v.m_Ausstellungsdatum.GetDay() == nachher.GetDay() &&
                      v.m_Ausstellungsdatum.GetMonth() == nachher.GetMonth());
  EXPECT_TRUE(heute);
  // The year of either reading: a new year may begin between them.
  CString jahr, jahrVorher;
  jahr.Format(L"%d", nachher.GetYear());
  jahrVorher.Format(L"%d", vorher.GetYear());
  for (const CString& text : {CString(v.m_BaujahrAnlage), CString(v.m_Druckdaten.Baujahr)}) {
    EXPECT_TRUE(text == jahr || text == jahrVorher) << text.ToUtf8();
  }
}

// A record is kept only if all three parts are usable. The refused cases each spoil one part of
// the complete one: the amount (0 or -1), the carrier (-1) or the use (Keine). The negative amount
// also changes the use to hot water, which is valid by itself.
TEST_F(VarianteTest, AddEndenergieNimmtNurVollstaendigeSaetze) {
  using V = enEndenergieVerwendung;
  struct Fall {
    const char* name;
    int traeger;
    double kwh;
    V verwendung;
    bool gespeichert;
  } const faelle[] = {
      {"complete", 4, 10.0, V::Heizung, true},
      {"zero amount", 4, 0.0, V::Heizung, false},
      {"negative amount", 4, -1.0, V::Warmwasser, false},
      {"no carrier", -1, 10.0, V::Heizung, false},
      {"no use", 4, 10.0, V::Keine, false},
      {"auxiliary energy", 1024, 0.5, V::Hilfsenergie, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new variant for each case keeps the count at 0 or 1, whatever the earlier cases stored.
    CKalmVariante v;
    v.AddEndenergie(f.traeger, f.kwh, f.verwendung);
    // The count must hold before GetHead, which needs a list that is not empty.
    ASSERT_EQ(v.m_Endenergie.GetCount(), f.gespeichert ? 1 : 0);
    if (f.gespeichert) {
      const sEndenergie* e = v.m_Endenergie.GetHead();
      EXPECT_EQ(e->Traeger, f.traeger);
      EXPECT_EQ(e->Kwh, f.kwh);
      EXPECT_EQ(e->Verwendung, f.verwendung);
    }
  }
}

// Records merge when carrier and use both match. The sum goes into the first of them and the order
// of the rest stays: 10 and 7 around the hot water become 17 in front of it, and 1, 2 and 4 become
// 7.
TEST_F(VarianteTest, MergeEndenergieFasstGleichePaareImErstenZusammen) {
  using V = enEndenergieVerwendung;
  struct Satz {
    int traeger;
    V verwendung;
    double kwh;
  };
  struct Fall {
    const char* name;
    std::vector<Satz> vorher, nachher;
  } const faelle[] = {
      {"two heating records of one carrier around hot water",
       {{4, V::Heizung, 10}, {4, V::Warmwasser, 5}, {4, V::Heizung, 7}},
       {{4, V::Heizung, 17}, {4, V::Warmwasser, 5}}},
      // Adjacent duplicates: the walk must not lose its place when it removes the next one.
      {"adjacent duplicates",
       {{1, V::Heizung, 1}, {1, V::Heizung, 2}, {1, V::Heizung, 4}, {2, V::Heizung, 8}},
       {{1, V::Heizung, 7}, {2, V::Heizung, 8}}},
      {"same use, other carrier", {{1, V::Kuehlung, 1}, {2, V::Kuehlung, 2}}, {{1, V::Kuehlung, 1}, {2, V::Kuehlung, 2}}},
      {"empty", {}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    // AddEndenergie takes the amount before the use, whereas Satz lists the use first.
    for (const Satz& s : f.vorher) v.AddEndenergie(s.traeger, s.kwh, s.verwendung);
    v.MergeEndenergie();
    ASSERT_EQ(v.m_Endenergie.GetCount(), static_cast<INT_PTR>(f.nachher.size()));
    // GetNext returns the record at pos and moves pos on, so the count is asserted first to keep
    // the walk inside the list.
    POSITION pos = v.m_Endenergie.GetHeadPosition();
    for (const Satz& s : f.nachher) {
      const sEndenergie* e = v.m_Endenergie.GetNext(pos);
      EXPECT_EQ(e->Traeger, s.traeger);
      EXPECT_EQ(e->Verwendung, s.verwendung);
      // Exact comparison is fine here, since small whole numbers and their sums have no rounding
      // error in a double.
      EXPECT_EQ(e->Kwh, s.kwh);
    }
  }
}

// The variant owns its twin, its final-energy and consumption records and the kept nodes,
// and empties the installation folders below its first child; LeakSanitizer checks the rest.
TEST_F(VarianteTest, ZerstoerungRaeumtAllesAuf) {
  // Made on the heap because the delete at the end is the step under test.
  auto* v = new CKalmVariante;
  v->m_pReferenz = new CKalmVariante;
  v->AddEndenergie(1, 5.0, enEndenergieVerwendung::Heizung);
  v->m_VerbrauchWohnen.Add(new CVerbrauchsdaten(v, true));
  v->m_VerbrauchNichtwohnen.Add(new CVerbrauchsdaten(v, false));
  v->m_KeptKnoten[static_cast<int>(enKnotenBereich::Anlage)].AddTail(new CProNodeBase(L"Unbekannt"));
  auto* anlage = new CProElement(6005);
  auto* ordner = new CProElement(6013);
  // Two children in the folder, so that clearing it has to go on after removing the first.
  ordner->AddChild(new CProElement(kTypVariante + 100));
  ordner->AddChild(new CProElement(kTypVariante + 100));
  anlage->AddChild(ordner);
  v->AddChild(anlage);
  // The second constructor argument picks the hot water share: 0.18 for a residential record, 0.05
  // for the other kind.
  EXPECT_EQ(v->m_VerbrauchWohnen[0]->AnteilWarmwasser, 0.18);
  EXPECT_EQ(v->m_VerbrauchNichtwohnen[0]->AnteilWarmwasser, 0.05);
  v->DeleteVerbrauchsdaten();
  EXPECT_EQ(v->m_VerbrauchWohnen.GetSize(), 0);
  // The list was just emptied by the explicit call. It gets a record again so that the destructor
  // also meets one there.
  v->m_VerbrauchWohnen.Add(new CVerbrauchsdaten(v, true));
  delete v;
}

// The argument is the target of the copy. Another variant, a building and null are all refused, so
// a variant cannot be nested in a variant.
TEST_F(VarianteTest, KopierenNurInEinZertifikatsprojekt) {
  CKalmVariante v;
  CKalmProjektItem projekt;
  CKalmVariante andere;
  CProElement gebaeude(kalm::host::kTypGebaeude);
  EXPECT_TRUE(v.CanCopy(&projekt));
  EXPECT_FALSE(v.CanCopy(&andere));
  EXPECT_FALSE(v.CanCopy(&gebaeude));
  EXPECT_FALSE(v.CanCopy(nullptr));
}

TEST_F(VarianteTest, FehlerzaehlerUndNotify) {
  CKalmVariante v;
  v.IncFehler();
  v.IncFehler();
  EXPECT_EQ(v.GetFehler(), 2);
  v.ResetFehler();
  EXPECT_EQ(v.GetFehler(), 0);
  const int vorher = v.m_bErgebnisGeaendert;
  // Notify answers 1 for each of these codes and must leave the changed-result flag as it was.
  for (int code : {-451, -402, 0, 7}) EXPECT_EQ(v.Notify(code), 1) << code;
  EXPECT_EQ(v.m_bErgebnisGeaendert, vorher);
}

TEST_F(VarianteTest, CopyProElementByNodeUebernimmtDenNamen) {
  CKalmVariante quelle, ziel;
  quelle.setBezeichnung(L"Sanierung 2030");
  EXPECT_EQ(CopyProElementByNode(&ziel, &quelle), &ziel);
  EXPECT_EQ(ziel.Bezeichnung(), CString(L"Sanierung 2030"));
  // A null source is allowed: the call still returns the target.
  EXPECT_EQ(CopyProElementByNode(&ziel, nullptr), &ziel);
}

}  // namespace
