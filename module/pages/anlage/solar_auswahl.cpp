// CKalmSolarAuswahl: the group's systems unfiltered; the three values with their ">"
// buttons back to the default.
#include "pages/anlage/solar_auswahl.h"

#include <cmath>

#include "calc/strang_trinkwasser.h"
#include "frame/globals.h"
#include "frame/resource_guard.h"
#include "host/hostui.h"
#include "model/solaranlage.h"
#include "model/textfunktionen.h"
#include "pages/anlage/auswahl_hilfen.h"
#include "pages/seiten_rahmen.h"
#include "trav/bftext.h"

namespace {

constexpr double kToleranz = 1e-10;

// Values below the valid range stand for "use the default": -1 is not the user's, while 0 is. The
// slack lets a value a hair below 0 still count as 0.
bool FlaecheEigen(double v) { return v >= -kToleranz; }
bool NeigungEigen(double v) { return v >= 0.0; }
// South deviation may be negative, so -1 is a real angle here and the default state has to lie
// below -90.
bool AbweichungEigen(double v) { return v >= -90.0 - kToleranz; }
// Compares at the one decimal the edits show: 12.34 and 12.3 both round to 12.3 and count as
// equal.
bool Gleich1(double a, double b) { return std::fabs(kalm::pages::Runde1(a) - kalm::pages::Runde1(b)) < 1e-9; }

}  // namespace

IMPLEMENT_DYNAMIC(CKalmSolarAuswahl, CDialogExt)

BEGIN_MESSAGE_MAP(CKalmSolarAuswahl, CDialogExt)
ON_CBN_SELCHANGE(5026, OnSelchangeGruppe)
ON_LBN_SELCHANGE(5063, OnSelchangeAnlage)
ON_BN_CLICKED(5178, OnFlaecheVorgabe)
ON_BN_CLICKED(5179, OnNeigungVorgabe)
ON_BN_CLICKED(5180, OnAbweichungVorgabe)
ON_DIALOG_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5065)
ON_DIALOG_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5174)
ON_DIALOG_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5066)
ON_HELP_TOPIC_DEFAULT()
END_MESSAGE_MAP()

CKalmSolarAuswahl::CKalmSolarAuswahl(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CKalmSolarAuswahl::~CKalmSolarAuswahl() = default;

BOOL CKalmSolarAuswahl::OnInitDialog() {
  {
    // The three buttons share m_bmpPfeil, which the first call loads while the guard holds the
    // module's resources.
    CModulResourceGuard guard;
    for (int id : {5178, 5179, 5180}) kalm::pages::BindPfeilButton(*this, id, m_bmpPfeil);
  }
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  m_cbGruppe.ResetContent();
  if (m_pGruppen != nullptr) {
    for (CKalmSolarGruppe* g : *m_pGruppen) {
      if (g != nullptr) kalm::pages::AddComboItem(m_cbGruppe, g->Name, g->GruppenId);
    }
  }
  FillListe();
  UpdateData(FALSE);
  return TRUE;
}

// Lists the systems of the first group with the chosen id and stops there. An unknown id or no
// catalogue leaves the list empty.
void CKalmSolarAuswahl::FillListe() {
  m_lbAnlagen.ResetContent();
  if (m_pGruppen == nullptr) return;
  for (CKalmSolarGruppe* g : *m_pGruppen) {
    if (g == nullptr || g->GruppenId != m_nGruppe) continue;
    for (CKalmSolaranlage* s : g->Produkte) {
      if (s != nullptr) m_lbAnlagen.AddItem(s->GetBeschreibung(), reinterpret_cast<DWORD_PTR>(s));
    }
    return;
  }
}

// Without a line, or with a result that is not a number, the area is 0, so the edit never receives
// a NaN.
double CKalmSolarAuswahl::BerechneteFlaeche() const {
  if (m_pStrang == nullptr) return 0.0;
  const double a = m_pStrang->CalcKollektorflaeche();
  return std::isfinite(a) ? a : 0.0;
}

// The stored values keep full precision or a default marker, while the edits work on the rounded
// Anzeige copies. A load derives the copies from the stored values; a save goes the other way only
// where the shown number really differs.
void CKalmSolarAuswahl::DoDataExchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate && m_cbGruppe.GetSafeHwnd() != nullptr) {
    SelectComboItemByData(&m_cbGruppe, m_nGruppe);
    // The selection follows the line's own system, not a member of the dialog, so a pick must be
    // written to the line before the next load.
    CKalmSolaranlage* linie = m_pStrang != nullptr ? m_pStrang->GetSolaranlage() : nullptr;
    bool gefunden = false;
    for (int i = 0; i < m_lbAnlagen.GetCount() && linie != nullptr; ++i) {
      auto* s = static_cast<CKalmSolaranlage*>(m_lbAnlagen.GetItemDataPtr(i));
      if (s != nullptr && s->IsSame(*linie)) {
        m_lbAnlagen.SetCurSel(i);
        gefunden = true;
        break;
      }
    }
    // This load also writes: if the line's system is not in the list, as after a change of group,
    // the first entry is copied into the line so that the line and the selection agree.
    if (!gefunden && m_lbAnlagen.GetCount() > 0) {
      m_lbAnlagen.SetCurSel(0);
      auto* erste = static_cast<CKalmSolaranlage*>(m_lbAnlagen.GetItemDataPtr(0));
      if (linie != nullptr && erste != nullptr) linie->Assign(*erste);
    }
    m_dFlaecheAnzeige = kalm::pages::Runde1(FlaecheEigen(m_dKollektorflaeche) ? m_dKollektorflaeche : BerechneteFlaeche());
    m_dNeigungAnzeige = kalm::pages::Runde1(NeigungEigen(m_dNeigung) ? m_dNeigung : kNeigungVorgabe);
    m_dAbweichungAnzeige =
        kalm::pages::Runde1(AbweichungEigen(m_dAbweichungSued) ? m_dAbweichungSued : kAbweichungVorgabe);
    // Pairs each arrow button with its edit. The button is enabled and the edit gets the user font
    // just while the value is the user's own.
    const struct {
      int button, edit;
      bool eigen;
    } stand[] = {{5178, 5174, FlaecheEigen(m_dKollektorflaeche)},
                 {5179, 5065, NeigungEigen(m_dNeigung)},
                 {5180, 5066, AbweichungEigen(m_dAbweichungSued)}};
    for (const auto& s : stand) {
      EnableDlgItem(s.button, s.eigen);
      if (CWnd* edit = GetDlgItem(s.edit)) edit->SetFont(s.eigen ? htGetUserFont() : htGetNormalFont());
    }
  }
  DDX_Control(pDX, 5063, m_lbAnlagen);
  DDX_Control(pDX, 5026, m_cbGruppe);
  // Read into copies first: a field that fails its check changes none of them.
  double flaeche = m_dFlaecheAnzeige, neigung = m_dNeigungAnzeige, abweichung = m_dAbweichungAnzeige;
  DDX_BFText(pDX, 5174, flaeche);
  // Each range check has to follow the exchange of its own field directly, because a failure is
  // reported for the control exchanged last.
  DDV_MinMaxDouble(pDX, flaeche, 0.0, 100000.0);
  DDX_BFText(pDX, 5065, neigung);
  DDV_MinMaxDouble(pDX, neigung, 0.0, 90.0);
  DDX_BFText(pDX, 5066, abweichung);
  DDV_MinMaxDouble(pDX, abweichung, -90.0, 90.0);
  if (!pDX->m_bSaveAndValidate) return;

  kalm::pages::TakeComboData(m_cbGruppe, m_nGruppe);
  // A user's 12.34 is shown as 12.3 and must not be cut to that by a save. In the default state
  // with a computed 8.4, an edit still showing 8.4 leaves the marker -1, while 10 becomes the
  // user's area.
  if (FlaecheEigen(m_dKollektorflaeche)) {
    if (!Gleich1(m_dKollektorflaeche, flaeche)) m_dKollektorflaeche = flaeche;
  } else if (!Gleich1(flaeche, BerechneteFlaeche())) {
    m_dKollektorflaeche = flaeche;
  }
  // The same rule against the fixed default: from -1, a shown 30 stays the default and 35 is
  // stored as the user's.
  if (NeigungEigen(m_dNeigung) ? !Gleich1(m_dNeigung, neigung) : !Gleich1(neigung, kNeigungVorgabe)) {
    m_dNeigung = neigung;
  }
  if (AbweichungEigen(m_dAbweichungSued) ? !Gleich1(m_dAbweichungSued, abweichung)
                                         : !Gleich1(abweichung, kAbweichungVorgabe)) {
    m_dAbweichungSued = abweichung;
  }
  m_dFlaecheAnzeige = flaeche;
  m_dNeigungAnzeige = neigung;
  m_dAbweichungAnzeige = abweichung;
}

void CKalmSolarAuswahl::OnSelchangeGruppe() {
  if (!UpdateData(TRUE)) return;
  FillListe();
  UpdateData(FALSE);
}

// The pick is copied into the line's system, and the load then finds the same entry again through
// IsSame.
void CKalmSolarAuswahl::OnSelchangeAnlage() {
  if (!UpdateData(TRUE)) return;
  const int sel = m_lbAnlagen.GetCurSel();
  auto* s = sel >= 0 ? static_cast<CKalmSolaranlage*>(m_lbAnlagen.GetItemDataPtr(sel)) : nullptr;
  if (s != nullptr && m_pStrang != nullptr) m_pStrang->GetSolaranlage()->Assign(*s);
  UpdateData(FALSE);
}

// The save comes before the marker is set. The other way round, the edit would still hold the
// user's number and the save would store it again. It also keeps what was typed in the other two
// fields.
void CKalmSolarAuswahl::OnFlaecheVorgabe() {
  if (!UpdateData(TRUE)) return;
  m_dKollektorflaeche = -1.0;
  FillListe();
  UpdateData(FALSE);
}

void CKalmSolarAuswahl::OnNeigungVorgabe() {
  if (!UpdateData(TRUE)) return;
  m_dNeigung = -1.0;
  FillListe();
  UpdateData(FALSE);
}

void CKalmSolarAuswahl::OnAbweichungVorgabe() {
  if (!UpdateData(TRUE)) return;
  // Must lie below -90 to count as the default; -1 would be taken as a user's angle.
  m_dAbweichungSued = -100.0;
  FillListe();
  UpdateData(FALSE);
}

// No step to the next control here: OK from any field goes straight to the save and its range
// checks.
void CKalmSolarAuswahl::OnOK() { kalm::pages::StandardOk(*this); }
