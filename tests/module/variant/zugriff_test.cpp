// The project accessors on the current building: the variant the user works on, the base
// variant, the owner walk, the folders and lines, the climate values, and the narrow and
// wide conversions with static buffers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "calc/strang_heizung.h"
#include "frame/anlage_ordner.h"
#include "frame/calclog.h"
#include "frame/geb_elex.h"
#include "frame/projekt_root.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"

namespace {

// Gives each test a current building that has no certificate project yet, so the tests can tell
// which accessor creates one and which only looks.
class ZugriffTest : public testing::Test {
 protected:
  void SetUp() override {
    // The extension class for buildings is registered before the project used by the tests is
    // made, because its buildings are read through GetGebElex as CKalmGebElex.
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    // The project's first building gets its certificate project on PostLoad; a building
    // added later has none until it is asked for.
    CProjekt* projekt = kalm::host::NewProject();
    gebaeude_ = projekt->NewGebaeude(L"Haus B");
    projekt->setCurGebaeude(gebaeude_);
    // With no current element the accessors fall back to the base variant, which is where the
    // tests start.
    kalm::host::SetCurrentPinel(nullptr);
  }
  void TearDown() override {
    // The current element may belong to this project, so it is cleared before the project is
    // replaced.
    kalm::host::SetCurrentPinel(nullptr);
    kalm::host::NewProject();
  }
  // Made by the project, and not to be deleted through this pointer.
  CProElement* gebaeude_ = nullptr;
};

// The order of the checks matters. The pointer is still null at first, then merely asking for the
// number of variants creates the project with its one variant, and the later calls find that same
// project.
TEST_F(ZugriffTest, ErsterZugriffLegtProjektMitEinerVarianteAn) {
  EXPECT_EQ(GetGebElex()->m_pProjektItem, nullptr);
  EXPECT_EQ(GetVariantenAnzahl(), 1);
  CKalmProjektItem* projekt = GetProjektItem();
  ASSERT_NE(projekt, nullptr);
  EXPECT_EQ(GetGebElex()->m_pProjektItem, projekt);
  EXPECT_EQ(GetVarianteAt(0)->GetProjekt(), projekt);
  EXPECT_EQ(GetVarianteAt(0)->m_dPreisStrom, projekt->m_dPreisStrom);
  // An index past the end or below 0 gives null, with no exception and no clamping.
  EXPECT_EQ(GetVarianteAt(1), nullptr);
  EXPECT_EQ(GetVarianteAt(-1), nullptr);
}

// A variant made while a building without a project is current (twin, copy, read) makes
// no project there.
TEST_F(ZugriffTest, KonstruktionLegtNirgendsEtwasAn) {
  // Without this precondition the check after construction would prove nothing.
  ASSERT_EQ(GetGebElex()->m_pProjektItem, nullptr);
  CKalmVariante v;
  EXPECT_EQ(GetGebElex()->m_pProjektItem, nullptr);
  EXPECT_EQ(v.m_dPreisHeizung, 0.03);
}

TEST_F(ZugriffTest, AktuelleVariante) {
  CKalmProjektItem* projekt = GetProjektItem();
  // AddChild with null makes a new variant itself. Together with the default one there are three,
  // at indexes 0 to 2.
  projekt->AddChild(nullptr);
  projekt->AddChild(nullptr);
  CKalmVariante* v0 = GetVarianteAt(0);
  CKalmVariante* v2 = GetVarianteAt(2);
  // Only v2 gets a twin, and v2 deletes it along with itself.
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
    // The flag is set on both variants, so the twin pointer decides the result: v0 has the flag
    // but no twin and is returned itself.
    v0->m_bZeigeReferenz = v2->m_bZeigeReferenz = f.zwillingZeigen ? 1 : 0;
    kalm::host::SetCurrentPinel(f.aktuell);
    EXPECT_EQ(GetAktuelleVariante(), f.erwartet);
  }
  // The last case asked with base index 9. The lookup not only used the last variant but also
  // wrote its index, 2, back to the project.
  EXPECT_EQ(projekt->m_nBasisIndex, 2);
  EXPECT_EQ(FindVarianteZuReferenz(v2->m_pReferenz), v2);
  EXPECT_EQ(FindVarianteZuReferenz(v0), nullptr);
}

TEST_F(ZugriffTest, BasisVarianteUndIndex) {
  CKalmProjektItem* projekt = GetProjektItem();
  projekt->AddChild(nullptr);
  projekt->AddChild(nullptr);
  // Three variants exist, so 5 is past the end. GetBasisVariante brings it down to 2 and stores
  // that, which the IsBasisVariante check then builds on.
  projekt->m_nBasisIndex = 5;
  EXPECT_EQ(GetBasisVariante(), GetVarianteAt(2));
  EXPECT_EQ(projekt->m_nBasisIndex, 2);
  EXPECT_TRUE(IsBasisVariante(GetVarianteAt(2)));
  EXPECT_FALSE(IsBasisVariante(nullptr));
  EXPECT_EQ(GetVarianteIndex(GetVarianteAt(1)), 1);
  CKalmVariante fremd;
  // A variant of no project and null both give 0, the same as the first variant. An index of 0
  // therefore does not prove that the variant was found.
  EXPECT_EQ(GetVarianteIndex(&fremd), 0);
  EXPECT_EQ(GetVarianteIndex(nullptr), 0);
}

// The chain is variant, folder, line. The walk goes upwards and counts its starting element, so
// the variant finds itself, while the project above it finds none.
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
  // The byte is widened with its sign: 0xC4 is -60 as a signed char, which gives 0xFFC4 in 16
  // bits. The two conversions are thus not inverse above 0x7F, since U+00C4 narrows to 0xC4 but
  // comes back as U+FFC4.
  EXPECT_EQ(NarrowToWideStatic("\xc4")[0], static_cast<wchar_t>(0xFFC4));
  EXPECT_EQ(NarrowToWideStatic("\x7f")[0], static_cast<wchar_t>(0x7F));
  EXPECT_EQ(NarrowToWideStatic(nullptr)[0], L'\0');
  // A longer text is cut to 1023 characters, never written past the buffer.
  const std::string lang(5000, 'x');
  // The result is copied into a string of its own at once, as the static buffer is written again
  // by a later call.
  EXPECT_EQ(std::wstring(NarrowToWideStatic(lang.c_str())).size(), 1023u);
  EXPECT_EQ(std::string(WideToNarrowStatic(CString(std::wstring(5000, L'y').c_str()))).size(), 1023u);
}

}  // namespace

namespace {

// The workbench shows the current building's certificate project and nothing of another
// building; with no building at all, nothing.
TEST_F(ZugriffTest, WurzelZeigtNurDasProjektDesAktuellenGebaeudes) {
  CKalmProjektRoot root;
  EXPECT_EQ(root.GetFirstChild(), nullptr);  // the current building has none yet
  CKalmProjektItem* projekt = GetProjektItem();
  POSITION pos = root.GetFirstChild();
  ASSERT_NE(pos, nullptr);
  // The root has at most one child, so GetNextChild returns the project and sets pos to null in
  // the same step.
  EXPECT_EQ(root.GetNextChild(pos), projekt);
  EXPECT_EQ(pos, nullptr);

  CProElement* andere = htPrj()->NewGebaeude(L"Haus C");
  htPrj()->setCurGebaeude(andere);
  // Looking at the root must not create a project for Haus C, although asking through
  // GetProjektItem would.
  EXPECT_EQ(root.GetFirstChild(), nullptr);
  htPrj()->setCurGebaeude(gebaeude_);
  ASSERT_NE(root.GetFirstChild(), nullptr);

  // Each pass starts again from the first building, because a removal can make a saved position
  // invalid. The break keeps a refused removal from looping forever, and the assertion after the
  // loop then reports it.
  while (POSITION b = htPrj()->GetFirstProEle(kalm::host::kTypGebaeude)) {
    CProElement* gebaeude = htPrj()->GetNextProEle(kalm::host::kTypGebaeude, b);
    if (gebaeude == nullptr || !htPrj()->RemoveChild(gebaeude, true)) break;
  }
  // The current building was among those removed, so the project must not go on pointing to it.
  htPrj()->setCurGebaeude(nullptr);
  ASSERT_EQ(htPrj()->GetFirstProEle(kalm::host::kTypGebaeude), nullptr);
  EXPECT_EQ(root.GetFirstChild(), nullptr);
}

TEST_F(ZugriffTest, WurzelEntferntNurIhrKind) {
  CKalmProjektRoot root;
  CKalmProjektItem* projekt = GetProjektItem();
  CKalmVariante fremd;
  EXPECT_FALSE(root.RemoveChild(&fremd, true));
  // A variant is a child of the project, not of the root, so the root refuses it just as it
  // refuses the foreign one.
  EXPECT_FALSE(root.RemoveChild(projekt->GetVariante(0), true));
  EXPECT_EQ(GetGebElex()->m_pProjektItem, projekt);
  EXPECT_TRUE(root.RemoveChild(projekt, true));
  // The pointer in the building has to be cleared with the removal, or the next access would use a
  // deleted project.
  EXPECT_EQ(GetGebElex()->m_pProjektItem, nullptr);
}

}  // namespace

namespace {

// A building's module data read back give the stored variants only, however often
// PostLoad runs; the base index comes back with them.
TEST_F(ZugriffTest, GelesenesProjektBekommtKeineVorgabevariante) {
  // The variant class is registered as a child of the project item before the data are written and
  // read back.
  CProElement::defineChildClass(kTypProjektItem, kTypVariante, RUNTIME_CLASS(CKalmVariante), L"Kalm", L"Variante",
                                true);
  CKalmProjektItem* projekt = GetProjektItem();
  projekt->AddChild(nullptr);
  projekt->GetVariante(1)->setBezeichnung(L"Saniert");
  projekt->m_nBasisIndex = 1;
  std::unique_ptr<CProNodeBase> knoten(GetGebElex()->getProNode());
  ASSERT_NE(knoten, nullptr);

  CKalmGebElex gelesen;
  // release hands the node over to the element, so the smart pointer no longer frees it.
  ASSERT_TRUE(gelesen.setProNode(knoten.release(), true));
  gelesen.PostLoad();
  // The second call must neither add a default variant nor read the stored ones twice, so the
  // count stays at 2.
  gelesen.PostLoad();
  ASSERT_NE(gelesen.m_pProjektItem, nullptr);
  EXPECT_EQ(gelesen.m_pProjektItem->GetVariantenAnzahl(), 2);
  EXPECT_EQ(gelesen.m_pProjektItem->m_nBasisIndex, 1);
  EXPECT_EQ(gelesen.m_pProjektItem->GetVariante(1)->Bezeichnung(), CString(L"Saniert"));

  // The current building asked for its project before its data were read: the default
  // variant made then gives way to the stored ones.
  std::unique_ptr<CProNodeBase> nochmal(GetGebElex()->getProNode());
  CKalmGebElex* elex = GetGebElex();
  // The numbers are noted now because reading the data replaces the variant and its line.
  const int pinVariante = projekt->GetVariante(0)->GetPin();
  const int pinStrang = projekt->GetVariante(0)->m_HzStraenge[0]->GetPin();
  // Leaves a single variant, as in a project that was created by an early access before its data
  // were read.
  projekt->RemoveChild(projekt->GetVariante(1), true);
  ASSERT_EQ(projekt->GetVariantenAnzahl(), 1);
  ASSERT_TRUE(elex->setProNode(nochmal.release(), true));
  elex->PostLoad();
  ASSERT_NE(elex->m_pProjektItem, nullptr);
  // The project is fetched anew, and the older pointers to it and its variants are not used after
  // the read.
  EXPECT_EQ(GetProjektItem(), elex->m_pProjektItem);
  EXPECT_EQ(GetVariantenAnzahl(), 2);
  EXPECT_EQ(GetVarianteAt(1)->Bezeichnung(), CString(L"Saniert"));
  EXPECT_EQ(GetVarianteAt(1)->GetProjekt(), elex->m_pProjektItem);
  // The stored element numbers, which relations refer to, are kept.
  EXPECT_EQ(GetVarianteAt(0)->GetPin(), pinVariante);
  ASSERT_EQ(GetVarianteAt(0)->m_HzStraenge.GetSize(), 1);
  EXPECT_EQ(GetVarianteAt(0)->m_HzStraenge[0]->GetPin(), pinStrang);
  // Looking up the number must lead to the line just read, not to the one it replaced.
  EXPECT_EQ(htPrj()->GetPinel(pinStrang), GetVarianteAt(0)->m_HzStraenge[0]);

  // A node that is no certificate project is refused and changes nothing.
  CKalmProjektItem* bisher = elex->m_pProjektItem;
  // This node lives on the stack, so a refused node has to stay with the caller; deleting it would
  // be an error.
  CProNodeBase fremd(L"Fremd");
  EXPECT_FALSE(elex->setProNode(&fremd, true));
  EXPECT_EQ(elex->m_pProjektItem, bisher);
  EXPECT_EQ(GetVariantenAnzahl(), 2);
}

// Lines are taken from the current variant's folders; a bad index raises MFC's exception.
TEST_F(ZugriffTest, OrdnerUndStraengeDerAktuellenVariante) {
  CKalmVariante* v = GetVarianteAt(0);
  ASSERT_NE(GetAnlageDaten(nullptr), nullptr);
  // Null stands for the current variant, which is v here.
  EXPECT_EQ(GetAnlageDaten(nullptr), GetAnlageDaten(v));
  CKalmHeizungDaten* hz = GetHeizungDaten(nullptr);
  ASSERT_NE(hz, nullptr);
  EXPECT_EQ(hz->GetEleTyp(), kTypHeizungDaten);
  EXPECT_EQ(GetLueftungDaten(v)->GetEleTyp(), kTypLueftungDaten);
  EXPECT_EQ(GetTrinkwasserDaten(v)->GetEleTyp(), kTypTrinkwasserDaten);
  CProElement* zweiter = hz->AddChild(nullptr);
  EXPECT_EQ(GetHeizungStrangAnzahl(nullptr), 2);
  EXPECT_EQ(GetLueftungStrangAnzahl(v), 1);
  EXPECT_EQ(GetHeizungStrang(1), zweiter);
  // With two lines the valid indexes are 0 and 1, so 2 is the first one past the end.
  for (int index : {2, -1}) {
    SCOPED_TRACE(index);
    bool geworfen = false;
    try {
      GetHeizungStrang(index);
    } catch (CInvalidArgException* e) {
      geworfen = true;
      // MFC throws this exception as a pointer, and whoever catches it has to release it through
      // Delete.
      e->Delete();
    }
    EXPECT_TRUE(geworfen);
  }
  // A variant built alone has no installation folders. The accessors then give null and the count
  // gives 0, without an exception.
  CKalmVariante ohneDaten;
  EXPECT_EQ(GetAnlageDaten(&ohneDaten), nullptr);
  EXPECT_EQ(GetHeizungDaten(&ohneDaten), nullptr);
  EXPECT_EQ(GetTrinkwasserStrangAnzahl(&ohneDaten), 0);
}

TEST_F(ZugriffTest, KlimawerteNachAnlagenalter) {
  CKalmVariante* v = GetVarianteAt(0);
  CKalmProjektItem* p = GetProjektItem();
  // Building type and state are held fixed, so that only the age of the installation changes the
  // values.
  htPrj()->setGebTyp(0);
  v->enGebaeudeZustand = 2;
  struct Fall {
    const char* name;
    int bestand;
    const wchar_t* baujahr;
    // The degree hours follow from the degree days as days x 24 / 1000: 2900 gives 69.6 and 3600
    // gives 86.4.
    double heiztage, gradtage, gradstunden;
  } const faelle[] = {
      {"new installation", 0, L"2000", 185.0, 2900.0, 69.6},
      {"existing installation of 1987", 1, L"1987", 275.0, 3600.0, 86.4},
      {"existing installation of 1999 is held to 1994", 1, L"1999", 275.0, 3600.0, 86.4},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v->m_nBestandsanlage = f.bestand;
    v->m_BaujahrAnlage = f.baujahr;
    EXPECT_EQ(GetHeiztage(v), f.heiztage);
    EXPECT_EQ(GetGradtagzahl(v), f.gradtage);
    EXPECT_NEAR(GetGradstunden(v), f.gradstunden, 1e-12);
  }
  // Values of 0 or less stored in the project get their own defaults when asked for.
  p->m_dHeiztageVor1995 = 0.0;
  p->m_dGradtageAb1995 = -1.0;
  // The loop left v as an existing installation held to 1994, so this reads the value for before
  // 1995, finds 0 and stores 275 in the project.
  EXPECT_EQ(GetHeiztage(v), 275.0);
  EXPECT_EQ(p->m_dHeiztageVor1995, 275.0);
  // Null does not mean the current variant here. That one would give 3600, but the value from 1995
  // on is used, after its -1 has been replaced by 2900.
  EXPECT_EQ(GetGradtagzahl(nullptr), 2900.0);
  EXPECT_EQ(p->m_dGradtageAb1995, 2900.0);
}

TEST_F(ZugriffTest, UmgebungstemperaturNachLage) {
  CKalmVariante* v = GetVarianteAt(0);
  htPrj()->setGebTyp(0);
  v->enGebaeudeZustand = 2;
  v->m_nBestandsanlage = 1;
  v->m_BaujahrAnlage = L"1980";
  struct Fall {
    int lage;
    bool vor1995;
    double theta;
  } const faelle[] = {
      {0, false, 20.0}, {1, false, 13.0}, {2, false, 5.0}, {2, true, 7.0}, {3, false, 13.0}, {4, false, 13.0},
      {-1, true, 13.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.lage << (f.vor1995 ? " before 1995" : ""));
    // The year stays at 1980 and matters only for an existing installation, so this switch alone
    // moves v across the 1995 limit.
    v->m_nBestandsanlage = f.vor1995 ? 1 : 0;
    EXPECT_EQ(GetUmgebungstemperatur(v, f.lage), f.theta);
  }

  namespace fs = std::filesystem;
  const fs::path pfad = fs::path(testing::TempDir()) / "umgebung_log.txt";
  CloseCalcLog();
  OpenCalcLog(CString(pfad.string().c_str()));
  const int tiefe = GetLogTiefe();
  // The last table row left v as an installation from before 1995, hence the 7 in the expected
  // text. Reordering the rows can change it.
  GetUmgebungstemperatur(v, 2);
  // The call indents its log lines and must return to the depth it found, or later entries would
  // shift.
  EXPECT_EQ(GetLogTiefe(), tiefe);
  // The log is closed before it is read, so that the whole text is in the file.
  CloseCalcLog();
  std::ifstream in(pfad, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The file holds UTF-16 with the low byte first: B8 03 becomes 0x03B8, the θ. The casts to
    // unsigned char keep bytes from 0x80 up from being extended with their sign.
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  // An entry begins with its line break and tabs: one tab more than the current depth for the
  // heading, two more for the lines under it.
  const std::u16string ein = u"\r\n" + std::u16string(static_cast<std::size_t>(tiefe) + 1, u'\t');
  const std::u16string zwei = u"\r\n" + std::u16string(static_cast<std::size_t>(tiefe) + 2, u'\t');
  EXPECT_EQ(text, ein + u"Ermittlung mittlere Umgebungstemperatur θ(U,m)" + zwei + u"Lage: Außerhalb im Dach" + zwei +
                      u"θ(U,m) = 7");
  fs::remove(pfad);
}

}  // namespace
