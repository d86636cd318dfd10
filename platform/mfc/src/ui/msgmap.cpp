// Message-map look-up along the class chain, and the update query.
#include "mfc/wnd.h"

// Finds and runs command handlers by walking message maps from the target's own map towards the
// root. FindEntry searches, OnCmdMsg calls the entry found or only reports it, and DoUpdate sends
// the update query through OnCmdMsg, then may ask whether the plain command has a handler. The map
// here ends the chain: its base is null, and its only entry has a null pfn, which stops the entry
// loop.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace kalm::ui::detail {

const AFX_MSGMAP_ENTRY* FindEntry(const CCmdTarget* pTarget, UINT message, UINT code, UINT id) {
  const bool keyed = message == WM_COMMAND || message == WM_NOTIFY;
  for (const AFX_MSGMAP* map = pTarget->GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage != message) continue;
      // Both ends of an id range count: an entry for 100 to 105 takes 100 and 105.
      if (keyed && (e->nCode != code || id < e->nID || id > e->nLastID)) continue;
      return e;
    }
  }
  return nullptr;
}

}  // namespace kalm::ui::detail

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  const AFX_MSGMAP_ENTRY* e = kalm::ui::detail::FindEntry(this, WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (!e) return FALSE;
  if (pHandlerInfo) return TRUE;  // only asked whether there is a handler
  const kalm::ui::detail::MsgCall call{WM_COMMAND, 0, 0, nID, pExtra, nullptr};
  e->pfn(this, call);
  return TRUE;
}

void CCmdUI::Enable(BOOL bOn) {
  m_bEnabled = bOn != FALSE;
  m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }

void CCmdUI::SetText(LPCTSTR lpszText) { m_strText = lpszText ? lpszText : L""; }

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // Cleared first, so that only an Enable call made during this query counts as an answer.
  m_bEnableChanged = false;
  const BOOL handled = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    // No answer: enabled exactly when something handles the command itself.
    int info = 0;
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}
