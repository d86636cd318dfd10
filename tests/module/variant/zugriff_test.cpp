// The project accessors on the current building: the variant the user works on, the base
// variant, the owner walk, and the narrow and wide conversions with static buffers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/geb_elex.h"
#include "frame/projekt_root.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"

namespace {

class ZugriffTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    // The project's first building gets its certificate project on PostLoad; a building
    // added later has none until it is asked for.
    CProjekt* projekt = kalm::host::NewProject();
    gebaeude_ = projekt->NewGebaeude(L"Haus B");
    projekt->setCurGebaeude(gebaeude_);
    kalm::host::SetCurrentPinel(nullptr);
  }
  void TearDown() override {
    kalm::host::SetCurrentPinel(nullptr);
    kalm::host::NewProject();
  }
  CProElement* gebaeude_ = nullptr;
};

TEST_F(ZugriffTest, ErsterZugriffLegtProjektMitEinerVarianteAn) {
  EXPECT_EQ(GetGebElex()->m_pProjektItem, nullptr);
  EXPECT_EQ(GetVariantenAnzahl(), 1);
  CKalmProjektItem* projekt = GetProjektItem();
  ASSERT_NE(projekt, nullptr);
  EXPECT_EQ(GetGebElex()->m_pProjektItem, projekt);
  EXPECT_EQ(GetVarianteAt(0)->GetProjekt(), projekt);
  EXPECT_EQ(GetVarianteAt(0)->m_dPreisStrom, projekt->m_dPreisStrom);
  EXPECT_EQ(GetVarianteAt(1), nullptr);
  EXPECT_EQ(GetVarianteAt(-1), nullptr);
}

// A variant made while a building without a project is current (twin, copy, read) makes
// no project there.
TEST_F(ZugriffTest, KonstruktionLegtNirgendsEtwasAn) {
  ASSERT_EQ(GetGebElex()->m_pProjektItem, nullptr);
  CKalmVariante v;
  EXPECT_EQ(GetGebElex()->m_pProjektItem, nullptr);
  EXPECT_EQ(v.m_dPreisHeizung, 0.03);
}

TEST_F(ZugriffTest, AktuelleVariante) {
  CKalmProjektItem* projekt = GetProjektItem();
  projekt->AddChild(nullptr);
  projekt->AddChild(nullptr);
  CKalmVariante* v0 = GetVarianteAt(0);
  CKalmVariante* v2 = GetVarianteAt(2);
  v2->m_pReferenz = new CKalmVariante;
  struct Fall {
    const char* name;
    CProElement* aktuell;
    int basis;
    bool zwillingZeigen;  // on the variant asked about
    CKalmVariante* erwartet;
  } const faelle[] = {
      {"no current element: the base variant", nullptr, 0, false, v0},
      {"the building is current: the base variant", gebaeude_, 2, false, v2},
      {"base variant showing its twin", nullptr, 2, true, v2->m_pReferenz},
      {"current variant", v0, 2, false, v0},
      {"current variant showing a twin it lacks", v0, 2, true, v0},
      {"current variant showing its twin", v2, 0, true, v2->m_pReferenz},
      {"base index beyond the last", nullptr, 9, false, v2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    projekt->m_nBasisIndex = f.basis;
    v0->m_bZeigeReferenz = v2->m_bZeigeReferenz = f.zwillingZeigen ? 1 : 0;
    kalm::host::SetCurrentPinel(f.aktuell);
    EXPECT_EQ(GetAktuelleVariante(), f.erwartet);
  }
  EXPECT_EQ(projekt->m_nBasisIndex, 2);
  EXPECT_EQ(FindVarianteZuReferenz(v2->m_pReferenz), v2);
  EXPECT_EQ(FindVarianteZuReferenz(v0), nullptr);
}

TEST_F(ZugriffTest, BasisVarianteUndIndex) {
  CKalmProjektItem* projekt = GetProjektItem();
  projekt->AddChild(nullptr);
  projekt->AddChild(nullptr);
  projekt->m_nBasisIndex = 5;
  EXPECT_EQ(GetBasisVariante(), GetVarianteAt(2));
  EXPECT_EQ(projekt->m_nBasisIndex, 2);
  EXPECT_TRUE(IsBasisVariante(GetVarianteAt(2)));
  EXPECT_FALSE(IsBasisVariante(nullptr));
  EXPECT_EQ(GetVarianteIndex(GetVarianteAt(1)), 1);
  CKalmVariante fremd;
  EXPECT_EQ(GetVarianteIndex(&fremd), 0);
  EXPECT_EQ(GetVarianteIndex(nullptr), 0);
}

TEST_F(ZugriffTest, FindVarianteGehtDieOwnerHinauf) {
  CKalmVariante* v = GetVarianteAt(0);
  auto* ordner = new CProElement(6005);
  auto* strang = new CProElement(6013);
  v->AddChild(ordner);
  ordner->AddChild(strang);
  EXPECT_EQ(FindVariante(strang), v);
  EXPECT_EQ(FindVariante(v), v);
  EXPECT_EQ(FindVariante(GetProjektItem()), nullptr);
}

TEST(Umwandlung, SchmalUndBreit) {
  EXPECT_STREQ(WideToNarrowStatic(L"ABC"), "ABC");
  // The low eight bits only: U+0141 becomes 0x41.
  EXPECT_EQ(std::string(WideToNarrowStatic(L"\u0141\u00c4")), std::string("\x41\xc4"));
  EXPECT_EQ(NarrowToWideStatic("\xc4")[0], static_cast<wchar_t>(0xFFC4));
  EXPECT_EQ(NarrowToWideStatic("\x7f")[0], static_cast<wchar_t>(0x7F));
  EXPECT_EQ(NarrowToWideStatic(nullptr)[0], L'\0');
  // A longer text is cut to 1023 characters, never written past the buffer.
  const std::string lang(5000, 'x');
  EXPECT_EQ(std::wstring(NarrowToWideStatic(lang.c_str())).size(), 1023u);
  EXPECT_EQ(std::string(WideToNarrowStatic(CString(std::wstring(5000, L'y').c_str()))).size(), 1023u);
}

}  // namespace

namespace {

TEST_F(ZugriffTest, WurzelEntferntNurIhrKind) {
  CKalmProjektRoot root;
  CKalmProjektItem* projekt = GetProjektItem();
  CKalmVariante fremd;
  EXPECT_FALSE(root.RemoveChild(&fremd, true));
  EXPECT_FALSE(root.RemoveChild(projekt->GetVariante(0), true));
  EXPECT_EQ(GetGebElex()->m_pProjektItem, projekt);
  EXPECT_TRUE(root.RemoveChild(projekt, true));
  EXPECT_EQ(GetGebElex()->m_pProjektItem, nullptr);
}

}  // namespace

namespace {

// A building's module data read back give the stored variants only, however often
// PostLoad runs; the base index comes back with them.
TEST_F(ZugriffTest, GelesenesProjektBekommtKeineVorgabevariante) {
  CProElement::defineChildClass(kTypProjektItem, kTypVariante, RUNTIME_CLASS(CKalmVariante), L"Kalm", L"Variante",
                                true);
  CKalmProjektItem* projekt = GetProjektItem();
  projekt->AddChild(nullptr);
  projekt->GetVariante(1)->setBezeichnung(L"Saniert");
  projekt->m_nBasisIndex = 1;
  std::unique_ptr<CProNodeBase> knoten(GetGebElex()->getProNode());
  ASSERT_NE(knoten, nullptr);

  CKalmGebElex gelesen;
  ASSERT_TRUE(gelesen.setProNode(knoten.release(), true));
  gelesen.PostLoad();
  gelesen.PostLoad();
  ASSERT_NE(gelesen.m_pProjektItem, nullptr);
  EXPECT_EQ(gelesen.m_pProjektItem->GetVariantenAnzahl(), 2);
  EXPECT_EQ(gelesen.m_pProjektItem->m_nBasisIndex, 1);
  EXPECT_EQ(gelesen.m_pProjektItem->GetVariante(1)->Bezeichnung(), CString(L"Saniert"));
}

}  // namespace
