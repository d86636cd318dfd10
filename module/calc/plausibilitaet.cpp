// The plausibility checks. Each finding is one row of a table: its id, the condition on what
// the check holds (variant, line, A, sum), its severity and its text; a check walks its rows
// in order. Relation lists are read through copies, so an empty list counts as holding the
// variant's last line of that kind at share 1.0 without being filled.
#include "calc/plausibilitaet.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "QHTBase.h"
#include "calc/kwk_tabellen.h"
#include "calc/lu_erzeuger.h"
#include "calc/rechenprotokoll.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/strang_variante.h"
#include "calc/uebergabesystem.h"
#include "catalogues/ep_diagramm.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "frame/variante_daten.h"
#include "win/file.h"

using namespace kalm::calc;

namespace {

// Absorbs rounding noise in the comparisons. Unter and Ueber count a value within 1e-10 of a limit
// as lying on it, so a line of exactly 100.0 m² or 500.0 m² trips neither side.
constexpr double kEps = 1e-10;
// Room for shares typed with few decimals: a sum of 0.99995 still counts as 1.0, while 0.999 does
// not. S1 is stricter and compares with kEps instead.
constexpr double kSummenToleranz = 0.0001;
constexpr double kLeistungsToleranz = 1.0;  // [kW] a generator may lie this far outside the band
constexpr double kVolumenToleranz = 0.05;   // [l]
// A bit of the energy carrier's flag word, tested by KwkTraeger. It has the same value as
// kFilterNeu below, which belongs to a different word, the diagram's FilterFlags; the two must not
// be mixed.
constexpr int kTraegerWieKwk = 0x100000;    // "gerechnet wie KWK (fossil)"
constexpr int kFilterAlt = 0x80000, kFilterNeu = 0x100000;
constexpr int kSpeicherIndirekt = 12;
constexpr int kSystemSpeicherheizung = 18;
constexpr int kCtrlAnteile = 5098;     // the share grid of the page "Strang anlegen"
constexpr int kCtrlSchemaReset = 5304;  // "Zurücksetzen" on the diagram page

// Page indexes of the variant's pages.
constexpr int kSeiteAnlagentechnik = 7, kSeiteAnlagenAuswahl = 8, kSeiteStrangAnlegen = 9, kSeiteHeizung = 10,
              kSeiteLueftung = 11, kSeiteTrinkwasser = 12, kSeiteErgebnis = 13;

// Strict comparisons shifted by kEps: Unter(100.0, 100.0) is false, and so is Ueber(500.0, 500.0).
// The table texts say "ab 100 m²" and "bis 500 m²", which includes the limits themselves.
bool Unter(double x, double grenze) { return x < grenze - kEps; }
bool Ueber(double x, double grenze) { return x > grenze + kEps; }
// Compares with a tolerance instead of ==, so a -1 that has passed through arithmetic or storage
// is still recognised. A value of 0 counts as given.
bool Gegeben(double x) { return std::fabs(x + 1.0) > kEps; }  // -1: not given

// What a row's condition and text read.
struct sPruefung {
  // Has to be set before any row is tested, because zwilling(), Formatiere and Melde dereference
  // it without a null test. Kontext does this.
  CKalmVariante* v = nullptr;
  int verfahren = 0;
  // These pointers stay null unless the calling check sets them. The rows dereference the one
  // their table is about without testing it, so a table may be walked only with a context holding
  // the matching line.
  CKalmTrinkwasserStrang* tw = nullptr;
  CKalmHeizungStrang* hz = nullptr;
  CKalmLueftungStrang* lu = nullptr;
  const CluErzeuger* geraet = nullptr;
  // The part of the usable area that falls to one line, A_N times its share. A variant of 1200 m²
  // with a line at 0.25 gives 300 m², so the 500 m² limits do not apply to that line.
  double A = 0.0;
  double summe = 0.0;
  // Two loose values whose meaning depends on the table: the area sums in kAnteilZeilen, the
  // collector areas in kHeizungZeilen, the system temperatures or a catalogue volume in the basis
  // rows. The caller fills them to suit the rows it walks.
  double x1 = 0.0, x2 = 0.0;
  CString text1, text2;
  // True for the reference variant. Most rows ask this first, which keeps findings about the
  // user's entries from being raised again for the twin.
  bool zwilling() const { return v->m_bIstReferenz != 0; }
};

// The values after the variant's name a text takes.
enum class enArgumente {
  Keine,             // no %s
  Variante,          // " (%s) "
  Strang,            // the line's name
  VarianteStrang,    // the variant's name, the line's name
  VarianteSumme,     // the variant's name, summe × 100
  VarianteZweiWerte,  // the variant's name, x1, x2
  ZweiWerteStrang,   // x1, x2, the line's name
  Text,              // text1
  VarianteText,      // the variant's name, text1
  VarianteZweiTexte,  // the variant's name, text1, text2
  StrangWert,        // the line's name, x1
};

// One finding as plain data. The placeholders in text must agree in number, order and type with
// what argumente makes Formatiere pass, because the values go through a printf-style variable
// argument list that the compiler does not match against the row. A literal percent sign is
// written %% even in rows without arguments.
struct sPruefZeile {
  const char* id;
  // A plain function pointer, so a row can hold a named function or a lambda without captures;
  // whatever the condition needs has to come in through sPruefung.
  bool (*bedingung)(const sPruefung&);
  enMeldeArt art;
  int seite;       // with installation method 2
  int seiteSonst;  // with the others
  int ctrl;
  bool zaehlt;
  bool uebersetzt;
  enArgumente argumente;
  const char* text;
  const char* zusatz = nullptr;  // a second piece, translated on its own, after "\n"
  bool aufLinie = false;         // the ventilation line is the message's element
};

// Picks the name by which pointer is set, and the heating line wins when both it and a hot-water
// line are present. A check whose texts should name the hot-water line must therefore leave hz
// null. With no line set the name is empty.
CString StrangName(const sPruefung& p) {
  if (p.tw != nullptr && p.hz == nullptr) return p.tw->Bezeichnung();
  if (p.hz != nullptr) return p.hz->Bezeichnung();
  if (p.lu != nullptr) return p.lu->Bezeichnung();
  return CString();
}

CString Formatiere(const sPruefZeile& z, const sPruefung& p) {
  // The lookup happens before the values are filled in, so a translated text serves as the format
  // itself and needs the same placeholders in the same order as the German one. Untranslated rows
  // are converted from UTF-8 to keep their umlauts.
  CString format = z.uebersetzt ? KalmText(z.text) : CString::FromUtf8(z.text);
  // Appended before formatting, so a percent sign in the second piece would be read as a
  // placeholder too. It is translated whatever uebersetzt says.
  if (z.zusatz != nullptr) format += L"\n" + KalmText(z.zusatz);
  // Kept in a local so that the pointer from GetString stays valid while Format runs.
  const CString name = p.v->Bezeichnung();
  CString out;
  switch (z.argumente) {
    case enArgumente::Keine: out.Format(format); break;
    case enArgumente::Variante: out.Format(format, name.GetString()); break;
    case enArgumente::Strang: out.Format(format, StrangName(p).GetString()); break;
    case enArgumente::VarianteStrang: out.Format(format, name.GetString(), StrangName(p).GetString()); break;
    case enArgumente::VarianteSumme: out.Format(format, name.GetString(), p.summe * 100.0); break;
    case enArgumente::VarianteZweiWerte: out.Format(format, name.GetString(), p.x1, p.x2); break;
    case enArgumente::ZweiWerteStrang: out.Format(format, p.x1, p.x2, StrangName(p).GetString()); break;
    case enArgumente::Text: out.Format(format, p.text1.GetString()); break;
    case enArgumente::VarianteText: out.Format(format, name.GetString(), p.text1.GetString()); break;
    case enArgumente::VarianteZweiTexte:
      out.Format(format, name.GetString(), p.text1.GetString(), p.text2.GetString());
      break;
    case enArgumente::StrangWert: out.Format(format, StrangName(p).GetString(), p.x1); break;
  }
  return out;
}

// Turns a row into a message: the page follows the installation method stored in the context, and
// the message hangs on the variant unless the row asks for the ventilation line and one is set.
void Melde(const sPruefZeile& z, const sPruefung& p) {
  const int seite = p.verfahren == 2 ? z.seite : z.seiteSonst;
  // The cast gives both branches of the conditional the common type CProElement*; the two derived
  // pointer types would not convert to each other.
  CProElement* element = z.aufLinie && p.lu != nullptr ? static_cast<CProElement*>(p.lu) : p.v;
  MeldeBerechnungText(*p.v, element, z.art, seite, Formatiere(z, p), z.ctrl, 0, z.zaehlt, true);
}

// Walks the rows in order; a row whose condition holds reports. Answers whether any did.
template <std::size_t N>
bool Pruefe(const sPruefZeile (&zeilen)[N], const sPruefung& p) {
  // A hit does not end the walk, so one line can collect several findings. A central hot-water
  // line of 12000 m² without circulation reports both H2 and H3. Rows that must exclude one
  // another have to do so in their conditions.
  bool gemeldet = false;
  for (const sPruefZeile& z : zeilen) {
    if (!z.bedingung(p)) continue;
    Melde(z, p);
    gemeldet = true;
  }
  return gemeldet;
}

// The generator band test: the nominal output well below the band, or the smallest output
// well above it.
bool LeistungAusserhalb(const CKalmErzeuger& G, double P, double unten, double oben) {
  // The fractions widen the required output P into a band, and beyond its edge a further 1 kW is
  // tolerated. With P = 20 kW, unten = 0.2 and oben = 0.3 the band is 16 to 26 kW: a nominal
  // output of 15.5 kW passes, 14.9 kW is reported, and so is a smallest output of 27.5 kW.
  const double low = (1.0 - unten) * P, high = (1.0 + oben) * P;
  // Both start as "not given". Without a nominal output nothing can be judged and the test answers
  // false, while a smallest output left at -1 cannot lie above a band of positive outputs.
  double kleinste = -1.0, nenn = -1.0;
  G.GetLeistungsbereich(kleinste, nenn);
  if (!Gegeben(nenn)) return false;
  return (nenn <= low && low - nenn > kLeistungsToleranz) || (kleinste > high && kleinste - high > kLeistungsToleranz);
}

// Accepts a null pointer as well as an entry whose Id is zero or negative, both meaning that there
// is no generator to judge. Callers test this before they dereference the pointer.
bool GeneratorVorhanden(const CKalmErzeuger* G) { return G != nullptr && G->Id > 0; }

// r(x) = floor(10 x + 0.5) / 10.
double AufZehntel(double x) { return std::floor(10.0 * x + 0.5) / 10.0; }

// ---- hot-water lines ----

bool TwH7(const sPruefung& p) {
  // A line tied to a heating line is passed over; the output is judged here just for hot-water
  // lines whose HeizungStrangNummer says they have none.
  if (p.zwilling() || p.tw->HeizungStrangNummer != kHeizungStrangKeiner) return false;
  const double P = p.tw->GetGrundErzeugerLeistung(p.A, true);
  return LeistungAusserhalb(*p.tw->GetGrundErzeuger(), P, p.tw->GetGrundErzeugerAbweichungUnten(),
                            p.tw->GetGrundErzeugerAbweichungOben());
}

bool TwH8(const sPruefung& p) {
  const CKalmSpeicher* S = p.tw->GetSpeicher();
  const int art = S->GetArtCode();
  // The volume is compared for these two storage kinds and no others; any other kind ends the
  // check without a finding.
  if (art != 12 && art != 13) return false;
  if (p.zwilling() || !Gegeben(S->Volumen)) return false;
  const double V = p.tw->GetSpeichervolumen(p.A, true);
  // The allowed band is relative, with no fixed allowance in litres on top. For a required 200 l
  // with deviations of 0.1 and 0.2 it runs from 180 to 240 l, both ends included.
  const double low = (1.0 - p.tw->GetSpeicherAbweichungUnten()) * V, high = (1.0 + p.tw->GetSpeicherAbweichungOben()) * V;
  return Unter(S->Volumen, low) || Ueber(S->Volumen, high);
}

bool TwH9(const sPruefung& p) {
  // The entered area has to be positive because it is the yardstick of the comparison below.
  // Without a solar system or with an area of 0 there is nothing to compare.
  if (p.tw->Solaranlage.Id == 0 || !(p.tw->Kollektorflaeche > 0.0) || p.zwilling()) return false;
  const double C = p.tw->CalcKollektorflaeche();
  // Deliberately coarse: the calculated area may be between half and twice the entered one. For 6
  // m² entered, any calculated area from 3 to 12 m² passes.
  return Unter(C, 0.5 * p.tw->Kollektorflaeche) || Ueber(C, 2.0 * p.tw->Kollektorflaeche);
}

bool Gross(const sPruefung& p) { return !p.zwilling() && Ueber(p.A, 500.0); }

// H1 and H2 bound the area from below and above and cannot both hold. H3 and H4 split on the
// circulation, H5 and H6 on DeckungsModus, so at most one of each pair reports for a line. H10
// does not ask for the twin and therefore applies to the reference variant as well.
const sPruefZeile kTrinkwasserZeilen[] = {
    {"H1", [](const sPruefung& p) { return !p.zwilling() && Unter(p.A, 100.0); }, enMeldeArt::Fehler,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Keine,
     " Die Anlagentechnik im Trinkwasserstrang kann erst ab 100 m² Nutzfläche berechnet werden.\nDie ausgewiesenen "
     "Ergebnisse entsprechen nicht mehr der DIN V 4701-10."},
    {"H2", [](const sPruefung& p) { return !p.zwilling() && Ueber(p.A, 10000.0); }, enMeldeArt::Fehler,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Keine,
     " Die Anlagentechnik im Trinkwasserstrang kann nur bis 10000 m² Nutzfläche berechnet werden.\nDie "
     "ausgewiesenen Ergebnisse entsprechen nicht mehr der DIN V 4701-10."},
    {"H3",
     [](const sPruefung& p) {
       // Restricted to central supply, so lines supplied in another way may lack a circulation at
       // any size.
       return Gross(p) && p.tw->Zirkulation == 0 && p.tw->Versorgungsart == kVersorgungGebaeudezentral;
     },
     enMeldeArt::Fehler, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Keine,
     " Trinkwasserstränge ohne Zirkulation können nur bis 500 m² Nutzfläche verwendet werden.\nDie ausgewiesenen "
     "Ergebnisse entsprechen nicht mehr der DIN V 4701-10."},
    {"H4",
     [](const sPruefung& p) {
       return Gross(p) && p.tw->Zirkulation != 0 && p.tw->Versorgungsart == kVersorgungGebaeudezentral &&
              p.tw->GetGrundErzeuger()->IsKombikessel();
     },
     enMeldeArt::Fehler, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Keine,
     " Kombikessel können nur bis 500 m² Nutzfläche verwendet werden.\nDie ausgewiesenen Ergebnisse entsprechen "
     "nicht mehr der DIN V 4701-10."},
    {"H5",
     [](const sPruefung& p) {
       // Gross contributes the exclusion of the reference variant here; its 500 m² limit is
       // already covered by the 3000 m² one.
       return Gross(p) && Ueber(p.A, 3000.0) && p.tw->Solaranlage.Id != 0 && p.tw->DeckungsModus == 0;
     },
     enMeldeArt::Hinweis, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, false, true, enArgumente::Keine,
     " Der Anteil der solaren Unterstützung darf über 3000 m² Nutzfläche\nnicht mehr ohne genauen Nachweis berechnet "
     "werden. Der ausgewiesene Anteil\nist nur ein Vorschlag. Legen Sie den Nachweis dem Energiebedarfsausweis bei."},
    {"H6", [](const sPruefung& p) { return Gross(p) && p.tw->DeckungsModus != 0; }, enMeldeArt::Hinweis,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, false, true, enArgumente::Keine,
     " Bei manueller Angabe der Erzeuger-Anteile muss dem Energiebedarfsausweis\nein getrennter Nachweis der "
     "Richtigkeit dieser Anteile beigelegt werden."},
    {"H7", TwH7, enMeldeArt::Warnung, kSeiteHeizung, kSeiteHeizung, 0, false, false, enArgumente::Strang,
     " Überprüfen Sie bitte die Nennleistung des TW-Grunderzeugers %s."},
    {"H8", TwH8, enMeldeArt::Warnung, kSeiteTrinkwasser, kSeiteTrinkwasser, 0, false, false, enArgumente::Keine,
     " Überprüfen Sie bitte die Volumenangabe des Speichers."},
    {"H9", TwH9, enMeldeArt::Warnung, kSeiteTrinkwasser, kSeiteTrinkwasser, 0, false, false, enArgumente::Keine,
     " Überprüfen Sie bitte die Flächenangabe der Sonnenkollektoren."},
    {"H10", [](const sPruefung& p) { return p.tw->Solaranlage.Id != 0 && p.tw->GetSpeicher()->Id == 0; },
     enMeldeArt::Fehler, kSeiteTrinkwasser, kSeiteAnlagenAuswahl, 0, true, false, enArgumente::Keine,
     "Eine Solaranlage kann nur im Zusammenhang mit einem Trinkwarmwasserspeicher korrekt berechnet werden."},
};

// ---- ventilation lines ----

bool LuV2(const sPruefung& p) {
  // Concerns devices that also bring in supply air, hence everything except the pure extract kind,
  // and just when no ducts are entered. An unknown device, where geraet is null, answers false.
  return p.geraet != nullptr && p.geraet->Art != CluErzeuger::kAbluft && Ueber(p.A, 500.0) && p.lu->Kanaele.IsEmpty();
}

// V2 and V3 exclude each other: V3 asks that LuV2 is false. At 12000 m² a supply-air device
// without ducts reports V2 alone, and the same device with ducts reports V3 alone. V2 attaches its
// message to the ventilation line itself and adds a second sentence.
const sPruefZeile kLueftungZeilen[] = {
    {"V1", [](const sPruefung& p) { return !p.zwilling() && Unter(p.A, 100.0); }, enMeldeArt::Fehler,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Keine,
     " Die Anlagentechnik im Lüftungsstrang kann erst ab 100 m² Nutzfläche berechnet werden.\nDie ausgewiesenen "
     "Ergebnisse entsprechen nicht mehr der DIN V 4701-10."},
    {"V2", [](const sPruefung& p) { return !p.zwilling() && LuV2(p); }, enMeldeArt::Fehler, kSeiteLueftung,
     kSeiteAnlagenAuswahl, 0, true, true, enArgumente::Keine,
     " Wohnungslüftungen mit Zuluft können nur bis 500 m² Nutzfläche berechnet werden.\nDie ausgewiesenen Ergebnisse "
     "entsprechen nicht mehr der DIN V 4701-10.",
     "Die Wärmeverluste sind mit dem differenzierten Verfahren zu berechnen.", true},
    {"V3",
     [](const sPruefung& p) { return !p.zwilling() && p.geraet != nullptr && !LuV2(p) && Ueber(p.A, 10000.0); },
     enMeldeArt::Fehler, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Keine,
     " Die Anlagentechnik kann nur bis 10000 m² Nutzfläche berechnet werden.\nDie ausgewiesenen Ergebnisse "
     "entsprechen nicht mehr der DIN V 4701-10."},
};

// ---- heating lines ----

bool HzGross(const sPruefung& p) { return !p.zwilling() && Ueber(p.A, 500.0); }

bool HzZ7(const sPruefung& p) {
  // Applies to the flat-rate solar share; with manually entered shares, DeckungsModus not 0, the
  // minimum area is not demanded and Z6 may report instead.
  if (!HzGross(p) || p.hz->SolarUnterstuetzung == 0 || p.hz->DeckungsModus != 0) return false;
  // Both areas are rounded before comparing, so the message cannot show two equal figures. A
  // minimum of 12.04 m² against an actual 11.96 m² is 12.0 against 12.0 and passes.
  return AufZehntel(p.hz->GetMindestKollektorflaeche()) > AufZehntel(p.hz->GetKollektorflaeche());
}

bool HzZ8(const sPruefung& p) {
  CKalmErzeuger* G = p.hz->GetGrundErzeuger();
  // Has to come before the call below, which dereferences G.
  if (!GeneratorVorhanden(G) || p.zwilling()) return false;
  return LeistungAusserhalb(*G, p.hz->GetGrundErzeugerLeistung(p.A, true), p.hz->GetGrundErzeugerAbweichungUnten(),
                            p.hz->GetGrundErzeugerAbweichungOben());
}

// Z7 prints x1 and x2, which the caller must have filled with the minimum and the actual collector
// area, rounded like the comparison in HzZ7. Z3 and Z4 can both report for one line, since one
// asks about the boiler's air supply and the other about the area.
const sPruefZeile kHeizungZeilen[] = {
    {"Z1", [](const sPruefung& p) { return !p.zwilling() && Unter(p.A, 100.0); }, enMeldeArt::Fehler,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Variante,
     " (%s) Die Anlagentechnik kann erst ab 100 m² Nutzfläche berechnet werden.\nDie ausgewiesenen Ergebnisse "
     "entsprechen nicht mehr der DIN V 4701-10."},
    {"Z2", [](const sPruefung& p) { return !p.zwilling() && Ueber(p.A, 10000.0); }, enMeldeArt::Fehler,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Variante,
     " (%s) Die Anlagentechnik kann nur bis 10000 m² Nutzfläche berechnet werden.\nDie ausgewiesenen Ergebnisse "
     "entsprechen nicht mehr der DIN V 4701-10."},
    {"Z3",
     [](const sPruefung& p) {
       const CKalmErzeuger* G = p.hz->GetGrundErzeuger();
       // The finding needs a generator set up inside the thermal envelope, GrundErzeugerAusserhalb
       // being 0, and one that draws its combustion air from the room.
       return !p.zwilling() && p.hz->GrundErzeugerAusserhalb == 0 && GeneratorVorhanden(G) &&
              !G->IsRaumluftunabhaengig();
     },
     enMeldeArt::Warnung, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Variante,
     " (%s) Raumluftabhängige Kessel dürfen nach Kalm nicht innerhalb der thermischen Hülle\naufgestellt werden. "
     "Ausnahmen sind gesondert nachzuweisen."},
    {"Z4", [](const sPruefung& p) { return HzGross(p) && p.hz->GrundErzeugerAusserhalb == 0; }, enMeldeArt::Warnung,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Variante,
     " (%s) Die Aufstellung von Kesseln in Gebäuden mit mehr als 500 m² Nutzfläche\ninnerhalb der thermischen Hülle "
     "ist nach Kalm nicht erlaubt.\nAusnahmen sind gesondert nachzuweisen."},
    {"Z5",
     [](const sPruefung& p) {
       const CKalmErzeuger* G = p.hz->GetGrundErzeuger();
       return HzGross(p) && GeneratorVorhanden(G) && G->IsKombikessel();
     },
     enMeldeArt::Fehler, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Variante,
     " (%s) Kombikessel können nur bis 500 m² Nutzfläche verwendet werden.\nDie ausgewiesenen Ergebnisse entsprechen "
     "nicht mehr der DIN V 4701-10."},
    {"Z6", [](const sPruefung& p) { return HzGross(p) && p.hz->DeckungsModus != 0; }, enMeldeArt::Hinweis,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, false, true, enArgumente::Variante,
     " (%s) Bei manueller Angabe der Erzeuger-Anteile muss dem Energiebedarfsausweis\nein getrennter Nachweis der "
     "Richtigkeit dieser Anteile beigelegt werden."},
    {"Z7", HzZ7, enMeldeArt::Fehler, kSeiteTrinkwasser, kSeiteAnlagenAuswahl, 0, true, true,
     enArgumente::VarianteZweiWerte,
     " (%s) Bei einem pauschalen Solaranteil von 10%% muss die Kollektorfläche\nmindestens %.1f m² betragen "
     "(aktuell: %.1f m²)."},
    {"Z8", HzZ8, enMeldeArt::Warnung, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, false, true,
     enArgumente::VarianteStrang, " (%s) Überprüfen Sie bitte die Nennleistung des HZ-Erzeugers %s."},
};

// ---- the electric storage heating, the diagram fit, the print files, the relations ----

const sPruefZeile kSpeicherheizungZeile[] = {
    {"E1", [](const sPruefung& p) { return !p.zwilling(); }, enMeldeArt::Warnung, kSeiteAnlagentechnik,
     kSeiteAnlagentechnik, 0, false, true, enArgumente::Variante,
     " (%s) Es ist eine Elektro-Speicherheizung in Verbindung\nmit einem Lüftungsgerät angegeben worden.\nEs ist "
     "jedoch keine entsprechende Lüftungsanlage zugeordnet worden."},
};

// The condition is constantly true because CheckDiagrammAnlagenEinstellung has already decided;
// the row just carries the text and its target. B1 and P8 work the same way.
const sPruefZeile kDiagrammZeile[] = {
    {"D1", [](const sPruefung&) { return true; }, enMeldeArt::Fehler, kSeiteAnlagenAuswahl, kSeiteAnlagenAuswahl,
     kCtrlSchemaReset, true, false, enArgumente::Text,
     "\nDas gewählte Anlagenschema ist unpassend zur Anlagen-Einstellung \"%s\".\nBitte Schema zurücksetzen."},
};

// An empty path means that no file was chosen and is no finding. Mode 0 of _waccess asks for
// existence alone, so a file that exists but cannot be read is not reported here.
bool DateiFehlt(const sPruefung& p) { return !p.text1.IsEmpty() && _waccess(p.text1, 0) != 0; }

// Each reads its path from text1.
const sPruefZeile kDruckdatenZeilen[] = {
    {"F1", DateiFehlt, enMeldeArt::Warnung, kSeiteErgebnis, kSeiteErgebnis, 0, false, false, enArgumente::VarianteText,
     " (%s) Das Gebäudefoto \"%s\" ist nicht vorhanden."},
    {"F2", DateiFehlt, enMeldeArt::Warnung, kSeiteErgebnis, kSeiteErgebnis, 0, false, false, enArgumente::VarianteText,
     " (%s) Die Signatur/ Unterschrift \"%s\" ist nicht vorhanden."},
};

// Serves as a template: CheckHzLuBeziehungen copies it and replaces both page numbers before
// reporting.
const sPruefZeile kBeziehungZeile[] = {
    {"B1", [](const sPruefung&) { return true; }, enMeldeArt::Fehler, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0,
     true, true, enArgumente::VarianteZweiTexte,
     " (%s) Datenfehler: Der Heizungsstrang \"%s\" verweist auf den Lüftungsstrang \"%s\" aber nicht umgekehrt! Bitte "
     "den Lüftungsstrang neu anlegen oder ggf. Support benachrichtigen."},
};

// ---- the share sums ----

const sPruefZeile kAnteilZeilen[] = {
    {"S1", [](const sPruefung& p) { return !p.zwilling() && std::fabs(p.x1 - 1.0) > kEps; }, enMeldeArt::Fehler,
     kSeiteStrangAnlegen, kSeiteStrangAnlegen, kCtrlAnteile, true, false, enArgumente::Variante,
     " (%s) Die Anteile der Trinkwasserstränge an der Nutzfläche ergeben in der Summe nicht 100%%."},
    {"S2",
     [](const sPruefung& p) { return !p.zwilling() && p.x2 > 1.0 && std::fabs(p.x2 - 1.0) > kSummenToleranz; },
     enMeldeArt::Fehler, kSeiteStrangAnlegen, kSeiteStrangAnlegen, kCtrlAnteile, true, false, enArgumente::Variante,
     " (%s) Die Anteile der Lüftungsstränge an der Nutzfläche ergeben in der Summe nicht 100%%."},
    {"S3", [](const sPruefung& p) { return !p.zwilling() && std::fabs(p.summe - 1.0) > kSummenToleranz; },
     enMeldeArt::Fehler, kSeiteStrangAnlegen, kSeiteStrangAnlegen, kCtrlAnteile, true, false, enArgumente::Variante,
     " (%s) Die Anteile der Heizungsstränge an der Nutzfläche ergeben in der Summe nicht 100%%."},
};

// Every hot-water or ventilation line should be credited to the heating lines with 100 % in total.
// Credits of 0.6 and 0.3 give 0.9, which is reported as 90.0 %.
bool GutschriftFalsch(const sPruefung& p) { return !p.zwilling() && std::fabs(p.summe - 1.0) > kSummenToleranz; }

const sPruefZeile kGutschriftTwZeile[] = {
    {"S4", GutschriftFalsch, enMeldeArt::Fehler, kSeiteStrangAnlegen, kSeiteStrangAnlegen, 0, true, false,
     enArgumente::VarianteSumme,
     " (%s) Der Trinkwasserstrang geht mit %.1f %% (statt 100 %%) als Wärmegutschrift in die Heizungsstränge ein."},
};
const sPruefZeile kGutschriftLuZeile[] = {
    {"S5", GutschriftFalsch, enMeldeArt::Fehler, kSeiteStrangAnlegen, kSeiteStrangAnlegen, 0, true, true,
     enArgumente::VarianteSumme,
     " (%s) Der Lüftungsstrang geht mit %.1f %% (statt 100 %%) als Wärmegutschrift in die Heizungsstränge ein."},
};

// ---- the evaluation basis ----

bool KwkTraeger(int flag) { return (flag & kTraegerWieKwk) != 0; }

// Looks at hot-water lines that stand alone. Once a heating line is attached, the generator is
// judged through the rows of that heating line.
const sPruefZeile kBasisTwZeile[] = {
    {"P1", [](const sPruefung& p) { return KwkTraeger(p.tw->GetGrundEnergietraeger()) && p.tw->GetHeizungStrang() == nullptr; },
     enMeldeArt::Fehler, kSeiteTrinkwasser, kSeiteTrinkwasser, 0, true, true, enArgumente::Strang,
     "Die Wärmeerzeugung in Trinkwasserstrang %s kann nicht von einem Brennstoffzellenheizgerät übernommen werden. "
     "Legen Sie diesen Versorger bitte in einem Heizungsstrang an."},
};

bool Temperatur(double x, double soll) { return std::fabs(x - soll) <= kEps; }

// Compares the entered buffer volume with the catalogue product. A volume of 0 on either side
// counts as unknown and gives no finding, and differences up to 0.05 l are ignored.
bool HzPufferAbweichend(const sPruefung& p) {
  const CKalmSpeicher* katalog = p.hz->FindSpeicherProdukt();
  if (katalog == nullptr) return false;
  const double eigen = p.hz->Pufferspeicher.Volumen;
  return eigen > 0.0 && katalog->Volumen > 0.0 && std::fabs(eigen - katalog->Volumen) > kVolumenToleranz;
}

// Meant for heating lines whose energy carrier has the fuel-cell flag; CheckEvaluationBasis
// filters them before it walks these rows. P3 reads the stored result qH of the line, which
// nothing here computes, so it judges whatever the last calculation left there.
const sPruefZeile kBasisHzZeilen[] = {
    {"P2", [](const sPruefung& p) { return p.v->enRegelwerk != 1 && p.v->enRegelwerk != 2; }, enMeldeArt::Fehler,
     kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Keine,
     "Die Bewertung von Brennstoffzellenheizgeräten ist nur für Energieausweise nach Kalm 2014 oder GEG 2020 möglich."},
    {"P3",
     [](const sPruefung& p) { return !IsBewertungsbereich(p.hz->Ergebnis.qH, p.A, p.hz->GetGrundErzeuger()->Id); },
     enMeldeArt::Fehler, kSeiteAnlagentechnik, kSeiteAnlagentechnik, 0, true, true, enArgumente::Strang,
     "Der Heizwärmebedarf bzw. die Nutzfläche ist zu hoch für die Bewertung von %s. Eine projektspezifische "
     "Berechnung ist erforderlich."},
    {"P4", [](const sPruefung& p) { return p.hz->GetSpitzenErzeuger()->Id != 0; }, enMeldeArt::Fehler, kSeiteHeizung,
     kSeiteHeizung, 0, true, true, enArgumente::Strang,
     "Die Bewertungsgrundlage von Erzeuger %s sieht keinen zusätzlichen Spitzenerzeuger vor."},
    {"P5", [](const sPruefung& p) { return p.hz->SolarUnterstuetzung != 0; }, enMeldeArt::Fehler, kSeiteHeizung,
     kSeiteHeizung, 0, true, true, enArgumente::Strang,
     "Die Bewertungsgrundlage von Erzeuger %s sieht keine zusätzliche Solaranlage vor."},
    {"P6",
     [](const sPruefung& p) {
       const double vl = p.hz->VorlaufTemperatur, rl = p.hz->RuecklaufTemperatur;
       // The two temperatures have to match as a pair: 35/28 and 55/45 are accepted, while 55/28
       // is reported although each value occurs in one of the pairs.
       return !(Temperatur(vl, 35.0) && Temperatur(rl, 28.0)) && !(Temperatur(vl, 55.0) && Temperatur(rl, 45.0));
     },
     enMeldeArt::Fehler, kSeiteHeizung, kSeiteHeizung, 0, true, false, enArgumente::ZweiWerteStrang,
     "Die eingestellte Systemtemperatur von %.1f/%.1f für Erzeuger %s ist in der Bewertungsgrundlage nicht "
     "vorgesehen."},
    {"P7",
     [](const sPruefung& p) {
       const CKalmSpeicher* s = p.hz->FindSpeicherProdukt();
       // A missing catalogue product and a product of another storage kind lead to the same
       // finding. The null test must stay first.
       return s == nullptr || s->SpeicherArt != kSpeicherIndirekt;
     },
     enMeldeArt::Fehler, kSeiteHeizung, kSeiteHeizung, 0, true, true, enArgumente::Strang,
     "Indirekt beheizter Speicher für Erzeuger %s wurde nicht angelegt."},
    {"Puffer", HzPufferAbweichend, enMeldeArt::Warnung, kSeiteHeizung, kSeiteHeizung, 0, false, true,
     enArgumente::StrangWert,
     "Angegebener Pufferspeicher für Erzeuger %s stimmt nicht mit den Herstellerdaten (%.1fl) überein."},
};

const sPruefZeile kBasisP8Zeile[] = {
    {"P8", [](const sPruefung&) { return true; }, enMeldeArt::Fehler, kSeiteTrinkwasser, kSeiteTrinkwasser, 0, true,
     false, enArgumente::Strang, "Dem Erzeuger %s ist kein Trinkwasserstrang zugeordnet."},
};

// The catalogue entry of a hot-water line's own storage; null when none.
const CKalmSpeicher* KatalogSpeicher(const CKalmTrinkwasserStrang& tw) {
  const CKalmSpeicherGruppe* g = tw.FindSpeicherGruppe();
  if (g == nullptr) return nullptr;
  // The line holds its own storage record rather than a pointer into the catalogue, so the entry
  // is looked up by comparison with IsSame; the first match is taken.
  for (const CKalmSpeicher* s : g->Produkte) {
    if (s->IsSame(tw.Speicher)) return s;
  }
  return nullptr;
}

bool TwSpeicherAbweichend(const sPruefung& p) {
  // Any other storage kind is already reported by P12, so a line gets either that finding or this
  // one about the volume.
  if (p.tw->Speicher.SpeicherArt != kSpeicherIndirekt) return false;
  const CKalmSpeicher* katalog = KatalogSpeicher(*p.tw);
  const double eigen = p.tw->Speicher.Volumen;
  return katalog != nullptr && eigen > 0.0 && katalog->Volumen > 0.0 &&
         std::fabs(eigen - katalog->Volumen) > kVolumenToleranz;
}

// The rows of D, the hot-water line the fuel-cell line heats; they name D.
const sPruefZeile kBasisDZeilen[] = {
    {"P9", [](const sPruefung& p) { return p.tw->SpitzenErzeuger.Id != 0; }, enMeldeArt::Fehler, kSeiteTrinkwasser,
     kSeiteTrinkwasser, 0, true, false, enArgumente::Strang,
     "Der Trinkwasserstrang %s hat einen zusätzlichen Erzeuger, was laut Bewertungsgrundlage nicht zulässig ist."},
    {"P10", [](const sPruefung& p) { return p.tw->Solaranlage.Id != 0; }, enMeldeArt::Fehler, kSeiteTrinkwasser,
     kSeiteTrinkwasser, 0, true, false, enArgumente::Strang,
     "Der Trinkwasserstrang %s hat eine zusätzliche Solaranlange, was laut Bewertungsgrundlage nicht zulässig ist."},
    {"P11", [](const sPruefung& p) { return p.tw->Versorgungsart == kVersorgungDezentral; }, enMeldeArt::Fehler,
     kSeiteTrinkwasser, kSeiteTrinkwasser, 0, true, false, enArgumente::Strang,
     "Dezentrale Trinkwasserversorgung ist für %s laut Bewertungsgrundlage nicht zulässig."},
    {"P12", [](const sPruefung& p) { return p.tw->Speicher.SpeicherArt != kSpeicherIndirekt; }, enMeldeArt::Fehler,
     kSeiteTrinkwasser, kSeiteTrinkwasser, 0, true, true, enArgumente::Strang,
     "Kein indirekt beheizter Speicher für Trinkwasserstrang %s angelegt."},
    {"Speicher", TwSpeicherAbweichend, enMeldeArt::Warnung, kSeiteTrinkwasser, kSeiteTrinkwasser, 0, false, true,
     enArgumente::StrangWert,
     "Der angegebene Speicher für den Trinkwasserstrang %s stimmt nicht mit Herstellerdaten (%.1fl) überein."},
    {"P13", [](const sPruefung& p) { return p.tw->PumpeImErzeuger == 0; }, enMeldeArt::Warnung, kSeiteTrinkwasser,
     kSeiteTrinkwasser, 0, false, true, enArgumente::Strang,
     "Die Umwälzpumpe für den Trinkwasserstrang %s sollte Bestandteil des Wärmeerzeugers sein."},
};

// ---- helpers over the variant ----

sPruefung Kontext(CKalmVariante* v) {
  sPruefung p;
  p.v = v;
  p.verfahren = v->GetAnlagenVerfahren();
  return p;
}

template <class Strang>
double AnteilSumme(CKalmVariante& v, int anzahl, Strang* (CKalmVariante::*get)(int) const, bool nurAktive) {
  // Counts identical lines by their number: three lines at a share of 0.25 contribute 0.75.
  // Without any lines the sum is 0, which S1 and S3 report and S2 accepts.
  double s = 0.0;
  for (int i = 0; i < anzahl; ++i) {
    const Strang* strang = (v.*get)(i);
    if (strang == nullptr) continue;
    // Keeps the access to Aktiv out of the instances for the other line types. For those nurAktive
    // has no effect.
    if constexpr (std::is_same_v<Strang, CKalmLueftungStrang>) {
      if (nurAktive && strang->Aktiv == 0) continue;
    }
    s += strang->Anzahl * strang->Anteil;
  }
  return s;
}

bool IstAktiveLueftung(const CKalmLueftungStrang* lu) { return lu != nullptr && lu->Aktiv != 0; }

// The credited sum of each related line, in the order first met, then the variant's other
// lines with 0.
struct sGutschrift {
  int nummer;
  double summe;
};

// Sums by line number with a linear search, which keeps the order of first appearance and thereby
// the order of the messages. Adding 0 leaves a known line unchanged but enters an unknown one.
void Addiere(std::vector<sGutschrift>& tabelle, int nummer, double anteil) {
  for (sGutschrift& g : tabelle) {
    if (g.nummer == nummer) {
      g.summe += anteil;
      return;
    }
  }
  tabelle.push_back({nummer, anteil});
}

}  // namespace

bool IsBewertungsbereich(const double& qH, const double& A, int productId) {
  // The product is tested first, so any other product lies outside the evaluation range whatever
  // its heat demand and area. P3 relies on this to report such generators too.
  return productId == kKwkProduktId && IsKwkTabellenbereich(qH, A);
}

void CheckDruckdatenDateien(CKalmVariante* v) {
  if (v == nullptr || v->m_bIstReferenz) return;
  // Both rows read their path from text1, so they cannot be walked together: the path is exchanged
  // between the two calls. The rows are addressed by index, so their order in the table matters.
  sPruefung p = Kontext(v);
  p.text1 = v->m_Druckdaten.PfadFoto;
  if (DateiFehlt(p)) Melde(kDruckdatenZeilen[0], p);
  p.text1 = v->m_Druckdaten.PfadUnterschrift;
  if (DateiFehlt(p)) Melde(kDruckdatenZeilen[1], p);
}

void CheckHzLuBeziehungen(CKalmVariante* v) {
  // Method 3 is left out: there the lines come from the diagram instead of the variant's own
  // lists, as CheckInstallationPlausibility shows.
  if (v == nullptr || v->m_bIstReferenz || v->GetAnlagenVerfahren() == 3) return;
  sPruefung p = Kontext(v);
  sPruefZeile zeile = kBeziehungZeile[0];
  // The finding opens the page where the lines are created if the variant has several, otherwise
  // the general page. The change is made in the local copy, as the table is const.
  zeile.seite = zeile.seiteSonst = v->m_bMehrereStraenge ? kSeiteStrangAnlegen : kSeiteAnlagentechnik;
  for (int h = 0; h < v->GetHeizungStrangAnzahl(); ++h) {
    CKalmHeizungStrang* hz = v->GetHeizungStrang(h);
    if (hz == nullptr) continue;
    const CStrangBeziehungen lu = hz->GetLuBeziehungenWirksam();
    for (int i = 0; i < lu.GetCount(); ++i) {
      CKalmLueftungStrang* strang = nullptr;
      double anteil = 0.0;
      lu.GetLueftungStrang(i, strang, anteil);
      // Inactive ventilation lines need no link back, and a relation whose line cannot be found is
      // skipped as well.
      if (!IstAktiveLueftung(strang)) continue;
      const CStrangBeziehungen rueck = strang->GetHzBeziehungenWirksam();
      bool gefunden = false;
      for (int k = 0; k < rueck.GetCount() && !gefunden; ++k) {
        CKalmHeizungStrang* h2 = nullptr;
        double a2 = 0.0;
        rueck.GetHeizungStrang(k, h2, a2);
        // Identity of the line object decides; the share stored on the way back is not compared.
        // One matching entry is enough and ends the search.
        gefunden = h2 == hz;
      }
      if (gefunden) continue;
      p.text1 = hz->Bezeichnung();
      p.text2 = strang->Bezeichnung();
      Melde(zeile, p);
    }
  }
}

bool CheckStrandShares(CKalmVariante* v) {
  if (v == nullptr) return true;
  sPruefung p = Kontext(v);
  p.x1 = AnteilSumme(*v, v->GetTrinkwasserStrangAnzahl(), &CKalmVariante::GetTrinkwasserStrang, false);
  p.x2 = AnteilSumme(*v, v->GetLueftungStrangAnzahl(), &CKalmVariante::GetLueftungStrang, true);
  p.summe = AnteilSumme(*v, v->GetHeizungStrangAnzahl(), &CKalmVariante::GetHeizungStrang, false);
  // The three area sums alone decide the answer. Findings about the heat credits further down are
  // reported but leave ok unchanged.
  const bool ok = !Pruefe(kAnteilZeilen, p);
  // The credits are checked for residential buildings only; for others the function ends with the
  // result of the area sums.
  if (!v->IsWohngebaeude()) return ok;
  // Runs the same procedure twice, first for the hot-water lines and then for the ventilation
  // lines, each with its own table of sums.
  for (int art = 0; art < 2; ++art) {
    const bool trinkwasser = art == 0;
    std::vector<sGutschrift> tabelle;
    for (int h = 0; h < v->GetHeizungStrangAnzahl(); ++h) {
      CKalmHeizungStrang* hz = v->GetHeizungStrang(h);
      if (hz == nullptr) continue;
      const CStrangBeziehungen liste = trinkwasser ? hz->GetTwBeziehungenWirksam() : hz->GetLuBeziehungenWirksam();
      for (int i = 0; i < liste.GetCount(); ++i) {
        int nummer = 0;
        double anteil = 0.0;
        liste.Get(i, nummer, anteil);
        // Adds up across all heating lines, so a line credited with 0.6 in one and 0.4 in another
        // reaches the required 1.0.
        Addiere(tabelle, nummer, anteil);
      }
    }
    const int n = trinkwasser ? v->GetTrinkwasserStrangAnzahl() : v->GetLueftungStrangAnzahl();
    for (int i = 0; i < n; ++i) {
      const CProElement* s = trinkwasser ? static_cast<const CProElement*>(v->GetTrinkwasserStrang(i))
                                         : static_cast<const CProElement*>(v->GetLueftungStrang(i));
      // Brings in the lines that no heating line refers to, so that they are reported with 0.0 %.
      // This matches because the relations identify lines by the same number as GetPin.
      if (s != nullptr) Addiere(tabelle, s->GetPin(), 0.0);
    }
    for (const sGutschrift& g : tabelle) {
      CProElement* element = htPrj()->GetPinel(g.nummer);
      if (element == nullptr) continue;
      // The cast yields null for an element of another type, which IstAktiveLueftung answers with
      // false, so it is skipped like an inactive line.
      if (!trinkwasser && !IstAktiveLueftung(dynamic_cast<CKalmLueftungStrang*>(element))) continue;
      p.summe = g.summe;
      Pruefe(trinkwasser ? kGutschriftTwZeile : kGutschriftLuZeile, p);
    }
  }
  return ok;
}

bool CheckDiagrammAnlagenEinstellung(CKalmVariante* v, bool quiet) {
  if (v == nullptr || v->m_bIstReferenz || v->GetAnlagenVerfahren() != 3) return true;
  const CKalmEpDiagramm* d = v->GetAktuellesDiagramm();
  if (d == nullptr) return true;
  const bool alt = v->IsAltanlage();
  // Each bit restricts a diagram to one kind of installation, and the test looks for the bit of
  // the opposite kind. A diagram with neither bit fits both kinds, one with both bits fits none.
  const bool passt = alt ? (d->FilterFlags & kFilterNeu) == 0 : (d->FilterFlags & kFilterAlt) == 0;
  if (passt) return true;
  // With quiet set, the caller learns of the mismatch by the return value alone and no message is
  // raised.
  if (quiet) return false;
  sPruefung p = Kontext(v);
  p.text1 = alt ? L"Altanlage" : L"Neuanlage";
  Pruefe(kDiagrammZeile, p);
  return false;
}

bool CheckInstallationPlausibility(CKalmVariante* v) {
  if (v == nullptr || v->IsBestandsnachweis(nullptr) != 0) return true;
  const double A_N = v->GetAN(false);
  const int verfahren = v->GetAnlagenVerfahren();
  // The answer is true on every path; the findings reach the user as messages, so the return value
  // does not tell whether there were any.
  if (verfahren != 2 && verfahren != 3) return true;
  CArray<CKalmTrinkwasserStrang*, CKalmTrinkwasserStrang*> tw;
  CArray<CKalmLueftungStrang*, CKalmLueftungStrang*> lu;
  CArray<CKalmHeizungStrang*, CKalmHeizungStrang*> hz;
  // Method 2 takes the lines from the variant's lists, which may yield null entries that the loops
  // below skip. Method 3 takes at most one line of each kind from the current diagram; without a
  // diagram the lists stay empty and nothing is checked.
  if (verfahren == 2) {
    for (int i = 0; i < v->GetTrinkwasserStrangAnzahl(); ++i) tw.Add(v->GetTrinkwasserStrang(i));
    for (int i = 0; i < v->GetLueftungStrangAnzahl(); ++i) lu.Add(v->GetLueftungStrang(i));
    for (int i = 0; i < v->GetHeizungStrangAnzahl(); ++i) hz.Add(v->GetHeizungStrang(i));
  } else if (CKalmEpDiagramm* d = v->GetAktuellesDiagramm(); d != nullptr) {
    if (d->pTwStrang != nullptr) tw.Add(d->pTwStrang);
    if (d->pLuStrang != nullptr) lu.Add(d->pLuStrang);
    if (d->pHzStrang != nullptr) hz.Add(d->pHzStrang);
  }
  for (CKalmTrinkwasserStrang* s : tw) {
    if (s == nullptr) continue;
    sPruefung p = Kontext(v);
    p.tw = s;
    // The share of a single line without its Anzahl, unlike in AnteilSumme, so the area limits
    // apply to each of several identical lines on its own.
    p.A = A_N * s->Anteil;
    Pruefe(kTrinkwasserZeilen, p);
  }
  for (CKalmLueftungStrang* s : lu) {
    if (!IstAktiveLueftung(s)) continue;
    sPruefung p = Kontext(v);
    p.lu = s;
    p.A = A_N * s->Anteil;
    p.geraet = FindLuErzeuger(s->LuErzeugerId);
    Pruefe(kLueftungZeilen, p);
  }
  for (CKalmHeizungStrang* s : hz) {
    if (s == nullptr) continue;
    sPruefung p = Kontext(v);
    p.hz = s;
    p.A = A_N * s->Anteil;
    // Prepared for the text of Z7 and rounded as in HzZ7, so the printed figures are the ones that
    // were compared.
    p.x1 = AufZehntel(s->GetMindestKollektorflaeche());
    p.x2 = AufZehntel(s->GetKollektorflaeche());
    Pruefe(kHeizungZeilen, p);
  }
  CheckEvaluationBasis(v, hz, tw);
  return true;
}

void CheckEvaluationBasis(CKalmVariante* v, const CArray<CKalmHeizungStrang*, CKalmHeizungStrang*>& hz,
                          const CArray<CKalmTrinkwasserStrang*, CKalmTrinkwasserStrang*>& tw) {
  if (v == nullptr || v->m_bIstReferenz) return;
  const double A_N = v->GetAN(false);
  for (CKalmTrinkwasserStrang* s : tw) {
    if (s == nullptr) continue;
    sPruefung p = Kontext(v);
    p.tw = s;
    Pruefe(kBasisTwZeile, p);
  }
  for (CKalmHeizungStrang* L : hz) {
    // The remaining rows concern heating lines whose base energy carrier is treated like a fuel
    // cell; other lines are passed over here.
    if (L == nullptr || !KwkTraeger(L->GrundEnergietraeger)) continue;
    sPruefung p = Kontext(v);
    p.hz = L;
    p.A = A_N * L->Anteil;
    p.x1 = L->VorlaufTemperatur;
    p.x2 = L->RuecklaufTemperatur;
    for (const sPruefZeile& z : kBasisHzZeilen) {
      if (!z.bedingung(p)) continue;
      // The row about the buffer prints the catalogue volume through x1, which in p holds the flow
      // temperature for P6. Working on a copy leaves p intact for the other rows.
      sPruefung q = p;
      // The pointer is not null here because HzPufferAbweichend has just found the product. A new
      // StrangWert row in this table needs a condition that guarantees the same.
      if (z.argumente == enArgumente::StrangWert) q.x1 = L->FindSpeicherProdukt()->Volumen;
      Melde(z, q);
    }
    CKalmTrinkwasserStrang* D = nullptr;
    for (CKalmTrinkwasserStrang* s : tw) {
      // The link is stored in the hot-water line, so it has to be searched from that side. If
      // several lines refer to L, the last one is examined.
      if (s != nullptr && s->GetHeizungStrang() == L) D = s;
    }
    if (D == nullptr) {
      Pruefe(kBasisP8Zeile, p);
      // Without a hot-water line the rows about D have nothing to read, so the loop goes on to the
      // next heating line after reporting P8.
      continue;
    }
    // A new context instead of p: with hz set, StrangName would return the heating line's name in
    // texts that are meant to name D.
    sPruefung d = Kontext(v);
    d.tw = D;
    const CKalmSpeicher* katalog = KatalogSpeicher(*D);
    // The 0.0 does not reach a message, since the row that prints x1 holds only if a catalogue
    // entry exists.
    d.x1 = katalog != nullptr ? katalog->Volumen : 0.0;
    Pruefe(kBasisDZeilen, d);
  }
}

bool CheckElektroSpeicherheizung(CKalmVariante* v) {
  if (v == nullptr) return true;
  for (int h = 0; h < v->GetHeizungStrangAnzahl(); ++h) {
    CKalmHeizungStrang* hz = v->GetHeizungStrang(h);
    if (hz == nullptr) continue;
    const CWaermeuebergabeSystem* system = GetWaermeuebergabeSystem(hz->WaermeuebergabeSystem);
    if (system == nullptr || system->Id != kSystemSpeicherheizung) continue;
    const CStrangBeziehungen liste = hz->GetLuBeziehungenWirksam();
    bool zugeordnet = false;
    for (int i = 0; i < liste.GetCount() && !zugeordnet; ++i) {
      CKalmLueftungStrang* lu = nullptr;
      double anteil = 0.0;
      liste.GetLueftungStrang(i, lu, anteil);
      // A relation with a share of zero does not count as an assignment, and neither does one to
      // an inactive line.
      if (std::fabs(anteil) <= kEps || !IstAktiveLueftung(lu)) continue;
      const CluErzeuger* geraet = FindLuErzeuger(lu->LuErzeugerId);
      // The storage heating needs a device that handles supply air; a pure extract device or an
      // unknown one leaves the search going. The first suitable line ends it.
      zugeordnet = geraet != nullptr && geraet->Art != CluErzeuger::kAbluft;
    }
    // Reports once per storage-heating line lacking such a device. The row stays silent for the
    // reference variant, and the function answers true either way.
    if (!zugeordnet) Pruefe(kSpeicherheizungZeile, Kontext(v));
  }
  return true;
}
