// GetProjektItem and CreateProjektItem.
#include "frame/projekt_zugriff.h"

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
  return item;
}
