// CKalmEpDiagramm: its node "Diagramm" written and read back, the lines it makes for its
// variant, what it keeps of a node it does not understand, and the lookup by number.
#include <gtest/gtest.h>

#include <memory>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/ep_diagramm.h"
#include "frame/variante.h"

namespace {

// NewProject runs before each test, so a test starts from a fresh project and does not build on
// what an earlier one left there.
class EpDiagrammTest : public testing::Test {
 protected:
  void SetUp() override { kalm::host::NewProject(); }

  // Encodes the expected values with CProAttBase itself, so the tests compare whole attribute
  // strings without spelling out separators or quoting. The fold over the comma operator appends
  // from left to right, so the argument order is the position in the list.
  template <class... T>
  static CString Liste(T... werte) {
    CProAttBase liste;
    liste.setSubStringReset();
    (liste.setSubString(werte), ...);
    // The flush ends the list begun by the reset; the value is taken only after it.
    liste.setSubStringFlush();
    return liste.GetValue();
  }
};

TEST_F(EpDiagrammTest, NeuesDiagrammSchreibtSeineVorgaben) {
  CKalmEpDiagramm d;
  // getProNode hands over a new node that the caller has to delete.
  std::unique_ptr<CProNodeBase> k(d.getProNode());
  EXPECT_EQ(k->GetName(), CString(L"Diagramm"));
  ASSERT_EQ(k->GetAttributCount(), 2);
  EXPECT_EQ(k->GetAttribut(0)->GetName(), CString(L"Allgemein"));
  // In a new diagram only two entries are neither zero nor empty: the -1 in first place and the 1
  // in thirteenth place.
  EXPECT_EQ(k->GetAttribut(0)->GetValue(),
            Liste(-1, CString(), CString(), CString(), 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, CString()));
  EXPECT_EQ(k->GetAttribut(1)->GetName(), CString(L"Rects"));
  EXPECT_EQ(k->GetAttribut(1)->GetValue(), Liste(0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L));
  // This diagram stands alone and has read no node, so it has no lines and writes no child nodes.
  EXPECT_EQ(k->GetChildCount(), 0);
}

TEST_F(EpDiagrammTest, RechteckeUntenLinksRechtsOben) {
  CKalmEpDiagramm d;
  d.RectSpeicher = {10, 20, 30, 40};
  d.RectSolar = {-1, -2, -3, -4};
  std::unique_ptr<CProNodeBase> k(d.getProNode());
  // A rectangle is stored as bottom, left, right, top, not in the member order left, top, right,
  // bottom: {10, 20, 30, 40} becomes 40, 10, 30, 20. RectSolar is the third group of four; the
  // untouched one between them stays zero.
  EXPECT_EQ(k->findAttr(L"Rects")->GetValue(), Liste(40L, 10L, 30L, 20L, 0L, 0L, 0L, 0L, -4L, -1L, -3L, -2L));
  CKalmEpDiagramm z;
  // A node that is accepted passes to the diagram, so the unique_ptr has to let go of it or it
  // would be deleted twice.
  ASSERT_TRUE(z.setProNode(k.release(), false));
  EXPECT_EQ(z.RectSpeicher.left, 10);
  EXPECT_EQ(z.RectSpeicher.top, 20);
  EXPECT_EQ(z.RectSpeicher.right, 30);
  EXPECT_EQ(z.RectSpeicher.bottom, 40);
  EXPECT_EQ(z.RectSolar.bottom, -4);
}

// Number, name, filter properties, the lines and the unknown parts go through a copy.
TEST_F(EpDiagrammTest, KopieUeberDenKnoten) {
  // The diagram is used as a member of a variant here, since its lines are made for that variant.
  CKalmVariante variante;
  CKalmEpDiagramm& quelle = variante.m_Diagramm;
  auto* leer = new CProNodeBase(L"Diagramm");
  leer->AddAttribut(new CProNodeAttribut(L"Extra", L"x|y"));
  leer->AddChild(new CProNodeBase(L"Fremd"));
  ASSERT_TRUE(quelle.setProNode(leer, false));
  // A node without line nodes gives three default lines owned by the diagram.
  ASSERT_TRUE(quelle.pHzStrang != nullptr && quelle.pLuStrang != nullptr && quelle.pTwStrang != nullptr);
  EXPECT_EQ(quelle.pHzStrang->GetOwner(), &quelle);
  EXPECT_EQ(quelle.pTwStrang->GetOwner(), &quelle);
  // The values are set after setProNode, because reading the node is what creates the lines that
  // setBezeichnung needs.
  quelle.Nummer = 17;
  // Semicolon and quotes in the name show that text with special characters survives the list
  // encoding.
  quelle.Anzeigename = L"Brennwert; Solar \"TW\"";
  quelle.FilterFlags = 0x21;
  quelle.ErzeugerTyp = 8;
  quelle.SpeicherArt = 14;
  quelle.SolarTW = 1;
  quelle.pHzStrang->setBezeichnung(L"Kessel");

  std::unique_ptr<CProNodeBase> k(quelle.getProNode());
  // The unknown attribute follows "Rects", the unknown node the line nodes.
  ASSERT_EQ(k->GetAttributCount(), 3);
  EXPECT_EQ(k->GetAttribut(2)->GetName(), CString(L"Extra"));
  ASSERT_EQ(k->GetChildCount(), 4);
  EXPECT_EQ(k->GetChild(0)->GetName(), CString(L"HzStrang"));
  EXPECT_EQ(k->GetChild(1)->GetName(), CString(L"LuStrang"));
  EXPECT_EQ(k->GetChild(2)->GetName(), CString(L"TwStrang"));
  EXPECT_EQ(k->GetChild(3)->GetName(), CString(L"Fremd"));

  CKalmVariante andere;
  // The copy takes the route through the node, so a property missing from getProNode or setProNode
  // would be lost here.
  CopyProElementByNode(&andere.m_Diagramm, &quelle);
  const CKalmEpDiagramm& z = andere.m_Diagramm;
  EXPECT_EQ(z.Nummer, 17);
  EXPECT_EQ(z.Anzeigename, quelle.Anzeigename);
  EXPECT_EQ(z.FilterFlags, 0x21);
  EXPECT_EQ(z.ErzeugerTyp, 8);
  EXPECT_EQ(z.SpeicherArt, 14);
  EXPECT_EQ(z.SolarTW, 1);
  ASSERT_NE(z.pHzStrang, nullptr);
  EXPECT_EQ(z.pHzStrang->Bezeichnung(), CString(L"Kessel"));
  EXPECT_EQ(z.UnbekannteAttribute.GetCount(), 1);
  EXPECT_EQ(z.UnbekannteKnoten.GetCount(), 1);
}

TEST_F(EpDiagrammTest, FremderKnotenBleibtBeimAufrufer) {
  CKalmEpDiagramm d;
  // The name differs by one added letter, so a comparison by prefix would wrongly accept it. The
  // node lives on the stack: a diagram that kept and deleted it would break the test.
  CProNodeBase fremd(L"Diagramme");
  EXPECT_FALSE(d.setProNode(&fremd, false));
  // The refusal comes before the default lines are made, so the diagram is unchanged.
  EXPECT_EQ(d.pHzStrang, nullptr);
  EXPECT_STREQ(CKalmEpDiagramm::GetNodeName(), "Diagramm");
}

TEST_F(EpDiagrammTest, FindEpDiagrammIndex) {
  CTypedPtrArray<CPtrArray, CKalmEpDiagramm*> liste;
  // An empty list and a null list both give -1, the same answer as a number that is not found.
  EXPECT_EQ(FindEpDiagrammIndex(3, &liste), -1);
  EXPECT_EQ(FindEpDiagrammIndex(3, nullptr), -1);
  // Number 3 occurs twice, at index 1 and 2; the lookup returns the first match, so 1 is expected.
  for (int nummer : {5, 3, 3}) {
    auto* d = new CKalmEpDiagramm;
    d->Nummer = nummer;
    liste.Add(d);
  }
  EXPECT_EQ(FindEpDiagrammIndex(3, &liste), 1);
  EXPECT_EQ(FindEpDiagrammIndex(5, &liste), 0);
  EXPECT_EQ(FindEpDiagrammIndex(4, &liste), -1);
  // The pointer array does not own its elements, so the test deletes them.
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) delete liste[i];
}

}  // namespace
