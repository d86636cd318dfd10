// Font and bitmap handles: records kept whole, ownership, and dead handles finding nothing.
#include "mfc/gdiobj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// The braces set all fields to zero, so the tests only state the height, weight and name they care
// about. CreateFontIndirect takes a pointer, which is why callers keep the result in a variable
// first.
LOGFONT Arial(LONG height, LONG weight) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::wcscpy(lf.lfFaceName, L"ARIAL");
  return lf;
}

TEST(CFontTest, LogFontComesBackAsCreated) {
  CFont font;
  LOGFONT lf = Arial(21, FW_BOLD);
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  // A second create on the same object is refused, as MFC asserts.
  EXPECT_FALSE(font.CreateFontIndirect(&lf));

  // The underlined copy a user-value edit makes: read, change one field, create.
  LOGFONT read{};
  // The return value is the number of bytes copied, not a plain success flag.
  ASSERT_EQ(font.GetLogFont(&read), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(read.lfHeight, 21);
  EXPECT_EQ(read.lfWeight, 700);
  EXPECT_STREQ(read.lfFaceName, L"ARIAL");
  read.lfUnderline = TRUE;
  CFont underlined;
  ASSERT_TRUE(underlined.CreateFontIndirect(&read));
  EXPECT_NE(underlined.GetSafeHandle(), font.GetSafeHandle());
  EXPECT_EQ(kalm::gdi::GetFontData(underlined)->lfUnderline, TRUE);
  // The first font must keep its own record: changing the copy that was read out, or creating a
  // second font from it, may not reach back into it.
  EXPECT_EQ(kalm::gdi::GetFontData(font)->lfUnderline, FALSE);
}

// CreatePointFont takes tenths of a point, so 80 stands for 8 points. CreateFont takes the height
// in pixels as given and spreads the record over its arguments, with italic in sixth place.
TEST(CFontTest, PointFontAndCreateFont) {
  CFont f;
  // 8 points at 96 dpi: 8 * 96 / 72 = 10.67 px, rounded to 11, negative for character height.
  ASSERT_TRUE(f.CreatePointFont(80, L"Arial"));
  EXPECT_EQ(kalm::gdi::GetFontData(f)->lfHeight, -11);
  CFont g;
  ASSERT_TRUE(g.CreateFont(-13, 0, 0, 0, FW_NORMAL, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
  LOGFONT lf{};
  g.GetLogFont(&lf);
  EXPECT_EQ(lf.lfItalic, TRUE);
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
}

TEST(CFontTest, DeadHandleFindsNothing) {
  // The count is compared with this starting value and not with zero, because objects created
  // elsewhere may still be alive.
  const int before = kalm::gdi::LiveObjectCount();
  HFONT h = nullptr;
  {
    CFont font;
    LOGFONT lf = Arial(-12, FW_NORMAL);
    font.CreateFontIndirect(&lf);
    // The conversion hands out the handle without giving up ownership. That lets h outlive the
    // font and serve as the dead handle below.
    h = font;
    EXPECT_EQ(CFont::FromHandle(h), &font);
    EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_FONT));
  }
  // The destructor deleted the handle; it is not reused for the next font.
  EXPECT_EQ(kalm::gdi::LiveObjectCount(), before);
  EXPECT_EQ(CFont::FromHandle(h), nullptr);
  EXPECT_EQ(GetObjectType(h), 0u);
  LOGFONT lf{};
  EXPECT_EQ(GetObject(h, sizeof lf, &lf), 0);
  EXPECT_FALSE(DeleteObject(h));
  CFont next;
  LOGFONT lf2 = Arial(-12, FW_NORMAL);
  next.CreateFontIndirect(&lf2);
  // If the number were given out again, the stale h would suddenly refer to a font its holder
  // never created.
  EXPECT_NE(next.GetSafeHandle(), static_cast<HGDIOBJ>(h));
  CFont none;
  EXPECT_EQ(none.GetLogFont(&lf), 0);
  EXPECT_EQ(none.GetSafeHandle(), nullptr);
}

TEST(CFontTest, WrapperOfAnUnownedHandleDoesNotDeleteIt) {
  CFont owner;
  LOGFONT lf = Arial(-12, FW_NORMAL);
  owner.CreateFontIndirect(&lf);
  // Detach separates handle and object: owner no longer deletes the font at the end of the test,
  // and h stays valid without an owner.
  const HGDIOBJ h = owner.Detach();
  CFont* wrap = CFont::FromHandle(static_cast<HFONT>(h));
  ASSERT_NE(wrap, nullptr);
  EXPECT_EQ(wrap, CFont::FromHandle(static_cast<HFONT>(h)));  // one wrapper per handle
  LOGFONT read{};
  EXPECT_EQ(wrap->GetLogFont(&read), static_cast<int>(sizeof read));
  CFont adopter;
  ASSERT_TRUE(adopter.Attach(h));
  // Once a real object owns the handle, the lookup returns that object instead of the temporary
  // wrapper, so wrap should not be used after Attach.
  EXPECT_EQ(CFont::FromHandle(static_cast<HFONT>(h)), &adopter);
  EXPECT_TRUE(adopter.DeleteObject());
  EXPECT_EQ(GetObjectType(h), 0u);
  // The first delete also cleared the handle in adopter, so the second finds nothing to delete and
  // reports FALSE.
  EXPECT_FALSE(adopter.DeleteObject());
}

TEST(CFontTest, StockGuiFontSurvivesDelete) {
  const HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui, GetStockObject(DEFAULT_GUI_FONT));
  // Deleting a stock object reports success but does nothing, so callers need not tell stock
  // handles from their own.
  EXPECT_TRUE(DeleteObject(gui));
  EXPECT_EQ(GetObjectType(gui), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetStockObject(12345), nullptr);
}

TEST(CBitmapTest, CreateCarriesPixelsAndSize) {
  const std::uint32_t px[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 1, 2, 3};
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateBitmap(3, 2, 1, 32, px));
  BITMAP bm{};
  ASSERT_EQ(bmp.GetBitmap(&bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  // A row takes 3 pixels of 4 bytes each, which makes 12. Index 5 below is the last pixel of the
  // second row, 1 * 3 + 2.
  EXPECT_EQ(bm.bmWidthBytes, 12);
  EXPECT_EQ(bmp.GetBitmapDimension(), CSize(3, 2));
  const kalm::gdi::BitmapData* data = kalm::gdi::GetBitmapData(bmp);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->pixels[1], 0xFF00FF00u);
  EXPECT_EQ(data->pixels[5], 3u);
  EXPECT_EQ(kalm::gdi::GetFontData(bmp), nullptr);  // a bitmap is no font

  CBitmap blank;
  EXPECT_TRUE(blank.CreateCompatibleBitmap(nullptr, 4, 4));
  EXPECT_EQ(kalm::gdi::GetBitmapData(blank)->pixels.size(), 16u);
  CBitmap bad;
  EXPECT_FALSE(bad.CreateBitmap(0, 5, 1, 32, nullptr));
  // The area is 2^40 pixels, which does not fit into 32 bits. A size computed in int would
  // overflow and could slip past a limit check.
  EXPECT_FALSE(bad.CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr));  // would need terabytes
  EXPECT_FALSE(bad.IsLoaded());
}

// A bitmap remembers where its picture comes from, either a resource number or PNG bytes, and
// loading from one source clears the other.
TEST(CBitmapTest, ResourceAndPngSources) {
  CBitmap res;
  EXPECT_FALSE(res.LoadBitmap(0));
  ASSERT_TRUE(res.LoadBitmap(9616));
  EXPECT_EQ(res.GetResourceId(), 9616u);
  EXPECT_TRUE(res.GetPng().empty());

  // Navigation pictures: white shown in the button face.
  COLORMAP white{RGB(255, 255, 255), RGB(240, 240, 240)};
  CBitmap mapped;
  ASSERT_TRUE(mapped.LoadMappedBitmap(5031, 0, &white, 1));
  ASSERT_EQ(kalm::gdi::GetBitmapData(mapped)->colorMap.size(), 1u);
  EXPECT_EQ(kalm::gdi::GetBitmapData(mapped)->colorMap[0].to, RGB(240, 240, 240));

  // These 12 bytes are the PNG signature and the length of the first chunk, with no image behind
  // them. LoadPng accepts them, so it does not decode the picture while loading.
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before LoadPng reads them.
  std::ofstream("bild.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  std::ofstream("kein.png", std::ios::binary) << "GIF89a not a png";
  ASSERT_TRUE(res.LoadPng(L"bild.png"));  // replaces the resource picture
  EXPECT_EQ(res.GetResourceId(), 0u);
  EXPECT_EQ(res.GetPng().size(), sizeof png);
  // A failed load also drops the picture that was there before, so the object is empty afterwards
  // and does not still show the old one.
  EXPECT_FALSE(res.LoadPng(L"kein.png"));
  EXPECT_FALSE(res.IsLoaded());
  EXPECT_FALSE(res.LoadPng(L"fehlt.png"));
}

}  // namespace
