// CDC on a canvas, and the memory DC.
#include "gdiplus/dc.h"

#include "gdiplus/fonts.h"

#include <map>
#include <memory>

#include "gdiplus/cairo_canvas.h"

namespace {

// COLORREF keeps red in the lowest byte and has no alpha, so the channels are swapped round and
// made opaque: 0x000080FF becomes 0xFFFF8000.
kalm::gdi::Argb FromColorRef(COLORREF c) {
  return 0xFF000000u | (static_cast<kalm::gdi::Argb>(GetRValue(c)) << 16) |
         (static_cast<kalm::gdi::Argb>(GetGValue(c)) << 8) | GetBValue(c);
}

// Owns the client images, keyed by window address. An entry left after its window is gone would be
// found by a later window at the same address, which is why ForgetClientImage exists.
std::map<CWnd*, std::unique_ptr<kalm::gdi::CairoCanvas>>& ClientImages() {
  static std::map<CWnd*, std::unique_ptr<kalm::gdi::CairoCanvas>> images;
  return images;
}

// A window without an image gets an empty rectangle. CMemDC then fails to make its image and its
// DC has no canvas.
RECT ClientRect(CWnd* wnd) {
  kalm::gdi::CairoCanvas* c = kalm::gdi::ClientImage(wnd);
  return c != nullptr ? RECT{0, 0, static_cast<LONG>(c->Width()), static_cast<LONG>(c->Height())} : RECT{0, 0, 0, 0};
}

}  // namespace

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
  // A brush that already holds an object refuses a second one, so the first handle isn't lost.
  if (m_hObject != nullptr) return FALSE;
  m_hObject = kalm::gdi::AddObject(OBJ_BRUSH, std::make_shared<COLORREF>(colour));
  return m_hObject != nullptr;
}

COLORREF CBrush::GetColor() const {
  const auto payload = kalm::gdi::GetPayload(m_hObject, OBJ_BRUSH);
  return payload != nullptr ? *static_cast<const COLORREF*>(payload.get()) : 0;
}

int CDC::GetDeviceCaps(int index) const {
  if (m_pCanvas == nullptr) return 0;
  switch (index) {
    case LOGPIXELSX:
    // Rounded to the nearest whole number, while the sizes below are cut: 95.6 dpi reports 96.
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
  // The right and bottom edges are exclusive, so {10, 10, 30, 20} covers 20 x 10. Empty or
  // inverted rectangles draw nothing.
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

// Keeps the bare pointer, so the brush has to outlive its selection. The old one is returned for
// the caller to select back.
CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_pBrush;
  m_pBrush = brush;
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* old = m_pFont;
  m_pFont = font;
  return old;
}

// Falls back in steps: the selected font, then the stock GUI font, then a zeroed LOGFONT, which
// ends up as Arial at 8 points.
kalm::gdi::FontSpec CDC::SelectedFont() const {
  LOGFONT lf{};
  const LOGFONT* data = m_pFont != nullptr ? kalm::gdi::GetFontData(m_pFont->GetSafeHandle()) : nullptr;
  if (data == nullptr) data = kalm::gdi::GetFontData(GetStockObject(DEFAULT_GUI_FONT));
  if (data != nullptr) lf = *data;
  const double dpi = m_pCanvas != nullptr ? m_pCanvas->Dpi() : 96;
  kalm::gdi::FontSpec spec;
  spec.family = lf.lfFaceName[0] != 0 ? std::wstring(lf.lfFaceName) : L"Arial";
  const LONG h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  // The sign of lfHeight is dropped and the pixels become points at the canvas's resolution: -16
  // at 96 dpi is 12 points.
  spec.pt = h > 0 ? h * 72.0 / dpi : 8;
  spec.bold = lf.lfWeight >= FW_SEMIBOLD;
  spec.italic = lf.lfItalic != 0;
  return spec;
}

CSize CDC::GetTextExtent(const CString& text) const {
  // Works without a canvas too, measuring at 96 dpi. Sizes are rounded to the nearest pixel.
  const kalm::gdi::TextExtent e =
      kalm::gdi::MeasureText(text.GetString(), SelectedFont(), m_pCanvas != nullptr ? m_pCanvas->Dpi() : 96);
  return CSize(static_cast<int>(e.width + 0.5), static_cast<int>(e.height + 0.5));
}

CMemDC::CMemDC(CDC& target, CWnd* wnd) : CMemDC(target, ClientRect(wnd)) {}

// m_dc borrows the canvas m_image owns, so m_image has to be initialised first. The image's own
// origin is (0, 0) wherever rect lies on the target.
CMemDC::CMemDC(CDC& target, const RECT& rect)
    : m_target(target),
      m_rect(rect),
      m_image(kalm::gdi::CairoCanvas::NewImage(rect.right - rect.left, rect.bottom - rect.top,
                                               target.GetCanvas() != nullptr ? target.GetCanvas()->Dpi() : 96)),
      m_dc(m_image.get()) {}

// Leaving the scope is what shows the drawing: the image is copied to the target at m_rect, one
// pixel to one unit. The target DC and its canvas must still be alive then.
CMemDC::~CMemDC() {
  if (m_image == nullptr || m_target.GetCanvas() == nullptr) return;
  const kalm::gdi::Picture pic = m_image->ToPicture();
  m_target.GetCanvas()->Image({static_cast<double>(m_rect.left), static_cast<double>(m_rect.top),
                               static_cast<double>(pic.width), static_cast<double>(pic.height)},
                              pic, L"");
}

CPaintDC::CPaintDC(CWnd* wnd) : CDC(kalm::gdi::ClientImage(wnd)), m_rect(ClientRect(wnd)) {}

namespace kalm::gdi {

void SetClientImageSize(CWnd* wnd, int width, int height) {
  auto& images = ClientImages();
  auto image = CairoCanvas::NewImage(width, height);
  // A size NewImage refuses, such as 0 x 0 for a minimised window, drops the old image too, and
  // ClientImage then returns null.
  if (image == nullptr) {
    images.erase(wnd);
    return;
  }
  image->Clear(0xFFFFFFFF);
  // Replaces and destroys the earlier image with its content, so pointers from ClientImage and DCs
  // on them don't survive a resize.
  images[wnd] = std::move(image);
}

// The pointer is borrowed and good until the window's image is resized or forgotten.
CairoCanvas* ClientImage(CWnd* wnd) {
  auto& images = ClientImages();
  auto it = images.find(wnd);
  return it != images.end() ? it->second.get() : nullptr;
}

void ForgetClientImage(CWnd* wnd) { ClientImages().erase(wnd); }

}  // namespace kalm::gdi
