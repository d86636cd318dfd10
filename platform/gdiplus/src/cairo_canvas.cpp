// The cairo canvases.
#include "gdiplus/cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "text_layout.h"

namespace kalm::gdi {

namespace {

// Largest image side the canvas makes (a 700 x 350 scale, an A4 page at 300 dpi fit well).
constexpr int kMaxSide = 20000;

// Argb packs 0xAARRGGBB, and cairo wants the four channels apart as 0 to 1. 0x80FF0000 becomes red
// 1, green 0, blue 0 and alpha 128/255, about 0.5. The colour goes in unmultiplied; cairo
// multiplies by alpha itself.
void SetArgb(cairo_t* cr, Argb c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        ((c >> 24) & 0xFF) / 255.0);
}

void AddStop(cairo_pattern_t* p, double at, Argb c) {
  cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                    (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
}

// Cairo's write callback, shared by the PDF stream and PngBytes. The closure is the std::string
// that collects the output, so that string has to stay at its address until cairo has stopped
// writing.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// cairo_create takes a reference of its own on the surface, and the canvas keeps the one it was
// handed. The destructor therefore drops two things, the context and then the surface.
CairoCanvas::CairoCanvas(cairo_surface_t* surface, double w, double h, double dpi, bool pdf)
    : m_surface(surface), m_cr(cairo_create(surface)), m_w(w), m_h(h), m_dpi(dpi), m_pdf(pdf) {}

// Drawing units stay width x height while the bitmap has factor times as many pixels a side: 700 x
// 350 with factor 2 gives 1400 x 700 pixels, and the scale on the context maps one onto the other.
// Returns null for sizes out of range.
std::unique_ptr<CairoCanvas> CairoCanvas::NewImage(int width, int height, double dpi, int factor) {
  // Written as !(dpi > 0) so that NaN is refused along with zero and negatives. The factor is
  // checked first because the next line divides by it.
  if (factor < 1 || factor > kMaxSide || !(dpi > 0)) return nullptr;
  // Dividing the limit instead of multiplying the side keeps the test itself from overflowing.
  // With factor 3 the largest side is 20000 / 3 = 6666, which makes 19998 pixels.
  if (width < 1 || height < 1 || width > kMaxSide / factor || height > kMaxSide / factor) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * factor, height * factor);
  auto canvas = std::unique_ptr<CairoCanvas>(new CairoCanvas(s, width, height, dpi, false));
  if (factor > 1) cairo_scale(canvas->m_cr, factor, factor);
  return canvas;
}

// The stream's string lives on the heap, so moving its unique_ptr into the canvas leaves the
// address cairo holds unchanged. At 72 dpi one drawing unit is one point.
std::unique_ptr<CairoCanvas> CairoCanvas::NewPdf(double widthPt, double heightPt) {
  auto bytes = std::make_unique<std::string>();
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(&AppendBytes, bytes.get(), widthPt, heightPt);
  // A fixed creation date keeps two renderings of one document byte-identical.
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATE_DATE, "2000-01-01T00:00:00Z");
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "kalm");
  auto canvas = std::unique_ptr<CairoCanvas>(new CairoCanvas(s, widthPt, heightPt, 72, true));
  canvas->m_pdfBytes = std::move(bytes);
  return canvas;
}

// Destroying an unfinished PDF surface makes cairo finish it and write through AppendBytes. That
// works because members, m_pdfBytes among them, are destroyed after this body has run.
CairoCanvas::~CairoCanvas() {
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

void CairoCanvas::Clear(Argb c) {
  // The save and restore bring back the caller's clip, operator and source, so clearing the whole
  // surface doesn't disturb a clip set earlier.
  cairo_save(m_cr);
  cairo_reset_clip(m_cr);
  // SOURCE replaces the pixels, alpha included. With the default OVER operator a transparent or
  // half-transparent colour would blend with the old content instead of clearing it.
  cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
  SetArgb(m_cr, c);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
}

void CairoCanvas::SetSmoothing(bool on) {
  m_smoothing = on;
  // This governs the edges of shapes. Glyph smoothing comes from the font options that go with the
  // text layout.
  cairo_set_antialias(m_cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CairoCanvas::SetClip(const RectD& r) {
  // cairo_clip intersects with the clip in force, so without the reset a second SetClip could only
  // narrow the first. cairo_clip also consumes the rectangle, leaving no path for the next shape.
  cairo_reset_clip(m_cr);
  cairo_rectangle(m_cr, r.x, r.y, r.w, r.h);
  cairo_clip(m_cr);
}

void CairoCanvas::ResetClip() { cairo_reset_clip(m_cr); }

// Sets the source for the next fill or stroke. Gradients run left to right across paint.rect and
// ignore y; one whose rect has no positive width falls back to its first colour.
void CairoCanvas::SetPaint(const Paint& paint) {
  if (paint.kind == PaintKind::Solid || !(paint.rect.w > 0)) {
    SetArgb(m_cr, paint.argb);
    return;
  }
  // The coordinates are canvas units, so this has to run under the canvas's own transform; PiePath
  // restores it before its callers get here.
  cairo_pattern_t* p = cairo_pattern_create_linear(paint.rect.x, 0, paint.rect.x + paint.rect.w, 0);
  AddStop(p, 0, paint.argb);
  AddStop(p, 1, paint.argb2);
  // For a rect from x = 10 with width 100, a tiled paint starts over at 110, so x = 115 looks like
  // x = 15. Without tiling, everything right of 110 keeps argb2 and everything left of 10 keeps
  // argb.
  cairo_pattern_set_extend(p, paint.tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_set_source(m_cr, p);
  // The context holds its own reference to the pattern, so this drops ours without ending the
  // gradient.
  cairo_pattern_destroy(p);
}

// Draws and consumes the current path, so callers build the path first. A width that is zero,
// negative or NaN is drawn as 1 unit.
void CairoCanvas::Stroke(const Pen& pen) {
  SetPaint(pen.paint);
  cairo_set_line_width(m_cr, pen.width > 0 ? pen.width : 1);
  cairo_stroke(m_cr);
}

void CairoCanvas::FillRect(const RectD& r, const Paint& paint) {
  cairo_rectangle(m_cr, r.x, r.y, r.w, r.h);
  SetPaint(paint);
  cairo_fill(m_cr);
}

void CairoCanvas::StrokeRect(const RectD& r, const Pen& pen) {
  cairo_rectangle(m_cr, r.x, r.y, r.w, r.h);
  Stroke(pen);
}

// Angles run clockwise on screen from the positive x axis, as cairo's do in a y-down space.
void CairoCanvas::PiePath(const RectD& box, double start, double sweep) {
  // An empty box adds no path, so the fill or stroke that follows draws nothing. It also keeps a
  // zero scale away from cairo, which would put the context into a lasting error state.
  if (!(box.w > 0) || !(box.h > 0)) return;
  cairo_save(m_cr);
  cairo_translate(m_cr, box.x + box.w / 2, box.y + box.h / 2);
  // The pie is built as a slice of the unit circle round the origin, and this scale stretches it
  // to the box: a 200 x 100 box gives radii 100 and 50.
  cairo_scale(m_cr, box.w / 2, box.h / 2);
  cairo_move_to(m_cr, 0, 0);
  const double a0 = Radians(start);
  const double a1 = Radians(start + sweep);
  // cairo_arc adds full turns to the end angle until it lies past the start. For start 0 and sweep
  // -90 it would draw the 270 degrees the other way round, so negative sweeps need
  // cairo_arc_negative.
  if (sweep >= 0) {
    cairo_arc(m_cr, 0, 0, 1, a0, a1);
  } else {
    cairo_arc_negative(m_cr, 0, 0, 1, a0, a1);
  }
  // The arc joined itself to the centre with a line from the move_to; closing adds the second
  // straight edge back to it.
  cairo_close_path(m_cr);
  // The path is not part of the saved state and survives the restore. Going back to the plain
  // transform before stroking keeps the pen equally wide all round, where the box's scale would
  // distort it.
  cairo_restore(m_cr);
}

void CairoCanvas::FillPie(const RectD& box, double start, double sweep, const Paint& paint) {
  PiePath(box, start, sweep);
  SetPaint(paint);
  cairo_fill(m_cr);
}

void CairoCanvas::StrokePie(const RectD& box, double start, double sweep, const Pen& pen) {
  PiePath(box, start, sweep);
  Stroke(pen);
}

// False, with no path, for fewer than two points.
bool CairoCanvas::PolygonPath(const std::vector<PointD>& points) {
  if (points.size() < 2) return false;
  cairo_move_to(m_cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cr, points[i].x, points[i].y);
  cairo_close_path(m_cr);
  return true;
}

void CairoCanvas::FillPolygon(const std::vector<PointD>& points, const Paint& paint) {
  // Too few points leave no path behind, so returning here is enough and nothing has to be cleaned
  // up.
  if (!PolygonPath(points)) return;
  SetPaint(paint);
  cairo_fill(m_cr);
}

void CairoCanvas::StrokePolygon(const std::vector<PointD>& points, const Pen& pen) {
  if (PolygonPath(points)) Stroke(pen);
}

void CairoCanvas::Line(PointD from, PointD to, const Pen& pen) {
  cairo_move_to(m_cr, from.x, from.y);
  cairo_line_to(m_cr, to.x, to.y);
  Stroke(pen);
}

// Places one layout by its logical box: at is the box's near edge, middle or far edge on either
// axis. A box of 80 x 20 at (100, 50) with Center and Far starts at x = 60, y = 30.
void CairoCanvas::Text(const std::wstring& text, const FontSpec& font, PointD at, Align h, Align v, Argb colour) {
  PangoLayout* layout = detail::MakeLayout(m_cr, text, font, m_dpi);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  // Pango counts in units of 1/PANGO_SCALE; dividing as doubles keeps the fractions that centring
  // needs.
  const double w = static_cast<double>(logical.width) / PANGO_SCALE;
  const double ht = static_cast<double>(logical.height) / PANGO_SCALE;
  const double x = h == Align::Near ? at.x : h == Align::Center ? at.x - w / 2 : at.x - w;
  const double y = v == Align::Near ? at.y : v == Align::Center ? at.y - ht / 2 : at.y - ht;
  SetArgb(m_cr, colour);
  // The logical box may not begin at the layout's origin, so its offset is taken off to put the
  // box, not the origin, at x and y.
  cairo_move_to(m_cr, x - static_cast<double>(logical.x) / PANGO_SCALE, y - static_cast<double>(logical.y) / PANGO_SCALE);
  pango_cairo_show_layout(m_cr, layout);
  // Showing a layout doesn't consume the current point set by the move above; dropping it keeps it
  // out of the next shape's path.
  cairo_new_path(m_cr);
  g_object_unref(layout);
}

// Stretches the picture to fill r, without keeping its proportions: 200 x 100 pixels into 50 x 50
// units scale by 0.25 and 0.5.
void CairoCanvas::Image(const RectD& r, const Picture& picture, const std::wstring&) {
  if (picture.width < 1 || picture.height < 1 || !(r.w > 0) || !(r.h > 0)) return;
  // Cairo wraps the pixels without copying them, so the picture has to hold width x height
  // premultiplied values. The const_cast serves cairo's signature; the surface is used here as a
  // source and not drawn on.
  cairo_surface_t* img = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels.data())), CAIRO_FORMAT_ARGB32,
      picture.width, picture.height, picture.width * 4);
  cairo_save(m_cr);
  cairo_rectangle(m_cr, r.x, r.y, r.w, r.h);
  // Narrows the clip within the saved state, so a clip set through SetClip still holds and comes
  // back afterwards.
  cairo_clip(m_cr);
  cairo_translate(m_cr, r.x, r.y);
  cairo_scale(m_cr, r.w / picture.width, r.h / picture.height);
  cairo_set_source_surface(m_cr, img, 0, 0);
  // The filter belongs to the source pattern, so it can be set only once the picture has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
  cairo_surface_destroy(img);
}

void CairoCanvas::NextPage(double widthPt, double heightPt) {
  if (!m_pdf) return;
  // The order matters: show_page closes the page at its old size, and the new size has to be set
  // before anything is drawn on the next one.
  cairo_show_page(m_cr);
  cairo_pdf_surface_set_size(m_surface, widthPt, heightPt);
  m_w = widthPt;
  m_h = heightPt;
}

// Works once. It gives the string away or drops it, so a second call returns false, and bytes is
// left alone on failure.
bool CairoCanvas::FinishPdf(std::string& bytes) {
  if (!m_pdf || !m_pdfBytes) return false;
  cairo_show_page(m_cr);
  cairo_surface_finish(m_surface);
  // Checked after finishing, because cairo writes the end of the document then and errors can
  // still turn up.
  const bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS && cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
  if (ok) bytes = std::move(*m_pdfBytes);
  m_pdfBytes.reset();
  return ok;
}

std::string CairoCanvas::PngBytes() {
  std::string bytes;
  if (m_pdf) return bytes;
  cairo_surface_flush(m_surface);
  // A failed write may have appended part of a file already, so it is thrown away and the caller
  // sees an empty string.
  if (cairo_surface_write_to_png_stream(m_surface, &AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
  return bytes;
}

// Gives the same pixels as PngBytes through libpng's simplified writer, whose fast flag trades
// file size for speed. Empty for a PDF canvas or on failure.
std::string CairoCanvas::FastPngBytes() {
  std::string bytes;
  if (m_pdf) return bytes;
  cairo_surface_flush(m_surface);
  const int width = cairo_image_surface_get_width(m_surface);
  const int height = cairo_image_surface_get_height(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  if (width < 1 || height < 1 || data == nullptr) return bytes;
  // Not premultiplied, rounded as cairo's own PNG writer does, so a reader gets the same
  // pixels from either file.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Rows are found by stride, which may exceed width x 4, whereas the output rows are packed. A
    // pixel is a native-endian 0xAARRGGBB word, so shifts pick the channels on either byte order.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint8_t* out = &rgba[static_cast<std::size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      if (a == 255) {  // opaque, the most of a picture: nothing to divide
        out[0] = static_cast<std::uint8_t>(p >> 16);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p);
        out[3] = 255;
        continue;
      }
      // Adding a / 2 rounds to the nearest value: c = 64 at a = 128 gives (16320 + 64) / 128 =
      // 128. Premultiplied channels don't exceed a, so the result fits a byte; a = 0 was handled
      // above and can't divide here.
      auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
      out[0] = un((p >> 16) & 0xFF);
      out[1] = un((p >> 8) & 0xFF);
      out[2] = un(p & 0xFF);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);  // one pass, into room enough
  bytes.resize(size);
  // On success size has changed from the room offered to the bytes written, and the string is cut
  // to that.
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    bytes.resize(size);
  } else {
    bytes.clear();
  }
  png_image_free(&image);
  return bytes;
}

// Coordinates are bitmap pixels, not drawing units: with factor 2, unit (10, 5) begins at pixel
// (20, 10). Returns the colour unmultiplied; 0 stands for a point outside or a PDF canvas as well
// as for a fully transparent pixel.
Argb CairoCanvas::PixelAt(int x, int y) {
  if (m_pdf || x < 0 || y < 0 || x >= cairo_image_surface_get_width(m_surface) ||
      y >= cairo_image_surface_get_height(m_surface)) {
    return 0;
  }
  cairo_surface_flush(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  const auto p = *reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4);
  const std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  auto un = [a](std::uint32_t c) { return (c * 255 + a / 2) / a; };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// Copies the pixels still premultiplied, the form Image expects, so the result can be drawn on
// another canvas as it is. A PDF canvas gives an empty picture.
Picture CairoCanvas::ToPicture() {
  Picture pic;
  if (m_pdf) return pic;
  cairo_surface_flush(m_surface);
  pic.width = cairo_image_surface_get_width(m_surface);
  pic.height = cairo_image_surface_get_height(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  pic.pixels.resize(static_cast<std::size_t>(pic.width) * pic.height);
  for (int y = 0; y < pic.height; ++y) {
    std::memcpy(&pic.pixels[static_cast<std::size_t>(y) * pic.width], data + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(pic.width) * 4);
  }
  return pic;
}

}  // namespace kalm::gdi
