// The cairo canvas: what lands on which pixels, checked against the geometry asked for.
#include "gdiplus/cairo_canvas.h"

#include <gtest/gtest.h>

#include <string>

using kalm::gdi::Argb;
using kalm::gdi::CairoCanvas;
using kalm::gdi::Paint;

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kRed = 0xFFFF3232;
constexpr Argb kGreen = 0xFF32FF32;
constexpr Argb kYellow = 0xFFFFFF32;

int Channel(Argb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Each of r, g, b within tol of the expected colour.
bool Near(Argb got, Argb want, int tol) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(Channel(got, shift) - Channel(want, shift)) > tol) return false;
  }
  return true;
}

struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink InkOf(CairoCanvas& c) {
  Ink ink;
  for (int y = 0; y < static_cast<int>(c.Height()); ++y) {
    for (int x = 0; x < static_cast<int>(c.Width()); ++x) {
      if (c.PixelAt(x, y) != kWhite) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

}  // namespace

TEST(CairoCanvas, APieFromZeroSweepingMinus90FillsItsUpperRightQuadrantOnly) {
  auto c = CairoCanvas::NewImage(40, 40);
  c->Clear(kWhite);
  c->FillPie({0, 0, 40, 40}, 0, -90, Paint::Solid(kRed));
  // Angles turn clockwise on screen: from 3 o'clock back to 12 o'clock is the upper right.
  EXPECT_EQ(c->PixelAt(30, 10), kRed);
  EXPECT_EQ(c->PixelAt(10, 10), kWhite);
  EXPECT_EQ(c->PixelAt(10, 30), kWhite);
  EXPECT_EQ(c->PixelAt(30, 30), kWhite);
  // The box's corner lies outside the circle.
  EXPECT_EQ(c->PixelAt(39, 0), kWhite);

  c->Clear(kWhite);
  c->FillPie({0, 0, 40, 40}, 0, 90, Paint::Solid(kRed));  // positive: the lower right
  EXPECT_EQ(c->PixelAt(30, 30), kRed);
  EXPECT_EQ(c->PixelAt(30, 10), kWhite);
}

TEST(CairoCanvas, AGradientSegmentRunsFromItsLeftColourToItsRightAndTiles) {
  auto c = CairoCanvas::NewImage(700, 50);
  c->Clear(kWhite);
  // The scale's first segment: x 85 to 300, green to yellow, repeating beyond it.
  const Paint green = Paint::Gradient({85, 10, 215, 30}, kGreen, kYellow, true);
  c->FillRect({85, 10, 215, 30}, green);
  EXPECT_TRUE(Near(c->PixelAt(85, 20), kGreen, 3)) << std::hex << c->PixelAt(85, 20);
  EXPECT_TRUE(Near(c->PixelAt(299, 20), kYellow, 3)) << std::hex << c->PixelAt(299, 20);
  // Halfway: the mean of the two, red 0x32..0xFF gives 0x98.
  EXPECT_NEAR(Channel(c->PixelAt(192, 20), 16), (0x32 + 0xFF) / 2, 3);
  c->FillRect({300, 10, 50, 30}, green);  // beyond the rectangle: green again
  EXPECT_TRUE(Near(c->PixelAt(301, 20), kGreen, 3)) << std::hex << c->PixelAt(301, 20);
  const Paint padded = Paint::Gradient({85, 10, 215, 30}, kGreen, kYellow, false);
  c->FillRect({300, 10, 50, 30}, padded);  // without tiling the end colour goes on
  EXPECT_TRUE(Near(c->PixelAt(340, 20), kYellow, 3));
}

TEST(CairoCanvas, TextAnchorsNearCentreAndFarAtThePoint) {
  const kalm::gdi::FontSpec font{L"Arial", 20, true, false};
  struct Case {
    kalm::gdi::Align h;
    kalm::gdi::Align v;
  };
  const Case cases[] = {{kalm::gdi::Align::Near, kalm::gdi::Align::Near},
                        {kalm::gdi::Align::Center, kalm::gdi::Align::Center},
                        {kalm::gdi::Align::Far, kalm::gdi::Align::Far}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.h));
    auto c = CairoCanvas::NewImage(400, 200);
    c->Clear(kWhite);
    c->Text(L"HHHH", font, {200, 100}, k.h, k.v, 0xFF000000);
    const Ink ink = InkOf(*c);
    ASSERT_GE(ink.right, 0);
    // Capitals: the ink spans most of the line's logical box, so a few pixels of bearing
    // and line gap are the tolerance.
    if (k.h == kalm::gdi::Align::Near) {
      EXPECT_NEAR(ink.left, 200, 4);
      EXPECT_GT(ink.top, 100);
      EXPECT_LT(ink.top, 110);
    } else if (k.h == kalm::gdi::Align::Center) {
      EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 2);
      EXPECT_LT(ink.top, 100);
      EXPECT_GT(ink.bottom, 100);
    } else {
      EXPECT_NEAR(ink.right, 200, 4);
      EXPECT_LT(ink.bottom, 100);
      EXPECT_GT(ink.bottom, 88);
    }
  }
}

TEST(CairoCanvas, ClipsAndTheSameDrawingGivesTheSameBytes) {
  auto draw = [] {
    auto c = CairoCanvas::NewImage(100, 60);
    c->Clear(kWhite);
    c->SetClip({10, 10, 20, 20});
    c->FillRect({0, 0, 100, 60}, Paint::Solid(kRed));
    c->ResetClip();
    c->Text(L"Wärme ≥ 250 m²", {L"Arial", 9, false, false}, {35, 30}, kalm::gdi::Align::Near,
            kalm::gdi::Align::Near, 0xFF000000);
    return c;
  };
  auto a = draw();
  EXPECT_EQ(a->PixelAt(15, 15), kRed);
  EXPECT_EQ(a->PixelAt(5, 5), kWhite);
  EXPECT_EQ(a->PixelAt(31, 15), kWhite);
  const std::string png = a->PngBytes();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(draw()->PngBytes(), png);
}

TEST(CairoCanvas, APdfDocumentHoldsItsPages) {
  auto pdf = CairoCanvas::NewPdf(595, 842);
  ASSERT_TRUE(pdf->IsPdf());
  EXPECT_EQ(pdf->Dpi(), 72);
  pdf->Text(L"Seite 1", {L"Arial", 12, false, false}, {50, 50}, kalm::gdi::Align::Near, kalm::gdi::Align::Near, 0xFF000000);
  pdf->NextPage(842, 595);
  EXPECT_EQ(pdf->Width(), 842);
  std::string bytes;
  ASSERT_TRUE(pdf->FinishPdf(bytes));
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
  EXPECT_FALSE(pdf->FinishPdf(bytes));  // once only
}

TEST(CairoCanvas, RefusesImpossibleSizes) {
  EXPECT_EQ(CairoCanvas::NewImage(0, 10), nullptr);
  EXPECT_EQ(CairoCanvas::NewImage(10, 20001), nullptr);
  EXPECT_EQ(CairoCanvas::NewImage(10, 10, 0), nullptr);
}
