// The recorded wait message.
#include "trav/waitmessage.h"

#include <mutex>

namespace {

// Held while a step is appended and while the list is cleared, so recording from several threads
// does not corrupt the vector.
std::mutex g_mutex;
std::vector<CString> g_steps;

void Record(const CString& step) {
  std::lock_guard lock(g_mutex);
  g_steps.push_back(step);
}

}  // namespace

CWaitMessage::~CWaitMessage() {
  // A message still shown when it is destroyed records its own "hide"; after an explicit Hide the
  // flag is false, so the step is not recorded twice.
  if (m_bShown) Hide();
}

void CWaitMessage::Show(int position) {
  m_bShown = true;
  CString step;
  step.Format(L"show %d", position);
  Record(step);
}

void CWaitMessage::SetText(const CString& text) { Record(L"text " + text); }

void CWaitMessage::SetPosition(int position) {
  CString step;
  step.Format(L"position %d", position);
  Record(step);
}

void CWaitMessage::Repaint() { Record(L"repaint"); }

void CWaitMessage::Hide() {
  m_bShown = false;
  Record(L"hide");
}

namespace kalm::trav {

const std::vector<CString>& WaitMessageSteps() { return g_steps; }

void ClearWaitMessageSteps() {
  std::lock_guard lock(g_mutex);
  g_steps.clear();
}

}  // namespace kalm::trav
