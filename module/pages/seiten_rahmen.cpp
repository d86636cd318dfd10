// The shared page frame: handler bodies, apply step, output-pane refresh, help answers.
#include "pages/seiten_rahmen.h"

#include "QHTBase.h"
#include "afxwin.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "consumption/verbrauch.h"
#include "consumption/verbrauch_report.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/nachweis_report.h"
#include "trav/dialogext.h"

// Carries the message handling, recalculation and report refresh that the pages have in common. A
// message reaches a thunk, which casts the target to the window class it needs, unpacks the
// parameters and calls the plain function over the page. A control change runs the page's data
// exchange in both directions, and a page applies its changes by marking the project modified,
// invalidating the owning variant and then calculating. Nothing is kept here between calls; the
// state lies in the page, the variant and the host project.
BOOL OnControlChanged(CWnd& page) {
  page.UpdateData(TRUE);
  return page.UpdateData(FALSE);
}

BOOL OnControlChangedChecked(CWnd& page) {
  // A refused save ends here, so the reload cannot overwrite what the user typed and may still
  // want to correct.
  if (!page.UpdateData(TRUE)) return FALSE;
  return page.UpdateData(FALSE);
}

BOOL OnDialogControlChanged(CWnd& dialog) { return OnControlChanged(dialog); }

BOOL OnDialogControlChangedChecked(CWnd& dialog) { return OnControlChangedChecked(dialog); }

// The qualified call skips virtual dispatch, so an OnCreate override in a class derived from
// CFormView does not run.
int OnViewCreate(CFormView& page, LPCREATESTRUCT lpCreateStruct) {
  return page.CFormView::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void OnGridSize(CQuoformView& page, UINT nType, int cx, int cy) {
  page.OnSize(nType, cx, cy);
  if (CWnd* grid = page.GetDlgItem(kalm::pages::kGridPlatzhalter)) {
    CRect r;
    // The placeholder's own left and top, in client coordinates, fix its position; only its size
    // follows the page. With left 10, top 40 and a page of 800 x 600 it becomes 780 x 550.
    grid->GetWindowRect(&r);
    page.ScreenToClient(&r);
    grid->MoveWindow(r.left, r.top, cx - 2 * r.left, cy - r.left - r.top);
  }
  page.Invalidate(TRUE);
}

LRESULT OnHelpTopicDefault(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0) return 0;
  if (auto* record = reinterpret_cast<CHtHelpRecord*>(lParam)) record->m_strText = kalm::pages::kHilfeStart;
  return 1;
}

BOOL ReturnTrue() { return TRUE; }

namespace kalm::pages {

LRESULT AnswerHelpStart(WPARAM wParam, LPARAM lParam, const wchar_t* startPage) {
  auto* record = reinterpret_cast<CHtHelpRecord*>(lParam);
  if (record != nullptr) record->m_hInstance = g_hResource;
  if (wParam != 0) return 0;
  if (record != nullptr) record->m_strText = startPage;
  return 1;
}

void SetContextHelpIds(CQuoformView& page, bool bSeite) {
  const DWORD vorlage = page.GetTemplateId();
  if (bSeite) page.SetWindowContextHelpId(vorlage);
  kalm::trav::SetChildHelpIds(page, vorlage << 16);
}

CKalmVariante* ApplyVariantChanges(CKalmVariante* variante, Invalidierung invalidierung) {
  if (variante == nullptr) return nullptr;
  // A change made on a shown reference twin belongs to the variant owning it.
  CKalmVariante* owner = FindVarianteZuReferenz(variante);
  if (owner == nullptr) owner = variante;
  // Marking and invalidating must precede NeedToCalc and Calculate, so that the calculation
  // already sees the owner's change.
  htMarkModified();
  switch (invalidierung) {
    case Invalidierung::Komplett:
      owner->SetModifiedKomplett();
      break;
    case Invalidierung::Bauteile:
      owner->SetModifiedBauteile();
      break;
    case Invalidierung::Geometrie:
      owner->SetModifiedGeometrie();
      owner->GetVe(true);
      owner->GetAN(true);
      break;
    case Invalidierung::Keine:
      break;
  }
  owner->NeedToCalc(0, false, nullptr, nullptr);
  if (CProjekt* projekt = htPrj()) projekt->Calculate(false);
  return owner;
}

void ShowVariantReport(CKalmVariante* variante) {
  if (variante == nullptr) return;
  if (variante->enAusweisArt == 1) {
    GetKalmVerbrauch();  // made on first need
    FillVerbrauchReport(variante);
  } else {
    ShowNachweisReport(variante);
  }
}

bool RefuseOnReferenz(const CKalmVariante* variante) {
  if (variante == nullptr || !variante->m_bIstReferenz) return false;
  AfxMessageBox(KalmText("Die Funktion wird bei Ansicht des Referenzgebäudes nicht unterstützt!"), MB_OK);
  return true;
}

}  // namespace kalm::pages

namespace kalm::pages::detail {

namespace {
CWnd* AsWnd(CCmdTarget* target) { return dynamic_cast<CWnd*>(target); }
}  // namespace

LRESULT ControlChangedThunk(CCmdTarget* target, const kalm::ui::detail::MsgCall&) {
  if (CWnd* w = AsWnd(target)) OnControlChanged(*w);
  return 1;
}

LRESULT ControlChangedCheckedThunk(CCmdTarget* target, const kalm::ui::detail::MsgCall&) {
  if (CWnd* w = AsWnd(target)) OnControlChangedChecked(*w);
  return 1;
}

LRESULT ViewCreateThunk(CCmdTarget* target, const kalm::ui::detail::MsgCall& call) {
  auto* view = dynamic_cast<CFormView*>(target);
  // Windows reads -1 from WM_CREATE as a failed creation and destroys the window, so a target that
  // is no form view is turned down.
  return view != nullptr ? OnViewCreate(*view, reinterpret_cast<LPCREATESTRUCT>(call.lParam)) : -1;
}

LRESULT GridSizeThunk(CCmdTarget* target, const kalm::ui::detail::MsgCall& call) {
  // The size words are unsigned; the cast to SHORT restores a sign before they widen to int.
  if (auto* view = dynamic_cast<CQuoformView*>(target))
    OnGridSize(*view, static_cast<UINT>(call.wParam), static_cast<SHORT>(LOWORD(call.lParam)),
               static_cast<SHORT>(HIWORD(call.lParam)));
  return 0;
}

LRESULT HelpTopicDefaultThunk(CCmdTarget*, const kalm::ui::detail::MsgCall& call) {
  return OnHelpTopicDefault(call.wParam, call.lParam);
}

LRESULT ReturnTrueThunk(CCmdTarget*, const kalm::ui::detail::MsgCall&) { return ReturnTrue(); }

}  // namespace kalm::pages::detail
