// The ventilation unit CluErzeuger of the ventilation catalogue, the unit choice tree
// CLuErzeugerWahlItem, the catalogue containers and the air-heating transfer losses.
#pragma once

#include <cstdint>

#include "afxtempl.h"
#include "model/interpolation.h"

class CKalmLueftungStrang;
class CKalmVariante;

class CluErzeuger {
 public:
  // Unit kinds: which heat parts the unit has.
  static constexpr int kAbluft = 1;  // exhaust-air system: none
  static constexpr int kWaermeuebertrager = 2;
  static constexpr int kWaermepumpe = 3;
  static constexpr int kUebertragerWaermepumpe = 4;
  static constexpr int kUebertragerRegister = 5;
  static constexpr int kRegisterVerbundWaermepumpe = 6;
  static constexpr int kUebertragerRegisterVerbundWaermepumpe = 7;

  // Duct-loss tables of the simplified duct loss, by duct location.
  static constexpr int kKanalDach = 0;
  static constexpr int kKanalKeller = 1;
  static constexpr int kKanalInnen = 2;

  // Id 0, empty name, kinds 0, no linked unit, tables empty, register flag 1, factors 0.
  CluErzeuger() = default;
  CluErzeuger(const CluErzeuger& quelle) { *this = quelle; }
  // Every field and table point by point; the linked unit as a pointer.
  CluErzeuger& operator=(const CluErzeuger& quelle);

  int Id = 0;
  CString Name;                  // lines joined by "\n"
  int Art = 0;                   // kAbluft .. kUebertragerRegisterVerbundWaermepumpe
  int Auslegungsklasse = 0;      // heating register: 1 max. 35 °C, 2 max. 45 °C, 0 none
  int VentilatorArt = 0;         // 1 AC, 2 DC fans, or 3; not calculated with
  CluErzeuger* Verbund = nullptr;  // kinds 6, 7: the unit giving the heat pump (not owned)
  std::int64_t Reserve1 = 0;     // copied only
  CInterpolationTable WrgKurve;  // heat regained q(h,g) [kWh/(m²a)] over n [1/h]
  CInterpolationGrid WaermeGitter;  // heat of heat pump or register over (q_h, n)
  std::int64_t Reserve2 = 0;     // copied only
  CInterpolationTable HilfsKurve;   // fan energy q(L,g,HE) [kWh/(m²a)] over n
  double Aufwandszahl = 0.0;     // e of the heat pump (kinds 3, 4) or the independent register
  CInterpolationTable KanalKurven[3];  // simplified duct loss over A_N, by kKanal*
  int RegisterUnabhaengig = 1;   // 1 register with its own e; 0 fed by the heating lines
  double EtaWrg = 0.0;           // heat-provision degree of the heat exchanger (fraction)
  double fG = 0.0;               // printed factor, taken into the line's results

  // The unit's parts of a ventilation line's calculation (lueftung_berechnung.cpp).
  // q(h,g) [kWh/(m²a)] of heat recovery, heat pump and register at the air change n.
  void CalcWaerme(CKalmVariante& variante, double n, double& q1, double& q2, double& q3) const;
  // e(L,g) of the three parts; a register fed by the heating reads this run's e(H,g).
  void CalcAufwandszahlen(CKalmVariante& variante, double n, CKalmLueftungStrang& strang, double& e1, double& e2,
                          double& e3) const;
  void CalcHilfsenergie(double n, double& q1HE, double& q2HE, double& q3HE) const;
  // The simplified duct loss [kWh/(m²a)] of the line's area [m²] and duct location.
  void CalcKanalverlustPauschal(double flaeche, int lage, double& q) const;
};

// A node of the unit choice tree: a question or answer; leaves carry a unit id.
class CLuErzeugerWahlItem {
 public:
  CLuErzeugerWahlItem() = default;
  CLuErzeugerWahlItem(const CString& name, int id) : Id(id), Name(name) {}
  // Frees the children, depth first.
  ~CLuErzeugerWahlItem();
  CLuErzeugerWahlItem(const CLuErzeugerWahlItem&) = delete;
  CLuErzeugerWahlItem& operator=(const CLuErzeugerWahlItem&) = delete;

  // A new child with that label and id, appended; owned by this item.
  CLuErzeugerWahlItem* AddChild(const CString& name, int id);
  // This item or the first below it, depth first in order, with that id; null when none.
  CLuErzeugerWahlItem* FindById(int id);
  // The root first, down to this item.
  void GetPfad(CArray<CLuErzeugerWahlItem*, CLuErzeugerWahlItem*>& pfad);

  int Id = -1;  // -1 for a group
  CString Name;
  CTypedPtrArray<CPtrArray, CLuErzeugerWahlItem*> Kinder;  // owned
  CLuErzeugerWahlItem* Parent = nullptr;
};

// The ventilation units, owned, in catalogue order; filled once at start-up.
extern CArray<CluErzeuger*, CluErzeuger*> g_LuErzeuger;
// The root of the unit choice tree (id -1, no label).
extern CLuErzeugerWahlItem g_LuErzeugerWahlRoot;

// The first unit with that id, or null.
CluErzeuger* FindLuErzeuger(int id);
// Destroys the units and empties the array; the choice tree loses its children.
void FreeLuErzeuger();

// Air-heating transfer losses q(h,ce) [kWh/(m²a)], DIN V 4701-10:2003-08 table of the
// transfer to the rooms with air heating.
struct sLuftheizungUebergabe {
  double AussenEinzelraum;   // outlets on the outer wall, single-room control
  double AussenVorregelung;  // ... central pre-control
  double AussenUngeregelt;   // ... no control
  double InnenEinzelraum;    // outlets on the inner wall, single-room control
  double InnenVorregelung;
  double InnenUngeregelt;
  double NichtUeber20;       // supply air not above 20 °C
};

inline constexpr sLuftheizungUebergabe g_LuftheizungUebergabe{2.2, 3.7, 8.5, 3.3, 4.8, 9.6, 0.0};

// The transfer loss for a ventilation line's air-heating flags.
double LuftheizungUebergabeVerlust(const sLuftheizungUebergabe& tabelle, int ueber20, int aussenwand, int einzelraum,
                                   int vorregelung);
