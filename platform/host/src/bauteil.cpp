// CHtBauteil, the construction catalogue CBauteilKatalog and its constructions CBauteilElement.
#include "host/bauteil.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "host/project.h"
#include "host_state.h"

using namespace kalm::host;

// Implements building components, the construction catalogue and its constructions as project
// elements that read and write their own node attributes. A component can refer to another one by
// element number; its getters for width, height, U-value text and factors then prefer what the
// referenced component gives and fall back on their own fields. Boundary, direction and type codes
// are translated through the constant tables below. A construction holds a thermal resistance,
// from which it works out a U-value for given surface resistances. References and construction
// names are resolved through the current project, so without one they give null.
IMPLEMENT_DYNCREATE(CHtBauteil, CProElement)
IMPLEMENT_DYNCREATE(CBauteilElement, CProElement)
IMPLEMENT_DYNCREATE(CBauteilKatalog, CProElement)

namespace {

// These names are part of the stored data: setProNode compares them exactly and passes every other
// name to the base class, so a renamed attribute would no longer be recognised in existing files.
const wchar_t kBauteilAttribut[] = L"HtBauteil";
const wchar_t kKonstruktionAttribut[] = L"Konstruktion";
// Written only when given, so components without it keep their node as before.
const wchar_t kFsAttribut[] = L"HtFs";
// The property id under which GetDoubleProp and SetDoubleProp reach m_fFs.
constexpr int kIdFs = 2054847137;

// The boundary media the host knows, with their code texts.
struct Grenze {
  int medium;
  const wchar_t* kennzeichen;
};
// Searched in both directions, number to code and code to number, and the first match wins, so
// numbers and codes must stay unique. A number that is not listed, such as 3, has an empty code
// and is refused by SetGra.
constexpr Grenze kGrenzen[] = {
    {0, L"AL"},    // outside air
    {1, L"UR"},    // unheated room
    {2, L"ER"},    // ground
    {5, L"AFB"},   // raised floor
    {6, L"DA"},    // unheated attic
    {9, L"DW"},    // side space or knee wall
    {10, L"WE"},   // glass annex, single glazing
    {11, L"WZ"},   // glass annex, double glazing
    {12, L"WW"},   // glass annex, heat-protection glazing
    {13, L"MP"},   // cellar ceiling with perimeter insulation
    {14, L"OP"},   // cellar ceiling without perimeter insulation
    {15, L"NR"},   // low-heated room
    {16, L"ROR"},  // floor slab without edge insulation
    {17, L"RRW"},  // floor slab, horizontal edge insulation
    {18, L"RRS"},  // floor slab, vertical edge insulation
    {19, L"NBR"},  // floor slab of a low-heated room
    {20, L"ABZ"},  // pure geometric deduction area
};

// Indexed by the stored direction number: 1 is N, then clockwise to 8 for NW, 9 is H. Because the
// index is saved with the component, new entries may only be added at the end.
const wchar_t* const kRichtungen[] = {L"", L"N", L"NO", L"O", L"SO", L"S", L"SW", L"W", L"NW", L"H", L"-"};

constexpr int kMaxKennungLength = 16;

// The type codes identifiers start with (docs/host-pages.md).
struct TypKuerzel {
  const wchar_t* kuerzel;
  int typ;
};
// These codes are separate from the boundary codes above: DA is type 4 here but boundary 6 there.
// Type 10 has no code.
constexpr TypKuerzel kTypKuerzel[] = {
    {L"FE", 1},   // window
    {L"TU", 2},   // door
    {L"AW", 3},   // outer wall
    {L"DA", 4},   // roof
    {L"FI", 5},   // window to an unheated space
    {L"TI", 6},   // door to an unheated space
    {L"IW", 7},   // wall to an unheated space
    {L"FB", 8},   // floor
    {L"DE", 9},   // ceiling
    {L"TWD", 11}, // wall with transparent insulation
    {L"DF", 12},  // roof window
    {L"ABF", 13}, // deduction area
};

// Empty, or a number; a name would be a variable, which this host does not resolve.
bool IsEmptyOrNumber(const CValString& text) {
  // Trimming a copy leaves the caller's text as typed; a text of blanks alone counts as empty.
  CString trimmed = text;
  trimmed.Trim();
  return trimmed.IsEmpty() || text.isNumber();
}

CValString NumberText(double value) { return CValString(value); }

}  // namespace

CHtBauteil::CHtBauteil() : CProElement(kTypRaumbauteil) {}

// The sizes and factors are kept as texts, so the numbers are converted here. gsProzent is a
// percentage and is stored as a fraction: 60 becomes 0.6.
CHtBauteil::CHtBauteil(int typ, int angrenzung, int richtung, double breite, double hoehe, double flaeche,
                       double neigung, double ff, double fc, double gsProzent)
    : CProElement(kTypRaumbauteil),
      rbtypes(typ),
      hrtype(richtung),
      typesMedAngrenz(angrenzung),
      m_fNeigung(neigung),
      m_vBreite(NumberText(breite)),
      m_vHoehe(NumberText(hoehe)),
      m_vFlaeche(NumberText(flaeche)),
      m_vFf(NumberText(ff)),
      m_vFc(NumberText(fc)),
      m_vGs(NumberText(gsProzent / 100.0)) {}

LPCTSTR CHtBauteil::getProKennung() const { return L"Bauteil"; }

bool CHtBauteil::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  if (name != nullptr && std::wcscmp(name, kFsAttribut) == 0) {
    CProAttBase reader;
    reader.getSubStringResetInPlace(value);
    reader.getSubString(m_fFs);
    // NaN or infinity becomes 0, which getProNode treats as not given, so a bad value is not
    // written back on the next save.
    if (!std::isfinite(m_fFs)) m_fFs = 0.0;
    return true;
  }
  if (name == nullptr || std::wcscmp(name, kBauteilAttribut) != 0) return CProElement::setProNode(name, value, flag);
  CProAttBase reader;
  reader.getSubStringResetInPlace(value);
  // The fields have no names, only positions: this order must match getProNode exactly. A field
  // inserted in the middle would shift every later value of files already written.
  reader.getSubString(rbtypes);
  reader.getSubString(m_nUnterTyp);
  reader.getSubString(hrtype);
  reader.getSubString(typesMedAngrenz);
  reader.getSubString(m_strKennung);
  reader.getSubString(m_fAnzahl);
  reader.getSubString(m_fNeigung);
  reader.getSubString(m_fAlpha);
  reader.getSubString(m_vBreite);
  reader.getSubString(m_vHoehe);
  reader.getSubString(m_vFlaeche);
  reader.getSubString(m_fFlaecheNetto);
  reader.getSubString(m_vkWert);
  reader.getSubString(m_vFf);
  reader.getSubString(m_vFc);
  reader.getSubString(m_vGs);
  reader.getSubString(m_nRefPin);
  return true;
}

CProNodeBase* CHtBauteil::getProNode() const {
  // The base class creates the node with the general element data; the component only adds its
  // attributes to it.
  CProNodeBase* node = CProElement::getProNode();
  auto* attribute = new CProNodeAttribut(kBauteilAttribut);
  attribute->setSubStringReset();
  // Same order as the reads in setProNode; change both together.
  attribute->setSubString(rbtypes);
  attribute->setSubString(m_nUnterTyp);
  attribute->setSubString(hrtype);
  attribute->setSubString(typesMedAngrenz);
  attribute->setSubString(m_strKennung);
  attribute->setSubString(m_fAnzahl);
  attribute->setSubString(m_fNeigung);
  attribute->setSubString(m_fAlpha);
  attribute->setSubString(m_vBreite);
  attribute->setSubString(m_vHoehe);
  attribute->setSubString(m_vFlaeche);
  attribute->setSubString(m_fFlaecheNetto);
  attribute->setSubString(m_vkWert);
  attribute->setSubString(m_vFf);
  attribute->setSubString(m_vFc);
  attribute->setSubString(m_vGs);
  attribute->setSubString(m_nRefPin);
  attribute->setSubStringFlush();
  node->AddAttribut(attribute);
  if (m_fFs != 0.0) {
    auto* fs = new CProNodeAttribut(kFsAttribut);
    fs->setSubStringReset();
    fs->setSubString(m_fFs);
    fs->setSubStringFlush();
    node->AddAttribut(fs);
  }
  return node;
}

double CHtBauteil::GetDoubleProp(int id) const { return id == kIdFs ? m_fFs : CProElement::GetDoubleProp(id); }

BOOL CHtBauteil::SetDoubleProp(int id, double value) {
  if (id != kIdFs) return CProElement::SetDoubleProp(id, value);
  m_fFs = value;
  return TRUE;
}

// Type 0, no type chosen yet, passes as well. The component's own texts are checked, not those of
// a referenced component.
bool CHtBauteil::IsValid() const {
  return rbtypes >= 0 && rbtypes <= 13 && IsEmptyOrNumber(m_vBreite) && IsEmptyOrNumber(m_vHoehe) &&
         IsEmptyOrNumber(m_vFlaeche);
}

bool CHtBauteil::BrauchtUWert() const { return true; }
bool CHtBauteil::IstGueltig() const { return IsValid(); }
bool CHtBauteil::Pruefen(int, int, const double&) { return IsValid(); }
bool CHtBauteil::ReservedVirtual55() { return true; }
bool CHtBauteil::ReservedVirtual56() { return true; }

// Besides ground itself (2), the floor slab variants 16 to 19 count; the cellar ceilings 13 and 14
// do not.
bool CHtBauteil::IsErdreichBauteil() const {
  return typesMedAngrenz == 2 || (typesMedAngrenz >= 16 && typesMedAngrenz <= 19);
}

// A width other than 0 from the reference wins over the own one: with 3.5 there and 2.0 here the
// result is 3.5, with 0 there it is 2.0. The call goes through the reference's own getter, so a
// reference of the reference counts too.
double CHtBauteil::GetfBreite() const {
  if (const CHtBauteil* ref = GetRefBauteil(); ref != nullptr && ref->GetfBreite() != 0.0) return ref->GetfBreite();
  return m_vBreite.Value();
}

double CHtBauteil::GetfHoehe() const {
  if (const CHtBauteil* ref = GetRefBauteil(); ref != nullptr && ref->GetfHoehe() != 0.0) return ref->GetfHoehe();
  return m_vHoehe.Value();
}

// The own area text wins unless its value is 0; the reference's area is not consulted. The product
// does use referenced sizes: with area 0, an own width of 2 and a height of 3 from the reference,
// the result is 6.
double CHtBauteil::GetfFlaeche() const {
  const double flaeche = m_vFlaeche.Value();
  return flaeche != 0.0 ? flaeche : GetfBreite() * GetfHoehe();
}

// Blank and a numeric 0 mean that the area is calculated. A text that is no number still counts as
// entered by hand, so getFlaecheAsString shows it unchanged.
bool CHtBauteil::istFlaecheManuell() const {
  CString text = m_vFlaeche;
  text.Trim();
  return !text.IsEmpty() && !(m_vFlaeche.isNumber() && m_vFlaeche.Value() == 0.0);
}

// The absolute value lets negative areas count; the small threshold treats rounding remainders as
// no area.
bool CHtBauteil::HaveArea() const { return std::fabs(GetfFlaeche()) > 1e-10; }

// Chooses as GetfBreite does, but returns the own text as it was entered, while a referenced width
// is formatted anew from its number.
CString CHtBauteil::getBreiteAsString() const {
  if (const CHtBauteil* ref = GetRefBauteil(); ref != nullptr && ref->GetfBreite() != 0.0)
    return CValString(ref->GetfBreite());
  return m_vBreite;
}

CString CHtBauteil::getHoeheAsString() const {
  if (const CHtBauteil* ref = GetRefBauteil(); ref != nullptr && ref->GetfHoehe() != 0.0)
    return CValString(ref->GetfHoehe());
  return m_vHoehe;
}

CString CHtBauteil::getFlaecheAsString() const {
  return istFlaecheManuell() ? CString(m_vFlaeche) : CString(CValString(GetfFlaeche()));
}

void CHtBauteil::SetBreite(double breite) { m_vBreite = NumberText(breite); }
// Takes the text unchecked; IsValid is what later rejects a name.
void CHtBauteil::SetBreite(const CValString& breite) { m_vBreite = breite; }
void CHtBauteil::SetHoehe(double hoehe) { m_vHoehe = NumberText(hoehe); }
void CHtBauteil::SetHoehe(const CValString& hoehe) { m_vHoehe = hoehe; }
void CHtBauteil::SetFlaeche(double flaeche) { m_vFlaeche = NumberText(flaeche); }
void CHtBauteil::SetFlaeche(const CValString& flaeche) { m_vFlaeche = flaeche; }

// Here emptiness decides, not the value: a text "0" in the reference still wins over an own 0.8.
// The result refers to a field of this or of the referenced component, so it must not be kept
// beyond the life of either.
const CValString& CHtBauteil::GetvkWert() const {
  const CHtBauteil* ref = GetRefBauteil();
  return ref != nullptr && !ref->GetvkWert().IsEmpty() ? ref->GetvkWert() : m_vkWert;
}

const CValString& CHtBauteil::GetvFf() const {
  const CHtBauteil* ref = GetRefBauteil();
  return ref != nullptr && !ref->GetvFf().IsEmpty() ? ref->GetvFf() : m_vFf;
}

const CValString& CHtBauteil::GetvFc() const {
  const CHtBauteil* ref = GetRefBauteil();
  return ref != nullptr && !ref->GetvFc().IsEmpty() ? ref->GetvFc() : m_vFc;
}

const CValString& CHtBauteil::GetvGs() const {
  const CHtBauteil* ref = GetRefBauteil();
  return ref != nullptr && !ref->GetvGs().IsEmpty() ? ref->GetvGs() : m_vGs;
}

// An empty result means an unknown number, which SetGra uses as its test.
CString CHtBauteil::GraKz(int angrenzung) {
  for (const Grenze& g : kGrenzen) {
    if (g.medium == angrenzung) return g.kennzeichen;
  }
  return CString();
}

CString CHtBauteil::GetGraKz() const { return GraKz(typesMedAngrenz); }

// An unknown number leaves the boundary as it was. The three flags have no effect.
bool CHtBauteil::SetGra(int angrenzung, bool, bool, bool) {
  if (GraKz(angrenzung).IsEmpty()) return false;
  typesMedAngrenz = angrenzung;
  return true;
}

// Blanks around the code and upper or lower case do not matter: " er " sets boundary 2. An unknown
// code changes nothing.
bool CHtBauteil::SetGra(LPCTSTR kennzeichen, bool, bool, bool) {
  CString code = kennzeichen;
  code.Trim();
  for (const Grenze& g : kGrenzen) {
    if (code.CompareNoCase(g.kennzeichen) == 0) {
      typesMedAngrenz = g.medium;
      return true;
    }
  }
  return false;
}

// Answers 1 when the identifier was taken and 0 when it was refused. All checks come before the
// first assignment, so a refusal leaves both type and identifier untouched.
int CHtBauteil::SetKennung(LPCTSTR kennung, bool bTyp) {
  CString text = kennung;
  text.Trim();
  if (text.IsEmpty() || text.GetLength() > kMaxKennungLength) return 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (!std::iswalnum(static_cast<wint_t>(c)) && c != L' ' && c != L'-' && c != L'_' && c != L'.') return 0;
  }
  // A type already set is never overwritten, and the code is then not examined. With type 0,
  // "AW-01" sets type 3, while an identifier without a known code is refused.
  if (bTyp && rbtypes == 0) {
    const int typ = KennungTyp(text);
    if (typ == 0) return 0;
    rbtypes = typ;
  }
  m_strKennung = text;
  return 1;
}

// Derives the type from the start of the identifier, either from its leading letters or, if there
// are none, from its leading digits; 0 means no type. "fe2" gives 1 and "12-3" gives 12.
int CHtBauteil::KennungTyp(LPCTSTR kennung) {
  CString text = kennung;
  text.Trim();
  int n = 0;
  while (n < text.GetLength() && std::iswalpha(static_cast<wint_t>(text[n]))) ++n;
  // The whole run of letters must match a code, so "AWX" gives 0 and is not read as AW. Once
  // letters are found, digits after them are not tried.
  if (n > 0) {
    CString kuerzel = text.Left(n);
    kuerzel.MakeUpper();
    for (const TypKuerzel& k : kTypKuerzel)
      if (kuerzel == k.kuerzel) return k.typ;
    return 0;
  }
  // Reading stops as soon as the number reaches 100, so a long run of digits cannot overflow:
  // "99999" stops at 999 and is then refused.
  int typ = 0;
  while (n < text.GetLength() && std::iswdigit(static_cast<wint_t>(text[n])) && typ < 100) typ = typ * 10 + (text[n++] - L'0');
  return (typ >= 1 && typ <= 9) || typ == 11 || typ == 12 || typ == 13 ? typ : 0;
}

CString CHtBauteil::Himmelrichtung() const { return HimmelrichtungName(hrtype); }

CString CHtBauteil::HimmelrichtungName(int richtung) {
  // Taken from the table's size, so the range check follows when entries are added. The direction
  // is read from the file without a check, and an index outside the table gives an empty text.
  constexpr int count = static_cast<int>(sizeof kRichtungen / sizeof kRichtungen[0]);
  return richtung >= 0 && richtung < count ? CString(kRichtungen[richtung]) : CString();
}

// The reference is stored as a number and looked up on each call, so no pointer to another element
// is held. A number that belongs to something other than a component gives null.
CHtBauteil* CHtBauteil::GetRefBauteil() const {
  if (m_nRefPin <= 0) return nullptr;
  CProjekt* projekt = detail::CurrentProject();
  auto* ref = projekt != nullptr ? dynamic_cast<CHtBauteil*>(projekt->GetPinel(m_nRefPin)) : nullptr;
  // A component that refers to itself would make the getters call themselves without end.
  return ref != this ? ref : nullptr;
}

// The referenced component must already have its element number, since GetRefBauteil takes 0 or
// less as no reference. Null or the component itself clears the reference.
void CHtBauteil::SetRefBauteil(CHtBauteil* ref) { m_nRefPin = ref != nullptr && ref != this ? ref->GetPin() : 0; }

CBauteilElement::CBauteilElement() : CProElement(kTypKonstruktion) {}

// The name is a field of the base class and so can only be set in the body.
CBauteilElement::CBauteilElement(const CString& name, double rWert, bool bFenster)
    : CProElement(kTypKonstruktion), m_fRWert(rWert), m_bFenster(bFenster) {
  m_strBezeichnung = name;
}

LPCTSTR CBauteilElement::getProKennung() const { return L"Konstruktion"; }

// Resistance first, then the window flag, in the order getProNode writes them.
bool CBauteilElement::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  if (name == nullptr || std::wcscmp(name, kKonstruktionAttribut) != 0) return CProElement::setProNode(name, value, flag);
  CProAttBase reader;
  reader.getSubStringResetInPlace(value);
  reader.getSubString(m_fRWert);
  reader.getSubString(m_bFenster);
  return true;
}

CProNodeBase* CBauteilElement::getProNode() const {
  CProNodeBase* node = CProElement::getProNode();
  auto* attribute = new CProNodeAttribut(kKonstruktionAttribut);
  attribute->setSubStringReset();
  attribute->setSubString(m_fRWert);
  attribute->setSubString(m_bFenster ? 1 : 0);
  attribute->setSubStringFlush();
  node->AddAttribut(attribute);
  return node;
}

CBauteilElement* CBauteilElement::findBauteil(LPCTSTR name) {
  CProjekt* projekt = detail::CurrentProject();
  return projekt != nullptr ? projekt->getBauteil(name) : nullptr;
}

// With R = 2.0, rsi = 0.13 and rse = 0.04 the sum is 2.17 and U about 0.46. A sum of 0 or less
// gives 0 instead of a division by zero or a negative U-value.
double CBauteilElement::GetUWert(double rsi, double rse) const {
  const double r = rsi + m_fRWert + rse;
  return r > 0.0 ? 1.0 / r : 0.0;
}

CBauteilKatalog::CBauteilKatalog() : CProElement(kTypBauteilKatalog) { m_strBezeichnung = L"Bauteile"; }

LPCTSTR CBauteilKatalog::getProKennung() const { return L"Bauteile"; }
