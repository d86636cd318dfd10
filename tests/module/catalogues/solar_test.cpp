// BuildSolarCatalogue: the DHW distribution values of DIN V 4701-10, the built-in solar
// group, the collectors' orientation factors, its once-flag and translation.
#include <gtest/gtest.h>

#include "catalogues/containers.h"
#include "catalogues/solar_katalog.h"
#include "catalogues/tw_verteilung.h"
#include "din_tabellen_fixture.h"
#include "model/kennlinie.h"

namespace {

using T = sTwVerteilungTabellen;

class Solar : public TabellenTest {
 protected:
  // The groups with the built-in group's id; the product-data files contribute others.
  static int DinGruppen() {
    int n = 0;
    // Counts the matches instead of stopping at the first, so a second copy left by a repeated
    // build shows as 2 and not as success.
    for (const CKalmSolarGruppe* g : g_SolarGruppen) n += g->GruppenId == kGruppeDinProdukte ? 1 : 0;
    return n;
  }
  // Reads one curve at an area. The start value of -1e300 matters because the result of
  // InterpolateAnVal is not looked at here: were y left unset, a start of 0 would let the rows
  // that expect 0.0 pass by accident.
  static double An(const CAnValArray& kurve, double flaeche) {
    double y = -1e300;
    InterpolateAnVal(kurve, flaeche, y);
    return y;
  }
};

// The two ends of a curve behave differently. Below the first point the first segment is extended,
// so 50 m² gives more than the value at 100 m²; beyond the last point the last value is held, so
// 20000 m² gives the 6.3 of 10000 m².
TEST_F(Solar, CentralDistributionTables) {
  BuildSolarCatalogue();
  const T& t = g_TwVerteilungTabellen;
  // Table, A(N,Strang) [m²], expected [kWh/(m²a)]: from the standard's table.
  struct Fall {
    const CAnValArray* tabelle;
    double flaeche, wert;
  } const faelle[] = {
      {&t.qTWd[T::kMitZirkulation][T::kInnerhalb], 100, 12.1},
      {&t.qTWd[T::kMitZirkulation][T::kInnerhalb], 10000, 6.3},
      {&t.qTWd[T::kMitZirkulation][T::kInnerhalb], 20000, 6.3},
      {&t.qTWd[T::kMitZirkulation][T::kInnerhalb], 50, 14.4},    // 12.1 + (9.8 - 12.1) × (50 - 100) / 50
      {&t.qTWd[T::kMitZirkulation][T::kInnerhalb], 125, 10.95},  // (12.1 + 9.8) / 2
      {&t.qTWd[T::kMitZirkulation][T::kAusserhalb], 100, 14.6},
      {&t.qTWd[T::kMitZirkulation][T::kAusserhalb], 10000, 6.6},
      {&t.qTWd[T::kOhneZirkulation][T::kInnerhalb], 100, 5.1},
      {&t.qTWd[T::kOhneZirkulation][T::kInnerhalb], 500, 3.0},
      {&t.qTWd[T::kOhneZirkulation][T::kInnerhalb], 800, 3.0},
      {&t.qTWd[T::kOhneZirkulation][T::kInnerhalb], 1000, 3.0},  // the tables without circulation end at 500
      {&t.qTWd[T::kOhneZirkulation][T::kAusserhalb], 100, 6.7},
      {&t.qTWd[T::kOhneZirkulation][T::kAusserhalb], 500, 3.4},
      {&t.qhTWd[T::kMitZirkulation][T::kInnerhalb], 100, 5.4},
      {&t.qhTWd[T::kMitZirkulation][T::kInnerhalb], 10000, 2.8},
      {&t.qhTWd[T::kMitZirkulation][T::kAusserhalb], 100, 1.7},
      {&t.qhTWd[T::kMitZirkulation][T::kAusserhalb], 10000, 2.3},
      {&t.qhTWd[T::kOhneZirkulation][T::kInnerhalb], 100, 2.3},
      {&t.qhTWd[T::kOhneZirkulation][T::kInnerhalb], 500, 1.3},
      {&t.qhTWd[T::kOhneZirkulation][T::kAusserhalb], 100, 1.0},
      {&t.qhTWd[T::kOhneZirkulation][T::kAusserhalb], 1000, 1.0},
      {&t.qTWdHEOhneZirkulation, 100, 0.0},
      {&t.qTWdHEOhneZirkulation, 10000, 0.0},
  };
  for (const Fall& f : faelle) {
    // The case number is the distance of f from the start of the array, which works because f is a
    // reference to the element itself and not a copy.
    SCOPED_TRACE(testing::Message() << "case " << (&f - faelle) << " at " << f.flaeche);
    EXPECT_NEAR(An(*f.tabelle, f.flaeche), f.wert, 1e-12);
  }

  // 11 points with circulation, 5 without, 11 for q(TW,d,HE); areas ascending.
  double summe = 0;
  for (int z : {T::kOhneZirkulation, T::kMitZirkulation}) {
    for (int lage : {T::kInnerhalb, T::kAusserhalb}) {
      for (const CAnValArray* tabelle : {&t.qTWd[z][lage], &t.qhTWd[z][lage]}) {
        // Asserted rather than expected, because the next lines index the first and the last point
        // and an empty table would be read out of range.
        ASSERT_EQ(tabelle->GetSize(), z == T::kMitZirkulation ? 11 : 5);
        EXPECT_EQ((*tabelle)[0].x, 100);
        EXPECT_EQ((*tabelle)[tabelle->GetSize() - 1].x, z == T::kMitZirkulation ? 10000 : 500);
        // Four tables of 11 points and four of 5 put 64 values into the sum. It covers the points
        // between the ends that the spot checks above do not read, so one mistyped value there
        // still fails.
        for (const cAnVal& p : *tabelle) summe += p.y;
      }
    }
  }
  EXPECT_NEAR(summe, 293.5, 1e-9);  // the sum of the eight printed tables
  // This table stays out of the sum, where its zeros would not show. Its length and each value are
  // checked on their own, exactly, since no arithmetic touches a stored 0.
  ASSERT_EQ(t.qTWdHEOhneZirkulation.GetSize(), 11);
  for (const cAnVal& p : t.qTWdHEOhneZirkulation) EXPECT_EQ(p.y, 0.0);
}

TEST_F(Solar, DecentralAndPerFlatValues) {
  BuildSolarCatalogue();
  const T& t = g_TwVerteilungTabellen;
  // Decentral supply weights the per-type values with the numbers of appliances.
  struct Fall {
    int n1, n2, n3;
    double qTWd, qhTWd;
  } const faelle[] = {
      {1, 1, 1, 2.02, 0.9},   // 0.25 + 0.76 + 1.01; 0.11 + 0.34 + 0.45
      {2, 1, 0, 1.26, 0.56},  // 2 × 0.25 + 0.76; 2 × 0.11 + 0.34
  };
  for (const Fall& f : faelle) {
    const int n[3] = {f.n1, f.n2, f.n3};
    double q = 0, qh = 0, qhe = 0;
    // One index runs through the three appliance types and the three value arrays, so their orders
    // must agree. For 2, 1, 0 appliances q becomes 2 × 0.25 + 1 × 0.76 + 0 × 1.01 = 1.26.
    for (int i = 0; i < 3; ++i) {
      q += n[i] * t.qTWdDezentral[i];
      qh += n[i] * t.qhTWdDezentral[i];
      qhe += n[i] * t.qTWdHEDezentral[i];
    }
    EXPECT_NEAR(q, f.qTWd, 1e-12);
    EXPECT_NEAR(qh, f.qhTWd, 1e-12);
    EXPECT_EQ(qhe, 0.0);
  }
  EXPECT_DOUBLE_EQ(t.qTWdWohnung, 1.51);
  EXPECT_DOUBLE_EQ(t.qhTWdWohnung, 0.68);
  EXPECT_EQ(t.qTWdHEWohnung, 0.0);
}

TEST_F(Solar, BuiltInGroupStandsAfterTheGroupsOfProductDataFiles) {
  // A group a manufacturer's product-data file would have contributed.
  CKalmSolarGruppe* datei = FindOrCreateSolarGruppe(0x4F0044, L"Dorvelant");
  BuildSolarCatalogue();
  ASSERT_GE(g_SolarGruppen.GetSize(), 2);
  // Compares pointers, so the group found at the front must be the object created before the
  // build, not an equal copy of it. Creating it first is what gives the order something to prove.
  EXPECT_EQ(g_SolarGruppen[0], datei);
  EXPECT_EQ(DinGruppen(), 1);
  const CKalmSolarGruppe* din = g_SolarGruppen[g_SolarGruppen.GetSize() - 1];
  EXPECT_EQ(din->Name, L"nach DIN-Produktdaten");
  // The literal pins the number itself. DinGruppen compares with the constant and would follow any
  // change of it.
  EXPECT_EQ(din->GruppenId, 2);
  ASSERT_EQ(din->Produkte.GetSize(), 3);
  // Supplies the default KollektorTyp, so entry 0 is expected to keep whatever the constructor
  // sets and the test need not repeat that value.
  const CKalmSolaranlage standard;
  // Entries 1 and 2 carry the same name, so the id and the collector type are what tells them
  // apart.
  struct Eintrag {
    int id;
    const wchar_t* name;
    int kollektor;
  } const eintraege[] = {{0, L"keine Solaranlage", standard.KollektorTyp},
                         {1, L"Standard-Solaranlage.", 0},
                         {2, L"Standard-Solaranlage.", 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(din->Produkte[i]->Id, eintraege[i].id);
    EXPECT_EQ(din->Produkte[i]->Name, eintraege[i].name);
    EXPECT_EQ(din->Produkte[i]->KollektorTyp, eintraege[i].kollektor);
  }
}

TEST_F(Solar, OrientationFactors) {
  BuildSolarCatalogue();
  ASSERT_EQ(g_SolarOrientationGrid.GetXAnzahl(), 9);
  ASSERT_EQ(g_SolarOrientationGrid.GetYAnzahl(), 7);
  // x = deviation from south [°], y = tilt [°].
  struct Fall {
    double abweichung, neigung, f;
  } const faelle[] = {
      {0, 45, 1.0},      {-90, 0, 0.81},     {90, 90, 0.631},   {-90, 90, 0.542},
      {-20, 45, 0.981},  {20, 45, 0.997},                          // not symmetric about south
      {-120, 45, 0.763}, {120, 45, 0.82},   {0, 100, 0.706},      // held at the edges
      {10, 45, 0.9985},                                            // (1.0 + 0.997) / 2
      {-75, 30, 0.834},                                            // (0.787 + 0.881) / 2, a 30° step
      {0, 37.5, 0.988},                                            // (0.976 + 1.0) / 2
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.abweichung << "/" << f.neigung);
    EXPECT_NEAR(Wert(g_SolarOrientationGrid, f.abweichung, f.neigung), f.f, 1e-12);
  }
  // These are the nine grid columns, spaced 30° at the outer ends and 20° between. Reading exactly
  // on the nodes returns stored factors without interpolation, which the sum below relies on.
  const double abweichungen[] = {-90, -60, -40, -20, 0, 20, 40, 60, 90};
  double summe = 0;
  for (double neigung : {0, 15, 30, 45, 60, 75, 90}) {
    for (double a : abweichungen) {
      summe += Wert(g_SolarOrientationGrid, a, neigung);
      // A collector lying flat faces no direction, so the whole row must hold one factor. It
      // contributes 9 × 0.81 = 7.29 to the sum.
      if (neigung == 0) {
        EXPECT_DOUBLE_EQ(Wert(g_SolarOrientationGrid, a, 0), 0.81) << a;
      }
    }
  }
  EXPECT_NEAR(summe, 53.075, 1e-9);  // the sum of the 63 printed factors
}

TEST_F(Solar, OnlyTheFirstCallBuildsAlsoAfterTheExit) {
  BuildSolarCatalogue();
  // Taken after the first build, so the comparison does not depend on how many groups other
  // sources add.
  const INT_PTR gruppen = g_SolarGruppen.GetSize();
  BuildSolarCatalogue();
  EXPECT_EQ(g_SolarGruppen.GetSize(), gruppen);
  EXPECT_EQ(DinGruppen(), 1);
  EXPECT_EQ(g_TwVerteilungTabellen.qTWd[T::kMitZirkulation][T::kInnerhalb].GetSize(), 11);
  EXPECT_EQ(g_SolarOrientationGrid.GetXAnzahl(), 9);

  // The exit frees the groups; the DHW page's later call builds nothing again.
  FreeExitKataloge();
  BuildSolarCatalogue();
  // The groups are gone but the tables below still have their points: the exit frees just the
  // groups and leaves the once-flag set, which is why the call above adds nothing.
  EXPECT_TRUE(g_SolarGruppen.IsEmpty());
  EXPECT_EQ(g_TwVerteilungTabellen.qTWd[T::kMitZirkulation][T::kInnerhalb].GetSize(), 11);

  // After freeing everything (a failed catalogue load) the next call builds one copy.
  FreeAlleKataloge();
  // The tables must be empty before the rebuild. Otherwise the new points could be appended and
  // the size checked further down would be 22 instead of 11.
  EXPECT_TRUE(g_TwVerteilungTabellen.qTWd[T::kMitZirkulation][T::kInnerhalb].IsEmpty());
  EXPECT_EQ(g_SolarOrientationGrid.GetXAnzahl(), 0);
  BuildSolarCatalogue();
  EXPECT_EQ(DinGruppen(), 1);
  EXPECT_EQ(g_TwVerteilungTabellen.qTWd[T::kMitZirkulation][T::kInnerhalb].GetSize(), 11);
  EXPECT_EQ(g_TwVerteilungTabellen.qTWdDezentral[2], 1.01);
  EXPECT_EQ(g_SolarOrientationGrid.GetXAnzahl(), 9);
  EXPECT_EQ(g_SolarOrientationGrid.GetYAnzahl(), 7);
}

TEST_F(Solar, GroupAndItemNamesAreTranslated) {
  // Must come before the build, because the names are translated while the entries are made.
  // Marking afterwards would leave the stored names without their "T:".
  Markieren();
  BuildSolarCatalogue();
  ASSERT_FALSE(g_SolarGruppen.IsEmpty());
  const CKalmSolarGruppe* din = g_SolarGruppen[g_SolarGruppen.GetSize() - 1];
  EXPECT_EQ(din->Name, L"T:nach DIN-Produktdaten");
  for (const CKalmSolaranlage* a : din->Produkte) EXPECT_TRUE(Markiert(a->Name)) << a->Id;
}

}  // namespace
