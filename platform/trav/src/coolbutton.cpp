// CCoolButton: a bitmap and its mask colour on a push button.
#include "trav/coolbutton.h"

IMPLEMENT_DYNAMIC(CCoolButton, CButton)

BOOL CCoolButton::LoadBitmapW(UINT nIDBitmap, COLORREF clrMaske) {
  if (!m_Bitmap.LoadBitmap(nIDBitmap)) return FALSE;
  m_clrMaske = clrMaske;
  SetBitmap(m_Bitmap);
  Invalidate(TRUE);
  return TRUE;
}
