// DDX_BFText: one-decimal load, DDX number rule on save, the loaded value kept exactly.
#include "trav/bftext.h"

#include <map>

#include "mfc/msgbox.h"
#include "mfc/ui.h"

namespace {

struct Loaded {
  CString text;
  double value = 0.0;
};

// What the last load put into each control. Handles are never reused, so an entry of a
// window that is gone can never match again; they are dropped as they are met.
std::map<HWND, Loaded>& LoadedTexts() {
  static std::map<HWND, Loaded> loaded;
  return loaded;
}

void DropDead() {
  auto& loaded = LoadedTexts();
  for (auto it = loaded.begin(); it != loaded.end();) {
    it = kalm::ui::GetState(it->first) == nullptr ? loaded.erase(it) : std::next(it);
  }
}

}  // namespace

CString kalm::trav::FormatBFText(double value) {
  CString text;
  text.Format(L"%.1f", value);
  return text;
}

void DDX_BFText(CDataExchange* pDX, int nIDC, double& value) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  CWnd* control = CWnd::FromHandle(h);
  DropDead();
  if (!pDX->m_bSaveAndValidate) {
    const CString text = kalm::trav::FormatBFText(value);
    control->SetWindowText(text);
    LoadedTexts()[h] = {text, value};
    return;
  }
  CString text;
  control->GetWindowText(text);
  auto it = LoadedTexts().find(h);
  if (it != LoadedTexts().end() && it->second.text == text) {
    value = it->second.value;
    return;
  }
  const std::optional<double> parsed = kalm::ui::ParseDouble(text);
  if (!parsed) {
    AfxMessageBox(kalm::ui::Translate(kalm::ui::kMsgNumber), MB_ICONEXCLAMATION);
    pDX->Fail();
  }
  value = *parsed;
}
