// CKalmBauteil: getters, Fx and its hint texts, marking setters, the check, the node.
#include "model/bauteil.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>

#include "frame/projekt_item.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/attribut_schreiber.h"
#include "model/knoten_werkzeug.h"

// Decides for one component, by its type and boundary, which values apply, what U-value and factor
// Fx it gets, and whether its data are complete. Pruefen draws this together: it asks the getters,
// GetFx and GetUWert in a fixed order, stops at the first gap and records the outcome in
// m_bGueltig. For the floor cases GetFx and GetFxText read the same tables, so calculation and
// hint text agree there. A sub-component takes inclination and orientation from its main
// component, found through a place in the variant's list that is cached until the list's stamp
// changes. The changing setters mark component and variant through Geaendert. The prototypes at
// the end are shared by the whole process.
IMPLEMENT_DYNCREATE(CKalmBauteil, CHtBauteil)

namespace {

// Tolerance for zero tests and class borders alike. A value typed as a border but stored slightly
// off it still lands on the intended side.
constexpr double kEps = 1e-10;
constexpr int kModulId = 32;
constexpr int kSeiteHuelle = 6;
constexpr int kGridBauteile = 1370;
// getProNode writes the attribute under this name and setProNode recognises it by the same one;
// nodes already stored under it can no longer be read back once it changes.
constexpr const wchar_t* kAttributKalm = L"BtKalm";

// Boundary media the rules name.
enum : int {
  kAussenluft = 0,
  kUnbeheizt = 1,
  kErdreich = 2,
  kAufgestaendert = 5,
  kDachraum = 6,
  kAbseite = 9,
  kGlasEinfach = 10,
  kGlasZweifach = 11,
  kGlasWaermeschutz = 12,
  kKellerMitPerimeter = 13,
  kKellerOhnePerimeter = 14,
  kNiedrigBeheizt = 15,
  kPlatteOhneRand = 16,
  kPlatteRandWaagerecht = 17,
  kPlatteRandSenkrecht = 18,
  kPlatteNiedrigBeheizt = 19,
  kAbzugsflaeche = 20,
};

// A range test, so it relies on the three glass boundaries being consecutive numbers (10 to 12). A
// further boundary numbered between them would count as glass too.
bool IsGlasvorbau(int angrenzung) { return angrenzung >= kGlasEinfach && angrenzung <= kGlasWaermeschutz; }

// B' below 5, from 5 to below 10, 10 and more.
int BKlasse(double b) {
  // The tolerance is taken off the border, so the border itself belongs to the upper class: 4.9
  // gives 0, 5.0 gives 1, 9.99 gives 1 and 10.0 gives 2. The result indexes the three-element
  // arrays of FxBoden and the labels of FxBodenText.
  if (b < 5.0 - kEps) return 0;
  if (b < 10.0 - kEps) return 1;
  return 2;
}

// Fx of the floor cases by B' (and by R above 1 or not); DIN V 4108-6:2003-06, Tab. 3.
struct FxBoden {
  // Indexed by BKlasse. A table fills either this array or the two below it; the unused ones are
  // zero, so reading the wrong array gives Fx 0 and no error.
  double nachB[3];        // R does not count
  double rGross[3];       // R > 1
  double rKlein[3];       // R <= 1
};
constexpr FxBoden kKellerMit{{0.55, 0.50, 0.45}, {}, {}};
constexpr FxBoden kKellerOhne{{0.70, 0.65, 0.55}, {}, {}};
constexpr FxBoden kRandWaagerecht{{0.30, 0.25, 0.20}, {}, {}};
constexpr FxBoden kRandSenkrecht{{0.25, 0.20, 0.15}, {}, {}};
constexpr FxBoden kKellerBeheizt{{}, {0.45, 0.40, 0.35}, {0.30, 0.25, 0.20}};
constexpr FxBoden kOhneRand{{}, {0.60, 0.50, 0.35}, {0.45, 0.40, 0.25}};
constexpr FxBoden kFxNiedrigBeheizt{{}, {0.55, 0.50, 0.35}, {0.20, 0.15, 0.10}};

CString Text(const std::string& deutsch) { return KalmText(deutsch.c_str()); }

// The module's own formatter: a point as decimal mark whatever the C locale says.
std::string Zahl(double fx) {
  CString text;
  text.Format(L"%.2f", fx);
  return text.ToUtf8();
}

CProjekt* Projekt() { return htPrj(); }

}  // namespace

// Without a project the three fixed pairs are used, so a component outside any variant can still
// be checked. With one, the project's three pairs replace them completely.
sUebergangswiderstaende sUebergangswiderstaende::Von(const CKalmProjektItem* projekt) {
  // DIN EN ISO 6946, Tab. 1: R_si 0.10 / 0.13 / 0.17, R_se 0.04 (the project's defaults).
  sUebergangswiderstaende r{{0.10, 0.13, 0.17}, {0.04, 0.04, 0.04}};
  if (projekt != nullptr) {
    for (int i = 0; i < 3; ++i) {
      r.Rsi[i] = projekt->m_dRsi[i];
      r.Rse[i] = projekt->m_dRse[i];
    }
  }
  return r;
}

CKalmBauteil::CKalmBauteil() = default;

// The arguments do not go to the base in the order they arrive: d5 (gs) moves to the end, behind
// d6 (Ff) and d8 (Fc), while d7 (Fs) and d9 (alpha) stay out of the call and are stored here. For
// {1, 0, 10, 0, 0, 0, 90, 60, 0.7, 0.9, 1.0, 0} the base gets 90, 0.7, 1.0, 60 as its last four
// values, m_dFs becomes 0.9 and m_fAlpha 0.
CKalmBauteil::CKalmBauteil(int typ, int angrenzung, int richtung, double d1, double d2, double d3, double d4,
                           double d5, double d6, double d7, double d8, double d9)
    : CHtBauteil(typ, angrenzung, richtung, d1, d2, d3, d4, d6, d8, d5) {
  m_dFs = d7;
  m_fAlpha = d9;
}

CKalmBauteil::~CKalmBauteil() = default;

void CKalmBauteil::Dump(CDumpContext&) const {}
int CKalmBauteil::ReservedVirtual11() { return 0; }
int CKalmBauteil::ReservedVirtual20() { return 0; }
bool CKalmBauteil::RemoveChild(CProElement*, bool) { return true; }
bool CKalmBauteil::ReservedVirtual32() { return false; }
bool CKalmBauteil::ReservedVirtual38() { return true; }
// Pruefen skips its U-value test for these two types, and GetFx gives them a factor of 0.
bool CKalmBauteil::BrauchtUWert() const { return rbtypes != 11 && rbtypes != 13; }
bool CKalmBauteil::IstGueltig() const { return IsValid(); }
bool CKalmBauteil::ReservedVirtual55() { return true; }
bool CKalmBauteil::ReservedVirtual56() { return true; }

// Node ----------------------------------------------------------------------------------

bool CKalmBauteil::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  // The base class gets the first look at an attribute; what it claims is finished here. False
  // tells the caller that neither class knew the name.
  if (CHtBauteil::setProNode(name, value, flag)) return true;
  if (name == nullptr || std::wcscmp(name, kAttributKalm) != 0) return false;
  CProAttBase leser;
  leser.getSubStringResetInPlace(value);
  // The values carry no names of their own, so they must be read in exactly the order in which
  // getProNode appends them. A value added or moved on one side has to be added or moved on the
  // other as well.
  kalm::model::LiesWert(leser, m_dUmfang);
  kalm::model::LiesWert(leser, m_dFs);
  kalm::model::LiesWert(leser, m_fAlpha);
  kalm::model::LiesWert(leser, m_dZusatzwert);
  kalm::model::LiesWert(leser, m_Ue);
  kalm::model::LiesWert(leser, m_strFreitext);
  return true;
}

bool CKalmBauteil::setProNode(CProNodeBase* node, bool flag) { return CHtBauteil::setProNode(node, flag); }

CProNodeBase* CKalmBauteil::getProNode() const {
  CProNodeBase* node = CHtBauteil::getProNode();
  // The base builds the node with its own attributes; this one is added on top. The writer owns
  // the attribute until In hands it over, after which the writer must not be used for further
  // values.
  kalm::model::AttributSchreiber attr(kAttributKalm);
  attr << m_dUmfang << m_dFs << m_fAlpha << m_dZusatzwert << m_Ue << m_strFreitext;
  attr.In(*node);
  return node;
}

// Getters -------------------------------------------------------------------------------

double CKalmBauteil::GetUmfang() const {
  if (!IsValid()) return 0.0;
  // An entered perimeter wins; otherwise that of the rectangle is used, so width 10 and height 8
  // give 36. The result is 0 only if no perimeter is entered and the sides add up to nothing,
  // which is what Pruefen looks for.
  if (std::fabs(m_dUmfang) > kEps) return m_dUmfang;
  return 2.0 * GetfBreite() + 2.0 * GetfHoehe();
}

// A stored Fs stays in m_dFs but counts as 0 while the component has neither a gs value nor the
// character of a window, so it returns when gs is entered again.
double CKalmBauteil::GetFsWert() const { return HasGs() || IsFensterArtig() ? m_dFs : 0.0; }

CValString CKalmBauteil::GetFc() const {
  // Types 3 and 7 have no Fc even when they carry a gs value, which is why Pruefen does not ask
  // for one with type 3.
  if (rbtypes == 3 || rbtypes == 7) return CValString();
  return HasGs() || IsFensterArtig() ? GetvFc() : CValString();
}

CValString CKalmBauteil::GetFf() const { return HasGs() || IsFensterArtig() ? GetvFf() : CValString(); }

CValString CKalmBauteil::GetGs() const { return KannGsHaben() ? GetvGs() : CValString(); }

bool CKalmBauteil::HasGs() const { return std::fabs(GetGsWert()) > kEps; }

bool CKalmBauteil::KannGsHaben() const {
  switch (rbtypes) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 11:
    case 12:
      return true;
    case 3:
    // For these two types the boundary decides: behind a glass porch no gs value is given out,
    // elsewhere it is.
    case 7:
      return !IsGlasvorbau(typesMedAngrenz);
    default:
      return false;
  }
}

bool CKalmBauteil::IsFensterArtig() const {
  // Type 5 counts as a window only against a glass porch. Types 1 and 12 count whatever the
  // boundary.
  return rbtypes == 1 || rbtypes == 12 || (rbtypes == 5 && IsGlasvorbau(typesMedAngrenz));
}

// Stores in the components their places in the list, from the tail towards the head, until this
// component is reached. With ganz the recorded progress is ignored and the walk starts at the tail
// again. Example with five components: asking the fourth places the fifth and fourth; asking the
// second afterwards resumes at the third and stops at the second.
void CKalmBauteil::IndiziereListe(bool ganz) const {
  const auto& liste = m_pVariante->m_Bauteile;
  if (liste.IsEmpty()) return;
  const std::uint64_t stand = liste.GetStand();
  // The places are taken backwards from the tail, as far as this component, so that a
  // component just appended and asked at once costs one step. The tail keeps how far the
  // places of this stamp reach, so that the next walk goes on from there.
  const POSITION ende = liste.GetTailPosition();
  const CKalmBauteil* letztes = liste.GetAt(ende);
  POSITION pos = ende;
  POSITION tiefste = ende;
  // Earlier progress may be used only if the tail component was placed under the current stamp and
  // still stands at the tail. Otherwise its m_posTiefste belongs to an older state of the list.
  if (!ganz && letztes != nullptr && letztes->m_nListenStand == stand && letztes->m_posListe == ende) {
    tiefste = letztes->m_posTiefste;
    pos = tiefste;
    // Steps past the lowest place already taken. If that was the head, pos becomes null and the
    // loop below has nothing to do.
    liste.GetPrev(pos);
  }
  while (pos != nullptr) {
    const POSITION hier = pos;
    const CKalmBauteil* bt = liste.GetPrev(pos);
    // GetPrev has already moved pos on, so an empty slot is skipped without stopping the walk.
    if (bt == nullptr) continue;
    bt->m_posListe = hier;
    bt->m_nListenStand = stand;
    tiefste = hier;
    if (bt == this) break;
  }
  // With an empty tail slot there is no component to keep the progress, and the next walk starts
  // at the tail again.
  if (letztes != nullptr && letztes->m_nListenStand == stand) letztes->m_posTiefste = tiefste;
}

// The component before this one in the list. The places are taken in one walk and kept while
// the list is unchanged, so a calculation over n components costs n steps here, not n².
CKalmBauteil* CKalmBauteil::GetHauptbauteil() const {
  // Null means there is no main component to be had: this is no sub-component, it belongs to no
  // variant, it is not in the variant's list, or it stands at the head.
  if (!IsTeilbauteil() || m_pVariante == nullptr) return nullptr;
  const auto& liste = m_pVariante->m_Bauteile;
  // A stamp equal to the list's means no element was unlinked since, so the place is still a
  // node of this list; a write through a reference may have put another component there.
  auto platzGilt = [&] { return m_nListenStand == liste.GetStand() && liste.GetAt(m_posListe) == this; };
  // Inside platzGilt the stamp has to be compared before GetAt is called: under an older stamp the
  // stored position may belong to a node that no longer exists.
  if (!platzGilt()) {
    // Placed under this stamp but no longer there: the slot was written through a reference.
    IndiziereListe(m_nListenStand == liste.GetStand());
    if (!platzGilt()) return nullptr;  // not in the owner's list
  }
  POSITION pos = m_posListe;
  // GetPrev returns the element at pos and moves pos to the one before it, so only the moved
  // position matters here. In a list A, B, C the call for C yields B, even if B is itself a
  // sub-component; Oberstes follows the chain further.
  liste.GetPrev(pos);
  return pos != nullptr ? liste.GetAt(pos) : nullptr;
}

namespace {

// The first component up the chain of main components that is no sub-component, or the
// last one reached. The chain runs towards the head of the list, so it ends.
const CKalmBauteil* Oberstes(const CKalmBauteil* bt) {
  while (bt->IsTeilbauteil()) {
    const CKalmBauteil* haupt = bt->GetHauptbauteil();
    if (haupt == nullptr) break;
    bt = haupt;
  }
  return bt;
}

}  // namespace

// A sub-component's own m_fNeigung is not used as long as a main component can be found; with none
// found the component answers for itself.
double CKalmBauteil::GetNeigung() const { return Oberstes(this)->m_fNeigung; }

// Follows the same chain as GetNeigung, so inclination and orientation come from one and the same
// component.
int CKalmBauteil::GetHauptbauteilRichtung() const { return Oberstes(this)->hrtype; }

double CKalmBauteil::GetAlpha() const {
  bool nutzt = false;
  switch (rbtypes) {
    case 3:
    case 4:
    case 7:
    case 11:
      nutzt = true;
      break;
    case 2:
    case 6:
      // Doors use alpha only while opaque. With a gs value the gain is described by the glass
      // values, and Pruefen then asks for Ff, Fs and Fc in place of alpha.
      nutzt = !HasGs();
      break;
    default:
      break;
  }
  if (!nutzt) return 0.0;
  const CHtBauteil* ref = GetRefBauteil();
  // A reference component's alpha overrides the own one, but 0 there means that it sets none. The
  // own value is then used, and that may be 0 too.
  if (ref != nullptr && ref->m_fAlpha != 0.0) return ref->m_fAlpha;
  return m_fAlpha;
}

namespace {

// 1 heat flow upwards, -1 downwards, 0 horizontal.
int Waermestrom(int typ) {
  if (typ == 4 || typ == 9 || typ == 12) return 1;
  if (typ == 8) return -1;
  return 0;
}

// The caller's set to outside air; to the ground no outer resistance; to any other
// boundary the inner resistance on both sides.
sUebergangswiderstaende NachAngrenzung(const sUebergangswiderstaende& r, int angrenzung) {
  if (angrenzung == kAussenluft) return r;
  sUebergangswiderstaende w = r;
  // With inner resistances 0.10 / 0.13 / 0.17 a component towards an unheated room gets those same
  // three on its outer side, and one to the ground gets 0, 0, 0. The inner side is left as it
  // came.
  for (int i = 0; i < 3; ++i) w.Rse[i] = angrenzung == kErdreich ? 0.0 : r.Rsi[i];
  return w;
}

}  // namespace

double CKalmBauteil::GetUWert(const sUebergangswiderstaende& r) const {
  const sUebergangswiderstaende w = NachAngrenzung(r, typesMedAngrenz);
  double U = 0.0;
  // The direction goes along with the three pairs of resistances, since the pair to be used
  // depends on the heat flow. A failed evaluation is turned into 0, which Pruefen treats as a
  // missing U-value.
  if (!Projekt()->getfUwert(GetvkWert(), GetfBreite(), GetfHoehe(), GetfFlaeche(), Waermestrom(rbtypes), w.Rsi[0],
                            w.Rse[0], w.Rsi[1], w.Rse[1], w.Rsi[2], w.Rse[2], U))
    return 0.0;
  return U;
}

double CKalmBauteil::GetUeWert(const sUebergangswiderstaende& r, bool auchUeText) const {
  // Ue exists only for a wall (type 3) that carries a gs value, that is, one with transparent
  // insulation. Pruefen relies on this when it asks for Ue after its test on gs.
  if (rbtypes != 3 || !HasGs()) return 0.0;
  // The caller's set as it is: transparent insulation faces the outside.
  const sUebergangswiderstaende& w = r;
  const int richtung = Waermestrom(rbtypes);
  const CValString& uText = GetvkWert();
  double U = 0.0;
  // The U-value text is tried first, unless it is a plain number other than 0. Only when that
  // gives nothing, and the caller allows it, is the separate text m_Ue evaluated.
  if (!(uText.isNumber() && std::fabs(uText.Value()) > kEps)) {
    if (Projekt()->getfUewert(uText, GetfBreite(), GetfHoehe(), richtung, w.Rsi[0], w.Rse[0], w.Rsi[1], w.Rse[1],
                              w.Rsi[2], w.Rse[2], 0, U))
      return U;
  }
  if (auchUeText && Projekt()->getfUewert(m_Ue, GetfBreite(), GetfHoehe(), richtung, w.Rsi[0], w.Rse[0], w.Rsi[1],
                                          w.Rse[1], w.Rsi[2], w.Rse[2], 1, U))
    return U;
  return 0.0;
}

// Works out the resistance of the construction for the Fx rules that ask whether R is above 1.
// Size, direction and surface resistances are passed as 0, so R = 1/U: a U of 0.8 gives 1.25, and
// a U of 2 gives 0.5. On failure r is left untouched.
bool CKalmBauteil::GetRWert(double& r) const {
  double U = 0.0;
  // A U-value of 0 has no resistance to give.
  if (!Projekt()->getfUwert(GetvkWert(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, U) || !(U > 0.0)) return false;
  r = 1.0 / U;
  return true;
}

// Fx ------------------------------------------------------------------------------------

bool CKalmBauteil::GetFx(double& fx, int verfahren, const double& b) const { return GetFx(fx, verfahren, b, false); }

// DIN V 4108-6:2003-06, Tab. 3 (monthly balance) and the heating-period procedure's factors.
bool CKalmBauteil::GetFx(double& fx, int verfahren, const double& b, bool bStill) const {
  if (rbtypes == 11 || rbtypes == 13) {
    fx = 0.0;
    return true;
  }
  const int gra = typesMedAngrenz;
  // Procedure 0 needs neither B' nor R: the ground, cellar and slab boundaries share one factor of
  // 0.6, so a missing perimeter does not matter here.
  if (verfahren == 0) {
    switch (gra) {
      case kAussenluft:
      case kAufgestaendert:
      case kGlasEinfach:
      case kGlasZweifach:
      case kGlasWaermeschutz:
        fx = 1.0;
        return true;
      case kUnbeheizt:
        fx = 0.5;
        return true;
      case kErdreich:
      case kKellerMitPerimeter:
      case kKellerOhnePerimeter:
      case kPlatteOhneRand:
      case kPlatteRandWaagerecht:
      case kPlatteRandSenkrecht:
      case kPlatteNiedrigBeheizt:
        fx = 0.6;
        return true;
      case kDachraum:
      case kAbseite:
        fx = 0.8;
        return true;
      case kNiedrigBeheizt:
        fx = 0.35;
        return true;
      default:
        // An unlisted boundary leaves 1.0, the outside-air factor, in fx but still returns false.
        fx = 1.0;
        return false;
    }
  }
  if (verfahren != 1) {
    fx = 0.0;
    return false;
  }
  // Boundaries whose factor is fixed in procedure 1 as well. They are settled before the B' test,
  // so that a wall to outside air is not rejected for want of a floor perimeter.
  switch (gra) {
    case kAussenluft:
      fx = 1.0;
      return true;
    case kUnbeheizt:
    case kGlasWaermeschutz:
      fx = 0.5;
      return true;
    case kAufgestaendert:
      fx = 0.9;
      return true;
    case kDachraum:
    case kAbseite:
    case kGlasEinfach:
      fx = 0.8;
      return true;
    case kGlasZweifach:
      fx = 0.7;
      return true;
    case kNiedrigBeheizt:
      fx = 0.35;
      return true;
    default:
      break;
  }
  // A wall in the ground depends on R alone and therefore has to be handled ahead of the B' test.
  // R = 1.25 gives 0.6; R = 1.0 is not above the border and gives 0.4.
  if (rbtypes == 3 && gra == kErdreich) {
    double R = 0.0;
    if (!GetRWert(R)) return false;
    fx = R > 1.0 + kEps ? 0.6 : 0.4;
    return true;
  }
  const bool referenz = m_pVariante != nullptr && m_pVariante->m_bIstReferenz;
  // A B' of 0 stands for a perimeter that was not given. The reference variant is let through and
  // continues in the lowest class, so B' = 0 is read there as below 5.
  if (std::fabs(b) <= kEps && !referenz) {
    if (m_pVariante != nullptr) {
      if (!bStill) {
        CString text;
        // The translated text serves as the format string, so a translation has to keep the single
        // %s for the variant's name.
        text.Format(KalmText(" (%s) Es fehlt eine Angabe zum Umfang der Bodenplatte."),
                    m_pVariante->Bezeichnung().GetString());
        CAusgabePage::PrintError(m_pVariante, kSeiteHuelle, kModulId, text);
      }
      // Counted outside the bStill test: a silent call suppresses the message but not the error.
      // Calling this repeatedly for the same gap raises the count each time.
      m_pVariante->IncFehler();
    }
    return false;
  }
  const int k = BKlasse(b);
  // First group of floor cases, settled by B' alone. Boundary 17 with B' = 7 falls in class 1 and
  // gives 0.25.
  const FxBoden* nachB = nullptr;
  switch (gra) {
    case kKellerMitPerimeter: nachB = &kKellerMit; break;
    case kKellerOhnePerimeter: nachB = &kKellerOhne; break;
    case kPlatteRandWaagerecht: nachB = &kRandWaagerecht; break;
    case kPlatteRandSenkrecht: nachB = &kRandSenkrecht; break;
    default: break;
  }
  if (nachB != nullptr) {
    fx = nachB->nachB[k];
    return true;
  }
  const FxBoden* nachR = nullptr;
  // Second group, which needs R as well. On the ground itself the table holds for type 8 only,
  // while the two slab boundaries apply to whatever type stands on them. Type 8 on the ground with
  // B' = 12 and R = 0.8 gives class 2 and 0.20.
  if (rbtypes == 8 && gra == kErdreich) nachR = &kKellerBeheizt;
  else if (gra == kPlatteOhneRand) nachR = &kOhneRand;
  else if (gra == kPlatteNiedrigBeheizt) nachR = &kFxNiedrigBeheizt;
  if (nachR != nullptr) {
    double R = 0.0;
    if (!GetRWert(R)) return false;
    fx = R > 1.0 + kEps ? nachR->rGross[k] : nachR->rKlein[k];
    return true;
  }
  fx = 0.0;
  return false;
}

namespace {

// The text of a floor case by B' (and R): "<what>, B'<5[, Rf<1] ( Fx= 0.30 )".
struct FxBodenText {
  // The opening words of both forms of the text. What follows is either bereich or the class label
  // with the value.
  const char* was;
  const char* bereich;           // the range, when B' (or R) is not known
  // Indexed by BKlasse like the tables. For the slabs the middle label reads B'>5, for the cellar
  // ceilings B'<10; both stand for the range from 5 to below 10.
  const char* klassen[3];        // the B' labels
  // Has to match the table the text is paired with: true makes GetFxText read rGross or rKlein,
  // false nachB. A wrong flag would print 0.00.
  bool mitR;
  bool leerVorKlammer;           // " )" or ")" closes the value
};

constexpr FxBodenText kTextKellerMit{"Kellerdecke zum unbeheizten Keller mit Perimeterd\u00e4mmung",
                                     " ( Fx= 0.45-0.55 )", {"B'<5", "B'<10", "B'>10"}, false, true};
constexpr FxBodenText kTextKellerOhne{"Kellerdecke zum unbeheizten Keller ohne Perimeterd\u00e4mmung",
                                      " ( Fx= 0.55-0.70 )", {"B'<5", "B'<10", "B'>10"}, false, true};
constexpr FxBodenText kTextRandWaagerecht{"Bodenplatte mit Randd\u00e4mmung waagerecht", " ( Fx= 0.20-0.30 )",
                                          {"B'<5", "B'>5", "B'>10"}, false, false};
constexpr FxBodenText kTextRandSenkrecht{"Bodenplatte mit Randd\u00e4mmung senkrecht", " ( Fx= 0.15-0.25 )",
                                         {"B'<5", "B'>5", "B'>10"}, false, false};
constexpr FxBodenText kTextKellerBeheizt{"Bodenplatte eines beheizten Kellers", " ( Fx= 0.20-0.45 )",
                                         {"B'<5", "B'>5", "B'>10"}, true, true};
constexpr FxBodenText kTextOhneRand{"Bodenplatte eines Raums ohne Randd\u00e4mmung", ", ( Fx= 0.25-0.60)",
                                    {"B'<5", "B'>5", "B'>10"}, true, false};
constexpr FxBodenText kTextNiedrigBeheizt{"Bodenplatte eines niedrig beheizten Raums", ", ( Fx= 0.10-0.55)",
                                          {"B'<5", "B'>5", "B'>10"}, true, false};

}  // namespace

// Gives the hint shown for a boundary. Unlike GetFx it reports no error and counts none: where B'
// or R is missing it falls back to a text with the range of possible factors. An empty string
// means there is no hint for this combination.
CString CKalmBauteil::GetFxText(int verfahren, const double& b) const {
  const int gra = typesMedAngrenz;
  if (verfahren == 0) {
    switch (gra) {
      case kAussenluft: return Text("Zur Au\u00dfenluft ( Fx= 1.00 )");
      case kAbseite: return Text("Zu Drempelwand ( Fx= 0.80 )");
      case kUnbeheizt: return Text("Zu unbeheiztem Raum ( Fx= 0.50 )");
      case kNiedrigBeheizt: return Text("Zu niedrig beheiztem Raum ( Fx= 0.35 )");
      case kDachraum: return Text("Zu nicht ausgebautem Dachraum ( Fx= 0.80 )");
      default: return Text("Im HP-Verfahren: Unterer Geb\u00e4udeabschlu\u00df ( Fx= 0.60 )");
    }
  }
  if (verfahren != 1) return CString();
  switch (gra) {
    case kAussenluft: return Text("Zur Au\u00dfenluft ( Fx= 1.00 )");
    case kAbseite: return Text("Zu Abseitenraum ( Fx= 0.80 )");
    case kUnbeheizt: return Text("Zu unbeheiztem Raum ( Fx= 0.50 )");
    case kNiedrigBeheizt: return Text("Zu niedrig beheiztem Raum ( Fx= 0.35 )");
    case kGlasEinfach: return Text("Zu Glasvorbau mit Einfachverglasung ( Fx= 0.80 )");
    case kGlasZweifach: return Text("Zu Glasvorbau mit Zweifachverglasung ( Fx= 0.70 )");
    case kGlasWaermeschutz: return Text("Zu Glasvorbau mit W\u00e4rmeschutzverglasung ( Fx= 0.50 )");
    case kDachraum: return Text("Zu nicht ausgebautem Dachraum ( Fx= 0.80 )");
    case kAufgestaendert: return Text("Zu aufgest\u00e4ndertem Fu\u00dfboden ( Fx= 0.90 )");
    case kAbzugsflaeche: return Text("Reine geometrische Abzugsfl\u00e4che.");
    default: break;
  }
  if (rbtypes == 3 && gra == kErdreich) {
    double R = 0.0;
    // Without a resistance the two possible factors are named as a range, where GetFx would fail.
    if (!GetRWert(R)) return Text("Erdreichber\u00fchrte Wand ( Fx= 0.40-0.60 )");
    return R > 1.0 + kEps ? Text("Erdreichber\u00fchrte Wand, Rw>1 ( Fx= 0.60 )")
                          : Text("Erdreichber\u00fchrte Wand, Rw<1 ( Fx= 0.40 )");
  }
  // Text and table are chosen as a pair, so that wording and number cannot come from different
  // cases.
  const FxBodenText* t = nullptr;
  const FxBoden* werte = nullptr;
  switch (gra) {
    case kKellerMitPerimeter: t = &kTextKellerMit; werte = &kKellerMit; break;
    case kKellerOhnePerimeter: t = &kTextKellerOhne; werte = &kKellerOhne; break;
    case kPlatteRandWaagerecht: t = &kTextRandWaagerecht; werte = &kRandWaagerecht; break;
    case kPlatteRandSenkrecht: t = &kTextRandSenkrecht; werte = &kRandSenkrecht; break;
    case kPlatteOhneRand: t = &kTextOhneRand; werte = &kOhneRand; break;
    case kPlatteNiedrigBeheizt: t = &kTextNiedrigBeheizt; werte = &kFxNiedrigBeheizt; break;
    case kErdreich:
      if (rbtypes == 8) {
        t = &kTextKellerBeheizt;
        werte = &kKellerBeheizt;
      }
      break;
    default: break;
  }
  if (t == nullptr) return CString();
  const std::string bereich = std::string(t->was) + t->bereich;
  // Without B' no class can be named, so the range is shown. The same happens below when the text
  // needs R and none can be worked out.
  if (std::fabs(b) <= kEps) return Text(bereich);
  const int k = BKlasse(b);
  std::string text = std::string(t->was) + ", " + t->klassen[k];
  double fx = werte->nachB[k];
  if (t->mitR) {
    double R = 0.0;
    if (!GetRWert(R)) return Text(bereich);
    const bool gross = R > 1.0 + kEps;
    text += gross ? ", Rf>1" : ", Rf<1";
    fx = gross ? werte->rGross[k] : werte->rKlein[k];
  }
  // Boundary 16 with B' = 4 and R = 1.25 ends in ", B'<5, Rf>1 ( Fx= 0.60)"; boundary 13 with B' =
  // 7 in ", B'<10 ( Fx= 0.50 )". The whole string, number included, goes through KalmText, so even
  // a change of spacing changes what is handed over for translation.
  text += " ( Fx= " + Zahl(fx) + (t->leerVorKlammer ? " )" : ")");
  return Text(text);
}

// Setters -------------------------------------------------------------------------------

void CKalmBauteil::Geaendert() {
  // Sets both marks, the component's own and the variant's. A component without a variant, such as
  // a prototype, keeps just its own.
  m_bGeaendert = 1;
  if (m_pVariante != nullptr) m_pVariante->SetModifiedBauteile();
}

void CKalmBauteil::SetAlpha(const double& alpha) {
  // An unchanged value returns before anything is marked, so writing back what was read does not
  // make the variant count as modified. The other setters follow the same pattern.
  if (m_fAlpha == alpha) return;
  Geaendert();
  m_fAlpha = alpha;
}

void CKalmBauteil::SetZusatzwert(const double& wert) {
  if (m_dZusatzwert == wert) return;
  Geaendert();
  m_dZusatzwert = wert;
}

void CKalmBauteil::SetFs(const double& fs) {
  if (m_dFs == fs) return;
  Geaendert();
  m_dFs = fs;
}

namespace {

// The grid leaves a cell empty to mean 0.
CValString LeerAlsNull(const CString& text) { return text.IsEmpty() ? CValString(L"0") : CValString(text); }

}  // namespace

void CKalmBauteil::SetFc(const CString& fc) {
  if (m_vFc == fc) return;
  Geaendert();
  m_vFc = LeerAlsNull(fc);
}

void CKalmBauteil::SetFf(const CString& ff) {
  if (m_vFf == ff) return;
  Geaendert();
  m_vFf = LeerAlsNull(ff);
}

bool CKalmBauteil::SetGs(const CString& gs) {
  if (m_vGs == gs) return true;
  Geaendert();
  m_vGs = LeerAlsNull(gs);
  return true;
}

bool CKalmBauteil::SetAngrenzungKz(const CString& kennzeichen) {
  if (kennzeichen.CompareNoCase(GetGraKz()) == 0) return true;
  // Marked only after SetGra has accepted the boundary; a refused one leaves the variant unmarked
  // and the caller gets false. An identical one, compared without regard to case, counts as
  // success.
  if (!SetGra(kennzeichen.GetString(), true, true, false)) return false;
  Geaendert();
  return true;
}

bool CKalmBauteil::SetAngrenzung(int angrenzung) {
  if (angrenzung == typesMedAngrenz) return true;
  if (!SetGra(angrenzung, true, true, false)) return false;
  Geaendert();
  return true;
}

int CKalmBauteil::SetKennung(const wchar_t* kennung, bool flag) {
  const int ergebnis = CHtBauteil::SetKennung(kennung, flag);
  if (ergebnis == 0) return ergebnis;
  // Type 10 and numbers outside 0 to 13 are answered with 0, like a refusal by the base class, and
  // mark no change.
  if (rbtypes == 10 || rbtypes < 0 || rbtypes > 13) return 0;
  Geaendert();
  return ergebnis;
}

namespace {

// Includes the door types 2 and 6 and does not look at the boundary, so it is wider than
// IsFensterArtig. Its sole use is to choose the kind of check for the U-value text.
bool IsFensterTyp(int typ) { return typ == 1 || typ == 2 || typ == 5 || typ == 6 || typ == 12; }

}  // namespace

bool CKalmBauteil::SetUWertText(CString text) {
  // The text is checked before it is compared or stored, so a refused entry leaves the old value
  // and the marks as they were.
  if (!Projekt()->checkUwert(text, IsFensterTyp(rbtypes) ? 1 : 0)) return false;
  if (m_vkWert != text) {
    Geaendert();
    m_vkWert = text;
  }
  return true;
}

bool CKalmBauteil::SetUeText(CString text) {
  // Checked with 0, the kind used for components that are not windows or doors, because Ue belongs
  // to type 3.
  if (!Projekt()->checkUwert(text, 0)) return false;
  if (m_Ue != text) {
    Geaendert();
    m_Ue = text;
  }
  return true;
}

bool CKalmBauteil::ParseHimmelsrichtung(const wchar_t* text) {
  if (text == nullptr) return false;
  // Only the first two characters count, in either case. The compass points are numbered clockwise
  // from N = 1 to NW = 8, H is 9 and a dash 10: "so" gives 4 and "W" gives 7. Other texts return
  // false and leave hrtype as it was.
  CString anfang = CString(text).Left(2);
  anfang.MakeUpper();
  const wchar_t c0 = anfang.IsEmpty() ? L'\0' : anfang[0];
  const wchar_t c1 = anfang.GetLength() > 1 ? anfang[1] : L'\0';
  switch (c0) {
    case L'-': hrtype = 10; return true;
    case L'N': hrtype = c1 == L'W' ? 8 : c1 == L'O' ? 2 : 1; return true;
    case L'O': hrtype = 3; return true;
    case L'S': hrtype = c1 == L'O' ? 4 : c1 == L'W' ? 6 : 5; return true;
    case L'W': hrtype = 7; return true;
    case L'H': hrtype = 9; return true;
    default: return false;
  }
}

// Editability ---------------------------------------------------------------------------

bool CKalmBauteil::HatEditierbareSpalten() const {
  switch (rbtypes) {
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
      return false;
    case 3:
      // A wall in the ground receives no sun, so its columns are closed; against other boundaries
      // they can be edited.
      return typesMedAngrenz != kErdreich;
    default:
      return true;
  }
}

bool CKalmBauteil::IsFcEditierbar() const {
  if (!HatEditierbareSpalten()) return false;
  const CHtBauteil* ref = GetRefBauteil();
  // A value set in the reference component takes precedence and locks the cell; an empty one
  // leaves it open. The same rule holds for gs and Ff below.
  return ref == nullptr || ref->GetvFc().IsEmpty();
}

bool CKalmBauteil::IsGsEditierbar() const {
  if (!HatEditierbareSpalten()) return false;
  const CHtBauteil* ref = GetRefBauteil();
  return ref == nullptr || ref->GetvGs().IsEmpty();
}

bool CKalmBauteil::IsFfEditierbar() const {
  if (!HatEditierbareSpalten()) return false;
  // On a wall Ff only has a meaning together with transparent insulation, so gs has to be entered
  // first.
  if (rbtypes == 3 && !HasGs()) return false;
  const CHtBauteil* ref = GetRefBauteil();
  return ref == nullptr || ref->GetvFf().IsEmpty();
}

bool CKalmBauteil::IsFsEditierbar() const {
  if (!HatEditierbareSpalten()) return false;
  if (rbtypes < 3 || rbtypes > 13) return true;
  switch (rbtypes) {
    case 5:
    case 6:
    case 11:
    case 12:
    case 3:  // not on the ground: HatEditierbareSpalten
      return true;
    default:
      return false;
  }
}

// Check ---------------------------------------------------------------------------------

void CKalmBauteil::Melde(int zeile, const char* text, bool zaehlt) const {
  // The reference variant neither prints nor counts errors, and without a variant there is nowhere
  // to report to.
  if (m_pVariante == nullptr || m_pVariante->m_bIstReferenz) return;
  if (zeile >= 0) {
    CString meldung;
    // The text is used as a format after translation, so each message passed in needs exactly one
    // %s, for the variant's name.
    meldung.Format(KalmText(text), m_pVariante->Bezeichnung().GetString());
    // The caller's rows count from 1, the grid's from 0: row 3 is passed on as 2.
    CAusgabePage::PrintError(m_pVariante, kSeiteHuelle, kModulId, meldung, kGridBauteile, nullptr, 0, zeile - 1);
  }
  // A quiet check counts as a loud one does.
  if (zaehlt) m_pVariante->IncFehler();
}

// Checks in order and stops at the first failure, so at most one message appears per call. A
// negative zeile asks for a quiet check, which still counts errors. The rules sit in a lambda so
// that each can return early while m_bGueltig is set in one place at the end.
bool CKalmBauteil::Pruefen(int zeile, int verfahren, const double& b) {
  m_bGueltig = 1;
  const bool still = zeile < 0 || (m_pVariante != nullptr && m_pVariante->m_bIstReferenz);
  const auto ergebnis = [&]() -> bool {
    if (!IsValid()) return false;
    if (getfFlaecheNetto() <= kEps) {
      Melde(zeile, " (%s) In Rechnung gestellte Fl\u00e4che kleiner oder gleich Null.");
      return false;
    }
    if (hrtype == 0) {
      Melde(zeile, " (%s) Himmelsrichtung nicht angegeben.");
      return false;
    }
    // Type 13 needs an area and an orientation and nothing more, so it leaves before factor,
    // number and U-value are looked at.
    if (rbtypes == 13) return true;
    // A negative B' tells the check to leave Fx out. With 0 the factor is tested, and a floor that
    // depends on B' then fails for want of a perimeter.
    if (b >= 0.0) {
      double fx = 0.0;
      if (!GetFx(fx, verfahren, b, still)) return false;
    }
    if (std::fabs(m_fAnzahl) <= kEps) {
      // The one message here that is printed without raising the variant's error count; the
      // component is still marked invalid.
      Melde(zeile, " (%s) Anzahl muss gr\u00f6\u00dfer Null sein.", false);
      return false;
    }
    const sUebergangswiderstaende r =
        sUebergangswiderstaende::Von(m_pVariante != nullptr ? m_pVariante->GetProjekt() : nullptr);
    // Written as a negated comparison so that a result that is not a number also counts as
    // missing.
    if (BrauchtUWert() && !(GetUWert(r) > kEps)) {
      Melde(zeile, " (%s) Kein U-Wert angegeben.");
      return false;
    }
    const bool gs = HasGs();
    const bool ff = GetFfWert() > kEps, fs = GetFsWert() > kEps, fc = GetFcWert() > kEps;
    if (rbtypes == 3) {
      // An ordinary wall is complete at this point. One with a gs value also needs Ff, Fs and a Ue
      // from either of the two texts.
      if (!gs) return true;
      if (ff && fs && GetUeWert(r, true) > kEps) return true;
      Melde(zeile, " (%s) Daten f\u00fcr transparente W\u00e4rmed\u00e4mmung fehlen ( Ff, Fs oder Ue ).");
      return false;
    }
    // An opaque door of type 2 needs alpha. One of type 6 is not asked for it and passes further
    // down.
    if (rbtypes == 2 && !gs) {
      if (GetAlpha() > kEps) return true;
      Melde(zeile, " (%s) Absorptionsgrad alpha fehlt.");
      return false;
    }
    if ((rbtypes == 2 || rbtypes == 6) && gs) {
      if (ff && fs && fc) return true;
      Melde(zeile, " (%s) Daten f\u00fcr verglaste T\u00fcr fehlen ( Ff, Fs oder Fc ).");
      return false;
    }
    if (rbtypes == 6) return true;
    // Windows must have all four glass values above 0. For type 5 GetFsWert gives the stored Fs
    // only with a gs value or towards a glass porch.
    if (rbtypes == 1 || rbtypes == 5 || rbtypes == 12) {
      if (gs && ff && fs && fc) return true;
      Melde(zeile, " (%s) Daten f\u00fcr Fenster fehlen ( gs, Ff, Fs oder Fc ).");
      return false;
    }
    if (rbtypes == 8 && (IsErdreichBauteil() || typesMedAngrenz == kKellerMitPerimeter ||
                         typesMedAngrenz == kKellerOhnePerimeter)) {
      // GetUmfang falls back to width and height, so this fails only when neither a perimeter nor
      // dimensions are there.
      if (std::fabs(GetUmfang()) > kEps) return true;
      Melde(zeile, " (%s) Umfang der Bodenplatte fehlt.");
      return false;
    }
    return true;
  }();
  m_bGueltig = ergebnis ? 1 : 0;
  return ergebnis;
}

// Prototypes ----------------------------------------------------------------------------

namespace {

// One default component for each type that can be newly created; types 10 and 13 have none. Types
// 1 and 5 to 12 differ in boundary and values, and type 1 comes twice, with Ff 0.7 and 0.6.
struct Prototypen {
  // Arguments: type, boundary, orientation; width, height, area, inclination, gs [%], Ff,
  // Fs, Fc, alpha.
  CKalmBauteil typ1a{1, 0, 10, 0, 0, 0, 90, 60, 0.7, 0.9, 1.0, 0};
  CKalmBauteil typ1b{1, 0, 10, 0, 0, 0, 90, 60, 0.6, 0.9, 1.0, 0};
  CKalmBauteil typ2{2, 0, 10, 1.0, 2.0, 0, 90, 0, 0.7, 0.9, 1.0, 0.5};
  CKalmBauteil typ3{3, 0, 7, 0, 0, 0, 90, 0, 1.0, 0.9, 0, 0.5};
  CKalmBauteil typ4{4, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0.8};
  CKalmBauteil typ5{5, 1, 10, 0, 0, 0, 90, 60, 0.7, 0.9, 1.0, 0};
  CKalmBauteil typ6{6, 1, 10, 0.88, 2.0, 0, 90, 0, 0, 0, 0, 0};
  CKalmBauteil typ7{7, 1, 7, 0, 0, 0, 90, 0, 0, 0, 0, 0.5};
  CKalmBauteil typ8{8, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  CKalmBauteil typ9{9, 6, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  CKalmBauteil typ11{11, 2, 7, 0, 0, 0, 90, 60, 0.7, 0.9, 1.0, 0.8};
  CKalmBauteil typ12{12, 0, 10, 0, 0, 0, 90, 60, 0.7, 0.9, 1.0, 0};
};

}  // namespace

namespace {

// Process-wide: the envelope page stores the last checked component of each type here.
std::unique_ptr<Prototypen>& PrototypSpeicher() {
  // Built at the first request and kept until it is replaced by ResetBauteilPrototypen or the
  // process ends.
  static std::unique_ptr<Prototypen> p;
  if (!p) p = std::make_unique<Prototypen>();
  return p;
}

}  // namespace

// The pointer leads into the shared set: whoever writes through it changes the defaults for later
// callers, and the set keeps ownership. varianteA matters for type 1 only. The result is null for
// a type without a prototype.
CKalmBauteil* GetBauteilPrototypZumAendern(int typ, bool varianteA) {
  Prototypen& p = *PrototypSpeicher();
  switch (typ) {
    case 1: return varianteA ? &p.typ1a : &p.typ1b;
    case 2: return &p.typ2;
    case 3: return &p.typ3;
    case 4: return &p.typ4;
    case 5: return &p.typ5;
    case 6: return &p.typ6;
    case 7: return &p.typ7;
    case 8: return &p.typ8;
    case 9: return &p.typ9;
    case 11: return &p.typ11;
    case 12: return &p.typ12;
    default: return nullptr;
  }
}

const CKalmBauteil* GetBauteilPrototyp(int typ, bool varianteA) { return GetBauteilPrototypZumAendern(typ, varianteA); }

// Destroys the old set and with it the components inside, so pointers obtained earlier must not be
// used after this call and have to be fetched again.
void ResetBauteilPrototypen() { PrototypSpeicher() = std::make_unique<Prototypen>(); }
