// Grid notifications the pages answer without looking at them: allow (accept 1) or refuse
// (accept 0), always with the message result 0.
#pragma once

#include "QuorelGL.h"

void OnGridNotifyAllow(NMHDR* pNotifyStruct, LRESULT* pResult);
void OnGridNotifyRefuse(NMHDR* pNotifyStruct, LRESULT* pResult);

namespace kalm::pages::detail {
LRESULT GridNotifyAllowThunk(CCmdTarget*, const kalm::ui::detail::MsgCall& call);
LRESULT GridNotifyRefuseThunk(CCmdTarget*, const kalm::ui::detail::MsgCall& call);
}  // namespace kalm::pages::detail

// Message-map entries for one grid code: ON_GRID_NOTIFY_ALLOW(QGN_LEAVEROW, 1370).
#define ON_GRID_NOTIFY_ALLOW(code, id)                                                \
  {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
   &kalm::pages::detail::GridNotifyAllowThunk},
#define ON_GRID_NOTIFY_REFUSE(code, id)                                               \
  {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
   &kalm::pages::detail::GridNotifyRefuseThunk},
