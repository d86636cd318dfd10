// CKalmDetaillierungPage: the enable rules by base variant, kind, method and edition, the
// display radios relabelled by building, the scale, the dialogs it opens and the pictures
// of the printout.
#include "pages/detaillierung_page.h"

#include <filesystem>

#include "QHTBase.h"
#include "exchange/druck_applikation_dlg.h"
#include "exchange/registrierung_dlg.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "gdiplus/dc.h"
#include "host/functions.h"
#include "host/hostui.h"
#include "host/project.h"
#include "mfc/ddx.h"
#include "mfc/filedialog.h"
#include "mfc/input.h"
#include "mfc/menu.h"
#include "mfc/msgbox.h"
#include "pages/projekt_page.h"
#include "pages/seiten_rahmen.h"
#include "pages/wirtschaft_dlg.h"
#include "print/druckdaten_dlg.h"
#include "print/energieausweis_gdi.h"
#include "print/ergebnis_view_dlg.h"
#include "print/zus_mod_tipp_dlg.h"
#include "trav/localizer.h"

namespace {

// Shows one variant's display and modernisation settings, the energy scale and the three printout
// pictures, and opens the result, print and registration dialogs. DoDataExchange is the centre: a
// load runs Laden, which picks the current variant, sets the enable states, draws the scale and
// loads the pictures; a save ends in Speichern, which writes changed choices to the variant.
// Handlers that open a dialog or change a picture mostly end with UpdateData(FALSE), so the page
// is rebuilt from the variant. The picture numbers here also index the path, control and menu
// tables.
constexpr int kFoto = 0, kSignatur = 1, kLogo = 2;

// Both the heat balance and the plant calculation must have a non-zero state; one alone is not
// enough for the arrows.
bool Gueltig(const CKalmVariante& v) {
  return v.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] != 0 &&
         v.m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] != 0;
}

// The arrows' values of a variant: final and primary energy per m² of A_N, -1 when its
// results are not valid or its A_N is not above 0.
void Pfeilwerte(CKalmVariante& v, double& ende, double& primaer) {
  ende = primaer = -1.0;
  const double an = v.GetAN(true);
  // Written as a negation so that a NaN area is caught with zero and negative ones before the
  // division. With 12000 final, 600 auxiliary and an area of 150 the final value is 84.
  if (!Gueltig(v) || !(an > 0.0)) return;
  ende = static_cast<float>(v.m_dQE + v.m_dHilfsenergie) / static_cast<float>(an);
  primaer = static_cast<float>(v.m_dQP) / static_cast<float>(an);
}

// This combination has its own meaning of the display radios, heating or electricity, and its own
// stored field, m_nLabelModusNWG.
bool NwgVerbrauch(const CKalmVariante& v) { return v.enAusweisArt == 1 && !v.IsWohngebaeude(); }

CProjekt* HostProjekt() { return htPrj(); }

}  // namespace

IMPLEMENT_DYNCREATE(CKalmDetaillierungPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmDetaillierungPage, CQuoformView)
ON_CONTROL_CHANGED(BN_CLICKED, 5263)
ON_CONTROL_CHANGED(BN_CLICKED, 5282)
ON_CONTROL_CHANGED(BN_CLICKED, 5161)
ON_CONTROL_CHANGED(BN_CLICKED, 5264)
ON_CONTROL_CHANGED(BN_CLICKED, 5283)
ON_CONTROL_CHANGED(BN_CLICKED, 5162)
ON_BN_CLICKED(5052, OnGesamtergebnis)
ON_BN_CLICKED(5053, OnHeizungErgebnis)
ON_BN_CLICKED(5054, OnLueftungErgebnis)
ON_BN_CLICKED(5055, OnTrinkwasserErgebnis)
ON_BN_CLICKED(5215, OnDruckdaten)
ON_BN_CLICKED(5214, OnModernisierung)
ON_BN_CLICKED(5057, OnWirtschaftlichkeit)
ON_BN_CLICKED(5316, OnRegistrierung)
ON_BN_CLICKED(5306, OnDruckApplikation)
ON_BN_CLICKED(5305, OnLabelTest)
ON_CONTROL(STN_CLICKED, 5348, OnFotoClicked)
ON_CONTROL(STN_CLICKED, 5244, OnSignaturClicked)
ON_CONTROL(STN_CLICKED, 5245, OnLogoClicked)
ON_COMMAND_RANGE(1146, 1151, OnImageCommand)
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CKalmDetaillierungPage::CKalmDetaillierungPage() : CQuoformView(IDD) {}

CKalmDetaillierungPage::~CKalmDetaillierungPage() {
  // The scale is a window of its own, so it is destroyed here while its object still exists.
  if (m_pSkala && m_pSkala->GetSafeHwnd() != nullptr) m_pSkala->DestroyWindow();
}

void CKalmDetaillierungPage::OnInitialUpdate() {
  CQuoformView::OnInitialUpdate();
  for (int b : {kFoto, kSignatur, kLogo}) Bild(b)->SetBackground(afxGlobalData.clrBtnFace);
  // The trial run of the scale in OnLabelTest is not offered to the user.
  ShowDlgItem(5305, false);
}

CquoImageWnd* CKalmDetaillierungPage::Bild(int bereich) {
  return bereich == kFoto ? &m_Foto : (bereich == kSignatur ? &m_Signatur : &m_Logo);
}

void CKalmDetaillierungPage::ApplyPageChanges() {
  // Passed with Invalidierung::Keine, as the choices saved here concern display and print and are
  // no input of the calculation.
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  kalm::pages::ShowVariantReport(m_pVariante);
}

void CKalmDetaillierungPage::RelabelAnzeige() {
  CWnd* normal = GetDlgItem(5263);
  CWnd* vergleich = GetDlgItem(5282);
  CWnd* referenz = GetDlgItem(5161);
  if (normal == nullptr || vergleich == nullptr || referenz == nullptr) return;
  CKalmVariante* v = m_pVariante;
  // Only two choices exist here, so the first two radios get new captions and the third is hidden.
  if (v != nullptr && NwgVerbrauch(*v)) {
    ShowDlgItem(5263, true);
    EnableDlgItem(5263, true);
    normal->SetWindowText(KalmText("Heizung + WW"));
    ShowDlgItem(5282, true);
    EnableDlgItem(5282, true);
    vergleich->SetWindowText(KalmText("Elektro"));
    ShowDlgItem(5161, false);
    return;
  }
  // Undoes what the branch above may have done for a variant shown earlier: visibility, enabling
  // and, further down, the captions.
  for (int id : {5263, 5282, 5161}) ShowDlgItem(id, true);
  EnableDlgItem(5263, true);
  EnableDlgItem(5161, true);
  if (v == nullptr) {
    EnableDlgItem(5282, true);
    return;
  }
  normal->SetWindowText(KalmText("nach GEG / Kalm"));
  vergleich->SetWindowText(KalmText("Varianten-Vergleich"));
  referenz->SetWindowText(KalmText("Geb\u00e4udekategorie-Vergleich"));
  CKalmProjektItem* projekt = GetProjektItem();
  const bool zwei = projekt != nullptr && projekt->GetVariantenAnzahl() >= 2;
  EnableDlgItem(5282, zwei);
  // A comparison needs at least two variants. If the others were deleted, a stored option 1 falls
  // back to 0. This must happen before DrawVariantLabel and DoDataExchange read the option.
  if (!zwei && v->m_nDruckOption == 1) v->m_nDruckOption = 0;
}

void CKalmDetaillierungPage::Laden() {
  // Without a current variant the one shown before is kept.
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v != nullptr) v->UpdateEingabeSeiten();
  // Print data and modernisation tips are open for the base variant alone; the other variants can
  // be viewed here but not edited in those dialogs.
  const bool basis = v != nullptr && v == GetBasisVariante();
  EnableDlgItem(5215, basis);
  EnableDlgItem(5214, basis);
  RelabelAnzeige();
  const bool registrierung = v != nullptr && v->IsEditionGEG() && v->enGebaeudeZustand != 0;
  for (int id : {5264, 5283, 5162}) EnableDlgItem(id, registrierung);
  DrawVariantLabel();
  if (v != nullptr && v->enAusweisArt == 0) {
    EnableDlgItem(5052, true);
    EnableDlgItem(5057, true);
    const int verfahren = v->GetAnlagenVerfahren();
    // Method 3 has separate results for heating, ventilation and hot water, the last for
    // residential buildings only; method 2 offers just the overall result. Other methods leave
    // these three buttons as they are.
    if (verfahren == 3) {
      EnableDlgItem(5053, true);
      EnableDlgItem(5054, true);
      EnableDlgItem(5055, v->IsWohngebaeude());
    } else if (verfahren == 2) {
      for (int id : {5053, 5054, 5055}) EnableDlgItem(id, false);
    }
  } else if (v != nullptr && v->enAusweisArt == 1) {
    // A consumption certificate offers none of the result views and no economy dialog.
    for (int id : {5052, 5053, 5054, 5055, 5057}) EnableDlgItem(id, false);
  }
  EnableDlgItem(5316, v != nullptr && (v->IsEdition2014() || v->IsEditionGEG()));
  // Paths from the project file: the image window's load is the check; a failing one hides.
  CKalmVariante* b = GetBasisVariante();
  CProjekt* prj = HostProjekt();
  // Photo and signature come from the base variant and the logo from the host project, so the
  // pictures stay the same whichever variant is shown.
  const CString pfade[3] = {b != nullptr ? b->m_Druckdaten.PfadFoto : CString(),
                            b != nullptr ? b->m_Druckdaten.PfadUnterschrift : CString(),
                            prj != nullptr ? prj->GetText(enPrjText::AusLogo) : CString()};
  const int ids[3] = {5348, 5244, 5245};
  for (int i = 0; i < 3; ++i) {
    CquoImageWnd* bild = Bild(i);
    // At the first load the controls are not attached yet, because DoDataExchange calls Laden
    // before its DDX_Control lines.
    if (bild->GetSafeHwnd() == nullptr) continue;
    const bool geladen = !pfade[i].IsEmpty() && bild->Load(pfade[i]);
    // Cleared so that the picture of an earlier path does not stay in the window.
    if (!geladen) bild->Clear();
    ShowDlgItem(ids[i], geladen);
  }
  EnableDlgItem(5306, false);
  ShowDlgItem(5306, false);
  if (v != nullptr) SetDlgItemText(5318, v->m_strRegistriernummer);
  kalm::pages::ShowVariantReport(v);
}

void CKalmDetaillierungPage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  bool geaendert = false;
  // The same radios feed two fields: m_nDruckOption for residential buildings and m_nLabelModusNWG
  // for a non-residential consumption certificate. For any other non-residential variant the
  // choice is not stored.
  if (v->IsWohngebaeude()) {
    if (m_nAnzeige != v->m_nDruckOption) {
      v->m_nDruckOption = m_nAnzeige;
      geaendert = true;
    }
  } else if (v->enAusweisArt == 1 && m_nAnzeige != v->m_nLabelModusNWG) {
    v->m_nLabelModusNWG = m_nAnzeige;
    geaendert = true;
  }
  // Compared first so that the setter runs only on a real change.
  if (m_nModernisierung != v->GetModernisierungsart()) v->SetModernisierungsart(m_nModernisierung);
  if (geaendert) ApplyPageChanges();
}

void CKalmDetaillierungPage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  // Comes before the members are read, since Laden may switch m_pVariante and reset its display
  // option.
  if (!pDX->m_bSaveAndValidate) Laden();
  CKalmVariante* v = m_pVariante;
  // The members take the stored values in both directions. On a save DDX_Radio then overwrites
  // them with the buttons' state, and Speichern finds the changes by comparing with the variant.
  m_nAnzeige = 0;
  if (v != nullptr && v->IsWohngebaeude()) m_nAnzeige = v->m_nDruckOption;
  else if (v != nullptr && v->enAusweisArt == 1) m_nAnzeige = v->m_nLabelModusNWG;
  m_nModernisierung = v != nullptr ? v->GetModernisierungsart() : 0;
  DDX_Control(pDX, 5348, m_Foto);
  DDX_Control(pDX, 5244, m_Signatur);
  DDX_Control(pDX, 5245, m_Logo);
  DDX_Radio(pDX, 5263, m_nAnzeige);
  DDX_Radio(pDX, 5264, m_nModernisierung);
  if (pDX->m_bSaveAndValidate) Speichern();
}

void CKalmDetaillierungPage::DrawVariantLabel() {
  CModulResourceGuard guard;
  CKalmVariante* v = m_pVariante;
  CKalmVariante* basis = GetBasisVariante();
  CKalmProjektItem* projekt = GetProjektItem();
  CWnd* rahmen = GetDlgItem(5248);
  // Variant, base, project and frame are all needed further down; if one is missing, the scale
  // stays as it was.
  if (v == nullptr || basis == nullptr || projekt == nullptr || rahmen == nullptr) return;
  kalm::pages::SkalaDaten d;
  d.gesetzt = true;
  d.festeSkala = true;
  const int label = v->m_nDruckOption;
  if (label == 1) {
    CArray<double, double> werte;
    CStringArray namen;
    projekt->GetVariantenPrimaerenergieangabe(werte);
    projekt->GetVariantenNamen(namen);
    // The names may be fewer than the values; a value without a name gets an empty title instead
    // of an index past the end.
    for (INT_PTR i = 0; i < werte.GetSize(); ++i)
      d.vergleich.Add(EnergieDaten(0.0, static_cast<float>(werte[i]), i < namen.GetSize() ? namen[i] : CString(),
                                   CString()));
  } else if (label == 2) {
    CArray<sKfWMarke, const sKfWMarke&> marken;
    // Without a reference building -1 is passed, the same mark for no value that Pfeilwerte uses.
    GetKfWText(*v, v->m_pReferenz != nullptr ? v->m_pReferenz->GetQp() : -1.0, marken);
    for (INT_PTR i = 0; i < marken.GetSize(); ++i)
      d.vergleich.Add(EnergieDaten(0.0, marken[i].Wert, marken[i].Titel, CString()));
  }
  // Mode 1's arrows stand for the base variant: its own flags and A_N, as the project page.
  double ende = -1.0, primaer = -1.0;
  Pfeilwerte(label == 1 ? *basis : *v, ende, primaer);
  const sVerbrauchskennwerte& k = v->m_Verbrauch;
  const bool neu = v->IsEdition2014() || v->IsEditionGEG();
  if (v->enAusweisArt == 0) {
    d.gebaeude = EnergieDaten(ende, primaer, CString(), CString());
    // Demand certificates use the scale modes 0 to 2, that is the display option itself;
    // residential consumption certificates use 3 to 5, so option 2 becomes mode 5.
    d.modus = label;
  } else if (v->IsWohngebaeude()) {
    if (label == 0) {
      if (neu) d.vergleich.RemoveAll();
      d.gebaeude.wert1 = k.GetEndenergieWaerme();
      d.gebaeude.wert2 = k.GetPrimaerenergieWaerme();
    } else if (label == 1 || label == 2) {
      // In the comparison modes both arrows carry the final energy, so primary energy is shown for
      // consumption in option 0 only.
      d.gebaeude.wert1 = d.gebaeude.wert2 = k.GetEndenergieWaerme();
    }
    d.modus = 3 + label;
  } else {
    // The non-residential consumption label, as the project page draws it.
    kalm::pages::BerechneSkala(*projekt, *v, d);
  }
  kalm::pages::ZeigeSkala(m_pSkala, *rahmen, d, *basis);
}

void CKalmDetaillierungPage::ErgebnisAnsicht(const char* titel, int ansicht, bool strang) {
  CModulResourceGuard guard;
  CErgebnisViewDlg dlg;
  dlg.m_sCaption = KalmText(titel);
  dlg.m_nAnsicht = ansicht;
  // Set for the heating, ventilation and hot water views; the overall view keeps the dialog's
  // default.
  if (strang) dlg.m_nStrang = -1;
  dlg.DoModal();
}

void CKalmDetaillierungPage::OnGesamtergebnis() { ErgebnisAnsicht("Anlagen-Ergebnis", 0, false); }
void CKalmDetaillierungPage::OnHeizungErgebnis() { ErgebnisAnsicht("Heizung-Ergebnis", 1, true); }
void CKalmDetaillierungPage::OnLueftungErgebnis() { ErgebnisAnsicht("L\u00fcftung-Ergebnis", 2, true); }
void CKalmDetaillierungPage::OnTrinkwasserErgebnis() { ErgebnisAnsicht("Trinkwasser-Ergebnis", 3, true); }

void CKalmDetaillierungPage::OnDruckdaten() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr || kalm::pages::RefuseOnReferenz(v)) return;
  INT_PTR ergebnis = IDCANCEL;
  {
    // The block ends the guard and the dialog before the page is marked, refreshed and reloaded.
    CModulResourceGuard guard;
    // Certificate kind and building kind choose the dialog: two for consumption, residential or
    // not, and a common one for demand.
    if (v->enAusweisArt == 1 && v->IsWohngebaeude()) {
      CKalmDruckdatenVbDlg dlg;
      ergebnis = dlg.DoModal();
    } else if (v->enAusweisArt == 1) {
      CKalmDruckdatenVbNWGDlg dlg;
      ergebnis = dlg.DoModal();
    } else {
      CKalmDruckdatenDlg dlg;
      ergebnis = dlg.DoModal();
    }
  }
  // Only OK marks the project as modified; the refresh and the reload below run after Cancel too.
  if (ergebnis == IDOK) htMarkModified();
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmDetaillierungPage::OnModernisierung() {
  if (m_pVariante == nullptr || kalm::pages::RefuseOnReferenz(m_pVariante)) return;
  CKalmZusModTippDlg dlg;
  dlg.m_pVariante = m_pVariante;
  dlg.DoModal();
  htMarkModified();
}

void CKalmDetaillierungPage::OnWirtschaftlichkeit() {
  if (kalm::pages::RefuseOnReferenz(m_pVariante)) return;
  {
    CModulResourceGuard guard;
    CWirtschaftDlg dlg(GetProjektItem());
    dlg.DoModal();
  }
  UpdateData(FALSE);
}

void CKalmDetaillierungPage::OnRegistrierung() {
  // Saves the page first, so that the dialog works on a variant that already holds the choices on
  // screen. A failed save stops here.
  if (!UpdateData(TRUE)) return;
  if (kalm::pages::RefuseOnReferenz(m_pVariante)) return;
  {
    CModulResourceGuard guard;
    CRegistrierungDlg dlg(this);
    dlg.m_pVariante = m_pVariante;
    dlg.DoModal();
  }
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmDetaillierungPage::OnDruckApplikation() {
  if (!UpdateData(TRUE)) return;
  // Like the print data, this is reserved for the base variant.
  if (m_pVariante == nullptr || m_pVariante != GetBasisVariante()) return;
  CDruckApplikationDlg dlg;
  dlg.m_pVariante = m_pVariante;
  dlg.DoModal();
}

void CKalmDetaillierungPage::OnLabelTest() {
  CWnd* rahmen = GetDlgItem(5248);
  if (rahmen == nullptr || m_pVariante == nullptr) return;
  kalm::pages::SkalaDaten d;
  d.gesetzt = true;
  d.modus = 3;
  d.festeSkala = false;
  d.vergleich.Add(EnergieDaten(0.0, 0.0, CString(L"Test"), CString()));
  // Steps through 201 values. The comparison mark stands at the value and both arrows at half of
  // it: at 100 the mark is at 100 and the arrows at 50. Cancel ends the run early.
  for (int wert = 0; wert <= 1000; wert += 5) {
    d.vergleich[0].wert2 = wert;
    d.gebaeude = EnergieDaten(wert / 2.0, wert / 2.0, CString(), CString());
    kalm::pages::ZeigeSkala(m_pSkala, *rahmen, d, *m_pVariante);
    // Paints at once, so the new position is visible while the message box waits.
    if (m_pSkala) m_pSkala->UpdateWindow();
    if (AfxMessageBox(L"Press OK to continue", MB_OKCANCEL) == IDCANCEL) break;
  }
  // Puts the variant's real scale back in place of the trial values.
  UpdateData(FALSE);
}

void CKalmDetaillierungPage::ShowImageMenu(int bereich, CPoint punkt) {
  CMenu menu;
  {
    // The guard is needed just for loading the menu resource and is gone before the menu is shown.
    CModulResourceGuard guard;
    if (!menu.LoadMenu(1482)) return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (popup == nullptr) return;
  popup->RemoveMenu(1478, MF_BYCOMMAND);
  // The rows follow the picture numbers, and the commands come in pairs, even to select and odd to
  // remove: picture 1, the signature, has 1148 and 1149. All six lie in the range that the message
  // map sends to OnImageCommand.
  static constexpr struct {
    UINT waehlen, entfernen;
    const char *textWaehlen, *textEntfernen;
  } kEintraege[] = {{1146, 1147, "Geb\u00e4udefoto ausw\u00e4hlen", "Geb\u00e4udefoto entfernen"},
                    {1148, 1149, "Signatur ausw\u00e4hlen", "Signatur entfernen"},
                    {1150, 1151, "Austellerlogo ausw\u00e4hlen", "Austellerlogo entfernen"}};
  const auto& e = kEintraege[bereich];
  popup->AppendMenu(MF_STRING, e.waehlen, KalmText(e.textWaehlen));
  popup->AppendMenu(MF_STRING, e.entfernen, KalmText(e.textEntfernen));
  popup->TrackPopupMenu(TPM_LEFTALIGN, punkt.x, punkt.y, this);
  // The popup belongs to this menu and goes with it, so it needs no call of its own.
  menu.DestroyMenu();
}

// pfad is the proposal on the way in and changes only when the user confirms; after Cancel the
// caller still has its old path.
bool CKalmDetaillierungPage::SelectImageFile(CString& pfad) {
  CModulResourceGuard guard;
  const CString filter = KalmText("Signatur (*.bmp, *.jpg, *.jpeg)|*.bmp; *.jpg; *.jpeg|");
  CFileDialog dlg(TRUE, L"bmp", pfad, OFN_HIDEREADONLY, filter);
  if (dlg.DoModal() != IDOK) return false;
  pfad = dlg.GetPathName();
  return true;
}

void CKalmDetaillierungPage::OnImageCommand(UINT nID) {
  if (kalm::pages::RefuseOnReferenz(m_pVariante)) return;
  CKalmVariante* basis = GetBasisVariante();
  CProjekt* prj = HostProjekt();
  const CString standards = htGetRootPath() + L"Kalm\\User-Standards\\";
  switch (nID) {
    case 1146:
    case 1148: {
      if (basis == nullptr) break;
      // A reference to the stored path, so one branch serves photo and signature. The dialog works
      // on a copy, and Cancel leaves the stored path untouched.
      CString& ziel = nID == 1146 ? basis->m_Druckdaten.PfadFoto : basis->m_Druckdaten.PfadUnterschrift;
      CString pfad = ziel.IsEmpty() ? standards + (nID == 1146 ? L"Kalm_Gebaeude.bmp" : L"Kalm_Signature.bmp") : ziel;
      if (SelectImageFile(pfad)) ziel = pfad;
      break;
    }
    case 1147:
      if (basis != nullptr) basis->m_Druckdaten.PfadFoto.Empty();
      break;
    case 1149:
      if (basis != nullptr) basis->m_Druckdaten.PfadUnterschrift.Empty();
      break;
    case 1150: {
      if (prj == nullptr) break;
      CString pfad = prj->GetText(enPrjText::AusLogo);
      const CString layouts = htGetUserStandardsPath() + L"PrintLayouts\\";
      if (pfad.IsEmpty()) {
        pfad = CLocalizer::instance().GetLocalizedFileEx(layouts + L"HeadLogo.bmp", 0, 0, 0, 0, htAppVersionName());
      } else {
        std::error_code fehler;
        // The form with an error code does not throw on an unreadable path. A stored text that is
        // no file as it stands, such as a bare file name, is looked up in the print layouts
        // folder.
        if (!std::filesystem::is_regular_file(std::filesystem::path(pfad.ToUtf8()), fehler))
          pfad = CLocalizer::instance().GetLocalizedFileEx(layouts + pfad, 0, 0, 0, 0, htAppVersionName());
      }
      if (SelectImageFile(pfad)) prj->SetText(enPrjText::AusLogo, pfad);
      break;
    }
    case 1151:
      if (prj != nullptr) prj->SetText(enPrjText::AusLogo, CString());
      break;
    default:
      break;
  }
  htMarkModified();
  // The reload makes Laden read the paths again, which shows the new picture or hides the removed
  // one.
  UpdateData(FALSE);
}

void CKalmDetaillierungPage::BildBereichGeklickt(int bereich) {
  // Saves pending input first, because a menu command ends in a reload that would overwrite it.
  if (!UpdateData(TRUE)) return;
  CPoint punkt;
  // A click notification carries no coordinates, so the cursor is asked. Its position is already
  // in screen coordinates, as TrackPopupMenu expects.
  GetCursorPos(&punkt);
  ShowImageMenu(bereich, punkt);
}

void CKalmDetaillierungPage::OnFotoClicked() { BildBereichGeklickt(kFoto); }
void CKalmDetaillierungPage::OnSignaturClicked() { BildBereichGeklickt(kSignatur); }
void CKalmDetaillierungPage::OnLogoClicked() { BildBereichGeklickt(kLogo); }

void CKalmDetaillierungPage::OnLButtonUp(UINT nFlags, CPoint point) {
  CQuoformView::OnLButtonUp(nFlags, point);
  if (!UpdateData(TRUE)) return;
  CPoint bildschirm = point;
  ClientToScreen(&bildschirm);
  // Laden hides a picture control that has no picture, and a hidden window gets no clicks; they
  // reach the page instead. Testing the rectangles here keeps the menu available on an empty area,
  // so a first picture can be chosen.
  for (int b : {kFoto, kSignatur, kLogo}) {
    CquoImageWnd* bild = Bild(b);
    if (bild->GetSafeHwnd() == nullptr) continue;
    CRect r;
    bild->GetWindowRect(&r);
    if (r.PtInRect(bildschirm)) {
      ShowImageMenu(b, bildschirm);
      return;
    }
  }
}

void CKalmDetaillierungPage::OnMouseMove(UINT nFlags, CPoint point) {
  CQuoformView::OnMouseMove(nFlags, point);
  // Kept in client coordinates for OnSetCursor, whose message does not carry the position.
  m_MausPunkt = point;
}

BOOL CKalmDetaillierungPage::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint bildschirm = m_MausPunkt;
  ClientToScreen(&bildschirm);
  for (int b : {kFoto, kSignatur, kLogo}) {
    CquoImageWnd* bild = Bild(b);
    if (bild->GetSafeHwnd() == nullptr) continue;
    CRect r;
    bild->GetWindowRect(&r);
    if (r.PtInRect(bildschirm)) {
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      // TRUE ends the handling; going on to the base class could replace the hand with the default
      // cursor.
      return TRUE;
    }
  }
  return CQuoformView::OnSetCursor(pWnd, nHitTest, message);
}

void CKalmDetaillierungPage::doDraw(CDC* pDC) {
  if (pDC == nullptr) return;
  CBrush hintergrund(afxGlobalData.clrBtnFace);
  CBrush rand(RGB(0, 0, 0));
  for (int b : {kFoto, kSignatur, kLogo}) {
    CquoImageWnd* bild = Bild(b);
    if (bild->GetSafeHwnd() == nullptr) continue;
    CRect r;
    bild->GetWindowRect(&r);
    ScreenToClient(&r);
    // One pixel larger on each side, so the frame lies outside the picture window: 100 by 80
    // becomes 102 by 82. It is drawn for hidden pictures too, which marks the empty area as a
    // place to click.
    r.InflateRect(1, 1);
    pDC->FillRect(&r, &hintergrund);
    pDC->FrameRect(&r, &rand);
  }
}
