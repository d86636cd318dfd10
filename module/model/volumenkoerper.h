// CKalmVolumenKoerper: one volume body of a variant (box, half box, pyramid, cylinder,
// prism over a free triangle, host room volume, area times height), and the template bodies.
#pragma once

#include "trav/valstring.h"

class CKalmVariante;

// The shapes of a body; stored as int.
enum class enKoerperArt : int {
  Quader = 0,
  HalberQuader = 1,
  Pyramide = 2,
  Zylinder = 3,
  Dreieck = 4,
  Raumvolumen = 5,
  FlaecheHoehe = 6,
};

class CKalmVolumenKoerper {
 public:
  explicit CKalmVolumenKoerper(CKalmVariante* owner = nullptr);
  CKalmVolumenKoerper(int art, CKalmVariante* owner);
  CKalmVolumenKoerper(const CKalmVolumenKoerper&) = default;
  CKalmVolumenKoerper& operator=(const CKalmVolumenKoerper&) = default;

  // Equal inputs: owner, dirty flag and the cached results do not count.
  bool operator==(const CKalmVolumenKoerper& other) const;

  // Takes the source's inputs through the setters (so the owner is marked), then answers a copy.
  CKalmVolumenKoerper Assign(const CKalmVolumenKoerper& quelle);

  // The volume [m³], cached while it is not 0; a deduction is negative.
  double GetVolumen();
  bool HasVolumen();
  // The base area [m²], stored in the body.
  double GetGrundflaeche();
  // The body still equals a fresh body of its shape.
  bool IsLeer() const;

  // Each marks the body dirty and the owner's geometry changed when the value differs.
  void SetKoerperArt(int art);
  void SetFaktor(double faktor);
  void SetLaenge(double laenge);
  void SetBreite(double breite);
  void SetDurchmesser(double durchmesser);
  void SetSeiteA(double a);
  void SetSeiteB(double b);
  void SetSeiteC(double c);
  void SetFlaeche(double flaeche);
  void SetRaumvolumen(double volumen);
  void SetHoeheText(const CString& hoehe);

  double m_dVolumen = 0.0;        // [m³], last GetVolumen
  double m_dGrundflaeche = 0.0;   // [m²], last GetGrundflaeche
  int m_bDirty = 1;
  CKalmVariante* m_pOwner = nullptr;
  int m_nArt = 0;
  double m_dFaktor = 1.0;         // negative: a deduction
  double m_dLaenge = 0.0;         // [m]
  double m_dBreite = 0.0;         // [m], width or depth
  CValString m_Hoehe;             // [m], a text; its value is the height
  double m_dDurchmesser = 0.0;    // [m]
  double m_dSeiteA = 0.0;         // [m], sides of a free triangle
  double m_dSeiteB = 0.0;
  double m_dSeiteC = 0.0;
  double m_dFlaeche = 0.0;        // [m²], shape 6
  double m_dRaumvolumen = 0.0;    // [m³], shape 5

 private:
  void Geaendert();
  double BerechneVolumen();
};

// The template bodies the volume page fills new rows from, with the last height, length
// and width the user entered; built on first use.
struct CKalmKoerperVorlagen {
  CKalmVolumenKoerper Art[6]{{0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}};
  CKalmVolumenKoerper Allgemein;
  CValString Hoehe;
  double Laenge = 0.0;  // [m]
  double Breite = 0.0;  // [m]
};
CKalmKoerperVorlagen& KoerperVorlagen();
// Forgets what was remembered (tests).
void ResetKoerperVorlagen();
