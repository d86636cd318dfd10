// The walk both VDI 3805 imports share: the installed catalogues of one type with their
// manufacturer, record tables by key, fields, and the manufacturer's group being filled.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "QuoMat.h"
#include "afxtempl.h"

namespace kalm::catalogues::vdi {

// Makes each installed catalogue of the type that has a key and a table "StringTable"
// current, in the manager's order, and imports it with the manufacturer's name (the value
// "HERSTELLERNAME") and the packed id of the key's first two characters as they stand.
void FuerJedenKatalog(const wchar_t* typ, const std::function<void(const CString& hersteller, int gruppenId)>& import);

// The child tables of parent whose key begins with the record name, in table order.
std::vector<CMatTable*> Saetze(CMatTable* parent, const wchar_t* satz);
// A record's index number: part 2 of its key split at "-" ("700-3" gives 3).
int IndexNummer(CMatTable* table);

// Field n (from 0) of the table's record; "" when empty or missing.
CString Feld(CMatTable* table, int feld);
// A double field; an empty field leaves the value as it was.
void LeseWert(CMatTable* table, int feld, double& wert);
// An int field; an empty field leaves the value as it was.
void LeseZahl(CMatTable* table, int feld, int& zahl);
// An int field converted even when empty (then 0).
int Zahl(CMatTable* table, int feld);

// The manufacturer's group in the container by id, or a new one that this object owns
// until Abschliessen appends it; a new group that received no product is destroyed with
// this object, so an exception midway leaks nothing.
template <class Gruppe>
class HerstellerGruppe {
 public:
  using Gruppen = CTypedPtrArray<CPtrArray, Gruppe*>;

  HerstellerGruppe(Gruppen& gruppen, int gruppenId, const CString& name) : m_gruppen(gruppen) {
    for (INT_PTR i = 0; i < gruppen.GetSize(); ++i) {
      if (gruppen[i]->GruppenId == gruppenId) {
        m_gruppe = gruppen[i];
        return;
      }
    }
    m_neu = std::make_unique<Gruppe>();
    m_neu->GruppenId = gruppenId;
    m_neu->Name = name;
    m_gruppe = m_neu.get();
  }

  Gruppe& operator*() const { return *m_gruppe; }
  Gruppe* operator->() const { return m_gruppe; }

  // Appends a new group that holds products; an existing group stays where it is.
  void Abschliessen() {
    if (!m_neu || m_neu->Produkte.GetSize() == 0) return;
    m_gruppen.Add(m_neu.get());
    m_neu.release();
  }

 private:
  Gruppen& m_gruppen;
  Gruppe* m_gruppe = nullptr;
  std::unique_ptr<Gruppe> m_neu;
};

// Appends a copy of the product to the group; the copy is owned until the group holds it.
template <class Gruppe, class Produkt>
void AppendKopie(Gruppe& gruppe, const Produkt& produkt) {
  auto kopie = std::make_unique<Produkt>(&produkt);
  gruppe.Produkte.Add(kopie.get());
  kopie.release();
}

}  // namespace kalm::catalogues::vdi
