// FormatVerbrauchErgebnis.
#include "consumption/verbrauch_ausgabe.h"

#include "consumption/verbrauch.h"
#include "frame/projekt_item.h"
#include "frame/variante.h"

namespace {

// Turns a variant's stored results into indented text lines, from the station and the records down
// to the certificate values. The numbers come from the variant's result block and record list, so
// CalcVerbrauch has to run first for them to be current. The climate period and the origin of a
// factor are looked up in the shared consumption object. Missing values are carried as negative
// numbers and become words when Zahl formats them.
const wchar_t* const kArten[] = {L"heating and hot water", L"heating", L"hot water", L"electricity",
                                 L"cooling energy",        L"ventilation energy", L"lighting energy"};

CString Zahl(double x) {
  // Zero is a real result and prints as 0.000; the marker for a missing value is -1.
  if (x < 0.0) return L"not determined";
  CString text;
  text.Format(L"%.3f", x);
  return text;
}

// Where the record's factor came from: a factor of the loaded climate data for exactly
// its period, one entered by hand, or none (1.0).
CString Faktorquelle(const CVerbrauchsdaten& d, bool station) {
  CString text;
  if (d.Art > 1) return L"none";
  if (!(d.Klimafaktor > 0.0)) return L"1.000 (none)";
  // CheckAndCalc stores what FindKlimafaktor gives, so an equal value is taken as climate data. A
  // factor entered by hand that happens to equal the loaded one is shown as climate data too.
  const bool ausDaten = station && GetKalmVerbrauch()->FindKlimafaktor(d.Beginn, d.Ende) == d.Klimafaktor;
  text.Format(L"%.3f (%s)", d.Klimafaktor, ausDaten ? L"climate data" : L"hand");
  return text;
}

}  // namespace

CString FormatVerbrauchErgebnis(CKalmVariante& v, const CString& e) {
  const sVerbrauchskennwerte& k = v.m_Verbrauch;
  const CKalmProjektItem* projekt = v.GetProjekt();
  const CString plz = projekt != nullptr ? projekt->m_strWetterstation : CString();
  CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  CString out;
  auto zeile = [&out, &e](const CString& text) { out += e + text + L"\n"; };
  CString text;
  if (plz.IsEmpty()) {
    zeile(L"station: none, climate factors: manual");
  } else {
    // The loaded periods may belong to another station than the project's; their range is then
    // withheld and the line says that no climate data are loaded.
    const CString zeitraum = verbrauch->m_strPlz == plz ? verbrauch->FormatKlimaZeitraum() : CString();
    text.Format(L"station: %s %s, climate period: %s", plz, verbrauch->GetWetterStationByPlz(plz),
                zeitraum.IsEmpty() ? CString(L"no climate data loaded") : zeitraum);
    zeile(text);
  }
  const auto& liste = v.IsWohngebaeude() ? v.m_VerbrauchWohnen : v.m_VerbrauchNichtwohnen;
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
    const CVerbrauchsdaten& d = *liste[i];
    // The number is the list position from 1, as in the messages of CalcVerbrauch. The range test
    // on Art keeps the index within the seven names.
    text.Format(L"record %d: %s - %s, %s, value %s kWh/(m²a), factor %s%s", static_cast<int>(i + 1),
                d.Beginn.Format(L"%d.%m.%Y"), d.Ende.Format(L"%d.%m.%Y"),
                CString(d.Art >= 0 && d.Art <= 6 ? kArten[d.Art] : L"?"), Zahl(d.Wert),
                Faktorquelle(d, !plz.IsEmpty()), CString(d.Fehler ? L", faulty" : L""));
    zeile(text);
  }
  auto paar = [&](const wchar_t* name, double wert, double primaer) {
    // A missing final value hides its primary value as well, since CalcVerbrauch sets both to -1
    // together.
    if (wert < 0.0) {
      text.Format(L"%s: not determined", name);
    } else {
      text.Format(L"%s: %s kWh/(m²a), primary %s", name, Zahl(wert), Zahl(primaer));
    }
    zeile(text);
  };
  paar(L"heating", k.Heizung, k.PrimaerHeizung);
  paar(L"hot water", k.Warmwasser, k.PrimaerWarmwasser);
  paar(L"electricity", k.Strom, k.PrimaerStrom);
  const double A = v.GetAN(true);
  // Without an area the answer is -1, which prints as not determined, instead of a division by
  // zero. With 1760 kWh/a on 200 m² it gives 8.800.
  auto proM2 = [A](double summe) { return A > 0.0 ? summe / A : -1.0; };
  text.Format(L"vacancy allowance: heating %s, hot water %s, electricity %s kWh/a (%s, %s, %s kWh/(m²a))",
              Zahl(k.LeerstandSummeHeizung), Zahl(k.LeerstandSummeWarmwasser), Zahl(k.LeerstandSummeStrom),
              Zahl(proM2(k.LeerstandSummeHeizung)), Zahl(proM2(k.LeerstandSummeWarmwasser)),
              Zahl(proM2(k.LeerstandSummeStrom)));
  zeile(text);
  paar(L"cooling allowance", k.ZuschlagKuehlung, k.PrimaerKuehlung);
  paar(L"decentral hot-water allowance", k.ZuschlagWarmwasser, k.PrimaerZuschlagWarmwasser);
  text.Format(L"primary-energy factors: heating %s, hot water %s", Zahl(k.FpHeizung), Zahl(k.FpWarmwasser));
  zeile(text);
  text.Format(L"CO2: %s kg/(m²a)", Zahl(k.CO2));
  zeile(text);
  if (k.IsVollstaendig()) {
    text.Format(L"certificate: final heat %s, final electricity %s, primary heat %s, primary electricity %s kWh/(m²a)",
                Zahl(k.GetEndenergieWaerme()), Zahl(k.GetEndenergieStrom()), Zahl(k.GetPrimaerenergieWaerme()),
                Zahl(k.GetPrimaerenergieStrom()));
  } else {
    text = L"certificate: not complete";
  }
  zeile(text);
  if (!v.IsWohngebaeude()) {
    text.Format(L"comparison values of the usage mix: heat %s, electricity %s kWh/(m²a)",
                Zahl(k.Nutzung.GetVergleichswertWaerme()), Zahl(k.Nutzung.GetVergleichswertStrom()));
    zeile(text);
  }
  return out;
}
