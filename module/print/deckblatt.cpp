// Page 1 of the certificate: who and what is certified, why, how it was computed, who
// collected the data and who issued it. One filler per edition family serves both
// building kinds.
#include "consumption/verbrauchsdaten.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "print/verbrauch_werte.h"
#include "trav/datatree.h"
#include "trav/valstring.h"

using namespace kalm::druck;

namespace {

// Fills the certificate's cover page for residential and other buildings through one common
// function, which takes the edition as a parameter. Edition and building kind are tested field by
// field, since the two kinds use partly different field names for the same data. Most values come
// from the variant and its print data; the project is handed on for the pictures, address and
// issuer. The record and the variant must not be null.
constexpr int kVerbrauchsausweis = 1;
constexpr int kNeubau = 0;
// Reasons for issue of the print data.
enum class Anlass { Neubau = 0, Vermietung = 1, Modernisierung = 2, Sonstiges = 3, Aushang = 4 };
// Who collected the data.
constexpr int kErhobenVonEigentuemer = 1;
constexpr int kErhobenVonAussteller = 0;

enum class Ausgabe { Neu, Alt };

// Turns a getter that fills a reference into one that returns its text, so it can be used directly
// as a value argument.
CString Text(CKalmVariante* v, void (CKalmVariante::*getter)(CString&)) {
  CString text;
  (v->*getter)(text);
  return text;
}

// The certificate kind is tested first: a consumption certificate names the consumption method
// even if the variant's input procedure is 0, 1 or 2. An unknown procedure gives an empty text.
CString ErstelltMit(const CKalmVariante& v) {
  if (v.enAusweisArt == kVerbrauchsausweis) return KalmText("Verbrauchsverfahren");
  switch (v.enEingabeVerfahren) {
    case 0: return KalmText("Ausführlichem Verfahren");
    case 1: return KalmText("Schnelleingabe (Kurzverfahren)");
    case 2: return KalmText("Kurzverfahren");
    default: return CString();
  }
}

void FillDeckblattJe(CDataTree* r, CKalmVariante* v, CProjekt* prj, Ausgabe ausgabe) {
  const bool neu = ausgabe == Ausgabe::Neu;
  const bool wohnen = v->IsWohngebaeude();
  const sDruckdaten& d = v->m_Druckdaten;
  SchreibeBilder(r, v, prj);
  // The older edition has only the validity date to write, so it does that here and skips
  // SchreibeDaten.
  if (neu) {
    SchreibeDaten(r, v);
  } else {
    CString datum;
    r->AddValue(L"VAR_DATUM", FormatDatum(datum, GetGueltigkeitsdatum(v->m_Ausstellungsdatum)));
  }
  CString typ;
  if (wohnen) {
    v->GetGebaeudetypText(typ);
  } else {
    // Other buildings are described by the main use from the consumption data, also on a demand
    // certificate.
    typ = HauptnutzungText(v->m_Verbrauch.Nutzung);
  }
  r->AddValue(L"VAR_GEBAEUDETYP", typ);
  SchreibeAdresse(r, prj);
  r->AddValue(L"VAR_GEBTEIL", TextOderStrich(d.Gebaeudeteil));
  r->AddValue(L"VAR_GEBAEUDEJAHR", BaujahrText(d.Baujahr, d.Text1, neu ? L" / Änderung " : L" / Änderungsjahr "));
  CString erzeuger;
  // Fetched before the branch because both building kinds print it, under different field names.
  v->GetBaujahrWaermeerzeugerText(erzeuger);
  if (wohnen) {
    r->AddValue(L"VAR_ANLAGENJAHR", TextOderStrich(erzeuger));
    CValString wohnungen;
    v->GetAnzahlWohneinheiten(wohnungen);
    r->AddValue(L"VAR_ANZWOHN", TextOderStrich(wohnungen));
  } else {
    r->AddValue(L"VAR_ERZEUGERJAHR", TextOderStrich(erzeuger));
    r->AddValue(L"VAR_LUJAHR", TextOderStrich(d.Jahr3));
  }
  if (!neu) {
    r->AddValue(L"VAR_ERNEUERBAR", Text(v, &CKalmVariante::GetRegenerativText));
    r->AddValue(L"VAR_LUEFTUNG", Text(v, &CKalmVariante::GetLueftungsanlageText));
  }
  const double an = v->GetAN(false);
  // A living area counts only for residential buildings and only above 0.
  const bool mitWohnflaeche = wohnen && v->m_dWohnflaeche > 0.0;
  CString flaeche;
  if (!neu && mitWohnflaeche) {
    // The older edition puts both areas into one text, such as "200 m² (Wohnfläche 160 m²)". The
    // newer one prints the reference area alone and marks the living area by a cross.
    flaeche.Format(L"%.0f m² (Wohnfläche %.0f m²)", an, v->m_dWohnflaeche);
    r->AddValue(L"VAR_NUTZFLAECHE", flaeche);
  } else {
    SchreibeZahl(r, L"VAR_NUTZFLAECHE", an, L"%.0f m²");
  }
  if (neu && wohnen) SchreibeKreuz(r, L"AUSWOHNFLAECHE", mitWohnflaeche);
  if (neu) {
    r->AddValue(L"VAR_ENERGIETRAEGER", Text(v, &CKalmVariante::GetEnergietraegerText));
    r->AddValue(L"VAR_ERNEUERBAR_ART", Text(v, &CKalmVariante::GetRegenerativArtenText));
    r->AddValue(L"VAR_ERNEUERBAR_VER", Text(v, &CKalmVariante::GetRegenerativVerwendungText));
  }
  r->AddValue(L"VAR_ERSTELLTMIT", ErstelltMit(*v));
  // The stored number is cast unchecked; a value outside 0 to 4 matches no reason and leaves all
  // these crosses unset.
  const auto anlass = static_cast<Anlass>(d.Anlass);
  // Reason 0 alone is not enough: the building must also be in the new-building state. An existing
  // building with reason 0 therefore gets none of the reason crosses.
  SchreibeKreuz(r, L"AF_Neubau", v->enGebaeudeZustand == kNeubau && anlass == Anlass::Neubau);
  SchreibeKreuz(r, L"AF_Modernisierung", anlass == Anlass::Modernisierung);
  SchreibeKreuz(r, L"AF_Sonstiges", anlass == Anlass::Sonstiges);
  SchreibeKreuz(r, L"AF_Vermietung", anlass == Anlass::Vermietung);
  // Residential pages do not get this field at all, so reason 4 leaves them without a cross for
  // the reason.
  if (!wohnen) SchreibeKreuz(r, L"AF_Aushang", anlass == Anlass::Aushang);
  if (neu) {
    SchreibeKreuz(r, L"LU_FENSTER", d.Fensterlueftung != 0);
    SchreibeKreuz(r, L"LU_SCHACHT", d.Schachtlueftung != 0);
    SchreibeKreuz(r, L"LU_M_WRG", d.LueftungMitWrg != 0);
    SchreibeKreuz(r, L"LU_O_WRG", d.LueftungOhneWrg != 0);
    SchreibeKreuz(r, L"LU_KUEHLUNG", d.Kuehlung != 0);
  }
  // One flag drives both crosses, so exactly one of calculated and measured demand is set.
  const bool verbrauch = v->enAusweisArt == kVerbrauchsausweis;
  SchreibeKreuz(r, L"AF_EG_Berech", !verbrauch);
  SchreibeKreuz(r, L"AF_EG_Ausw", verbrauch);
  // Owner and issuer are tested separately: a value other than 1 or 0 sets neither cross.
  SchreibeKreuz(r, L"AF_Daten_Eigentuemer", d.ErhobenVon == kErhobenVonEigentuemer);
  SchreibeKreuz(r, L"AF_Daten_Aussteller", d.ErhobenVon == kErhobenVonAussteller);
  SchreibeKreuz(r, L"AF_Zusatz_EQualitaet", d.ZusatzInfo != 0);
  SchreibeAussteller(r, prj);
}

}  // namespace

void FillDeckblatt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  FillDeckblattJe(record, variante, projekt, Ausgabe::Neu);
}

void FillDeckblattAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  FillDeckblattJe(record, variante, projekt, Ausgabe::Alt);
}
