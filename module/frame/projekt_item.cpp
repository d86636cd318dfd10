// CKalmProjektItem.
#include "frame/projekt_item.h"

#include "frame/globals.h"
#include "frame/kalm_modul.h"

IMPLEMENT_DYNCREATE(CKalmProjektItem, CProElement)

CKalmProjektItem::CKalmProjektItem() : CProElement(kTypProjektItem) {}

LPCTSTR CKalmProjektItem::getProKennung() const { return kKennungProjektItem; }

int CKalmProjektItem::GetIconIndex() { return g_nIconOffset; }
