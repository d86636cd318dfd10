// The group containers: finding or creating a manufacturer's group and removing one that
// its importer created and left empty.
#include <gtest/gtest.h>

#include "catalogues/containers.h"

namespace {

class Container : public testing::Test {
 protected:
  void SetUp() override { FreeProduktKataloge(); }
  void TearDown() override { FreeProduktKataloge(); }
};

// One maker ("AB" packs to 0x420041) whose data hold only a storage: the generator and
// solar groups made for it go again, the storage group stays.
TEST_F(Container, NurDerGefuellteGruppeBleibt) {
  const int id = PackHerstellerIdSchmal(L"AB");
  ASSERT_EQ(id, 0x420041);
  bool erzNeu = false, spNeu = false, solNeu = false;
  CKalmErzeugerGruppe* erz = FindOrCreateErzeugerGruppe(id, L"AB GmbH", g_ErzeugerGruppen, &erzNeu);
  CKalmSpeicherGruppe* sp = FindOrCreateSpeicherGruppe(id, L"AB GmbH", g_SpeicherGruppen, &spNeu);
  CKalmSolarGruppe* sol = FindOrCreateSolarGruppe(id, L"AB GmbH", g_SolarGruppen, &solNeu);
  EXPECT_TRUE(erzNeu && spNeu && solNeu);
  sp->Produkte.Add(new CKalmSpeicher);

  EXPECT_TRUE(RemoveLeereGruppe(erz, erzNeu));
  EXPECT_FALSE(RemoveLeereGruppe(sp, spNeu));
  EXPECT_TRUE(RemoveLeereGruppe(sol, solNeu));
  EXPECT_EQ(g_ErzeugerGruppen.GetSize(), 0);
  ASSERT_EQ(g_SpeicherGruppen.GetSize(), 1);
  EXPECT_EQ(g_SpeicherGruppen[0], sp);
  EXPECT_EQ(g_SolarGruppen.GetSize(), 0);
}

// A group found, not created, is never removed, even when it has no product.
TEST_F(Container, GefundeneGruppeBleibt) {
  CKalmErzeugerGruppe* vorher = FindOrCreateErzeugerGruppe(0x550042, L"Buderus");
  bool neu = true;
  CKalmErzeugerGruppe* gefunden = FindOrCreateErzeugerGruppe(0x550042, L"BU anders", g_ErzeugerGruppen, &neu);
  EXPECT_FALSE(neu);
  EXPECT_EQ(gefunden, vorher);
  EXPECT_EQ(gefunden->Name, CString(L"Buderus"));
  EXPECT_FALSE(RemoveLeereGruppe(gefunden, neu));
  EXPECT_EQ(g_ErzeugerGruppen.GetSize(), 1);
}

// The two sources pack a non-ASCII first character apart: the product-data files take its
// low byte as a signed byte (0xC4 becomes 0xFFC4), the VDI keys the UTF-16 unit itself.
TEST_F(Container, NichtAsciiKurznamen) {
  EXPECT_EQ(PackHerstellerIdSchmal(L"\u00C41"), static_cast<int>(0x0031FFC4u));
  EXPECT_EQ(PackHerstellerId(L"\u00C41"), 0x003100C4);
}

}  // namespace
