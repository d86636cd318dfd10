// The shared allow and refuse answers to grid notifications.
#include "pages/grid_notify.h"

namespace {

// Either pointer may be null and is then skipped. The cast holds only for notifications whose
// header begins an NMQUOGRID, so the handlers belong to grid controls.
void Answer(NMHDR* pNotifyStruct, LRESULT* pResult, int accept) {
  if (pResult) *pResult = 0;
  if (pNotifyStruct) reinterpret_cast<NMQUOGRID*>(pNotifyStruct)->accept = accept;
}

}  // namespace

void OnGridNotifyAllow(NMHDR* pNotifyStruct, LRESULT* pResult) { Answer(pNotifyStruct, pResult, 1); }

void OnGridNotifyRefuse(NMHDR* pNotifyStruct, LRESULT* pResult) { Answer(pNotifyStruct, pResult, 0); }

namespace kalm::pages::detail {

// Both thunks unpack lParam into the header and return 1 whether the answer is allow or refuse;
// the decision travels in accept alone.
LRESULT GridNotifyAllowThunk(CCmdTarget*, const kalm::ui::detail::MsgCall& call) {
  OnGridNotifyAllow(reinterpret_cast<NMHDR*>(call.lParam), call.pResult);
  return 1;
}

LRESULT GridNotifyRefuseThunk(CCmdTarget*, const kalm::ui::detail::MsgCall& call) {
  OnGridNotifyRefuse(reinterpret_cast<NMHDR*>(call.lParam), call.pResult);
  return 1;
}

}  // namespace kalm::pages::detail
