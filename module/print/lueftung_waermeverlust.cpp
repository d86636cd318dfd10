// The ventilation heat-loss report: per qualifying line one block of duct sections with their
// data and loss per m² of the line's area, and the sum.
#include "calc/lu_erzeuger.h"
#include "calc/luftkanal.h"
#include "calc/strang_lueftung.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

void FillLueftungWaermeverlust(CDataTree* record, CKalmVariante* variante, CKalmLueftungStrang* strang) {
  if (record == nullptr || variante == nullptr || strang == nullptr) return;
  CKalmVariante& v = *variante;
  CDataTree* l = record->AddChild();
  l->AddValue(L"LU_NAME", v.Bezeichnung());
  CDataTree* l1 = l->AddChild();
  l1->AddValue(L"LU_NAME", strang->Bezeichnung());
  const double flaeche = v.GetAN(true) * strang->Anteil;
  SchreibeZahl(l1, L"LU_AN", flaeche, L"%.1f");

  const double heiztage = GetHeiztage(&v);
  const CluErzeuger* gefunden = FindLuErzeuger(strang->LuErzeugerId);
  // Without a unit the air temperatures are those of a unit without recovery.
  static const CluErzeuger kOhneGeraet;
  const CluErzeuger& geraet = gefunden != nullptr ? *gefunden : kOhneGeraet;
  // The losses are per m² of the line's area: without one there is none to show.
  const bool teilbar = flaeche > 0.0;
  double summe = 0.0;
  for (INT_PTR i = 0; i < strang->Kanaele.GetSize(); ++i) {
    const LuftKanalAbschnitt& k = strang->Kanaele[i];
    CDataTree* z = l1->AddChild();
    z->AddValue(L"LU_TP", LuftKanalAbschnitt::GetArtText(k.Art));
    z->AddValue(L"LU_BEZ", k.Name);
    SchreibeZahl(z, L"LU_U", k.GetUWert(), L"%.2f");
    SchreibeZahl(z, L"LU_L", k.Laenge, L"%.1f");
    SchreibeZahl(z, L"LU_TL", k.GetLufttemperatur(geraet), L"%.1f");
    SchreibeZahl(z, L"LU_TU", k.GetUmgebungstemperatur(), L"%.1f");
    SchreibeZahl(z, L"LU_FA", k.GetAnrechnungsfaktor(), L"%.2f");
    SchreibeZahl(z, L"LU_HP", heiztage, L"%.0f");
    z->AddValue(L"LU_Z", L"24");
    if (teilbar) {
      const double q = k.CalcWaermeverlust(*strang);
      summe += q;
      SchreibeZahl(z, L"LU_Q", q, L"%.2f");
    } else {
      z->AddValue(L"LU_Q", L"-");
    }
  }
  if (teilbar) {
    SchreibeZahl(l1, L"LU_SQ", summe, L"%.2f");
  } else {
    l1->AddValue(L"LU_SQ", L"-");
  }
}
