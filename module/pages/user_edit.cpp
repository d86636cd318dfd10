// CUserEdit: the fonts are made once, from the parent's font as it is then.
#include "pages/user_edit.h"

BEGIN_MESSAGE_MAP(CUserEdit, CEdit)
ON_WM_CREATE()
END_MESSAGE_MAP()

CUserEdit::~CUserEdit() = default;

int CUserEdit::OnCreate(LPCREATESTRUCT) { return Default() == -1 ? -1 : 0; }

void CUserEdit::SetUnderlinedFont() {
  if (GetSafeHwnd() == nullptr) return;
  if (!m_bFontsMade) {
    m_bFontsMade = true;
    CWnd* parent = GetParent();
    m_hParentFont = parent != nullptr ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT, 0, 0)) : nullptr;
    LOGFONT lf{};
    const CFont* font = CFont::FromHandle(m_hParentFont);
    if (font == nullptr || font->GetLogFont(&lf) == 0) {
      // A parent without a font of its own draws in the dialog font.
      if (const CFont* stock = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))))
        stock->GetLogFont(&lf);
    }
    m_NormalFont.CreateFontIndirect(&lf);
    lf.lfUnderline = 1;
    m_UnderlinedFont.CreateFontIndirect(&lf);
  }
  SetFont(&m_UnderlinedFont, TRUE);
}

void CUserEdit::SetNormalFont() {
  if (GetSafeHwnd() == nullptr || !m_bFontsMade) return;
  SetFont(&m_NormalFont, TRUE);
}
