// CCoolButton: the suite's bitmap push button; the mask colour is drawn transparent.
#pragma once

#include "mfc/controls.h"
#include "mfc/gdiobj.h"

class CCoolButton : public CButton {
  DECLARE_DYNAMIC(CCoolButton)

 public:
  // The bitmap resource; its pixels of the mask colour take the button's face.
  BOOL LoadBitmapW(UINT nIDBitmap, COLORREF clrMaske);
  BOOL LoadBitmap(UINT nIDBitmap, COLORREF clrMaske) { return LoadBitmapW(nIDBitmap, clrMaske); }
  UINT GetBitmapId() const { return m_Bitmap.GetResourceId(); }
  COLORREF GetMaskColor() const noexcept { return m_clrMaske; }

 private:
  CBitmap m_Bitmap;
  COLORREF m_clrMaske = RGB(255, 0, 255);
};
