// What every input page and dialog shares: the handler bodies bound to many controls, the
// apply step with the page's invalidation, the help answers and the reference-view guard.
// Pages derive directly from CQuoformView; these are free functions over the page, bound by
// the message-map macros below.
#pragma once

#include "afx.h"
#include "host/pages.h"
#include "host/quoformview.h"

class CKalmVariante;

// Save, then load whatever the save gave; the load's result.
BOOL OnControlChanged(CWnd& page);
// Save; load only when the save passed; the result of the call made last.
BOOL OnControlChangedChecked(CWnd& page);
// The same two for dialogs, on the plain window's exchange.
BOOL OnDialogControlChanged(CWnd& dialog);
BOOL OnDialogControlChangedChecked(CWnd& dialog);
// WM_CREATE: the MFC form view's own creation (not the host view's); -1 when it failed.
int OnViewCreate(CFormView& page, LPCREATESTRUCT lpCreateStruct);
// WM_SIZE of the grid pages: the host view's handler, then the grid placeholder 1370 fills
// the page with right and bottom margins equal to its left margin; the page repaints.
void OnGridSize(CQuoformView& page, UINT nType, int cx, int cy);
// 0x597 of pages whose help is the start page only: "Kalm.chm::html/start.htm" and 1 for
// the page itself (wParam 0), else 0. Leaves the record's module handle alone.
LRESULT OnHelpTopicDefault(WPARAM wParam, LPARAM lParam);
BOOL ReturnTrue();

namespace kalm::pages {

// The grid placeholder OnGridSize places.
inline constexpr int kGridPlatzhalter = 1370;

// The help file's start pages: the general-data, building-data, installation and strand
// pages name it with a backslash, the others with a slash.
inline constexpr const wchar_t* kHilfeStartBackslash = L"Kalm.chm::html\\start.htm";
inline constexpr const wchar_t* kHilfeStart = L"Kalm.chm::html/start.htm";

// A page's own answer to 0x597: the record's module handle set to the module's (also when
// answering 0), then for wParam 0 the start page and 1, else 0.
LRESULT AnswerHelpStart(WPARAM wParam, LPARAM lParam, const wchar_t* startPage);

// Context-help ids given at initial update: every child, from the first through its next
// siblings, template id x 65536 + its control id; with bSeite the page window the template id
// (the installation, strand, envelope and volume pages).
void SetContextHelpIds(CQuoformView& page, bool bSeite);

// How a page's apply step invalidates the variant that owns the change.
enum class Invalidierung {
  Keine = 0,      // the page's setters invalidate
  Komplett = 1,   // SetModifiedKomplett (general data, installation, consumption)
  Bauteile = 2,   // SetModifiedBauteile (envelope)
  Geometrie = 3,  // SetModifiedGeometrie, then volume and A_N read again (volume)
};

// The apply step of a page showing `variante`: the owner of a reference twin takes the
// change; the project is marked modified; the owner invalidated as the page says; its
// NeedToCalc; the host project calculates. The caller refreshes its report afterwards.
// Nothing happens without a variant. Answers the owner.
CKalmVariante* ApplyVariantChanges(CKalmVariante* variante, Invalidierung invalidierung);

// The variant's refresh of the output pane: a consumption certificate's consumption report,
// else the proof report.
void ShowVariantReport(CKalmVariante* variante);

// Guarded commands refuse a reference twin: the message, and true (the caller does nothing).
bool RefuseOnReferenz(const CKalmVariante* variante);

}  // namespace kalm::pages

namespace kalm::pages::detail {
LRESULT ControlChangedThunk(CCmdTarget*, const kalm::ui::detail::MsgCall&);
LRESULT ControlChangedCheckedThunk(CCmdTarget*, const kalm::ui::detail::MsgCall&);
LRESULT ViewCreateThunk(CCmdTarget*, const kalm::ui::detail::MsgCall&);
LRESULT GridSizeThunk(CCmdTarget*, const kalm::ui::detail::MsgCall&);
LRESULT HelpTopicDefaultThunk(CCmdTarget*, const kalm::ui::detail::MsgCall&);
LRESULT ReturnTrueThunk(CCmdTarget*, const kalm::ui::detail::MsgCall&);
}  // namespace kalm::pages::detail

// Message-map entries for the shared bodies: ON_CONTROL_CHANGED(BN_CLICKED, 5283).
#define ON_CONTROL_CHANGED(code, id) ON_CONTROL_CHANGED_RANGE(code, id, id)
#define ON_CONTROL_CHANGED_RANGE(code, id, idLast)                                         \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
   &kalm::pages::detail::ControlChangedThunk},
#define ON_CONTROL_CHANGED_CHECKED(code, id) ON_CONTROL_CHANGED_CHECKED_RANGE(code, id, id)
#define ON_CONTROL_CHANGED_CHECKED_RANGE(code, id, idLast)                                 \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
   &kalm::pages::detail::ControlChangedCheckedThunk},
// Dialogs bind the same bodies (the plain window's exchange is the same call).
#define ON_DIALOG_CONTROL_CHANGED(code, id) ON_CONTROL_CHANGED(code, id)
#define ON_DIALOG_CONTROL_CHANGED_CHECKED(code, id) ON_CONTROL_CHANGED_CHECKED(code, id)
#define ON_VIEW_CREATE() {WM_CREATE, 0, 0, 0, &kalm::pages::detail::ViewCreateThunk},
#define ON_GRID_SIZE() {WM_SIZE, 0, 0, 0, &kalm::pages::detail::GridSizeThunk},
#define ON_HELP_TOPIC_DEFAULT() {WM_HT_HELPTOPIC, 0, 0, 0, &kalm::pages::detail::HelpTopicDefaultThunk},
#define ON_ERASEBKGND_RETURN_TRUE() {WM_ERASEBKGND, 0, 0, 0, &kalm::pages::detail::ReturnTrueThunk},
