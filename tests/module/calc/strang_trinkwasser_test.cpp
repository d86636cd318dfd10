// The hot-water line: defaults, setters, the heating-line link, its node, the diagram line
// and the description.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "strang_fixture.h"

namespace {

// Fixture for the hot-water tests. Frisch gives a line without a pending calculation on a variant
// whose invalidation counter is 0, so later marks belong to the test. Most tests write the public
// fields directly to reach a state without marks or side effects, and then check what the setters
// and getters make of it; the getters matter most, since they resolve unset values and the
// heating-line link.
class TrinkwasserStrangTest : public StrangTest {
 protected:
  CKalmTrinkwasserStrang* Frisch() {
    CKalmTrinkwasserStrang* tw = m_pVariante->NeuTw();
    tw->NeedCalc = 0;
    m_pVariante->Invalidierungen = 0;
    return tw;
  }
};

TEST_F(TrinkwasserStrangTest, NewLineHasItsDefaults) {
  CKalmTrinkwasserStrang tw(m_pVariante);
  EXPECT_EQ(tw.GetEleTyp(), kTypTrinkwasserStrang);
  // Only the three bits of 0x31 are required; the mask lets other flags be set as well.
  EXPECT_EQ(tw.GetFlags() & 0x31, 0x31);
  EXPECT_EQ(tw.Anzahl, 1);
  EXPECT_EQ(tw.Anteil, 1.0);
  EXPECT_EQ(tw.Versorgungsart, kVersorgungGebaeudezentral);
  EXPECT_EQ(tw.Zirkulation, 0);
  EXPECT_EQ(tw.Leitungsverlegung, 0);
  EXPECT_EQ(tw.AnzahlTyp1, 1);
  EXPECT_EQ(tw.HeizungStrangNummer, kHeizungStrangAutomatisch);
  EXPECT_EQ(tw.GrundEnergietraeger, 1);
  EXPECT_EQ(tw.SpitzenEnergietraeger, 1024);
  EXPECT_EQ(tw.Kollektorflaeche, -1.0);
  EXPECT_EQ(tw.KollektorNeigung, -1.0);
  // -100 stands for "not set" here, because -1 would be a valid orientation: the getter accepts
  // values down to -90.
  EXPECT_EQ(tw.KollektorAusrichtung, -100.0);
  EXPECT_EQ(tw.GrundErzeuger.Id, 2);
  EXPECT_EQ(tw.Speicher.Id, 1);
  EXPECT_EQ(tw.Solaranlage.Id, 0);
  EXPECT_EQ(tw.NeedCalc, 1);
  EXPECT_EQ(tw.BerechnungErfolgreich, 1);
  // The three getters replace unset fields: slope 30, orientation -20, and an area of 0 as long as
  // the line has no solar system.
  EXPECT_EQ(tw.GetKollektorNeigung(), 30.0);
  EXPECT_EQ(tw.GetKollektorAusrichtung(), -20.0);
  EXPECT_EQ(tw.GetKollektorflaeche(), 0.0);
  EXPECT_EQ(tw.GetIconIndex(), 42);
}

TEST_F(TrinkwasserStrangTest, EachInputSetterMarksOnceAndOnlyOnChange) {
  // Every value differs from that of a new line, for instance 3 against 1 for type 1. A value
  // equal to the default would mark nothing and fail the first check.
  struct Fall {
    const char* name;
    std::function<void(CKalmTrinkwasserStrang&)> setze;
  } faelle[] = {
      {"circulation", [](auto& s) { s.SetZirkulation(1); }},
      {"pipes", [](auto& s) { s.SetLeitungsverlegung(1); }},
      {"supply", [](auto& s) { s.SetVersorgungsart(2); }},
      {"type 1", [](auto& s) { s.SetAnzahlTyp1(3); }},
      {"type 2", [](auto& s) { s.SetAnzahlTyp2(2); }},
      {"type 3", [](auto& s) { s.SetAnzahlTyp3(2); }},
      {"basic group", [](auto& s) { s.SetGrundErzeugerGruppe(7); }},
      {"basic generator", [](auto& s) { s.SetGrundErzeuger(CKalmErzeuger(kGruppeDinProdukte, 3)); }},
      {"basic carrier", [](auto& s) { s.SetGrundEnergietraeger(2); }},
      {"peak carrier", [](auto& s) { s.SetSpitzenEnergietraeger(2); }},
      {"storage group", [](auto& s) { s.SetSpeicherGruppe(7); }},
      {"storage", [](auto& s) { s.SetSpeicher(CKalmSpeicher(kGruppeDinProdukte, 5)); }},
      {"placement", [](auto& s) { s.SetSpeicherAufstellung(3); }},
      {"pump", [](auto& s) { s.SetPumpeImErzeuger(1); }},
      {"peak share", [](auto& s) { s.SetSpitzenlastAnteil(0.2); }},
      {"solar share", [](auto& s) { s.SetSolarAnteil(0.2); }},
      {"link", [](auto& s) { s.SetHeizungStrangNummer(kHeizungStrangKeiner, false); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmTrinkwasserStrang* tw = Frisch();
    f.setze(*tw);
    EXPECT_TRUE(tw->IsBerechnungNoetig());
    EXPECT_EQ(m_pVariante->Invalidierungen, 1);
    // Setting the same value again must leave the counter at 1, so the setters compare before they
    // mark.
    f.setze(*tw);
    EXPECT_EQ(m_pVariante->Invalidierungen, 1);
  }
  CKalmTrinkwasserStrang* tw = Frisch();
  // These three setters store their value without invalidating the variant. The getter below shows
  // that the deviation has been taken over all the same.
  tw->SetGrundErzeugerLeistung(20);
  tw->SetSpeichervolumen(300);
  tw->SetSpeicherAbweichungOben(0.2);
  EXPECT_EQ(m_pVariante->Invalidierungen, 0);
  EXPECT_EQ(tw->GetSpeicherAbweichungOben(), 0.2);
}

TEST_F(TrinkwasserStrangTest, OneDecentralCountStaysAboveZero) {
  // A count set to 0 while the other two are 0 passes a 1 to the next type, in the ring 1, 2, 3,
  // 1. With {0, 0, 1} and type 3 set to 0 the result is {1, 0, 0}. If another count is above zero,
  // nothing moves.
  struct Fall {
    const char* name;
    int vorher[3];
    int typ;
    int nachher[3];
  } faelle[] = {
      {"type 2 to 0 moves on to type 3", {0, 1, 0}, 2, {0, 0, 1}},
      {"type 3 to 0 moves on to type 1", {0, 0, 1}, 3, {1, 0, 0}},
      {"type 1 to 0 moves on to type 2", {1, 0, 0}, 1, {0, 1, 0}},
      {"another count left", {1, 1, 0}, 1, {0, 1, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmTrinkwasserStrang* tw = Frisch();
    // The starting counts go straight into the fields, because the setters would already apply the
    // rule under test: {0, 1, 0} could turn into something else on the way.
    tw->AnzahlTyp1 = f.vorher[0];
    tw->AnzahlTyp2 = f.vorher[1];
    tw->AnzahlTyp3 = f.vorher[2];
    if (f.typ == 1) tw->SetAnzahlTyp1(0);
    if (f.typ == 2) tw->SetAnzahlTyp2(0);
    if (f.typ == 3) tw->SetAnzahlTyp3(0);
    EXPECT_EQ(tw->AnzahlTyp1, f.nachher[0]);
    EXPECT_EQ(tw->AnzahlTyp2, f.nachher[1]);
    EXPECT_EQ(tw->AnzahlTyp3, f.nachher[2]);
  }
}

TEST_F(TrinkwasserStrangTest, SharesCollectorValuesAndStorageVolume) {
  CKalmTrinkwasserStrang* tw = Frisch();
  tw->SpitzenAnteil = 0.5;
  tw->GrundAnteil = 0.5;
  // The peak share of 0.5 has priority: the requested 0.6 is cut to 1 - 0.5 = 0.5, and the basic
  // generator keeps the remaining 0.
  tw->SetSolarAnteil(0.6);
  EXPECT_DOUBLE_EQ(tw->SolarAnteil, 0.5);
  EXPECT_DOUBLE_EQ(tw->GrundAnteil, 0.0);

  // The limits themselves are valid: slope 0 and orientation -90 are returned as they are, while
  // -5 and -90.5 fall back to 30 and -20.
  struct Winkel {
    double neigung, ausrichtung, neigungErwartet, ausrichtungErwartet;
  } winkel[] = {{0.0, -90.0, 0.0, -90.0}, {-5.0, -90.5, 30.0, -20.0}, {45.0, 10.0, 45.0, 10.0}};
  for (const Winkel& w : winkel) {
    SCOPED_TRACE(w.neigung);
    tw->KollektorNeigung = w.neigung;
    tw->KollektorAusrichtung = w.ausrichtung;
    EXPECT_EQ(tw->GetKollektorNeigung(), w.neigungErwartet);
    EXPECT_EQ(tw->GetKollektorAusrichtung(), w.ausrichtungErwartet);
  }

  // Without a solar system: 6 · A^0.7 (calculator), before 1995 the old installations'
  // rule, which has a volume also for an area of 0.
  EXPECT_NEAR(tw->GetSpeichervolumen(100, true), 150.713186, 1e-6);
  m_pVariante->Vor1995 = true;
  m_pVariante->Baujahr = 1970;
  EXPECT_NEAR(tw->GetSpeichervolumen(100, true), 246.958, 1e-9);
  EXPECT_EQ(tw->GetSpeichervolumen(0, true), 205.0);
  // Back to the rule for new installations; the solar volumes below are worked out with it.
  m_pVariante->Vor1995 = false;

  tw->Solaranlage.SetFromKatalog(kGruppeDinProdukte, 1);
  // A target of 0 or below is not set; with a solar system 2 · A^0.9 + 6 · A^0.7 (calculator).
  for (double ziel : {0.0, -3.0}) {
    tw->SetSpeichervolumen(ziel);
    EXPECT_NEAR(tw->GetSpeichervolumen(100, false), 276.904654786, 1e-8);
  }
  tw->Kollektorflaeche = 0.0;  // the user's 0 holds
  EXPECT_EQ(tw->GetKollektorflaeche(), 0.0);
  // -1 means "not set", so with a solar system the area is now calculated, unlike the 0 the user
  // entered before.
  tw->Kollektorflaeche = -1.0;
  tw->Anteil = 0.5;
  // With the share of 0.5 the rule works on 50 m² and gives about 2.06. If the count of 4 entered,
  // it would work on 200 m² and give about 6.24.
  tw->Anzahl = 4;  // the count does not enter the area
  // Calculator: 0.09 · 50^0.8.
  EXPECT_NEAR(tw->GetKollektorflaeche(), 0.09 * std::pow(50.0, 0.8), 1e-12);
}

TEST_F(TrinkwasserStrangTest, HeatingLineLink) {
  CKalmHeizungStrang* hz = m_pVariante->NeuHz();  // basic generator 2 may heat water
  CKalmTrinkwasserStrang* tw = Frisch();

  // Automatic: the heating line whose hot-water list names this line; the link stays
  // automatic (reading resolves, it never writes).
  CStrangBeziehungen l;
  // The link is made from the other side: the heating line names this line by its pin, while the
  // field of the hot-water line stays untouched.
  l.Add(tw->GetPin(), 1.0);
  hz->SetTwBeziehungen(l);
  EXPECT_EQ(tw->GetHeizungStrang(), hz);
  EXPECT_EQ(tw->HeizungStrangNummer, kHeizungStrangAutomatisch);
  // With a heating line in effect, the generator and its energy carrier are those of the heating
  // line, not the fields of this line.
  EXPECT_EQ(tw->GetGrundErzeuger(), hz->GetGrundErzeuger());
  hz->GrundEnergietraeger = 2;
  EXPECT_EQ(tw->GetGrundEnergietraeger(), 2);

  // A generator that may not heat water gives no heating line while it lasts; an automatic
  // link stays -2 and finds the line again afterwards.
  hz->GrundErzeuger.EinsatzMaske = 1;
  EXPECT_EQ(tw->GetHeizungStrang(), nullptr);
  EXPECT_EQ(tw->HeizungStrangNummer, kHeizungStrangAutomatisch);
  EXPECT_EQ(tw->GetGrundErzeuger(), &tw->GrundErzeuger);
  EXPECT_EQ(tw->GetGrundEnergietraeger(), 1);
  hz->GrundErzeuger.EinsatzMaske = 8;
  EXPECT_EQ(tw->GetHeizungStrang(), hz);

  // A fixed link keeps its number while the generator loses use bit 8 and comes back with it.
  tw->HeizungStrangNummer = hz->GetPin();
  hz->GrundErzeuger.EinsatzMaske = 1;
  EXPECT_EQ(tw->GetHeizungStrang(), nullptr);
  EXPECT_EQ(tw->HeizungStrangNummer, hz->GetPin());
  hz->GrundErzeuger.EinsatzMaske = 8;
  EXPECT_EQ(tw->GetHeizungStrang(), hz);
  // FindHeizungStrangNummer writes what the hot-water page shows.
  tw->HeizungStrangNummer = kHeizungStrangAutomatisch;
  // Unlike GetHeizungStrang, this call stores what it finds: the automatic link becomes the fixed
  // pin.
  EXPECT_EQ(tw->FindHeizungStrangNummer(), hz->GetPin());
  EXPECT_EQ(tw->HeizungStrangNummer, hz->GetPin());

  // A checked number must name a suitable heating line.
  hz->GrundErzeuger.EinsatzMaske = 1;
  // With true the number is checked on setting: an unsuitable generator turns the link into -1 at
  // once, whereas a number already stored survives the same state.
  tw->SetHeizungStrangNummer(hz->GetPin(), true);
  EXPECT_EQ(tw->HeizungStrangNummer, kHeizungStrangKeiner);
  hz->GrundErzeuger.EinsatzMaske = 8;
  tw->SetHeizungStrangNummer(hz->GetPin(), true);
  EXPECT_EQ(tw->HeizungStrangNummer, hz->GetPin());

  // No heating line names the line: nothing, and the link stays automatic.
  CKalmTrinkwasserStrang* allein = m_pVariante->NeuTw();
  EXPECT_EQ(allein->GetHeizungStrang(), nullptr);
  EXPECT_EQ(allein->HeizungStrangNummer, kHeizungStrangAutomatisch);
  // A fixed link to a number that names no heating line (a deleted one) ends: -1.
  allein->HeizungStrangNummer = 9999;
  EXPECT_EQ(allein->GetHeizungStrang(), nullptr);
  EXPECT_EQ(allein->HeizungStrangNummer, kHeizungStrangKeiner);

  // With a diagram the diagram's heating line heats the water.
  m_pVariante->Verfahren = 3;
  m_pVariante->DiagrammHz = hz;
  // A new line that no heating line names: its automatic link found nothing before, so the result
  // can only come from the diagram.
  CKalmTrinkwasserStrang* diagramm = m_pVariante->NeuTw();
  EXPECT_EQ(diagramm->GetHeizungStrang(), hz);
}

TEST_F(TrinkwasserStrangTest, StorageInEffectIsTheGeneratorsOwn) {
  CKalmTrinkwasserStrang* tw = Frisch();
  // Without a heating line the generator in effect is the line's own, so the storage attached to
  // it below decides the result.
  tw->HeizungStrangNummer = kHeizungStrangKeiner;
  EXPECT_EQ(tw->GetSpeicher(), &tw->Speicher);
  tw->GrundErzeuger.Speicher = new CKalmSpeicher(kGruppeDinProdukte, 5);
  // A storage that belongs to the generator takes precedence over the line's own Speicher field.
  EXPECT_EQ(tw->GetSpeicher(), tw->GrundErzeuger.Speicher);
}

TEST_F(TrinkwasserStrangTest, NodeRoundTripKeepsFieldsAndUnknownItems) {
  CKalmTrinkwasserStrang* quelle = Frisch();
  quelle->setBezeichnung(L"TW-Strang 2");
  quelle->Versorgungsart = kVersorgungDezentral;
  quelle->AnzahlTyp2 = 4;
  quelle->HeizungStrangNummer = 77;
  quelle->NurHeizperiode = 1;
  // One third has no finite decimal form, so this checks that writing, reading and writing again
  // gives the same digits.
  quelle->KollektorAusrichtung = 1.0 / 3.0;
  quelle->SpitzenErzeuger.SetFromKatalog(kGruppeDinProdukte, 10);
  quelle->Solaranlage.SetFromKatalog(kGruppeDinProdukte, 1);
  quelle->SolarGruppe = 5;
  quelle->FilterGrundErzeuger = {12.0, 0.25, 0.05};
  CProNodeBase* erster = quelle->getProNode();
  FuegeUnbekannteHinzu(*erster);
  const std::wstring text = KnotenText(*erster);

  CKalmTrinkwasserStrang* ziel = m_pVariante->NeuTw();
  const int eigene = ziel->GetPin();
  ASSERT_TRUE(ziel->setProNode(erster, false));
  // As with the ventilation line, the target takes over the content and keeps its own pin.
  EXPECT_EQ(ziel->GetPin(), eigene);
  EXPECT_EQ(ziel->NurHeizperiode, 1);
  std::unique_ptr<CProNodeBase> zweiter(ziel->getProNode());
  // The text comparison covers the fields that are not checked singly, among them the catalogue
  // choices, the filter values and the unknown items.
  EXPECT_EQ(KnotenText(*zweiter), text);
  EXPECT_NE(text.find(L"<Neuigkeit x=[1]><Enkel></></>"), std::wstring::npos);

  // A node with the name of another line type is refused, and the return value tells the caller.
  CProNodeBase fremd(L"HzStrang");
  EXPECT_FALSE(ziel->setProNode(&fremd, false));
}

TEST_F(TrinkwasserStrangTest, DiagramRows) {
  CKalmTrinkwasserStrang* tw = Frisch();
  tw->ReadDiagrammZeile(Zeile("tw_eigen").c_str());
  EXPECT_EQ(tw->Zirkulation, 1);
  EXPECT_EQ(tw->Leitungsverlegung, 1);
  EXPECT_EQ(tw->AnzahlTyp1, 2);
  EXPECT_EQ(tw->AnzahlTyp2, 1);
  EXPECT_EQ(tw->SpeicherAufstellung, 3);  // a 1 is read as 3
  EXPECT_EQ(tw->Speicher.Id, 1);
  EXPECT_EQ(tw->GrundErzeuger.Id, 3);
  // Field 15 = 0 gives -1 whatever field 22 holds.
  EXPECT_EQ(tw->HeizungStrangNummer, kHeizungStrangKeiner);
  EXPECT_EQ(tw->GrundEnergietraeger, 2);
  EXPECT_EQ(tw->DeckungsModus, kDeckungBenutzer);
  EXPECT_EQ(tw->GrundAnteil, 0.6);
  EXPECT_EQ(tw->SolarAnteil, 0.3);
  EXPECT_EQ(tw->Solaranlage.Id, 1);

  // The second row goes into the same line, so it has to replace what the first one left: the link
  // changes from -1 to -2, the generator from 3 to 2 and the storage from 1 to 0.
  tw->ReadDiagrammZeile(Zeile("tw_automatisch").c_str());
  EXPECT_EQ(tw->HeizungStrangNummer, kHeizungStrangAutomatisch);
  EXPECT_EQ(tw->Versorgungsart, kVersorgungDezentral);
  EXPECT_EQ(tw->GrundErzeugerGruppe, kGruppeDinProdukte);  // old group 0
  EXPECT_EQ(tw->GrundErzeuger.Id, 2);
  EXPECT_EQ(tw->Speicher.Id, 0);
}

TEST_F(TrinkwasserStrangTest, Descriptions) {
  struct Fall {
    const char* name;
    std::function<void(CKalmTrinkwasserStrang&)> setze;
    const wchar_t* erwartet;
  } faelle[] = {
      {"building-central, own storage and generator",
       [](auto& s) { s.HeizungStrangNummer = kHeizungStrangKeiner; },
       L"Gebäudezentrale Versorgung. Ohne Zirkulation. Verteilung innerhalb der thermischen Hülle. "
       L"Speichernach DIN. Aufstellung innerhalb der thermischen Hülle. Niedertemperatur kessel. Heizöl. "},
      {"decentral with peak and solar",
       [](auto& s) {
         s.HeizungStrangNummer = kHeizungStrangKeiner;
         s.Versorgungsart = kVersorgungDezentral;
         // The percentages come from the counts: 1 of 4 is 25% and 3 of 4 is 75%. Type 2 has no
         // flats and gets no line in the text.
         s.AnzahlTyp1 = 1;
         s.AnzahlTyp3 = 3;
         s.SpeicherAufstellung = 2;
         s.GrundErzeuger.EnergietraegerMaske = 2;  // one carrier only: not named
         s.SpitzenErzeuger.SetFromKatalog(kGruppeDinProdukte, 10);
         // The shares add up to 1 and are printed with one decimal. The first case has neither
         // peak nor solar part, and its text names the generator without a percentage.
         s.GrundAnteil = 0.5;
         s.SpitzenAnteil = 0.25;
         s.Solaranlage.SetFromKatalog(kGruppeDinProdukte, 1);
         s.SolarAnteil = 0.25;
       },
       L"Dezentrale Versorgung mit folgender Aufteilung:\n25% Typ1 (1 Raum, 1 Zapfstelle).\n"
       L"75% Typ3 (2 Räume mit gemeinsamer Installationswand).Speichernach DIN. "
       L"Aufstellung außerhalb der thermischen Hülle. Grundheizung (50.0%): Niedertemperatur kessel. "
       L"Zusatzheizung (25.0%): Sole/Wasser-Wärmepumpe. Mit solarer Trinkwassererwärmung (25.0%): "
       L"Flachkollektor. "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmTrinkwasserStrang* tw = Frisch();
    // Two carriers are allowed before the case runs, so the first case names its carrier. The
    // order matters, since the second case narrows the mask to one carrier again.
    tw->GrundErzeuger.EnergietraegerMaske = 1 | 2;
    f.setze(*tw);
    CString text;
    EXPECT_EQ(tw->GetBeschreibung(text, m_pVariante), f.erwartet);
  }
  // The building type of the variant overrides the line: the whole description shrinks to one
  // sentence, whatever the line holds.
  m_pVariante->Wohngebaeude = false;
  CString text;
  EXPECT_EQ(Frisch()->GetBeschreibung(text, m_pVariante), L"Ohne Berücksichtigung, da kein Wohngebäude.");
}

TEST_F(TrinkwasserStrangTest, SameInstallation) {
  CKalmTrinkwasserStrang* a = Frisch();
  CKalmTrinkwasserStrang* b = m_pVariante->NeuTw();
  // Both links are fixed to "none", so that each line is compared with its own generator and
  // storage and no heating line plays a part.
  a->HeizungStrangNummer = b->HeizungStrangNummer = kHeizungStrangKeiner;
  // Without another line the answer is false, whereas a ventilation line that is switched off
  // answers true.
  EXPECT_FALSE(a->IsGleicheAnlage(nullptr));
  EXPECT_TRUE(a->IsGleicheAnlage(b));
  b->SolarAnteil = 1e-12;  // the shares are compared exactly
  EXPECT_FALSE(a->IsGleicheAnlage(b));
}

}  // namespace
