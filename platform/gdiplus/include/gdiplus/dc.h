// CDC, the device context the module draws on, over a canvas; CBrush; CMemDC, a
// flicker-free image drawn first and copied to its target when it goes.
#pragma once

#include <memory>

#include "gdiplus/canvas.h"
#include "mfc/cstring.h"
#include "mfc/gdiobj.h"
#include "mfc/geometry.h"
#include "win/types.h"

class CWnd;

class CDC;
// The handle form of a DC, as GDI+ takes it.
struct HDC__ {
  CDC* dc;
};
using HDC = HDC__*;

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;

// A solid brush, an object of the GDI handle table.
class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  // FALSE when this object already holds a brush.
  BOOL CreateSolidBrush(COLORREF colour);
  bool IsCreated() const noexcept { return m_hObject != nullptr; }
  // The brush's colour, black for none.
  COLORREF GetColor() const;
};

class CDC {
 public:
  // A DC on the canvas, which the caller keeps alive; null draws nothing.
  explicit CDC(kalm::gdi::Canvas* canvas = nullptr) : m_handle{this}, m_pCanvas(canvas) {}
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() { return m_pCanvas != nullptr ? &m_handle : nullptr; }
  operator HDC() { return GetSafeHdc(); }
  static CDC* FromHandle(HDC hdc) { return hdc != nullptr ? hdc->dc : nullptr; }

  kalm::gdi::Canvas* GetCanvas() const noexcept { return m_pCanvas; }
  void SetCanvas(kalm::gdi::Canvas* canvas) noexcept { m_pCanvas = canvas; }
  // LOGPIXELSX/Y: the canvas's resolution; HORZRES/VERTRES: its size in device units.
  int GetDeviceCaps(int index) const;

  // Fills the rectangle (right and bottom excluded) with the brush; null or an uncreated
  // brush fills nothing.
  void FillRect(LPCRECT rect, CBrush* brush);
  // A one-unit frame just inside the rectangle.
  void FrameRect(LPCRECT rect, CBrush* brush);
  CBrush* SelectObject(CBrush* brush);
  // The font GetTextExtent measures with; answers the one selected before (null at first,
  // when the stock GUI font measures).
  CFont* SelectObject(CFont* font);
  // The text's width and line height in device units, in the selected font.
  CSize GetTextExtent(const CString& text) const;
  // The selected font as the canvas draws it (LOGFONT heights are device pixels).
  kalm::gdi::FontSpec SelectedFont() const;

 private:
  HDC__ m_handle;
  kalm::gdi::Canvas* m_pCanvas;
  CBrush* m_pBrush = nullptr;
  CFont* m_pFont = nullptr;
};

namespace kalm::gdi {
class CairoCanvas;
}

// Draws into an image of the target rectangle's size; the destructor copies it to the
// target DC at the rectangle.
class CMemDC {
 public:
  CMemDC(CDC& target, const RECT& rect);
  // Over the window's client area.
  CMemDC(CDC& target, CWnd* wnd);
  ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;
  CDC& GetDC() { return m_dc; }

 private:
  CDC& m_target;
  RECT m_rect;
  std::unique_ptr<kalm::gdi::CairoCanvas> m_image;
  CDC m_dc;
};

// The DC of a window's WM_PAINT: it draws on the window's client image, which the host or
// the desktop front-end sizes with SetClientImageSize and shows.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  CRect GetClientRect() const { return m_rect; }

 private:
  CRect m_rect;
};

namespace kalm::gdi {

// A window's client image: made (white) or resized by SetClientImageSize; null before.
// Dropped with ForgetClientImage when the window goes.
void SetClientImageSize(CWnd* wnd, int width, int height);
CairoCanvas* ClientImage(CWnd* wnd);
void ForgetClientImage(CWnd* wnd);

}  // namespace kalm::gdi
