// The consumption records of a variant: one metered period (CVerbrauchsdaten) and the
// usage mix of a non-residential building (CNutzungsanteile).
#pragma once

#include "afxtempl.h"
#include "mfc/datetime.h"
#include "model/brennstoff.h"

class CKalmVariante;

// One metered period of one meter kind (enZaehlerschnittstelle: 0 heating and hot water,
// 1 heating, 2 hot water, above 2 the electricity kinds).
class CVerbrauchsdaten {
 public:
  // The hot-water share starts at 0.18 for a residential owner, else 0.05.
  CVerbrauchsdaten(CKalmVariante* owner, bool bWohngebaeude);

  bool IsStrom() const { return Art > 2; }
  // The climate factor when above 0, else 1.
  double GetKlimafaktor() const { return Klimafaktor > 0.0 ? Klimafaktor : 1.0; }
  // [kWh/(m²a)] without the vacancy allowances; 0 without a reference area. Hot water is
  // never weather-corrected.
  double GetKennwertHeizung() const;
  double GetKennwertWarmwasser() const;
  double GetKennwert() const { return GetKennwertHeizung() + GetKennwertWarmwasser(); }
  // The own primary-energy factor when 0 or more, else the fuel table's for the owner's
  // issue date and edition.
  double GetPrimaerenergiefaktor() const;
  // How the hot-water part was determined, as the control data name it; the owner's
  // building kind decides (no owner: residential).
  CString GetWarmwasserText() const;
  // Tests the record and computes its values per m² (verbrauch_rechnung.cpp); false when
  // it cannot be used. Problems go to the output pane and set Fehler.
  bool CheckAndCalc();

  CKalmVariante* Owner;  // not owned
  COleDateTime Beginn;
  COleDateTime Ende;
  int Art = 0;
  double Fp = -1.0;             // own primary-energy factor; -1: the fuel table's
  double Energie = 0.0;         // [kWh] for the period
  double AnteilWarmwasser;      // fraction of Energie that served hot water
  double Bezugsflaeche = 0.0;   // [m²], set by the calculation
  double Menge = 0.0;           // in the fuel's own unit; 0: Energie entered directly
  double Klimafaktor = -1.0;    // <= 0: from the loaded climate data
  Brennstoffkosten Brennstoff;
  double Wert = 0.0;            // [kWh/(m²a)] incl. vacancy allowances
  double Primaerenergie = 0.0;  // [kWh/(m²a)]
  double LeerstandWarmwasser = 0.0;
  double LeerstandHeizung = 0.0;
  double LeerstandStrom = 0.0;
  double LeerstandPrimaer[3] = {0.0, 0.0, 0.0};  // of the three allowances, same order
  double Belegung = 1.0;        // 1 - vacancy share
  bool Fehler = false;
};

// One row of the category table of non-residential buildings.
struct sGebaeudeKategorie {
  int Nummer = 0;      // running number: the key stored in usage mixes
  int Code = -1;       // catalogue code; -1 for the rows without area factors
  CString Name;
  double FlaecheMax;   // [m²]
  double FlaecheMin = 0.0;
  double VergleichswertWaerme = 0.0;  // [kWh/(m²a)]
  double VergleichswertStrom = 0.0;   // [kWh/(m²a)]
  double FaktorHNF = -1.0;  // main usable area to net floor area; -1 none
  double FaktorNF = -1.0;   // usable area to net floor area
  double FaktorBGF = -1.0;  // gross floor area to net floor area
  sGebaeudeKategorie();
};

// The usage mix: area share i (fraction of the building) belongs to category i (running
// number of a category-table row). Both lists have one length in a consistent mix.
class CNutzungsanteile {
 public:
  CNutzungsanteile() = default;
  CNutzungsanteile(const CNutzungsanteile& other) { *this = other; }
  CNutzungsanteile& operator=(const CNutzungsanteile& other);

  // Share-weighted factor turning an area of that basis (0 main usable area, 1 usable
  // area, 2 gross floor area) into the net floor area: -1 when the lists differ in length
  // or a category has no factors, 0 for an empty mix; unknown categories add nothing.
  double GetFlaechenfaktor(int basis) const;
  // The running number of the first entry, -1 when the mix has none; after sorting by
  // share the main category.
  int GetHauptKategorie() const;
  // "%.3f;%d;" per pair of share and running number, as the project stores the mix.
  CString Format() const;
  // Empties the mix and reads such a text; the first pair with an empty field ends it.
  void Parse(const CString& text);
  // By descending share, equal shares in their order; only a consistent mix.
  void SortAbsteigend();
  // Share-weighted comparison values [kWh/(m²a)] of the categories found: -1 when the
  // lists differ in length, 0 for an empty mix.
  double GetVergleichswertWaerme() const;
  double GetVergleichswertStrom() const;

  CArray<double, double> Anteile;
  CArray<int, int> Kategorien;
};


// Sort order of the calculation: meter kind of the first minus that of the second.
int CompareVerbrauchsdatenArt(const void* a, const void* b);

using CVerbrauchsdatenListe = CTypedPtrArray<CPtrArray, CVerbrauchsdaten*>;
// Whether the printed consumption page of the older edition needs its second sheet: for a
// residential building five records or more; otherwise more than three of an electricity
// kind or four of another kind.
bool NeedsVerbrauchsseiteA(bool bWohngebaeude, const CVerbrauchsdatenListe& liste);

// "%02d.%02d.%04d" of day, month and year; a date that is not valid gives the empty text, as
// its getters would give -1 for each.
CString FormatDatumTTMMJJJJ(const COleDateTime& datum);
