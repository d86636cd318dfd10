// The GDI+ subset on the canvas.
#include "gdiplus/gdiplus.h"

#include <cmath>
#include <mutex>
#include <set>

#include "gdiplus/fonts.h"

namespace Gdiplus {

namespace {

// Tokens handed out and not yet shut down, guarded by lock. Counting starts at 1, so the first
// token differs from a zeroed variable.
struct Tokens {
  std::mutex lock;
  std::set<ULONG_PTR> open;
  ULONG_PTR next = 1;
};

Tokens& StartupTokens() {
  static Tokens t;
  return t;
}

bool Finite(REAL v) { return std::isfinite(v); }
// Keeps NaN and infinities from the canvas, where they would end up in cairo's coordinates.
bool FiniteRect(const RectF& r) { return Finite(r.X) && Finite(r.Y) && Finite(r.Width) && Finite(r.Height); }

// False for no points or one that is not finite.
bool ToPoints(const PointF* points, INT count, std::vector<kalm::gdi::PointD>& out) {
  // A count of 0 would pass here, so callers check their minimum first, 3 points to fill and 2 to
  // draw. After a bad point, out keeps those before it and the caller discards them.
  if (points == nullptr) return false;
  for (INT i = 0; i < count; ++i) {
    if (!Finite(points[i].X) || !Finite(points[i].Y)) return false;
    out.push_back({points[i].X, points[i].Y});
  }
  return true;
}

kalm::gdi::RectD ToRect(const RectF& r) { return {r.X, r.Y, r.Width, r.Height}; }

kalm::gdi::Align ToAlign(StringAlignment a) {
  switch (a) {
    case StringAlignmentCenter: return kalm::gdi::Align::Center;
    case StringAlignmentFar: return kalm::gdi::Align::Far;
    default: return kalm::gdi::Align::Near;
  }
}

}  // namespace

// Writes the token only on success; a null argument or a version other than 1 leaves it untouched.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  Tokens& t = StartupTokens();
  std::lock_guard<std::mutex> guard(t.lock);
  *token = t.next++;
  t.open.insert(*token);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  Tokens& t = StartupTokens();
  std::lock_guard<std::mutex> guard(t.lock);
  // Erasing a token that isn't open does nothing, so a repeated shutdown is harmless.
  t.open.erase(token);
}

// Only the horizontal gradient is available, so a nonzero angle gives NotImplemented, and a bad
// rectangle is reported ahead of it. The paint is filled in either way, but the Graphics methods
// check the status before they use it.
LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, REAL angle, BOOL) {
  if (!FiniteRect(rect) || !(rect.Width > 0) || !(rect.Height > 0)) {
    m_status = InvalidParameter;
  } else if (angle != 0) {
    m_status = NotImplemented;
  }
  // GDI+ tiles a new gradient brush by default.
  m_paint = kalm::gdi::Paint::Gradient(ToRect(rect), c1.GetValue(), c2.GetValue(), true);
}

// The paint can repeat or hold its end colours and can't mirror, so the flip modes are refused and
// the earlier mode stays.
Status LinearGradientBrush::SetWrapMode(WrapMode mode) {
  if (mode != WrapModeTile && mode != WrapModeClamp) return NotImplemented;
  m_paint.tile = mode == WrapModeTile;
  return Ok;
}

Pen::Pen(const Color& c, REAL width) : m_pen{kalm::gdi::Paint::Solid(c.GetValue()), width} {
  // A width of 0 is accepted; the cairo canvas strokes it 1 unit wide.
  if (!Finite(width) || width < 0) m_status = InvalidParameter;
}

Pen::Pen(const Brush* brush, REAL width) {
  if (brush == nullptr || !Finite(width) || width < 0) {
    m_status = InvalidParameter;
    return;
  }
  // The pen takes over the brush's status, so a pen made from a failed gradient makes the draw
  // call return that error.
  m_status = brush->GetLastStatus();
  m_pen = {brush->GetPaint(), width};
}

FontFamily::FontFamily(const WCHAR* name) : m_name(name != nullptr ? name : L"") {
  if (!kalm::gdi::IsKnownFamily(m_name)) m_status = FontFamilyNotFound;
}

Font::Font(const WCHAR* family, REAL emSize, INT style, Unit unit) { Init(family != nullptr ? family : L"", emSize, style, unit); }

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) {
  // Takes the name and not the family's status, since Init checks the name again.
  Init(family != nullptr ? family->Name() : L"", emSize, style, unit);
}

// The fields are stored even when a check fails; the status is what keeps DrawString from using
// them. An unknown family is reported before a bad size or unit.
void Font::Init(const std::wstring& family, REAL emSize, INT style, Unit unit) {
  m_family = family;
  m_size = emSize;
  m_style = style;
  m_unit = unit;
  if (!kalm::gdi::IsKnownFamily(family)) {
    m_status = FontFamilyNotFound;
  } else if (!Finite(emSize) || !(emSize > 0) || (unit != UnitPoint && unit != UnitPixel)) {
    m_status = InvalidParameter;
  }
}

kalm::gdi::FontSpec Font::Spec(double dpi) const {
  kalm::gdi::FontSpec spec;
  spec.family = m_family;
  // Pixel sizes depend on the resolution, so the conversion waits until the canvas is known: 16
  // pixels at 96 dpi are 12 points, at 72 dpi 16 points.
  spec.pt = m_unit == UnitPixel ? m_size * 72.0 / dpi : m_size;
  spec.bold = (m_style & FontStyleBold) != 0;
  spec.italic = (m_style & FontStyleItalic) != 0;
  return spec;
}

Status StringFormat::SetAlignment(StringAlignment a) {
  // The range test relies on Near, Center and Far being consecutive values. A refused value leaves
  // the current alignment in place.
  if (a < StringAlignmentNear || a > StringAlignmentFar) return InvalidParameter;
  m_align = a;
  return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment a) {
  if (a < StringAlignmentNear || a > StringAlignmentFar) return InvalidParameter;
  m_lineAlign = a;
  return Ok;
}

// The canvas is borrowed from the DC, which has to outlive this object. With no DC or no canvas
// the object still exists, and its drawing calls return InvalidParameter.
Graphics::Graphics(HDC hdc) {
  CDC* dc = CDC::FromHandle(hdc);
  m_pCanvas = dc != nullptr ? dc->GetCanvas() : nullptr;
  if (m_pCanvas == nullptr) m_status = InvalidParameter;
}

Status Graphics::SetPageUnit(Unit unit) {
  if (m_pCanvas == nullptr) return Done(InvalidParameter);
  // Device pixels are the only unit the drawings use.
  return Done(unit == UnitPixel ? Ok : NotImplemented);
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (m_pCanvas == nullptr || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return Done(InvalidParameter);
  m_smoothing = mode;
  // The canvas knows just on and off: HighQuality and AntiAlias switch smoothing on, the other
  // accepted modes switch it off.
  m_pCanvas->SetSmoothing(mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias);
  return Done(Ok);
}

Status Graphics::Clear(const Color& c) {
  if (m_pCanvas == nullptr) return Done(InvalidParameter);
  m_pCanvas->Clear(c.GetValue());
  return Done(Ok);
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& r) {
  if (m_pCanvas == nullptr || brush == nullptr || !FiniteRect(r)) return Done(InvalidParameter);
  // The call's own arguments are checked first, then the brush. A brush that failed when it was
  // made passes on its own error and nothing is drawn; the other drawing methods do the same with
  // pens and fonts.
  if (brush->GetLastStatus() != Ok) return Done(brush->GetLastStatus());
  m_pCanvas->FillRect(ToRect(r), brush->GetPaint());
  return Done(Ok);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) {
  if (m_pCanvas == nullptr || pen == nullptr || !FiniteRect(r)) return Done(InvalidParameter);
  if (pen->GetLastStatus() != Ok) return Done(pen->GetLastStatus());
  m_pCanvas->StrokeRect(ToRect(r), pen->GetPen());
  return Done(Ok);
}

Status Graphics::FillPie(const Brush* brush, const RectF& r, REAL start, REAL sweep) {
  if (m_pCanvas == nullptr || brush == nullptr || !FiniteRect(r) || !Finite(start) || !Finite(sweep)) {
    return Done(InvalidParameter);
  }
  if (brush->GetLastStatus() != Ok) return Done(brush->GetLastStatus());
  // Angles go on in degrees, and a negative sweep is valid. A box without area isn't refused here:
  // the cairo canvas draws nothing for it and the call still returns Ok.
  m_pCanvas->FillPie(ToRect(r), start, sweep, brush->GetPaint());
  return Done(Ok);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& r, REAL start, REAL sweep) {
  if (m_pCanvas == nullptr || pen == nullptr || !FiniteRect(r) || !Finite(start) || !Finite(sweep)) {
    return Done(InvalidParameter);
  }
  if (pen->GetLastStatus() != Ok) return Done(pen->GetLastStatus());
  m_pCanvas->StrokePie(ToRect(r), start, sweep, pen->GetPen());
  return Done(Ok);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count) {
  std::vector<kalm::gdi::PointD> pts;
  // The count is tested before ToPoints runs, so a negative or short count reads no points.
  if (m_pCanvas == nullptr || brush == nullptr || count < 3 || !ToPoints(points, count, pts)) return Done(InvalidParameter);
  if (brush->GetLastStatus() != Ok) return Done(brush->GetLastStatus());
  m_pCanvas->FillPolygon(pts, brush->GetPaint());
  return Done(Ok);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
  std::vector<kalm::gdi::PointD> pts;
  // Two points are enough for an outline, which runs to the second point and back.
  if (m_pCanvas == nullptr || pen == nullptr || count < 2 || !ToPoints(points, count, pts)) return Done(InvalidParameter);
  if (pen->GetLastStatus() != Ok) return Done(pen->GetLastStatus());
  m_pCanvas->StrokePolygon(pts, pen->GetPen());
  return Done(Ok);
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (m_pCanvas == nullptr || pen == nullptr || !Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2)) {
    return Done(InvalidParameter);
  }
  if (pen->GetLastStatus() != Ok) return Done(pen->GetLastStatus());
  m_pCanvas->Line({x1, y1}, {x2, y2}, pen->GetPen());
  return Done(Ok);
}

// Draws at an anchor point, not in a box: the format decides which edge or the middle of the text
// lies on at, across and down.
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& at,
                            const StringFormat* format, const Brush* brush) {
  if (m_pCanvas == nullptr || text == nullptr || font == nullptr || brush == nullptr || length < -1 ||
      !Finite(at.X) || !Finite(at.Y)) {
    return Done(InvalidParameter);
  }
  if (font->GetLastStatus() != Ok) return Done(font->GetLastStatus());
  if (brush->GetLastStatus() != Ok) return Done(brush->GetLastStatus());
  // With -1 the text runs to its terminating null. Any other length is taken literally, so the
  // buffer must hold that many characters, and nulls among them are kept.
  const std::wstring s = length == -1 ? std::wstring(text) : std::wstring(text, static_cast<std::size_t>(length));
  // Stands in for a null format, so the alignment calls below need no second path.
  const StringFormat near;
  const StringFormat& f = format != nullptr ? *format : near;
  // Pixel-sized fonts are converted at this canvas's resolution. The canvas takes one colour for
  // text, so only argb of the brush's paint is passed.
  m_pCanvas->Text(s, font->Spec(m_pCanvas->Dpi()), {at.X, at.Y}, ToAlign(f.GetAlignment()),
                  ToAlign(f.GetLineAlignment()), brush->GetPaint().argb);
  return Done(Ok);
}

}  // namespace Gdiplus
