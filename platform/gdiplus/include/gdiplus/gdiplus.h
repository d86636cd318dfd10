// The GDI+ subset the scale drawing uses, on the canvas of a DC: start-up, Graphics with
// page unit pixel and smoothing, ARGB colours, solid and horizontal two-colour gradient
// brushes, pens, rectangles, pies, polygons, lines, fonts in points and strings anchored
// at a point. Calls with bad arguments draw nothing and leave a status.
#pragma once

#include <string>

#include "gdiplus/canvas.h"
#include "gdiplus/dc.h"
#include "win/types.h"

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
};

struct GdiplusStartupInput {
  std::uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// Version 1 only; every start-up needs its own shut-down.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
};
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

class Color {
 public:
  enum : ARGB { White = 0xFFFFFFFF, Black = 0xFF000000 };
  Color() = default;
  Color(ARGB argb) : m_argb(argb) {}  // NOLINT: GDI+ converts implicitly
  Color(BYTE r, BYTE g, BYTE b) : Color(255, r, g, b) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
  }
  ARGB GetValue() const noexcept { return m_argb; }
  BYTE GetA() const noexcept { return static_cast<BYTE>(m_argb >> 24); }
  // Opaque, from a Windows colour value.
  void SetFromCOLORREF(COLORREF c) { m_argb = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c)); }

 private:
  ARGB m_argb = Black;
};

struct PointF {
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  REAL X = 0;
  REAL Y = 0;
};

struct RectF {
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;
};

class Brush {
 public:
  virtual ~Brush() = default;
  Status GetLastStatus() const noexcept { return m_status; }
  const kalm::gdi::Paint& GetPaint() const noexcept { return m_paint; }

 protected:
  kalm::gdi::Paint m_paint;
  Status m_status = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& c) { m_paint = kalm::gdi::Paint::Solid(c.GetValue()); }
};

// Horizontal gradients only (angle 0); another angle leaves NotImplemented.
class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, REAL angle, BOOL isAngleScalable = FALSE);
  // Tile repeats the gradient beyond its rectangle; clamp continues the end colours.
  Status SetWrapMode(WrapMode mode);
};

class Pen {
 public:
  explicit Pen(const Color& c, REAL width = 1);
  // A pen in the brush's own paint.
  explicit Pen(const Brush* brush, REAL width = 1);
  Status GetLastStatus() const noexcept { return m_status; }
  const kalm::gdi::Pen& GetPen() const noexcept { return m_pen; }

 private:
  kalm::gdi::Pen m_pen;
  Status m_status = Ok;
};

class FontFamily {
 public:
  explicit FontFamily(const WCHAR* name);
  Status GetLastStatus() const noexcept { return m_status; }
  const std::wstring& Name() const noexcept { return m_name; }

 private:
  std::wstring m_name;
  Status m_status = Ok;
};

// Sizes in points (or pixels with UnitPixel); drawn at the resolution of the DC.
class Font {
 public:
  Font(const WCHAR* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Status GetLastStatus() const noexcept { return m_status; }
  REAL GetSize() const noexcept { return m_size; }
  Unit GetUnit() const noexcept { return m_unit; }
  // The font for a canvas of that resolution.
  kalm::gdi::FontSpec Spec(double dpi) const;

 private:
  void Init(const std::wstring& family, REAL emSize, INT style, Unit unit);
  std::wstring m_family;
  REAL m_size = 0;
  INT m_style = FontStyleRegular;
  Unit m_unit = UnitPoint;
  Status m_status = Ok;
};

class StringFormat {
 public:
  Status SetAlignment(StringAlignment a);
  Status SetLineAlignment(StringAlignment a);
  StringAlignment GetAlignment() const noexcept { return m_align; }
  StringAlignment GetLineAlignment() const noexcept { return m_lineAlign; }

 private:
  StringAlignment m_align = StringAlignmentNear;
  StringAlignment m_lineAlign = StringAlignmentNear;
};

class Graphics {
 public:
  explicit Graphics(HDC hdc);
  static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Status GetLastStatus() const noexcept { return m_status; }
  Status SetPageUnit(Unit unit);
  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const noexcept { return m_smoothing; }
  Status Clear(const Color& c);

  Status FillRectangle(const Brush* brush, const RectF& r);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h) { return FillRectangle(brush, RectF(x, y, w, h)); }
  Status DrawRectangle(const Pen* pen, const RectF& r);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) { return DrawRectangle(pen, RectF(x, y, w, h)); }
  Status FillPie(const Brush* brush, const RectF& r, REAL start, REAL sweep);
  Status FillPie(const Brush* brush, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
    return FillPie(brush, RectF(x, y, w, h), start, sweep);
  }
  Status DrawPie(const Pen* pen, const RectF& r, REAL start, REAL sweep);
  Status DrawPie(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
    return DrawPie(pen, RectF(x, y, w, h), start, sweep);
  }
  Status FillPolygon(const Brush* brush, const PointF* points, INT count);
  Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  // A layout rectangle of zero size at the point: the format aligns the text to it.
  // length -1: up to the terminating zero.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& at, const StringFormat* format,
                    const Brush* brush);

 private:
  Status Done(Status s) { return m_status = s; }
  kalm::gdi::Canvas* m_pCanvas = nullptr;
  SmoothingMode m_smoothing = SmoothingModeDefault;
  Status m_status = Ok;
};

}  // namespace Gdiplus
