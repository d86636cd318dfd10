// CDC, the device context the module draws on, over a canvas; CBrush; CMemDC, a
// flicker-free image drawn first and copied to its target when it goes.
#pragma once

#include <memory>

#include "gdiplus/canvas.h"
#include "mfc/cstring.h"
#include "win/types.h"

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

class CBrush {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  BOOL CreateSolidBrush(COLORREF colour) {
    m_colour = colour;
    m_bCreated = true;
    return TRUE;
  }
  bool IsCreated() const noexcept { return m_bCreated; }
  COLORREF GetColor() const noexcept { return m_colour; }

 private:
  COLORREF m_colour = 0;
  bool m_bCreated = false;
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

 private:
  HDC__ m_handle;
  kalm::gdi::Canvas* m_pCanvas;
  CBrush* m_pBrush = nullptr;
};

namespace kalm::gdi {
class CairoCanvas;
}

// Draws into an image of the target rectangle's size; the destructor copies it to the
// target DC at the rectangle.
class CMemDC {
 public:
  CMemDC(CDC& target, const RECT& rect);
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
