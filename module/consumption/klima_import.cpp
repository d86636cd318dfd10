// The import of the climate-factor workbook Klimafaktoren.xls into the climate data file.
// All or nothing: a cell that cannot be read ends it with a box naming the cell, and the
// file stays as it was.
#include "consumption/klima_import.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "TravV1.h"
#include "afxwin.h"
#include "consumption/verbrauch.h"
#include "frame/uebersetzen.h"
#include "mfc/crt.h"
#include "win/path.h"

namespace {

using kalm::trav::WorkbookCell;
using kalm::trav::WorkbookSheet;

constexpr const wchar_t* kBlatt = L"Klimafaktoren";
constexpr int kErsteStation = 3;  // row of the first station
constexpr int kErstePeriode = 2;  // column of the first period
// A factor outside this open range is no climate factor.
constexpr double kFaktorMin = 0.01;
constexpr double kFaktorMax = 10.0;
constexpr double kPlzMax = 1000000.0;

bool Ziffern(const std::wstring& t, std::size_t von, std::size_t bis) {
  if (von >= bis || bis > t.size()) return false;
  for (std::size_t i = von; i < bis; ++i) {
    if (!std::iswdigit(t[i])) return false;
  }
  return true;
}

// A factor typed as text: digits with at most one decimal comma or point and nothing else
// ("1,1,1" is no factor, not 1.1).
bool LiesFaktorText(const CString& text, double& faktor) {
  CString getrimmt = text;
  getrimmt.Trim();
  std::wstring t(getrimmt.GetString());
  const std::size_t trenner = t.find_first_of(L".,");
  if (trenner == std::wstring::npos) {
    if (!Ziffern(t, 0, t.size())) return false;
  } else if (!Ziffern(t, 0, trenner) || !Ziffern(t, trenner + 1, t.size())) {
    return false;
  }
  if (trenner != std::wstring::npos) t[trenner] = L'.';
  faktor = std::wcstod(t.c_str(), nullptr);
  return true;
}

// FreeXL gives every date serial up to 1, and one that is no number at all (NaN, ±1e308),
// as 1.1.1900: such a date cell holds no period bound.
bool IstDatumszelleOhneDatum(const WorkbookCell& zelle, const COleDateTime& datum) {
  return zelle.kind == WorkbookCell::Kind::Date && datum <= COleDateTime(1900, 1, 1, 0, 0, 0);
}

}  // namespace

CString ZellenName(int spalte, int zeile) {
  std::wstring buchstaben;
  for (int c = spalte + 1; c > 0; c = (c - 1) / 26) buchstaben.insert(buchstaben.begin(), L'A' + (c - 1) % 26);
  CString name;
  name.Format(L"%s%d", CString(buchstaben.c_str()).GetString(), zeile + 1);
  return name;
}

bool LiesKlimaDatum(const CString& text, COleDateTime& datum) {
  CString getrimmt = text;
  getrimmt.Trim();
  std::wstring t(getrimmt.GetString());
  // A date cell's time part is midnight; anything else is no period bound.
  if (t.size() == 19 && t.compare(10, 9, L" 00:00:00") == 0) t.resize(10);
  int jahr = 0, monat = 0, tag = 0;
  if (t.size() == 10 && t[4] == L'-' && t[7] == L'-' && Ziffern(t, 0, 4) && Ziffern(t, 5, 7) && Ziffern(t, 8, 10)) {
    jahr = std::stoi(t.substr(0, 4));
    monat = std::stoi(t.substr(5, 2));
    tag = std::stoi(t.substr(8, 2));
  } else {
    const std::size_t p1 = t.find(L'.');
    const std::size_t p2 = p1 == std::wstring::npos ? p1 : t.find(L'.', p1 + 1);
    if (p2 == std::wstring::npos || p1 > 2 || p2 - p1 - 1 > 2 || t.size() - p2 - 1 != 4 || !Ziffern(t, 0, p1) ||
        !Ziffern(t, p1 + 1, p2) || !Ziffern(t, p2 + 1, t.size())) {
      return false;
    }
    tag = std::stoi(t.substr(0, p1));
    monat = std::stoi(t.substr(p1 + 1, p2 - p1 - 1));
    jahr = std::stoi(t.substr(p2 + 1));
  }
  datum = COleDateTime(jahr, monat, tag, 0, 0, 0);
  return datum.GetStatus() == COleDateTime::valid;
}

int GetKlimafaktorenLayout(CKalmVerbrauch*, const WorkbookSheet& blatt) {
  const WorkbookCell& a = blatt.GetCell(0, 0);
  const WorkbookCell& b = blatt.GetCell(0, 2);
  const bool texte = a.kind == WorkbookCell::Kind::Text && b.kind == WorkbookCell::Kind::Text;
  return texte && a.text == L"Zeitraum" && b.text == L"Postleitzahl" ? 2 : 1;
}

bool ReadKlimafaktorenZeile(CKalmVerbrauch*, int layout, int zeile, CKalmVerbrauch::WetterStation* station,
                            const WorkbookSheet& blatt, CString& fehler) {
  fehler.Empty();
  if (layout != 2 || station == nullptr) return false;
  auto zelleFalsch = [&fehler](const char* text, int spalte, int z, const WorkbookCell& zelle) {
    fehler.Format(KalmText(text).GetString(), ZellenName(spalte, z), zelle.text);
    return false;
  };
  const WorkbookCell& plz = blatt.GetCell(0, zeile);
  // The first row without a postcode ends the stations.
  if (plz.kind == WorkbookCell::Kind::Empty) return false;
  if (plz.kind != WorkbookCell::Kind::Number || !(plz.number > 0.0 && plz.number <= kPlzMax) ||
      plz.number != std::floor(plz.number)) {
    return zelleFalsch("Klimafaktoren laden: Zelle %s enthält keine gültige Postleitzahl: \"%s\"", 0, zeile, plz);
  }
  CString text;
  text.Format(L"%5d", static_cast<int>(plz.number));
  text.Replace(L" ", L"0");
  station->Plz = text;
  for (int spalte = kErstePeriode;; ++spalte) {
    const WorkbookCell& beginnZelle = blatt.GetCell(spalte, 0);
    const WorkbookCell& endeZelle = blatt.GetCell(spalte, 1);
    if (beginnZelle.text.IsEmpty() || endeZelle.text.IsEmpty()) return true;
    auto periode = std::make_unique<sKlimafaktoren>();
    if (!LiesKlimaDatum(beginnZelle.text, periode->Beginn) || IstDatumszelleOhneDatum(beginnZelle, periode->Beginn)) {
      return zelleFalsch("Klimafaktoren laden: Zelle %s enthält kein gültiges Datum: \"%s\"", spalte, 0, beginnZelle);
    }
    if (!LiesKlimaDatum(endeZelle.text, periode->Ende) || IstDatumszelleOhneDatum(endeZelle, periode->Ende)) {
      return zelleFalsch("Klimafaktoren laden: Zelle %s enthält kein gültiges Datum: \"%s\"", spalte, 1, endeZelle);
    }
    if (!(periode->Beginn < periode->Ende)) {
      return zelleFalsch("Klimafaktoren laden: Das Datum in Zelle %s liegt nicht nach dem Anfangsdatum: \"%s\"",
                         spalte, 1, endeZelle);
    }
    const WorkbookCell& faktorZelle = blatt.GetCell(spalte, zeile);
    double faktor = -1.0;
    if (faktorZelle.kind == WorkbookCell::Kind::Number) {
      faktor = faktorZelle.number;
    } else if (faktorZelle.kind != WorkbookCell::Kind::Text || !LiesFaktorText(faktorZelle.text, faktor)) {
      faktor = -1.0;
    }
    if (!(faktor > kFaktorMin && faktor < kFaktorMax)) {
      return zelleFalsch("Klimafaktoren laden: Zelle %s enthält keinen gültigen Klimafaktor: \"%s\"", spalte, zeile,
                         faktorZelle);
    }
    periode->Faktor = faktor;
    station->Klimafaktoren.Add(periode.release());
  }
  return true;
}

namespace {

// The periods are the same for every station: a period that starts on or before the end of
// one that starts earlier makes two factors for one month, so it is named by its start cell.
bool PruefeUeberlappung(const CKalmVerbrauch::WetterStation& station, const WorkbookSheet& blatt, CString& fehler) {
  std::vector<int> folge(static_cast<std::size_t>(station.Klimafaktoren.GetSize()));
  for (std::size_t i = 0; i < folge.size(); ++i) folge[i] = static_cast<int>(i);
  const auto& p = station.Klimafaktoren;
  std::stable_sort(folge.begin(), folge.end(), [&p](int a, int b) { return p[a]->Beginn.m_dt < p[b]->Beginn.m_dt; });
  for (std::size_t i = 1, spaetestes = 0; i < folge.size(); ++i) {
    if (p[folge[i]]->Beginn <= p[folge[spaetestes]]->Ende) {
      const int spalte = kErstePeriode + folge[i];
      fehler.Format(KalmText("Klimafaktoren laden: Der Zeitraum ab Zelle %s überschneidet den Zeitraum ab Zelle %s: "
                             "\"%s\"")
                        .GetString(),
                    ZellenName(spalte, 0), ZellenName(kErstePeriode + folge[spaetestes], 0),
                    blatt.GetCell(spalte, 0).text);
      return false;
    }
    if (p[folge[spaetestes]]->Ende < p[folge[i]]->Ende) spaetestes = i;
  }
  return true;
}

enKlimaImport Importiere(CKalmVerbrauch& v, const CString& pfad);

}  // namespace

bool CKalmVerbrauch::ImportKlimafaktoren(const CString& pfad) {
  return Importiere(*this, pfad) == enKlimaImport::Geschrieben;
}

namespace {

enKlimaImport Importiere(CKalmVerbrauch& v, const CString& pfad) {
  CWaitCursor warten;
  v.DeleteWetterStationen();
  // The workbook lies beside the climate data file.
  std::wstring ordner(pfad.GetString());
  const std::size_t trenner = ordner.find_last_of(L"\\/");
  ordner = trenner == std::wstring::npos ? std::wstring() : ordner.substr(0, trenner + 1);
  const CString mappe = CString(ordner.c_str()) + L"Klimafaktoren.xls";
  CString text;
  const kalm::trav::WorkbookResult gelesen = kalm::trav::ReadWorkbookSheet(mappe, kBlatt);
  if (gelesen.status == kalm::trav::WorkbookStatus::Refused) {
    text.Format(KalmText("Klimafaktoren laden: Datei \"%s\"\nkonnte nicht geladen werden!").GetString(), mappe);
    AfxMessageBox(text + L"\n" + gelesen.reason, MB_OK | MB_ICONERROR);
    return enKlimaImport::Abgebrochen;
  }
  // A workbook without the sheet is of the other layout.
  if (gelesen.status == kalm::trav::WorkbookStatus::NoSheet || GetKlimafaktorenLayout(&v, gelesen.sheet) != 2) {
    AfxMessageBox(KalmText("Versionsformat wird nicht unterstützt\nExcel-Formatänderung?"), MB_OK | MB_ICONERROR);
    return enKlimaImport::Abgebrochen;
  }
  CWaitMessage fortschritt;
  fortschritt.Show(40);
  int zeile = kErsteStation;
  CString fehler;
  // Postcode of each station read and the row it came from: a second row of one postcode
  // would leave two stations of which a lookup finds only the first.
  std::map<CString, int> zeilen;
  for (;; ++zeile) {
    auto station = std::make_unique<CKalmVerbrauch::WetterStation>();
    if (!ReadKlimafaktorenZeile(&v, 2, zeile, station.get(), gelesen.sheet, fehler)) break;
    if (zeile == kErsteStation && !PruefeUeberlappung(*station, gelesen.sheet, fehler)) break;
    const auto [frueher, neu] = zeilen.emplace(station->Plz, zeile);
    if (!neu) {
      fehler.Format(KalmText("Klimafaktoren laden: Zelle %s enthält eine Postleitzahl, die schon in Zelle %s steht: "
                             "\"%s\"")
                        .GetString(),
                    ZellenName(0, zeile), ZellenName(0, frueher->second), gelesen.sheet.GetCell(0, zeile).text);
      break;
    }
    v.m_WetterStationen.Add(station.release());
    if (zeile % 10 == 0) {
      text.Format(KalmText("Lese Klimafaktoren in Zeile %d").GetString(), zeile);
      fortschritt.SetText(text);
      fortschritt.SetPosition((zeile % 1000) / 10);
      fortschritt.Repaint();
    }
  }
  fortschritt.Hide();
  if (fehler.IsEmpty() && v.m_WetterStationen.GetSize() == 0) {
    fehler = KalmText("Klimafaktoren laden: Die Datei enthält keine Wetterstation.");
  }
  if (!fehler.IsEmpty()) {
    v.DeleteWetterStationen();
    AfxMessageBox(fehler, MB_OK | MB_ICONERROR);
    return enKlimaImport::Abgebrochen;
  }
  text.Format(KalmText("Die Datei konnte bis zur Zeile %d ausgelesen werden").GetString(), zeile);
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
  const bool geschrieben = WriteKlimadatenDatei(&v, 2, pfad);
  if (!geschrieben) {
    text.Format(KalmText("Datei %s konnte nicht erzeugt/beschrieben werden! Bitte Datei-Freigaben/ Berechtigungen "
                         "prüfen")
                    .GetString(),
                pfad);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  } else {
    // Nothing calculated from now on may use the periods of the old file.
    v.DeleteKlimafaktoren();
    v.m_strPlz.Empty();
  }
  v.DeleteWetterStationen();
  return geschrieben ? enKlimaImport::Geschrieben : enKlimaImport::SchreibenFehlgeschlagen;
}

}  // namespace

enKlimaImport KlimafaktorenImportieren() {
  if (!htIsQuorelInternMode()) {
    AfxMessageBox(KalmText("Klimafaktoren können nur im internen Modus importiert werden (Einstellung "
                           "\"InternMode\" unter \"Einstellungen\")."),
                  MB_OK | MB_ICONERROR);
    return enKlimaImport::Abgebrochen;
  }
  const CString pfad = htGetRootPath() + L"Kalm\\User-Standards\\Klimafaktoren.kldx";
  CString frage;
  frage.Format(KalmText("Zum Konvertieren bitte die Datei Klimafaktoren.xls neben die Datei %s legen.\n\nSoll "
                        "jetzt konvertiert werden?")
                   .GetString(),
               pfad);
  if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) != IDYES) return enKlimaImport::Abgebrochen;
  const enKlimaImport ergebnis = Importiere(*GetKalmVerbrauch(), pfad);
  if (ergebnis == enKlimaImport::Geschrieben) {
    AfxMessageBox(KalmText("Datei wurde erzeugt"), MB_OK | MB_ICONINFORMATION);
  } else {
    AfxMessageBox(KalmText("Datei konnt nicht erzeugt werden"), MB_OK | MB_ICONERROR);
  }
  return ergebnis;
}
