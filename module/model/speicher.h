// The storage product item CKalmSpeicher: kind, the generator kinds it fits, curves over
// A_N and three product values.
#pragma once

#include "model/kennlinie.h"
#include "model/produktkopf.h"

class CKalmHeizungStrang;
class CKalmTrinkwasserStrang;
class CKalmVariante;

// Destroyed by its static type: it has no virtual operations.
class CKalmSpeicher : public CKalmProduktKopf {
 public:
  CKalmSpeicher() { Reset(); }
  explicit CKalmSpeicher(const CKalmSpeicher* quelle);
  CKalmSpeicher(int gruppenId, int id);
  ~CKalmSpeicher() = default;

  // Id -1, kind and values to their defaults, arrays emptied; Name and ProduktKey stay.
  void Reset();
  // Copies the fields, arrays and product values; the retained node data are not copied.
  void Assign(const CKalmSpeicher& quelle);
  int GetProduktKey(const CString& name);
  // The display text: the kind by Id for SpeicherArt 0, else the wrapped name with its
  // kind and volumes.
  CString GetBeschreibung() const;
  // SpeicherArt, or for 0 the kind of the DIN entry Id (1 when none).
  int GetArtCode() const;
  bool IsSame(const CKalmSpeicher& anderer) const { return IsSameKopf(anderer); }
  // Reset, then the entry of the catalogue; group 0 stands for the DIN group 2.
  void SetFromKatalog(int gruppenId, int id);

  CProNodeBase* WriteNode() const;
  bool ReadNode(CProNodeBase* knoten);

  // Standby loss q(B,S) of the product [kWh/d].
  double GetBereitschaftsverlust() const { return SpeicherKennwert; }

  // The heating buffer (calc/speicher_verluste.cpp), over the area A [m²] the line gives:
  // q(H,S) [kWh/(m²a)], also kept as the storage's loss result; q(H,S,HE); V(puffer) [l]
  // by the calculation type of the basic generator (speicher may be null).
  static double CalcQHS(CKalmSpeicher* speicher, CKalmVariante& variante, const double& A, int lage,
                        const double& vorlauf, const double& ruecklauf, int systemArt, CKalmHeizungStrang& strang);
  static double CalcQHSHE(CKalmSpeicher* speicher, CKalmVariante& variante, const double& A);
  static double CalcPufferVolumen(const CKalmSpeicher* speicher, const double& A, int berechnungsTyp);

  // Kind codes.
  static constexpr int kIndirekt = 12;
  static constexpr int kBivalentSolar = 13;
  static constexpr int kElektroNacht = 14;
  static constexpr int kElektroTag = 15;
  static constexpr int kElektroKlein = 16;
  static constexpr int kGasbeheizt = 17;
  static constexpr int kPuffer = 18;

  // The drinking-water storage (calc/speicher_tw.cpp, calc/solaranlage_berechnung.cpp),
  // over the area A [m²] of the line, placement 0 inside the envelope: q(TW,S), also kept
  // as the loss result, q(TW,S,HE), q(h,TW,S) [kWh/(m²a)], q(B,S) of a bivalent solar
  // storage [kWh/d], V(aux) and V(sol) [l] (speicher null: no product volume).
  static double CalcQTWS(CKalmSpeicher& speicher, CKalmVariante& variante, const double& A, int lage,
                         CKalmTrinkwasserStrang& strang);
  static double CalcQTWSHE(CKalmSpeicher& speicher, CKalmVariante& variante, const double& A, int pumpeImErzeuger);
  static double CalcQhTWS(CKalmSpeicher& speicher, CKalmVariante& variante, const double& A, int lage);
  static double CalcQBS(const CKalmSpeicher& speicher, const double& A);
  static double CalcVAux(const CKalmSpeicher* speicher, const double& A);
  static double CalcVSol(const CKalmSpeicher* speicher, const double& A);

  int SpeicherArt;                // 12..18, 0: the kind follows Id
  CArray<int, int> PassendeErzeuger;  // enRechenTyp values of the generators it fits
  int SpeicherKennzahl;
  CAnValArray qTWs_il;  // heat loss, storage inside the thermal envelope
  CAnValArray qTWs_al;  // heat loss, storage outside
  CAnValArray qhTWs;    // heat credited to heating
  CAnValArray qTWs_HE;  // auxiliary energy
  double SpeicherKennwert;
  double Volumen;      // [l]
  double Hilfsanteil;  // share 0..1 of the volume heated by the back-up heating
  double Verlust = 0.0;  // the latest q(H,S) or q(TW,S) [kWh/(m²a)]; not saved
};
