// The hot-water line: fields, setters, the heating-line link, its node "TwStrang", the
// diagram line and the description.
#include "calc/strang_trinkwasser.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/strang_heizung.h"
#include "calc/strang_variante.h"
#include "catalogues/strang_erzeuger.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/brennstoff.h"
#include "model/textfunktionen.h"

using kalm::calc::detail::AttributSchreiber;

// Holds one hot-water line's inputs and answers which generator, storage and carrier are in effect
// for it. GetHeizungStrang is the centre: it turns HeizungStrangNummer into a heating line or
// null, and the getters for generator, storage and carrier fall back to the line's own members on
// null. Setters compare first, then call Markiere, then store, so an unchanged value costs no
// recalculation. Saving, loading and copying share one node whose values are read back by
// position, so getProNode and setProNode must change together. ReadDiagrammZeile fills the same
// fields from catalogue text, and GetBeschreibung turns the values in effect into text.
IMPLEMENT_DYNCREATE(CKalmTrinkwasserStrang, CKalmStrangElement)

namespace {

constexpr const wchar_t* kKennung = L"TwStrang";
constexpr int kIconTrinkwasser = 42;
constexpr int kEinsatzTrinkwasser = 8;  // use bit: the generator may heat drinking water
constexpr double kStandardNeigung = 30.0;       // [°]
constexpr double kStandardAusrichtung = -20.0;  // [°]

// A heating line whose basic generator may heat drinking water.
CKalmHeizungStrang* GeeigneterHeizungStrang(int nummer) {
  // A missing element, an element of another class and a generator without use bit 8 all end in
  // null here. A caller that must tell a deleted line from an unsuitable one has to ask
  // FindElement itself, as GetHeizungStrang does.
  auto* hz = dynamic_cast<CKalmHeizungStrang*>(FindElement(nummer, kTypHeizungStrang));
  if (hz == nullptr || (hz->GetGrundErzeuger()->EinsatzMaske & kEinsatzTrinkwasser) == 0) return nullptr;
  return hz;
}

}  // namespace

CKalmTrinkwasserStrang::CKalmTrinkwasserStrang(CProElement* owner)
    : CKalmStrangElement(kTypTrinkwasserStrang, owner),
      GrundErzeuger(kGruppeDinProdukte, 2),
      SpitzenErzeuger(kGruppeDinProdukte, 0),
      Speicher(kGruppeDinProdukte, 1),
      Solaranlage(kGruppeDinProdukte, 0) {
}

CKalmTrinkwasserStrang::~CKalmTrinkwasserStrang() = default;

// Only what getProNode writes reaches the copy, so a new input field must be added to the node or
// assignment loses it. The self test comes first because the line would otherwise be overwritten
// from its own node.
CKalmTrinkwasserStrang& CKalmTrinkwasserStrang::operator=(const CKalmTrinkwasserStrang& quelle) {
  if (&quelle == this) return *this;
  // The source writes its full node (filling an empty relation list, as saving does).
  UebernimmKnoten(quelle.getProNode());
  return *this;
}

LPCTSTR CKalmTrinkwasserStrang::getProKennung() const { return kKennung; }

void CKalmTrinkwasserStrang::PostCopy() {
  // Only positive values are element numbers; -1 (none) and -2 (automatic) pass through unchanged.
  // Without the translation the copied line would stay tied to the original's heating line.
  if (HeizungStrangNummer > 0) HeizungStrangNummer = NummerDerKopie(HeizungStrangNummer);
}

int CKalmTrinkwasserStrang::GetIconIndex() { return kIconTrinkwasser; }

void CKalmTrinkwasserStrang::Markiere() {
  SetBerechnungNoetig();
  MeldeAnlageGeaendert();
}

void CKalmTrinkwasserStrang::SetAnzahl(int anzahl) {
  if (Anzahl == anzahl) return;
  Markiere();
  Anzahl = anzahl;
}

void CKalmTrinkwasserStrang::SetAnteil(double anteil) {
  // A difference that StrangGleich treats as equal is dropped: Anteil keeps its old value and
  // nothing is marked.
  if (StrangGleich(Anteil, anteil)) return;
  Markiere();
  Anteil = anteil;
}

// Resolves the three forms of the link: -1 gives null, a number from 0 up is a fixed link, and -2
// is looked up anew on each call. It is not const because a fixed link whose element is gone is
// set to -1 on the way, without Markiere.
CKalmHeizungStrang* CKalmTrinkwasserStrang::GetHeizungStrang() {
  if (HeizungStrangNummer == kHeizungStrangKeiner) return nullptr;
  if (HeizungStrangNummer >= 0) {
    // A line whose generator cannot heat water for now keeps the link; a deleted one
    // cannot come back, so its link ends.
    if (FindElement(HeizungStrangNummer, kTypHeizungStrang) == nullptr) HeizungStrangNummer = kHeizungStrangKeiner;
    return GeeigneterHeizungStrang(HeizungStrangNummer);
  }
  if (HeizungStrangNummer != kHeizungStrangAutomatisch) return nullptr;
  CStrangVariante* v = StrangVariante(this);
  if (v == nullptr) return nullptr;
  // Outside method 2 the variant itself names the heating line, so relation lists and element
  // numbers play no part.
  if (v->GetAnlagenVerfahren() != 2) return v->GetDiagrammHeizungStrang();
  // The search compares relation entries with this line's own number; while that is 0 there is
  // nothing to look for.
  if (GetPin() == 0) return nullptr;
  const int nummer = SucheHeizungStrangNummer();
  if (nummer < 1) return nullptr;
  return dynamic_cast<CKalmHeizungStrang*>(FindElement(nummer, kTypHeizungStrang));
}

// Walks the variant's heating lines in order and returns the first whose relation list names this
// line and whose basic generator has use bit 8. When two lines qualify, the one earlier in the
// variant wins.
int CKalmTrinkwasserStrang::SucheHeizungStrangNummer() {
  CStrangVariante* v = StrangVariante(this);
  if (v == nullptr || v->GetAnlagenVerfahren() != 2) return kHeizungStrangKeiner;
  for (int h = 0; h < v->GetHeizungStrangAnzahl(); ++h) {
    CKalmHeizungStrang* hz = v->GetHeizungStrang(h);
    if (hz == nullptr) continue;
    const CStrangBeziehungen liste = hz->GetTwBeziehungenWirksam();
    for (int i = 0; i < liste.GetCount(); ++i) {
      if (static_cast<int>(liste.GetNummer(i)) != GetPin()) continue;
      if ((hz->GetGrundErzeuger()->EinsatzMaske & kEinsatzTrinkwasser) == 0) continue;
      return hz->GetPin();
    }
  }
  return kHeizungStrangKeiner;
}

int CKalmTrinkwasserStrang::FindHeizungStrangNummer() {
  // Only an automatic link is searched; -1 is greater than -2 and returns at once. The result is
  // final, -1 included: after a search without a hit the link reads "none", and later calls do not
  // search again.
  if (HeizungStrangNummer > kHeizungStrangAutomatisch) return HeizungStrangNummer;
  HeizungStrangNummer = SucheHeizungStrangNummer();
  return HeizungStrangNummer;
}

void CKalmTrinkwasserStrang::SetHeizungStrangNummer(int nummer, bool bPruefen) {
  if (nummer == HeizungStrangNummer && !bPruefen) return;
  const bool gueltig = !bPruefen || nummer < 0 || GeeigneterHeizungStrang(nummer) != nullptr;
  if (nummer == HeizungStrangNummer && gueltig) return;
  Markiere();
  HeizungStrangNummer = gueltig ? nummer : kHeizungStrangKeiner;
}

// The pointer may belong to the heating line, so a write through it changes that line's generator
// as well. It holds only while the link does; ask again after changing the link.
CKalmErzeuger* CKalmTrinkwasserStrang::GetGrundErzeuger() {
  if (CKalmHeizungStrang* hz = GetHeizungStrang()) return hz->GetGrundErzeuger();
  return &GrundErzeuger;
}

CKalmSpeicher* CKalmTrinkwasserStrang::GetSpeicher() {
  // A storage built into the generator in effect goes before the line's own Speicher. With a
  // linked heating line this can therefore be the storage of that line's generator.
  CKalmErzeuger* e = GetGrundErzeuger();
  return e->Speicher != nullptr ? e->Speicher : &Speicher;
}

int CKalmTrinkwasserStrang::GetGrundEnergietraeger() {
  // Early exit for a line without a link. Otherwise the carrier comes from the same heating line
  // as GetGrundErzeuger, so generator and carrier match.
  if (HeizungStrangNummer == kHeizungStrangKeiner) return GrundEnergietraeger;
  if (const CKalmHeizungStrang* hz = GetHeizungStrang()) return hz->GrundEnergietraeger;
  return GrundEnergietraeger;
}

int CKalmTrinkwasserStrang::GetGrundErzeugerGruppe() {
  if (HeizungStrangNummer == kHeizungStrangKeiner) return GrundErzeugerGruppe;
  if (const CKalmHeizungStrang* hz = GetHeizungStrang()) return hz->GrundErzeugerGruppe;
  return GrundErzeugerGruppe;
}

CKalmSolarGruppe* CKalmTrinkwasserStrang::FindSolarGruppe() const {
  // Searched from the end: if two groups share an id, the last one wins. FindSpeicherGruppe runs
  // forwards and returns the first.
  for (INT_PTR i = g_SolarGruppen.GetSize() - 1; i >= 0; --i) {
    if (g_SolarGruppen[i]->GruppenId == SolarGruppe) return g_SolarGruppen[i];
  }
  return nullptr;
}

CKalmSpeicherGruppe* CKalmTrinkwasserStrang::FindSpeicherGruppe() const {
  for (CKalmSpeicherGruppe* g : g_SpeicherGruppen) {
    if (g->GruppenId == SpeicherGruppe) return g;
  }
  return nullptr;
}

// The entered power is used only if it is set and bBerechnet is false; true gives the computed
// value even when the user entered one.
double CKalmTrinkwasserStrang::GetGrundErzeugerLeistung(double A, bool bBerechnet) const {
  if (!bBerechnet && FilterGrundErzeuger.IsGesetzt()) return FilterGrundErzeuger.Wert;
  return CalcHeizleistung(A);
}

double CKalmTrinkwasserStrang::GetSpitzenErzeugerLeistung(double A, bool bBerechnet) const {
  if (!bBerechnet && FilterSpitzenErzeuger.IsGesetzt()) return FilterSpitzenErzeuger.Wert;
  return CalcHeizleistung(A);
}

double CKalmTrinkwasserStrang::GetSpeichervolumen(double A, bool bBerechnet) {
  if (!bBerechnet && FilterSpeicher.IsGesetzt()) return FilterSpeicher.Wert;
  // The power rules need an area; the rule of old installations has a volume without one.
  if (Solaranlage.Id != 0) return A > 0.0 ? 2.0 * std::pow(A, 0.9) + 6.0 * std::pow(A, 0.7) : 0.0;
  CStrangVariante* v = StrangVariante(this);
  if (v != nullptr && v->IsAnlageVor1995()) return CalcSpeichervolumenBestand(v->GetBaujahrAnlage(), A, -1.0);
  // For A = 100 m² without a solar system this gives 6 × 25.1, about 151 l.
  return A > 0.0 ? 6.0 * std::pow(A, 0.7) : 0.0;
}

double CKalmTrinkwasserStrang::GetKollektorflaeche() {
  if (Solaranlage.Id == 0) return 0.0;
  // An area of 0 is a valid entry and is kept, as is a value no more than kStrangEpsilon below 0.
  // The default -1 leads to the computed area.
  if (Kollektorflaeche > 0.0 || std::fabs(Kollektorflaeche) <= kStrangEpsilon) return Kollektorflaeche;
  return CalcKollektorflaeche();
}

double CKalmTrinkwasserStrang::CalcKollektorflaeche() {
  if (Solaranlage.Id == 0) return 0.0;
  CStrangVariante* v = StrangVariante(this);
  // The line's share of the variant's area: GetAN(true) = 200 and Anteil 0.5 give 100 m². Without
  // a variant the area is 0.
  const double A = (v != nullptr ? v->GetAN(true) : 0.0) * Anteil;
  const bool roehre = Solaranlage.KollektorTyp != 0;  // the tube-collector flag
  // The heating rule needs both a bivalent solar storage in effect and a linked heating line with
  // solar support. If either is absent, the area is sized for hot water alone.
  const CKalmHeizungStrang* hz = GetSpeicher()->GetArtCode() == CKalmSpeicher::kBivalentSolar ? GetHeizungStrang() : nullptr;
  if (hz != nullptr && hz->SolarUnterstuetzung != 0) return KollektorflaecheHeizung(roehre, A);
  return KollektorflaecheTrinkwasser(roehre, A);
}

double CKalmTrinkwasserStrang::GetKollektorNeigung() const {
  if (KollektorNeigung > 0.0 || std::fabs(KollektorNeigung) <= kStrangEpsilon) return KollektorNeigung;
  return kStandardNeigung;
}

double CKalmTrinkwasserStrang::GetKollektorAusrichtung() const {
  // Negative orientations are valid here, so the limit is -90 instead of 0: -45 is kept, while the
  // default -100 gives -20.
  if (KollektorAusrichtung >= -90.0 - kStrangEpsilon) return KollektorAusrichtung;
  return kStandardAusrichtung;
}

// The storages and basic generators compared are those in effect, so two lines with different own
// generators can still be equal through their heating lines. The shares must match exactly,
// without the tolerance the share setters use.
bool CKalmTrinkwasserStrang::IsGleicheAnlage(const CKalmTrinkwasserStrang* andere) {
  if (andere == nullptr) return false;
  // The other line's link settles as on any resolution.
  auto* o = const_cast<CKalmTrinkwasserStrang*>(andere);
  return Zirkulation == o->Zirkulation && Leitungsverlegung == o->Leitungsverlegung &&
         Versorgungsart == o->Versorgungsart && SpeicherAufstellung == o->SpeicherAufstellung &&
         GetSpeicher()->SpeicherArt == o->GetSpeicher()->SpeicherArt &&
         GetGrundErzeuger()->ErzeugerTyp == o->GetGrundErzeuger()->ErzeugerTyp &&
         SpitzenErzeuger.ErzeugerTyp == o->SpitzenErzeuger.ErzeugerTyp &&
         (Solaranlage.Id != 0) == (o->Solaranlage.Id != 0) && GrundAnteil == o->GrundAnteil &&
         SpitzenAnteil == o->SpitzenAnteil && SolarAnteil == o->SolarAnteil;
}

void CKalmTrinkwasserStrang::SetZirkulation(int wert) { Setze(Zirkulation, wert); }
void CKalmTrinkwasserStrang::SetLeitungsverlegung(int wert) { Setze(Leitungsverlegung, wert); }
void CKalmTrinkwasserStrang::SetVersorgungsart(int wert) { Setze(Versorgungsart, wert); }

// Keeps the decentral split from becoming empty. The zero test must follow the store, because it
// reads the members that feld refers to. The next type runs in a ring, 1 to 2 to 3 to 1: with
// counts 1, 0, 0, setting type 1 to 0 leaves 0, 1, 0.
void CKalmTrinkwasserStrang::SetAnzahlTyp(int& feld, int wert, int& naechster) {
  Setze(feld, wert);
  if (AnzahlTyp1 == 0 && AnzahlTyp2 == 0 && AnzahlTyp3 == 0) naechster = 1;
}

void CKalmTrinkwasserStrang::SetAnzahlTyp1(int wert) { SetAnzahlTyp(AnzahlTyp1, wert, AnzahlTyp2); }
void CKalmTrinkwasserStrang::SetAnzahlTyp2(int wert) { SetAnzahlTyp(AnzahlTyp2, wert, AnzahlTyp3); }
void CKalmTrinkwasserStrang::SetAnzahlTyp3(int wert) { SetAnzahlTyp(AnzahlTyp3, wert, AnzahlTyp1); }

void CKalmTrinkwasserStrang::SetGrundErzeugerGruppe(int gruppe) {
  if (GrundErzeugerGruppe == gruppe) return;
  Markiere();
  DeckungsModus = kDeckungAutomatisch;
  GrundErzeugerGruppe = gruppe;
}

void CKalmTrinkwasserStrang::SetGrundErzeuger(const CKalmErzeuger& erzeuger) {
  // Choosing the same generator again returns here, so the coverage mode is reset only by a real
  // change.
  if (GrundErzeuger.IsSame(erzeuger)) return;
  Markiere();
  DeckungsModus = kDeckungAutomatisch;
  GrundErzeuger.Assign(erzeuger);
}

void CKalmTrinkwasserStrang::SetGrundEnergietraeger(int flag) { Setze(GrundEnergietraeger, flag); }
void CKalmTrinkwasserStrang::SetSpitzenEnergietraeger(int flag) { Setze(SpitzenEnergietraeger, flag); }
void CKalmTrinkwasserStrang::SetSpeicherGruppe(int gruppe) { Setze(SpeicherGruppe, gruppe); }

void CKalmTrinkwasserStrang::SetSpeicher(const CKalmSpeicher& speicher) {
  if (Speicher.IsSame(speicher)) return;
  Markiere();
  Speicher.Assign(speicher);
}

void CKalmTrinkwasserStrang::SetSpeicherAufstellung(int wert) { Setze(SpeicherAufstellung, wert); }
void CKalmTrinkwasserStrang::SetPumpeImErzeuger(int wert) { Setze(PumpeImErzeuger, wert); }

void CKalmTrinkwasserStrang::SetSpitzenlastAnteil(double v) {
  if (StrangGleich(SpitzenAnteil, v)) return;
  Markiere();
  // The argument order carries the roles: the share to set, the other share that limits it, then
  // the basic share that absorbs the change. With peak 0.1, solar 0.3 and basic 0.6, asking for a
  // peak of 0.8 is cut to 0.7 and leaves the basic share at 0. SetSolarAnteil swaps the first two.
  SetzeDeckungsAnteil(SpitzenAnteil, SolarAnteil, GrundAnteil, v);
}

void CKalmTrinkwasserStrang::SetSolarAnteil(double v) {
  if (StrangGleich(SolarAnteil, v)) return;
  Markiere();
  SetzeDeckungsAnteil(SolarAnteil, SpitzenAnteil, GrundAnteil, v);
}

CProNodeBase* CKalmTrinkwasserStrang::getProNode() const {
  CProNodeBase* knoten = CProElement::getProNode();
  knoten->SetName(kKennung);
  kalm::calc::detail::WriteItemdata(*this, Anzahl, *knoten);
  {
    AttributSchreiber a(L"Strangdata");
    // The values carry no names, so their order is the format. setProNode reads the same 20 in
    // this order: one double, 13 integers, six doubles. Inserting or moving one shifts all that
    // follow in nodes already saved.
    a << Anteil << Zirkulation << Leitungsverlegung << Versorgungsart << AnzahlTyp1 << AnzahlTyp2 << AnzahlTyp3
      << HeizungStrangNummer << NurHeizperiode << GrundEnergietraeger << SpitzenEnergietraeger << SpeicherAufstellung
      << PumpeImErzeuger << DeckungsModus << GrundAnteil << SpitzenAnteil << SolarAnteil << Kollektorflaeche
      << KollektorNeigung << KollektorAusrichtung;
    a.In(*knoten);
  }
  {
    AttributSchreiber a(L"FILTER");
    a << FilterGrundErzeuger.Wert << FilterGrundErzeuger.Oben << FilterGrundErzeuger.Unten
      << FilterSpitzenErzeuger.Wert << FilterSpitzenErzeuger.Oben << FilterSpitzenErzeuger.Unten << FilterSpeicher.Wert
      << FilterSpeicher.Oben << FilterSpeicher.Unten;
    a.In(*knoten);
  }
  {
    AttributSchreiber a(L"Geraete");
    (a << GrundErzeugerGruppe << SpitzenErzeugerGruppe << SpeicherGruppe << SolarGruppe).In(*knoten);
  }
  // setProNode hands m_Behalten to the reader, and its content goes back out here: attributes
  // after the line's own, child nodes after the four devices.
  m_Behalten.WriteAttribute(*knoten);
  // The flag tells the two generator nodes apart, true for basic and false for peak. The ReadNode
  // calls in setProNode must use the same values.
  knoten->AddChild(GrundErzeuger.WriteNode(true));
  knoten->AddChild(SpitzenErzeuger.WriteNode(false));
  knoten->AddChild(Speicher.WriteNode());
  knoten->AddChild(Solaranlage.WriteNode());
  m_Behalten.WriteKnoten(*knoten);
  return knoten;
}

bool CKalmTrinkwasserStrang::setProNode(CProNodeBase* node, bool bNummer) {
  // The only failure exit; it comes before any field is touched, so a null or foreign node leaves
  // the line as it was.
  if (node == nullptr || node->GetName() != kKennung) return false;
  auto liesAttribut = [&](const CString& name, CProAttBase& leser) {
    if (name == L"Strangdata") {
      leser.getSubString(Anteil);
      for (int* feld : {&Zirkulation, &Leitungsverlegung, &Versorgungsart, &AnzahlTyp1, &AnzahlTyp2, &AnzahlTyp3,
                        &HeizungStrangNummer, &NurHeizperiode, &GrundEnergietraeger, &SpitzenEnergietraeger,
                        &SpeicherAufstellung, &PumpeImErzeuger, &DeckungsModus}) {
        leser.getSubString(*feld);
      }
      for (double* feld : {&GrundAnteil, &SpitzenAnteil, &SolarAnteil, &Kollektorflaeche, &KollektorNeigung,
                           &KollektorAusrichtung}) {
        leser.getSubString(*feld);
      }
    } else if (name == L"FILTER") {
      for (sFilterWert* f : {&FilterGrundErzeuger, &FilterSpitzenErzeuger, &FilterSpeicher}) {
        leser.getSubString(f->Wert);
        leser.getSubString(f->Oben);
        leser.getSubString(f->Unten);
      }
    } else if (name == L"Geraete") {
      for (int* feld : {&GrundErzeugerGruppe, &SpitzenErzeugerGruppe, &SpeicherGruppe, &SolarGruppe}) {
        leser.getSubString(*feld);
      }
    } else {
      // False reports an attribute name that this line does not read itself.
      return false;
    }
    return true;
  };
  auto liesKind = [&](CProNodeBase* kind) {
    // The readers are tried in turn and the first that accepts the child ends the chain; false
    // means none of the four did.
    return GrundErzeuger.ReadNode(kind, true) || SpitzenErzeuger.ReadNode(kind, false) || Speicher.ReadNode(kind) ||
           Solaranlage.ReadNode(kind);
  };
  kalm::calc::detail::LiesStrangKnoten(*this, node, bNummer, Anzahl, m_Behalten, liesAttribut, liesKind);
  // Must follow the reading, since it works on the groups and generators just loaded.
  SetFehlendeStrangErzeuger(GrundErzeugerGruppe, GrundErzeuger, SpitzenErzeugerGruppe, SpitzenErzeuger);
  return true;
}

// Writes the fields directly instead of through the setters, so Markiere does not run and the rule
// that one type count stays above 0 is not applied. A null line is treated as empty text, and
// _wtoi and _wtof give 0 for a field without a number.
void CKalmTrinkwasserStrang::ReadDiagrammZeile(const wchar_t* zeile) {
  const CTextFelder feld(zeile != nullptr ? zeile : L"", L":");
  auto ganz = [&feld](int n) { return _wtoi(feld(n)); };
  auto dez = [&feld](int n) { return _wtof(feld(n)); };

  Anteil = 1.0;
  Zirkulation = ganz(2);
  Leitungsverlegung = ganz(3);
  Versorgungsart = ganz(4);
  AnzahlTyp1 = ganz(6);
  AnzahlTyp2 = ganz(7);
  AnzahlTyp3 = ganz(8);
  SpeicherAufstellung = ganz(9);
  // The catalogue's 1 is stored as 3, the value the line uses for outside in the cellar; other
  // values stay as read.
  if (SpeicherAufstellung == 1) SpeicherAufstellung = 3;
  const int speicherId = ganz(10);
  int grundGruppe = ganz(11);
  int spitzenGruppe = ganz(12);
  int grundId = ganz(13);
  int spitzenId = ganz(14);
  // The catalogue only says whether a link exists, not to which element. It is stored as
  // automatic, and GetHeizungStrang finds the line later.
  HeizungStrangNummer = ganz(15) != 0 ? kHeizungStrangAutomatisch : kHeizungStrangKeiner;
  GrundEnergietraeger = ganz(16);
  SpitzenEnergietraeger = ganz(17);
  DeckungsModus = ganz(18);
  GrundAnteil = dez(19);
  SpitzenAnteil = dez(20);
  SolarAnteil = dez(21);
  SolarGruppe = ganz(23);
  const int solarId = ganz(24);

  // The storage group is not taken from the text: the line keeps the one it has, and only 0 is
  // replaced. It must be settled before Speicher is loaded with it below.
  if (SpeicherGruppe == 0) SpeicherGruppe = kGruppeDinProdukte;
  // Group and id are mapped as a pair in local variables, before the groups are stored and the
  // catalogue is asked; otherwise both would work with the old codes.
  MapLegacyCodes(grundGruppe, grundId);
  MapLegacyCodes(spitzenGruppe, spitzenId);
  GrundErzeugerGruppe = grundGruppe;
  SpitzenErzeugerGruppe = spitzenGruppe;
  GrundErzeuger.SetFromKatalog(grundGruppe, grundId);
  SpitzenErzeuger.SetFromKatalog(spitzenGruppe, spitzenId);
  Speicher.SetFromKatalog(SpeicherGruppe, speicherId);
  Solaranlage.SetFromKatalog(SolarGruppe, solarId);
}

CString& CKalmTrinkwasserStrang::GetBeschreibung(CString& out, CKalmVariante* variante) {
  CStrangVariante* v = StrangVariante(variante);
  out.Empty();
  // Without a variant the text is still built, as for a residential building, but no energy
  // carrier can be named.
  if (v != nullptr && !v->IsWohngebaeude()) {
    out = KalmText("Ohne Berücksichtigung, da kein Wohngebäude.");
    return out;
  }
  CString t;
  switch (Versorgungsart) {
    case kVersorgungGebaeudezentral:
      out += KalmText("Gebäudezentrale Versorgung. ");
      out += KalmText(Zirkulation != 0 ? "Mit Zirkulation. " : "Ohne Zirkulation. ");
      out += KalmText(Leitungsverlegung != 0 ? "Verteilung außerhalb der thermischen Hülle. "
                                             : "Verteilung innerhalb der thermischen Hülle. ");
      break;
    case kVersorgungWohnungszentral:
      out += KalmText("Wohnungszentrale Versorgung.");
      break;
    case kVersorgungDezentral: {
      out += KalmText("Dezentrale Versorgung mit folgender Aufteilung:\n");
      // Summed as double so that the shares below are not cut by integer division. Counts 1, 1, 2
      // print 25%, 25% and 50%; counts 1, 1, 1 print 33% three times, since each share is rounded
      // on its own.
      const double summe = static_cast<double>(AnzahlTyp1) + AnzahlTyp2 + AnzahlTyp3;
      const struct {
        int anzahl;
        const char* text;
      } typen[] = {{AnzahlTyp1, "%.0f%% Typ1 (1 Raum, 1 Zapfstelle).\n"},
                   {AnzahlTyp2, "%.0f%% Typ2 (1 Raum mehrere Zapfstellen).\n"},
                   {AnzahlTyp3, "%.0f%% Typ3 (2 Räume mit gemeinsamer Installationswand)."}};
      for (const auto& typ : typen) {
        // Types with count 0 get no line, and the test of the sum keeps the division below from
        // dividing by 0.
        if (typ.anzahl == 0 || summe == 0.0) continue;
        t.Format(KalmText(typ.text), typ.anzahl * 100.0 / summe);
        out += t;
      }
      break;
    }
    default:
      break;
  }
  out += StrangProduktName(GetSpeicher()->Name, L"") + L". ";
  out += KalmText(SpeicherAufstellung != 0 ? "Aufstellung außerhalb der thermischen Hülle. "
                                           : "Aufstellung innerhalb der thermischen Hülle. ");

  // The carrier is named only for a generator that may burn more than one.
  auto energietraeger = [&](const CKalmErzeuger& e, int flag) {
    // Counts the carriers in the mask: 4 has one bit and adds no text, 5 has two and the chosen
    // carrier is named. The cast is needed because std::popcount takes unsigned types only.
    if (std::popcount(static_cast<unsigned>(e.EnergietraegerMaske)) <= 1) return;
    const CBrennstoff* b = v != nullptr ? v->GetEnergietraeger(flag) : nullptr;
    if (b != nullptr) out += b->Name + L". ";
  };
  // Entry 0 is "keine Zusatzheizung" and -1 no entry at all: neither is a peak generator.
  const bool mitSpitze = SpitzenErzeuger.Id > 0;
  if (mitSpitze) {
    t.Format(KalmText("Grundheizung (%.1f%%): "), GrundAnteil * 100.0);
    out += t;
  }
  // The generator in effect, which may be the heating line's; GetGrundEnergietraeger below follows
  // the same link, so name and carrier fit together. The basic share is printed only beside a peak
  // generator.
  const CKalmErzeuger& grund = *GetGrundErzeuger();
  out += StrangProduktName(grund.Name, L" ") + L". ";
  energietraeger(grund, GetGrundEnergietraeger());
  if (mitSpitze) {
    t.Format(KalmText("Zusatzheizung (%.1f%%): "), SpitzenAnteil * 100.0);
    out += t + StrangProduktName(SpitzenErzeuger.Name, L" ") + L". ";
    energietraeger(SpitzenErzeuger, SpitzenEnergietraeger);
  }
  if (Solaranlage.Id != 0) {
    t.Format(KalmText("Mit solarer Trinkwassererwärmung (%.1f%%): "), SolarAnteil * 100.0);
    out += t + StrangProduktName(Solaranlage.Name, L"") + L". ";
  }
  return out;
}
