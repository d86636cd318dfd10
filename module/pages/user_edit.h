// CUserEdit: an edit that can show its text underlined, the mark of a value the user gave.
#pragma once

#include "afxwin.h"

class CUserEdit : public CEdit {
 public:
  CUserEdit() = default;
  ~CUserEdit() override;

  // Underlined; on the first call the two fonts are made from the parent's font. No effect
  // while the control has no window.
  void SetUnderlinedFont();
  // The plain copy of the parent's font; no effect without a window or before the fonts
  // were made by a first SetUnderlinedFont.
  void SetNormalFont();

  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  // Whether the fonts were made, and the parent's font as found then (null until then).
  bool HasFonts() const { return m_bFontsMade; }
  const CFont* NormalFont() const { return &m_NormalFont; }
  const CFont* UnderlinedFont() const { return &m_UnderlinedFont; }
  HFONT ParentFontWhenMade() const { return m_hParentFont; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CFont m_NormalFont;
  CFont m_UnderlinedFont;
  bool m_bFontsMade = false;
  HFONT m_hParentFont = nullptr;
};
