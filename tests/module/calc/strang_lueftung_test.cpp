// The ventilation line with its duct sections, the units of the ventilation catalogue, the
// choice tree and the air-heating transfer losses.
#include <gtest/gtest.h>

#include <memory>

#include "strang_fixture.h"

namespace {

// Fixture for the ventilation tests. It puts two units into the global catalogue g_LuErzeuger,
// which the lines read by id: exhaust air with id 1, the id a new line starts with, and a heat
// exchanger with id 7. Tests that count recalculation marks take their line from Frisch, so that a
// mark can only come from the call under test.
class LueftungStrangTest : public StrangTest {
 protected:
  // The base set-up runs first. The order of the two Add calls counts too: the description test
  // reads the heat exchanger as g_LuErzeuger[1], so a unit put in before it would break that
  // check.
  void SetUp() override {
    StrangTest::SetUp();
    auto* abluft = new CluErzeuger;
    abluft->Id = 1;
    abluft->Art = CluErzeuger::kAbluft;
    abluft->Name = L"Abluftanlage mit AC-Ventilator.";
    g_LuErzeuger.Add(abluft);
    auto* wrg = new CluErzeuger;
    wrg->Id = 7;
    wrg->Art = CluErzeuger::kWaermeuebertrager;
    // The line breaks are deliberate. The descriptions expect a plain break to become a space and
    // a hyphen before a break to vanish with it: "Wärme-\nübertrager" is printed as "Wärme
    // übertrager".
    wrg->Name = L"Zu/Abluftanlage mit zentraler\nWärmerückgewinnung durch Wärme-\nübertrager";
    g_LuErzeuger.Add(wrg);
  }

  // A new line already asks for a calculation, so the flag is cleared here; otherwise a setter
  // that marks nothing would pass. The counter belongs to the variant, which all lines of a test
  // share, and is therefore set to 0 last, after the line has been created.
  CKalmLueftungStrang* Frisch() {
    CKalmLueftungStrang* lu = m_pVariante->NeuLu();
    lu->ResetNeedToCalc();
    m_pVariante->Invalidierungen = 0;
    return lu;
  }
};

TEST_F(LueftungStrangTest, NewLineHasItsDefaults) {
  CKalmLueftungStrang lu(m_pVariante);
  EXPECT_EQ(lu.GetEleTyp(), kTypLueftungStrang);
  EXPECT_TRUE(lu.IsBerechnungNoetig());
  EXPECT_EQ(lu.Aktiv, 0);
  EXPECT_EQ(lu.LuErzeugerId, 1);
  EXPECT_EQ(lu.KanalLage, 2);
  EXPECT_EQ(lu.Luftwechsel, 0.4);
  EXPECT_EQ(lu.LufttemperaturUeber20, 1);
  EXPECT_EQ(lu.AuslaesseAussenwand, 1);
  EXPECT_EQ(lu.Einzelraumregelung, 1);
  EXPECT_EQ(lu.ZentraleVorregelung, 0);
  EXPECT_EQ(lu.ZusatzVentilatoren, 0);
  EXPECT_EQ(lu.Anteil, 1.0);
  EXPECT_EQ(lu.Anzahl, 1);
  EXPECT_TRUE(lu.Kanaele.IsEmpty());
  EXPECT_EQ(lu.Ergebnis.fpStrom, 3.0);
  EXPECT_EQ(lu.GetIconIndex(), 78);
  CString text;
  // Aktiv alone decides this text: unit 1 is already chosen, but the line is off, so neither unit
  // nor air change is named.
  EXPECT_EQ(lu.GetBeschreibung(text), L"Keine mechanische Lüftungsanlage.");
  // Without another line: the same installation when this one is off.
  EXPECT_TRUE(lu.IsGleicheAnlage(nullptr));
}

TEST_F(LueftungStrangTest, EachSetterMarksOnceAndTheRelationSetterAlways) {
  // Each value has to differ from the default of a new line, for instance 0.55 against 0.4 for the
  // air change, because a setter given the present value marks nothing. A changed default may need
  // another value here.
  struct Fall {
    const char* name;
    std::function<void(CKalmLueftungStrang&)> setze;
  } faelle[] = {
      {"active", [](auto& s) { s.SetAktiv(1); }},
      {"unit", [](auto& s) { s.SetLuErzeugerId(7); }},
      {"ducts", [](auto& s) { s.SetKanalLage(0); }},
      {"air change", [](auto& s) { s.SetLuftwechsel(0.55); }},
      {"above 20 °C", [](auto& s) { s.SetLufttemperaturUeber20(0); }},
      {"outer wall", [](auto& s) { s.SetAuslaesseAussenwand(0); }},
      {"single room", [](auto& s) { s.SetEinzelraumregelung(0); }},
      {"pre-control", [](auto& s) { s.SetZentraleVorregelung(1); }},
      {"fans", [](auto& s) { s.SetZusatzVentilatoren(1); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmLueftungStrang* lu = Frisch();
    f.setze(*lu);
    EXPECT_TRUE(lu->IsBerechnungNoetig());
    // The same value a second time must not count again, so the counter stays at 1 after both
    // calls.
    f.setze(*lu);
    EXPECT_EQ(m_pVariante->Invalidierungen, 1);
  }
  CKalmLueftungStrang* lu = Frisch();
  // A copy, not a reference, so the setter gets a separate list with equal content. It still
  // counts one invalidation: unlike the setters above, this one does not compare.
  const CStrangBeziehungen gleich = lu->GetHzBeziehungen();
  lu->SetHzBeziehungen(gleich);
  EXPECT_EQ(m_pVariante->Invalidierungen, 1);
}

TEST_F(LueftungStrangTest, EmptyHeatingListTakesTheLastHeatingLine) {
  CKalmLueftungStrang* lu = Frisch();
  // This read finds no heating line and leaves the list empty. That must not be remembered,
  // because the read further down has to fill the same list.
  EXPECT_EQ(lu->GetHzBeziehungen().GetCount(), 0);  // no heating line yet
  m_pVariante->NeuHz();
  // Two heating lines are needed to tell the last from the first; with one, either rule would
  // pass.
  CKalmHeizungStrang* letzter = m_pVariante->NeuHz();
  // The getter changes the line: an empty list gains one relation, which holds the pin of the
  // heating line created last.
  CStrangBeziehungen& l = lu->GetHzBeziehungen();
  ASSERT_EQ(l.GetCount(), 1);
  EXPECT_EQ(l.GetNummer(0), letzter->GetPin());
  EXPECT_EQ(l.GetTyp(), kBeziehungHeizung);
}

TEST_F(LueftungStrangTest, NodeRoundTripWithDuctSections) {
  CKalmLueftungStrang* quelle = Frisch();
  CKalmHeizungStrang* hz = m_pVariante->NeuHz();
  quelle->setBezeichnung(L"LU-Strang 1");
  // The fields are written directly and differ from their defaults (0, 1, 0.4 and 1), so a value
  // lost on the way through the node cannot be hidden by the default of the target line.
  quelle->Aktiv = 1;
  quelle->LuErzeugerId = 7;
  quelle->Luftwechsel = 0.45;
  quelle->Einzelraumregelung = 0;
  const struct {
    int art;
    double laenge, u;
    int lage;
    const wchar_t* name;
  } kanaele[] = {{0, 10.0, 0.45, 2, L"Abluft Dach"}, {1, 2.5, -1.0, 0, L""}, {2, 0.3, 0.2, 3, L"Fort: Keller|1"}};
  for (const auto& k : kanaele) {
    LuftKanalAbschnitt a;
    a.Art = k.art;
    a.Laenge = k.laenge;
    a.U = k.u;
    a.Lage = k.lage;
    a.Name = k.name;
    quelle->Kanaele.Add(a);
  }
  CProNodeBase* erster = quelle->WriteProNode();  // fills the heating list with hz
  FuegeUnbekannteHinzu(*erster);
  // The text is taken before the node is handed to the target, so the later comparison does not
  // depend on what reading does to the node.
  const std::wstring text = KnotenText(*erster);

  CKalmLueftungStrang* ziel = m_pVariante->NeuLu();
  const int eigene = ziel->GetPin();
  ASSERT_TRUE(ziel->setProNode(erster, false));
  // Reading takes over the content but not the identity: the target keeps the pin it had before.
  EXPECT_EQ(ziel->GetPin(), eigene);
  ASSERT_EQ(ziel->Kanaele.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ziel->Kanaele[i].Art, kanaele[i].art);
    EXPECT_EQ(ziel->Kanaele[i].Laenge, kanaele[i].laenge);
    EXPECT_EQ(ziel->Kanaele[i].U, kanaele[i].u);
    EXPECT_EQ(ziel->Kanaele[i].Lage, kanaele[i].lage);
    EXPECT_EQ(ziel->Kanaele[i].Name, kanaele[i].name);
  }
  EXPECT_EQ(ziel->GetHzBeziehungen().GetNummer(0), hz->GetPin());
  std::unique_ptr<CProNodeBase> zweiter(ziel->WriteProNode());
  // Comparing the whole text also covers what is not checked field by field, such as the air
  // change and the unknown items added to the first node.
  EXPECT_EQ(KnotenText(*zweiter), text);
  // Guards the comparison above: if the unknown item had never reached the text, two texts without
  // it would be equal as well.
  EXPECT_NE(text.find(L"<Neuigkeit x=[1]><Enkel></></>"), std::wstring::npos);

  CProNodeBase fremd(L"HzStrang");
  EXPECT_FALSE(ziel->setProNode(&fremd, false));
}

TEST_F(LueftungStrangTest, DiagramRowReadsOnlyAnActiveLine) {
  CKalmLueftungStrang* lu = Frisch();
  // A marker value: the inactive row must leave it at 0.5, while the active row sets the share
  // back to 1.0.
  lu->Anteil = 0.5;
  lu->ReadDiagrammZeile(Zeile("lu_inaktiv").c_str());
  EXPECT_EQ(lu->Aktiv, 0);
  EXPECT_EQ(lu->LuErzeugerId, 1);
  EXPECT_EQ(lu->Anteil, 0.5);
  lu->ReadDiagrammZeile(Zeile("lu_aktiv").c_str());
  EXPECT_EQ(lu->Aktiv, 1);
  EXPECT_EQ(lu->Anteil, 1.0);
  EXPECT_EQ(lu->LuErzeugerId, 7);
  EXPECT_EQ(lu->KanalLage, 3);
  EXPECT_EQ(lu->Luftwechsel, 0.6);
  EXPECT_EQ(lu->LufttemperaturUeber20, 0);
  EXPECT_EQ(lu->Einzelraumregelung, 0);
  EXPECT_EQ(lu->ZentraleVorregelung, 1);
  EXPECT_EQ(lu->ZusatzVentilatoren, 1);
}

TEST_F(LueftungStrangTest, Descriptions) {
  struct Fall {
    const char* name;
    std::function<void(CKalmLueftungStrang&)> setze;
    const wchar_t* erwartet;
  } faelle[] = {
      {"exhaust air only", [](auto& s) { s.Aktiv = 1; },
       L"Abluftanlage mit AC-Ventilator.0.40 facher Luftwechsel pro Stunde. "},
      {"heat recovery, roof, single rooms",
       [](auto& s) {
         // Only the unit is changed, so the rest comes from the defaults: duct position 2 gives
         // the roof, and the flags for temperature, outlets and single-room control are all 1.
         s.Aktiv = 1;
         s.LuErzeugerId = 7;
       },
       L"Zu/Abluftanlage mit zentraler Wärmerückgewinnung durch Wärme übertrager0.40 facher Luftwechsel pro "
       L"Stunde. Aufbau außerhalb der thermischen Hülle im Dach. Lufttemperaturen > 20°C. Anordnung der "
       L"Luftauslässe überwiegend im Außenwandbereich. Mit Einzelraumregelung. "},
      {"duct sections, inner wall, no control",
       [](auto& s) {
         s.Aktiv = 1;
         s.LuErzeugerId = 7;
         // One section is enough, even an untouched one. The sentence on the differentiated
         // calculation then replaces the one on the duct position, although KanalLage is still 2.
         s.Kanaele.Add(LuftKanalAbschnitt());
         s.AuslaesseAussenwand = 0;
         // The central pre-control is 0 by default, so now both controls are missing and the text
         // names both.
         s.Einzelraumregelung = 0;
       },
       L"Zu/Abluftanlage mit zentraler Wärmerückgewinnung durch Wärme übertrager0.40 facher Luftwechsel pro "
       L"Stunde. Differenzierte Wärmeverlustberechnung der Lüftungskanäle (siehe Anlage). Lufttemperaturen > "
       L"20°C. Anordnung der Luftauslässe überwiegend im Innenwandbereich. Ohne Einzelraumregelung, ohne "
       L"zentrale Vorregelung. "},
      {"cold supply air",
       [](auto& s) {
         s.Aktiv = 1;
         s.LuErzeugerId = 7;
         s.KanalLage = 0;
         // Below 20 °C the sentences on outlets and control drop out, although their flags are
         // still 1.
         s.LufttemperaturUeber20 = 0;
       },
       L"Zu/Abluftanlage mit zentraler Wärmerückgewinnung durch Wärme übertrager0.40 facher Luftwechsel pro "
       L"Stunde. Aufbau innerhalb der thermischen Hülle. Lufttemperaturen < 20°C. "},
      // Left open by the rules: a unit id the catalogue does not know.
      {"unknown unit",
       [](auto& s) {
         s.Aktiv = 1;
         // The description puts a substitute text in place of the name and goes on with ducts,
         // temperature and outlets as for the heat exchanger. GetLuErzeugerName, checked below,
         // gives an empty string for the same id.
         s.LuErzeugerId = 99;
         s.KanalLage = 3;
       },
       L"Unbekanntes Lüftungsgerät. 0.40 facher Luftwechsel pro Stunde. Aufbau außerhalb der thermischen Hülle "
       L"im Keller. Lufttemperaturen > 20°C. Anordnung der Luftauslässe überwiegend im Außenwandbereich. Mit "
       L"Einzelraumregelung. "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmLueftungStrang* lu = Frisch();
    f.setze(*lu);
    CString text;
    EXPECT_EQ(lu->GetBeschreibung(text), f.erwartet);
  }
  CString name;
  CKalmLueftungStrang* lu = Frisch();
  lu->LuErzeugerId = 99;
  lu->GetLuErzeugerName(name);
  EXPECT_TRUE(name.IsEmpty());
  lu->LuErzeugerId = 7;
  lu->GetLuErzeugerName(name);
  // The name getter returns the catalogue text as it stands, line breaks included; only the
  // description joins the lines.
  EXPECT_EQ(name, g_LuErzeuger[1]->Name);
}

TEST_F(LueftungStrangTest, TransferLossByAirHeatingFlags) {
  // Inner-wall outlets cost 1.1 more than outer-wall ones: 3.7 becomes 4.8 and 8.5 becomes 9.6. In
  // the row 1,0,1,1 both controls are on and the single-room figure holds, 2.2 + 1.1 = 3.3. Below
  // 20 °C the loss is 0.
  struct Fall {
    int ueber20, aussen, einzel, vor;
    double erwartet;
  } faelle[] = {
      {1, 1, 1, 0, 2.2}, {1, 1, 0, 1, 3.7}, {1, 1, 0, 0, 8.5}, {1, 0, 1, 1, 3.3},
      {1, 0, 0, 1, 4.8}, {1, 0, 0, 0, 9.6}, {0, 0, 0, 0, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.ueber20 << f.aussen << f.einzel << f.vor);
    CKalmLueftungStrang* lu = Frisch();
    lu->LufttemperaturUeber20 = f.ueber20;
    lu->AuslaesseAussenwand = f.aussen;
    lu->Einzelraumregelung = f.einzel;
    lu->ZentraleVorregelung = f.vor;
    // The comparison is exact, so the figures have to be stored as they are: in doubles 2.2 + 1.1
    // is not the same number as 3.3.
    EXPECT_EQ(lu->GetUebergabeVerlust(), f.erwartet);
  }
}

TEST(LuftKanalTest, LengthAndGridTexts) {
  struct Laenge {
    double m;
    // The limit of 0.15 itself still counts as a length; 0.14 does not.
    bool hat;
  } laengen[] = {{0.14, false}, {0.15, true}, {0.16, true}, {0.0, false}};
  for (const Laenge& l : laengen) {
    SCOPED_TRACE(l.m);
    LuftKanalAbschnitt k;
    k.Laenge = l.m;
    EXPECT_EQ(k.HasLaenge(), l.hat);
  }
  const LuftKanalAbschnitt neu;
  EXPECT_EQ(neu.U, -1.0);
  EXPECT_EQ(neu.Art, LuftKanalAbschnitt::kZuluft);
  EXPECT_EQ(neu.Lage, LuftKanalAbschnitt::kInnen);

  // Values 1 and 2 share one position text, and values outside the known range give an empty text:
  // from 3 on for the kind, at 4 for the position.
  struct Text {
    int wert;
    const wchar_t* lage;
    const wchar_t* art;
  } texte[] = {{0, L"Innen", L"Abluft"}, {1, L"Außen, Dach", L"Zuluft"}, {2, L"Außen, Dach", L"Außen/Fortluft"},
               {3, L"Außen, Keller", L""}, {4, L"", L""}};
  for (const Text& t : texte) {
    SCOPED_TRACE(t.wert);
    EXPECT_EQ(LuftKanalAbschnitt::GetLageText(t.wert), t.lage);
    EXPECT_EQ(LuftKanalAbschnitt::GetArtText(t.wert), t.art);
  }
  // Each text goes through both parsers, and a text the parser does not know gives its fallback,
  // position 2 or kind 1. "Abluft" is therefore kind 0 but position 2. Position 1 does not survive
  // a round trip: its text is read back as 2.
  struct Parse {
    const wchar_t* text;
    int lage;
    int art;
  } parse[] = {{L"Innen", 0, 1}, {L"Außen, Keller", 3, 1}, {L"Außen, Dach", 2, 1}, {L"irgendwas", 2, 1},
               {L"Abluft", 2, 0}, {L"Außen/Fortluft", 2, 2}, {L"Zuluft", 2, 1}};
  for (const Parse& p : parse) {
    SCOPED_TRACE(CString(p.text).GetString());
    EXPECT_EQ(LuftKanalAbschnitt::ParseLage(p.text), p.lage);
    EXPECT_EQ(LuftKanalAbschnitt::ParseArt(p.text), p.art);
  }
}

TEST(LuErzeugerTest, CopyAndChoiceTree) {
  CluErzeuger verbund;
  CluErzeuger e;
  EXPECT_EQ(e.RegisterUnabhaengig, 1);
  e.Id = 21;
  e.Verbund = &verbund;
  e.WrgKurve.AddPoint(0.4, 13.5);
  e.WrgKurve.AddPoint(0.5, 16.9);
  e.KanalKurven[CluErzeuger::kKanalKeller].AddPoint(100, 1.0);
  CluErzeuger kopie;
  kopie = e;
  // Clearing the source after the assignment shows that the copy has curve points of its own; with
  // shared points its count would drop from 2 to 0.
  e.WrgKurve.Clear();
  EXPECT_EQ(kopie.Id, 21);
  // The link to the combined unit is copied as a pointer, so both units refer to the same object.
  EXPECT_EQ(kopie.Verbund, &verbund);
  EXPECT_EQ(kopie.WrgKurve.GetAnzahl(), 2);
  EXPECT_EQ(kopie.KanalKurven[CluErzeuger::kKanalKeller].GetAnzahl(), 1);

  CLuErzeugerWahlItem wurzel;
  CLuErzeugerWahlItem* frage = wurzel.AddChild(L"Abluftanlage", -1);
  CLuErzeugerWahlItem* blatt = frage->AddChild(L"AC-Ventilator", 1);
  // AddChild returns the new node, which allows the chain. Id 7 thus lies two levels down in the
  // second branch, and the search has to get past the first branch to find it.
  wurzel.AddChild(L"Zu-/Abluftanlage", -1)->AddChild(L"ab 80%", 7);
  EXPECT_EQ(blatt->Parent, frage);
  EXPECT_EQ(wurzel.FindById(7)->Name, L"ab 80%");
  // The question nodes carry -1 too, so the result shows that the search tests a node before its
  // children.
  EXPECT_EQ(wurzel.FindById(-1), &wurzel);
  EXPECT_EQ(wurzel.FindById(5), nullptr);
  CArray<CLuErzeugerWahlItem*, CLuErzeugerWahlItem*> pfad;
  // The path runs from the root down to the node itself, both included: root, question, leaf.
  blatt->GetPfad(pfad);
  ASSERT_EQ(pfad.GetSize(), 3);
  EXPECT_EQ(pfad[0], &wurzel);
  EXPECT_EQ(pfad[2], blatt);
}

}  // namespace
