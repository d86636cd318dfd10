// The recording canvas.
#include "gdiplus/recording_canvas.h"

#include "gdiplus/fonts.h"

namespace kalm::gdi {

// Stamps the current smoothing and clip on the new entry, so later state changes leave recorded
// primitives alone. Callers fill in the returned reference at once, before another entry is
// appended.
Primitive& RecordingCanvas::Add(PrimitiveKind kind) {
  Primitive& p = m_list.emplace_back();
  p.kind = kind;
  p.smoothing = m_smoothing;
  p.clipped = m_clipped;
  p.clip = m_clip;
  return p;
}

// Goes through Add as well, so a clear also carries the clip in force.
void RecordingCanvas::Clear(Argb c) { Add(PrimitiveKind::Clear).paint = Paint::Solid(c); }

void RecordingCanvas::FillRect(const RectD& r, const Paint& paint) {
  Primitive& p = Add(PrimitiveKind::FillRect);
  p.rect = r;
  p.paint = paint;
}

void RecordingCanvas::StrokeRect(const RectD& r, const Pen& pen) {
  Primitive& p = Add(PrimitiveKind::StrokeRect);
  p.rect = r;
  p.paint = pen.paint;
  p.penWidth = pen.width;
}

// The angles are recorded as passed, neither normalised nor range-checked.
void RecordingCanvas::FillPie(const RectD& box, double start, double sweep, const Paint& paint) {
  Primitive& p = Add(PrimitiveKind::FillPie);
  p.rect = box;
  p.start = start;
  p.sweep = sweep;
  p.paint = paint;
}

void RecordingCanvas::StrokePie(const RectD& box, double start, double sweep, const Pen& pen) {
  Primitive& p = Add(PrimitiveKind::StrokePie);
  p.rect = box;
  p.start = start;
  p.sweep = sweep;
  p.paint = pen.paint;
  p.penWidth = pen.width;
}

// No closing point is added to the list; the kind alone marks it as a polygon.
void RecordingCanvas::FillPolygon(const std::vector<PointD>& points, const Paint& paint) {
  Primitive& p = Add(PrimitiveKind::FillPolygon);
  p.points = points;
  p.paint = paint;
}

void RecordingCanvas::StrokePolygon(const std::vector<PointD>& points, const Pen& pen) {
  Primitive& p = Add(PrimitiveKind::StrokePolygon);
  p.points = points;
  p.paint = pen.paint;
  p.penWidth = pen.width;
}

void RecordingCanvas::Line(PointD from, PointD to, const Pen& pen) {
  Primitive& p = Add(PrimitiveKind::Line);
  // A line has no fields of its own: its ends are points[0] and points[1], in drawing order.
  p.points = {from, to};
  p.paint = pen.paint;
  p.penWidth = pen.width;
}

// Records both the requested and the resolved family, and the size in points and in device units
// at m_dpi. The anchor and alignments are stored unapplied; extent is kept beside them and does
// not shift the anchor.
void RecordingCanvas::Text(const std::wstring& text, const FontSpec& font, PointD at, Align h, Align v, Argb colour) {
  Primitive& p = Add(PrimitiveKind::Text);
  p.text = text;
  p.family = font.family;
  p.resolvedFamily = ResolvedFamily(font);
  p.pt = font.pt;
  p.px = PointsToDevice(font.pt, m_dpi);
  p.bold = font.bold;
  p.italic = font.italic;
  p.anchor = at;
  p.hAlign = h;
  p.vAlign = v;
  p.paint = Paint::Solid(colour);
  p.extent = MeasureText(text, font);
}

// The picture's pixels are ignored; just the target rectangle and the source text are recorded.
void RecordingCanvas::Image(const RectD& r, const Picture&, const std::wstring& source) {
  Primitive& p = Add(PrimitiveKind::Image);
  p.rect = r;
  p.source = source;
}

}  // namespace kalm::gdi
