// The plausibility checks on the sample box (A_N = 0.32 × 468.75 m³ = 150 m²) with the default
// lines of installation method 2: per message the smallest change that raises it, with its
// level, page, control, counter step and text; and that no check fills a relation list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "berechnung_fixture.h"
#include "strang_fixture.h"
#include "calc/lu_erzeuger.h"
#include "calc/plausibilitaet.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "catalogues/ep_diagramm.h"
#include "catalogues/uebergabe_katalog.h"
#include "frame/variante_daten.h"

namespace {

using kalm::host::OutputKind;

// The ids under which Geraet enters its two units in the global catalogue. TearDown finds the
// units again by these ids, so a further test unit needs its id added there too.
constexpr int kZuluftGeraet = 9201, kAbluftGeraet = 9202;
constexpr int kSpeicherKatalog = 9301;  // a storage group and its one product

// Builds the sample variant for the checks and takes the test entries out of the global catalogues
// again. Those catalogues outlive a single test, so an entry left behind would be seen by whatever
// test runs next in the same program.
class PlausibilitaetTest : public BerechnungTest {
 protected:
  void TearDown() override {
    // Runs from the end because RemoveAt moves the later entries down by one; counting upwards
    // would skip the entry behind each removed one. The array holds plain pointers, so the unit is
    // deleted before its slot goes.
    for (INT_PTR i = g_LuErzeuger.GetSize() - 1; i >= 0; --i) {
      if (g_LuErzeuger[i]->Id == kZuluftGeraet || g_LuErzeuger[i]->Id == kAbluftGeraet) {
        delete g_LuErzeuger[i];
        g_LuErzeuger.RemoveAt(i);
      }
    }
    // The same for the storage group that KatalogSpeicher creates. In rows that never call it the
    // loop finds nothing.
    for (INT_PTR i = g_SpeicherGruppen.GetSize() - 1; i >= 0; --i) {
      if (g_SpeicherGruppen[i]->GruppenId == kSpeicherKatalog) {
        delete g_SpeicherGruppen[i];
        g_SpeicherGruppen.RemoveAt(i);
      }
    }
    // The base class comes last, after the entries made by this fixture are gone.
    BerechnungTest::TearDown();
  }
  // Builds the variant that the table rows change. The volume makes A_N a round 150 m², so a share
  // of 4 stands for 600 m². The default lines are kept and the diagram is dropped, which leaves
  // one line of each kind. The expectations on this are EXPECT and not ASSERT, because ASSERT
  // can't be used in a function that returns a value.
  CKalmVariante& Variante() {
    nlohmann::json b = MusterBeschreibung();
    b["variant"]["volume"] = 468.75;
    b["variant"]["installation_method"] = 2;
    b["variant"]["remove_default_lines"] = false;
    b["variant"].erase("diagram");
    CKalmVariante& v = Baue(b);
    EXPECT_DOUBLE_EQ(v.GetAN(true), 150.0);
    EXPECT_EQ(v.GetTrinkwasserStrangAnzahl(), 1);
    EXPECT_EQ(v.GetHeizungStrangAnzahl(), 1);
    EXPECT_EQ(v.GetLueftungStrangAnzahl(), 1);
    // Messages raised while building would otherwise be mistaken for findings of the check under
    // test.
    kalm::host::ClearRecords();
    return v;
  }
  // Finds the first output line whose whole text is equal, or null. Nothing is matched in part: a
  // different figure, line break or leading space counts as not reported. A negative row with a
  // mistyped text would therefore pass unnoticed, so keep its text shared with the positive row
  // where there is one.
  static const kalm::host::OutputLine* Zeile(const CString& text) {
    for (const auto& z : Zeilen()) {
      if (z.text == text) return &z;
    }
    return nullptr;
  }
};

// The closing sentence shared by many of the messages. It starts with its own line break, so the
// texts before it end without one.
constexpr const char* kDin = "\nDie ausgewiesenen Ergebnisse entsprechen nicht mehr der DIN V 4701-10.";

// One row of the table: how to disturb a fresh variant, which check to run and what must come out
// of it. In a row with gemeldet false just the text is looked up; level, page, control and count
// are filled in but not compared.
struct Fall {
  const char* name;
  // Applied after the variant is built and before the error counter is read, so errors from the
  // building are not charged to the check.
  std::function<void(CKalmVariante&)> setze;
  std::function<void(CKalmVariante*)> pruefe;  // the check to run
  bool gemeldet;                                // false: the text must not appear
  OutputKind art;
  // zaehlt is the least rise of the error counter and not the exact one, since one change can
  // raise several counted messages.
  int seite, ctrl, zaehlt;
  // Other marks are %H, %L and %T for the heating, ventilation and hot-water line; MitName puts
  // the names in once the variant exists.
  std::string text;  // UTF-8, "%V" stands for the variant's name
  bool aufLueftung = false;  // the ventilation line, not the variant, is the message's element
};

// Short names for the table. Whatever a check returns is dropped here; the rows judge it by its
// output line and by the error counter.
void Installation(CKalmVariante* v) { CheckInstallationPlausibility(v); }
void Speicherheizung(CKalmVariante* v) { CheckElektroSpeicherheizung(v); }
void Beziehungen(CKalmVariante* v) { CheckHzLuBeziehungen(v); }
void Anteile(CKalmVariante* v) { CheckStrandShares(v); }

// Shorthands for the first line of each kind. They dereference without a test and rely on Variante
// having found exactly one line of each.
CKalmTrinkwasserStrang& Tw(CKalmVariante& v) { return *v.GetTrinkwasserStrang(0); }
CKalmHeizungStrang& Hz(CKalmVariante& v) { return *v.GetHeizungStrang(0); }
CKalmLueftungStrang& Lu(CKalmVariante& v) { return *v.GetLueftungStrang(0); }

// These strings are copied into kFaelle when the program starts. Objects at namespace scope are
// initialised in the order they stand in the file, so each text has to be defined above the table.
// The leading space belongs to the message and is compared as well.
const std::string H1 = std::string(" Die Anlagentechnik im Trinkwasserstrang kann erst ab 100 m² Nutzfläche berechnet werden.") + kDin;
const std::string H2 = std::string(" Die Anlagentechnik im Trinkwasserstrang kann nur bis 10000 m² Nutzfläche berechnet werden.") + kDin;
const std::string H3 = std::string(" Trinkwasserstränge ohne Zirkulation können nur bis 500 m² Nutzfläche verwendet werden.") + kDin;
const std::string H4 = std::string(" Kombikessel können nur bis 500 m² Nutzfläche verwendet werden.") + kDin;
const std::string H6 =
    " Bei manueller Angabe der Erzeuger-Anteile muss dem Energiebedarfsausweis\nein getrennter Nachweis der Richtigkeit "
    "dieser Anteile beigelegt werden.";
const std::string Z1 = std::string(" (%V) Die Anlagentechnik kann erst ab 100 m² Nutzfläche berechnet werden.") + kDin;
const std::string Z4 =
    " (%V) Die Aufstellung von Kesseln in Gebäuden mit mehr als 500 m² Nutzfläche\ninnerhalb der thermischen Hülle ist "
    "nach Kalm nicht erlaubt.\nAusnahmen sind gesondert nachzuweisen.";
const std::string V1 = std::string(" Die Anlagentechnik im Lüftungsstrang kann erst ab 100 m² Nutzfläche berechnet werden.") + kDin;
const std::string S1 = " (%V) Die Anteile der Trinkwasserstränge an der Nutzfläche ergeben in der Summe nicht 100%.";
const std::string S2 = " (%V) Die Anteile der Lüftungsstränge an der Nutzfläche ergeben in der Summe nicht 100%.";
const std::string S3 = " (%V) Die Anteile der Heizungsstränge an der Nutzfläche ergeben in der Summe nicht 100%.";
// The 0.0 % is the credit that remains when the single heating line names no hot-water line in its
// relations, as the S4 row arranges it.
const std::string S4_0 =
    " (%V) Der Trinkwasserstrang geht mit 0.0 % (statt 100 %) als Wärmegutschrift in die Heizungsstränge ein.";

const std::string H5 =
    " Der Anteil der solaren Unterstützung darf über 3000 m² Nutzfläche\nnicht mehr ohne genauen Nachweis berechnet "
    "werden. Der ausgewiesene Anteil\nist nur ein Vorschlag. Legen Sie den Nachweis dem Energiebedarfsausweis bei.";
const std::string H8 = " Überprüfen Sie bitte die Volumenangabe des Speichers.";
const std::string H9 = " Überprüfen Sie bitte die Flächenangabe der Sonnenkollektoren.";
const std::string V2 = std::string(" Wohnungslüftungen mit Zuluft können nur bis 500 m² Nutzfläche berechnet werden.") +
                       kDin + "\nDie Wärmeverluste sind mit dem differenzierten Verfahren zu berechnen.";
const std::string V3 = std::string(" Die Anlagentechnik kann nur bis 10000 m² Nutzfläche berechnet werden.") + kDin;
const std::string Z3 =
    " (%V) Raumluftabhängige Kessel dürfen nach Kalm nicht innerhalb der thermischen Hülle\naufgestellt werden. "
    "Ausnahmen sind gesondert nachzuweisen.";
const std::string Z5 = std::string(" (%V) Kombikessel können nur bis 500 m² Nutzfläche verwendet werden.") + kDin;
// Both figures are printed with one decimal: the minimum of 4.96 m² appears as 5.0, the entered
// area as 3.0. A change to the area A_N or to the row's collector changes this text.
const std::string Z7 =
    " (%V) Bei einem pauschalen Solaranteil von 10% muss die Kollektorfläche\nmindestens 5.0 m² betragen (aktuell: "
    "3.0 m²).";
// The counterpart of S4_0 for ventilation, with the same 0.0 % for a line that no heating line
// credits.
const std::string S5_0 =
    " (%V) Der Lüftungsstrang geht mit 0.0 % (statt 100 %) als Wärmegutschrift in die Heizungsstränge ein.";
const std::string P1 =
    "Die Wärmeerzeugung in Trinkwasserstrang %T kann nicht von einem Brennstoffzellenheizgerät übernommen werden. "
    "Legen Sie diesen Versorger bitte in einem Heizungsstrang an.";
const std::string P8 = "Dem Erzeuger %H ist kein Trinkwasserstrang zugeordnet.";
const std::string P9 =
    "Der Trinkwasserstrang %T hat einen zusätzlichen Erzeuger, was laut Bewertungsgrundlage nicht zulässig ist.";
const std::string P10 =
    "Der Trinkwasserstrang %T hat eine zusätzliche Solaranlange, was laut Bewertungsgrundlage nicht zulässig ist.";
const std::string P11 = "Dezentrale Trinkwasserversorgung ist für %T laut Bewertungsgrundlage nicht zulässig.";
const std::string P12 = "Kein indirekt beheizter Speicher für Trinkwasserstrang %T angelegt.";
const std::string P13 = "Die Umwälzpumpe für den Trinkwasserstrang %T sollte Bestandteil des Wärmeerzeugers sein.";

// The volume in the text is the catalogue's 300 l from KatalogSpeicher, not the user's figure.
const std::string kPuffer =
    "Angegebener Pufferspeicher für Erzeuger %H stimmt nicht mit den Herstellerdaten (300.0l) überein.";
const std::string kTwSpeicher =
    "Der angegebene Speicher für den Trinkwasserstrang %T stimmt nicht mit Herstellerdaten (300.0l) überein.";

// Sets the heating line's band so that its low end is `low` [kW] and the generator's nominal
// output 9.5 kW.
void Band(CKalmHeizungStrang& hz, double low) {
  // Solves low = P · (1 − Unten) for Unten, P being the output computed for 150 m². With P = 13 kW
  // and low = 10.4, Unten would be 0.2. If low is above P, Unten turns negative, which lifts the
  // low end over the computed output.
  hz.FilterGrundErzeuger.Unten = 1.0 - low / hz.GetGrundErzeugerLeistung(150.0, true);
  hz.FilterGrundErzeuger.Oben = 0.0;
  // A generator that is already there keeps its id; an id of 0 or below is raised to 1 so that the
  // line has a generator whose output can be judged.
  if (hz.GrundErzeuger.Id <= 0) hz.GrundErzeuger.Id = 1;
  hz.GrundErzeuger.Nennleistung = 9.5;
  hz.GrundErzeuger.NennleistungMin = -1.0;
}


// A catalogue ventilation unit: a supply-air unit (kind 7) or an exhaust-air system (kind 1).
void Geraet(CKalmLueftungStrang& lu, int id) {
  // The unit is added once per fixture: a second call with the same id finds it and just links the
  // line to it. The catalogue owns the new unit until TearDown deletes it.
  if (FindLuErzeuger(id) == nullptr) {
    auto* u = new CluErzeuger;
    u->Id = id;
    // Any id other than the exhaust one gives the supply-air kind, so a third id would need its
    // own case here.
    u->Art = id == kAbluftGeraet ? CluErzeuger::kAbluft : CluErzeuger::kUebertragerRegisterVerbundWaermepumpe;
    g_LuErzeuger.Add(u);
  }
  lu.Aktiv = 1;
  // The line refers to the unit by id, so the unit must be in the catalogue before a check looks
  // it up.
  lu.LuErzeugerId = id;
  // V2 is about lines without duct sections, so sections that came with the line are cleared.
  lu.Kanaele.RemoveAll();
}

// The heating line's basic generator as a boiler (calculation type 2) inside the envelope.
void Kessel(CKalmHeizungStrang& hz, int erzeugerTyp, int eigenschaften) {
  // Where the boiler stands is not set here: the rows do it through GrundErzeugerAusserhalb, 0 for
  // inside and 1 for outside. In the Z3 rows a value of 0 for eigenschaften makes the boiler
  // room-air dependent and 1 makes it independent.
  hz.GrundErzeuger.Id = 1;
  hz.GrundErzeuger.BerechnungsTyp = 2;
  hz.GrundErzeuger.ErzeugerTyp = erzeugerTyp;
  hz.GrundErzeuger.Eigenschaften = eigenschaften;
}
constexpr int kKombikesselNT = 0x10;  // generator kind of a low-temperature combination boiler

// A hot-water line with its own generator and storage, not heated by a heating line.
void EigenerErzeuger(CKalmTrinkwasserStrang& tw) {
  // Cutting the link makes the checks look at the line's own generator, storage and collector. It
  // also takes the hot-water line away from the heating line, which is what the P8 row uses it for
  // after Brennstoffzelle.
  tw.HeizungStrangNummer = kHeizungStrangKeiner;
  tw.GrundErzeuger.Speicher = nullptr;
}

// The heating line heated "as CHP (fossil)" with the hot-water line D linked to it and
// otherwise inside the basis: no peak generator, no solar system, central supply, an
// indirectly heated storage of no given volume, the pump in the generator.
void Brennstoffzelle(CKalmVariante& v) {
  // This carrier value is what brings the fuel-cell rules into play. Each of the rows P8 to P13
  // starts from here and breaks one condition, so the matching negative row is this state
  // unchanged. The link between the two lines is the one from the default lines and must stay.
  Hz(v).GrundEnergietraeger = 0x100000;
  Tw(v).SpitzenErzeuger.Id = 0;
  Tw(v).Solaranlage.Id = 0;
  Tw(v).Versorgungsart = kVersorgungGebaeudezentral;
  Tw(v).Speicher.SpeicherArt = 12;
  // -1 stands for a volume not given, which keeps the comparison with the catalogue volume silent
  // until a row enters one.
  Tw(v).Speicher.Volumen = -1.0;
  Tw(v).PumpeImErzeuger = 1;
}

// The catalogue storage of 300 l, indirectly heated, and the item `s` naming it with the
// user's own volume.
void KatalogSpeicher(CKalmSpeicher& s, int& gruppe, double eigenesVolumen) {
  // Puts the catalogue entry and the user's item side by side: the item names the entry through
  // group, id and product key and differs from it in the volume alone. The same id serves as group
  // and product, and TearDown deletes the group by it.
  CKalmSpeicherGruppe* g = FindOrCreateSpeicherGruppe(kSpeicherKatalog, L"Herstellerdaten");
  // The group may already exist when called again within a test; filling it twice would leave two
  // products under one id.
  if (g->Produkte.IsEmpty()) {
    auto* produkt = new CKalmSpeicher;
    produkt->Id = kSpeicherKatalog;
    produkt->ProduktKey = L"";
    produkt->SpeicherArt = 12;
    produkt->Volumen = 300.0;
    // The group's list keeps the pointer, so the product is not deleted here.
    g->Produkte.Add(produkt);
  }
  gruppe = kSpeicherKatalog;
  s.Id = kSpeicherKatalog;
  s.ProduktKey = L"";
  s.SpeicherArt = 12;
  // The user's volume is written to the item and not to the product; 250 against 300 is reported,
  // 300.04 is not.
  s.Volumen = eigenesVolumen;
}

// Shares that give A = A_N × share exactly at or just past a limit; A_N = 150.
double Anteil(double A) { return A / 150.0; }

// The rows don't depend on their order, as MeldungenJeZeile gives each a new variant. Most rules
// have a row that raises the message and one that just misses it. When a limit or a condition
// changes, both rows have to move together, or the negative one no longer tests the edge.
const Fall kFaelle[] = {
    // The count does not enter A: 150 × 0.5 = 75 m² < 100.
    {"H1 share 0.5", [](CKalmVariante& v) { Tw(v).Anteil = 0.5; Tw(v).Anzahl = 2; }, Installation, true,
     OutputKind::Error, 7, 0, 1, H1},
    {"H1 not at exactly 100", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(100.0); }, Installation, false,
     OutputKind::Error, 7, 0, 1, H1},
    {"H1 at 100 - 1e-9", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(100.0 - 1e-9); }, Installation, true,
     OutputKind::Error, 7, 0, 1, H1},
    {"H2 at 10000 + 1e-9", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(10000.0 + 1e-9); Tw(v).Zirkulation = 1; },
     Installation, true, OutputKind::Error, 7, 0, 1, H2},
    {"H2 not at exactly 10000", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(10000.0); Tw(v).Zirkulation = 1; },
     Installation, false, OutputKind::Error, 7, 0, 1, H2},
    {"H3 600 m² without circulation", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(600.0); }, Installation, true,
     OutputKind::Error, 7, 0, 1, H3},
    {"H3 not at exactly 500", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(500.0); }, Installation, false,
     OutputKind::Error, 7, 0, 1, H3},
    {"no H4 without circulation", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(600.0); }, Installation, false,
     OutputKind::Error, 7, 0, 1, H4},
    {"H6 coverage mode 1 on 600", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(600.0); Tw(v).DeckungsModus = 1; },
     Installation, true, OutputKind::Info, 7, 0, 0, H6},
    {"no H6 on 400", [](CKalmVariante& v) { Tw(v).Anteil = Anteil(400.0); Tw(v).DeckungsModus = 1; }, Installation,
     false, OutputKind::Info, 7, 0, 0, H6},
    {"Z1", [](CKalmVariante& v) { Hz(v).Anteil = 0.5; }, Installation, true, OutputKind::Error, 7, 0, 1, Z1},
    {"Z4 inside on 600", [](CKalmVariante& v) { Hz(v).Anteil = Anteil(600.0); Hz(v).GrundErzeugerAusserhalb = 0; },
     Installation, true, OutputKind::Warning, 7, 0, 1, Z4},
    {"V1 active line", [](CKalmVariante& v) { Lu(v).Aktiv = 1; Lu(v).Anteil = 0.5; }, Installation, true,
     OutputKind::Error, 7, 0, 1, V1},
    {"no V1 inactive line", [](CKalmVariante& v) { Lu(v).Aktiv = 0; Lu(v).Anteil = 0.5; }, Installation, false,
     OutputKind::Error, 7, 0, 1, V1},
    // Share sums: hot water to 1e-10, ventilation only above 1, heating to 0.0001.
    {"S1 at 1.00005", [](CKalmVariante& v) { Tw(v).Anteil = 1.00005; }, Anteile, true, OutputKind::Error, 9, 5098, 1, S1},
    {"no S3 at 1.00005", [](CKalmVariante& v) { Hz(v).Anteil = 1.00005; }, Anteile, false, OutputKind::Error, 9,
     5098, 1, S3},
    {"S3 at 0.7", [](CKalmVariante& v) { Hz(v).Anteil = 0.7; }, Anteile, true, OutputKind::Error, 9, 5098, 1, S3},
    {"S2 at 1.0002", [](CKalmVariante& v) { Lu(v).Aktiv = 1; Lu(v).Anteil = 1.0002; }, Anteile, true,
     OutputKind::Error, 9, 5098, 1, S2},
    {"no S2 at 0.7", [](CKalmVariante& v) { Lu(v).Aktiv = 1; Lu(v).Anteil = 0.7; }, Anteile, false, OutputKind::Error,
     9, 5098, 1, S2},
    // A hot-water line no heating line credits: the only heating line names another number.
    {"S4 uncredited line",
     [](CKalmVariante& v) {
       // The list names the heating line's own pin, which matches no hot-water line, so the credit
       // is 0. It is not simply left empty, because empty relations are replaced by effective ones
       // when they are evaluated, and the line would then be credited.
       CStrangBeziehungen liste;
       liste.SetTyp(kBeziehungTrinkwasser);
       liste.Add(Hz(v).GetPin(), 1.0);
       Hz(v).SetTwBeziehungen(liste);
     },
     Anteile, true, OutputKind::Error, 9, 0, 1, S4_0},
    {"Z2", [](CKalmVariante& v) { Hz(v).Anteil = Anteil(10000.0 + 1e-9); }, Installation, true, OutputKind::Error, 7,
     0, 1, std::string(" (%V) Die Anlagentechnik kann nur bis 10000 m² Nutzfläche berechnet werden.") + kDin},
    {"Z6 on 600", [](CKalmVariante& v) { Hz(v).Anteil = Anteil(600.0); Hz(v).DeckungsModus = 1; }, Installation,
     true, OutputKind::Info, 7, 0, 0,
     " (%V) Bei manueller Angabe der Erzeuger-Anteile muss dem Energiebedarfsausweis\nein getrennter Nachweis der "
     "Richtigkeit dieser Anteile beigelegt werden."},
    // Nominal 9.5 kW: 0.9 kW under a low end of 10.4 is within the 1 kW allowance, 1.1 under 10.6 is not.
    {"no Z8 at 10.4", [](CKalmVariante& v) { Band(Hz(v), 10.4); }, Installation, false, OutputKind::Warning, 7, 0, 0,
     " (%V) Überprüfen Sie bitte die Nennleistung des HZ-Erzeugers %H."},
    {"Z8 at 10.6", [](CKalmVariante& v) { Band(Hz(v), 10.6); }, Installation, true, OutputKind::Warning, 7, 0, 0,
     " (%V) Überprüfen Sie bitte die Nennleistung des HZ-Erzeugers %H."},
    {"H10 solar without storage",
     [](CKalmVariante& v) {
       // The line gets its own supply first; then a solar system is present (id 1) while the
       // storage is absent (id 0), the pair the message objects to.
       Tw(v).HeizungStrangNummer = kHeizungStrangKeiner;
       Tw(v).GrundErzeuger.Speicher = nullptr;
       Tw(v).Solaranlage.Id = 1;
       Tw(v).Speicher.Id = 0;
     },
     Installation, true, OutputKind::Error, 12, 0, 1,
     "Eine Solaranlage kann nur im Zusammenhang mit einem Trinkwarmwasserspeicher korrekt berechnet werden."},
    {"E1 storage heating without unit",
     [](CKalmVariante& v) {
       // Other tests of this program free the catalogue.
       if (GetWaermeuebergabeSystem(18) == nullptr || GetWaermeuebergabeSystem(18)->Id != 18) {
         // A non-null result alone doesn't prove that system 18 is loaded, so the id is compared
         // too. The catalogue is emptied before it is filled, so the refill does not add to
         // remains of an earlier state.
         FreeUebergabeSysteme();
         FillUebergabeSysteme();
       }
       Hz(v).WaermeuebergabeSystem = 18;
       // With the ventilation line inactive, the storage heating has no ventilation unit to work
       // with, which raises the warning.
       Lu(v).Aktiv = 0;
     },
     Speicherheizung, true, OutputKind::Warning, 7, 0, 0,
     " (%V) Es ist eine Elektro-Speicherheizung in Verbindung\nmit einem Lüftungsgerät angegeben worden.\nEs ist "
     "jedoch keine entsprechende Lüftungsanlage zugeordnet worden."},
    {"B1 one-sided relation",
     [](CKalmVariante& v) {
       // The heating line points to the ventilation line, but the list pointing back holds the
       // hot-water line's pin. The way back is thus missing although the list is not empty, and an
       // empty one could be completed by the effective relations.
       v.m_bMehrereStraenge = 0;
       Lu(v).Aktiv = 1;
       CStrangBeziehungen hin;
       hin.SetTyp(kBeziehungLueftung);
       hin.Add(Lu(v).GetPin(), 1.0);
       Hz(v).SetLuBeziehungen(hin);
       CStrangBeziehungen rueck;
       rueck.SetTyp(kBeziehungHeizung);
       rueck.Add(Tw(v).GetPin(), 1.0);
       Lu(v).SetHzBeziehungen(rueck);
     },
     Beziehungen, true, OutputKind::Error, 7, 0, 1,
     " (%V) Datenfehler: Der Heizungsstrang \"%H\" verweist auf den Lüftungsstrang \"%L\" aber nicht umgekehrt! "
     "Bitte den Lüftungsstrang neu anlegen oder ggf. Support benachrichtigen."},
    // A line heated "as CHP (fossil)" outside the fuel cell's basis.
    {"P3 not the fuel cell", [](CKalmVariante& v) { Hz(v).GrundEnergietraeger = 0x100000; }, Installation, true,
     OutputKind::Error, 7, 0, 1,
     "Der Heizwärmebedarf bzw. die Nutzfläche ist zu hoch für die Bewertung von %H. Eine projektspezifische "
     "Berechnung ist erforderlich."},
    {"P6 at 70/55", [](CKalmVariante& v) { Hz(v).GrundEnergietraeger = 0x100000; }, Installation, true,
     OutputKind::Error, 10, 0, 1,
     "Die eingestellte Systemtemperatur von 70.0/55.0 für Erzeuger %H ist in der Bewertungsgrundlage nicht "
     "vorgesehen."},
    // Own generator of 5 kW against 0.42 × 150^0.7 = 14.0 kW: 9 kW under the band.
    {"H7 own generator too small",
     [](CKalmVariante& v) {
       // With both deviations at 0 the band shrinks to the computed 14.0 kW, so the result doesn't
       // depend on the tolerances the default line brings.
       Tw(v).HeizungStrangNummer = kHeizungStrangKeiner;
       Tw(v).FilterGrundErzeuger.Unten = 0.0;
       Tw(v).FilterGrundErzeuger.Oben = 0.0;
       Tw(v).GrundErzeuger.Nennleistung = 5.0;
       Tw(v).GrundErzeuger.NennleistungMin = -1.0;
     },
     Installation, true, OutputKind::Warning, 10, 0, 0, " Überprüfen Sie bitte die Nennleistung des TW-Grunderzeugers %T."},
    {"P2 edition 2009", [](CKalmVariante& v) { Hz(v).GrundEnergietraeger = 0x100000; v.enRegelwerk = 0; },
     Installation, true, OutputKind::Error, 7, 0, 1,
     "Die Bewertung von Brennstoffzellenheizgeräten ist nur für Energieausweise nach Kalm 2014 oder GEG 2020 möglich."},
    {"P4 peak generator", [](CKalmVariante& v) { Hz(v).GrundEnergietraeger = 0x100000; Hz(v).SpitzenErzeuger.Id = 5; },
     Installation, true, OutputKind::Error, 10, 0, 1,
     "Die Bewertungsgrundlage von Erzeuger %H sieht keinen zusätzlichen Spitzenerzeuger vor."},
    {"P5 solar support", [](CKalmVariante& v) { Hz(v).GrundEnergietraeger = 0x100000; Hz(v).SolarUnterstuetzung = 1; },
     Installation, true, OutputKind::Error, 10, 0, 1,
     "Die Bewertungsgrundlage von Erzeuger %H sieht keine zusätzliche Solaranlage vor."},
    {"P7 no buffer storage", [](CKalmVariante& v) { Hz(v).GrundEnergietraeger = 0x100000; Hz(v).Pufferspeicher.Id = -1; },
     Installation, true, OutputKind::Error, 10, 0, 1, "Indirekt beheizter Speicher für Erzeuger %H wurde nicht angelegt."},
    {"no P for a line not heated as CHP", [](CKalmVariante& v) { v.enRegelwerk = 0; }, Installation, false,
     OutputKind::Error, 7, 0, 1,
     "Die Bewertung von Brennstoffzellenheizgeräten ist nur für Energieausweise nach Kalm 2014 oder GEG 2020 möglich."},
    {"no P6 at 35/28",
     [](CKalmVariante& v) {
       // The expected text spells out 35.0/28.0 and not the 70.0/55.0 of the row above. Otherwise
       // the row would pass merely because the figures differ.
       Hz(v).GrundEnergietraeger = 0x100000;
       Hz(v).VorlaufTemperatur = 35.0;
       Hz(v).RuecklaufTemperatur = 28.0;
     },
     Installation, false, OutputKind::Error, 10, 0, 1,
     "Die eingestellte Systemtemperatur von 35.0/28.0 für Erzeuger %H ist in der Bewertungsgrundlage nicht "
     "vorgesehen."},
    // H4: a combination boiler serving a circulating central line above 500 m²; not at 500.
    {"H4 combination boiler on 600",
     [](CKalmVariante& v) {
       // The line needs its own generator here, since the rule looks at the boiler type of the
       // hot-water line. Circulation is switched on so that H3, the limit for lines without it, is
       // not what the row tests.
       EigenerErzeuger(Tw(v));
       Tw(v).Anteil = Anteil(600.0);
       Tw(v).Zirkulation = 1;
       Tw(v).Versorgungsart = kVersorgungGebaeudezentral;
       Tw(v).GrundErzeuger.BerechnungsTyp = 2;
       Tw(v).GrundErzeuger.ErzeugerTyp = kKombikesselNT;
     },
     Installation, true, OutputKind::Error, 7, 0, 1, H4},
    {"no H4 at exactly 500",
     [](CKalmVariante& v) {
       EigenerErzeuger(Tw(v));
       // The limit itself is still allowed: a share of 3.333 gives 500 m², and the rule applies
       // above that.
       Tw(v).Anteil = Anteil(500.0);
       Tw(v).Zirkulation = 1;
       Tw(v).GrundErzeuger.BerechnungsTyp = 2;
       Tw(v).GrundErzeuger.ErzeugerTyp = kKombikesselNT;
     },
     Installation, false, OutputKind::Error, 7, 0, 1, H4},
    {"no H4 with decentral supply",
     [](CKalmVariante& v) {
       EigenerErzeuger(Tw(v));
       Tw(v).Anteil = Anteil(600.0);
       Tw(v).Zirkulation = 1;
       // The supply type is the one difference in the settings to the H4 row that reports, so it
       // alone must silence the message.
       Tw(v).Versorgungsart = kVersorgungDezentral;
       Tw(v).GrundErzeuger.BerechnungsTyp = 2;
       Tw(v).GrundErzeuger.ErzeugerTyp = kKombikesselNT;
     },
     Installation, false, OutputKind::Error, 7, 0, 1, H4},
    // H5: a solar system with standard shares above 3000 m², a note; none at 3000 or with user shares.
    {"H5 solar on 3000 + 1e-9",
     [](CKalmVariante& v) { Tw(v).Anteil = Anteil(3000.0 + 1e-9); Tw(v).Zirkulation = 1; Tw(v).Solaranlage.Id = 1; },
     Installation, true, OutputKind::Info, 7, 0, 0, H5},
    {"no H5 at exactly 3000",
     [](CKalmVariante& v) { Tw(v).Anteil = Anteil(3000.0); Tw(v).Zirkulation = 1; Tw(v).Solaranlage.Id = 1; },
     Installation, false, OutputKind::Info, 7, 0, 0, H5},
    {"no H5 with coverage mode 1",
     [](CKalmVariante& v) {
       // 3500 m² is well past the 3000 m² limit, so the user's own shares, coverage mode 1, are
       // what keeps the note away. That mode has its own note, H6.
       Tw(v).Anteil = Anteil(3500.0);
       Tw(v).Zirkulation = 1;
       Tw(v).Solaranlage.Id = 1;
       Tw(v).DeckungsModus = 1;
     },
     Installation, false, OutputKind::Info, 7, 0, 0, H5},
    // H8: V = 6 × 150^0.7 = 6 × 33.36 = 200.2 l with no deviation allowed; 1000 l is above it,
    // 100 l below; a volume of -1 is not given.
    {"H8 storage of 1000 l",
     [](CKalmVariante& v) {
       // With both tolerances at 0 the band is the single value of 200.2 l, and any noticeably
       // different volume falls outside it.
       EigenerErzeuger(Tw(v));
       Tw(v).Speicher.SpeicherArt = 12;
       Tw(v).Speicher.Volumen = 1000.0;
       Tw(v).FilterSpeicher.Unten = 0.0;
       Tw(v).FilterSpeicher.Oben = 0.0;
     },
     Installation, true, OutputKind::Warning, 12, 0, 0, H8},
    {"H8 storage of 100 l",
     [](CKalmVariante& v) {
       // A storage kind other than the 12 of the row above: the volume check covers this one as
       // well, here from the low side.
       EigenerErzeuger(Tw(v));
       Tw(v).Speicher.SpeicherArt = 13;
       Tw(v).Speicher.Volumen = 100.0;
       Tw(v).FilterSpeicher.Unten = 0.0;
       Tw(v).FilterSpeicher.Oben = 0.0;
     },
     Installation, true, OutputKind::Warning, 12, 0, 0, H8},
    {"no H8 within the band",
     [](CKalmVariante& v) {
       // Deviations of 0.1 open the band to about 180.2 to 220.2 l, and 210 l lies inside. With
       // the tolerances of the rows above the same volume would be outside.
       EigenerErzeuger(Tw(v));
       Tw(v).Speicher.SpeicherArt = 12;
       Tw(v).Speicher.Volumen = 210.0;
       Tw(v).FilterSpeicher.Unten = 0.1;
       Tw(v).FilterSpeicher.Oben = 0.1;
     },
     Installation, false, OutputKind::Warning, 12, 0, 0, H8},
    {"no H8 without a volume",
     [](CKalmVariante& v) {
       // The tolerance of 0 is kept on purpose: -1 would be far outside the band if it were read
       // as a volume, so silence shows that it is taken as not given.
       EigenerErzeuger(Tw(v));
       Tw(v).Speicher.SpeicherArt = 12;
       Tw(v).Speicher.Volumen = -1.0;
       Tw(v).FilterSpeicher.Unten = 0.0;
       Tw(v).FilterSpeicher.Oben = 0.0;
     },
     Installation, false, OutputKind::Warning, 12, 0, 0, H8},
    // H9: computed area 0.09 × 150^0.8 = 4.96 m² against an entered 12 m² (below half of it)
    // and 2 m² (above twice it); 4 m² fits.
    {"H9 entered 12 m²", [](CKalmVariante& v) { EigenerErzeuger(Tw(v)); Tw(v).Solaranlage.Id = 1; Tw(v).Kollektorflaeche = 12.0; },
     Installation, true, OutputKind::Warning, 12, 0, 0, H9},
    {"H9 entered 2 m²", [](CKalmVariante& v) { EigenerErzeuger(Tw(v)); Tw(v).Solaranlage.Id = 1; Tw(v).Kollektorflaeche = 2.0; },
     Installation, true, OutputKind::Warning, 12, 0, 0, H9},
    {"no H9 entered 4 m²", [](CKalmVariante& v) { EigenerErzeuger(Tw(v)); Tw(v).Solaranlage.Id = 1; Tw(v).Kollektorflaeche = 4.0; },
     Installation, false, OutputKind::Warning, 12, 0, 0, H9},
    // V2: a supply-air unit on 600 m² without duct sections; the ventilation line is the element.
    {"V2 supply air on 600", [](CKalmVariante& v) { Geraet(Lu(v), kZuluftGeraet); Lu(v).Anteil = Anteil(600.0); },
     Installation, true, OutputKind::Error, 11, 0, 1, V2, true},
    {"no V2 for an exhaust system", [](CKalmVariante& v) { Geraet(Lu(v), kAbluftGeraet); Lu(v).Anteil = Anteil(600.0); },
     Installation, false, OutputKind::Error, 11, 0, 1, V2, true},
    {"no V2 at exactly 500", [](CKalmVariante& v) { Geraet(Lu(v), kZuluftGeraet); Lu(v).Anteil = Anteil(500.0); },
     Installation, false, OutputKind::Error, 11, 0, 1, V2, true},
    // V3 only when V2 did not fire.
    {"V3 exhaust system on 10000 + 1e-9",
     [](CKalmVariante& v) { Geraet(Lu(v), kAbluftGeraet); Lu(v).Anteil = Anteil(10000.0 + 1e-9); }, Installation, true,
     OutputKind::Error, 7, 0, 1, V3},
    {"no V3 after V2", [](CKalmVariante& v) { Geraet(Lu(v), kZuluftGeraet); Lu(v).Anteil = Anteil(11000.0); },
     Installation, false, OutputKind::Error, 7, 0, 1, V3},
    {"no V3 without a catalogue unit",
     [](CKalmVariante& v) { Lu(v).Aktiv = 1; Lu(v).LuErzeugerId = 987654; Lu(v).Anteil = Anteil(11000.0); }, Installation,
     false, OutputKind::Error, 7, 0, 1, V3},
    // Z3: a room-air dependent boiler inside the envelope, counted; none when independent or outside.
    {"Z3 room-air dependent inside", [](CKalmVariante& v) { Kessel(Hz(v), 0, 0); Hz(v).GrundErzeugerAusserhalb = 0; },
     Installation, true, OutputKind::Warning, 7, 0, 1, Z3},
    {"no Z3 room-air independent", [](CKalmVariante& v) { Kessel(Hz(v), 0, 1); Hz(v).GrundErzeugerAusserhalb = 0; },
     Installation, false, OutputKind::Warning, 7, 0, 1, Z3},
    {"no Z3 outside", [](CKalmVariante& v) { Kessel(Hz(v), 0, 0); Hz(v).GrundErzeugerAusserhalb = 1; }, Installation,
     false, OutputKind::Warning, 7, 0, 1, Z3},
    // Z5: a combination boiler on a heating line above 500 m².
    {"Z5 combination boiler on 600",
     [](CKalmVariante& v) { Kessel(Hz(v), kKombikesselNT, 1); Hz(v).GrundErzeugerAusserhalb = 1; Hz(v).Anteil = Anteil(600.0); },
     Installation, true, OutputKind::Error, 7, 0, 1, Z5},
    {"no Z5 on 500",
     [](CKalmVariante& v) { Kessel(Hz(v), kKombikesselNT, 1); Hz(v).GrundErzeugerAusserhalb = 1; Hz(v).Anteil = Anteil(500.0); },
     Installation, false, OutputKind::Error, 7, 0, 1, Z5},
    // Z7: solar support on 600 m² with the only hot-water line's solar system: minimum
    // 0.09 × 150^0.8 = 4.96 → 5.0 m², current the entered 3.0 m².
    {"Z7 collector too small",
     [](CKalmVariante& v) {
       // Two areas play a part here: the heating line covers 600 m², while the hot-water line
       // keeps its 150 m², and the minimum collector area of 4.96 m² follows from the latter.
       Hz(v).Anteil = Anteil(600.0);
       Hz(v).SolarUnterstuetzung = 1;
       Hz(v).DeckungsModus = 0;
       EigenerErzeuger(Tw(v));
       Tw(v).Solaranlage.Id = 1;
       Tw(v).Solaranlage.KollektorTyp = 0;
       // The entered area is below the minimum even before rounding, 3.0 against 4.96.
       Tw(v).Kollektorflaeche = 3.0;
     },
     Installation, true, OutputKind::Error, 12, 0, 1, Z7},
    {"no Z7 with 5.0 m²",
     [](CKalmVariante& v) {
       // The same settings as in the row before except for the collector. 5.0 m² meets the minimum
       // both as computed (4.96) and as printed (5.0).
       Hz(v).Anteil = Anteil(600.0);
       Hz(v).SolarUnterstuetzung = 1;
       Hz(v).DeckungsModus = 0;
       EigenerErzeuger(Tw(v));
       Tw(v).Solaranlage.Id = 1;
       Tw(v).Solaranlage.KollektorTyp = 0;
       Tw(v).Kollektorflaeche = 5.0;
     },
     Installation, false, OutputKind::Error, 12, 0, 1, Z7},
    // S5: an active ventilation line no heating line credits.
    {"S5 uncredited ventilation line",
     [](CKalmVariante& v) {
       // The line has to be active to be counted. As in S4, the relation list names the heating
       // line's own pin, so nothing credits the ventilation line and the list is still not empty.
       Lu(v).Aktiv = 1;
       CStrangBeziehungen liste;
       liste.SetTyp(kBeziehungLueftung);
       liste.Add(Hz(v).GetPin(), 1.0);
       Hz(v).SetLuBeziehungen(liste);
     },
     Anteile, true, OutputKind::Error, 9, 0, 1, S5_0},
    {"no S5 for an inactive line",
     [](CKalmVariante& v) {
       // The relations are the ones that raise S5 above; the inactive line is the one difference
       // and must be enough to suppress the message.
       Lu(v).Aktiv = 0;
       CStrangBeziehungen liste;
       liste.SetTyp(kBeziehungLueftung);
       liste.Add(Hz(v).GetPin(), 1.0);
       Hz(v).SetLuBeziehungen(liste);
     },
     Anteile, false, OutputKind::Error, 9, 0, 1, S5_0},
    // The evaluation basis: P1 on a hot-water line of its own heated "as CHP".
    {"P1 own generator as CHP",
     [](CKalmVariante& v) { EigenerErzeuger(Tw(v)); Tw(v).GrundEnergietraeger = 0x100000; }, Installation, true,
     OutputKind::Error, 12, 0, 1, P1},
    {"P8 no hot-water line", [](CKalmVariante& v) { Brennstoffzelle(v); EigenerErzeuger(Tw(v)); }, Installation, true,
     OutputKind::Error, 12, 0, 1, P8},
    {"no P8 with D", [](CKalmVariante& v) { Brennstoffzelle(v); }, Installation, false, OutputKind::Error, 12, 0, 1, P8},
    {"P9 peak generator on D", [](CKalmVariante& v) { Brennstoffzelle(v); Tw(v).SpitzenErzeuger.Id = 3; }, Installation,
     true, OutputKind::Error, 12, 0, 1, P9},
    {"no P9", [](CKalmVariante& v) { Brennstoffzelle(v); }, Installation, false, OutputKind::Error, 12, 0, 1, P9},
    {"P10 solar system on D", [](CKalmVariante& v) { Brennstoffzelle(v); Tw(v).Solaranlage.Id = 1; }, Installation,
     true, OutputKind::Error, 12, 0, 1, P10},
    {"no P10", [](CKalmVariante& v) { Brennstoffzelle(v); }, Installation, false, OutputKind::Error, 12, 0, 1, P10},
    {"P11 decentral D", [](CKalmVariante& v) { Brennstoffzelle(v); Tw(v).Versorgungsart = kVersorgungDezentral; },
     Installation, true, OutputKind::Error, 12, 0, 1, P11},
    {"no P11", [](CKalmVariante& v) { Brennstoffzelle(v); }, Installation, false, OutputKind::Error, 12, 0, 1, P11},
    {"P12 storage not indirect", [](CKalmVariante& v) { Brennstoffzelle(v); Tw(v).Speicher.SpeicherArt = 13; },
     Installation, true, OutputKind::Error, 12, 0, 1, P12},
    {"no P12", [](CKalmVariante& v) { Brennstoffzelle(v); }, Installation, false, OutputKind::Error, 12, 0, 1, P12},
    {"P13 pump outside the generator", [](CKalmVariante& v) { Brennstoffzelle(v); Tw(v).PumpeImErzeuger = 0; },
     Installation, true, OutputKind::Warning, 12, 0, 0, P13},
    {"no P13", [](CKalmVariante& v) { Brennstoffzelle(v); }, Installation, false, OutputKind::Warning, 12, 0, 0, P13},
    // The two storage comparisons: the user's volume against the catalogue entry's 300 l,
    // more than 0.05 l apart; the catalogue volume is the figure. No warning for -1.
    {"buffer 250 l against 300 l",
     [](CKalmVariante& v) { Brennstoffzelle(v); KatalogSpeicher(Hz(v).Pufferspeicher, Hz(v).SpeicherGruppe, 250.0); },
     Installation, true, OutputKind::Warning, 10, 0, 0, kPuffer},
    {"no buffer warning at 300.04 l",
     [](CKalmVariante& v) { Brennstoffzelle(v); KatalogSpeicher(Hz(v).Pufferspeicher, Hz(v).SpeicherGruppe, 300.04); },
     Installation, false, OutputKind::Warning, 10, 0, 0, kPuffer},
    {"no buffer warning without volume",
     [](CKalmVariante& v) { Brennstoffzelle(v); KatalogSpeicher(Hz(v).Pufferspeicher, Hz(v).SpeicherGruppe, -1.0); },
     Installation, false, OutputKind::Warning, 10, 0, 0, kPuffer},
    {"hot-water storage 300.06 l against 300 l",
     [](CKalmVariante& v) { Brennstoffzelle(v); KatalogSpeicher(Tw(v).Speicher, Tw(v).SpeicherGruppe, 300.06); },
     Installation, true, OutputKind::Warning, 12, 0, 0, kTwSpeicher},
    {"no hot-water storage warning at 300.04 l",
     [](CKalmVariante& v) { Brennstoffzelle(v); KatalogSpeicher(Tw(v).Speicher, Tw(v).SpeicherGruppe, 300.04); },
     Installation, false, OutputKind::Warning, 12, 0, 0, kTwSpeicher},
    {"no hot-water storage warning without volume",
     [](CKalmVariante& v) { Brennstoffzelle(v); KatalogSpeicher(Tw(v).Speicher, Tw(v).SpeicherGruppe, -1.0); },
     Installation, false, OutputKind::Warning, 12, 0, 0, kTwSpeicher},
};

// Turns a table text into the message expected for this variant. It takes a copy, so the table's
// own text keeps its marks. The names are read from the variant at the time of the call, after the
// row's change has been applied.
std::string MitName(std::string text, CKalmVariante& v) {
  const std::pair<const char*, CString> namen[] = {
      {"%V", v.Bezeichnung()},
      {"%H", v.GetHeizungStrang(0)->Bezeichnung()},
      {"%L", v.GetLueftungStrang(0)->Bezeichnung()},
      {"%T", v.GetTrinkwasserStrang(0)->Bezeichnung()},
  };
  for (const auto& [marke, name] : namen) {
    // Replaces the first occurrence of each mark, which is enough while a text uses a mark once;
    // B1 uses %V, %H and %L together. A mark that doesn't occur is passed over. The 2 in the
    // replacement is the length of a mark, so a longer mark would need its own length.
    const auto pos = text.find(marke);
    if (pos != std::string::npos) text.replace(pos, 2, name.ToUtf8());
  }
  return text;
}

// Runs all rows in one test. For each one it builds a variant, disturbs it, runs the check and
// looks for the expected line.
TEST_F(PlausibilitaetTest, MeldungenJeZeile) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    // Ends the fixture that is open, the one from the test framework in the first round, and
    // starts a new one. The pair comes before the row and not after it, so the framework's own
    // TearDown closes the last fixture and no set-up is left without its end.
    TearDown();
    SetUp();
    CKalmVariante& v = Variante();
    f.setze(v);
    // Read after the row's change, so that the difference further down belongs to the check alone.
    const int vorher = v.GetFehler();
    f.pruefe(&v);
    const CString text = CString::FromUtf8(MitName(f.text, v).c_str());
    const kalm::host::OutputLine* z = Zeile(text);
    if (!f.gemeldet) {
      EXPECT_EQ(z, nullptr);
      // The counter is not looked at here, because the same change may rightly raise other
      // messages. The row H4 without circulation on 600 m², for instance, raises H3.
      continue;
    }
    // A missing line ends the whole test and not just this row, since the pointer is used below;
    // the rows after it are then not run. The trace gives the name of the row.
    ASSERT_NE(z, nullptr) << "lines: " << Zeilen().size();
    EXPECT_EQ(z->kind, f.art);
    EXPECT_EQ(z->page, f.seite);
    EXPECT_EQ(z->control, f.ctrl);
    EXPECT_EQ(z->moduleId, 32);
    // The two pointer types share no common type for the conditional operator, so both are cast to
    // the base class first.
    EXPECT_EQ(z->element, f.aufLueftung ? static_cast<CProElement*>(&Lu(v)) : static_cast<CProElement*>(&v));
    // At least, not exactly: the rows P3 and P6 make the same change and each expects one count,
    // so that change raises the counter by two or more. For notes with 0 it just demands that the
    // counter does not fall.
    EXPECT_GE(v.GetFehler() - vorher, f.zaehlt);
  }
}

// For a proof of an existing building the check reports nothing and still returns true. The half
// share would raise H1 on the ordinary variant, so the empty output shows that the rule was not
// applied.
TEST_F(PlausibilitaetTest, BestandsnachweisPrueftNichts) {
  // Variante can't be used here, because the status has to be in the description before the
  // variant is built.
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["volume"] = 468.75;
  b["variant"]["installation_method"] = 2;
  b["variant"]["status"] = 2;
  b["variant"]["remove_default_lines"] = false;
  b["variant"].erase("diagram");
  CKalmVariante& v = Baue(b);
  // Without this condition the rest would test an ordinary variant and fail for the wrong reason,
  // so the test is skipped and not failed.
  if (v.IsBestandsnachweis(nullptr) == 0) GTEST_SKIP() << "the sample with status 2 is no existing-building proof";
  v.GetTrinkwasserStrang(0)->Anteil = 0.5;
  kalm::host::ClearRecords();
  EXPECT_TRUE(CheckInstallationPlausibility(&v));
  EXPECT_TRUE(Zeilen().empty());
}

// A diagram fits or not by its filter flags and the age of the installation. The second argument
// decides whether a misfit is also written to the output; the result is the same either way.
TEST_F(PlausibilitaetTest, DiagrammNurNeualtPasstImmer) {
  CKalmVariante& v = Variante();
  v.enAnlagenVerfahren = 3;
  CKalmEpDiagramm* d = v.GetAktuellesDiagramm();
  ASSERT_NE(d, nullptr);
  // With this flag the diagram has to be accepted without regard to the installation's age.
  d->FilterFlags = 0x200000;
  EXPECT_TRUE(CheckDiagrammAnlagenEinstellung(&v, false));
  // The flag is chosen after the variant's own kind so that it is the unsuitable one in both
  // cases. The test therefore doesn't depend on whether the sample counts as an old or a new
  // installation.
  d->FilterFlags = v.IsAltanlage() ? 0x100000 : 0x80000;
  EXPECT_FALSE(CheckDiagrammAnlagenEinstellung(&v, true));
  // The call with true has found the misfit but must stay silent; this has to be looked at before
  // the next call, which does write.
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_FALSE(CheckDiagrammAnlagenEinstellung(&v, false));
  ASSERT_EQ(Zeilen().size(), 1u);
  // The message quotes the installation's kind, not the diagram's, so it follows the same question
  // as the flag above.
  const CString art = v.IsAltanlage() ? L"Altanlage" : L"Neuanlage";
  EXPECT_EQ(Zeilen()[0].text, L"\nDas gewählte Anlagenschema ist unpassend zur Anlagen-Einstellung \"" + art +
                                  L"\".\nBitte Schema zurücksetzen.");
  EXPECT_EQ(Zeilen()[0].page, 8);
  EXPECT_EQ(Zeilen()[0].control, 5304);
}

// Covers the three states of a file path: empty, missing and present. An empty path means that no
// picture was chosen and is no finding.
TEST_F(PlausibilitaetTest, DruckdatenLeererPfadMeldetNichts) {
  CKalmVariante& v = Variante();
  v.m_Druckdaten.PfadFoto = L"";
  v.m_Druckdaten.PfadUnterschrift = L"/nonexistent/kalm/sign.png";
  CheckDruckdatenDateien(&v);
  // Exactly one line proves both halves: the missing signature is reported and the empty photo
  // path is not.
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text,
            L" (" + v.Bezeichnung() + L") Die Signatur/ Unterschrift \"/nonexistent/kalm/sign.png\" ist nicht vorhanden.");
  EXPECT_EQ(Zeilen()[0].kind, OutputKind::Warning);
  EXPECT_EQ(Zeilen()[0].page, 13);
  // An existing file is no finding; a missing photo is F1, not counted.
  kalm::host::ClearRecords();
  v.m_Druckdaten.PfadFoto = L"/nonexistent/kalm/foto.jpg";
  // Needs the environment variable KALM_TEST_SRC with the source directory. CMakeLists.txt stands
  // in for a signature because the file's existence is what counts here, not its content.
  v.m_Druckdaten.PfadUnterschrift = CString::FromUtf8(std::getenv("KALM_TEST_SRC")) + L"/CMakeLists.txt";
  const int vorher = v.GetFehler();
  CheckDruckdatenDateien(&v);
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text, L" (" + v.Bezeichnung() + L") Das Gebäudefoto \"/nonexistent/kalm/foto.jpg\" ist nicht vorhanden.");
  // A missing print file is a warning that leaves the error counter as it was.
  EXPECT_EQ(v.GetFehler(), vorher);
}

// Marks the variant itself as the reference twin and gives it faults that an ordinary variant
// would be reported for. Half shares would raise H1 and Z1 and break the share sums.
TEST_F(PlausibilitaetTest, ZwillingNurH10) {
  CKalmVariante& v = Variante();
  v.m_bIstReferenz = 1;
  Tw(v).Anteil = 0.5;
  Hz(v).Anteil = 0.5;
  // What raises H7, H8 and H9 on a variant (see the table) gives none of them on the twin.
  EigenerErzeuger(Tw(v));
  // By the formulas of the table the 75 m² of the half share call for about 8.6 kW, 123 l and 2.8
  // m². The 1 kW, 5000 l and 100 m² entered here are far off, so silence can't come from a
  // tolerance.
  Tw(v).FilterGrundErzeuger.Unten = 0.0;
  Tw(v).FilterGrundErzeuger.Oben = 0.0;
  Tw(v).GrundErzeuger.Nennleistung = 1.0;
  Tw(v).GrundErzeuger.NennleistungMin = -1.0;
  Tw(v).Speicher.SpeicherArt = 12;
  Tw(v).Speicher.Volumen = 5000.0;
  Tw(v).FilterSpeicher.Unten = 0.0;
  Tw(v).FilterSpeicher.Oben = 0.0;
  Tw(v).Solaranlage.Id = 1;
  Tw(v).Kollektorflaeche = 100.0;
  CheckInstallationPlausibility(&v);
  CheckStrandShares(&v);
  // H10 is permitted, not demanded: the loop also passes when there is no line at all. Any other
  // text fails and is shown in full.
  for (const auto& z : Zeilen()) {
    EXPECT_EQ(z.text, CString(L"Eine Solaranlage kann nur im Zusammenhang mit einem Trinkwarmwasserspeicher korrekt "
                              L"berechnet werden."));
  }
  // The variant is an ordinary one again before the fixture clears it away. The loop uses EXPECT,
  // so this line is reached even after a failure.
  v.m_bIstReferenz = 0;
}

// The checks read the relations between the lines but must not store anything in them. An empty
// list that got filled on the way would change what is saved afterwards, so the test compares the
// lists, the link and the written text before and after.
TEST_F(PlausibilitaetTest, PruefungenLassenLeereBeziehungenLeer) {
  CKalmVariante& v = Variante();
  Hz(v).SetTwBeziehungen(CStrangBeziehungen());
  Hz(v).SetLuBeziehungen(CStrangBeziehungen());
  Lu(v).SetHzBeziehungen(CStrangBeziehungen());
  Lu(v).Aktiv = 1;
  const int link = Tw(v).HeizungStrangNummer;
  // What saving writes before any check: the effective lists, not the empty model ones.
  const auto geschrieben = [&v] {
    std::unique_ptr<CProNodeBase> hz(Hz(v).WriteProNode());
    std::unique_ptr<CProNodeBase> lu(Lu(v).WriteProNode());
    return KnotenText(*hz) + L"|" + KnotenText(*lu);
  };
  const std::wstring vorher = geschrieben();
  // The argument false reads the list without filling it. The 0 here, after the first writing,
  // shows that writing doesn't fill it either, so a later change could be blamed on the checks.
  EXPECT_EQ(Hz(v).GetTwBeziehungen(false).GetCount(), 0);
  CheckHzLuBeziehungen(&v);
  CheckStrandShares(&v);
  CheckInstallationPlausibility(&v);
  CheckElektroSpeicherheizung(&v);
  EXPECT_EQ(Hz(v).GetTwBeziehungen(false).GetCount(), 0);
  // The link of the hot-water line is the other way in which the relation is stored and has to
  // stay untouched as well.
  EXPECT_EQ(Tw(v).HeizungStrangNummer, link);
  EXPECT_EQ(geschrieben(), vorher);  // the same bytes after the checks
  EXPECT_EQ(Hz(v).GetTwBeziehungen(false).GetCount(), 0);
  // The written node holds the effective lists; the line keeps its empty ones.
  delete Hz(v).getProNode();
  delete Lu(v).getProNode();
  EXPECT_EQ(Hz(v).GetTwBeziehungen(false).GetCount(), 0);
  // The effective count is read first because the call on the next line, without an argument,
  // fills the stored list. The other way round, the comparison would no longer start from an empty
  // list.
  const int wirksam = Hz(v).GetLuBeziehungenWirksam().GetCount();
  EXPECT_EQ(Hz(v).GetLuBeziehungen().GetCount(), wirksam);  // the filling getter still fills alike
}

// Needs no variant, hence the plain TEST. Both calls must be refused; they share the first value
// and differ in the area and in the last argument, so neither pairing may be accepted.
TEST(Bewertungsbereich, NurBrennstoffzelle) {
  EXPECT_FALSE(IsBewertungsbereich(50.0, 150.0, 12649));
  EXPECT_FALSE(IsBewertungsbereich(50.0, 450.0, 12650));
}

}  // namespace
