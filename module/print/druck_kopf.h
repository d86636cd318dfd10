// How the fillers write print variables: check boxes, numbers, pictures by file, the dates,
// the page head of the certificate pages (one helper per kind of page) and the efficiency
// scale as a picture.
#pragma once

#include "afxtempl.h"
#include "mfc/datetime.h"
#include "print/energie_daten.h"

class CDataTree;
class CKalmVariante;
class CProjekt;

// "%02d.%02d.%d" of day, month and full year; a date that is not valid gives the empty text
// (its getters would give -1 for each).
CString& FormatDatum(CString& out, const COleDateTime& datum);

// The last day of the certificate's validity: the issue date ten years on. A 29 February
// becomes the 28th, as the month of that year lacks the day; a date that is not valid
// (never set) stays not valid.
COleDateTime GetGueltigkeitsdatum(const COleDateTime& ausstellung);

// VAR_DAT of the newer editions: the ordinance the certificate is made under.
CString GetVerordnungsText(const CKalmVariante& v);

// "X" ticked, the empty text otherwise; written either way.
void SchreibeKreuz(CDataTree* r, LPCTSTR name, bool angekreuzt);
// The number in the printf format; a value that is not finite is written "-".
void SchreibeZahl(CDataTree* r, LPCTSTR name, double wert, const wchar_t* format);
// Written only when the path names a regular file, so the layout shows no picture else.
void SchreibeBild(CDataTree* r, LPCTSTR name, const CString& pfad);

// The head variables, as each kind of page writes them (in this order).
// Cover page 2014 and GEG 2020: pictures, VAR_REG, VAR_DAT, VAR_DATUM, VAR_AUSDAT,
// VAR_ADDRESSE, VAR_AUSSTELLER, VAR_AUSADR, VAR_AUSSTELLORT.
void SchreibeKopfDeckblatt(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// Cover page 2009: pictures, VAR_DATUM, VAR_ADDRESSE, the issuer block.
void SchreibeKopfDeckblattAlt(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// Demand page 2014 and GEG 2020: VAR_ADDRESSE, VAR_REG, VAR_DAT, VAR_DATUM, VAR_AUSDAT.
void SchreibeKopfBedarf(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// Demand page 2009: VAR_ADDRESSE.
void SchreibeKopfBedarfAlt(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// Modernisation page 2014 and GEG 2020: VAR_REG, VAR_DAT, VAR_DATUM, VAR_AUSDAT,
// VAR_ADRESSE, VAR_AUSSTELLER1 to 4.
void SchreibeKopfModernisierung(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// Modernisation page 2009: VAR_ADRESSE, VAR_AUSSTELLER1 to 4.
void SchreibeKopfModernisierungAlt(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// Additional modernisation page 2009: VAR_ADRESSE.
void SchreibeKopfModernisierungZusatzAlt(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// Explanations page 2014 and GEG 2020: VAR_REG, VAR_DAT, VAR_DATUM, VAR_AUSDAT.
void SchreibeKopfErlaeuterungen(CDataTree* r, CKalmVariante* v, CProjekt* prj);
// A page printed with its head only: VAR_REG, VAR_DAT.
void SchreibeKopfNurKopf(CDataTree* r, CKalmVariante* v, CProjekt* prj);

// Single head variables for the consumption and notice pages, which write the same values.
void SchreibeAdresse(CDataTree* r, CProjekt* prj);              // VAR_ADDRESSE
void SchreibeDaten(CDataTree* r, CKalmVariante* v);             // VAR_REG, VAR_DAT, VAR_DATUM, VAR_AUSDAT
void SchreibeBilder(CDataTree* r, CKalmVariante* v, CProjekt* prj);  // GEBPICTURE, SIGNATURE, AUSLOGO
void SchreibeAussteller(CDataTree* r, CProjekt* prj);           // VAR_AUSSTELLER, VAR_AUSADR, VAR_AUSSTELLORT
// The modernisation pages' forms of the address and the issuer.
void SchreibeAdresseEinfach(CDataTree* r, CProjekt* prj);         // VAR_ADRESSE
void SchreibeAusstellerNummeriert(CDataTree* r, CProjekt* prj);   // VAR_AUSSTELLER1 to 4

// Draws the efficiency scale into a temporary 700 x 350 bitmap of the host project and
// writes its file name under the name (VAR_PICTURE, a second scale VAR_PICTURE2). Nothing
// is written when the host gives no bitmap.
void SchreibeSkalaBild(CDataTree* r, LPCTSTR name, CProjekt* prj, const EnergieDaten& gebaeude,
                       const CArray<EnergieDaten>& vergleich, int modus, bool festeSkala, const int* regelwerk);
