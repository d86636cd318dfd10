// The built-in storage catalogue: its seven entries with the generator kinds each fits,
// its place behind the product-data files' groups, lookups and the once-flag.
#include <gtest/gtest.h>

#include <vector>

#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "erzeuger_katalog_fixture.h"

namespace {

using SpeicherKatalog = GebauteKataloge;

std::vector<int> Liste(const CArray<int, int>& a) { return std::vector<int>(a.begin(), a.end()); }

TEST_F(SpeicherKatalog, SiebenEintraege) {
  struct Zeile {
    int Id;
    const char* Name;
    int SpeicherArt;
    std::vector<int> PassendeErzeuger;
  };
  const std::vector<int> indirekt = {1,      8,      4,      0x80,      0x40,      0x100,  0x200, 0x400,
                                     0x800,  0x1000, 0x2000, 0x4000,    0x1000000, 0x2000000, 0x8000, 0};
  const std::vector<int> solar = {1,      8,      4,      0x80,      0x40,      0x100,  0x200, 0x400,
                                  0x800,  0x1000, 0x2000, 0x4000,    0x2000000, 0x1000000, 0x8000, 0};
  const Zeile zeilen[] = {
      {0, "kein externer Speicher", 0, {0x10, 0x20, 0x20000, 0}},
      {1, "Indirekt beheizter Speicher", 12, indirekt},
      {2, "Elektro Nachtspeicher", 14, {0x20000, 0}},
      {3, "Elektro Tagesspeicher", 15, {0x20000, 0}},
      {4, "Elektro Kleinspeicher", 16, {0x20000, 0}},
      {5, "Bivalenter Solarspeicher", 13, solar},
      {6, "Gasbeheizter Trinkwasserspeicher", 17, {0x10000, 0}},
  };
  ASSERT_EQ(g_SpeicherGruppen.GetSize(), 1);
  const CKalmSpeicherGruppe* g = g_SpeicherGruppen[0];
  EXPECT_EQ(g->GruppenId, 2);
  EXPECT_EQ(g->Name, CString(L"nach DIN-Produktdaten"));
  ASSERT_EQ(g->Produkte.GetSize(), 7);
  const std::size_t laengen[] = {4, 16, 2, 2, 2, 16, 2};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(zeilen[i].Name);
    const CKalmSpeicher* s = g->Produkte[i];
    EXPECT_EQ(s->Id, zeilen[i].Id);
    EXPECT_EQ(s->Name.ToUtf8(), zeilen[i].Name);
    EXPECT_EQ(s->SpeicherArt, zeilen[i].SpeicherArt);
    EXPECT_EQ(Liste(s->PassendeErzeuger), zeilen[i].PassendeErzeuger);
    EXPECT_EQ(s->PassendeErzeuger.GetSize(), static_cast<INT_PTR>(laengen[i]));
    // The fields no table names keep their defaults.
    EXPECT_TRUE(s->ProduktKey.IsEmpty());
    EXPECT_EQ(s->SpeicherKennzahl, 0);
    EXPECT_EQ(s->qTWs_il.GetSize() + s->qTWs_al.GetSize() + s->qhTWs.GetSize() + s->qTWs_HE.GetSize(), 0);
    EXPECT_EQ(s->SpeicherKennwert, -1.0);
    EXPECT_EQ(s->Volumen, -1.0);
    EXPECT_EQ(s->Hilfsanteil, -1.0);
  }
}

TEST_F(SpeicherKatalog, SetFromKatalog) {
  for (int gruppe : {0, 2}) {  // group 0 stands for the DIN group
    CKalmSpeicher s;
    s.SetFromKatalog(gruppe, 5);
    EXPECT_EQ(s.Name, CString(L"Bivalenter Solarspeicher")) << gruppe;
    EXPECT_EQ(s.SpeicherArt, 13) << gruppe;
    EXPECT_EQ(s.Id, 5);
  }
  CKalmSpeicher keiner;
  keiner.SetFromKatalog(2, 7);
  EXPECT_EQ(keiner.Id, -1);
  EXPECT_EQ(keiner.SpeicherArt, 0);
  EXPECT_EQ(keiner.PassendeErzeuger.GetSize(), 0);
}

// A manufacturer's storage group already in the container stays first.
TEST_F(SpeicherKatalog, HinterDenHerstellerGruppen) {
  FreeAlleKataloge();
  CKalmSpeicherGruppe* hersteller = FindOrCreateSpeicherGruppe(0x420041, L"AB");
  hersteller->Produkte.Add(new CKalmSpeicher);
  BuildSpeicherCatalogue();
  ASSERT_EQ(g_SpeicherGruppen.GetSize(), 2);
  EXPECT_EQ(g_SpeicherGruppen[0], hersteller);
  EXPECT_EQ(g_SpeicherGruppen[1]->GruppenId, 2);
  EXPECT_EQ(g_SpeicherGruppen[1]->Produkte.GetSize(), 7);
}

// Only the first call builds; exit keeps the flag; the loader's undo clears it, so a retry
// after a failed first load builds the group again.
TEST_F(SpeicherKatalog, EinmalFlagge) {
  BuildSpeicherCatalogue();
  BuildSolarCatalogue();
  ASSERT_EQ(g_SpeicherGruppen.GetSize(), 1);
  EXPECT_EQ(g_SpeicherGruppen[0]->Produkte.GetSize(), 7);

  FreeExitKataloge();
  BuildSpeicherCatalogue();
  EXPECT_EQ(g_SpeicherGruppen.GetSize(), 0);

  FreeAlleKataloge();
  BuildErzeugerCatalogue();
  BuildSpeicherCatalogue();
  ASSERT_EQ(g_SpeicherGruppen.GetSize(), 1);
  EXPECT_EQ(g_SpeicherGruppen[0]->GruppenId, 2);
  EXPECT_EQ(g_SpeicherGruppen[0]->Produkte.GetSize(), 7);
}

}  // namespace
