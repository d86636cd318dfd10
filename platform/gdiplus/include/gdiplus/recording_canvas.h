// A canvas that draws nothing and keeps every primitive in device units, for tests: what a
// drawing asked for can be checked against the numbers it must hit.
#pragma once

#include <string>
#include <vector>

#include "gdiplus/canvas.h"

namespace kalm::gdi {

enum class PrimitiveKind { Clear, FillRect, StrokeRect, FillPie, StrokePie, FillPolygon, StrokePolygon, Line, Text, Image };

struct Primitive {
  PrimitiveKind kind = PrimitiveKind::Clear;
  RectD rect;                  // rectangles, pie boxes, image frames
  double start = 0;            // pies, degrees
  double sweep = 0;
  std::vector<PointD> points;  // polygons; a line's two ends
  Paint paint;                 // fills and the clear colour; a pen's paint
  double penWidth = 0;         // strokes and lines
  bool smoothing = true;
  bool clipped = false;
  RectD clip;
  // Text: as asked and as the font set draws it.
  std::wstring text;
  std::wstring family;
  std::wstring resolvedFamily;
  double pt = 0;
  double px = 0;
  bool bold = false;
  bool italic = false;
  PointD anchor;
  Align hAlign = Align::Near;
  Align vAlign = Align::Near;
  TextExtent extent;  // the line's measured size
  std::wstring source;  // an image's path
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(double width, double height, double dpi = 96) : m_w(width), m_h(height), m_dpi(dpi) {}

  double Dpi() const override { return m_dpi; }
  double Width() const override { return m_w; }
  double Height() const override { return m_h; }

  void Clear(Argb c) override;
  void SetSmoothing(bool on) override { m_smoothing = on; }
  bool Smoothing() const override { return m_smoothing; }
  void SetClip(const RectD& r) override {
    m_clipped = true;
    m_clip = r;
  }
  void ResetClip() override { m_clipped = false; }

  void FillRect(const RectD& r, const Paint& paint) override;
  void StrokeRect(const RectD& r, const Pen& pen) override;
  void FillPie(const RectD& box, double start, double sweep, const Paint& paint) override;
  void StrokePie(const RectD& box, double start, double sweep, const Pen& pen) override;
  void FillPolygon(const std::vector<PointD>& points, const Paint& paint) override;
  void StrokePolygon(const std::vector<PointD>& points, const Pen& pen) override;
  void Line(PointD from, PointD to, const Pen& pen) override;
  void Text(const std::wstring& text, const FontSpec& font, PointD at, Align h, Align v, Argb colour) override;
  void Image(const RectD& r, const Picture& picture, const std::wstring& source) override;

  const std::vector<Primitive>& Primitives() const noexcept { return m_list; }
  void Reset() { m_list.clear(); }

 private:
  Primitive& Add(PrimitiveKind kind);

  double m_w;
  double m_h;
  double m_dpi;
  bool m_smoothing = true;
  bool m_clipped = false;
  RectD m_clip;
  std::vector<Primitive> m_list;
};

}  // namespace kalm::gdi
