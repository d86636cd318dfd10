// Picture decoding: our BMP reader on hand-made files, PNG and JPEG through their
// libraries, and the limits on pictures from outside.
#include "gdiplus/picture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gdiplus/cairo_canvas.h"

using kalm::gdi::Picture;

namespace {

// Appends the low n bytes of v, least significant first, as BMP headers store numbers: v = 62 with
// n = 4 gives 3E 00 00 00. Higher bytes are dropped.
void Put(std::string& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A BITMAPINFOHEADER bitmap; pixel rows as given (already padded to 4 bytes).
std::string Bmp(int w, int h, int bits, std::uint32_t compression, const std::string& palette, const std::string& rows) {
  std::string b = "BM";
  // Pixels start after 14 bytes of file header, 40 bytes of info header and the palette: with the
  // 8-byte palette used below that is 62.
  const std::uint32_t offset = 54 + static_cast<std::uint32_t>(palette.size());
  Put(b, offset + static_cast<std::uint32_t>(rows.size()), 4);
  Put(b, 0, 4);
  Put(b, offset, 4);
  Put(b, 40, 4);
  Put(b, static_cast<std::uint32_t>(w), 4);
  // A negative height marks rows stored top-down. The conversion wraps it into two's complement,
  // so -2 is written as FE FF FF FF.
  Put(b, static_cast<std::uint32_t>(h), 4);
  Put(b, 1, 2);
  Put(b, static_cast<std::uint32_t>(bits), 2);
  Put(b, compression, 4);
  Put(b, static_cast<std::uint32_t>(rows.size()), 4);
  Put(b, 2835, 4);
  Put(b, 2835, 4);
  Put(b, static_cast<std::uint32_t>(palette.size() / 4), 4);
  Put(b, 0, 4);
  return b + palette + rows;
}

}  // namespace

TEST(Picture, ReadsBitmapsOfEachDepth) {
  // 2 x 2, 24 bits, bottom-up: the first stored row is the picture's bottom row.
  // Bottom: blue, green; top: red, white. Rows padded from 6 to 8 bytes.
  const std::string rows24 = std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8) + std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
  // 2 x 2, 8 bits, top-down (negative height), palette black and red.
  const std::string palette = std::string("\x00\x00\x00\x00\x00\x00\xFF\x00", 8);
  // Each row is two index bytes and two of padding: 1, 0 (red, black), then 0, 1 (black, red). The
  // length is given because a string built from the bare literal would end at the first zero byte.
  const std::string rows8 = std::string("\x01\x00\x00\x00\x00\x01\x00\x00", 8);
  struct Case {
    const char* what;
    std::string bytes;
    std::uint32_t topLeft, topRight, bottomLeft;
  };
  const Case cases[] = {
      {"24 bits bottom-up", Bmp(2, 2, 24, 0, "", rows24), 0xFFFF0000, 0xFFFFFFFF, 0xFF0000FF},
      {"8 bits top-down", Bmp(2, -2, 8, 0, palette, rows8), 0xFFFF0000, 0xFF000000, 0xFF000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture pic;
    std::string why;
    ASSERT_TRUE(kalm::gdi::DecodePicture(c.bytes, pic, why)) << why;
    // The size is asserted before pixels are indexed: with a width of 2, pixels[2] begins the
    // lower row, whichever way the file stores its rows.
    ASSERT_EQ(pic.width, 2);
    ASSERT_EQ(pic.height, 2);
    EXPECT_EQ(pic.pixels[0], c.topLeft);
    EXPECT_EQ(pic.pixels[1], c.topRight);
    EXPECT_EQ(pic.pixels[2], c.bottomLeft);
  }
}

TEST(Picture, RefusesBrokenAndOversizedPictures) {
  // Sixteen zero bytes make two padded 24-bit rows. The 10001-pixel case would need 30004 bytes
  // for its one row, so its expected message also shows that the size is checked before the data
  // length.
  const std::string rows24(8 * 2, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"unknown format", "GIF89a", "not a PNG, BMP or JPEG picture"},
      {"short bitmap", "BM1234", "BMP: file too short"},
      {"pixel data cut short", Bmp(2, 2, 24, 0, "", rows24).substr(0, 60), "BMP: pixel data cut short"},
      {"compressed", Bmp(2, 2, 8, 1, std::string(8, '\0'), rows24), "BMP: compressed bitmaps are not read"},
      {"16 bits", Bmp(2, 2, 16, 0, "", rows24), "BMP: 16 bits per pixel are not read"},
      {"too wide", Bmp(10001, 1, 24, 0, "", rows24), "BMP: picture size 10001 x 1 is outside 1 to 10000 pixels a side"},
      {"palette index past the palette", Bmp(2, 2, 8, 0, std::string(4, '\0'), std::string("\x05\x00\x00\x00\x00\x00\x00\x00", 8)),
       "BMP: palette index out of range"},
      {"broken PNG", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage", "PNG: "},
      {"broken JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + "garbage", "JPEG: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture pic;
    std::string why;
    EXPECT_FALSE(kalm::gdi::DecodePicture(c.bytes, pic, why));
    // Searching backwards from position 0 can match only at the start, so this compares a prefix.
    // The PNG and JPEG cases need that: the text after the tag is left open.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
  }
}

// The quick file of a temporary bitmap reads back as cairo's own file does: opaque, half
// transparent (premultiplied on the canvas) and clear pixels alike.
TEST(Picture, AQuickPngReadsBackAsCairosOwn) {
  auto img = kalm::gdi::CairoCanvas::NewImage(40, 20);
  img->FillRect({0, 0, 20, 20}, kalm::gdi::Paint::Solid(0xFF3366CC));
  // Covers columns 10 to 34, so it blends over the opaque square, over clear canvas and beneath
  // the next, fainter strip.
  img->FillRect({10, 5, 25, 10}, kalm::gdi::Paint::Solid(0x80FF8020));
  img->FillRect({30, 0, 5, 20}, kalm::gdi::Paint::Solid(0x2A0A0B0C));
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadPicture opens it.
  std::ofstream("cairo.png", std::ios::binary) << img->PngBytes();
  std::ofstream("schnell.png", std::ios::binary) << img->FastPngBytes();
  Picture cairo;
  Picture schnell;
  std::string why;
  ASSERT_TRUE(kalm::gdi::LoadPicture("cairo.png", cairo, why)) << why;
  ASSERT_TRUE(kalm::gdi::LoadPicture("schnell.png", schnell, why)) << why;
  ASSERT_EQ(schnell.width, cairo.width);
  ASSERT_EQ(schnell.height, cairo.height);
  // Cairo's file is the reference, not the painted colours: at alpha 42 a channel of 10
  // premultiplies to about 1.6, and a whole number cannot give 10 back.
  EXPECT_EQ(schnell.pixels, cairo.pixels);
  EXPECT_EQ(schnell.pixels[0], 0xFF3366CCu);
  EXPECT_EQ(schnell.pixels[39], 0u) << "never drawn: clear";
}

TEST(Picture, LoadsRegularFilesOnlyAndReadsPngBack) {
  auto img = kalm::gdi::CairoCanvas::NewImage(3, 2);
  img->Clear(0xFF3366CC);
  std::ofstream("klein.png", std::ios::binary) << img->PngBytes();
  Picture pic;
  std::string why;
  ASSERT_TRUE(kalm::gdi::LoadPicture("klein.png", pic, why)) << why;
  EXPECT_EQ(pic.width, 3);
  EXPECT_EQ(pic.height, 2);
  EXPECT_EQ(pic.pixels[5], 0xFF3366CCu);

  // The device has no end, so the file type must be checked before reading to the end is tried.
  EXPECT_FALSE(kalm::gdi::LoadPicture("/dev/zero", pic, why));
  EXPECT_EQ(why, "not a regular file");
  EXPECT_FALSE(kalm::gdi::LoadPicture(".", pic, why));
  EXPECT_EQ(why, "not a regular file");
  EXPECT_FALSE(kalm::gdi::LoadPicture("fehlt.png", pic, why));
  EXPECT_EQ(why.rfind("cannot open", 0), 0u);
}
