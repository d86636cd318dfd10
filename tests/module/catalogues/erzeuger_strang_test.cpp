// The generators of heating and hot-water lines against the built catalogue: lines saved
// while the catalogue was still empty (ids -1) read back with the lines' defaults, and new
// projects save real entry ids.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "erzeuger_katalog_fixture.h"
#include "frame/geb_elex.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "trav/node.h"

namespace {

// Saved by `kalm new` while the module still built no generator catalogue: every generator
// node of its lines holds id -1 (Erzdata ";-1;...").
const char kAltesNeuesProjekt[] = "/fixtures/kalm_new_leerer_katalog.kalm";

std::string Fixture(const char* name) {
  const char* src = std::getenv("KALM_TEST_SRC");
  return std::string(src != nullptr ? src : ".") + name;
}

// The lines of the variants' data folders; the current diagram's lines carry the products
// of their diagram.
void Sammle(const CProNodeBase& knoten, const CString& name, std::vector<const CProNodeBase*>& treffer) {
  if (knoten.GetName() == L"Diagramm") return;
  if (knoten.GetName() == name) treffer.push_back(&knoten);
  for (int i = 0; i < knoten.GetChildCount(); ++i) Sammle(*knoten.GetChild(i), name, treffer);
}

// The entry ids the generator nodes of every line of that kind store: the second field of
// "Erzdata".
std::vector<std::string> ErzeugerIds(const CString& datei, const wchar_t* strang, const wchar_t* erzeuger) {
  std::unique_ptr<CProNodeBase> wurzel(CProNodeBase::ReadFromFile(datei));
  std::vector<std::string> ids;
  if (!wurzel) return ids;
  std::vector<const CProNodeBase*> straenge;
  Sammle(*wurzel, strang, straenge);
  for (const CProNodeBase* s : straenge) {
    const CProNodeBase* e = s->findChild(erzeuger);
    const CProNodeAttribut* a = e != nullptr ? e->findAttr(L"Erzdata") : nullptr;
    if (a == nullptr) continue;
    CProAttBase leser;
    leser.getSubStringReset(a->GetValue());
    CString name, id;
    leser.getSubString(name, true);
    leser.getSubString(id, true);
    ids.push_back(id.ToUtf8());
  }
  return ids;
}

// A file's lines all stored that id (and there is at least one line).
testing::Matcher<std::vector<std::string>> Alle(const char* id) {
  return testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(testing::StrEq(id)));
}

class StrangErzeuger : public GebauteKataloge {
 protected:
  void SetUp() override {
    // The module's building extension makes each building's certificate project.
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    // As the module registers it when it is loaded, so that a project file's variants are read.
    CProElement::defineChildClass(kTypProjektItem, kTypVariante, RUNTIME_CLASS(CKalmVariante), kKennungVariante,
                                  L"Variante", true);
    GebauteKataloge::SetUp();
  }
  void TearDown() override {
    kalm::host::NewProject();
    GebauteKataloge::TearDown();
  }
};

TEST_F(StrangErzeuger, LeereIdsBekommenDieVorgabenDesStrangs) {
  const CString pfad = CString::FromUtf8(Fixture(kAltesNeuesProjekt));
  // The fixture shows the fault: both lines stored generator ids -1.
  ASSERT_THAT(ErzeugerIds(pfad, L"HzStrang", L"GErzeuger"), Alle("-1"));
  ASSERT_THAT(ErzeugerIds(pfad, L"HzStrang", L"SErzeuger"), Alle("-1"));
  ASSERT_THAT(ErzeugerIds(pfad, L"TwStrang", L"GErzeuger"), Alle("-1"));

  CString fehler;
  ASSERT_TRUE(kalm::host::OpenProject(pfad, &fehler)) << fehler.ToUtf8();
  CKalmVariante* v = GetVarianteAt(0);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->GetHeizungStrangAnzahl(), 1);
  ASSERT_EQ(v->GetTrinkwasserStrangAnzahl(), 1);
  struct Fall {
    const char* Strang;
    CKalmErzeuger* Grund;
    CKalmErzeuger* Spitze;
  };
  CKalmHeizungStrang* hz = v->GetHeizungStrang(0);
  CKalmTrinkwasserStrang* tw = v->GetTrinkwasserStrang(0);
  const Fall faelle[] = {{"HZ", hz->GetGrundErzeuger(), hz->GetSpitzenErzeuger()},
                         {"TW", tw->GetGrundErzeuger(), tw->GetSpitzenErzeuger()}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Strang);
    // DIN group entry 2, "Niedertemperaturkessel"; peak entry 0, "keine Zusatzheizung".
    EXPECT_EQ(f.Grund->Id, 2);
    EXPECT_EQ(f.Grund->Name, CString(L"Niedertemperaturkessel"));
    EXPECT_EQ(f.Grund->ErzeugerTyp, 8);
    EXPECT_EQ(f.Spitze->Id, 0);
    EXPECT_EQ(f.Spitze->Name, CString(L"keine Zusatzheizung"));
  }
  EXPECT_EQ(hz->GrundErzeugerGruppe, 2);
  EXPECT_EQ(hz->SpitzenErzeugerGruppe, 2);

  CString text;
  hz->GetBeschreibung(text, v);
  EXPECT_EQ(text.Find(L"Spitzenlast"), -1) << text.ToUtf8();

  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), L"wieder.kalm", &fehler)) << fehler.ToUtf8();
  EXPECT_THAT(ErzeugerIds(L"wieder.kalm", L"HzStrang", L"GErzeuger"), Alle("2"));
  EXPECT_THAT(ErzeugerIds(L"wieder.kalm", L"HzStrang", L"SErzeuger"), Alle("0"));
  EXPECT_THAT(ErzeugerIds(L"wieder.kalm", L"TwStrang", L"GErzeuger"), Alle("2"));
}

// A new project's lines take their generators from the built catalogue.
TEST_F(StrangErzeuger, NeuesProjektSpeichertEintragIds) {
  kalm::host::NewProject();
  CString fehler;
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), L"neu_mit_katalog.kalm", &fehler)) << fehler.ToUtf8();
  for (const wchar_t* strang : {L"HzStrang", L"TwStrang"}) {
    SCOPED_TRACE(CString(strang).ToUtf8());
    EXPECT_THAT(ErzeugerIds(L"neu_mit_katalog.kalm", strang, L"GErzeuger"), Alle("2"));
    EXPECT_THAT(ErzeugerIds(L"neu_mit_katalog.kalm", strang, L"SErzeuger"), Alle("0"));
  }
}

// Without an entry (id -1) a line has no peak generator to describe.
TEST_F(StrangErzeuger, OhneEintragKeinSpitzenErzeuger) {
  kalm::host::NewProject();
  CKalmVariante* v = GetVarianteAt(0);
  ASSERT_NE(v, nullptr);
  FreeAlleKataloge();
  CKalmHeizungStrang hz(v);
  ASSERT_EQ(hz.GetSpitzenErzeuger()->Id, -1);
  CString text;
  hz.GetBeschreibung(text, v);
  EXPECT_EQ(text.Find(L"Spitzenlast"), -1) << text.ToUtf8();
}

}  // namespace
