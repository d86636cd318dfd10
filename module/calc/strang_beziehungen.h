// CStrangBeziehungen: the list with which a line refers to lines of another kind, by their
// element numbers in the host project, each with a share.
#pragma once

#include "afxtempl.h"
#include "model/arrayex.h"

class CKalmHeizungStrang;
class CKalmLueftungStrang;
class CKalmTrinkwasserStrang;
class CKalmVariante;
class CProElement;
class CStrangVariante;

// The kind of the related lines.
inline constexpr int kBeziehungHeizung = 1;
inline constexpr int kBeziehungTrinkwasser = 2;
inline constexpr int kBeziehungLueftung = 3;

class CStrangBeziehungen {
 public:
  CStrangBeziehungen();
  CStrangBeziehungen(const CStrangBeziehungen& quelle);
  CStrangBeziehungen& operator=(const CStrangBeziehungen& quelle);

  int GetCount() const { return static_cast<int>(m_Nummern.GetSize()); }
  void Add(int nummer, const double& anteil);
  // Number 0 and share 0.0 for an index outside the list.
  void Get(int index, int& nummer, double& anteil) const;
  double GetNummer(int index) const;
  // The entry's share, and the element of its number when it is a line of that kind
  // (else null). An index outside the list reads number 0.
  void GetHeizungStrang(int index, CKalmHeizungStrang*& strang, double& anteil) const;
  void GetTrinkwasserStrang(int index, CKalmTrinkwasserStrang*& strang, double& anteil) const;
  void GetLueftungStrang(int index, CKalmLueftungStrang*& strang, double& anteil) const;

  // The index must lie below GetCount() (the callers take it from there).
  void Set(int index, int nummer, const double& anteil);
  void SetAnteil(int index, const double& anteil);
  void RemoveAt(int index);
  // Every share of the list becomes anteil.
  void SetAlleAnteile(CKalmVariante* variante, double anteil);
  void SetTyp(int typ) { m_nTyp = typ; }
  int GetTyp() const { return m_nTyp; }

  // Removes the first entry with that number; true when there was one.
  bool Remove(int nummer);
  bool Contains(int nummer) const;
  // Exchanges two entries; nothing when either index is not below the count.
  void Swap(int i, int j);
  // Empties the list; the line type stays.
  void RemoveAll();

  // Appends the variant's lines of the list's kind, in the variant's order; nothing for
  // kind 0 or without a variant.
  void GetAlleStraenge(CKalmVariante* variante, CArray<CProElement*, CProElement*>& straenge) const;
  void GetAlleStraenge(CStrangVariante* variante, CArray<CProElement*, CProElement*>& straenge) const;
  // When the list is empty: adds the last of the variant's lines of the list's kind with
  // share 1.0 (the owners' fill of an empty list).
  void FillLeer(CStrangVariante* variante);
  // A copy as FillLeer would leave the list; the list itself stays as it is.
  CStrangBeziehungen Wirksam(CStrangVariante* variante) const;

 private:
  CArrayEx<int, int> m_Nummern;
  CArray<double, double> m_Anteile;
  int m_nTyp = 0;
};
