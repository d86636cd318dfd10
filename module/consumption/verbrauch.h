// The process-wide objects of the consumption certificate: the consumption object and the
// postcode list, each made on first use and freed when the module is unloaded.
#pragma once

#include "afxtempl.h"
#include "consumption/verbrauchsdaten.h"

class CKalmVariante;

// The consumption side's calculation object; its data come with the consumption certificate.
class CKalmVerbrauch {
 public:
  CKalmVerbrauch() = default;
  CKalmVerbrauch(const CKalmVerbrauch&) = delete;
  CKalmVerbrauch& operator=(const CKalmVerbrauch&) = delete;
  virtual ~CKalmVerbrauch();

  // The 122 rows of the category table (gebaeudekategorien.h) when the table is empty;
  // nothing when it holds any row.
  void FillGebaeudeKategorien();
  // The first row with that running number, or null; it does not fill the table.
  sGebaeudeKategorie* FindGebaeudeKategorie(int nummer) const;
  void DeleteGebaeudeKategorien();
  // The station the fixed postcode table gives for the postcode's leading digits (as _wtoi
  // reads them: "01067" is 1067); the empty text where the table has none.
  CString GetWetterStationByPlz(const CString& plz) const;
  // The consumption calculation is not built yet (verbrauch_berechnung.cpp): loading does
  // nothing and every calculation answers false, so the results count as not valid.
  void LoadKlimafaktoren(const CString& pfad);
  bool CalcVerbrauch(CKalmVariante* variante);

  CTypedPtrArray<CPtrArray, sGebaeudeKategorie*> m_GebaeudeKategorien;  // owned
};

// One record of the postcode list.
struct sPlzDaten {
  CString Wetterstation;
  CString Plz;
};
using CPlzListe = CTypedPtrArray<CPtrArray, sPlzDaten*>;

// Never null: made on the first call, with its category table filled.
CKalmVerbrauch* GetKalmVerbrauch();
// Destroys the consumption object when it exists; the next GetKalmVerbrauch makes a new one.
void DeleteKalmVerbrauch();

// The list owns its records. Never null: made empty on the first call.
CPlzListe* GetPlzListe();
// Frees every record and the list when it exists.
void DeletePlzListe();
// Empties the list, then reads Kalm\Support\Postleitzahlen.plzx below the host's root
// folder into it; false when the file is missing or not a postcode file (or no list).
bool LoadPlzDatei(CPlzListe* liste);
