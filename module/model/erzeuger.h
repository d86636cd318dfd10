// The heat-generator product item CKalmErzeuger: selection masks, curves over A_N, the
// 29 product values (table kErzeugerProduktwerte, docs/product-values.md) and a built-in
// storage.
#pragma once

#include <array>
#include <cstddef>

#include "model/kennlinie.h"
#include "model/produktkopf.h"

class CKalmHeizungStrang;
class CKalmSpeicher;
class CKalmVariante;

class CKalmErzeuger : public CKalmProduktKopf {
 public:
  CKalmErzeuger();
  explicit CKalmErzeuger(const CKalmErzeuger* quelle);
  CKalmErzeuger(int gruppenId, int id);
  virtual ~CKalmErzeuger();

  // Every field to its default; Name, ProduktKey and the retained node data stay.
  void Reset();
  // Copies what the generator node carries, by writing quelle's node and reading it here.
  void Assign(const CKalmErzeuger& quelle);
  // ProduktKey from the caller's product name and the kind values; always 1.
  int GetProduktKey(const CString& name);
  bool IsSame(const CKalmErzeuger& anderer) const { return IsSameKopf(anderer); }
  bool IsRegelwerkBeschraenkt() const { return (Eigenschaften & kNurRegelwerkMaske) != 0; }
  bool IsVerwendbar(const int& regelwerk) const;
  bool IsKombikessel() const;
  bool IsRaumluftunabhaengig() const;
  // The first entry of that id in the first group of that id; unchanged when none.
  void SetFromKatalog(int gruppenId, int id);

  // Node "GErzeuger" (basic generator) or "SErzeuger" (peak generator); the caller owns it.
  CProNodeBase* WriteNode(bool bGrund) const;
  // Takes the node over when its name fits the flag; false leaves it with the caller.
  bool ReadNode(CProNodeBase* knoten, bool bGrund);

  // Named views of the generic product values (see kErzeugerProduktwerte).
  double GetNennleistungTWMin() const { return Kennwert04; }            // [kW]
  int GetUmwaelzpumpeImErzeuger() const { return Kennzahl06; }
  double GetHilfsleistungWaermepumpe() const { return Kennwert07; }     // [W]
  double GetHilfsleistungKessel() const { return Kennwert08; }          // [W]
  int GetMitDirekterWaermeabgabe() const { return Kennzahl13; }
  double GetBiomasseJ() const { return Kennwert14; }
  double GetBiomasseK() const { return Kennwert15; }
  double GetBiomasseA() const { return Kennwert16; }
  double GetBiomasseB() const { return Kennwert17; }
  double GetBiomasseG() const { return Kennwert18; }
  double GetBiomasseE() const { return Kennwert19; }
  int GetMitVentilatorZuendhilfe() const { return Kennzahl20; }
  double GetBiomasseZusatzleistung() const { return Kennwert21; }       // [W]
  double GetBiomasseQHEgz() const { return Kennwert22; }                // [kW]
  double GetBiomassePelSb() const { return Kennwert23; }                // [W]
  double GetFDeltaThetaHersteller() const { return Epsilon4; }
  // q(g,HE) [kWh/(m²a)] of a heating generator over the area A [m²] (calc/speicher_verluste.cpp);
  // reads the working values its e(H,g) left.
  static double CalcQgHE(CKalmErzeuger& erzeuger, CKalmVariante& variante, CKalmHeizungStrang& strang,
                         const double& A);
  // The power range [kW]: (-1, -1) without a nominal output; the smallest output is the
  // nominal one unless given.
  void GetLeistungsbereich(double& kleinste, double& nenn) const;

  // Working values the latest expenditure calculation leaves for the auxiliary energy
  // (Rechenwerte; not saved, docs/product-values.md).
  double GetRechenQN() const { return Rechenwerte[0]; }     // design output Q(N) [kW]
  double GetRechenPhiH() const { return Rechenwerte[1]; }   // load ratio Φ(H)
  double GetRechenPhiTW() const { return Rechenwerte[2]; }  // DHW load ratio Φ(TW)
  double GetRechenfQTW() const { return Rechenwerte[3]; }   // DHW share f(QTW) of biomass
  double GetRechenP() const { return Rechenwerte[4]; }      // biomass P [kW]
  double GetRechenChi() const { return Rechenwerte[5]; }    // biomass Χ
  double GetRechenB() const { return Rechenwerte[6]; }      // biomass b [kW]
  double GetRechenG() const { return Rechenwerte[7]; }      // biomass g [kW]
  double GetRechenH() const { return Rechenwerte[8]; }      // biomass h [kWh/a]
  double GetRechenX2() const { return Rechenwerte[9]; }     // biomass x2 [kWh/a]
  void SetRechenQN(double w) { Rechenwerte[0] = w; }
  void SetRechenPhiH(double w) { Rechenwerte[1] = w; }
  void SetRechenPhiTW(double w) { Rechenwerte[2] = w; }
  void SetRechenfQTW(double w) { Rechenwerte[3] = w; }
  void SetRechenP(double w) { Rechenwerte[4] = w; }
  void SetRechenChi(double w) { Rechenwerte[5] = w; }
  void SetRechenB(double w) { Rechenwerte[6] = w; }
  void SetRechenG(double w) { Rechenwerte[7] = w; }
  void SetRechenH(double w) { Rechenwerte[8] = w; }
  void SetRechenX2(double w) { Rechenwerte[9] = w; }

  // Eigenschaften bits.
  static constexpr int kRaumluftunabhaengig = 1;
  static constexpr int kNurRegelwerkMaske = 2;

  int BerechnungsTyp;          // 0 table values, 2 oil/gas boiler, 3 biomass, 4..8 heat pumps,
                               // 10 gas storage water heater, 19 boiler before 1995
  int ErzeugerTyp;             // one enRechenTyp bit
  int EnergietraegerMaske;     // carrier flag bits it may burn
  int EinsatzMaske;            // roles; bit 3: also heats hot water
  int Eigenschaften;           // kRaumluftunabhaengig, kNurRegelwerkMaske
  int RegelwerkMaske;          // bit e: usable under edition e
  int SystemtemperaturMaske;   // 8 = 35/28 °C, 4 = 55/45 °C, 15 = all
  double MaxVorlauftemperatur;    // [°C]
  double MinRuecklauftemperatur;  // [°C]
  int StrangMaske;
  CKalmSpeicher* Speicher;     // owned; storage built into the generator
  CAnValArray eTWgAn;
  double eTWg;
  CAnValArray qTWgHEAn;
  double qTWgHE;
  CAnValArray egAn;
  CAnValArray egAn2;
  double eg;
  CAnValArray qgHEAn;
  double qgHE;

  // The product values, in their stored order (position 1 to 29).
  double Nennleistung;     // [kW]
  double NennleistungMin;  // [kW]
  double NennleistungTW;   // [kW]
  double Kennwert04;
  int Kennzahl05;
  int Kennzahl06;
  double Kennwert07;
  double Kennwert08;
  double Eta100;  // [%]
  double Eta30;   // [%]
  double qB70;    // [%]
  int MitKleinspeicher;
  int Kennzahl13;
  double Kennwert14;
  double Kennwert15;
  double Kennwert16;
  double Kennwert17;
  double Kennwert18;
  double Kennwert19;
  int Kennzahl20;
  double Kennwert21;
  double Kennwert22;
  double Kennwert23;
  double Epsilon1;
  double Epsilon2;
  double Epsilon3;
  double Epsilon4;
  double EtaWRG;
  double EtaSpeicherWWE;  // [%]

  // q(TW,g,HE) [kWh/(m²a)] of a hot-water generator over the area A [m²] of the line
  // (calc/speicher_tw.cpp); reads the working values its e(TW,g) left, sets Rechenkennzahl 0.
  static double CalcQTWgHE(CKalmErzeuger& erzeuger, CKalmVariante& variante, class CKalmTrinkwasserStrang& strang,
                           const double& A);

  int Rechenkennzahl;
  std::array<double, 10> Rechenwerte;

 private:
  void FreeSpeicher();
};

// One stored product value: its position in "Proddata", field, default, and the meaning
// the catalogues fill in and the calculation reads (docs/product-values.md lists the same).
struct ErzeugerProduktwert {
  int Position;
  const char* Feld;
  bool Ganzzahl;
  double Vorgabe;
  double CKalmErzeuger::*Wert;  // for doubles
  int CKalmErzeuger::*Zahl;     // for integers
  const char* Zugriff;          // named accessor, or "" where the field name says it
  const char* Bedeutung;        // "unused" where nothing gives the position a meaning
};

inline constexpr std::size_t kAnzahlErzeugerProduktwerte = 29;
extern const std::array<ErzeugerProduktwert, kAnzahlErzeugerProduktwerte> kErzeugerProduktwerte;
