// The conversion of single-certificate data into a variant of a building's certificate
// project, and the alignment of the heating lines' relation lists that follows it.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/geb_elex.h"
#include "frame/ht_elex.h"
#include "frame/kalm_modul.h"
#include "frame/konvertierung.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"

namespace {

using Liste = std::vector<std::pair<int, double>>;

// Copies a relation list into plain pairs, so that two lists compare in a single EXPECT_EQ with
// their order and length included. The shares are compared exactly, which suits AbgleichTest
// because its expected shares are the same literals that went in or plain 0.0 and 1.0.
Liste Eintraege(const CStrangBeziehungen& l) {
  Liste eintraege;
  for (int i = 0; i < l.GetCount(); ++i) {
    int nummer = 0;
    double anteil = 0.0;
    l.Get(i, nummer, anteil);
    eintraege.emplace_back(nummer, anteil);
  }
  return eintraege;
}

// Answers the first child of the given type, or nullptr when the element is null, has no such
// child, or the child is not a T. Because a null element is accepted, lookups can be chained from
// variant to installation to line folder and checked once at the end.
template <class T>
T* Kind(CProElement* e, int typ) {
  POSITION pos = e != nullptr ? e->GetFirstChild(typ) : nullptr;
  return pos != nullptr ? dynamic_cast<T*>(e->GetNextChild(pos, typ)) : nullptr;
}

// The node a variant of an earlier single-certificate project stored.
CProNodeBase* AlterKnoten() {
  // The source variant dies on return, so the node has to stand on its own. The name, building
  // part and edition set here are the values NeuesProjektMitEinerVariante looks for after the
  // conversion.
  CKalmVariante quelle;
  quelle.setBezeichnung(L"Altbau");
  quelle.m_Druckdaten.Gebaeudeteil = L"Westflügel";
  quelle.enRegelwerk = 1;
  return quelle.getProNode();
}

// The building must not be null. The answer is nullptr when the extension is absent or of another
// class, and the tests dereference it directly, so they depend on SetUp having registered the
// class.
CKalmGebElex* GebElex(CProElement* gebaeude) {
  return dynamic_cast<CKalmGebElex*>(gebaeude->FindElex(kKennungGebElex));
}

// The line breaks belong to the expected text: a differently wrapped paragraph would not be found.
// The narrow string is UTF-8 and is converted with FromUtf8 before the search.
const char kAbsatz4[] =
    "Die Daten der Module Heizlast, Kühllast, Heizkörperauslegung, Fußbodenheizung, U-Wert-\n"
    "Berechnung und Baustoffliste sind von der Umstellung nicht betroffen und behalten ihre\n"
    "Gültigkeit.\n\n\n";

// Gives each test one building with a certificate project and one without. The old data go in
// through setProNode of the project's extension and land in the current building, so a test picks
// its target with setCurGebaeude; without that call it is the first building.
class KonvertierungTest : public testing::Test {
 protected:
  void SetUp() override {
    CProjekt* p = kalm::host::NewProject();
    // The extension classes are registered before the second NewProject, because the project and
    // building the tests use must already carry their extensions when they are created.
    p->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    p->DefProElementElex(kalm::host::kTypProjekt, RUNTIME_CLASS(CKalmHTElex));
    // The first building gets its certificate project with a variant on PostLoad; the
    // second has none.
    CProjekt* projekt = kalm::host::NewProject();
    erstes_ = projekt->getCurGebaeude();
    zweites_ = projekt->NewGebaeude(L"Haus B");
    elex_ = dynamic_cast<CKalmHTElex*>(projekt->FindElex(kKennungHTElex));
    // These are assertions rather than expectations because the tests dereference the pointers. A
    // fatal failure in SetUp keeps the test body from running.
    ASSERT_NE(elex_, nullptr);
    ASSERT_NE(GebElex(erstes_)->m_pProjektItem, nullptr);
    ASSERT_EQ(GebElex(zweites_)->m_pProjektItem, nullptr);
    // Cleared last, so that the first box a test finds comes from the conversion and not from
    // setting up the projects.
    kalm::mfc::ClearMessageBoxes();
  }
  void TearDown() override { kalm::host::NewProject(); }

  CProElement* erstes_ = nullptr;
  CProElement* zweites_ = nullptr;
  CKalmHTElex* elex_ = nullptr;
};

TEST_F(KonvertierungTest, NeuesProjektMitEinerVariante) {
  htPrj()->setCurGebaeude(zweites_);
  CKalmProjektItem* anderes = GebElex(erstes_)->m_pProjektItem;
  ASSERT_TRUE(elex_->setProNode(AlterKnoten(), true));

  CKalmProjektItem* projekt = GebElex(zweites_)->m_pProjektItem;
  ASSERT_NE(projekt, nullptr);
  // The new item hangs below the module's root element, not below the building that refers to it.
  EXPECT_EQ(projekt->GetOwner(), &myExtensionModule.m_Root);
  ASSERT_EQ(projekt->GetVariantenAnzahl(), 1);
  CKalmVariante* v = projekt->GetVariante(0);
  EXPECT_EQ(projekt->GetBasisVariante(), v);
  EXPECT_EQ(v->Bezeichnung(), CString(L"Altbau"));
  EXPECT_EQ(v->m_Druckdaten.Gebaeudeteil, CString(L"Westflügel"));
  EXPECT_EQ(v->enRegelwerk, 1);
  // The converted variant must be registered in the host project: looking up its pin has to lead
  // back to the same object.
  EXPECT_GT(v->GetPin(), 0);
  EXPECT_EQ(htPrj()->GetPinel(v->GetPin()), v);
  // The old data bring their own subtree: the reader made the installation folders.
  EXPECT_NE(Kind<CKalmAnlageDaten>(v, kTypAnlageDaten), nullptr);

  // The other building keeps the very same item with its single variant, and the conversion does
  // not switch the current building. The null node shows that the extension has nothing left to
  // store at project level once the data are converted.
  EXPECT_EQ(GebElex(erstes_)->m_pProjektItem, anderes);
  EXPECT_EQ(anderes->GetVariantenAnzahl(), 1);
  EXPECT_EQ(htPrj()->getCurGebaeude(), zweites_);
  EXPECT_EQ(elex_->getProNode(), nullptr);

  // The notice: one box, information icon, no title, the five paragraphs in order.
  const auto& boxen = kalm::mfc::MessageBoxes();
  ASSERT_FALSE(boxen.empty());
  const MessageBoxRecord& hinweis = boxen.front();
  EXPECT_EQ(hinweis.icon, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(hinweis.caption, CString());
  const CString absatz4 = CString::FromUtf8(kAbsatz4);
  int gefunden = 0;
  // Counts the paragraph over all boxes and restarts one character after each hit, so a repetition
  // within one box or a second box with the same notice would both raise the count above 1.
  for (const MessageBoxRecord& box : boxen) {
    for (int pos = box.text.Find(absatz4); pos >= 0; pos = box.text.Find(absatz4, pos + 1)) ++gefunden;
  }
  EXPECT_EQ(gefunden, 1);
  EXPECT_EQ(hinweis.text.Find(L"Achtung!\n\nDer Kalm-Anteil"), 0);
  EXPECT_LT(hinweis.text.Find(L"Wir empfehlen daher"), hinweis.text.Find(absatz4));
  // The expected ending is 16 characters long, so nothing may follow it, not even a line break.
  EXPECT_EQ(hinweis.text.Right(16), CString(L"Kalm6 vorliegen."));
}

// A building that has its certificate project keeps it; the old data join its variants.
TEST_F(KonvertierungTest, BestehendesProjektBleibt) {
  CKalmProjektItem* projekt = GebElex(erstes_)->m_pProjektItem;
  CKalmVariante* vorher = projekt->GetVariante(0);
  ASSERT_TRUE(elex_->setProNode(AlterKnoten(), true));
  EXPECT_EQ(GebElex(erstes_)->m_pProjektItem, projekt);
  // The converted variant is appended: the one that was there keeps index 0 and its identity, and
  // the old data come second.
  ASSERT_EQ(projekt->GetVariantenAnzahl(), 2);
  EXPECT_EQ(projekt->GetVariante(0), vorher);
  EXPECT_EQ(projekt->GetVariante(1)->Bezeichnung(), CString(L"Altbau"));
  EXPECT_EQ(GebElex(zweites_)->m_pProjektItem, nullptr);
}

// Old files may hold no building: the data get one rather than being lost.
TEST_F(KonvertierungTest, ProjektOhneGebaeude) {
  // From here on erstes_ and zweites_ no longer belong to the project, so the test continues with
  // whatever building getCurGebaeude answers.
  ASSERT_TRUE(htPrj()->RemoveChild(erstes_, true));
  ASSERT_TRUE(htPrj()->RemoveChild(zweites_, true));
  ASSERT_EQ(htPrj()->getCurGebaeude(), nullptr);
  ASSERT_TRUE(elex_->setProNode(AlterKnoten(), true));
  CProElement* gebaeude = htPrj()->getCurGebaeude();
  ASSERT_NE(gebaeude, nullptr);
  ASSERT_NE(GebElex(gebaeude)->m_pProjektItem, nullptr);
  EXPECT_EQ(GebElex(gebaeude)->m_pProjektItem->GetVariante(0)->Bezeichnung(), CString(L"Altbau"));
}

// Data the variant cannot read are not swallowed: nothing is added, and the node goes back
// to the host, which keeps it and writes it back.
TEST_F(KonvertierungTest, UnlesbareDatenBleibenBeimHost) {
  // The building without a certificate project is the target, so an item created before the read
  // failed would show up as a non-null pointer.
  htPrj()->setCurGebaeude(zweites_);
  CProNodeBase unbekannt(L"Kalm");
  unbekannt.AddAttribut(new CProNodeAttribut(L"DataVersion", L"4;"));
  unbekannt.AddChild(new CProNodeBase(L"Gebaeudedaten"));
  EXPECT_FALSE(elex_->setProNode(&unbekannt, true));
  EXPECT_EQ(GebElex(zweites_)->m_pProjektItem, nullptr);
  EXPECT_EQ(GebElex(erstes_)->m_pProjektItem->GetVariantenAnzahl(), 1);
  // The counts equal what was built above, one attribute and one child: the failed read must take
  // nothing off the node. The node lives on the stack, so the extension must not delete it either.
  EXPECT_EQ(unbekannt.GetAttributCount(), 1);
  EXPECT_EQ(unbekannt.GetChildCount(), 1);
}

// Through the project file: the host reads the project's extensions after its buildings, so
// the old data land in the building; its PostLoad adds no second variant, and saving writes
// the new form only.
TEST_F(KonvertierungTest, AltesProjektAusDerDatei) {
  std::unique_ptr<CProNodeBase> root(htPrj()->getProNode());
  // Earlier versions stored nothing below the buildings.
  for (int g = 0; g < root->GetChildCount(); ++g) {
    CProNodeBase* kind = root->GetChild(g);
    if (kind->GetName() != L"Gebaeude") continue;
    // Runs backwards because removing a child moves the later ones down; a forward loop would skip
    // the sibling after each removed node. RemoveChild only detaches the node, hence the delete.
    for (int i = kind->GetChildCount() - 1; i >= 0; --i) {
      if (kind->GetChild(i)->GetName() == L"ProElex") delete kind->RemoveChild(i);
    }
  }
  // Rebuilds the old layout: the extension's node sits directly below the root and carries the
  // single variant's node as its child.
  auto* elex = new CProNodeBase(L"ProElex");
  elex->AddAttribut(new CProNodeAttribut(L"Kennung", L"Kalm;"));
  elex->AddAttribut(new CProNodeAttribut(L"Modul", L"32;"));
  elex->AddChild(AlterKnoten());
  root->AddChild(elex);
  ASSERT_TRUE(root->WriteToFile(L"alt.kalm"));

  CString fehler;
  ASSERT_TRUE(kalm::host::OpenProject(L"alt.kalm", &fehler)) << fehler.ToUtf8();
  CProElement* gebaeude = htPrj()->getCurGebaeude();
  ASSERT_NE(gebaeude, nullptr);
  CKalmProjektItem* projekt = GebElex(gebaeude)->m_pProjektItem;
  ASSERT_NE(projekt, nullptr);
  ASSERT_EQ(projekt->GetVariantenAnzahl(), 1);
  EXPECT_EQ(projekt->GetVariante(0)->Bezeichnung(), CString(L"Altbau"));

  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), L"neu.kalm", &fehler)) << fehler.ToUtf8();
  std::unique_ptr<CProNodeBase> neu(CProNodeBase::ReadFromFile(L"neu.kalm"));
  ASSERT_NE(neu, nullptr);
  // The counterpart on disk of getProNode answering nullptr after a conversion.
  EXPECT_EQ(neu->findChild(L"ProElex"), nullptr);
}

// Needs no registered extensions, since the variants are built by hand; a fresh host project is
// enough to give out pins.
class AbgleichTest : public testing::Test {
 protected:
  void SetUp() override { kalm::host::NewProject(); }
  void TearDown() override { kalm::host::NewProject(); }
};

// A relation in the table: a line of the kind by its index, or (index <= kRoh) the raw
// element number -index.
struct Eintrag {
  // Index into the ventilation or hot-water lines, depending on which list the entry stands in. It
  // becomes a pin only once the lines exist.
  int strang;
  double anteil;
};
// An entry written as kRoh - n stands for the number n itself: kRoh - 9001 is -10001, and nummern
// computes -1000 + 10001 = 9001.
constexpr int kRoh = -1000;

TEST_F(AbgleichTest, Beziehungslisten) {
  struct Fall {
    const char* name;
    int hz, lu, tw;  // lines of each kind
    std::vector<Eintrag> luVorher, twVorher, luNachher, twNachher;
  } const faelle[] = {
      {"empty lists, two ventilation lines, one hot-water line", 1, 2, 1,
       {}, {}, {{0, 0.0}, {1, 1.0}}, {{0, 1.0}}},
      {"one line of each kind", 1, 1, 1, {{0, 1.0}}, {{0, 1.0}}, {{0, 1.0}}, {{0, 1.0}}},
      {"full lists stay, even with numbers of no line", 1, 2, 2,
       {{kRoh - 9001, 0.5}, {kRoh - 9002, 0.5}}, {{1, 0.3}, {1, 0.7}},
       {{kRoh - 9001, 0.5}, {kRoh - 9002, 0.5}}, {{1, 0.3}, {1, 0.7}}},
      {"a partial list comes out in line order", 1, 3, 1,
       {{2, 0.5}}, {{0, 1.0}}, {{0, 0.0}, {1, 0.0}, {2, 0.5}}, {{0, 1.0}}},
      {"hot water completed, ventilation below two lines left", 1, 1, 2,
       {{0, 1.0}}, {{1, 1.0}}, {{0, 1.0}}, {{0, 0.0}, {1, 1.0}}},
      {"every heating line", 2, 2, 2,
       {{1, 1.0}}, {}, {{0, 0.0}, {1, 1.0}}, {{0, 0.0}, {1, 1.0}}},
      {"no heating line", 0, 2, 2, {}, {}, {}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto v = std::make_unique<CKalmVariante>();
    htPrj()->DefinePin(v.get());
    CreateVariantenDaten(v.get());
    CProElement* anlage = Kind<CProElement>(v.get(), kTypAnlageDaten);
    CProElement* hzOrdner = Kind<CProElement>(anlage, kTypHeizungDaten);
    CProElement* luOrdner = Kind<CProElement>(anlage, kTypLueftungDaten);
    CProElement* twOrdner = Kind<CProElement>(anlage, kTypTrinkwasserDaten);
    // The loops below need these folders: adding a null child makes the folder create a line,
    // which then appears in the variant's array. Only the heating lines are also trimmed, because
    // one case wants none.
    ASSERT_TRUE(hzOrdner != nullptr && luOrdner != nullptr && twOrdner != nullptr);
    while (v->m_LuStraenge.GetSize() < f.lu) luOrdner->AddChild(nullptr);
    while (v->m_TwStraenge.GetSize() < f.tw) twOrdner->AddChild(nullptr);
    while (v->m_HzStraenge.GetSize() < f.hz) hzOrdner->AddChild(nullptr);
    while (v->m_HzStraenge.GetSize() > f.hz) hzOrdner->RemoveChild(v->m_HzStraenge[0], true);

    // Translates table entries into pins. It is used for the input and for the expectation, so
    // both sides refer to the same lines whatever pins the project gave out.
    auto nummern = [&v](const std::vector<Eintrag>& eintraege, bool lueftung) {
      Liste liste;
      for (const Eintrag& e : eintraege) {
        const int nummer = e.strang <= kRoh ? kRoh - e.strang
                           : lueftung    ? v->m_LuStraenge[e.strang]->GetPin()
                                         : v->m_TwStraenge[e.strang]->GetPin();
        liste.emplace_back(nummer, e.anteil);
      }
      return liste;
    };
    for (INT_PTR i = 0; i < v->m_HzStraenge.GetSize(); ++i) {
      CStrangBeziehungen& lu = v->m_HzStraenge[i]->GetLuBeziehungen();
      // Creating the lines may already have filled the lists; emptying them makes the state before
      // the call exactly the one in the table.
      lu.RemoveAll();
      for (const auto& [nummer, anteil] : nummern(f.luVorher, true)) lu.Add(nummer, anteil);
      CStrangBeziehungen& tw = v->m_HzStraenge[i]->GetTwBeziehungen(false);
      tw.RemoveAll();
      for (const auto& [nummer, anteil] : nummern(f.twVorher, false)) tw.Add(nummer, anteil);
    }

    AbgleichStraenge(*v);

    // Without heating lines this loop does not run, so that case only shows that the alignment
    // copes with an empty array.
    for (INT_PTR i = 0; i < v->m_HzStraenge.GetSize(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Eintraege(v->m_HzStraenge[i]->GetLuBeziehungen()), nummern(f.luNachher, true));
      EXPECT_EQ(Eintraege(v->m_HzStraenge[i]->GetTwBeziehungen(false)), nummern(f.twNachher, false));
    }
  }
}

}  // namespace
