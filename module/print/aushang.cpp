// The notice of a non-residential consumption certificate: key data, photo, both scales
// with the category's comparison values, and the issuer.
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "print/verbrauch_werte.h"
#include "trav/datatree.h"

using namespace kalm::druck;

namespace {

// Writes the notice for a consumption certificate straight into the given record, once for the
// current and once for the older edition. Both fillers share the building block and then add the
// heat and power scales, the hot water cross, the power contents and the issuer. They differ in
// the scale texts, in how the date is written, and in the energy carrier, renewable and total
// fields, which only the newer one has. Record and variant must not be null, as both are used
// without a check.
constexpr SkalaTexte kSkalaWaerme{"Vergleichswert dieser Gebäudekategorie", "für Heizung und Warmwasser",
                                  "Endenergieverbrauch Wärme", ""};
constexpr SkalaTexte kSkalaStrom{"Vergleichswert dieser Gebäudekategorie", "für Strom", "Endenergieverbrauch Strom", ""};
// The older edition passes only the comparison label and leaves the other three scale texts empty.
constexpr SkalaTexte kSkalaWaermeAlt{"Vergleichswert Hzg + WW", "", "", ""};
constexpr SkalaTexte kSkalaStromAlt{"Vergleichswert Strom", "", "", ""};

// From VAR_GEBAEUDETYP to VAR_ERSTELLTMIT, the same on both editions' notices.
void SchreibeGebaeude(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  const sDruckdaten& d = v->m_Druckdaten;
  // The building type is the main use from the consumption data, not a type of the building
  // itself.
  r->AddValue(L"VAR_GEBAEUDETYP", HauptnutzungText(v->m_Verbrauch.Nutzung));
  SchreibeAdresse(r, prj);
  r->AddValue(L"VAR_GEBTEIL", TextOderStrich(d.Gebaeudeteil));
  // The second year comes from the print data's Text1 and is joined to the building year by the
  // wording given here.
  r->AddValue(L"VAR_GEBAEUDEJAHR", BaujahrText(d.Baujahr, d.Text1, L" / Änderungsjahr "));
  r->AddValue(L"VAR_ERZEUGERJAHR", TextOderStrich(d.Jahr2));
  r->AddValue(L"VAR_LUJAHR", TextOderStrich(d.Jahr3));
  SchreibeZahl(r, L"VAR_NUTZFLAECHE", v->GetAN(false), L"%.0f m²");
  // Fixed text: the notice does not look at the variant's certificate kind or input procedure.
  r->AddValue(L"VAR_ERSTELLTMIT", KalmText("Verbrauchsverfahren"));
}

}  // namespace

void FillAushang(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  SchreibeDaten(record, variante);
  SchreibeBilder(record, variante, projekt);
  SchreibeGebaeude(record, variante, projekt);
  CString text;
  // One buffer serves all three getters, so each text has to be added before the next call
  // overwrites it.
  variante->GetEnergietraegerText(text);
  record->AddValue(L"VAR_ENERGIETRAEGER", text);
  variante->GetRegenerativArtenText(text);
  record->AddValue(L"VAR_ERNEUERBAR_ART", text);
  variante->GetRegenerativVerwendungText(text);
  record->AddValue(L"VAR_ERNEUERBAR_VER", text);
  SchreibeSkalaWaerme(record, variante, projekt, kSkalaWaerme);
  SchreibeSkalaStrom(record, variante, projekt, kSkalaStrom);
  SchreibeKreuz(record, L"CHECK_WW", variante->m_Verbrauch.MitWarmwasser != 0);
  SchreibeStromInhalt(record, variante->m_Druckdaten);
  const sVerbrauchskennwerte& k = variante->m_Verbrauch;
  // The total is the sum of heat and power, for example 70.5 + 30.2 = 100.7. It is formed only
  // from complete consumption data; otherwise the field is written empty, so no partial sum is
  // printed.
  if (k.IsVollstaendig()) {
    SchreibeZahl(record, L"qV", k.GetPrimaerenergieWaerme() + k.GetPrimaerenergieStrom(), L"%.1f");
  } else {
    record->AddValue(L"qV", L"");
  }
  SchreibeAussteller(record, projekt);
}

// Writes the validity date, derived from the issue date, itself instead of calling SchreibeDaten.
void FillAushangAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  CString datum;
  record->AddValue(L"VAR_DATUM", FormatDatum(datum, GetGueltigkeitsdatum(variante->m_Ausstellungsdatum)));
  SchreibeBilder(record, variante, projekt);
  SchreibeGebaeude(record, variante, projekt);
  SchreibeSkalaWaerme(record, variante, projekt, kSkalaWaermeAlt);
  SchreibeSkalaStrom(record, variante, projekt, kSkalaStromAlt);
  SchreibeKreuz(record, L"CHECK_WW", variante->m_Verbrauch.MitWarmwasser != 0);
  SchreibeStromInhalt(record, variante->m_Druckdaten);
  SchreibeAussteller(record, projekt);
}
