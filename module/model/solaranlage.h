// The solar-system product item CKalmSolaranlage: collector kind and values.
#pragma once

#include "model/produktkopf.h"

class CKalmTrinkwasserStrang;
class CKalmVariante;

class CKalmSolaranlage : public CKalmProduktKopf {
 public:
  CKalmSolaranlage() { Reset(); }
  CKalmSolaranlage(int gruppenId, int id);
  virtual ~CKalmSolaranlage() = default;

  // Name and ProduktKey empty, Id -1, the values not given.
  void Reset();
  // Head and values; the retained node data are not copied.
  void Assign(const CKalmSolaranlage& quelle);
  int GetProduktKey(const CString& name);
  CString GetBeschreibung() const;
  bool IsSame(const CKalmSolaranlage& andere) const { return IsSameKopf(andere); }
  // The first entry of that id in the first group of that id; unchanged when none.
  void SetFromKatalog(int gruppenId, int id);

  CProNodeBase* WriteNode() const;
  bool ReadNode(CProNodeBase* knoten);

  // The collector's characteristic values, in their stored order.
  double GetEta0() const { return SolarWert2; }
  double GetA1() const { return SolarWert3; }   // [W/(m²K)]
  double GetA2() const { return SolarWert4; }   // [W/(m²K²)]
  double GetIAM() const { return SolarWert5; }
  double GetC() const { return SolarWert6; }

  // The solar part of drinking-water heating (calc/solaranlage_berechnung.cpp), over the
  // area A [m²] = A_N × share × count of the line: the standard collector areas [m²] and
  // α(solar) of the line, 0 … 1.
  static double CalcKollektorflaeche(const CKalmSolaranlage& solar, const double& A);
  static double CalcKollektorflaecheHeizung(const CKalmSolaranlage& solar, const double& A);
  static double CalcSolarAnteil(CKalmSolaranlage& solar, CKalmVariante& variante, CKalmTrinkwasserStrang& strang);

  int KollektorTyp;        // 0 flat-plate, 1 evacuated-tube collector
  double Absorberflaeche;  // [m²] per element
  double SolarWert2;
  double SolarWert3;
  double SolarWert4;
  double SolarWert5;
  double SolarWert6;
};
