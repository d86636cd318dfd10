// The cairo canvases: an image of w x h pixels at a resolution, and a PDF document whose
// device units are points (72 per inch), one canvas page after the other.
#pragma once

#include <memory>
#include <string>

#include "gdiplus/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace kalm::gdi {

class CairoCanvas : public Canvas {
 public:
  // A white-less (transparent) image; null for a size outside 1..20000 pixels. With a
  // factor above 1 the image has factor times as many pixels each way while the canvas
  // keeps width x height device units (a sharper picture of the same drawing).
  static std::unique_ptr<CairoCanvas> NewImage(int width, int height, double dpi = 96, int factor = 1);
  // A PDF document with a first page of that size in points.
  static std::unique_ptr<CairoCanvas> NewPdf(double widthPt, double heightPt);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  double Dpi() const override { return m_dpi; }
  double Width() const override { return m_w; }
  double Height() const override { return m_h; }

  void Clear(Argb c) override;
  void SetSmoothing(bool on) override;
  bool Smoothing() const override { return m_smoothing; }
  void SetClip(const RectD& r) override;
  void ResetClip() override;
  void FillRect(const RectD& r, const Paint& paint) override;
  void StrokeRect(const RectD& r, const Pen& pen) override;
  void FillPie(const RectD& box, double start, double sweep, const Paint& paint) override;
  void StrokePie(const RectD& box, double start, double sweep, const Pen& pen) override;
  void FillPolygon(const std::vector<PointD>& points, const Paint& paint) override;
  void StrokePolygon(const std::vector<PointD>& points, const Pen& pen) override;
  void Line(PointD from, PointD to, const Pen& pen) override;
  void Text(const std::wstring& text, const FontSpec& font, PointD at, Align h, Align v, Argb colour) override;
  void Image(const RectD& r, const Picture& picture, const std::wstring& source) override;

  bool IsPdf() const noexcept { return m_pdf; }
  // PDF: ends the current page and starts the next of that size.
  void NextPage(double widthPt, double heightPt);
  // PDF: ends the document; false when cairo failed. The canvas draws nothing afterwards.
  bool FinishPdf(std::string& bytes);
  // Image: the PNG file's bytes (empty when encoding failed).
  std::string PngBytes();
  // Image: the same pixels as a PNG file encoded for speed over size, for files that are
  // read back soon (temporary bitmaps).
  std::string FastPngBytes();
  // Image: the pixel at (x, y) of the image (not device units), not premultiplied, as
  // 0xAARRGGBB.
  Argb PixelAt(int x, int y);
  // Image: its pixels, to be drawn on another canvas.
  Picture ToPicture();

 private:
  CairoCanvas(cairo_surface_t* surface, double w, double h, double dpi, bool pdf);
  void SetPaint(const Paint& paint);
  void Stroke(const Pen& pen);
  void PiePath(const RectD& box, double start, double sweep);
  bool PolygonPath(const std::vector<PointD>& points);

  cairo_surface_t* m_surface;
  cairo_t* m_cr;
  double m_w;
  double m_h;
  double m_dpi;
  bool m_pdf;
  bool m_smoothing = true;
  std::unique_ptr<std::string> m_pdfBytes;
};

}  // namespace kalm::gdi
