// The GDI+ subset on the recording canvas: the efficiency scale's colour bar, pies, marker
// and labels drawn with the scale's own calls and numbers (fitted 700 x 350 design space,
// so sx = sy = 1 and the base font size s = sy x 11 pt); and bad arguments giving a status.
#include "gdiplus/gdiplus.h"

#include <gtest/gtest.h>

#include "gdiplus/recording_canvas.h"

using namespace Gdiplus;
using kalm::gdi::Primitive;
using kalm::gdi::PrimitiveKind;

namespace {

// Drives the GDI+ classes against a canvas that records each drawing call instead of painting it,
// then compares the recorded primitives with the arguments given. Calls pass from Graphics through
// the DC's handle to the canvas, and pens, brushes, fonts and formats end up as plain values in
// the record. Failing calls are judged by their returned status and by the record staying empty.
// The fixture keeps GDI+ started for as long as its tests draw.
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kBlack = 0xFF000000;
constexpr ARGB kRed = 0xFFFF3232;
constexpr ARGB kGreen = 0xFF32FF32;
constexpr ARGB kYellow = 0xFFFFFF32;

class ScaleDrawing : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok); }
  void TearDown() override { GdiplusShutdown(token); }

  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  // Declared before dc, which takes its address: members are initialised in declaration order and
  // destroyed in reverse.
  kalm::gdi::RecordingCanvas canvas{700, 350, 96};
  CDC dc{&canvas};
};

}  // namespace

TEST_F(ScaleDrawing, BandsGradientsPiesMarkerAndLabelsAreRecordedInDeviceUnits) {
  Graphics g(dc.GetSafeHdc());
  ASSERT_EQ(g.GetLastStatus(), Ok);
  EXPECT_EQ(g.SetPageUnit(UnitPixel), Ok);
  EXPECT_EQ(g.SetSmoothingMode(SmoothingModeHighQuality), Ok);
  EXPECT_EQ(g.Clear(Color(kWhite)), Ok);

  // Upper band, first segment: framed with a pen of its own gradient, then filled.
  LinearGradientBrush verlauf(RectF(85, 100, 215, 30), Color(kGreen), Color(kYellow), 0);
  EXPECT_EQ(verlauf.SetWrapMode(WrapModeTile), Ok);
  // The pen takes its paint from the brush, so the outline is recorded as a gradient too, not as a
  // single colour.
  Pen rand(&verlauf, 1);
  EXPECT_EQ(g.DrawRectangle(&rand, 85, 100, 215, 30), Ok);
  EXPECT_EQ(g.FillRectangle(&verlauf, 85, 100, 215, 30), Ok);
  // The right end: a red pie from 0 sweeping -90.
  SolidBrush rot{Color(kRed)};
  EXPECT_EQ(g.FillPie(&rot, 605, 100, 20, 20, 0, -90), Ok);
  // A marker head below the bar at x 300.
  SolidBrush schwarz{Color(kBlack)};
  const PointF kopf[] = {{300, 180}, {305, 190}, {300, 186}, {295, 190}};
  EXPECT_EQ(g.FillPolygon(&schwarz, kopf, 4), Ok);
  // The class letters without smoothing, then a tick label centred at a point.
  EXPECT_EQ(g.SetSmoothingMode(SmoothingModeNone), Ok);
  Font klasse(L"Arial", 1.2f * 11, FontStyleBold);
  StringFormat mitte;
  mitte.SetAlignment(StringAlignmentCenter);
  mitte.SetLineAlignment(StringAlignmentCenter);
  // A length of -1 means the text runs to its terminating null. Centring on both axes makes the
  // point the middle of the label.
  EXPECT_EQ(g.DrawString(L"A+", -1, &klasse, PointF(92, 115), &mitte, &schwarz), Ok);
  g.SetSmoothingMode(SmoothingModeHighQuality);
  Font label(L"Arial", 11, FontStyleBold);
  StringFormat rechts;
  rechts.SetAlignment(StringAlignmentFar);
  EXPECT_EQ(g.DrawString(L"≥250", -1, &label, PointF(625, 132), &rechts, &schwarz), Ok);

  const auto& p = canvas.Primitives();
  // One clear, one outline, one rectangle, one pie, one polygon and two texts. Setting the page
  // unit or the smoothing mode records nothing, so the indices below follow the drawing calls
  // alone.
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[0].kind, PrimitiveKind::Clear);
  EXPECT_EQ(p[0].paint.argb, kWhite);

  EXPECT_EQ(p[1].kind, PrimitiveKind::StrokeRect);
  EXPECT_EQ(p[1].paint.kind, kalm::gdi::PaintKind::Gradient);  // pen from brush
  EXPECT_EQ(p[1].penWidth, 1);
  EXPECT_EQ(p[2].kind, PrimitiveKind::FillRect);
  EXPECT_EQ(p[2].rect.x, 85);
  EXPECT_EQ(p[2].rect.w, 215);
  EXPECT_EQ(p[2].paint.argb, kGreen);
  EXPECT_EQ(p[2].paint.argb2, kYellow);
  EXPECT_EQ(p[2].paint.rect.x, 85);
  EXPECT_EQ(p[2].paint.rect.w, 215);
  EXPECT_TRUE(p[2].paint.tile);

  EXPECT_EQ(p[3].kind, PrimitiveKind::FillPie);
  EXPECT_EQ(p[3].rect.x, 605);
  EXPECT_EQ(p[3].rect.y, 100);
  EXPECT_EQ(p[3].start, 0);
  EXPECT_EQ(p[3].sweep, -90);
  EXPECT_EQ(p[3].paint.argb, kRed);

  ASSERT_EQ(p[4].points.size(), 4u);
  EXPECT_EQ(p[4].points[1].x, 305);
  EXPECT_EQ(p[4].points[2].y, 186);
  EXPECT_TRUE(p[4].smoothing);

  EXPECT_EQ(p[5].text, L"A+");
  // Smoothing is recorded as it stood at the call, so switching it back on afterwards does not
  // alter this entry.
  EXPECT_FALSE(p[5].smoothing);
  EXPECT_EQ(p[5].hAlign, kalm::gdi::Align::Center);
  EXPECT_EQ(p[5].vAlign, kalm::gdi::Align::Center);
  EXPECT_NEAR(p[5].pt, 13.2, 1e-5);
  // 13.2 pt x 96 / 72 = 17.6 px. The tolerance is needed because 1.2f is a float.
  EXPECT_NEAR(p[5].px, 13.2 * 96 / 72, 1e-4);  // points on the DC's 96 dpi

  EXPECT_EQ(p[6].text, L"≥250");
  EXPECT_EQ(p[6].family, L"Arial");
  // The requested family is kept beside the one actually used, so a substitution stays visible in
  // the record.
  EXPECT_EQ(p[6].resolvedFamily, L"Liberation Sans");
  EXPECT_TRUE(p[6].bold);
  EXPECT_EQ(p[6].anchor.x, 625);
  EXPECT_EQ(p[6].anchor.y, 132);
  EXPECT_EQ(p[6].hAlign, kalm::gdi::Align::Far);
  // Only the horizontal alignment was set to far; the vertical one keeps its default, which puts
  // the top of the text at y 132.
  EXPECT_EQ(p[6].vAlign, kalm::gdi::Align::Near);
  EXPECT_GT(p[6].extent.width, 0);
}

// An object that fails to construct keeps its status, and a drawing call given that object returns
// the same status: the slanted gradient yields NotImplemented, the unknown font
// FontFamilyNotFound. Null pointers, NaN and a polygon of two points are refused by the call
// itself.
TEST_F(ScaleDrawing, BadArgumentsGiveAStatusAndDrawNothing) {
  Graphics g(dc.GetSafeHdc());
  SolidBrush schwarz{Color(kBlack)};
  Pen stift{Color(kBlack), 1};
  Font unbekannt(L"Comic Sans MS", 11);
  EXPECT_EQ(unbekannt.GetLastStatus(), FontFamilyNotFound);
  Font null(L"Arial", 0);
  EXPECT_EQ(null.GetLastStatus(), InvalidParameter);
  LinearGradientBrush schraeg(RectF(0, 0, 10, 10), Color(kGreen), Color(kRed), 45);
  EXPECT_EQ(schraeg.GetLastStatus(), NotImplemented);
  LinearGradientBrush leer(RectF(0, 0, 0, 10), Color(kGreen), Color(kRed), 0);
  EXPECT_EQ(leer.GetLastStatus(), InvalidParameter);
  const PointF zwei[] = {{0, 0}, {1, 1}};

  EXPECT_EQ(g.FillRectangle(nullptr, 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(g.FillRectangle(&schraeg, 0, 0, 1, 1), NotImplemented);
  EXPECT_EQ(g.FillRectangle(&schwarz, std::numeric_limits<REAL>::quiet_NaN(), 0, 1, 1), InvalidParameter);
  EXPECT_EQ(g.FillPolygon(&schwarz, zwei, 2), InvalidParameter);
  EXPECT_EQ(g.DrawPie(nullptr, 0, 0, 1, 1, 0, 90), InvalidParameter);
  EXPECT_EQ(g.DrawString(L"x", -1, &unbekannt, PointF(0, 0), nullptr, &schwarz), FontFamilyNotFound);
  EXPECT_EQ(g.DrawString(nullptr, -1, &null, PointF(0, 0), nullptr, &schwarz), InvalidParameter);
  EXPECT_EQ(g.SetPageUnit(UnitMillimeter), NotImplemented);
  EXPECT_TRUE(canvas.Primitives().empty());
  // A valid call after all the refused ones still draws, so earlier errors do not block the
  // Graphics object.
  EXPECT_EQ(g.DrawLine(&stift, 0, 0, 5, 5), Ok);
  EXPECT_EQ(canvas.Primitives().size(), 1u);

  // Without a DC the object is unusable from the start, and later calls repeat its status.
  Graphics ohne(static_cast<HDC>(nullptr));
  EXPECT_EQ(ohne.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(ohne.Clear(Color(kWhite)), InvalidParameter);
  CDC leererDc;
  EXPECT_EQ(leererDc.GetSafeHdc(), nullptr);

  ULONG_PTR t = 0;
  GdiplusStartupInput v2;
  v2.GdiplusVersion = 2;
  EXPECT_EQ(GdiplusStartup(&t, &v2, nullptr), UnsupportedGdiplusVersion);
  EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
}

TEST(GdiplusColor, ArgbAndColorRef) {
  EXPECT_EQ(Color(0x32, 0xFF, 0x32).GetValue(), kGreen);
  Color c;
  // RGB(0xF0, 0xE0, 0xD0) is 0x00D0E0F0, so red and blue change places on the way to ARGB, and the
  // alpha becomes 0xFF.
  c.SetFromCOLORREF(RGB(0xF0, 0xE0, 0xD0));  // COLORREF keeps red in its low byte
  EXPECT_EQ(c.GetValue(), 0xFFF0E0D0u);
  EXPECT_EQ(Color(0x80, 1, 2, 3).GetA(), 0x80);
}

TEST(GdiplusFont, PixelSizesBecomePointsAtTheDcsResolution) {
  Font px(L"Arial", 16, FontStyleItalic, UnitPixel);
  const kalm::gdi::FontSpec at96 = px.Spec(96);
  EXPECT_DOUBLE_EQ(at96.pt, 12);  // 16 px x 72 / 96
  EXPECT_TRUE(at96.italic);
  EXPECT_FALSE(at96.bold);
  // A size given in points does not depend on the resolution: 10 pt stays 10 at 300 dpi, whereas a
  // pixel size needs the dpi to be converted.
  EXPECT_DOUBLE_EQ(Font(L"Times New Roman", 10).Spec(300).pt, 10);
}
