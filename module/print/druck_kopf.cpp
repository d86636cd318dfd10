// The page head and the value conventions of the print variables.
#include "print/druck_kopf.h"

#include <cmath>

#include "QHTBase.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/energieausweis_gdi.h"
#include "trav/datatree.h"
#include "win/file.h"

namespace {

// The scale's design space, in which it is drawn.
constexpr int kSkalaBreite = 700;
constexpr int kSkalaHoehe = 350;
// Years a certificate is valid from its issue.
constexpr int kGueltigJahre = 10;

// Gregorian rule: 2028 is a leap year, 2100 is not because it divides by 100, and 2000 is because
// it divides by 400.
bool IstSchaltjahr(int jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

// The month runs from 1 to 12 and is not checked here; any other value would read outside the
// table. TageImMonat(2034, 2) gives 28, TageImMonat(2028, 2) gives 29.
int TageImMonat(int jahr, int monat) {
  static constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return monat == 2 && IstSchaltjahr(jahr) ? 29 : kTage[monat - 1];
}

const CString& Text(CProjekt* prj, enPrjText feld) {
  // Static because the function answers a reference: the empty text for a missing project has to
  // live on after the return.
  static const CString kLeer;
  return prj != nullptr ? prj->GetText(feld) : kLeer;
}

CString Ort(CProjekt* prj, enPrjText plz, enPrjText ort) { return Text(prj, plz) + L" " + Text(prj, ort); }

CString Registriernummer(CKalmVariante* v) { return v != nullptr ? v->m_strRegistriernummer : CString(); }

// Adds the variable in every case; a date that is not valid becomes an empty text.
void Datum(CDataTree* r, LPCTSTR name, const COleDateTime& datum) {
  CString text;
  r->AddValue(name, FormatDatum(text, datum));
}

void Gueltigkeit(CDataTree* r, CKalmVariante* v) {
  Datum(r, L"VAR_DATUM", GetGueltigkeitsdatum(v != nullptr ? v->m_Ausstellungsdatum : COleDateTime()));
}

void Ausstellung(CDataTree* r, CKalmVariante* v) {
  COleDateTime keins;
  // Marked as null explicitly, so that FormatDatum turns a missing variant into an empty text and
  // no date is printed.
  keins.SetStatus(COleDateTime::null);
  Datum(r, L"VAR_AUSDAT", v != nullptr ? v->m_Ausstellungsdatum : keins);
}

void Reg(CDataTree* r, CKalmVariante* v) { r->AddValue(L"VAR_REG", Registriernummer(v)); }

void Dat(CDataTree* r, CKalmVariante* v) {
  r->AddValue(L"VAR_DAT", v != nullptr ? GetVerordnungsText(*v) : CString());
}

}  // namespace

// Writes to the caller's string and answers the same string, so the call can be used directly as
// an argument. 5 March 2024 becomes 05.03.2024; both a null and an invalid date give an empty
// text.
CString& FormatDatum(CString& out, const COleDateTime& datum) {
  if (datum.GetStatus() != COleDateTime::valid) {
    out.Empty();
    return out;
  }
  out.Format(L"%02d.%02d.%d", datum.GetDay(), datum.GetMonth(), datum.GetYear());
  return out;
}

COleDateTime GetGueltigkeitsdatum(const COleDateTime& ausstellung) {
  COleDateTime ende;
  // Invalid until an end date has been worked out, so a certificate without an issue date gets an
  // empty validity field through FormatDatum.
  ende.SetStatus(COleDateTime::invalid);
  if (ausstellung.GetStatus() != COleDateTime::valid) return ende;
  const int jahr = ausstellung.GetYear() + kGueltigJahre;
  const int monat = ausstellung.GetMonth();
  int tag = ausstellung.GetDay();
  // Only 29 February can be affected, as the other months are equally long every year. Issued on
  // 29.02.2024, the target is February 2034 with 28 days, so the end is 28.02.2034; an unadjusted
  // day 29 would not be a date.
  if (tag > TageImMonat(jahr, monat)) tag = TageImMonat(jahr, monat);
  ende.SetDateTime(jahr, monat, tag, 0, 0, 0);
  return ende;
}

CString GetVerordnungsText(const CKalmVariante& v) {
  // The day the edition took effect; GEG 2020 certificates are made under the GEG, not the
  // 2014 ordinance.
  if (v.IsEditionGEG()) return L"01.11.2020 (GEG 2020)";
  return L"01.05.2014 (Kalm 2014)";
}

// An unticked box is written as an empty text, so the variable exists either way.
void SchreibeKreuz(CDataTree* r, LPCTSTR name, bool angekreuzt) { r->AddValue(name, angekreuzt ? L"X" : L""); }

void SchreibeZahl(CDataTree* r, LPCTSTR name, double wert, const wchar_t* format) {
  // Infinity and NaN, as from a division by zero, appear as a dash and never reach the formatting.
  // The format passed in must hold exactly one conversion for a double: %.1f turns 12.34 into
  // 12.3.
  if (!std::isfinite(wert)) {
    r->AddValue(name, L"-");
    return;
  }
  CString text;
  text.Format(format, wert);
  r->AddValue(name, text);
}

void SchreibeBild(CDataTree* r, LPCTSTR name, const CString& pfad) {
  // Without a path no variable is added at all, unlike crosses and numbers, which always write
  // one.
  if (pfad.IsEmpty()) return;
  // A folder or a device is no picture: the engine reads regular files only.
  const DWORD art = GetFileAttributesW(pfad);
  if (art == INVALID_FILE_ATTRIBUTES || (art & FILE_ATTRIBUTE_ARCHIVE) == 0) return;
  r->AddValue(name, pfad);
}

// Writes VAR_ADDRESSE with two blanks between the parts; SchreibeAdresseEinfach writes VAR_ADRESSE
// with one. The spellings are separate variables and cannot be exchanged.
void SchreibeAdresse(CDataTree* r, CProjekt* prj) {
  r->AddValue(L"VAR_ADDRESSE", Text(prj, enPrjText::GebStrasse) + L"  " + Text(prj, enPrjText::GebPlz) + L"  " +
                                   Text(prj, enPrjText::GebOrt));
}

// The block shared by the heads of the newer editions. The 2009 heads below leave it out and write
// at most the validity date.
void SchreibeDaten(CDataTree* r, CKalmVariante* v) {
  Reg(r, v);
  Dat(r, v);
  Gueltigkeit(r, v);
  Ausstellung(r, v);
}

void SchreibeBilder(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  // Photo and signature belong to the variant, the logo to the project. Without a variant the logo
  // is still written, and without a project its path is empty and is skipped.
  if (v != nullptr) {
    SchreibeBild(r, L"GEBPICTURE", v->m_Druckdaten.PfadFoto);
    SchreibeBild(r, L"SIGNATURE", v->m_Druckdaten.PfadUnterschrift);
  }
  SchreibeBild(r, L"AUSLOGO", Text(prj, enPrjText::AusLogo));
}

void SchreibeAussteller(CDataTree* r, CProjekt* prj) {
  r->AddValue(L"VAR_AUSSTELLER", Text(prj, enPrjText::AusName));
  r->AddValue(L"VAR_AUSADR", Text(prj, enPrjText::AusStrasse));
  r->AddValue(L"VAR_AUSSTELLORT", Ort(prj, enPrjText::AusPlz, enPrjText::AusOrt));
}

void SchreibeAdresseEinfach(CDataTree* r, CProjekt* prj) {
  r->AddValue(L"VAR_ADRESSE", Text(prj, enPrjText::GebStrasse) + L" " + Text(prj, enPrjText::GebPlz) + L" " +
                                  Text(prj, enPrjText::GebOrt));
}

void SchreibeAusstellerNummeriert(CDataTree* r, CProjekt* prj) {
  r->AddValue(L"VAR_AUSSTELLER1", Text(prj, enPrjText::AusName));
  r->AddValue(L"VAR_AUSSTELLER2", Text(prj, enPrjText::AusName));
  r->AddValue(L"VAR_AUSSTELLER3", Text(prj, enPrjText::AusStrasse));
  r->AddValue(L"VAR_AUSSTELLER4", Ort(prj, enPrjText::AusPlz, enPrjText::AusOrt));
}

void SchreibeKopfDeckblatt(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  SchreibeBilder(r, v, prj);
  SchreibeDaten(r, v);
  SchreibeAdresse(r, prj);
  SchreibeAussteller(r, prj);
}

// The 2009 cover takes only the validity date from the data block: registration number, ordinance
// text and issue date are not written.
void SchreibeKopfDeckblattAlt(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  SchreibeBilder(r, v, prj);
  Gueltigkeit(r, v);
  SchreibeAdresse(r, prj);
  SchreibeAussteller(r, prj);
}

void SchreibeKopfBedarf(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  SchreibeAdresse(r, prj);
  SchreibeDaten(r, v);
}

// The variant is not needed; the parameter keeps the signature the same as that of the other
// heads.
void SchreibeKopfBedarfAlt(CDataTree* r, CKalmVariante*, CProjekt* prj) { SchreibeAdresse(r, prj); }

void SchreibeKopfModernisierung(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  SchreibeDaten(r, v);
  SchreibeAdresseEinfach(r, prj);
  SchreibeAusstellerNummeriert(r, prj);
}

void SchreibeKopfModernisierungAlt(CDataTree* r, CKalmVariante*, CProjekt* prj) {
  SchreibeAdresseEinfach(r, prj);
  SchreibeAusstellerNummeriert(r, prj);
}

void SchreibeKopfModernisierungZusatzAlt(CDataTree* r, CKalmVariante*, CProjekt* prj) {
  SchreibeAdresseEinfach(r, prj);
}

void SchreibeKopfErlaeuterungen(CDataTree* r, CKalmVariante* v, CProjekt*) { SchreibeDaten(r, v); }

// For pages without figures, such as the demand page of a consumption certificate: registration
// number and ordinance text, but no dates and no address.
void SchreibeKopfNurKopf(CDataTree* r, CKalmVariante* v, CProjekt*) {
  Reg(r, v);
  Dat(r, v);
}

void SchreibeSkalaBild(CDataTree* r, LPCTSTR name, CProjekt* prj, const EnergieDaten& gebaeude,
                       const CArray<EnergieDaten>& vergleich, int modus, bool festeSkala, const int* regelwerk) {
  // The project supplies the temporary bitmap, so without one there is no picture and the variable
  // is not added.
  if (prj == nullptr) return;
  CDC* dc = prj->TempBitmapBegin(kSkalaBreite, kSkalaHoehe, nullptr);
  if (dc == nullptr) return;
  CEnergieausweisGDI skala;
  // Data and target rectangle have to be set before drawing, and the rectangle matches the size of
  // the bitmap requested above.
  skala.SetDaten(gebaeude, vergleich, modus, festeSkala, regelwerk);
  skala.SetZielRect(0, 0, kSkalaBreite, kSkalaHoehe);
  skala.DrawAusweisSkala(dc, nullptr);
  // Ends what TempBitmapBegin started and yields the picture's file name. There is no return
  // between the two once a drawing context exists; keep it that way when adding checks. An empty
  // name means there is no picture to add.
  const CString datei = prj->TempBitmapEnd(dc);
  if (!datei.IsEmpty()) r->AddValue(name, datei);
}
