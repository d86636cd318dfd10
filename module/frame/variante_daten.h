// The records a variant embeds: final energy, renewable use, print data and the
// consumption block.
#pragma once

#include "afxtempl.h"
#include "consumption/verbrauchsdaten.h"
#include "model/usecodes.h"
#include "trav/valstring.h"

class CKalmVariante;

// One record of the final-energy list. Stored records have Kwh > 0, a carrier and a use.
struct sEndenergie {
  double Kwh = 0.0;  // [kWh/a]
  int Traeger = -1;  // flag bit of the fuel-choice entry; -1 none
  enEndenergieVerwendung Verwendung = enEndenergieVerwendung::Keine;
};

// What renewable energy covers; the cells are filled by the renewable-energy checks.
struct sRegenerativNutzung {
  sRegenerativNutzung() { Reset(); }
  // Every number 0, no use.
  void Reset();

  CArray<int, int> Verwendungen;  // the uses covered (enRegenerativVerwendung)
  double Waermebedarf = 0.0;      // total heat demand
  double Waerme[10] = {};         // heat of the ten renewable kinds
  double PvLeistung = 0.0;
  double PvLeistungMin = 0.0;
  double Kollektorflaeche = 0.0;
  double Anteile[11] = {};        // heat shares [%]
  double Erfuellung[10] = {};     // fulfilment shares [%]
};

// The variant's print data, edited by the print-data dialogs.
struct sDruckdaten {
  sDruckdaten() { Init(); }
  // The defaults; the year texts take the current year.
  void Init();

  int Anlass;            // 0 new building, 1 letting/sale, 2 modernisation, 3 other
  int ErhobenVon;        // 0 issuer, 1 owner
  CString Gebaeudeteil;
  CString Text1;
  CString Baujahr;       // of the building
  CValString Wohneinheiten;
  CString PfadFoto;
  CString PfadUnterschrift;
  int Fensterlueftung, Schachtlueftung, LueftungMitWrg, LueftungOhneWrg, Kuehlung, ZusatzInfo;
  int Int1, Int2;
  int AlternativGeprueft, AlternativHeizung, AlternativLueftung, AlternativWarmwasser, AlternativKuehlung;
  int SommerlicherWaermeschutz;
  CString Gemarkung;
  CString Flurstueck;
  CString Jahr2, Jahr3;
  int Ints[6];
  CString Text2;
  CString RegenerativArt, RegenerativVerwendung, Lueftungsanlage, Erlaeuterungen;
};

// The consumption block of a variant; its numbers are [kWh/(m²a)], -1 not calculated.
struct sVerbrauchskennwerte {
  sVerbrauchskennwerte() { Reset(); }
  // The results as not calculated; the inputs stay.
  void Reset();
  // Calculated, heating above 0, hot water 0 or more and, for a non-residential owner,
  // electricity above 0.
  bool IsVollstaendig() const;
  // The figures of the certificate [kWh/(m²a)]; -1 while not complete. The cooling
  // allowance counts for residential owners only.
  double GetEndenergieWaerme() const;
  double GetEndenergieStrom() const;
  double GetPrimaerenergieWaerme() const;
  double GetPrimaerenergieStrom() const;

  CKalmVariante* Owner = nullptr;
  int Gueltig = 0;
  CNutzungsanteile Nutzung;
  double AnWohnen = 500.0;        // [m²]; negative: not entered
  double NgfNichtwohnen = 500.0;  // [m²]; negative: not entered
  double Flaeche = -1.0;          // [m²]; -1: not entered
  int FlaecheBasis = 0;           // 0 main usable area, 1 usable area, 2 gross floor area
  int DezentralWarmwasser = 0;    // "Dezentrale Warmwasserbereitung"
  // The results of the consumption calculation, not stored in the file.
  double Strom, Heizung, Warmwasser;            // -1 not determined
  double ZuschlagKuehlung, ZuschlagWarmwasser;  // cooling and decentral hot-water allowance
  double PrimaerStrom, PrimaerHeizung, PrimaerWarmwasser;
  double PrimaerKuehlung, PrimaerZuschlagWarmwasser;  // of the two allowances
  BYTE MitWarmwasser, MitLeerstand, KuehlungGemessen;  // flags
  double LeerstandSummeHeizung, LeerstandSummeWarmwasser, LeerstandSummeStrom;  // [kWh/a]
  double LeerstandMaxHeizung, LeerstandMaxWarmwasser, LeerstandMaxStrom;        // largest mean shares
  double FpHeizung, FpWarmwasser;  // primary-energy factors, -1 none
  double CO2;                      // [kg/(m²a)]
};
