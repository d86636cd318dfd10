// Posted messages, child notices to the parent, painting with the caller's device.
#include <deque>

#include "ui_internal.h"

namespace kalm::ui {
namespace {

struct Posted {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::deque<Posted>& queue() {
  static std::deque<Posted> q;
  return q;
}

thread_local CDC* t_paintDevice = nullptr;

}  // namespace

int PumpMessages() {
  int run = 0;
  while (!queue().empty()) {
    // Tested before the next message is taken: exactly kMaxPumped may run, and the throw comes
    // only when one more waits. The queue is emptied first, so the next pump does not meet the
    // same flood.
    if (run == kMaxPumped) {
      queue().clear();
      throw PumpOverflow("more than 10000 posted messages in one pump: a message keeps posting itself");
    }
    // Copied and removed before dispatch, because the handler may post or pump again and so change
    // the queue under a reference.
    const Posted m = queue().front();
    queue().pop_front();
    ++run;
    // Dropped when its window is gone.
    if (CWnd* w = detail::TargetOf(m.hwnd)) w->SendMessage(m.message, m.wParam, m.lParam);
  }
  return run;
}

int PostedCount() { return static_cast<int>(queue().size()); }

LRESULT NotifyParent(HWND child, UINT code) {
  const WindowState* s = GetState(child);
  if (!s) return 0;
  CWnd* parent = detail::TargetOf(s->parent);
  if (!parent) return 0;
  // The id goes into the low word and the code into the high one: id 1001 with code 0x300 gives
  // 0x030003E9.
  return parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(s->id), static_cast<WORD>(code)),
                             reinterpret_cast<LPARAM>(child));
}

LRESULT SendNotify(HWND child, NMHDR* pRecord) {
  const WindowState* s = GetState(child);
  if (!s || !pRecord) return 0;
  CWnd* parent = detail::TargetOf(s->parent);
  if (!parent) return 0;
  pRecord->hwndFrom = child;
  pRecord->idFrom = s->id;
  return parent->SendMessage(WM_NOTIFY, s->id, reinterpret_cast<LPARAM>(pRecord));
}

void Paint(HWND h, CDC* pDC) {
  CWnd* w = detail::TargetOf(h);
  if (!w) return;
  CDC* const previous = t_paintDevice;
  t_paintDevice = pDC;
  // A destructor puts the outer device back even when the handler throws, so a paint nested in
  // another does not leave its device behind.
  struct Restore {
    CDC* previous;
    ~Restore() { t_paintDevice = previous; }
  } restore{previous};
  w->SendMessage(WM_PAINT);
}

CDC* PaintDevice() { return t_paintDevice; }

}  // namespace kalm::ui

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow()) return FALSE;
  kalm::ui::queue().push_back({m_hWnd, message, wParam, lParam});
  return TRUE;
}
