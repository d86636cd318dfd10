// FillVerbrauchReport: variant, main usage, station and climate period on the left; the
// allowances and the consumption figures on the right.
#include "consumption/verbrauch_report.h"

#include <algorithm>

#include "QHTBase.h"
#include "consumption/verbrauch.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

namespace {

// Live as long as the pane shows them: until the next fill.
CStringList& Links() {
  static CStringList liste;
  return liste;
}

CStringList& Rechts() {
  static CStringList liste;
  return liste;
}

// The tab separates label and value, so a row with an empty wert still ends in a tab and a blank.
CString Zeile(const CString& label, const CString& wert) {
  CString text;
  text.Format(L"%s %s %s", label, CString(L"\t"), wert);
  return text;
}

// One decimal, padded to six characters: 85.5 becomes "  85.5 $ " before the unit text is
// appended.
CString Wert(double x) {
  CString text;
  text.Format(L"%6.1f $ ", x);
  return text + KalmText("@Energiemenge je m² und Jahr@kWh/(m²a)");
}

// An allowance below 0 is one no calculation has given yet.
CString Zuschlag(double x) { return x >= 0.0 ? Wert(x) : KalmText("nicht berechnet"); }

}  // namespace

void FillVerbrauchReport(CKalmVariante* variante) {
  // Both guards return before the lists are touched, so a call without a variant or project leaves
  // the report of the previous fill in place.
  if (variante == nullptr) return;
  CKalmProjektItem* projekt = GetProjektItem();
  if (projekt == nullptr) return;
  CKalmVariante& v = *variante;
  const sVerbrauchskennwerte& k = v.m_Verbrauch;
  CStringList& links = Links();
  CStringList& rechts = Rechts();
  // The lists are static and still hold the rows of the previous fill; without emptying them each
  // call would append a second report below the first.
  links.RemoveAll();
  rechts.RemoveAll();
  const CString leer;
  const bool wohnen = v.IsWohngebaeude();
  // Editions 1 and 2 add the primary-energy row at the end; the cooling and hot-water allowances
  // need a residential building as well.
  const bool neu = v.enRegelwerk == 1 || v.enRegelwerk == 2;
  const bool zuschlaege = wohnen && neu;

  links.AddTail(KalmText("Variante: ") + L" " + v.Bezeichnung());
  // The blank row puts the heading of the right column beside the main-usage row of the left one.
  rechts.AddTail(leer);
  if (wohnen) {
    links.AddTail(Zeile(KalmText("Hauptnutzungsart: Wohngebäude"), leer));
  } else {
    // An empty mix yields -1 here; when the lookup finds no row for the number, the null pointer
    // turns into the "nicht gewählt" text below.
    const sGebaeudeKategorie* kategorie = GetKalmVerbrauch()->FindGebaeudeKategorie(k.Nutzung.GetHauptKategorie());
    CString text;
    text.Format(KalmText("Hauptnutzungsart: %s").GetString(),
                kategorie != nullptr ? kategorie->Name : KalmText("nicht gewählt"));
    links.AddTail(Zeile(text, leer));
  }
  links.AddTail(leer);
  const CString& plz = projekt->m_strWetterstation;
  links.AddTail(Zeile(KalmText("Aktuelle Wetterstation: ") + (plz.IsEmpty() ? KalmText("nicht gewählt") : plz), leer));
  // No station means that the climate factors are entered by hand, so the period is labelled as
  // manual input.
  if (plz.IsEmpty()) {
    links.AddTail(Zeile(KalmText("manuelle Klimafaktoreneingabe") + GetKalmVerbrauch()->FormatKlimaZeitraum(), leer));
  } else {
    // A chosen station without loaded periods says so rather than ending empty.
    const CString zeitraum = GetKalmVerbrauch()->FormatKlimaZeitraum();
    links.AddTail(Zeile(KalmText("verfügbarer Zeitraum: ") +
                            (zeitraum.IsEmpty() ? KalmText("keine Klimadaten geladen") : zeitraum),
                        leer));
  }

  rechts.AddTail(L"Verbrauchskennwerte:");
  rechts.AddTail(leer);
  CString leerstand;
  if (k.MitLeerstand != 0) {
    const double A = v.GetAN(true);
    // The three vacancy sums are spread over the area: 1200 + 300 + 0 on 150 m² shows 10.0. An
    // area of 0 or less shows 0.0 instead of dividing by it.
    leerstand =
        Wert(A > 0.0 ? (k.LeerstandSummeHeizung + k.LeerstandSummeWarmwasser + k.LeerstandSummeStrom) / A : 0.0);
  }
  rechts.AddTail(Zeile(KalmText("Pauschaler Zuschlag für Leerstand"), leerstand));
  const bool kuehlung = v.m_Druckdaten.Kuehlung != 0;
  if (zuschlaege) {
    // The value stays blank when the building has no cooling, while "nicht berechnet" appears only
    // when it has cooling but the allowance is still negative.
    rechts.AddTail(Zeile(KalmText("Pauschaler Zuschlag für Kühlung"), kuehlung ? Zuschlag(k.ZuschlagKuehlung) : leer));
    rechts.AddTail(Zeile(KalmText("Pauschaler Zuschlag für dezentrale WWB"),
                         k.DezentralWarmwasser != 0 ? Zuschlag(k.ZuschlagWarmwasser) : leer));
  }
  rechts.AddTail(leer);
  // The bracket stays open on purpose: each row that uses teile adds its own ")", which lets the
  // primary-energy row append one more part first.
  CString teile = L" (" + KalmText("Heizung");
  if (k.MitWarmwasser != 0) teile += L" + " + KalmText("Trinkwasser");
  if (kuehlung && zuschlaege) teile += L" + " + KalmText("Kühlung");
  const bool vollstaendig = k.IsVollstaendig();
  const CString beachten = KalmText("Report beachten!");
  rechts.AddTail(Zeile(KalmText(v.enRegelwerk == 0 ? "Verbrauchskennwert" : "Endenergieverbrauch") + teile + L")",
                       vollstaendig ? Wert(k.GetEndenergieWaerme()) : beachten));
  if (!wohnen) {
    rechts.AddTail(leer);
    rechts.AddTail(Zeile(KalmText(v.enRegelwerk == 0 ? "Verbrauchskennwert (Elektro, Beleuchtung, Kälte, ...)"
                                                     : "Endenergieverbrauch (Elektro, Beleuchtung, Kälte, ...)"),
                         vollstaendig ? Wert(k.GetEndenergieStrom()) : beachten));
  }
  if (neu) {
    if (!wohnen) teile += L" + " + KalmText("Elektro");
    rechts.AddTail(leer);
    // Each part is raised to at least 0 before adding, so a negative one cannot reduce the other:
    // 120 and -1 give 120, not 119.
    const double primaer = std::max(k.GetPrimaerenergieWaerme(), 0.0) + std::max(k.GetPrimaerenergieStrom(), 0.0);
    rechts.AddTail(Zeile(KalmText("Primärenergieverbrauch") + teile + L")", vollstaendig ? Wert(primaer) : beachten));
  }
  CAusgabePage::SetReportStringList(links, rechts);
}
