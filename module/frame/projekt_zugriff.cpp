// GetProjektItem and CreateProjektItem.
#include "frame/projekt_zugriff.h"

#include <cstdint>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/calclog.h"
#include "frame/geb_elex.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/variante.h"
#include "mfc/exception.h"

// Finds the current building's certificate project and, from it, the variants, installation
// folders and lines. A lookup that goes through GetProjektItem makes a missing project, so even a
// plain query can load the catalogues and add a first variant. The folder functions step from the
// variant to its installation data and on to one folder, passing null along; the line functions
// use the current variant and throw for a bad index. The climate functions can write defaults back
// into the project. The two text conversions stand apart and answer static buffers.
CKalmProjektItem* GetProjektItem() {
  CKalmGebElex* elex = GetGebElex();
  if (elex == nullptr) return nullptr;
  if (elex->m_pProjektItem == nullptr) {
    // Needed before the project is made, because CreateVariantenDaten selects the first catalogue
    // diagram; CreateProjektItem does not load the catalogues itself.
    myExtensionModule.LoadKataloge();
    CreateProjektItem();
  }
  return elex->m_pProjektItem;
}

CKalmProjektItem* CreateProjektItem() {
  CKalmGebElex* elex = GetGebElex();
  if (elex == nullptr) return nullptr;
  // A project that exists keeps its data.
  if (elex->m_pProjektItem != nullptr) return elex->m_pProjektItem;
  auto* item = new CKalmProjektItem;
  // Stored before the variant is built, so that a GetProjektItem call made meanwhile finds this
  // project instead of starting a second one.
  elex->m_pProjektItem = item;
  item->SetOwner(&myExtensionModule.m_Root);
  auto* variante = new CKalmVariante;
  // Added with copy 0, so the variant takes the project's proposed prices.
  item->AddChild(variante, 0, -1);
  htPrj()->DefinePin(variante);
  CreateVariantenDaten(variante);
  return item;
}

namespace {

// Both buffers hold 1023 characters and the closing zero.
constexpr int kPufferLaenge = 1024;
char g_szSchmal[kPufferLaenge];
wchar_t g_szBreit[kPufferLaenge];

// Answers the twin only when the flag is set and a twin exists; null passes through unchanged.
CKalmVariante* MitZwilling(CKalmVariante* v) {
  return v != nullptr && v->m_bZeigeReferenz && v->m_pReferenz != nullptr ? v->m_pReferenz : v;
}

}  // namespace

int GetVariantenAnzahl() {
  CKalmProjektItem* p = GetProjektItem();
  return p != nullptr ? p->GetVariantenAnzahl() : 0;
}

CKalmVariante* GetVarianteAt(int index) {
  CKalmProjektItem* p = GetProjektItem();
  return p != nullptr ? p->GetVariante(index) : nullptr;
}

int GetVarianteIndex(CKalmVariante* variante) {
  CKalmProjektItem* p = GetProjektItem();
  const int index = p != nullptr ? p->GetVariantenIndex(variante) : -1;
  // The result cannot tell the first variant from an unknown one; a caller that must know asks the
  // project's GetVariantenIndex, which is negative for the latter.
  return index < 0 ? 0 : index;
}

CKalmVariante* GetBasisVariante() {
  CKalmProjektItem* p = GetProjektItem();
  return p != nullptr ? p->GetBasisVariante() : nullptr;
}

bool IsBasisVariante(const CProElement* element) {
  // A null element is answered without touching the project, so it does not cause one to be made.
  CKalmProjektItem* p = element != nullptr ? GetProjektItem() : nullptr;
  return p != nullptr && p->IsBasisVariante(element);
}

CKalmVariante* GetAktuelleVariante() {
  // Fetched before the current element is looked at, so a missing project is made here even when
  // the element alone decides the answer.
  CKalmProjektItem* p = GetProjektItem();
  CProElement* aktuell = htGetCurrentPinel();
  if (aktuell != nullptr && aktuell->GetEleTyp() == kTypVariante) {
    return MitZwilling(dynamic_cast<CKalmVariante*>(aktuell));
  }
  return p != nullptr ? MitZwilling(p->GetBasisVariante()) : nullptr;
}

CKalmVariante* FindVariante(const CProElement* element) {
  // Bounded: an owner loop in a damaged tree must not hang the walk.
  constexpr int kMaxTiefe = 64;
  const CProElement* e = element;
  // Looks at the element and at most 63 owners above it; a variant further up counts as not found.
  for (int i = 0; e != nullptr && i < kMaxTiefe; ++i, e = e->GetOwner()) {
    if (e->GetEleTyp() == kTypVariante) return dynamic_cast<CKalmVariante*>(const_cast<CProElement*>(e));
  }
  return nullptr;
}

CKalmVariante* FindVarianteZuReferenz(const CProElement* element) {
  CKalmProjektItem* p = GetProjektItem();
  // Null must be refused here: it would match the first variant that has no twin.
  if (p == nullptr || element == nullptr) return nullptr;
  for (int i = 0; i < p->GetVariantenAnzahl(); ++i) {
    if (p->GetVariante(i)->m_pReferenz == element) return p->GetVariante(i);
  }
  return nullptr;
}

const char* WideToNarrowStatic(CString text) {
  const wchar_t* quelle = text.GetString();
  int i = 0;
  // Cuts without any code page: L'ä' (0x00E4) becomes 0xE4, L'€' (0x20AC) becomes 0xAC.
  for (; i < kPufferLaenge - 1 && quelle[i] != L'\0'; ++i) g_szSchmal[i] = static_cast<char>(quelle[i] & 0xFF);
  // The loop leaves i at 1023 at most, so the closing zero always fits.
  g_szSchmal[i] = '\0';
  return g_szSchmal;
}

const wchar_t* NarrowToWideStatic(const char* text) {
  int i = 0;
  // A null text ends the loop at once and gives an empty string.
  for (; text != nullptr && i < kPufferLaenge - 1 && text[i] != '\0'; ++i) {
    // Signed widening to 16 bits, as the stored group ids were made.
    const auto einheit = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(text[i])));
    g_szBreit[i] = static_cast<wchar_t>(einheit);
  }
  g_szBreit[i] = L'\0';
  return g_szBreit;
}

// Does not look for an installation folder that is already there, so it is to be called once per
// variant.
int CreateVariantenDaten(CKalmVariante* variante) {
  if (variante == nullptr) return 0;
  auto* anlage = new CKalmAnlageDaten;
  // The branch grows from the top down, so that each line below joins a folder already linked to
  // the variant.
  variante->AddChild(anlage, 0, -1);
  auto* schemata = new CKalmDPDaten;
  auto* tw = new CKalmTrinkwasserDaten;
  auto* lu = new CKalmLueftungDaten;
  auto* hz = new CKalmHeizungDaten;
  anlage->AddChild(tw, 0, -1);
  anlage->AddChild(lu, 0, -1);
  anlage->AddChild(hz, 0, -1);
  // Registers the line with the host before it enters a folder, and hands it back so that the call
  // can stand inside AddChild.
  auto registriert = [](CProElement* strang) {
    htPrj()->DefinePin(strang);
    return strang;
  };
  tw->AddChild(registriert(new CKalmTrinkwasserStrang(variante)), 0, -1);
  hz->AddChild(registriert(new CKalmHeizungStrang(variante)), 0, -1);
  lu->AddChild(registriert(new CKalmLueftungStrang(variante)), 0, -1);
  anlage->AddChild(schemata, 0, -1);
  // These are separate objects, not the lines made above; the line counts and the index access
  // read only the three data folders and do not see them.
  schemata->AddChild(registriert(new CKalmTrinkwasserStrang(variante)), 0, -1);
  schemata->AddChild(registriert(new CKalmHeizungStrang(variante)), 0, -1);
  schemata->AddChild(registriert(new CKalmLueftungStrang(variante)), 0, -1);
  return variante->SelectEpDiagramm(0);
}

namespace {

// Null for a null element, for no child of that type and for a child of another class, which lets
// the folder functions chain without checks.
template <class T>
T* ErstesKind(CProElement* element, int typ) {
  if (element == nullptr) return nullptr;
  POSITION pos = element->GetFirstChild(typ);
  return pos != nullptr ? dynamic_cast<T*>(element->GetNextChild(pos, typ)) : nullptr;
}

// A null left over from a failed lookup therefore reads the current variant, not nothing.
CKalmVariante* OderAktuelle(CKalmVariante* variante) { return variante != nullptr ? variante : GetAktuelleVariante(); }

int Kinder(CProElement* ordner) {
  int anzahl = 0;
  if (ordner == nullptr) return 0;
  for (POSITION pos = ordner->GetFirstChild(); pos != nullptr; ordner->GetNextChild(pos)) ++anzahl;
  return anzahl;
}

// Walks the children to the index: for index 2 the loop skips two and the last call answers the
// third. A null folder counts 0 children, so every index throws before the folder is used.
template <class T>
T* KindAt(CProElement* ordner, int index) {
  if (index < 0 || index >= Kinder(ordner)) AfxThrowInvalidArgException();
  POSITION pos = ordner->GetFirstChild();
  for (int i = 0; i < index; ++i) ordner->GetNextChild(pos);
  return dynamic_cast<T*>(ordner->GetNextChild(pos));
}

}  // namespace

CKalmAnlageDaten* GetAnlageDaten(CKalmVariante* variante) {
  return ErstesKind<CKalmAnlageDaten>(OderAktuelle(variante), kTypAnlageDaten);
}

CKalmHeizungDaten* GetHeizungDaten(CKalmVariante* variante) {
  return ErstesKind<CKalmHeizungDaten>(GetAnlageDaten(variante), kTypHeizungDaten);
}

CKalmLueftungDaten* GetLueftungDaten(CKalmVariante* variante) {
  return ErstesKind<CKalmLueftungDaten>(GetAnlageDaten(variante), kTypLueftungDaten);
}

CKalmTrinkwasserDaten* GetTrinkwasserDaten(CKalmVariante* variante) {
  return ErstesKind<CKalmTrinkwasserDaten>(GetAnlageDaten(variante), kTypTrinkwasserDaten);
}

int GetHeizungStrangAnzahl(CKalmVariante* variante) { return Kinder(GetHeizungDaten(variante)); }
int GetLueftungStrangAnzahl(CKalmVariante* variante) { return Kinder(GetLueftungDaten(variante)); }
int GetTrinkwasserStrangAnzahl(CKalmVariante* variante) { return Kinder(GetTrinkwasserDaten(variante)); }

CKalmHeizungStrang* GetHeizungStrang(int index) {
  return KindAt<CKalmHeizungStrang>(GetHeizungDaten(GetAktuelleVariante()), index);
}

CKalmLueftungStrang* GetLueftungStrang(int index) {
  return KindAt<CKalmLueftungStrang>(GetLueftungDaten(GetAktuelleVariante()), index);
}

CKalmTrinkwasserStrang* GetTrinkwasserStrang(int index) {
  return KindAt<CKalmTrinkwasserStrang>(GetTrinkwasserDaten(GetAktuelleVariante()), index);
}

namespace {

// The project value for the variant's installation age; a stored value of 0 or less first
// becomes its default.
double Klimawert(CKalmVariante* variante, double CKalmProjektItem::*vor1995, double CKalmProjektItem::*ab1995,
                 double vorgabeVor1995, double vorgabeAb1995) {
  CKalmProjektItem* p = GetProjektItem();
  if (p == nullptr) return vorgabeAb1995;
  // Both values are put right, whichever is asked for, and the change stays in the project: a
  // stored 0 for heating days from 1995 on becomes 185.
  if (p->*vor1995 <= 0.0) p->*vor1995 = vorgabeVor1995;
  if (p->*ab1995 <= 0.0) p->*ab1995 = vorgabeAb1995;
  // IsAnlageVor1995 can print a hint to the output, so this query is not silent.
  return variante != nullptr && variante->IsAnlageVor1995() ? p->*vor1995 : p->*ab1995;
}

}  // namespace

double GetHeiztage(CKalmVariante* variante) {
  return Klimawert(variante, &CKalmProjektItem::m_dHeiztageVor1995, &CKalmProjektItem::m_dHeiztageAb1995, 275.0,
                   185.0);
}

double GetGradtagzahl(CKalmVariante* variante) {
  return Klimawert(variante, &CKalmProjektItem::m_dGradtageVor1995, &CKalmProjektItem::m_dGradtageAb1995, 3600.0,
                   2900.0);
}

// Converts Kd/a to kKh/a: 2900 × 24 / 1000 = 69.6, and 3600 gives 86.4.
double GetGradstunden(CKalmVariante* variante) { return GetGradtagzahl(variante) * 24.0 / 1000.0; }

double GetUmgebungstemperatur(CKalmVariante* variante, int lage) {
  IncLogTiefe();
  WriteCalcLog(L"Ermittlung mittlere Umgebungstemperatur θ(U,m)");
  IncLogTiefe();
  // Stays in force for locations 1, 3 and unknown ones.
  double theta = 13.0;  // [°C]
  switch (lage) {
    case 0:
      WriteCalcLog(L"Lage: Innerhalb im Dach");
      theta = 20.0;
      break;
    case 1:
      WriteCalcLog(L"Lage: Außerhalb");
      break;
    case 2:
      WriteCalcLog(L"Lage: Außerhalb im Dach");
      // The only location that depends on the variant; null counts as a newer installation and
      // gives 5, it is not replaced by the current variant.
      theta = variante != nullptr && variante->IsAnlageVor1995() ? 7.0 : 5.0;
      break;
    case 3:
      WriteCalcLog(L"Lage: Außerhalb im Keller");
      break;
    default:
      WriteCalcLog(L"Lage: Unbekannt");
      break;
  }
  WriteCalcLog(L"θ(U,m) = %.5g", theta);
  // Undoes both steps from the start; an early return above would leave the rest of the log
  // indented.
  DecLogTiefe();
  DecLogTiefe();
  return theta;
}
