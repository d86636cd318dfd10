// The process-wide objects of the consumption certificate: the consumption object and the
// postcode list, each made on first use and freed when the module is unloaded.
#pragma once

#include "afxtempl.h"
#include "consumption/verbrauchsdaten.h"

class CKalmVariante;

// The climate factor of one 12-month period of a station.
struct sKlimafaktoren {
  COleDateTime Beginn;
  COleDateTime Ende;
  double Faktor = -1.0;  // -1: not set
};
using CKlimafaktorListe = CTypedPtrArray<CPtrArray, sKlimafaktoren*>;

// The consumption calculation, the loaded climate data of the chosen station, the category
// table and, during a workbook import, the stations read.
class CKalmVerbrauch {
 public:
  // One station of an import: its postcode (five digits) and periods.
  struct WetterStation {
    WetterStation() = default;
    WetterStation(const WetterStation&) = delete;
    WetterStation& operator=(const WetterStation&) = delete;
    ~WetterStation();
    CString Plz;
    CKlimafaktorListe Klimafaktoren;  // owned
  };

  CKalmVerbrauch() = default;
  CKalmVerbrauch(const CKalmVerbrauch&) = delete;
  CKalmVerbrauch& operator=(const CKalmVerbrauch&) = delete;
  virtual ~CKalmVerbrauch();

  // Tests every record of the variant, averages them per meter kind, adds the flat
  // allowances and writes the results into the variant's consumption block. Answers the
  // block's calculation-ok flag; false for null (nothing changed).
  bool CalcVerbrauch(CKalmVariante* variante);
  // Day 1 of its month.
  static bool IsMonatsanfang(const COleDateTime& datum);
  // The last day of its month; false for a date that is not valid.
  static bool IsMonatsende(const COleDateTime& datum);
  // Start not after end, and 336 to 366 days between them.
  static bool IsJahreszeitraum(const COleDateTime& beginn, const COleDateTime& ende);
  // The page's period rules (verbrauch_datum.cpp). Each answers false for a date that is
  // not valid and leaves it. Day 1 of the date's month:
  static bool SetMonatsanfang(COleDateTime& datum);
  // The first day among 31 down to 21 that the date's month has.
  static bool SetMonatsende(COleDateTime& datum);
  // The end of the 12-month period from that start: start + 350 days moved to its month's
  // end (start day up to 15), else + 381 days moved to its month's start. False when the
  // out date is not valid on entry or the result is not.
  static bool GetJahresende(const COleDateTime& beginn, COleDateTime& ende);
  // The start of the period to that end: end - 350 days (end day above 15), else - 381
  // days, moved to its month's start; false as for GetJahresende.
  static bool GetJahresanfang(const COleDateTime& ende, COleDateTime& beginn);

  // The 122 rows of the category table (gebaeudekategorien.h) when the table is empty;
  // nothing when it holds any row.
  void FillGebaeudeKategorien();
  // The first row with that running number, or null; it does not fill the table.
  sGebaeudeKategorie* FindGebaeudeKategorie(int nummer) const;
  void DeleteGebaeudeKategorien();
  // The station the fixed postcode table gives for the postcode's leading digits (as _wtoi
  // reads them: "01067" is 1067); the empty text where the table has none.
  CString GetWetterStationByPlz(const CString& plz) const;

  // Climate data (klimadaten.cpp). Loads the periods of the project's chosen station from
  // the file unless they are loaded; messages go to the output pane.
  void LoadKlimafaktoren(const CString& pfad);
  // Deletes the loaded periods; the loaded postcode stays.
  void DeleteKlimafaktoren();
  void DeleteWetterStationen();
  // The factor of the loaded period with exactly these dates; -1 when none.
  double FindKlimafaktor(const COleDateTime& beginn, const COleDateTime& ende) const;
  // Both dates valid and within the loaded periods; false with none loaded.
  bool IsKlimaZeitraum(const COleDateTime& beginn, const COleDateTime& ende) const;
  // Start of the first and end of the last loaded period; OLE date 0 with none.
  COleDateTime GetKlimaAnfang() const;
  COleDateTime GetKlimaEnde() const;
  // "d.m.yyyy - d.m.yyyy" of those, empty with none loaded.
  CString FormatKlimaZeitraum() const;
  // Reads Klimafaktoren.xls beside the file and writes the file from it (klima_import.cpp).
  // All or nothing: a bad cell ends it with a box naming it and the file untouched.
  bool ImportKlimafaktoren(const CString& pfad);

  // The working results of the last calculation [kWh/(m²a)]; the factors are plain.
  double m_dHeizung = -1.0, m_dWarmwasser = -1.0, m_dStrom = -1.0;
  double m_dZuschlagKuehlung = -1.0, m_dZuschlagWarmwasser = -1.0;
  double m_dPrimaerHeizung = -1.0, m_dPrimaerWarmwasser = -1.0, m_dPrimaerStrom = -1.0;
  double m_dPrimaerKuehlung = -1.0, m_dPrimaerZuschlagWarmwasser = -1.0;
  double m_dFpHeizung = -1.0, m_dFpWarmwasser = -1.0;
  CString m_strPlz;                 // station whose periods are loaded; empty none
  CKlimafaktorListe m_Klimafaktoren;  // owned, in file order
  CTypedPtrArray<CPtrArray, sGebaeudeKategorie*> m_GebaeudeKategorien;  // owned
  CTypedPtrArray<CPtrArray, WetterStation*> m_WetterStationen;         // owned, import only
};

// The climate data file (Klimafaktoren.kldx): reads the periods of the station with exactly
// that postcode into the object; false for a file that cannot be read, is of another
// version, has no such station or a damaged period of it (the reason goes to the pane).
bool ReadKlimadatenDatei(CKalmVerbrauch* verbrauch, const CString& pfad, const CString& plz);
// Writes the object's import stations whole or not at all.
bool WriteKlimadatenDatei(CKalmVerbrauch* verbrauch, int version, const CString& pfad);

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

// "TT.MM.JJJJ" as day, month and year; anything else, or a day the calendar lacks, gives
// a date with the invalid status.
COleDateTime ParseDatum(const CString& text);
// Bubble sort by (kind + 1) x 1,000,000 + start date, ascending. bNurTest: true at the
// first neighbouring pair out of order, nothing moved; else whether anything moved.
bool SortVerbrauchsdaten(CVerbrauchsdatenListe& liste, bool bNurTest);
// The climate factor of every record of both lists of the variant that is not of an
// electricity kind back to -1, so that the loaded climate data give it.
void ResetKlimafaktoren(CKalmVariante& variante);

// The list owns its records. Never null: made empty on the first call.
CPlzListe* GetPlzListe();
// Frees every record and the list when it exists.
void DeletePlzListe();
// Empties the list, then reads Kalm\Support\Postleitzahlen.plzx below the host's root
// folder into it; false when the file is missing or not a postcode file (or no list).
bool LoadPlzDatei(CPlzListe* liste);
