// The relation list of a line: numbers and shares kept in step.
#include "calc/strang_beziehungen.h"

#include "calc/strang_variante.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/variante.h"

#include <utility>

// Holds the references from one line to others as two parallel arrays, the element number and the
// share at the same index. Changes to entries therefore touch both arrays together, and only the
// share setters leave the numbers alone. Numbers are turned into line objects on lookup, and
// m_nTyp decides which kind of line is collected from a variant. Wirksam supplies a default
// reference when the list is empty.
CStrangBeziehungen::CStrangBeziehungen() : m_Nummern(8) {}

CStrangBeziehungen::CStrangBeziehungen(const CStrangBeziehungen& quelle) : CStrangBeziehungen() { *this = quelle; }

CStrangBeziehungen& CStrangBeziehungen::operator=(const CStrangBeziehungen& quelle) {
  // Without this check RemoveAll would empty the source before it is copied.
  if (&quelle == this) return *this;
  RemoveAll();
  for (int i = 0; i < quelle.GetCount(); ++i) Add(quelle.m_Nummern[i], quelle.m_Anteile[i]);
  m_nTyp = quelle.m_nTyp;
  return *this;
}

void CStrangBeziehungen::Add(int nummer, const double& anteil) {
  m_Nummern.Add(nummer);
  m_Anteile.Add(anteil);
}

// An index out of range yields number 0 and share 0.0 instead of touching the arrays.
void CStrangBeziehungen::Get(int index, int& nummer, double& anteil) const {
  if (index < 0 || index >= GetCount()) {
    nummer = 0;
    anteil = 0.0;
    return;
  }
  nummer = m_Nummern[index];
  anteil = m_Anteile[index];
}

double CStrangBeziehungen::GetNummer(int index) const {
  if (index < 0 || index >= GetCount()) return 0.0;
  return static_cast<double>(m_Nummern[index]);
}

namespace {

template <class Strang>
void GetStrang(const CStrangBeziehungen& liste, int index, int eleTyp, Strang*& strang, double& anteil) {
  int nummer = 0;
  liste.Get(index, nummer, anteil);
  // The cast gives null when the number leads to no element or to one of another class. The share
  // is filled in regardless, so callers have to test strang.
  strang = dynamic_cast<Strang*>(FindElement(nummer, eleTyp));
}

}  // namespace

void CStrangBeziehungen::GetHeizungStrang(int index, CKalmHeizungStrang*& strang, double& anteil) const {
  GetStrang(*this, index, kTypHeizungStrang, strang, anteil);
}

void CStrangBeziehungen::GetTrinkwasserStrang(int index, CKalmTrinkwasserStrang*& strang, double& anteil) const {
  GetStrang(*this, index, kTypTrinkwasserStrang, strang, anteil);
}

void CStrangBeziehungen::GetLueftungStrang(int index, CKalmLueftungStrang*& strang, double& anteil) const {
  GetStrang(*this, index, kTypLueftungStrang, strang, anteil);
}

// Replaces an existing entry and does not extend the list; index must be below GetCount().
void CStrangBeziehungen::Set(int index, int nummer, const double& anteil) {
  m_Nummern.SetAt(index, nummer);
  m_Anteile.SetAt(index, anteil);
}

void CStrangBeziehungen::SetAnteil(int index, const double& anteil) { m_Anteile.SetAt(index, anteil); }

void CStrangBeziehungen::RemoveAt(int index) {
  m_Nummern.RemoveAt(index);
  m_Anteile.RemoveAt(index);
}

void CStrangBeziehungen::SetAlleAnteile(CKalmVariante* /*variante*/, double anteil) {
  for (double& a : m_Anteile) a = anteil;
}

// Drops one entry per call, so a number entered twice is still contained afterwards.
bool CStrangBeziehungen::Remove(int nummer) {
  const INT_PTR i = m_Nummern.Find(nummer);
  if (i < 0) return false;
  RemoveAt(static_cast<int>(i));
  return true;
}

bool CStrangBeziehungen::Contains(int nummer) const { return m_Nummern.Find(nummer) >= 0; }

void CStrangBeziehungen::Swap(int i, int j) {
  if (i < 0 || j < 0 || i >= GetCount() || j >= GetCount()) return;
  std::swap(m_Nummern[i], m_Nummern[j]);
  std::swap(m_Anteile[i], m_Anteile[j]);
}

void CStrangBeziehungen::RemoveAll() {
  m_Nummern.SetSize(0);
  m_Anteile.SetSize(0);
}

void CStrangBeziehungen::GetAlleStraenge(CKalmVariante* variante, CArray<CProElement*, CProElement*>& straenge) const {
  GetAlleStraenge(StrangVariante(variante), straenge);
}

// Appends to straenge without clearing it; a null variant or an unknown type adds nothing.
void CStrangBeziehungen::GetAlleStraenge(CStrangVariante* v, CArray<CProElement*, CProElement*>& straenge) const {
  if (v == nullptr) return;
  switch (m_nTyp) {
    case kBeziehungHeizung:
      for (int i = 0; i < v->GetHeizungStrangAnzahl(); ++i) straenge.Add(v->GetHeizungStrang(i));
      break;
    case kBeziehungTrinkwasser:
      for (int i = 0; i < v->GetTrinkwasserStrangAnzahl(); ++i) straenge.Add(v->GetTrinkwasserStrang(i));
      break;
    case kBeziehungLueftung:
      for (int i = 0; i < v->GetLueftungStrangAnzahl(); ++i) straenge.Add(v->GetLueftungStrang(i));
      break;
    default:
      break;
  }
}

// An empty list gets the last line of the variant with the full share of 1.0; a list with entries
// is left as it is.
void CStrangBeziehungen::FillLeer(CStrangVariante* v) {
  if (GetCount() != 0) return;
  CArray<CProElement*, CProElement*> straenge;
  GetAlleStraenge(v, straenge);
  if (straenge.IsEmpty()) return;
  const CProElement* letzter = straenge[straenge.GetSize() - 1];
  // A line the project has not numbered yet cannot be referred to.
  if (letzter != nullptr && letzter->GetPin() > 0) Add(letzter->GetPin(), 1.0);
}

// Fills a copy, so the default reference is never stored in this list and follows the variant's
// lines at the time of the call.
CStrangBeziehungen CStrangBeziehungen::Wirksam(CStrangVariante* v) const {
  CStrangBeziehungen kopie(*this);
  kopie.FillLeer(v);
  return kopie;
}
