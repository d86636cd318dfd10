// The plausibility checks on the sample box (A_N = 0.32 × 468.75 m³ = 150 m²) with the default
// lines of installation method 2: per message the smallest change that raises it, with its
// level, page, control, counter step and text; and that no check fills a relation list.
#include <gtest/gtest.h>

#include <functional>

#include "berechnung_fixture.h"
#include "calc/plausibilitaet.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/ep_diagramm.h"
#include "catalogues/uebergabe_katalog.h"
#include "frame/variante_daten.h"

namespace {

using kalm::host::OutputKind;

class PlausibilitaetTest : public BerechnungTest {
 protected:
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
    kalm::host::ClearRecords();
    return v;
  }
  static const kalm::host::OutputLine* Zeile(const CString& text) {
    for (const auto& z : Zeilen()) {
      if (z.text == text) return &z;
    }
    return nullptr;
  }
};

constexpr const char* kDin = "\nDie ausgewiesenen Ergebnisse entsprechen nicht mehr der DIN V 4701-10.";

struct Fall {
  const char* name;
  std::function<void(CKalmVariante&)> setze;
  std::function<void(CKalmVariante*)> pruefe;  // the check to run
  bool gemeldet;                                // false: the text must not appear
  OutputKind art;
  int seite, ctrl, zaehlt;
  std::string text;  // UTF-8, "%V" stands for the variant's name
};

void Installation(CKalmVariante* v) { CheckInstallationPlausibility(v); }
void Speicherheizung(CKalmVariante* v) { CheckElektroSpeicherheizung(v); }
void Beziehungen(CKalmVariante* v) { CheckHzLuBeziehungen(v); }
void Anteile(CKalmVariante* v) { CheckStrandShares(v); }

CKalmTrinkwasserStrang& Tw(CKalmVariante& v) { return *v.GetTrinkwasserStrang(0); }
CKalmHeizungStrang& Hz(CKalmVariante& v) { return *v.GetHeizungStrang(0); }
CKalmLueftungStrang& Lu(CKalmVariante& v) { return *v.GetLueftungStrang(0); }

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
const std::string S4_0 =
    " (%V) Der Trinkwasserstrang geht mit 0.0 % (statt 100 %) als Wärmegutschrift in die Heizungsstränge ein.";

// Sets the heating line's band so that its low end is `low` [kW] and the generator's nominal
// output 9.5 kW.
void Band(CKalmHeizungStrang& hz, double low) {
  hz.FilterGrundErzeuger.Unten = 1.0 - low / hz.GetGrundErzeugerLeistung(150.0, true);
  hz.FilterGrundErzeuger.Oben = 0.0;
  if (hz.GrundErzeuger.Id <= 0) hz.GrundErzeuger.Id = 1;
  hz.GrundErzeuger.Nennleistung = 9.5;
  hz.GrundErzeuger.NennleistungMin = -1.0;
}

// Shares that give A = A_N × share exactly at or just past a limit; A_N = 150.
double Anteil(double A) { return A / 150.0; }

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
         FreeUebergabeSysteme();
         FillUebergabeSysteme();
       }
       Hz(v).WaermeuebergabeSystem = 18;
       Lu(v).Aktiv = 0;
     },
     Speicherheizung, true, OutputKind::Warning, 7, 0, 0,
     " (%V) Es ist eine Elektro-Speicherheizung in Verbindung\nmit einem Lüftungsgerät angegeben worden.\nEs ist "
     "jedoch keine entsprechende Lüftungsanlage zugeordnet worden."},
    {"B1 one-sided relation",
     [](CKalmVariante& v) {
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
       Hz(v).GrundEnergietraeger = 0x100000;
       Hz(v).VorlaufTemperatur = 35.0;
       Hz(v).RuecklaufTemperatur = 28.0;
     },
     Installation, false, OutputKind::Error, 10, 0, 1,
     "Die eingestellte Systemtemperatur von 35.0/28.0 für Erzeuger %H ist in der Bewertungsgrundlage nicht "
     "vorgesehen."},
};

std::string MitName(std::string text, CKalmVariante& v) {
  const std::pair<const char*, CString> namen[] = {
      {"%V", v.Bezeichnung()},
      {"%H", v.GetHeizungStrang(0)->Bezeichnung()},
      {"%L", v.GetLueftungStrang(0)->Bezeichnung()},
      {"%T", v.GetTrinkwasserStrang(0)->Bezeichnung()},
  };
  for (const auto& [marke, name] : namen) {
    const auto pos = text.find(marke);
    if (pos != std::string::npos) text.replace(pos, 2, name.ToUtf8());
  }
  return text;
}

TEST_F(PlausibilitaetTest, MeldungenJeZeile) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    TearDown();
    SetUp();
    CKalmVariante& v = Variante();
    f.setze(v);
    const int vorher = v.GetFehler();
    f.pruefe(&v);
    const CString text = CString::FromUtf8(MitName(f.text, v).c_str());
    const kalm::host::OutputLine* z = Zeile(text);
    if (!f.gemeldet) {
      EXPECT_EQ(z, nullptr);
      continue;
    }
    ASSERT_NE(z, nullptr) << "lines: " << Zeilen().size();
    EXPECT_EQ(z->kind, f.art);
    EXPECT_EQ(z->page, f.seite);
    EXPECT_EQ(z->control, f.ctrl);
    EXPECT_EQ(z->moduleId, 32);
    EXPECT_EQ(z->element, &v);
    EXPECT_GE(v.GetFehler() - vorher, f.zaehlt);
  }
}

TEST_F(PlausibilitaetTest, BestandsnachweisPrueftNichts) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["volume"] = 468.75;
  b["variant"]["installation_method"] = 2;
  b["variant"]["status"] = 2;
  b["variant"]["remove_default_lines"] = false;
  b["variant"].erase("diagram");
  CKalmVariante& v = Baue(b);
  if (v.IsBestandsnachweis(nullptr) == 0) GTEST_SKIP() << "the sample with status 2 is no existing-building proof";
  v.GetTrinkwasserStrang(0)->Anteil = 0.5;
  kalm::host::ClearRecords();
  EXPECT_TRUE(CheckInstallationPlausibility(&v));
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(PlausibilitaetTest, DiagrammNurNeualtPasstImmer) {
  CKalmVariante& v = Variante();
  v.enAnlagenVerfahren = 3;
  CKalmEpDiagramm* d = v.GetAktuellesDiagramm();
  ASSERT_NE(d, nullptr);
  d->FilterFlags = 0x200000;
  EXPECT_TRUE(CheckDiagrammAnlagenEinstellung(&v, false));
  d->FilterFlags = v.IsAltanlage() ? 0x100000 : 0x80000;
  EXPECT_FALSE(CheckDiagrammAnlagenEinstellung(&v, true));
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_FALSE(CheckDiagrammAnlagenEinstellung(&v, false));
  ASSERT_EQ(Zeilen().size(), 1u);
  const CString art = v.IsAltanlage() ? L"Altanlage" : L"Neuanlage";
  EXPECT_EQ(Zeilen()[0].text, L"\nDas gewählte Anlagenschema ist unpassend zur Anlagen-Einstellung \"" + art +
                                  L"\".\nBitte Schema zurücksetzen.");
  EXPECT_EQ(Zeilen()[0].page, 8);
  EXPECT_EQ(Zeilen()[0].control, 5304);
}

TEST_F(PlausibilitaetTest, DruckdatenLeererPfadMeldetNichts) {
  CKalmVariante& v = Variante();
  v.m_Druckdaten.PfadFoto = L"";
  v.m_Druckdaten.PfadUnterschrift = L"/nonexistent/kalm/sign.png";
  CheckDruckdatenDateien(&v);
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text,
            L" (" + v.Bezeichnung() + L") Die Signatur/ Unterschrift \"/nonexistent/kalm/sign.png\" ist nicht vorhanden.");
  EXPECT_EQ(Zeilen()[0].kind, OutputKind::Warning);
  EXPECT_EQ(Zeilen()[0].page, 13);
  // An existing file is no finding; a missing photo is F1, not counted.
  kalm::host::ClearRecords();
  v.m_Druckdaten.PfadFoto = L"/nonexistent/kalm/foto.jpg";
  v.m_Druckdaten.PfadUnterschrift = CString::FromUtf8(std::getenv("KALM_TEST_SRC")) + L"/CMakeLists.txt";
  const int vorher = v.GetFehler();
  CheckDruckdatenDateien(&v);
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text, L" (" + v.Bezeichnung() + L") Das Gebäudefoto \"/nonexistent/kalm/foto.jpg\" ist nicht vorhanden.");
  EXPECT_EQ(v.GetFehler(), vorher);
}

TEST_F(PlausibilitaetTest, ZwillingNurH10) {
  CKalmVariante& v = Variante();
  v.m_bIstReferenz = 1;
  Tw(v).Anteil = 0.5;
  Hz(v).Anteil = 0.5;
  CheckInstallationPlausibility(&v);
  CheckStrandShares(&v);
  for (const auto& z : Zeilen()) {
    EXPECT_EQ(z.text, CString(L"Eine Solaranlage kann nur im Zusammenhang mit einem Trinkwarmwasserspeicher korrekt "
                              L"berechnet werden."));
  }
  v.m_bIstReferenz = 0;
}

TEST_F(PlausibilitaetTest, PruefungenLassenLeereBeziehungenLeer) {
  CKalmVariante& v = Variante();
  Hz(v).SetTwBeziehungen(CStrangBeziehungen());
  Hz(v).SetLuBeziehungen(CStrangBeziehungen());
  Lu(v).SetHzBeziehungen(CStrangBeziehungen());
  Lu(v).Aktiv = 1;
  const int link = Tw(v).HeizungStrangNummer;
  CheckHzLuBeziehungen(&v);
  CheckStrandShares(&v);
  CheckInstallationPlausibility(&v);
  CheckElektroSpeicherheizung(&v);
  EXPECT_EQ(Hz(v).GetTwBeziehungen(false).GetCount(), 0);
  EXPECT_EQ(Tw(v).HeizungStrangNummer, link);
  // The written node holds the effective lists; the line keeps its empty ones.
  delete Hz(v).getProNode();
  delete Lu(v).getProNode();
  EXPECT_EQ(Hz(v).GetTwBeziehungen(false).GetCount(), 0);
  const int wirksam = Hz(v).GetLuBeziehungenWirksam().GetCount();
  EXPECT_EQ(Hz(v).GetLuBeziehungen().GetCount(), wirksam);  // the filling getter still fills alike
}

TEST(Bewertungsbereich, NurBrennstoffzelle) {
  EXPECT_FALSE(IsBewertungsbereich(50.0, 150.0, 12649));
  EXPECT_FALSE(IsBewertungsbereich(50.0, 450.0, 12650));
}

}  // namespace
