// CKalmProjektPage: the scale of the base variant, the project report, the project-wide
// dialogs, each followed by the recalculation of every variant.
#include "pages/projekt_page.h"

#include "QHTBase.h"
#include "calc/berechnung.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "host/ausgabe.h"
#include "mfc/ddx.h"
#include "pages/energiekosten_dlg.h"
#include "pages/waermeuebergang_dlg.h"
#include "pages/wirtschaft_dlg.h"
#include "print/energieausweis_gdi.h"

namespace kalm::pages {

namespace {

// Turns the variants' results into a scale and a text report. On each load DrawVariantLabel has
// BerechneSkala gather the figures in a SkalaDaten, which ZeigeSkala passes to a child window, and
// FillProjectReport publishes the two columns that ProjektBericht builds. The dialog handlers
// recalculate after OK and then load the page again, so both follow the new results. Calculated
// demand enters the scale just when the heat balance and the installation both have a non-zero
// status.
bool Gueltig(const CKalmVariante& v) {
  return v.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] != 0 &&
         v.m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] != 0;
}

}  // namespace

// Works in two stages. First it collects the comparisons: the variants if there is more than one,
// otherwise the KfW marks. Then enAusweisArt selects the building's own figures, 0 from the
// calculation and 1 from consumption, and may replace mode and comparisons. For another value
// gesetzt stays false.
void BerechneSkala(CKalmProjektItem& projekt, CKalmVariante& basis, SkalaDaten& d) {
  d.gesetzt = false;
  d.gebaeude = EnergieDaten(0.0, 0.0, CString(), CString());
  d.vergleich.RemoveAll();
  int modus = 0;
  if (projekt.GetVariantenAnzahl() > 1) {
    CArray<double, double> werte;
    CStringArray namen;
    projekt.GetVariantenPrimaerenergieangabe(werte);
    projekt.GetVariantenNamen(namen);
    for (INT_PTR i = 0; i < werte.GetSize(); ++i) {
      // A value without a matching name still gets its mark, with an empty label.
      const CString name = i < namen.GetSize() ? namen[i] : CString();
      d.vergleich.Add(EnergieDaten(0.0, static_cast<float>(werte[i]), name, CString()));
    }
    modus = 1;
  } else {
    CArray<sKfWMarke, const sKfWMarke&> marken;
    // -1.0 tells GetKfWText that there is no reference building.
    const double q = basis.m_pReferenz != nullptr ? basis.m_pReferenz->GetQp() : -1.0;
    GetKfWText(basis, q, marken);
    for (INT_PTR i = 0; i < marken.GetSize(); ++i)
      d.vergleich.Add(EnergieDaten(0.0, marken[i].Wert, marken[i].Titel, CString()));
    modus = 2;
  }
  // -1 remains when there is no valid result or no area, which also avoids a division by zero.
  // With m_dQE 18000, auxiliary energy 1000, m_dQP 24000 and 200 m² the values are 95 and 120.
  double wert1 = -1.0, wert2 = -1.0;
  const double an = basis.GetAN(true);
  if (Gueltig(basis) && an > 0.0) {
    wert1 = static_cast<float>(basis.m_dQE + basis.m_dHilfsenergie) / static_cast<float>(an);
    wert2 = static_cast<float>(basis.m_dQP) / static_cast<float>(an);
  }
  const bool neu = basis.IsEdition2014() || basis.IsEditionGEG();
  const sVerbrauchskennwerte& k = basis.m_Verbrauch;
  if (basis.enAusweisArt == 0) {
    d.gesetzt = true;
    d.gebaeude = EnergieDaten(wert1, wert2, CString(), CString());
    d.modus = modus;
    d.festeSkala = true;
  } else if (basis.enAusweisArt == 1 && basis.IsWohngebaeude()) {
    d.gesetzt = true;
    d.festeSkala = true;
    d.modus = modus;
    // Options 0 to 2 replace the mode set above by 3, 4 or 5.
    switch (basis.m_nDruckOption) {
      case 0:
        // The newer editions show this option without the comparisons collected above.
        if (neu) d.vergleich.RemoveAll();
        d.gebaeude.wert1 = k.GetEndenergieWaerme();
        d.gebaeude.wert2 = k.GetPrimaerenergieWaerme();
        d.modus = 3;
        break;
      case 1:
        // One figure for both marks: primary energy is shown under option 0 alone.
        d.gebaeude.wert1 = d.gebaeude.wert2 = k.GetEndenergieWaerme();
        d.modus = 4;
        break;
      case 2:
        d.gebaeude.wert1 = d.gebaeude.wert2 = k.GetEndenergieWaerme();
        d.modus = 5;
        break;
      default:
        break;  // nothing set: the record {0, 0}
    }
  } else if (basis.enAusweisArt == 1) {
    d.gesetzt = true;
    d.festeSkala = false;
    d.modus = 3;
    // For a non-residential building the variants or KfW marks give way to a single reference
    // value, heat or electricity according to m_nLabelModusNWG. With a mode other than 0 or 1 the
    // list stays empty and the building at zero.
    d.vergleich.RemoveAll();
    const bool strom = basis.m_nLabelModusNWG == 1;
    if (basis.m_nLabelModusNWG == 0 || strom) {
      const double vergleich = strom ? k.Nutzung.GetVergleichswertStrom() : k.Nutzung.GetVergleichswertWaerme();
      // A reference value of 0 or less means no mark; the building's own value is still set.
      if (vergleich > 0.0)
        d.vergleich.Add(EnergieDaten(0.0, vergleich, strom ? KalmText("Vergleichswert Strom")
                                                           : KalmText("Vergleichswert Hzg + WW"),
                                     CString()));
      const double wert = strom ? k.GetEndenergieStrom() : k.GetEndenergieWaerme();
      d.gebaeude.wert1 = d.gebaeude.wert2 = wert;
      if (neu) {
        d.gebaeude.text1 = strom ? KalmText("Endenergieverbrauch Strom") : KalmText("Endenergieverbrauch W\u00e4rme");
        d.gebaeude.text2 = KalmText("[Pflichtangabe in Immobilienanzeigen]");
      } else {
        d.gebaeude.text1 = KalmText("Dieses Geb\u00e4ude:");
      }
    }
  }
}

// Creates the scale window at the first call, in the size of the frame's client area, and reuses
// it later. Without new data the window keeps what it showed and is just redrawn.
void ZeigeSkala(std::unique_ptr<CEnergieausweisGDI>& skala, CWnd& rahmen, const SkalaDaten& daten,
                const CKalmVariante& variante) {
  if (!skala) {
    CRect r;
    rahmen.GetClientRect(&r);
    auto neu = std::make_unique<CEnergieausweisGDI>();
    // On failure the new object is dropped and skala stays empty, so the next call tries again.
    if (!neu->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, &rahmen, kEnergieausweisGDIId)) return;
    skala = std::move(neu);
  }
  if (daten.gesetzt)
    skala->SetDaten(daten.gebaeude, daten.vergleich, daten.modus, daten.festeSkala, &variante.enRegelwerk);
  skala->Invalidate(TRUE);
}

// Without a base variant it returns before clearing, so the caller's lists keep their content. On
// success the right column holds just two empty lines, level with the heading on the left.
bool ProjektBericht(CKalmProjektItem& projekt, CStringList& links, CStringList& rechts) {
  CKalmVariante* basis = projekt.GetBasisVariante();
  if (basis == nullptr) return false;
  links.RemoveAll();
  rechts.RemoveAll();
  links.AddTail(KalmText("GEG/Kalm-Projektvarianten und Prim\u00e4renergieangabe:"));
  links.AddTail(CString());
  rechts.AddTail(CString());
  rechts.AddTail(CString());
  // Stays 0.0 when there is no area or the consumption data are incomplete; the base variant is
  // then listed with 0.0.
  double wert = 0.0;
  const double an = basis->GetAN(true);
  if (basis->enAusweisArt == 0) {
    if (an > 0.0) wert = basis->m_dQP / an;
  } else if (basis->enAusweisArt == 1 && basis->m_Verbrauch.IsVollstaendig()) {
    wert = basis->m_Verbrauch.GetPrimaerenergieWaerme();
    // Non-residential buildings count heat and electricity together: 90 and 40 give 130.
    if (!basis->IsWohngebaeude()) wert += basis->m_Verbrauch.GetPrimaerenergieStrom();
  }
  CString basisZeile;
  basisZeile.Format(KalmText("%s (Basis)"), basis->Bezeichnung().GetString());
  CArray<double, double> werte;
  CStringArray namen;
  projekt.GetVariantenPrimaerenergieangabe(werte);
  projekt.GetVariantenNamen(namen);
  // Added to both arrays at the end, so the base variant takes the last line of the report.
  werte.Add(wert);
  namen.Add(basisZeile);
  const CString kennwert = KalmText("%.1f kWh/(m\u00b2a)");
  // Value and name belong together by index; the double bound ends the list with the shorter
  // array.
  for (INT_PTR i = 0; i < werte.GetSize() && i < namen.GetSize(); ++i) {
    if (werte[i] < 0.0) continue;  // the recommendations
    CString zahl, zeile;
    zahl.Format(kennwert, werte[i]);
    zeile.Format(L"%s %s %s", namen[i].GetString(), L"\t", zahl.GetString());
    links.AddTail(zeile);
  }
  return true;
}

}  // namespace kalm::pages

IMPLEMENT_DYNCREATE(CKalmProjektPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmProjektPage, CQuoformView)
ON_BN_CLICKED(5058, OnEnergiekosten)
ON_BN_CLICKED(5213, OnWaermeUebergang)
ON_BN_CLICKED(5057, OnWirtschaftlichkeit)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CKalmProjektPage::CKalmProjektPage() : CQuoformView(IDD) {}

// The window has to go while its C++ object still exists; the unique_ptr frees that object
// afterwards. If the window was already destroyed with its parent, the handle is null and the call
// is skipped.
CKalmProjektPage::~CKalmProjektPage() {
  if (m_pSkala && m_pSkala->GetSafeHwnd() != nullptr) m_pSkala->DestroyWindow();
}

// Does its own work on a load alone; a save goes straight to the base class.
void CKalmProjektPage::DoDataExchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate) {
    // If no project item is found, the one from the last load stays in use.
    if (CKalmProjektItem* p = GetProjektItem()) m_pProjekt = p;
    CKalmVariante* basis = m_pProjekt != nullptr ? m_pProjekt->GetBasisVariante() : nullptr;
    // The economy dialog is offered just for a certificate based on calculated demand.
    EnableDlgItem(5057, basis != nullptr && basis->enAusweisArt == 0);
    DrawVariantLabel();
    FillProjectReport();
  }
  CQuoformView::DoDataExchange(pDX);
}

void CKalmProjektPage::DrawVariantLabel() {
  CModulResourceGuard guard;
  CKalmVariante* basis = m_pProjekt != nullptr ? m_pProjekt->GetBasisVariante() : nullptr;
  CWnd* rahmen = GetDlgItem(5248);
  // A base variant found here also proves that m_pProjekt is set, so it can be dereferenced below.
  if (basis == nullptr || rahmen == nullptr) return;
  kalm::pages::SkalaDaten daten;
  kalm::pages::BerechneSkala(*m_pProjekt, *basis, daten);
  kalm::pages::ZeigeSkala(m_pSkala, *rahmen, daten, *basis);
}

void CKalmProjektPage::FillProjectReport() {
  // Without a project or base variant the report set last stays as it is.
  if (m_pProjekt == nullptr || !kalm::pages::ProjektBericht(*m_pProjekt, m_Links, m_Rechts)) return;
  CAusgabePage::SetReportStringList(m_Links, m_Rechts);
}

void CKalmProjektPage::OnEnergiekosten() {
  // Declared outside the block so that dialog and guard are gone before the variants are
  // calculated. Within it the guard comes first and so outlives the dialog. The two handlers below
  // follow the same pattern.
  INT_PTR ergebnis = IDCANCEL;
  {
    CModulResourceGuard guard;
    CEnergiekostenDlg dlg(m_pProjekt, 1);
    ergebnis = dlg.DoModal();
  }
  if (ergebnis == IDOK) CalculateAlleVarianten(m_pProjekt, true);
  // Runs after a cancel too; the results are then unchanged.
  UpdateData(FALSE);
}

void CKalmProjektPage::OnWaermeUebergang() {
  INT_PTR ergebnis = IDCANCEL;
  {
    CModulResourceGuard guard;
    CWaermeUebergang dlg(nullptr);
    ergebnis = dlg.DoModal();
  }
  if (ergebnis == IDOK) CalculateAlleVarianten(m_pProjekt, true);
  UpdateData(FALSE);
}

void CKalmProjektPage::OnWirtschaftlichkeit() {
  // Tested here as well as through the button's state, since this dialog needs a project with a
  // base variant.
  if (m_pProjekt == nullptr || m_pProjekt->GetBasisVariante() == nullptr) return;
  INT_PTR ergebnis = IDCANCEL;
  {
    CModulResourceGuard guard;
    CWirtschaftDlg dlg(m_pProjekt);
    ergebnis = dlg.DoModal();
  }
  if (ergebnis == IDOK) CalculateAlleVarianten(m_pProjekt, true);
  UpdateData(FALSE);
}

void CKalmProjektPage::OnShowWindow(BOOL bShow, UINT nStatus) {
  CQuoformView::OnShowWindow(bShow, nStatus);
  // Other pages may have changed a variant meanwhile, so showing the page recalculates; hiding it
  // doesn't. Before the first load m_pProjekt is null and the item is looked up directly.
  if (bShow) CalculateAlleVarianten(m_pProjekt != nullptr ? m_pProjekt : GetProjektItem(), true);
}
