// CDC on a canvas, and the memory DC.
#include "gdiplus/dc.h"

#include "gdiplus/cairo_canvas.h"

namespace {

kalm::gdi::Argb FromColorRef(COLORREF c) {
  return 0xFF000000u | (static_cast<kalm::gdi::Argb>(GetRValue(c)) << 16) |
         (static_cast<kalm::gdi::Argb>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace

int CDC::GetDeviceCaps(int index) const {
  if (m_pCanvas == nullptr) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return static_cast<int>(m_pCanvas->Dpi() + 0.5);
    case HORZRES: return static_cast<int>(m_pCanvas->Width());
    case VERTRES: return static_cast<int>(m_pCanvas->Height());
    default: return 0;
  }
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (m_pCanvas == nullptr || rect == nullptr || brush == nullptr || !brush->IsCreated()) return;
  const double w = rect->right - rect->left;
  const double h = rect->bottom - rect->top;
  if (w <= 0 || h <= 0) return;
  m_pCanvas->FillRect({static_cast<double>(rect->left), static_cast<double>(rect->top), w, h},
                      kalm::gdi::Paint::Solid(FromColorRef(brush->GetColor())));
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (m_pCanvas == nullptr || rect == nullptr || brush == nullptr || !brush->IsCreated()) return;
  const double w = rect->right - rect->left;
  const double h = rect->bottom - rect->top;
  if (w <= 0 || h <= 0) return;
  // The stroke's centre half a unit inside, so the frame covers the outermost pixels.
  m_pCanvas->StrokeRect({rect->left + 0.5, rect->top + 0.5, w - 1, h - 1},
                        {kalm::gdi::Paint::Solid(FromColorRef(brush->GetColor())), 1});
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_pBrush;
  m_pBrush = brush;
  return old;
}

CMemDC::CMemDC(CDC& target, const RECT& rect)
    : m_target(target),
      m_rect(rect),
      m_image(kalm::gdi::CairoCanvas::NewImage(rect.right - rect.left, rect.bottom - rect.top,
                                               target.GetCanvas() != nullptr ? target.GetCanvas()->Dpi() : 96)),
      m_dc(m_image.get()) {}

CMemDC::~CMemDC() {
  if (m_image == nullptr || m_target.GetCanvas() == nullptr) return;
  const kalm::gdi::Picture pic = m_image->ToPicture();
  m_target.GetCanvas()->Image({static_cast<double>(m_rect.left), static_cast<double>(m_rect.top),
                               static_cast<double>(pic.width), static_cast<double>(pic.height)},
                              pic, L"");
}
