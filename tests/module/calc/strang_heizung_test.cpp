// The heating line: defaults, the setters' marks, its node, the diagram line and the
// description.
#include <gtest/gtest.h>

#include <memory>

#include "calc/thermostat_knoten.h"
#include "strang_fixture.h"

namespace {

// Tests the heating line against the fixture's variant and catalogues. Frisch returns a line
// without its calculation mark and sets the variant's counter to 0, so what either shows later
// comes from the test's own calls. Setters apply rules and report changes, while direct writes to
// the public fields prepare a state without marking. The node tests write a line, read it into
// another and compare the texts. The remaining tests check what a diagram row sets and which
// German description the fields lead to.
class HeizungStrangTest : public StrangTest {
 protected:
  // Each call adds another line to the same variant, and earlier ones stay among its children.
  CKalmHeizungStrang* Frisch() {
    CKalmHeizungStrang* hz = m_pVariante->NeuHz();
    hz->ResetNeedToCalc();
    m_pVariante->Invalidierungen = 0;
    return hz;
  }
};

TEST_F(HeizungStrangTest, NewLineHasItsDefaults) {
  // Built with the variant as owner but neither added as a child nor given a number, so the values
  // below must come from the constructor and the catalogues alone.
  CKalmHeizungStrang hz(m_pVariante);
  EXPECT_EQ(hz.GetOwner(), m_pVariante);
  EXPECT_EQ(hz.GetEleTyp(), kTypHeizungStrang);
  // Checks only the bits 0x20, 0x10 and 0x01; other flags may be set as well.
  EXPECT_EQ(hz.GetFlags() & 0x31, 0x31);
  EXPECT_EQ(hz.Anzahl, 1);
  EXPECT_EQ(hz.Anteil, 1.0);
  EXPECT_EQ(hz.WaermeuebergabeSystem, 1);
  EXPECT_EQ(hz.VorlaufTemperatur, 70.0);
  EXPECT_EQ(hz.RuecklaufTemperatur, 55.0);
  EXPECT_EQ(hz.SpeicherAufstellung, 3);
  EXPECT_EQ(hz.PumpenRegelung, kPumpeGeregelt);
  EXPECT_EQ(hz.GrundEnergietraeger, 1);
  EXPECT_EQ(hz.SpitzenEnergietraeger, 1024);
  EXPECT_EQ(hz.GrundErzeugerAusserhalb, 1);
  EXPECT_EQ(hz.SpitzenErzeugerAusserhalb, 1);
  EXPECT_EQ(hz.GrundAnteil, 1.0);
  EXPECT_EQ(hz.SpitzenAnteil, 0.0);
  EXPECT_EQ(hz.GrundErzeuger.Id, 2);
  EXPECT_EQ(hz.SpitzenErzeuger.Id, 0);
  EXPECT_FALSE(hz.IsPufferspeicherVorhanden());
  EXPECT_EQ(hz.ThermostatVentil.Name, L"DIN Thermostatventil");
  EXPECT_EQ(hz.ThermostatVentil.Xp, 1.0);
  EXPECT_EQ(hz.ThermostatKopf.Name, L"DIN Thermostat");
  // A Wert of -1 means that no value has been chosen, which is why IsGrundErzeugerLeistungGesetzt
  // is false further down. The tolerances have their defaults even then.
  for (const sFilterWert* f : {&hz.FilterGrundErzeuger, &hz.FilterSpitzenErzeuger, &hz.FilterSpeicher}) {
    EXPECT_EQ(f->Wert, -1.0);
    EXPECT_EQ(f->Oben, 0.5);
    EXPECT_EQ(f->Unten, 0.03);
  }
  EXPECT_FALSE(hz.IsGrundErzeugerLeistungGesetzt());
  EXPECT_EQ(hz.GetTwBeziehungen(false).GetTyp(), kBeziehungTrinkwasser);
  EXPECT_EQ(hz.GetLuBeziehungen().GetTyp(), kBeziehungLueftung);
  EXPECT_EQ(hz.GetIconIndex(), 32);
  // A heating line takes no hot-water line as a child: null means refused. The two are linked by
  // relation lists instead.
  EXPECT_EQ(hz.AddChild(m_pVariante->NeuTw()), nullptr);
}

TEST_F(HeizungStrangTest, EachInputSetterMarksOnceAndOnlyOnChange) {
  // Lives outside the table because the case for the basic generator captures it by reference and
  // passes the same object twice.
  CKalmErzeuger pumpe(kGruppeDinProdukte, 3);
  CStrangBeziehungen leer;
  struct Fall {
    const char* name;
    // A plain function pointer would not do here, since one of the lambdas captures a variable.
    std::function<void(CKalmHeizungStrang&)> setze;
  } faelle[] = {
      {"transfer system", [](auto& s) { s.SetWaermeuebergabeSystem(14); }},
      {"horizontal", [](auto& s) { s.SetVerteilungHorizontal(1); }},
      {"vertical", [](auto& s) { s.SetVerteilungVertikal(1); }},
      {"flow", [](auto& s) { s.SetVorlaufTemperatur(55.0); }},
      {"return", [](auto& s) { s.SetRuecklaufTemperatur(45.0); }},
      {"fans", [](auto& s) { s.SetZusatzVentilatoren(true); }},
      {"placement", [](auto& s) { s.SetSpeicherAufstellung(0); }},
      {"pump", [](auto& s) { s.SetPumpenRegelung(kPumpeUngeregelt); }},
      {"basic group", [](auto& s) { s.SetGrundErzeugerGruppe(7); }},
      {"basic outside", [](auto& s) { s.SetGrundErzeugerAusserhalb(false); }},
      {"peak outside", [](auto& s) { s.SetSpitzenErzeugerAusserhalb(false); }},
      {"basic carrier", [](auto& s) { s.SetGrundEnergietraeger(2); }},
      {"peak carrier", [](auto& s) { s.SetSpitzenEnergietraeger(2); }},
      {"solar support", [](auto& s) { s.SetSolarUnterstuetzung(true); }},
      {"basic generator", [&pumpe](auto& s) { s.SetGrundErzeuger(pumpe); }},
      {"solar share", [](auto& s) { s.SetSolarAnteil(0.2); }},
      {"peak share", [](auto& s) { s.SetSpitzenlastAnteil(0.2); }},
  };
  // A case must set something other than the default. Setting the flow temperature to 70, for
  // example, would change nothing on a new line, and the first check would fail.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmHeizungStrang* hz = Frisch();
    f.setze(*hz);
    EXPECT_TRUE(hz->IsBerechnungNoetig());
    // Exactly one, even for setters that change several fields: a new basic generator can also
    // change the pump and the coverage mode, but must report once.
    EXPECT_EQ(m_pVariante->Invalidierungen, 1);
    hz->ResetNeedToCalc();
    // The same call again finds the value already there. The mark was cleared just before, so it
    // would show if the setter marked without comparing.
    f.setze(*hz);
    EXPECT_FALSE(hz->IsBerechnungNoetig());
    EXPECT_EQ(m_pVariante->Invalidierungen, 1);
  }
  // The relation lists are replaced without comparing: every call marks.
  CKalmHeizungStrang* hz = Frisch();
  // The lists are empty before and after, and the counter still goes from 0 to 2.
  hz->SetTwBeziehungen(leer);
  hz->SetLuBeziehungen(leer);
  EXPECT_EQ(m_pVariante->Invalidierungen, 2);
}

TEST_F(HeizungStrangTest, FilterSettersMarkNothing) {
  CKalmHeizungStrang* hz = Frisch();
  const double wert = 12.0;
  // These values only narrow the choice of products, so storing them must not make a calculation
  // necessary.
  hz->SetGrundErzeugerLeistung(wert);
  hz->SetSpeichervolumen(wert);
  hz->SetGrundErzeugerAbweichungOben(wert);
  hz->SetSpeicherAbweichungUnten(wert);
  EXPECT_FALSE(hz->IsBerechnungNoetig());
  EXPECT_EQ(m_pVariante->Invalidierungen, 0);
  EXPECT_TRUE(hz->IsGrundErzeugerLeistungGesetzt());
  // With false as the second argument the getter returns the value that was set, with true it
  // ignores it and calculates from the area.
  EXPECT_EQ(hz->GetGrundErzeugerLeistung(100, false), 12.0);
  // Calculator: 0.42 · 100^0.7.
  EXPECT_NEAR(hz->GetGrundErzeugerLeistung(100, true), 10.549923012, 1e-8);
  // No value was set for the peak generator, so even with false the calculated one comes back.
  EXPECT_NEAR(hz->GetSpitzenErzeugerLeistung(100, false), 10.549923012, 1e-8);
  EXPECT_EQ(hz->GetSpeichervolumen(100, false), 12.0);
  // Calculator: 4 · 100^0.7; before 1995 the old installations' rule with the variant's A_N.
  EXPECT_NEAR(hz->GetSpeichervolumen(100, true), 100.475457260, 1e-8);
  // The getter asks the variant on each call and keeps no result: the same arguments gave 100.48
  // before this switch and give 246.958 after it.
  m_pVariante->Vor1995 = true;
  m_pVariante->Baujahr = 1970;
  EXPECT_NEAR(hz->GetSpeichervolumen(100, true), 246.958, 1e-9);
}

TEST_F(HeizungStrangTest, SharesAndTheRulesOfTheSetters) {
  CKalmHeizungStrang* hz = Frisch();
  // Written to the field directly, so the counter stays at 0 and the peak share is not adjusted by
  // its setter.
  hz->SpitzenAnteil = 0.8;
  hz->SetSolarAnteil(0.3);
  // The peak share leaves 1 - 0.8 = 0.2, so the requested 0.3 is cut to that, and the basic share
  // becomes 1 - 0.2 = 0.8. The difference is not exactly 0.2 in binary, hence the comparison with
  // a tolerance.
  EXPECT_DOUBLE_EQ(hz->SolarAnteil, 0.2);
  EXPECT_DOUBLE_EQ(hz->GrundAnteil, 0.8);
  // Asks for the share already reached, so the counter stays at 1 from the first call.
  hz->SetSolarAnteil(0.2);
  EXPECT_EQ(m_pVariante->Invalidierungen, 1);

  // The pump follows the generator: 2 with a built-in pump, back to 0 from 2 only.
  CKalmErzeuger mitPumpe(kGruppeDinProdukte, 3);
  CKalmErzeuger ohnePumpe(kGruppeDinProdukte, 10);
  // Set by hand first, to show that a new generator turns the coverage mode back to automatic.
  hz->DeckungsModus = kDeckungBenutzer;
  hz->SetGrundErzeuger(mitPumpe);
  EXPECT_EQ(hz->PumpenRegelung, kPumpeImErzeuger);
  EXPECT_EQ(hz->DeckungsModus, kDeckungAutomatisch);
  EXPECT_EQ(hz->GrundErzeuger.Id, 3);
  hz->SetGrundErzeuger(ohnePumpe);
  EXPECT_EQ(hz->PumpenRegelung, kPumpeGeregelt);
  // Entry 2 has no pump either, but the setter resets the regulation only if it was
  // kPumpeImErzeuger. A regulation chosen by the user therefore survives the change of generator.
  hz->PumpenRegelung = kPumpeUngeregelt;
  hz->SetGrundErzeuger(CKalmErzeuger(kGruppeDinProdukte, 2));
  EXPECT_EQ(hz->PumpenRegelung, kPumpeUngeregelt);

  // A decentral system switches the additional fans off.
  hz->ZusatzVentilatoren = 1;
  hz->SetWaermeuebergabeSystem(14);
  EXPECT_EQ(hz->ZusatzVentilatoren, 0);
  EXPECT_FALSE(hz->IsZentral());
}

// The node holds the effective list; the line keeps its empty one.
TEST_F(HeizungStrangTest, WritingFillsAnEmptyHotWaterListWithTheLastLine) {
  CKalmHeizungStrang* hz = Frisch();
  m_pVariante->NeuTw();
  m_pVariante->NeuTw();
  // The third of three lines, so the filled-in relation can be told apart from one that takes the
  // first line.
  CKalmTrinkwasserStrang* dritter = m_pVariante->NeuTw();
  EXPECT_EQ(hz->GetTwBeziehungen(false).GetCount(), 0);
  std::unique_ptr<CProNodeBase> knoten(hz->WriteProNode());
  // Writing must work on a copy: if it stored the filled-in entry, the line would stay tied to
  // this hot-water line even after another one is added.
  EXPECT_EQ(hz->GetTwBeziehungen(false).GetCount(), 0);
  const CStrangBeziehungen tw = hz->GetTwBeziehungenWirksam();
  ASSERT_EQ(tw.GetCount(), 1);
  EXPECT_EQ(tw.GetNummer(0), dritter->GetPin());
  CProAttBase leser;
  // The attribute holds the count of hot-water relations, then number and share of each, then the
  // count of ventilation relations. The values must be read in this order; here they are 1, the
  // number of the third line, 1.0 and 0.
  leser.getSubStringReset(knoten->findAttr(L"Beziehungen")->GetValue());
  // m starts at -1, so the 0 expected below must really have been read.
  int n = 0, nummer = 0, m = -1;
  double anteil = 0;
  leser.getSubString(n);
  leser.getSubString(nummer);
  leser.getSubString(anteil);
  leser.getSubString(m);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(nummer, dritter->GetPin());
  EXPECT_EQ(anteil, 1.0);
  EXPECT_EQ(m, 0);  // no ventilation line to fill with
}

TEST_F(HeizungStrangTest, NodeRoundTripKeepsFieldsAndUnknownItems) {
  CKalmHeizungStrang* quelle = Frisch();
  CKalmTrinkwasserStrang* tw = m_pVariante->NeuTw();
  CKalmLueftungStrang* lu = m_pVariante->NeuLu();
  quelle->setBezeichnung(L"HZ-Strang 1");
  quelle->SetNummer(1);
  quelle->Anzahl = 3;
  quelle->Anteil = 0.25;
  // As a double this is 0.30000000000000004, a value with no short decimal form, and the second
  // text must still equal the first.
  quelle->VorlaufTemperatur = 0.1 + 0.2;  // not exact in binary
  // Goes through the setter, so the pump regulation and the coverage mode that follow from
  // generator 3 are part of the node too.
  quelle->SetGrundErzeuger(CKalmErzeuger(kGruppeDinProdukte, 3));
  quelle->SpitzenErzeuger.SetFromKatalog(kGruppeDinProdukte, 10);
  quelle->Pufferspeicher.SetFromKatalog(kGruppeDinProdukte, 1);
  quelle->ThermostatVentil.SelectProdukt(0, 2);
  quelle->ThermostatProduktId = 0;
  quelle->SpitzenEnergietraeger = 2;
  quelle->FilterSpeicher = {300.0, 0.4, 0.1};
  CStrangBeziehungen l;
  l.SetTyp(kBeziehungTrinkwasser);
  l.Add(tw->GetPin(), 0.5);
  quelle->SetTwBeziehungen(l);
  l.RemoveAll();
  l.Add(lu->GetPin(), 0.75);
  quelle->SetLuBeziehungen(l);

  // Unlike the node written for comparison, this one is not held by a unique_ptr: it is passed on
  // to setProNode, and the test neither uses nor deletes it afterwards.
  CProNodeBase* erster = quelle->WriteProNode();
  FuegeUnbekannteHinzu(*erster);
  // Taken before the node is passed on, and after the unknown items were added, so that they are
  // part of the comparison.
  const std::wstring text = KnotenText(*erster);
  const int pin = quelle->GetPin();

  CKalmHeizungStrang* ziel = m_pVariante->NeuHz();
  const int eigene = ziel->GetPin();
  // With false the target keeps its own number. The texts can still be equal, because KnotenText
  // leaves the element numbers out.
  ASSERT_TRUE(ziel->setProNode(erster, false));
  EXPECT_EQ(ziel->GetPin(), eigene);
  EXPECT_EQ(ziel->ThermostatVentil.Xp, 2.0);
  EXPECT_EQ(ziel->Bezeichnung(), L"HZ-Strang 1");
  std::unique_ptr<CProNodeBase> zweiter(ziel->WriteProNode());
  EXPECT_EQ(KnotenText(*zweiter), text);
  // Makes sure the unknown child, with its own child, really is in the compared text; otherwise
  // two texts that both lack it would pass.
  EXPECT_NE(text.find(L"<Neuigkeit x=[1]><Enkel></></>"), std::wstring::npos);
  EXPECT_NE(text.find(L"Zukunft="), std::wstring::npos);

  // With the flag the saved number is taken.
  auto* mitNummer = new CKalmHeizungStrang(m_pVariante);
  // The line is not a child of the variant, so the test has to delete it itself.
  std::unique_ptr<CKalmHeizungStrang> halter(mitNummer);
  // Written while the source still has its number, since the node must contain it. Only then is
  // the number given up, so that the new line can take it without two elements sharing one.
  CProNodeBase* dritter = quelle->WriteProNode();
  quelle->SetPin(0);  // frees the number
  ASSERT_TRUE(mitNummer->setProNode(dritter, true));
  EXPECT_EQ(mitNummer->GetPin(), pin);
  EXPECT_EQ(htPrj()->GetPinel(pin), mitNummer);
}

TEST_F(HeizungStrangTest, AssignmentCopiesThroughTheNodeAndKeepsTheNumber) {
  CKalmHeizungStrang* quelle = Frisch();
  quelle->WaermeuebergabeSystem = 14;
  // 0.125 is exact in binary, so the copy can be compared without a tolerance.
  quelle->SolarAnteil = 0.125;
  CKalmHeizungStrang* ziel = m_pVariante->NeuHz();
  // Remembered before the assignment, which reads the source's node without its number.
  const int pin = ziel->GetPin();
  *ziel = *quelle;
  EXPECT_EQ(ziel->WaermeuebergabeSystem, 14);
  EXPECT_EQ(ziel->SolarAnteil, 0.125);
  EXPECT_EQ(ziel->GetPin(), pin);
}

TEST_F(HeizungStrangTest, ReaderRefusesAnotherNode) {
  CKalmHeizungStrang* hz = Frisch();
  // The attribute gives the node some content, so the refusal rests on more than an empty node.
  CProNodeBase fremd(L"TwStrang");
  fremd.AddAttribut(new CProNodeAttribut(L"Strangdata", L"x"));
  EXPECT_FALSE(hz->setProNode(&fremd, false));
  // A refused node stays with the caller and is left unchanged. Here it lives on the stack, so a
  // reader that kept it would end up with a dangling pointer.
  EXPECT_EQ(fremd.GetAttributCount(), 1);
  // The thermostat readers as well.
  EXPECT_FALSE(ReadThermostatVentilNode(hz->ThermostatVentil, &fremd));
  EXPECT_FALSE(ReadThermostatKopfNode(hz->ThermostatKopf, &fremd));
}

TEST_F(HeizungStrangTest, PostCopyRenumbersRelationsToCopiedLines) {
  CKalmHeizungStrang* hz = Frisch();
  CKalmTrinkwasserStrang* tw = m_pVariante->NeuTw();
  // This line is related but not copied, so its number must stay as it is.
  CKalmTrinkwasserStrang* ungeteilt = m_pVariante->NeuTw();
  CStrangBeziehungen l;
  l.Add(tw->GetPin(), 0.5);
  l.Add(ungeteilt->GetPin(), 0.5);
  hz->SetTwBeziehungen(l);
  CKalmTrinkwasserStrang* kopie = m_pVariante->NeuTw();
  *kopie = *tw;  // reading the node without the number records kopie as tw's copy
  ASSERT_EQ(tw->GetJustCopy(), kopie);
  // Needs the copy recorded by the assignment above. The first relation pointed to tw and now
  // points to kopie; the second has no copy to follow and is kept.
  hz->PostCopy();
  EXPECT_EQ(hz->GetTwBeziehungen(false).GetNummer(0), kopie->GetPin());
  EXPECT_EQ(hz->GetTwBeziehungen(false).GetNummer(1), ungeteilt->GetPin());
  htPrj()->CleanJustCopyPtrs();
}

TEST_F(HeizungStrangTest, DiagramRows) {
  CKalmHeizungStrang* hz = Frisch();
  // The temperature field holds a code here that stands for a pair of flow and return, 70 and 55
  // in this row.
  hz->ReadDiagrammZeile(Zeile("hz_code1").c_str());
  EXPECT_EQ(hz->WaermeuebergabeSystem, 1);
  EXPECT_EQ(hz->VerteilungVertikal, 1);
  EXPECT_EQ(hz->VorlaufTemperatur, 70.0);
  EXPECT_EQ(hz->RuecklaufTemperatur, 55.0);
  EXPECT_EQ(hz->SpeicherAufstellung, 3);  // a 1 is read as 3
  EXPECT_EQ(hz->GrundErzeuger.Id, 3);
  EXPECT_EQ(hz->SpitzenErzeuger.Id, 0);
  EXPECT_EQ(hz->GrundEnergietraeger, 2);
  EXPECT_EQ(hz->SpitzenEnergietraeger, 1024);
  EXPECT_FALSE(hz->IsPufferspeicherVorhanden());

  // A temperature field that is no code 0..3: flow and return from fields 5 and 6, and
  // every later field one place on.
  hz->ReadDiagrammZeile(Zeile("hz_temperaturen").c_str());
  EXPECT_EQ(hz->VorlaufTemperatur, 60.5);
  EXPECT_EQ(hz->RuecklaufTemperatur, 45.0);
  EXPECT_EQ(hz->ZusatzVentilatoren, 1);
  EXPECT_TRUE(hz->IsPufferspeicherVorhanden());
  EXPECT_EQ(hz->Pufferspeicher.Id, 1);
  EXPECT_EQ(hz->SpeicherGruppe, kGruppeDinProdukte);
  EXPECT_EQ(hz->PumpenRegelung, kPumpeImErzeuger);
  // Group 0 and code 25 are old codes: group 2, entry 10.
  EXPECT_EQ(hz->GrundErzeugerGruppe, kGruppeDinProdukte);
  EXPECT_EQ(hz->GrundErzeuger.Id, 10);
  EXPECT_EQ(hz->GrundErzeugerAusserhalb, 0);
  EXPECT_EQ(hz->SolarUnterstuetzung, 1);
  EXPECT_EQ(hz->DeckungsModus, kDeckungBenutzer);
  // The three shares add up to 1: 0.8 + 0.15 + 0.05. They are taken as the row gives them, with
  // the coverage mode set to user.
  EXPECT_EQ(hz->GrundAnteil, 0.8);
  EXPECT_EQ(hz->SpitzenAnteil, 0.15);
  EXPECT_EQ(hz->SolarAnteil, 0.05);
  EXPECT_EQ(hz->Anteil, 1.0);

  // Missing fields read 0.
  hz->ReadDiagrammZeile(Zeile("hz_kurz").c_str());
  EXPECT_EQ(hz->WaermeuebergabeSystem, 14);
  EXPECT_EQ(hz->VorlaufTemperatur, 90.0);
  EXPECT_EQ(hz->GrundAnteil, 0.0);
}

TEST_F(HeizungStrangTest, DescriptionOfACentralLine) {
  CKalmHeizungStrang* hz = Frisch();
  CString text;
  // The line supplies the products and settings, the variant the area and the name of the energy
  // carrier, which it finds by the flag 1.
  hz->GetBeschreibung(text, m_pVariante);
  // Compared as a whole, so the double blanks before "Aufstellung" and "Energieträger" count too.
  EXPECT_EQ(text,
            L"Nutzfläche AN: 100.0 m².\n"
            L"Wasserheizung. Freie Heizflächen. Überwiegende Anordnung im Außenwandbereich. "
            L"Regelventile mit Auslegungsproportionalbereich: 2 Kelvin. "
            L"Zentrales System. 70/55°C-Auslegung. "
            L"Horizontale Verteilung innerhalb der thermischen Hülle. "
            L"Strangleitungen innerhalb der thermischen Hülle. Geregelte Pumpe. "
            L"Niedertemperatur kessel.  Aufstellung außerhalb der thermischen Hülle.  Energieträger: Heizöl. ");
}

TEST_F(HeizungStrangTest, DescriptionPartsByCase) {
  struct Fall {
    const char* name;
    std::function<void(CKalmHeizungStrang&)> setze;
    const wchar_t* enthalten;
  } faelle[] = {
      {"line breaks with and without hyphen become blanks",
       [](auto& s) { s.GrundErzeuger.Name = L"Gas-\nBrennwert\nkessel"; }, L"Gas Brennwert kessel. "},
      {"thermostat pair with a chosen family", [](auto& s) { s.ThermostatProduktId = 3; },
       L"DIN Thermostatventil + DIN Thermostat. "},
      {"peak generator with shares",
       [](auto& s) {
         // A peak generator other than Id 0 splits the text into a basic and a peak part, each
         // with its share in percent.
         s.SpitzenErzeuger.SetFromKatalog(kGruppeDinProdukte, 10);
         // Written directly, since the setters would adjust the other shares.
         s.GrundAnteil = 0.75;
         s.SpitzenAnteil = 0.25;
         s.SpitzenEnergietraeger = 2;
       },
       L" Grundlast (75.0%): Niedertemperatur kessel. "},
      {"peak generator text", [](auto& s) { s.SpitzenErzeuger.SetFromKatalog(kGruppeDinProdukte, 10); },
       L" Spitzenlast (0.0%): Sole/Wasser-Wärmepumpe. "},
      {"decentral system", [](auto& s) { s.WaermeuebergabeSystem = 14; }, L"Dezentrales System"},
      // 0.1 is still within the 10 % limit; 0.09 · 100^0.8 = 3.58 m² is the minimum.
      {"solar share 0.1",
       [](auto& s) {
         // No hot-water line with a solar plant exists here, so the current area equals the
         // minimum, and both appear as 3.6 m².
         s.SolarUnterstuetzung = 1;
         s.SolarAnteil = 0.1;
       },
       L" Mit solarer Heizungsunterstützung (α = 10.0%). Mindestkollektorfläche bei Solaranteil bis α = 10%: "
       L"3.6 m² (aktuell 3.6 m²)."},
      {"solar share 0.1001 is above the limit",
       [](auto& s) {
         s.SolarUnterstuetzung = 1;
         // Shown with one decimal this is 10.0% as well, so the choice between the two texts must
         // use the unrounded share.
         s.SolarAnteil = 0.1001;
       },
       L" Mit solarer Heizungsunterstützung (10.0%). Bei einem Solaranteil α > 10% muss ein gesonderter "
       L"Nachweis mittels Simulationsrechung durchgeführt werden."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmHeizungStrang* hz = Frisch();
    f.setze(*hz);
    CString text;
    hz->GetBeschreibung(text, m_pVariante);
    // Looks only for the part a case is about, so a change elsewhere in the description does not
    // break it.
    EXPECT_NE(std::wstring(text.GetString()).find(f.enthalten), std::wstring::npos) << text.GetString();
  }
}

TEST_F(HeizungStrangTest, CollectorAreasFollowTheOnlyHotWaterLineWithSolar) {
  CKalmHeizungStrang* hz = Frisch();
  EXPECT_EQ(hz->GetKollektorflaeche(), 0.0);  // no solar support
  hz->SolarUnterstuetzung = 1;
  // With solar support but no hot-water line the minimum area is returned: 0.09 · 100^0.8 = 3.583
  // m².
  EXPECT_NEAR(hz->GetKollektorflaeche(), 3.582964535, 1e-8);
  CKalmTrinkwasserStrang* tw = m_pVariante->NeuTw();
  // Id 1 is a real solar plant, which makes this line the one to be found. Its area of 6.0 then
  // replaces the calculated one, while the minimum stays at 3.583.
  tw->Solaranlage.SetFromKatalog(kGruppeDinProdukte, 1);
  tw->Kollektorflaeche = 6.0;
  EXPECT_EQ(hz->FindSolarTwStrang(), tw);
  EXPECT_EQ(hz->GetKollektorflaeche(), 6.0);
  EXPECT_NEAR(hz->GetMindestKollektorflaeche(), 3.582964535, 1e-8);
  m_pVariante->NeuTw();  // two hot-water lines: none is taken
  EXPECT_EQ(hz->FindSolarTwStrang(), nullptr);
}

TEST_F(HeizungStrangTest, SameInstallationComparesWhatADiagramFixes) {
  CKalmHeizungStrang* a = Frisch();
  CKalmHeizungStrang* b = m_pVariante->NeuHz();
  // Null is allowed and means that there is no equal installation.
  EXPECT_FALSE(a->IsGleicheAnlage(nullptr));
  // Two lines with different element numbers still count as equal, so the number takes no part in
  // the comparison.
  EXPECT_TRUE(a->IsGleicheAnlage(b));
  b->Anteil = 0.5;  // not fixed by a diagram
  b->GrundAnteil = 0.5;
  EXPECT_TRUE(a->IsGleicheAnlage(b));
  // The buffer storage is part of what a diagram fixes. The shares changed before did not matter,
  // so this alone makes the result false.
  b->Pufferspeicher.SetFromKatalog(kGruppeDinProdukte, 1);
  EXPECT_FALSE(a->IsGleicheAnlage(b));
}

}  // namespace
