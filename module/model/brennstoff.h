// The fuel catalogue (26 fuel kinds with primary-energy and CO2 factors by edition), the
// energy carriers a variant offers (CBrennstoff, CBrennstoffAuswahl) and a fuel-cost line.
#pragma once

#include "afxtempl.h"
#include "mfc/datetime.h"

class CComboBox;

// Flag bit of the user-defined carrier; its own Fp applies instead of the catalogue's.
inline constexpr int kBrennstoffFlagBenutzer = 0x2000;

// One energy carrier: a fuel kind plus the flag bit that identifies it.
class CBrennstoff {
 public:
  CBrennstoff() { Init(); }
  void Init();

  CString Name;
  double Fp;     // own primary-energy factor, used only with kBrennstoffFlagBenutzer
  int Index;     // fuel index 0..25, -1 none
  double CO2;    // [g/kWh]
  int Klasse;    // renewable class: 0 none, 1 solid, 2 liquid, 3 gaseous biomass,
                 // 6 electricity generated near the building, 8 district heat from CHP
  int Flag;      // one bit; final-energy records store it as their carrier id
};

// A variant's carriers: the object itself is the user carrier, Liste the 26 predefined.
class CBrennstoffAuswahl : public CBrennstoff {
 public:
  CBrennstoffAuswahl();
  ~CBrennstoffAuswahl();
  CBrennstoffAuswahl(const CBrennstoffAuswahl&) = delete;
  CBrennstoffAuswahl& operator=(const CBrennstoffAuswahl&) = delete;

  // Appends the 26 predefined carriers with their CO2 factors of edition 1.
  void InitBrennstoffListe();
  void SetCO2Faktoren(const int& regelwerk);
  // The user carrier for kBrennstoffFlagBenutzer, else the first list record with that
  // flag, else null.
  CBrennstoff* FindBrennstoffByFlag(int flag);
  // Empties the combo box and adds every carrier sharing a bit with the mask, the flag as
  // item data; the user carrier last.
  void FillBrennstoffCombo(CComboBox* combo, int maske) const;
  void ClearListe() { Liste.RemoveAll(); }

  CArray<CBrennstoff, const CBrennstoff&> Liste;
};

// One line of the project's fuel-cost table.
class Brennstoffkosten {
 public:
  Brennstoffkosten() { Init(); }
  void Init();
  // A name, a unit and a heating value above 0.
  bool IsComplete() const;
  // "<name> mit <heating value, two decimals> <unit>", "?" for an empty name or unit.
  CString FormatBrennstoff() const;

  CString Name;
  CString Einheit;       // unit of the heating value ("kWh/l")
  int Index;             // fuel index whose primary-energy factor applies, -1 none
  double Heizwert;       // heating value per unit of amount
  double Preis;          // price per unit of mass or volume
  double PreisKWh;       // price per kWh
  CString PreisEinheit;  // unit of Preis ("€/l")
};

// Name of a fuel index; "-" outside 0..25.
CString GetBrennstoffName(int index);
// The first index from -1 upward whose name equals the text exactly; -1 for "", "-" and
// unknown names.
int GetBrennstoffIndex(const CString& name);
// "|-|Heizöl|Erdgas|..." : every name from index -1 to 25, each after a "|".
CString GetBrennstoffNamenListe();
// Non-renewable primary-energy factor by edition and issue date; bSpeicherheizung is the
// variant's electric-storage-heating flag (only edition 0 reads it).
double GetPrimaerenergiefaktor(int index, const COleDateTime& ausstellungsdatum,
                               const int& regelwerk, int bSpeicherheizung);
// [g/kWh]; 0 outside 0..25.
double GetCO2Faktor(int index, const int& regelwerk);
double GetBrennstoffFp(const CBrennstoff& brennstoff, const COleDateTime& ausstellungsdatum,
                       const int& regelwerk, int bSpeicherheizung);
// Sets CO2 by the record's flag bit; the user carrier and unknown flags keep theirs.
void SetCO2Faktor(CBrennstoff& brennstoff, const int& regelwerk);
