// CThermostatVentilAuswahl: groups, their valves of the line's band, the chosen valve's heads.
#include "pages/anlage/thermostat_auswahl.h"

#include <cmath>

#include "frame/globals.h"
#include "model/pritem.h"
#include "model/textfunktionen.h"
#include "pages/anlage/auswahl_hilfen.h"
#include "pages/seiten_rahmen.h"

namespace {

// Three linked choices, group, valve and head, are held as members and mirrored in a combo box and
// two lists. A selection handler takes its own control's value, refills a dependent list where
// needed and calls UpdateData(FALSE). The load branch of DoDataExchange then looks up valve and
// head in the lists again, drops what is no longer there and leaves OK enabled only while both are
// found. The caller sets groups, band and starting choice before the dialog runs.
const CKalmPrItem* g_pLetztesVentil = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CThermostatVentilAuswahl, CDialogExt)

BEGIN_MESSAGE_MAP(CThermostatVentilAuswahl, CDialogExt)
ON_CBN_SELCHANGE(5026, OnSelchangeGruppe)
ON_LBN_SELCHANGE(5063, OnSelchangeVentil)
ON_LBN_SELCHANGE(5064, OnSelchangeKopf)
ON_HELP_TOPIC_DEFAULT()
END_MESSAGE_MAP()

CThermostatVentilAuswahl::CThermostatVentilAuswahl(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CThermostatVentilAuswahl::~CThermostatVentilAuswahl() = default;

const CKalmPrItem* CThermostatVentilAuswahl::LetztesVentil() { return g_pLetztesVentil; }

void CThermostatVentilAuswahl::ResetLetztesVentil() { g_pLetztesVentil = nullptr; }

BOOL CThermostatVentilAuswahl::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  m_cbGruppe.ResetContent();
  if (m_pGruppen != nullptr) {
    for (CKalmPrItem* g : *m_pGruppen) {
      if (g != nullptr) kalm::pages::AddComboItem(m_cbGruppe, g->Name, g->Id);
    }
  }
  FillVentilListe();
  // Swaps the line's valve for the equal one of the catalogue, so that FillKopfListe lists the
  // catalogue's heads. Without a match m_pVentil stays the line's until the load clears it.
  for (int i = 0; i < m_lbVentile.GetCount() && m_pVentil != nullptr; ++i) {
    auto* v = static_cast<CKalmPrItem*>(m_lbVentile.GetItemDataPtr(i));
    if (v != nullptr && v->IsSame(*m_pVentil)) {
      m_lbVentile.SetCurSel(i);
      m_pVentil = v;
      break;
    }
  }
  FillKopfListe();
  UpdateData(FALSE);
  return TRUE;
}

void CThermostatVentilAuswahl::FillVentilListe() {
  m_lbVentile.ResetContent();
  if (m_pGruppen == nullptr) return;
  for (CKalmPrItem* g : *m_pGruppen) {
    if (g == nullptr || g->Id != m_nGruppe) continue;
    for (CKalmPrItem* kind : g->Kinder) {
      auto* ventil = dynamic_cast<CKalmThermostatVentil*>(kind);
      // Xp is floating point, hence the tolerance: with a band of 2, an Xp of 2.0 is listed and
      // 1.0 is not.
      if (ventil != nullptr && std::fabs(ventil->Xp - m_nProportionalbereich) <= 1e-10) {
        // Converted to the base pointer before it is stored, because readers cast the item data
        // straight back to CKalmPrItem*.
        m_lbVentile.AddItem(ventil->Name, reinterpret_cast<DWORD_PTR>(static_cast<CKalmPrItem*>(ventil)));
      }
    }
    return;
  }
}

void CThermostatVentilAuswahl::FillKopfListe() {
  m_lbKoepfe.ResetContent();
  m_pKopfListeVon = m_pVentil;
  if (m_pVentil == nullptr) return;
  for (CKalmPrItem* kopf : m_pVentil->Kinder) {
    if (kopf != nullptr) m_lbKoepfe.AddItem(kopf->Name, reinterpret_cast<DWORD_PTR>(kopf));
  }
}

void CThermostatVentilAuswahl::DoDataExchange(CDataExchange* pDX) {
  // The load runs before the DDX_Control calls, so it is skipped while the list has no window yet.
  if (!pDX->m_bSaveAndValidate && m_lbVentile.GetSafeHwnd() != nullptr) {
    EnableDlgItem(IDOK, true);
    SelectComboItemByData(&m_cbGruppe, m_nGruppe);
    CKalmPrItem* ventil = kalm::pages::SelectSame(m_lbVentile, m_pVentil);
    if (ventil == nullptr) EnableDlgItem(IDOK, false);
    m_pVentil = ventil;
    // Also when the remembered valve is this one but the heads listed are another's (a
    // line's valve that is not in the group filled them at the start).
    if (m_pVentil != nullptr && (m_pVentil != g_pLetztesVentil || m_pKopfListeVon != m_pVentil)) FillKopfListe();
    g_pLetztesVentil = m_pVentil;
    CKalmPrItem* kopf = m_pVentil != nullptr ? kalm::pages::SelectSame(m_lbKoepfe, m_pKopf) : nullptr;
    if (kopf == nullptr) {
      // With no valve left, the heads still listed would belong to the previous one.
      if (m_pVentil == nullptr) m_lbKoepfe.ResetContent();
      EnableDlgItem(IDOK, false);
    }
    m_pKopf = kopf;
  }
  DDX_Control(pDX, 5064, m_lbKoepfe);
  DDX_Control(pDX, 5063, m_lbVentile);
  DDX_Control(pDX, 5026, m_cbGruppe);
  if (pDX->m_bSaveAndValidate) {
    kalm::pages::TakeComboData(m_cbGruppe, m_nGruppe);
    kalm::pages::TakeListItem(m_lbVentile, m_pVentil);
    kalm::pages::TakeListItem(m_lbKoepfe, m_pKopf);
  }
}

void CThermostatVentilAuswahl::OnSelchangeGruppe() {
  // The heads are not refilled here; the load does it once it knows whether the valve exists in
  // the new group.
  kalm::pages::TakeComboData(m_cbGruppe, m_nGruppe);
  FillVentilListe();
  UpdateData(FALSE);
}

void CThermostatVentilAuswahl::OnSelchangeVentil() {
  kalm::pages::TakeListItem(m_lbVentile, m_pVentil);
  FillKopfListe();
  UpdateData(FALSE);
}

void CThermostatVentilAuswahl::OnSelchangeKopf() {
  kalm::pages::TakeListItem(m_lbKoepfe, m_pKopf);
  UpdateData(FALSE);
}
