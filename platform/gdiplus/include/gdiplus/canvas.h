// The drawing surface under CDC and Graphics: primitives in device units (pixels of the
// canvas's resolution; points on a PDF page), with three back-ends: a cairo image, a cairo
// PDF document and a recording for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kalm::gdi {

using Argb = std::uint32_t;

struct PointD {
  double x = 0;
  double y = 0;
};

struct RectD {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
};

enum class PaintKind { Solid, Gradient };

// A solid colour, or a horizontal two-colour gradient over a rectangle, from 'argb' at its
// left edge to 'argb2' at its right; 'tile' repeats it beyond the rectangle, else the end
// colours continue.
struct Paint {
  PaintKind kind = PaintKind::Solid;
  Argb argb = 0xFF000000;
  Argb argb2 = 0xFF000000;
  RectD rect;
  bool tile = false;

  static Paint Solid(Argb c) { return Paint{PaintKind::Solid, c, c, {}, false}; }
  static Paint Gradient(const RectD& r, Argb from, Argb to, bool tile) {
    return Paint{PaintKind::Gradient, from, to, r, tile};
  }
};

struct Pen {
  Paint paint;
  double width = 1;
};

// A font as it is asked for: a family the project knows (Arial, Times New Roman, Courier
// New, or a Liberation family), a size in points, bold and italic.
struct FontSpec {
  std::wstring family = L"Arial";
  double pt = 10;
  bool bold = false;
  bool italic = false;
};

enum class Align { Near, Center, Far };

struct TextExtent {
  double width = 0;   // device units
  double height = 0;  // one line's logical height
};

// A decoded picture: premultiplied ARGB rows as cairo keeps them.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Device units per inch: the pixel resolution of an image, 72 for PDF points.
  virtual double Dpi() const = 0;
  // The drawable size in device units.
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  virtual void Clear(Argb c) = 0;
  virtual void SetSmoothing(bool on) = 0;
  virtual bool Smoothing() const = 0;
  // Later primitives are clipped to the rectangle until ResetClip.
  virtual void SetClip(const RectD& r) = 0;
  virtual void ResetClip() = 0;

  virtual void FillRect(const RectD& r, const Paint& paint) = 0;
  virtual void StrokeRect(const RectD& r, const Pen& pen) = 0;
  // The pie of the ellipse in box from start sweeping sweep degrees, clockwise on screen;
  // a negative sweep turns the other way.
  virtual void FillPie(const RectD& box, double start, double sweep, const Paint& paint) = 0;
  virtual void StrokePie(const RectD& box, double start, double sweep, const Pen& pen) = 0;
  virtual void FillPolygon(const std::vector<PointD>& points, const Paint& paint) = 0;
  virtual void StrokePolygon(const std::vector<PointD>& points, const Pen& pen) = 0;
  virtual void Line(PointD from, PointD to, const Pen& pen) = 0;
  // One line of text anchored at the point: h near puts its left edge there, centre its
  // middle, far its right edge; v near its top, centre its middle, far its bottom.
  virtual void Text(const std::wstring& text, const FontSpec& font, PointD at, Align h, Align v, Argb colour) = 0;
  virtual void Image(const RectD& r, const Picture& picture, const std::wstring& source) = 0;

  TextExtent MeasureText(const std::wstring& text, const FontSpec& font) const;
};

}  // namespace kalm::gdi
