// The heating line: fields, setters, lookups, its node "HzStrang", the diagram line and
// the description.
#include "calc/strang_heizung.h"

#include <algorithm>
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/strang_trinkwasser.h"
#include "calc/strang_variante.h"
#include "calc/thermostat_knoten.h"
#include "calc/uebergabesystem.h"
#include "catalogues/strang_erzeuger.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/brennstoff.h"
#include "model/textfunktionen.h"

using kalm::calc::detail::AttributSchreiber;
using kalm::calc::detail::ReadBeziehungen;
using kalm::calc::detail::WriteBeziehungen;

IMPLEMENT_DYNCREATE(CKalmHeizungStrang, CKalmStrangElement)

namespace {

// Both the writer and the name check in setProNode use this text, so changing it makes nodes saved
// earlier unreadable.
constexpr const wchar_t* kKennung = L"HzStrang";
constexpr int kIconHeizung = 32;

// Rounds to one decimal, halves upwards: 12.36 gives floor(124.1) / 10 = 12.4, and 12.34 gives
// floor(123.9) / 10 = 12.3.
double Runde1(double x) { return std::floor(x * 10.0 + 0.5) / 10.0; }

}  // namespace

CKalmHeizungStrang::CKalmHeizungStrang(CProElement* owner)
    : CKalmStrangElement(kTypHeizungStrang, owner),
      GrundErzeuger(kGruppeDinProdukte, 2),
      SpitzenErzeuger(kGruppeDinProdukte, 0),
      Pufferspeicher(kGruppeDinProdukte, 0),
      ThermostatVentil(0, 1),
      ThermostatKopf(&ThermostatVentil, 1) {
  // A list of kind 0 finds no lines in the variant, so the kinds must be set before anything fills
  // or writes the lists.
  m_TwBeziehungen.SetTyp(kBeziehungTrinkwasser);
  m_LuBeziehungen.SetTyp(kBeziehungLueftung);
  SetBerechnungNoetig();
}

CKalmHeizungStrang::~CKalmHeizungStrang() = default;

// Goes through the node instead of copying members, so what the node lacks (Ergebnis,
// ErzeugerWaerme, Texte) is not carried over. The relations arrive filled, even where the source's
// own list is empty.
CKalmHeizungStrang& CKalmHeizungStrang::operator=(const CKalmHeizungStrang& quelle) {
  if (&quelle == this) return *this;
  // The source writes its full node (filling an empty relation list, as saving does).
  UebernimmKnoten(quelle.getProNode());
  return *this;
}

LPCTSTR CKalmHeizungStrang::getProKennung() const { return kKennung; }

CProNodeBase* CKalmHeizungStrang::getProNode() const {
  // Writing fills an empty relation list, as saving does.
  return const_cast<CKalmHeizungStrang*>(this)->WriteProNode();
}

// The lists refer to lines by project number. Without this step a line copied along with its
// variant would go on taking credits from the lines of the original.
void CKalmHeizungStrang::PostCopy() {
  NummernDerKopien(m_TwBeziehungen);
  NummernDerKopien(m_LuBeziehungen);
}

int CKalmHeizungStrang::GetIconIndex() { return kIconHeizung; }

// Marks on two levels, the line's own results and the variant's installation. It compares nothing,
// so a setter calls it only after it has found a difference, or where it means to mark in any
// case.
void CKalmHeizungStrang::Markiere() {
  SetBerechnungNoetig();
  MeldeAnlageGeaendert();
}

void CKalmHeizungStrang::SetAnzahl(int anzahl) {
  if (Anzahl == anzahl) return;
  Markiere();
  Anzahl = anzahl;
}

void CKalmHeizungStrang::SetAnteil(double anteil) {
  // What StrangGleich takes as equal is dropped: the old value stays and nothing is recalculated.
  if (StrangGleich(Anteil, anteil)) return;
  Markiere();
  Anteil = anteil;
}

// The setters compare, mark, then store.
void CKalmHeizungStrang::SetWaermeuebergabeSystem(int id) {
  const CWaermeuebergabeSystem* neu = GetWaermeuebergabeSystem(id);
  // Additional fans exist only with a central system, so an unknown or decentral one switches them
  // off. This happens even when id is already the current system, since the comparison comes
  // afterwards in Setze.
  if (neu == nullptr || neu->Zentral == 0) SetZusatzVentilatoren(false);
  Setze(WaermeuebergabeSystem, id);
}

void CKalmHeizungStrang::SetVerteilungHorizontal(int wert) { Setze(VerteilungHorizontal, wert); }
void CKalmHeizungStrang::SetVerteilungVertikal(int wert) { Setze(VerteilungVertikal, wert); }

// The result tells the caller whether the value was stored and the line marked.
bool CKalmHeizungStrang::SetVorlaufTemperatur(const double& wert) {
  if (StrangGleich(VorlaufTemperatur, wert)) return false;
  Markiere();
  VorlaufTemperatur = wert;
  return true;
}

bool CKalmHeizungStrang::SetRuecklaufTemperatur(const double& wert) {
  if (StrangGleich(RuecklaufTemperatur, wert)) return false;
  Markiere();
  RuecklaufTemperatur = wert;
  return true;
}

void CKalmHeizungStrang::SetZusatzVentilatoren(bool wert) { Setze(ZusatzVentilatoren, wert ? 1 : 0); }
void CKalmHeizungStrang::SetSpeicherAufstellung(int wert) { Setze(SpeicherAufstellung, wert); }
void CKalmHeizungStrang::SetPumpenRegelung(int wert) { Setze(PumpenRegelung, wert); }
void CKalmHeizungStrang::SetGrundErzeugerGruppe(int gruppe) { Setze(GrundErzeugerGruppe, gruppe); }
void CKalmHeizungStrang::SetGrundErzeugerAusserhalb(bool wert) { Setze(GrundErzeugerAusserhalb, wert ? 1 : 0); }
void CKalmHeizungStrang::SetSpitzenErzeugerAusserhalb(bool wert) {
  Setze(SpitzenErzeugerAusserhalb, wert ? 1 : 0);
}
void CKalmHeizungStrang::SetGrundEnergietraeger(int flag) { Setze(GrundEnergietraeger, flag); }
void CKalmHeizungStrang::SetSpitzenEnergietraeger(int flag) { Setze(SpitzenEnergietraeger, flag); }

void CKalmHeizungStrang::SetSolarUnterstuetzung(bool wert) {
  const int neu = wert ? 1 : 0;
  if (SolarUnterstuetzung == neu) return;
  Markiere();
  // Only the mode is reset here; the three shares keep their values at this point.
  DeckungsModus = kDeckungAutomatisch;
  SolarUnterstuetzung = neu;
}

// The same product returns at once, so a pump setting chosen by hand survives choosing the
// generator again.
void CKalmHeizungStrang::SetGrundErzeuger(const CKalmErzeuger& erzeuger) {
  if (GrundErzeuger.IsSame(erzeuger)) return;
  Markiere();
  DeckungsModus = kDeckungAutomatisch;
  GrundErzeuger.Assign(erzeuger);
  // A built-in pump forces kPumpeImErzeuger. When the next generator has none, the setting falls
  // back to regulated, not to the earlier choice: unregulated (1) becomes 2 and then 0. An
  // unregulated pump stays as it is between two generators without a built-in one. The field is
  // assigned directly because the line is already marked.
  if (GrundErzeuger.GetUmwaelzpumpeImErzeuger() > 0) {
    PumpenRegelung = kPumpeImErzeuger;
  } else if (PumpenRegelung == kPumpeImErzeuger) {
    PumpenRegelung = kPumpeGeregelt;
  }
}

void CKalmHeizungStrang::SetSolarAnteil(double x) {
  if (StrangGleich(SolarAnteil, x)) return;
  Markiere();
  SetzeDeckungsAnteil(SolarAnteil, SpitzenAnteil, GrundAnteil, x);
}

// Mirror image of SetSolarAnteil: here the solar share is the fixed one and the basic share again
// takes the rest.
void CKalmHeizungStrang::SetSpitzenlastAnteil(double x) {
  if (StrangGleich(SpitzenAnteil, x)) return;
  Markiere();
  SetzeDeckungsAnteil(SpitzenAnteil, SolarAnteil, GrundAnteil, x);
}

// Lists are not compared, so passing an equal one also invalidates the results.
void CKalmHeizungStrang::SetTwBeziehungen(const CStrangBeziehungen& liste) {
  Markiere();
  m_TwBeziehungen = liste;
}

void CKalmHeizungStrang::SetLuBeziehungen(const CStrangBeziehungen& liste) {
  Markiere();
  m_LuBeziehungen = liste;
}

// The fill is stored in the line but marks nothing, and neither does a change made through the
// returned reference. An edit that must lead to a new calculation goes through SetTwBeziehungen.
CStrangBeziehungen& CKalmHeizungStrang::GetTwBeziehungen(bool bFuellen) {
  if (bFuellen) m_TwBeziehungen.FillLeer(StrangVariante(this));
  return m_TwBeziehungen;
}

CStrangBeziehungen& CKalmHeizungStrang::GetLuBeziehungen() {
  m_LuBeziehungen.FillLeer(StrangVariante(this));
  return m_LuBeziehungen;
}

// For const callers: the fill happens in the returned copy.
CStrangBeziehungen CKalmHeizungStrang::GetTwBeziehungenWirksam() const {
  return m_TwBeziehungen.Wirksam(StrangVariante(this));
}

CStrangBeziehungen CKalmHeizungStrang::GetLuBeziehungenWirksam() const {
  return m_LuBeziehungen.Wirksam(StrangVariante(this));
}

double CKalmHeizungStrang::GetGrundErzeugerLeistung(double A, bool bBerechnet) const {
  if (bBerechnet || !FilterGrundErzeuger.IsGesetzt()) return CalcHeizleistung(A);
  return FilterGrundErzeuger.Wert;
}

// Without a user's value this is the design output for the whole of A, as for the basic generator;
// SpitzenAnteil does not reduce it.
double CKalmHeizungStrang::GetSpitzenErzeugerLeistung(double A, bool bBerechnet) const {
  if (bBerechnet || !FilterSpitzenErzeuger.IsGesetzt()) return CalcHeizleistung(A);
  return FilterSpitzenErzeuger.Wert;
}

// The order decides: the user's volume first, then the rule for installations before 1995, then
// the formula.
double CKalmHeizungStrang::GetSpeichervolumen(double A, bool bBerechnet) {
  if (!bBerechnet && FilterSpeicher.IsGesetzt()) return FilterSpeicher.Wert;
  CStrangVariante* v = StrangVariante(this);
  // This branch works with the variant's own A_N and ignores the parameter A.
  if (v != nullptr && v->IsAnlageVor1995()) return CalcSpeichervolumenBestand(v->GetBaujahrAnlage(), v->GetAN(true), -1.0);
  // For A = 150 m² this gives about 133 l. The guard returns 0 for a negative area, for which pow
  // with a fractional exponent would give NaN.
  return A > 0.0 ? 4.0 * std::pow(A, 0.7) : 0.0;
}

CWaermeuebergabeSystem* CKalmHeizungStrang::GetUebergabeSystem() const { return GetWaermeuebergabeSystem(WaermeuebergabeSystem); }

// A system id the catalogue does not know counts as decentral.
bool CKalmHeizungStrang::IsZentral() const {
  const CWaermeuebergabeSystem* s = GetUebergabeSystem();
  return s != nullptr && s->Zentral != 0;
}

// The system is recognised by the exact wording of its control text. Rewording that text in the
// catalogue would drop the thermostat products from the description.
bool CKalmHeizungStrang::IsRegelventilSystem(const CWaermeuebergabeSystem* s) {
  return s != nullptr && s->Zentral != 0 &&
         (s->Regelung == L"Regelventile mit Auslegungsproportionalbereich: 2 Kelvin" ||
          s->Regelung == L"Regelventile mit Auslegungsproportionalbereich: 1 Kelvin");
}

// Returns the catalogue's own entry, not a copy; the first with that id wins.
CKalmErzeugerGruppe* CKalmHeizungStrang::FindErzeugerGruppe(int id) {
  for (CKalmErzeugerGruppe* g : g_ErzeugerGruppen) {
    if (g->GruppenId == id) return g;
  }
  return nullptr;
}

CKalmSpeicherGruppe* CKalmHeizungStrang::FindSpeicherGruppe() const {
  for (CKalmSpeicherGruppe* g : g_SpeicherGruppen) {
    if (g->GruppenId == SpeicherGruppe) return g;
  }
  return nullptr;
}

// The stored buffer is matched against the products of its group with IsSame. Null therefore also
// means that a buffer is present but its group does not list it, and callers must allow for that.
CKalmSpeicher* CKalmHeizungStrang::FindSpeicherProdukt() const {
  const CKalmSpeicherGruppe* g = FindSpeicherGruppe();
  if (g == nullptr) return nullptr;
  for (CKalmSpeicher* s : g->Produkte) {
    if (s->IsSame(Pufferspeicher)) return s;
  }
  return nullptr;
}

CKalmPrItem* CKalmHeizungStrang::GetThermostatProdukt() const {
  for (CKalmPrItem* familie : g_ThermostatGruppen) {
    if (familie->Id == ThermostatProduktId) return familie;
  }
  return nullptr;
}

// Compares generators by type and the buffer by its presence, so different products can still form
// the same installation. Count, shares, energy carriers and filters do not matter. The
// temperatures must match exactly, without the tolerance their setters use.
bool CKalmHeizungStrang::IsGleicheAnlage(const CKalmHeizungStrang* o) const {
  if (o == nullptr) return false;
  return WaermeuebergabeSystem == o->WaermeuebergabeSystem && VerteilungHorizontal == o->VerteilungHorizontal &&
         VerteilungVertikal == o->VerteilungVertikal && ZusatzVentilatoren == o->ZusatzVentilatoren &&
         IsPufferspeicherVorhanden() == o->IsPufferspeicherVorhanden() &&
         SpeicherAufstellung == o->SpeicherAufstellung && GrundErzeuger.ErzeugerTyp == o->GrundErzeuger.ErzeugerTyp &&
         SpitzenErzeuger.ErzeugerTyp == o->SpitzenErzeuger.ErzeugerTyp &&
         GrundErzeugerAusserhalb == o->GrundErzeugerAusserhalb &&
         SpitzenErzeugerAusserhalb == o->SpitzenErzeugerAusserhalb && SolarUnterstuetzung == o->SolarUnterstuetzung &&
         VorlaufTemperatur == o->VorlaufTemperatur && RuecklaufTemperatur == o->RuecklaufTemperatur;
}

// Finds the hot-water line whose solar system also serves the heating. Null means that there is
// none and the collector area has to be derived from A_N.
CKalmTrinkwasserStrang* CKalmHeizungStrang::FindSolarTwStrang() const {
  CStrangVariante* v = StrangVariante(this);
  if (v == nullptr) return nullptr;
  CKalmTrinkwasserStrang* tw = nullptr;
  if (v->GetAnlagenVerfahren() == 3) {
    tw = v->GetDiagrammTrinkwasserStrang();
  } else if (v->GetAnlagenVerfahren() == 2 && v->GetTrinkwasserStrangAnzahl() == 1) {
    // With several hot-water lines it would be open which one is meant, so this method accepts a
    // single one only.
    tw = v->GetTrinkwasserStrang(0);
  }
  // Id 0 means the hot-water line has no solar system.
  if (tw == nullptr || tw->Solaranlage.Id == 0) return nullptr;
  return tw;
}

double CKalmHeizungStrang::GetKollektorflaeche() const {
  if (SolarUnterstuetzung == 0) return 0.0;
  if (CKalmTrinkwasserStrang* tw = FindSolarTwStrang()) return tw->GetKollektorflaeche();
  CStrangVariante* v = StrangVariante(this);
  // Fallback on this line's part of the area: A_N = 200 m² with a share of 0.5 is calculated for
  // 100 m². The count of identical lines does not enter.
  return v != nullptr ? KollektorflaecheTrinkwasser(false, v->GetAN(true) * Anteil) : 0.0;
}

// Differs from GetKollektorflaeche only when a hot-water line is found, where it takes the
// calculated area. In the fallback both give the same figure, so the description cannot report too
// small an area there.
double CKalmHeizungStrang::GetMindestKollektorflaeche() const {
  if (SolarUnterstuetzung == 0) return 0.0;
  if (CKalmTrinkwasserStrang* tw = FindSolarTwStrang()) return tw->CalcKollektorflaeche();
  CStrangVariante* v = StrangVariante(this);
  return v != nullptr ? KollektorflaecheTrinkwasser(false, v->GetAN(true) * Anteil) : 0.0;
}

// The attributes hold bare values without names, so each list of values must keep the order in
// which setProNode reads it. A value inserted in the middle would shift all later ones when an
// older project is read.
CProNodeBase* CKalmHeizungStrang::WriteProNode() {
  CProNodeBase* knoten = CProElement::getProNode();
  knoten->SetName(kKennung);
  kalm::calc::detail::WriteItemdata(*this, Anzahl, *knoten);
  {
    AttributSchreiber a(L"Strangdata");
    a << Anteil << WaermeuebergabeSystem << VerteilungHorizontal << VerteilungVertikal << VorlaufTemperatur
      << RuecklaufTemperatur << ZusatzVentilatoren << PumpenRegelung << SolarUnterstuetzung << GrundErzeugerAusserhalb
      << SpitzenErzeugerAusserhalb << SpeicherAufstellung << DeckungsModus << GrundAnteil << SpitzenAnteil
      << SolarAnteil;
    a.In(*knoten);
  }
  {
    AttributSchreiber a(L"Beziehungen");
    // Writes the filled copies. If the list is empty and the variant's last hot-water line has
    // number 42, the node holds 42 with share 1.0; a line read from it then has that relation as a
    // fixed entry, while this line's list stays empty.
    WriteBeziehungen(a, GetTwBeziehungenWirksam());
    WriteBeziehungen(a, GetLuBeziehungenWirksam());
    a.In(*knoten);
  }
  {
    AttributSchreiber a(L"FILTER");
    a << FilterGrundErzeuger.Wert << FilterGrundErzeuger.Unten << FilterGrundErzeuger.Oben
      << FilterSpitzenErzeuger.Wert << FilterSpitzenErzeuger.Unten << FilterSpitzenErzeuger.Oben << FilterSpeicher.Wert
      << FilterSpeicher.Unten << FilterSpeicher.Oben;
    a.In(*knoten);
  }
  {
    AttributSchreiber a(L"Geraete");
    (a << GrundErzeugerGruppe << SpitzenErzeugerGruppe << SpeicherGruppe << ThermostatProduktId << GrundEnergietraeger
       << SpitzenEnergietraeger)
        .In(*knoten);
  }
  // Both generators are of the same class; the flag tells their nodes apart and must match the one
  // given to ReadNode.
  knoten->AddChild(GrundErzeuger.WriteNode(true));
  knoten->AddChild(SpitzenErzeuger.WriteNode(false));
  knoten->AddChild(Pufferspeicher.WriteNode());
  knoten->AddChild(WriteThermostatVentilNode(ThermostatVentil));
  knoten->AddChild(WriteThermostatKopfNode(ThermostatKopf));
  // Hands back what m_Behalten took up when the line was read, after the line's own attributes and
  // children.
  m_Behalten.WriteAttribute(*knoten);
  m_Behalten.WriteKnoten(*knoten);
  return knoten;
}

bool CKalmHeizungStrang::setProNode(CProNodeBase* node, bool bNummer) {
  // The check comes before any change, so a refused node leaves the line as it was and still
  // belongs to the caller. UebernimmKnoten relies on this when it deletes.
  if (node == nullptr || node->GetName() != kKennung) return false;
  // A node without relations must give empty lists, not the old ones. The other fields have no
  // such reset: one whose attribute is missing keeps its present value.
  m_TwBeziehungen.RemoveAll();
  m_LuBeziehungen.RemoveAll();
  // True claims the attribute for this line; false reports a name it does not know.
  auto liesAttribut = [&](const CString& name, CProAttBase& leser) {
    if (name == L"Strangdata") {
      leser.getSubString(Anteil);
      leser.getSubString(WaermeuebergabeSystem);
      leser.getSubString(VerteilungHorizontal);
      leser.getSubString(VerteilungVertikal);
      leser.getSubString(VorlaufTemperatur);
      leser.getSubString(RuecklaufTemperatur);
      leser.getSubString(ZusatzVentilatoren);
      leser.getSubString(PumpenRegelung);
      leser.getSubString(SolarUnterstuetzung);
      leser.getSubString(GrundErzeugerAusserhalb);
      leser.getSubString(SpitzenErzeugerAusserhalb);
      leser.getSubString(SpeicherAufstellung);
      leser.getSubString(DeckungsModus);
      leser.getSubString(GrundAnteil);
      leser.getSubString(SpitzenAnteil);
      leser.getSubString(SolarAnteil);
    } else if (name == L"Beziehungen") {
      // Both lists stand in one attribute, hot water first. The second read starts where the first
      // one stopped, so the two calls cannot be exchanged.
      ReadBeziehungen(leser, m_TwBeziehungen);
      ReadBeziehungen(leser, m_LuBeziehungen);
    } else if (name == L"FILTER") {
      leser.getSubString(FilterGrundErzeuger.Wert);
      leser.getSubString(FilterGrundErzeuger.Unten);
      leser.getSubString(FilterGrundErzeuger.Oben);
      leser.getSubString(FilterSpitzenErzeuger.Wert);
      leser.getSubString(FilterSpitzenErzeuger.Unten);
      leser.getSubString(FilterSpitzenErzeuger.Oben);
      leser.getSubString(FilterSpeicher.Wert);
      leser.getSubString(FilterSpeicher.Unten);
      leser.getSubString(FilterSpeicher.Oben);
    } else if (name == L"Geraete") {
      leser.getSubString(GrundErzeugerGruppe);
      leser.getSubString(SpitzenErzeugerGruppe);
      leser.getSubString(SpeicherGruppe);
      leser.getSubString(ThermostatProduktId);
      leser.getSubString(GrundEnergietraeger);
      leser.getSubString(SpitzenEnergietraeger);
    } else {
      return false;
    }
    return true;
  };
  // The readers are tried in turn and the first to accept the child ends the chain, so a child is
  // read into one member at most.
  auto liesKind = [&](CProNodeBase* kind) {
    return GrundErzeuger.ReadNode(kind, true) || SpitzenErzeuger.ReadNode(kind, false) ||
           Pufferspeicher.ReadNode(kind) || ReadThermostatVentilNode(ThermostatVentil, kind) ||
           ReadThermostatKopfNode(ThermostatKopf, kind);
  };
  kalm::calc::detail::LiesStrangKnoten(*this, node, bNummer, Anzahl, m_Behalten, liesAttribut, liesKind);
  // Needs the groups from the attribute "Geraete" and the generators from the child nodes, so it
  // can run only after the whole node has been read.
  SetFehlendeStrangErzeuger(GrundErzeugerGruppe, GrundErzeuger, SpitzenErzeugerGruppe, SpitzenErzeuger);
  return true;
}

// Field 0 is the tag and field 1 is not used. The method expects a newly built line: it marks
// nothing, and a catalogue line without a buffer leaves Pufferspeicher untouched.
void CKalmHeizungStrang::ReadDiagrammZeile(const wchar_t* zeile) {
  const CTextFelder feld(zeile != nullptr ? zeile : L"", L":");
  // Text that is not a number reads as 0.
  auto ganz = [&feld](int n) { return _wtoi(feld(n)); };
  auto dez = [&feld](int n) { return _wtof(feld(n)); };

  // The catalogue line carries no share, so the diagram's heating line covers the whole area.
  Anteil = 1.0;
  WaermeuebergabeSystem = ganz(2);
  VerteilungHorizontal = ganz(3);
  VerteilungVertikal = ganz(4);
  // Design flow/return temperatures of the temperature codes 0..3 [°C].
  static constexpr double kTemperaturen[4][2] = {{90, 70}, {70, 55}, {55, 45}, {35, 28}};
  // Index of the first field after the temperatures. A code takes one field, a written-out pair
  // two, and everything that follows shifts with it.
  int k = 6;
  const int code = ganz(5);
  // Field 5 = 1 gives 70/55 °C with the fans in field 6; fields 5 and 6 = 60 and 40 give that pair
  // with the fans in field 7. A flow temperature from 0 to below 4 °C would be taken for a code.
  if (code >= 0 && code <= 3) {
    VorlaufTemperatur = kTemperaturen[code][0];
    RuecklaufTemperatur = kTemperaturen[code][1];
  } else {
    VorlaufTemperatur = dez(5);
    RuecklaufTemperatur = dez(6);
    k = 7;
  }
  ZusatzVentilatoren = ganz(k);
  const int puffer = ganz(k + 1);
  SpeicherAufstellung = ganz(k + 2);
  PumpenRegelung = ganz(k + 3);
  // Groups and ids go into local variables first because MapLegacyCodes may replace them before
  // they are stored.
  int grundGruppe = ganz(k + 4);
  int spitzenGruppe = ganz(k + 5);
  int grundId = ganz(k + 6);
  int spitzenId = ganz(k + 7);
  GrundErzeugerAusserhalb = ganz(k + 8);
  SpitzenErzeugerAusserhalb = ganz(k + 9);
  SolarUnterstuetzung = ganz(k + 10);
  GrundEnergietraeger = ganz(k + 11);
  SpitzenEnergietraeger = ganz(k + 12);
  DeckungsModus = ganz(k + 13);
  GrundAnteil = dez(k + 14);
  SpitzenAnteil = dez(k + 15);
  SolarAnteil = dez(k + 16);

  // The catalogue's 1 for outside becomes 3, the value this field uses for the cellar.
  if (SpeicherAufstellung == 1) SpeicherAufstellung = 3;
  // The catalogue tells only whether there is a buffer, not which one, so entry 1 of the DIN
  // products stands in for it.
  if (puffer != 0) {
    Pufferspeicher.SetFromKatalog(kGruppeDinProdukte, 1);
    SpeicherGruppe = kGruppeDinProdukte;
  }
  if (SpeicherGruppe == 0) SpeicherGruppe = kGruppeDinProdukte;
  // Must run before the lines below: the stored group and the catalogue lookup both need the
  // translated pair.
  MapLegacyCodes(grundGruppe, grundId);
  MapLegacyCodes(spitzenGruppe, spitzenId);
  GrundErzeugerGruppe = grundGruppe;
  SpitzenErzeugerGruppe = spitzenGruppe;
  GrundErzeuger.SetFromKatalog(grundGruppe, grundId);
  SpitzenErzeuger.SetFromKatalog(spitzenGruppe, spitzenId);
}

// Empties out, fills it and returns the same string. A_N and the energy carriers come from the
// variant passed in, the collector areas from the variant that owns the line.
CString& CKalmHeizungStrang::GetBeschreibung(CString& out, CKalmVariante* variante) {
  CStrangVariante* v = StrangVariante(variante);
  out.Empty();
  CString t;
  // The area of all identical lines together: A_N = 400 m², share 0.25 and count 2 give 200.0 m².
  // Without a variant it shows 0.0.
  t.Format(KalmText("Nutzfläche AN: %.1f m².\n"), (v != nullptr ? v->GetAN(true) : 0.0) * Anteil * Anzahl);
  out += t;

  const CWaermeuebergabeSystem* system = GetUebergabeSystem();
  if (system != nullptr) {
    for (const CString* s : {&system->System, &system->Flaeche, &system->Anordnung, &system->Regelung}) {
      out += *s;
      out += L". ";
    }
  }
  // Valve and head are named only when the system is controlled by such valves and a product was
  // chosen; a product left over from an earlier system stays out of the text.
  if (IsRegelventilSystem(system) && ThermostatProduktId != 0) {
    out += ThermostatVentil.Name + L" + " + ThermostatKopf.Name + L". ";
  }
  const CString innerhalb = KalmText("Aufstellung innerhalb der thermischen Hülle. ");
  const CString ausserhalb = KalmText("Aufstellung außerhalb der thermischen Hülle. ");
  if (IsZentral()) {
    out += KalmText("Zentrales System. ");
    // The g format drops trailing zeros: 55.0 appears as 55 and 52.5 as 52.5.
    t.Format(KalmText("%1g/%1g°C-Auslegung. "), VorlaufTemperatur, RuecklaufTemperatur);
    out += t;
    // A buffer the catalogue does not list is left out of the text, as is one without an id.
    const CKalmSpeicher* puffer = IsPufferspeicherVorhanden() ? FindSpeicherProdukt() : nullptr;
    if (puffer != nullptr) {
      out += KalmText("Heizungspufferspeicher: ") + puffer->GetBeschreibung();
      // Only 0 is inside; cellar (3) and roof (2) both read as outside.
      out += SpeicherAufstellung == 0 ? innerhalb : ausserhalb;
    }
    out += KalmText(VerteilungHorizontal == 0 ? "Horizontale Verteilung innerhalb der thermischen Hülle. "
                                              : "Horizontale Verteilung außerhalb der thermischen Hülle. ");
    out += KalmText(VerteilungVertikal == 0 ? "Strangleitungen innerhalb der thermischen Hülle. "
                                            : "Strangleitungen außerhalb der thermischen Hülle. ");
    switch (PumpenRegelung) {
      case kPumpeGeregelt:
        out += KalmText("Geregelte Pumpe. ");
        break;
      case kPumpeUngeregelt:
        out += KalmText("Ungeregelte Pumpe. ");
        break;
      case kPumpeImErzeuger:
        out += KalmText("Integrierte Pumpe. ");
        break;
      default:
        break;
    }
  } else {
    out += KalmText("Dezentrales System");
  }

  // Adds nothing without a variant or for a flag that names no carrier. It overwrites the shared
  // buffer t, so a text built there must be appended to out before this is called.
  auto energietraeger = [&](int flag) {
    const CBrennstoff* b = v != nullptr ? v->GetEnergietraeger(flag) : nullptr;
    if (b == nullptr) return;
    t.Format(KalmText(" Energieträger: %s. "), b->Name);
    out += t;
  };
  // Entry 0 is "keine Zusatzheizung" and -1 no entry at all: neither is a peak generator.
  const bool mitSpitze = SpitzenErzeuger.Id > 0;
  // A single generator needs no load share, so the percentage appears only when a peak generator
  // stands beside it.
  if (mitSpitze) {
    t.Format(KalmText(" Grundlast (%.1f%%): "), GrundAnteil * 100.0);
    out += t;
  }
  out += StrangProduktName(GrundErzeuger.Name, L" ") + L". ";
  out += L" " + (GrundErzeugerAusserhalb != 0 ? ausserhalb : innerhalb);
  energietraeger(GrundEnergietraeger);
  if (mitSpitze) {
    t.Format(KalmText(" Spitzenlast (%.1f%%): "), SpitzenAnteil * 100.0);
    // The peak generator is given without its place of installation, unlike the basic one.
    out += t + StrangProduktName(SpitzenErzeuger.Name, L" ") + L". ";
    energietraeger(SpitzenEnergietraeger);
  }

  if (SolarUnterstuetzung != 0) {
    // Both areas are rounded before they are compared, so the choice of text fits the printed
    // figures: 4.04 m² needed and 4.01 m² present both show as 4.0 and bring no warning.
    const double a = Runde1(GetKollektorflaeche());
    const double m = Runde1(GetMindestKollektorflaeche());
    const double p = Runde1(SolarAnteil * 100.0);
    // The 10 % limit is tested on the share itself: 10.01 % is above it, though it shows as 10.0.
    if (SolarAnteil * 100.0 <= 10.0 + kStrangEpsilon) {
      // Both texts take the same three values in the same order (share, minimum area, present
      // area), so a change to the placeholders of one must be made in the other too.
      t.Format(KalmText(m > a ? " Mit solarer Heizungsunterstützung (α = %.1f%%). Mindestkollektorfläche bei "
                                "Solaranteil bis α = 10%%: %.1f m² (aktuell %.1f m²). Bei Unterschreitung der "
                                "Mindestkollektorfläche muss ein gesonderter Nachweis mittels Simulationsrechung "
                                "durchgeführt werden."
                              : " Mit solarer Heizungsunterstützung (α = %.1f%%). Mindestkollektorfläche bei "
                                "Solaranteil bis α = 10%%: %.1f m² (aktuell %.1f m²)."),
               p, m, a);
    } else {
      // Above the limit the areas are left out, since the separate proof is required whatever
      // their size.
      t.Format(KalmText(" Mit solarer Heizungsunterstützung (%.1f%%). Bei einem Solaranteil α > 10%% muss ein "
                        "gesonderter Nachweis mittels Simulationsrechung durchgeführt werden."),
               p);
    }
    out += t;
  }
  return out;
}
