// GetProjektItem and CreateProjektItem.
#include "frame/projekt_zugriff.h"

#include <cstdint>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/geb_elex.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/variante.h"

CKalmProjektItem* GetProjektItem() {
  CKalmGebElex* elex = GetGebElex();
  if (elex == nullptr) return nullptr;
  if (elex->m_pProjektItem == nullptr) {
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
  elex->m_pProjektItem = item;
  item->SetOwner(&myExtensionModule.m_Root);
  auto* variante = new CKalmVariante;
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
  return index < 0 ? 0 : index;
}

CKalmVariante* GetBasisVariante() {
  CKalmProjektItem* p = GetProjektItem();
  return p != nullptr ? p->GetBasisVariante() : nullptr;
}

bool IsBasisVariante(const CProElement* element) {
  CKalmProjektItem* p = element != nullptr ? GetProjektItem() : nullptr;
  return p != nullptr && p->IsBasisVariante(element);
}

CKalmVariante* GetAktuelleVariante() {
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
  for (int i = 0; e != nullptr && i < kMaxTiefe; ++i, e = e->GetOwner()) {
    if (e->GetEleTyp() == kTypVariante) return dynamic_cast<CKalmVariante*>(const_cast<CProElement*>(e));
  }
  return nullptr;
}

CKalmVariante* FindVarianteZuReferenz(const CProElement* element) {
  CKalmProjektItem* p = GetProjektItem();
  if (p == nullptr || element == nullptr) return nullptr;
  for (int i = 0; i < p->GetVariantenAnzahl(); ++i) {
    if (p->GetVariante(i)->m_pReferenz == element) return p->GetVariante(i);
  }
  return nullptr;
}

const char* WideToNarrowStatic(CString text) {
  const wchar_t* quelle = text.GetString();
  int i = 0;
  for (; i < kPufferLaenge - 1 && quelle[i] != L'\0'; ++i) g_szSchmal[i] = static_cast<char>(quelle[i] & 0xFF);
  g_szSchmal[i] = '\0';
  return g_szSchmal;
}

const wchar_t* NarrowToWideStatic(const char* text) {
  int i = 0;
  for (; text != nullptr && i < kPufferLaenge - 1 && text[i] != '\0'; ++i) {
    // Signed widening to 16 bits, as the stored group ids were made.
    const auto einheit = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(text[i])));
    g_szBreit[i] = static_cast<wchar_t>(einheit);
  }
  g_szBreit[i] = L'\0';
  return g_szBreit;
}

int CreateVariantenDaten(CKalmVariante* variante) {
  if (variante == nullptr) return 0;
  auto* anlage = new CKalmAnlageDaten;
  variante->AddChild(anlage, 0, -1);
  auto* schemata = new CKalmDPDaten;
  auto* tw = new CKalmTrinkwasserDaten;
  auto* lu = new CKalmLueftungDaten;
  auto* hz = new CKalmHeizungDaten;
  anlage->AddChild(tw, 0, -1);
  anlage->AddChild(lu, 0, -1);
  anlage->AddChild(hz, 0, -1);
  auto registriert = [](CProElement* strang) {
    htPrj()->DefinePin(strang);
    return strang;
  };
  tw->AddChild(registriert(new CKalmTrinkwasserStrang(variante)), 0, -1);
  hz->AddChild(registriert(new CKalmHeizungStrang(variante)), 0, -1);
  lu->AddChild(registriert(new CKalmLueftungStrang(variante)), 0, -1);
  anlage->AddChild(schemata, 0, -1);
  schemata->AddChild(registriert(new CKalmTrinkwasserStrang(variante)), 0, -1);
  schemata->AddChild(registriert(new CKalmHeizungStrang(variante)), 0, -1);
  schemata->AddChild(registriert(new CKalmLueftungStrang(variante)), 0, -1);
  // The diagram catalogue is not loaded into variants yet: nothing to select.
  return 0;
}
