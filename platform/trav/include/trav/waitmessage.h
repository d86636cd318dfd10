// The suite's wait message: a small progress window with a text and a position, shown
// while long work blocks the user-interface thread. Headless here: every step is recorded.
#pragma once

#include <vector>

#include "mfc/cstring.h"

class CWaitMessage {
 public:
  CWaitMessage() = default;
  CWaitMessage(const CWaitMessage&) = delete;
  CWaitMessage& operator=(const CWaitMessage&) = delete;
  // Hides a window still shown.
  ~CWaitMessage();

  void Show(int position);
  void SetText(const CString& text);
  void SetPosition(int position);  // 0..100
  void Repaint();
  void Hide();
  bool IsShown() const { return m_bShown; }

 private:
  bool m_bShown = false;
};

namespace kalm::trav {

// "show 40", "text <text>", "position 3", "repaint", "hide": what the wait messages did
// since the last clear, in order.
const std::vector<CString>& WaitMessageSteps();
void ClearWaitMessageSteps();

}  // namespace kalm::trav
