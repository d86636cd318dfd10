// CTranslationModule::TranslateWindow: the labels of a page or dialog in the user's language.
#include "mfc/wnd.h"
#include "trav/translation.h"

namespace {

bool HasLabel(kalm::ui::Kind k) {
  using kalm::ui::Kind;
  return k == Kind::Static || k == Kind::Button || k == Kind::Check || k == Kind::Radio || k == Kind::GroupBox;
}

// Empty text is skipped because Translate would put a set marking prefix even before an empty
// string.
void TranslateLabel(const CTranslationModule& t, CWnd* w) {
  CString text;
  w->GetWindowText(text);
  if (!text.IsEmpty()) w->SetWindowText(t.TranslateText(static_cast<LPCTSTR>(text)));
}

}  // namespace

// The current text is the lookup key, so run this once per window, while it still shows the source
// texts. Only direct children are visited.
void CTranslationModule::TranslateWindow(CWnd* pWnd) const {
  if (!pWnd || !pWnd->IsWindow()) return;
  TranslateLabel(*this, pWnd);
  for (CWnd* child = pWnd->GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
    const kalm::ui::WindowState* s = kalm::ui::GetState(child->m_hWnd);
    if (s && HasLabel(s->kind)) TranslateLabel(*this, child);
  }
}
