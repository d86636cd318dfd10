// The import of older variant data (data version 1), on node trees built here from the older
// layouts: the choice of building, both building-data layouts, volume, both component
// layouts with their conversions and order, the detailed lines with their rules and bounds,
// print data, the diagram's products, and the older "Koerper" components.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "frame/altdaten_import.h"
#include "frame/anlage_ordner.h"
#include "frame/geb_elex.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_knoten.h"
#include "mfc/msgbox.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"
#include "trav/nodefile.h"

namespace {

using Knoten = std::unique_ptr<CProNodeBase>;

// A node with attributes (name, value list) and children.
CProNodeBase* K(const wchar_t* name, std::vector<std::pair<CString, CString>> attribute = {},
                std::vector<CProNodeBase*> kinder = {}) {
  auto* k = new CProNodeBase(name);
  for (const auto& [n, w] : attribute) k->AddAttribut(new CProNodeAttribut(n, w));
  for (CProNodeBase* kind : kinder) k->AddChild(kind);
  return k;
}

// The variant node "Kalm" of data version 1 around the older building nodes.
CProNodeBase* AltKnoten(std::vector<CProNodeBase*> gebaeude) {
  return K(L"Kalm", {{L"ProEl", L"6002;77;0;Alt;0;0;0;"}, {L"DataVersion", L"1;"}}, std::move(gebaeude));
}

std::string Bytes(const CProNodeBase& knoten) {
  std::string bytes;
  EXPECT_TRUE(kalm::trav::WriteNodeTree(knoten, bytes));
  return bytes;
}

std::vector<CKalmBauteil*> Bauteile(const CKalmVariante& v) {
  std::vector<CKalmBauteil*> liste;
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) liste.push_back(v.m_Bauteile.GetNext(pos));
  return liste;
}

template <class Strang>
std::vector<Strang*> Straenge(CProElement& variante, int ordnerTyp) {
  std::vector<Strang*> liste;
  POSITION pa = variante.GetFirstChild(kTypAnlageDaten);
  CProElement* anlage = pa != nullptr ? variante.GetNextChild(pa, kTypAnlageDaten) : nullptr;
  if (anlage == nullptr) return liste;
  POSITION po = anlage->GetFirstChild(ordnerTyp);
  CProElement* ordner = po != nullptr ? anlage->GetNextChild(po, ordnerTyp) : nullptr;
  if (ordner == nullptr) return liste;
  for (POSITION pos = ordner->GetFirstChild(0); pos != nullptr;) {
    if (auto* s = dynamic_cast<Strang*>(ordner->GetNextChild(pos))) liste.push_back(s);
  }
  return liste;
}

class AltdatenTest : public testing::Test {
 protected:
  void SetUp() override {
    // The building's certificate project, made on PostLoad, loads the catalogues first, as
    // the building extension does before it reads a project.
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    kalm::host::NewProject();
    ASSERT_NE(GetProjektItem(), nullptr);
    kalm::mfc::ClearMessageBoxes();
    kalm::host::ClearRecords();
  }
};

// ---- choice of reader and of the building

TEST_F(AltdatenTest, DatenversionEinsWirdEingelesen) {
  struct Fall {
    const char* name;
    const wchar_t* attr;
    const wchar_t* wert;
    int gebaeude;
  } const faelle[] = {
      {"version 1, no building: the defaults", L"DataVersion", L"1;", 0},
      {"version 1, one building", L"DataVersion", L"1;", 1},
      {"empty attribute named 1", L"1", L"", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::mfc::ClearMessageBoxes();
    auto* k = K(L"Kalm", {{L"ProEl", L"6002;77;0;Alt;0;0;0;"}, {f.attr, f.wert}});
    if (f.gebaeude == 1) k->AddChild(K(L"Geb1", {{L"Allgemein", L"1;0;2;1;0;1;321.5;61;0.5;"}}));
    CKalmVariante v;
    EXPECT_EQ(LiesVarianteKnoten(v, k, true), enKnotenErgebnis::Genommen);  // and freed
    EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
    EXPECT_EQ(v.m_nDatenVersion, 5);
    EXPECT_EQ(v.Bezeichnung(), CString(L"Alt"));
    EXPECT_DOUBLE_EQ(v.m_dSeAN, f.gebaeude == 1 ? 321.5 : 500.0);
    // Saved again, the variant is one of the current data version.
    Knoten neu(v.getProNode());
    CProAttBase l;
    l.getSubStringReset(neu->findAttr(L"DataVersion")->GetValue());
    int version = 0;
    l.getSubString(version);
    EXPECT_EQ(version, 5);
  }
}

// Several buildings: one notice, then a question per building until one is taken; none
// taken leaves the node as it came, without the version message.
TEST_F(AltdatenTest, MehrereGebaeudeEinesWirdGewaehlt) {
  auto gebaeude = [](const wchar_t* an) {
    return K(L"Geb", {{L"Allgemein", CString(L"1;0;2;1;0;1;") + an + L";61;0.5;"}});
  };
  {
    kalm::mfc::MessageBoxScript antworten({IDOK, IDNO, IDYES});
    CKalmVariante v;
    EXPECT_EQ(LiesVarianteKnoten(v, AltKnoten({gebaeude(L"101"), gebaeude(L"202"), gebaeude(L"303")}), true),
              enKnotenErgebnis::Genommen);
    EXPECT_DOUBLE_EQ(v.m_dSeAN, 202.0);
    ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 3u);
    EXPECT_NE(kalm::mfc::MessageBoxes()[0].text.Find(L"3 Gebäude"), -1);
    EXPECT_NE(kalm::mfc::MessageBoxes()[2].text.Find(L"2ten"), -1);
  }
  kalm::mfc::ClearMessageBoxes();
  kalm::mfc::MessageBoxScript antworten({IDOK, IDNO, IDNO, IDNO});
  Knoten k(AltKnoten({gebaeude(L"101"), gebaeude(L"202"), gebaeude(L"303")}));
  const std::string vorher = Bytes(*k);
  CKalmVariante v;
  EXPECT_EQ(LiesVarianteKnoten(v, k.get(), true), enKnotenErgebnis::Gelassen);
  EXPECT_EQ(Bytes(*k), vorher);
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 4u);
  EXPECT_DOUBLE_EQ(v.m_dSeAN, 500.0);
}

// ---- building data

TEST_F(AltdatenTest, KurzesUndLangesLayoutDerGebaeudedaten) {
  struct Fall {
    const char* name;
    std::vector<std::pair<CString, CString>> attribute;
    int gebTyp;
  } const faelle[] = {
      // K 2 (first value of the short layout) is host building type 4.
      {"short, K 2", {{L"A", L"2;9;1;0;1;1;250.5;70.5;0.6;"}}, 4},
      // The long layout is the second attribute; its K is the second value.
      {"long, K 0", {{L"X", L"3;"}, {L"A", L"9;0;9;1;0;1;1;250.5;70.5;0.6;2;0;0;0.0;1;0.05;1;0;1;3.5;8.5;16.5;"}}, 1},
      {"long, K 1", {{L"X", L"3;"}, {L"A", L"9;1;9;1;0;1;1;250.5;70.5;0.6;2;0;0;0.0;1;0.05;1;0;1;3.5;8.5;16.5;"}}, 3},
      {"long, K 3", {{L"X", L"3;"}, {L"A", L"9;3;9;1;0;1;1;250.5;70.5;0.6;2;0;0;0.0;1;0.05;1;0;1;3.5;8.5;16.5;"}}, 5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    htPrj()->setGebTyp(0);
    CKalmVariante v;
    Knoten alt(K(L"Geb", f.attribute));
    ImportLegacyVariantData(v, *alt);
    EXPECT_EQ(htPrj()->getGebTyp(), f.gebTyp);
    EXPECT_EQ(v.m_nDichtheit, 1);
    EXPECT_EQ(v.m_nBilanzVerfahren, 1);  // the monthly balance, as the current reader
    EXPECT_EQ(v.m_nWarmwasserArt, 1);
    EXPECT_EQ(v.enEingabeVerfahren, 1);
    EXPECT_DOUBLE_EQ(v.m_dSeAN, 250.5);
    EXPECT_DOUBLE_EQ(v.m_dSeQh, 70.5);
    EXPECT_DOUBLE_EQ(v.m_dSeAVe, 0.6);
    if (f.attribute.size() == 2) {
      EXPECT_EQ(v.enGebaeudeZustand, 2);
      EXPECT_EQ(v.m_nWbNeubau, 1);
      EXPECT_DOUBLE_EQ(v.m_dWbNeubau, 0.05);
      EXPECT_EQ(v.m_nBauweise, 1);
      EXPECT_EQ(v.m_bIntegrierteHeizflaechen, 1);
      EXPECT_DOUBLE_EQ(v.m_dHtFh, 3.5);
      EXPECT_DOUBLE_EQ(v.m_dAbschaltdauer, 8.5);
      EXPECT_DOUBLE_EQ(v.m_dAbsenkTemperatur, 16.5);
    }
  }
  // K outside 0..3 leaves the building type; no attribute at all reads no building data.
  htPrj()->setGebTyp(2);
  CKalmVariante v;
  Knoten alt(K(L"Geb", {{L"A", L"7;0;1;"}}, {K(L"KalmVe", {{L"1", L"0;800;"}})}));
  ImportLegacyVariantData(v, *alt);
  EXPECT_EQ(htPrj()->getGebTyp(), 2);
  Knoten ohne(K(L"Geb", {}, {K(L"KalmVe", {{L"1", L"0;800;"}})}));
  CKalmVariante w;
  ImportLegacyVariantData(w, *ohne);
  EXPECT_DOUBLE_EQ(w.m_dVeManuell, 800.0);
}

TEST_F(AltdatenTest, VolumenUndKoerper) {
  CKalmVariante v;
  Knoten alt(K(L"Geb", {{L"A", L"0;"}},
               {K(L"KalmVe", {{L"1", L"1500;1200.5;90.5;1;"}},
                  {K(L"Koerper", {{L"2", L"1;10.5;8;Traufe;0;0;0;0;0;0;"}}),
                   K(L"Koerper", {{L"4", L"0.5;3;4;2.5;1;2;3;4;55;66;"}})})}));
  ImportLegacyVariantData(v, *alt);
  EXPECT_EQ(v.m_nVolumenModus, 1);
  EXPECT_DOUBLE_EQ(v.m_dVeManuell, 1200.5);
  EXPECT_DOUBLE_EQ(v.m_dANEingabe, 90.5);
  EXPECT_EQ(v.m_bANausVe, 1);
  ASSERT_EQ(v.m_VolumenKoerper.GetCount(), 2);
  const CKalmVolumenKoerper& a = *v.m_VolumenKoerper.GetHead();
  const CKalmVolumenKoerper& b = *v.m_VolumenKoerper.GetTail();
  EXPECT_EQ(a.m_nArt, 2);
  EXPECT_DOUBLE_EQ(a.m_dLaenge, 10.5);
  EXPECT_EQ(a.m_Hoehe, CString(L"Traufe"));
  EXPECT_EQ(b.m_nArt, 4);
  EXPECT_DOUBLE_EQ(b.m_dFaktor, 0.5);
  EXPECT_DOUBLE_EQ(b.m_dRaumvolumen, 55.0);  // the given volume precedes the given area
  EXPECT_DOUBLE_EQ(b.m_dFlaeche, 66.0);
  EXPECT_EQ(b.m_pOwner, &v);
}

// ---- components

// A V02 component: B, orientation and values at their positions (transmission result
// 11, counter 15, identifier 22, boundary code 23).
CProNodeBase* V02(int B, int richtung, double transmission, const wchar_t* code = L"", const wchar_t* u = L"1.4") {
  CString w;
  w.Format(L"x;y;%d;%d;0.7;0.3;0;0.9;0;60;%g;1;12.5;90;3;44;15;2.5;0;5;%s;AW-1;%s;0;0.6;0.25;", B, richtung,
           transmission, u, code);
  return K(L"B", {{L"V02", w}});
}

TEST_F(AltdatenTest, BauteilV02Positionen) {
  CKalmVariante v;
  Knoten alt(K(L"Geb", {}, {K(L"KalmA", {}, {V02(0, 3, 7.5, L"DA", L"K12")})}));
  ImportLegacyVariantData(v, *alt);
  ASSERT_EQ(v.m_Bauteile.GetCount(), 1);
  const CKalmBauteil& b = *v.m_Bauteile.GetHead();
  EXPECT_EQ(b.hrtype, 3);
  EXPECT_EQ(b.GetvFc(), CString(L"0.7"));
  EXPECT_EQ(b.GetvFf(), CString(L"0.3"));
  EXPECT_DOUBLE_EQ(b.m_dFs, 0.9);
  EXPECT_EQ(b.GetvGs(), CString(L"60"));
  EXPECT_DOUBLE_EQ(b.m_dTransmission, 7.5);
  EXPECT_DOUBLE_EQ(b.getfFlaecheNetto(), 12.5);
  EXPECT_DOUBLE_EQ(b.m_fNeigung, 90.0);
  EXPECT_EQ(b.GetZaehler(), 3);
  EXPECT_DOUBLE_EQ(b.m_dSolar, 44.0);
  EXPECT_DOUBLE_EQ(b.m_dUmfang, 15.0);
  EXPECT_DOUBLE_EQ(b.GetfBreite(), 2.5);
  EXPECT_DOUBLE_EQ(b.GetfHoehe(), 5.0);
  EXPECT_EQ(b.GetvkWert(), CString(L"B12"));  // every "K" of the U-value text becomes "B"
  EXPECT_EQ(b.GetKennung(), CString(L"AW-1"));
  EXPECT_EQ(b.getGra(), 6);  // "DA"
  EXPECT_DOUBLE_EQ(b.m_fAlpha, 0.6);
  EXPECT_DOUBLE_EQ(b.m_dZusatzwert, 0.25);
  EXPECT_EQ(b.m_pVariante, &v);

  // A component that ends after its flag keeps the defaults of a new component.
  CKalmVariante w;
  Knoten kurz(K(L"Geb", {}, {K(L"KalmA", {}, {K(L"B", {{L"V02", L"x;y;0;"}})})}));
  ImportLegacyVariantData(w, *kurz);
  ASSERT_EQ(w.m_Bauteile.GetCount(), 1);
  const CKalmBauteil neu;
  const CKalmBauteil& c = *w.m_Bauteile.GetHead();
  EXPECT_EQ(c.hrtype, 1);  // orientation 0 of a main component becomes 1
  EXPECT_EQ(c.GetvBreite(), neu.GetvBreite());
  EXPECT_EQ(c.GetvFlaeche(), neu.GetvFlaeche());
  EXPECT_DOUBLE_EQ(c.getfFlaecheNetto(), neu.getfFlaecheNetto());
  EXPECT_DOUBLE_EQ(c.m_fAnzahl, 1.0);
}

// Stored sub, sub, main, main: each main component comes before its sub-components.
TEST_F(AltdatenTest, TeilbauteileFolgenIhremHauptbauteil) {
  CKalmVariante v;
  Knoten alt(K(L"Geb", {}, {K(L"KalmA", {}, {V02(1, 0, 1), V02(1, 5, 2), V02(0, 10, 3), V02(0, 4, 4)})}));
  ImportLegacyVariantData(v, *alt);
  std::vector<double> reihe;
  std::vector<int> richtung;
  for (CKalmBauteil* b : Bauteile(v)) {
    reihe.push_back(b->m_dTransmission);
    richtung.push_back(b->hrtype);
  }
  EXPECT_EQ(reihe, (std::vector<double>{3, 1, 2, 4}));
  EXPECT_EQ(richtung, (std::vector<int>{1, 10, 10, 4}));
}

TEST_F(AltdatenTest, GrenzcodesDerV02Bauteile) {
  struct Fall {
    const wchar_t* code;
    int typ, neuerTyp, angrenzung;
  } const faelle[] = {
      {L"", 1, 1, 0},     {L"", 11, 11, 2},    {L"WBK", 1, 7, 2},   {L"UR", 1, 5, 1},    {L"NR", 2, 6, 15},
      {L"NR", 9, 9, 15},  {L"DW", 3, 7, 9},    {L"WE", 2, 6, 10},   {L"WZ", 2, 6, 11},   {L"WW", 2, 6, 12},
      {L"DA", 1, 5, 6},   {L"MP", 2, 2, 13},   {L"OP", 2, 2, 14},   {L"BBK", 9, 8, 2},   {L"ROR", 9, 8, 16},
      {L"RRW", 9, 8, 17}, {L"RRS", 9, 8, 18},  {L"NBR", 9, 8, 19},  {L"AFB", 2, 2, 5},
      {L"XYZ", 2, 2, 3},  // an unknown code sets nothing
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.code).ToUtf8() + " type " + std::to_string(f.typ));
    CKalmBauteil b;
    b.rbtypes = f.typ;
    b.typesMedAngrenz = 3;
    ConvertLegacyComponentV02(b, f.code);
    EXPECT_EQ(b.rbtypes, f.neuerTyp);
    EXPECT_EQ(b.getGra(), f.angrenzung);
  }
  // A negative count is a deduction area "ABF" with the count made positive.
  CKalmBauteil b;
  b.rbtypes = 2;
  b.m_fAnzahl = -2.0;
  ConvertLegacyComponentV02(b, L"");
  EXPECT_DOUBLE_EQ(b.m_fAnzahl, 2.0);
  EXPECT_EQ(b.GetKennung(), CString(L"ABF"));
}

// The older layout: type at position 24, reduction factor F at 10.
CProNodeBase* Alt(int typ, double F, double anzahl = 1.0) {
  CString w;
  w.Format(L"x;0;2;0.7;0.3;0;0;0;0;%g;60;1;%g;10;0;30;0;0;0;2;0;3;1.2;%d;", F, anzahl, typ);
  return K(L"B", {{L"A1", w}});
}

TEST_F(AltdatenTest, TypUndFaktorDerAlterenBauteile) {
  struct Fall {
    int typ;
    double F;
    int neuerTyp, angrenzung;
    double neigung, alpha;
  } const faelle[] = {
      {1, 1.0, 1, 0, 30, 0.0},   {1, 0.8, 5, 9, 30, 0.0},   {1, 0.5, 5, 1, 30, 0.0},
      {1, 0.7, 1, 0, 30, 0.0},   {2, 1.0, 2, 0, 90, 0.5},   {2, 0.8, 6, 9, 30, 0.0},
      {3, 0.5, 7, 1, 30, 0.0},   {3, 1.0, 3, 0, 90, 0.5},   {4, 0.5, 4, 0, 30, 0.8},
      {8, 0.8, 8, 0, 30, 0.0},   {9, 0.5, 9, 1, 30, 0.0},   {9, 0.7, 9, 6, 30, 0.0},
      {12, 1.0, 8, 2, 30, 0.0},  {13, 0.5, 8, 2, 30, 0.0},  {17, 1.0, 17, 2, 30, 0.0},
      {11, 1.0, 11, 0, 30, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE("type " + std::to_string(f.typ) + " F " + std::to_string(f.F));
    CKalmVariante v;
    Knoten alt(K(L"Geb", {}, {K(L"KalmA", {}, {Alt(f.typ, f.F)})}));
    ImportLegacyVariantData(v, *alt);
    ASSERT_EQ(v.m_Bauteile.GetCount(), 1);
    const CKalmBauteil& b = *v.m_Bauteile.GetHead();
    EXPECT_EQ(b.rbtypes, f.neuerTyp);
    EXPECT_EQ(b.getGra(), f.angrenzung);
    EXPECT_DOUBLE_EQ(b.m_fNeigung, f.neigung);
    EXPECT_DOUBLE_EQ(b.m_fAlpha, f.alpha);
    EXPECT_EQ(b.hrtype, 2);
    EXPECT_EQ(b.GetvkWert(), CString(L"1.2"));
  }
  // Only the rows without a rule of their own mark a negative count as a deduction area.
  for (int typ : {11, 2}) {
    CKalmVariante v;
    Knoten alt(K(L"Geb", {}, {K(L"KalmA", {}, {Alt(typ, 1.0, -3.0)})}));
    ImportLegacyVariantData(v, *alt);
    const CKalmBauteil& b = *v.m_Bauteile.GetHead();
    EXPECT_EQ(b.GetKennung(), CString(typ == 11 ? L"ABF" : L""));
    EXPECT_DOUBLE_EQ(b.m_fAnzahl, typ == 11 ? 3.0 : -3.0);
  }
}

// "Koerper" of a current "Flaechenhuelle": components before those of the child nodes,
// in attribute order, and not kept.
TEST_F(AltdatenTest, KoerperDerFlaechenhuelleWerdenBauteile) {
  CKalmVariante quelle;
  quelle.m_Bauteile.AddTail(new CKalmBauteil(1, 1, 1, 1.0, 1.0, 0.0, 90.0, 0.0, 0.7, 0.9, 1.0, 0.5));
  auto* huelle = K(L"Flaechenhuelle",
                   {{L"Koerper", L"x;y;4;0.7;0.3;z;0.9;60;1.5;2;11;45;0;33;14;3;0;2;1.1;OG-W;9;1.3;0.4;0.2;"},
                    {L"Koerper", L"x;y;2;"}},
                   {quelle.m_Bauteile.GetHead()->getProNode()});
  CKalmVariante v;
  ASSERT_TRUE(ReadFlaechenhuelleNode(v, huelle, true));
  const std::vector<CKalmBauteil*> b = Bauteile(v);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0]->hrtype, 4);
  EXPECT_DOUBLE_EQ(b[0]->m_dTransmission, 1.5);
  EXPECT_DOUBLE_EQ(b[0]->m_fAnzahl, 2.0);
  EXPECT_DOUBLE_EQ(b[0]->getfFlaecheNetto(), 11.0);
  EXPECT_DOUBLE_EQ(b[0]->m_fNeigung, 45.0);
  EXPECT_DOUBLE_EQ(b[0]->m_dUmfang, 14.0);
  EXPECT_DOUBLE_EQ(b[0]->GetfBreite(), 3.0);
  EXPECT_EQ(b[0]->GetKennung(), CString(L"OG-W"));
  EXPECT_EQ(b[0]->getGra(), 9);
  EXPECT_EQ(b[0]->GetvkWert(), CString(L"1.3"));  // the second U-value text wins
  EXPECT_DOUBLE_EQ(b[0]->m_fAlpha, 0.4);
  EXPECT_DOUBLE_EQ(b[0]->m_dZusatzwert, 0.2);
  EXPECT_EQ(b[1]->hrtype, 2);
  EXPECT_DOUBLE_EQ(b[2]->m_fAlpha, 0.5);  // the component of the child node
  Knoten neu(WriteFlaechenhuelleNode(v));
  EXPECT_EQ(neu->findAttr(L"Koerper"), nullptr);
}

// ---- installation

// A hot-water line of 41 values: standard solar, storage placement 1, link set.
const wchar_t kTw[] =
    L"301;4;TW alt;0.5;1;1;0;9;2;3;4;1;1;0;0;1;1;1;1;1024;1;0.7;0.2;0.1;1;1;0;"
    L"11;0.1;0.2;12;0.3;0.4;300;0.05;0.06;1;2;6.5;35;-15;";
// A ventilation line related to heating line 302 and an unknown number.
const wchar_t kLu[] = L"303;6;LU alt;1;0.75;2;3;0.6;0;1;0;1;1;2;302;0.5;999;0.5;";
// A heating line: choice C 2 (55/45), standard buffer, relations to 301 and 303.
const wchar_t kHz[] =
    L"302;5;HZ alt;1;3;1;1;2;1;1;1;2;0;0;1;1;0;0;1;4;1024;1;0.8;0.2;0.0;1;301;1.0;1;303;1.0;"
    L"15;0.1;0.2;16;0.3;0.4;500;0.05;0.06;1;0;0;-1;-1;";

CProNodeBase* Anlage(int M, const wchar_t* werte, std::vector<CProNodeBase*> linien) {
  CString name;
  name.Format(L"%d", M);
  return K(L"KalmAnlage", {{name, werte}}, std::move(linien));
}

TEST_F(AltdatenTest, DetaillierteStraengeMitIhrenRegeln) {
  // Element numbers 301 to 303 are free in this project: kept; the relations keep them.
  CKalmVariante& v = *new CKalmVariante;
  GetProjektItem()->AddChild(&v, 0, -1);
  htPrj()->DefinePin(&v);
  Knoten alt(K(L"Geb", {},
               {Anlage(2, L"0;0;0;",
                       {K(L"KalmTbfTW", {{L"W", kTw}}), K(L"KalmTbfLU", {{L"W", kLu}}),
                        K(L"KalmTbfHZ", {{L"W", kHz}})})}));
  ImportLegacyVariantData(v, *alt);
  EXPECT_EQ(v.enAnlagenVerfahren, 2);
  const auto tw = Straenge<CKalmTrinkwasserStrang>(v, kTypTrinkwasserDaten);
  const auto lu = Straenge<CKalmLueftungStrang>(v, kTypLueftungDaten);
  const auto hz = Straenge<CKalmHeizungStrang>(v, kTypHeizungDaten);
  ASSERT_EQ(tw.size(), 1u);
  ASSERT_EQ(lu.size(), 1u);
  ASSERT_EQ(hz.size(), 1u);
  EXPECT_EQ(v.m_TwStraenge.GetSize(), 1);

  const CKalmTrinkwasserStrang& t = *tw[0];
  EXPECT_EQ(t.GetPin(), 301);
  EXPECT_EQ(t.GetNummer(), 4);
  EXPECT_EQ(t.CProElement::Bezeichnung(), CString(L"TW alt"));
  EXPECT_DOUBLE_EQ(t.Anteil, 0.5);
  EXPECT_EQ(t.Zirkulation, 1);
  EXPECT_EQ(t.AnzahlTyp3, 4);
  EXPECT_EQ(t.SpeicherAufstellung, 3);  // 1 is read as 3
  EXPECT_EQ(t.GrundErzeugerGruppe, 2);  // older group 0 is 2
  EXPECT_EQ(t.SpitzenEnergietraeger, 1024);
  EXPECT_EQ(t.SolarGruppe, 2);  // the standard solar system
  EXPECT_EQ(t.Solaranlage.Id, 1);
  EXPECT_EQ(t.HeizungStrangNummer, kHeizungStrangAutomatisch);
  EXPECT_EQ(t.SpeicherGruppe, 2);  // group 0 is 2
  EXPECT_DOUBLE_EQ(t.FilterGrundErzeuger.Wert, 11.0);
  EXPECT_DOUBLE_EQ(t.FilterSpeicher.Wert, 300.0);
  EXPECT_DOUBLE_EQ(t.Kollektorflaeche, 6.5);
  EXPECT_DOUBLE_EQ(t.KollektorNeigung, 35.0);
  EXPECT_DOUBLE_EQ(t.KollektorAusrichtung, -15.0);

  CKalmLueftungStrang& l = *lu[0];
  EXPECT_EQ(l.Aktiv, 1);
  EXPECT_DOUBLE_EQ(l.Anteil, 0.75);
  EXPECT_EQ(l.LuErzeugerId, 2);
  EXPECT_DOUBLE_EQ(l.Luftwechsel, 0.6);
  const CStrangBeziehungen& lb = l.GetHzBeziehungen();
  ASSERT_EQ(lb.GetCount(), 2);
  EXPECT_EQ(lb.GetTyp(), kBeziehungHeizung);
  EXPECT_EQ(lb.GetNummer(0), 302);
  EXPECT_EQ(lb.GetNummer(1), 999);

  CKalmHeizungStrang& h = *hz[0];
  EXPECT_EQ(h.WaermeuebergabeSystem, 3);
  EXPECT_DOUBLE_EQ(h.VorlaufTemperatur, 55.0);
  EXPECT_DOUBLE_EQ(h.RuecklaufTemperatur, 45.0);
  EXPECT_EQ(h.SpeicherAufstellung, 3);
  EXPECT_EQ(h.SpeicherGruppe, 2);
  EXPECT_EQ(h.Pufferspeicher.Id, 1);  // the standard buffer
  EXPECT_EQ(h.GrundEnergietraeger, 4);
  EXPECT_DOUBLE_EQ(h.FilterGrundErzeuger.Wert, 15.0);
  EXPECT_DOUBLE_EQ(h.FilterGrundErzeuger.Unten, 0.1);
  EXPECT_DOUBLE_EQ(h.FilterSpeicher.Wert, 500.0);
  ASSERT_EQ(h.GetTwBeziehungen(false).GetCount(), 1);
  EXPECT_EQ(h.GetTwBeziehungen(false).GetNummer(0), 301);
  ASSERT_EQ(h.GetLuBeziehungen().GetCount(), 1);
  EXPECT_EQ(h.GetLuBeziehungen().GetNummer(0), 303);
}

// Lines go into the folders of the variant being imported, even while another is current;
// an older number the project already uses becomes a new one, and relations follow it.
TEST_F(AltdatenTest, StraengeLandenInDerEingelesenenVariante) {
  CKalmVariante* aktuell = GetAktuelleVariante();
  ASSERT_NE(aktuell, nullptr);
  const INT_PTR vorher = aktuell->m_HzStraenge.GetSize();
  const int belegt = aktuell->GetPin();
  CString hz = kHz;
  hz.Replace(L"302;5;", CString(std::to_wstring(belegt).c_str()) + L";5;");
  CString lu = kLu;
  lu.Replace(L";302;", L";" + CString(std::to_wstring(belegt).c_str()) + L";");

  CKalmVariante& v = *new CKalmVariante;
  GetProjektItem()->AddChild(&v, 0, -1);
  htPrj()->DefinePin(&v);
  Knoten alt(K(L"Geb", {},
               {Anlage(2, L"", {K(L"KalmTbfHZ", {{L"W", hz}}), K(L"KalmTbfLU", {{L"W", lu}})})}));
  ImportLegacyVariantData(v, *alt);
  EXPECT_EQ(aktuell->m_HzStraenge.GetSize(), vorher);
  const auto hzListe = Straenge<CKalmHeizungStrang>(v, kTypHeizungDaten);
  const auto luListe = Straenge<CKalmLueftungStrang>(v, kTypLueftungDaten);
  ASSERT_EQ(hzListe.size(), 1u);
  ASSERT_EQ(luListe.size(), 1u);
  EXPECT_EQ(v.m_HzStraenge.GetSize(), 1);
  EXPECT_NE(hzListe[0]->GetPin(), belegt);
  EXPECT_EQ(luListe[0]->GetHzBeziehungen().GetNummer(0), hzListe[0]->GetPin());
}

// Counts are bounded: a negative one is refused (the rest keeps its defaults), a huge one
// reads only the pairs present.
TEST_F(AltdatenTest, AnzahlenDerBeziehungenSindBegrenzt) {
  struct Fall {
    const char* name;
    const wchar_t* werte;
    int tw, lu;
    double filter;
  } const faelle[] = {
      {"negative n", L"1;0;HZ;1;3;1;1;2;1;0;1;2;0;0;1;1;0;0;1;4;1024;1;0.8;0.2;0.0;-1;7;1.0;0;15;", 0, 0, -1.0},
      {"huge n", L"1;0;HZ;1;3;1;1;2;1;0;1;2;0;0;1;1;0;0;1;4;1024;1;0.8;0.2;0.0;2147483647;7;1.0;", 1, 0, -1.0},
      {"huge m", L"1;0;HZ;1;3;1;1;2;1;0;1;2;0;0;1;1;0;0;1;4;1024;1;0.8;0.2;0.0;0;2147483647;8;0.5;", 0, 1, -1.0},
      {"both complete", L"1;0;HZ;1;3;1;1;2;1;0;1;2;0;0;1;1;0;0;1;4;1024;1;0.8;0.2;0.0;0;0;15;", 0, 0, 15.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    Knoten alt(K(L"Geb", {}, {Anlage(2, L"", {K(L"KalmTbfHZ", {{L"W", f.werte}})})}));
    ImportLegacyVariantData(v, *alt);
    const auto hz = Straenge<CKalmHeizungStrang>(v, kTypHeizungDaten);
    ASSERT_EQ(hz.size(), 1u);
    EXPECT_EQ(hz[0]->GetTwBeziehungen(false).GetCount(), f.tw);
    EXPECT_EQ(hz[0]->GetLuBeziehungen().GetCount() > 0 ? f.lu : 0, f.lu);
    EXPECT_DOUBLE_EQ(hz[0]->FilterGrundErzeuger.Wert, f.filter);
  }
}

// M 0 and 1: installation method 3, diagram D0 or D1, a warning. Indexes outside the
// catalogue keep the current diagram.
TEST_F(AltdatenTest, AltesDiagrammMitWarnung) {
  {
    // D1 of method 1 inside the catalogue: that catalogue diagram becomes the current one.
    CKalmVariante v;
    ASSERT_GE(v.m_EpDiagramme.GetSize(), 3);
    Knoten alt(K(L"Geb", {}, {Anlage(1, L"0;2;0;", {})}));
    ImportLegacyVariantData(v, *alt);
    EXPECT_EQ(v.m_Diagramm.Nummer, v.m_EpDiagramme[2]->Nummer);
    EXPECT_EQ(v.enAnlagenVerfahren, 3);
  }
  struct Fall {
    int M;
    const wchar_t* werte;
    const char* warnung;
  } const faelle[] = {
      {0, L"-1;0;0;", "GEG/Kalm: Die Anlage muss neu ausgewählt werden. Die GEG/Kalm-Daten sind zu alt."},
      {1, L"0;2147483647;0;", "GEG/Kalm: Die Anlage muss evtl. neu ausgewählt werden. Die GEG/Kalm-Daten sind zu alt."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.M);
    kalm::host::ClearRecords();
    CKalmVariante v;
    v.m_Diagramm.Nummer = 77;
    Knoten alt(K(L"Geb", {}, {Anlage(f.M, f.werte, {})}));
    ImportLegacyVariantData(v, *alt);
    EXPECT_EQ(v.enAnlagenVerfahren, 3);
    EXPECT_EQ(v.m_Diagramm.Nummer, 77);
    bool gefunden = false;
    for (const auto& zeile : kalm::host::GetRecords().outputLines) {
      gefunden = gefunden || zeile.text == CString::FromUtf8(f.warnung);
    }
    EXPECT_TRUE(gefunden);
  }
}

// ---- print data

TEST_F(AltdatenTest, DruckdatenBeiderLayouts) {
  // Any other name: positions 2 to 25 (living area first).
  CString alt = L"155.5;1;2;3;4;c1;c2;c3;5;d1;d2;d3;6;e1;e2;e3;7;8;f1;f2;f3;f4;f5;f6;";
  CKalmVariante v;
  const CString baujahrVorher = v.m_Druckdaten.Baujahr;
  Knoten k(K(L"Geb", {}, {K(L"KalmPrint", {{L"P", alt + L"1999;"}})}));
  ImportLegacyVariantData(v, *k);
  EXPECT_DOUBLE_EQ(v.m_dWohnflaeche, 155.5);
  EXPECT_EQ(v.m_nDruckA[0], 1);
  EXPECT_EQ(v.m_strDruckC[2], CString(L"c3"));
  EXPECT_EQ(v.m_nDruckE[1], 8);
  EXPECT_EQ(v.m_strDruckF[5], CString(L"f6"));
  EXPECT_EQ(v.m_Druckdaten.Baujahr, baujahrVorher);  // position 26 is not read

  // "V02": positions 1 to 27 of "Allgemein", then the 29 of "Unternehmer".
  CString v02 = L";" + alt + L"1999;Text;";
  for (int i = 0; i < 24; ++i) v02 += L"1;";
  v02 += L"2;G3;3;;Allgemein G;";
  CKalmVariante w;
  Knoten k2(K(L"Geb", {}, {K(L"KalmPrint", {{L"V02", v02}})}));
  ImportLegacyVariantData(w, *k2);
  EXPECT_DOUBLE_EQ(w.m_dWohnflaeche, 155.5);
  EXPECT_EQ(w.m_Druckdaten.Baujahr, CString(L"1999"));
  EXPECT_EQ(w.m_Druckdaten.Text1, CString(L"Text"));
  EXPECT_EQ(w.m_nDruckF[23], 1);
  EXPECT_EQ(w.m_nDruckG[0], 2);
  EXPECT_EQ(w.m_strDruckG, CString(L"G3"));
  EXPECT_EQ(w.m_nDruckG[1], 3);
  EXPECT_EQ(w.m_strDruckAllgemein, CString(L"Allgemein G"));
}

// ---- products of the older diagram

// The current diagram with its three lines, as a diagram node makes them.
void MitLinien(CKalmVariante& v) {
  CProNodeBase* knoten = v.m_Diagramm.getProNode();
  if (!v.m_Diagramm.setProNode(knoten, true)) delete knoten;
  ASSERT_NE(v.m_Diagramm.pHzStrang, nullptr);
  ASSERT_NE(v.m_Diagramm.pTwStrang, nullptr);
}

// Ids of the catalogue group that no older code maps elsewhere.
template <class Gruppen>
std::vector<int> Ids(const Gruppen& gruppen, int gruppe) {
  std::vector<int> ids;
  for (const auto* g : gruppen) {
    if (g->GruppenId != gruppe) continue;
    for (const auto* p : g->Produkte) {
      if (p->Id > 0 && p->Id < 10) ids.push_back(p->Id);
    }
  }
  return ids;
}

TEST_F(AltdatenTest, ProdukteJeErzeugerart) {
  // The P numbers of code, group and type filter per kind of the diagram's generator.
  struct Zeile {
    int art, code, gruppe, filter;
  } const zeilen[] = {
      {8, 1, 2, 3},     {16, 4, 5, 6},      {4, 7, 8, 9},          {32, 10, 11, 12},
      {128, 13, 14, 15}, {64, 16, 17, 18},  {256, 19, 20, 21},     {512, 22, 23, 24},
      {0x80000, 25, 26, 27}, {0x40000, 28, 29, 30}, {16384, 31, 32, 33}, {0x1000000, 31, 32, 33},
  };
  const std::vector<int> ids = Ids(g_ErzeugerGruppen, 2);
  ASSERT_GE(ids.size(), 2u);
  for (const Zeile& z : zeilen) {
    SCOPED_TRACE(z.art);
    CKalmVariante v;
    MitLinien(v);
    v.m_Diagramm.ErzeugerTyp = z.art;
    LegacyDPWerte w;
    // Every other row holds another id and filter, so that reading a wrong row shows.
    for (const Zeile& andere : zeilen) {
      w.P[andere.code - 1] = ids[0];
      w.P[andere.gruppe - 1] = 0;  // older group 0 is 2
      w.P[andere.filter - 1] = 64;
    }
    w.P[z.code - 1] = ids[1];
    w.P[z.filter - 1] = 4096;
    ConvertLegacyProducts(v.m_Diagramm, w);
    const CKalmHeizungStrang& hz = *v.m_Diagramm.pHzStrang;
    EXPECT_EQ(hz.GrundErzeugerGruppe, 2);
    EXPECT_EQ(hz.GrundErzeuger.Id, ids[1]);
    EXPECT_EQ(hz.GrundEnergietraeger, 4096);
  }
  // A kind without a row changes nothing; -1 values are not given.
  CKalmVariante v;
  MitLinien(v);
  const int vorher = v.m_Diagramm.pHzStrang->GrundErzeuger.Id;
  v.m_Diagramm.ErzeugerTyp = 2;
  LegacyDPWerte w;
  for (int& p : w.P) p = ids[1];
  ConvertLegacyProducts(v.m_Diagramm, w);
  EXPECT_EQ(v.m_Diagramm.pHzStrang->GrundErzeuger.Id, vorher);
}

TEST_F(AltdatenTest, ProdukteJeSpeicherartUndSolar) {
  struct Zeile {
    int art, code, gruppe;
  } const zeilen[] = {{12, 34, 35}, {13, 36, 37}, {14, 38, 39}, {16, 40, 41}, {15, 42, 43}, {17, 44, 45}};
  const std::vector<int> ids = Ids(g_SpeicherGruppen, 2);
  ASSERT_GE(ids.size(), 2u);
  for (const Zeile& z : zeilen) {
    SCOPED_TRACE(z.art);
    CKalmVariante v;
    MitLinien(v);
    v.m_Diagramm.SpeicherArt = z.art;
    v.m_Diagramm.SolarTW = 0;
    LegacyDPWerte w;
    for (const Zeile& andere : zeilen) {
      w.P[andere.code - 1] = ids[0];
      w.P[andere.gruppe - 1] = 2;
    }
    w.P[z.code - 1] = ids[1];
    w.Q[0] = 9.5;
    ConvertLegacyProducts(v.m_Diagramm, w);
    const CKalmTrinkwasserStrang& tw = *v.m_Diagramm.pTwStrang;
    EXPECT_EQ(tw.SpeicherGruppe, 2);
    EXPECT_EQ(tw.Speicher.Id, ids[1]);
    EXPECT_DOUBLE_EQ(tw.Kollektorflaeche, -1.0);  // no solar hot water
  }
  // Solar hot water: P47 group, P46 system; Q1, Q2 from 0, Q3 from -90.
  const std::vector<int> solar = Ids(g_SolarGruppen, 2);
  ASSERT_FALSE(solar.empty());
  CKalmVariante v;
  MitLinien(v);
  v.m_Diagramm.SolarTW = 1;
  LegacyDPWerte w;
  w.P[45] = solar[0];
  w.P[46] = 2;
  w.Q[0] = 0.0;
  w.Q[1] = -0.5;
  w.Q[2] = -90.0;
  ConvertLegacyProducts(v.m_Diagramm, w);
  const CKalmTrinkwasserStrang& tw = *v.m_Diagramm.pTwStrang;
  EXPECT_EQ(tw.SolarGruppe, 2);
  EXPECT_EQ(tw.Solaranlage.Id, solar[0]);
  EXPECT_DOUBLE_EQ(tw.Kollektorflaeche, 0.0);
  EXPECT_DOUBLE_EQ(tw.KollektorNeigung, -1.0);  // below 0: not given
  EXPECT_DOUBLE_EQ(tw.KollektorAusrichtung, -90.0);
}

// The first heat-transfer system with that control text.
int SystemMit(const wchar_t* regelung) {
  for (int id = 1; id < 200; ++id) {
    const CWaermeuebergabeSystem* s = GetWaermeuebergabeSystem(id);
    if (s != nullptr && s->Zentral != 0 && s->Regelung == regelung) return id;
  }
  return -1;
}

TEST_F(AltdatenTest, ThermostatJeRegelventiltext) {
  ASSERT_GT(g_ThermostatGruppen.GetSize(), 0);
  const CKalmPrItem* familie = g_ThermostatGruppen[0];
  ASSERT_NE(familie->FindChild(1), nullptr);
  struct Fall {
    const wchar_t* regelung;
    int erster;  // T1 or T4
  } const faelle[] = {
      {L"Regelventile mit Auslegungsproportionalbereich: 2 Kelvin", 0},
      {L"Regelventile mit Auslegungsproportionalbereich: 1 Kelvin", 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.regelung).ToUtf8());
    const int system = SystemMit(f.regelung);
    ASSERT_GT(system, 0);
    CKalmVariante v;
    MitLinien(v);
    v.m_Diagramm.pHzStrang->WaermeuebergabeSystem = system;
    LegacyDPWerte w;
    w.T[f.erster] = familie->Id;
    w.T[f.erster + 1] = 1;
    w.T[3 - f.erster] = 9999;  // the other text's family
    ConvertLegacyProducts(v.m_Diagramm, w);
    const CKalmHeizungStrang& hz = *v.m_Diagramm.pHzStrang;
    EXPECT_EQ(hz.ThermostatProduktId, familie->Id);
    EXPECT_EQ(hz.ThermostatVentil.Id, 1);
  }
}

// "KalmDPData" selects diagram D, converts its products and carries them over to the
// catalogue diagrams of the same generator kind.
TEST_F(AltdatenTest, DiagrammProdukteWerdenUebertragen) {
  CKalmVariante v;
  ASSERT_GE(v.m_EpDiagramme.GetSize(), 1);
  const CKalmEpDiagramm& ziel = *v.m_EpDiagramme[0];
  ASSERT_NE(ziel.pHzStrang, nullptr);
  const int art = ziel.pHzStrang->GrundErzeuger.ErzeugerTyp;
  int zeile = -1;  // the P number of the code of that kind
  const int arten[] = {8, 16, 4, 32, 128, 64, 256, 512, 0x80000, 0x40000, 16384};
  for (int i = 0; i < 11; ++i) {
    if (arten[i] == ziel.ErzeugerTyp) zeile = 3 * i + 1;
  }
  ASSERT_GT(zeile, 0) << "the first catalogue diagram's generator kind has a row";
  // A product of the same kind from another group, so that the catalogue diagrams take it
  // over, with an id and a group the older-code mapping leaves as they are.
  int neu = -1;
  int gruppe = -1;
  for (const auto* g : g_ErzeugerGruppen) {
    if (g->GruppenId == ziel.pHzStrang->GrundErzeugerGruppe || g->GruppenId <= 4) continue;
    for (const auto* e : g->Produkte) {
      if (neu < 0 && e->ErzeugerTyp == art && e->Id > 0 && (e->Id < 20 || e->Id > 37)) {
        neu = e->Id;
        gruppe = g->GruppenId;
      }
    }
  }
  ASSERT_GT(neu, 0);
  CString dp = L"0;-1;-1;-1;-1;-1;-1;";
  for (int p = 1; p <= 47; ++p) {
    dp += CString(std::to_wstring(p == zeile ? neu : p == zeile + 1 ? gruppe : -1).c_str()) + L";";
  }
  Knoten alt(K(L"Geb", {}, {K(L"KalmDPData", {{L"D", dp}})}));
  ImportLegacyVariantData(v, *alt);
  EXPECT_EQ(v.m_Diagramm.Nummer, ziel.Nummer);
  ASSERT_NE(v.m_Diagramm.pHzStrang, nullptr);
  EXPECT_EQ(v.m_Diagramm.pHzStrang->GrundErzeugerGruppe, gruppe);
  EXPECT_EQ(v.m_Diagramm.pHzStrang->GrundErzeuger.Id, neu);
  EXPECT_EQ(v.m_EpDiagramme[0]->pHzStrang->GrundErzeugerGruppe, gruppe);  // carried over
  EXPECT_EQ(v.m_EpDiagramme[0]->pHzStrang->GrundErzeuger.Id, neu);
}

// Each import reads its own record: a second one without products keeps the line defaults.
TEST_F(AltdatenTest, ZweiterImportErbtKeineProdukte) {
  const std::vector<int> ids = Ids(g_ErzeugerGruppen, 2);
  ASSERT_GE(ids.size(), 2u);
  CString dp = L"-1;1;2;3;4;5;6;";
  dp += CString(std::to_wstring(ids[1]).c_str()) + L";2;4096;";
  CKalmVariante a;
  MitLinien(a);
  a.m_Diagramm.ErzeugerTyp = 8;
  Knoten ka(K(L"Geb", {}, {K(L"KalmDPData", {{L"D", dp}})}));
  ImportLegacyVariantData(a, *ka);
  EXPECT_EQ(a.m_Diagramm.pHzStrang->GrundErzeuger.Id, ids[1]);
  EXPECT_DOUBLE_EQ(a.m_dLeistungNaeherung, 1.0);
  EXPECT_DOUBLE_EQ(a.m_dAbweichSpeicherOben, 6.0);

  CKalmVariante b;
  MitLinien(b);
  b.m_Diagramm.ErzeugerTyp = 8;
  const int vorher = b.m_Diagramm.pHzStrang->GrundErzeuger.Id;
  const int traeger = b.m_Diagramm.pHzStrang->GrundEnergietraeger;
  Knoten kb(K(L"Geb", {}, {K(L"KalmDPData", {{L"D", L"2147483647;"}})}));
  ImportLegacyVariantData(b, *kb);
  EXPECT_EQ(b.m_Diagramm.pHzStrang->GrundErzeuger.Id, vorher);
  EXPECT_EQ(b.m_Diagramm.pHzStrang->GrundEnergietraeger, traeger);
}

}  // namespace
