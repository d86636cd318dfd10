// The print engine on the recording canvas: a test layout with every element and a fixture
// tree; expected positions are the layout's millimetres at 96 dpi (mm x 96 / 25.4).
#include "trav/printengine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "gdiplus/picture.h"
#include "gdiplus/recording_canvas.h"
#include "trav/datatree.h"
#include "trav/translation.h"

using kalm::gdi::Align;
using kalm::gdi::Primitive;
using kalm::gdi::PrimitiveKind;

namespace {

// 25.4 mm are one inch, so 10 mm are about 37.8 pixels and the 210 mm of an A4 page are 793.7.
constexpr double kPxPerMm = 96.0 / 25.4;

// KALM_TEST_SRC has to be set for these tests; there is no fall-back to the working directory
// here.
std::string Fixture(const std::string& name) {
  return std::string(std::getenv("KALM_TEST_SRC")) + "/fixtures/print/" + name;
}

// A 100 x 100 picture: square, so a 170 x 85 mm frame shows it 85 mm wide, centred.
std::string SquarePicture() {
  auto img = kalm::gdi::CairoCanvas::NewImage(100, 100);
  img->Clear(0xFF3366CC);
  const std::string path = "square.png";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the engine opens it. It lies in the working directory and is written anew for each
  // fixture tree.
  std::ofstream(path, std::ios::binary) << img->PngBytes();
  return path;
}

// Record 1: the page with its 13 table rows (three past the table's ten); record 2: three
// records, one "*" page each.
std::unique_ptr<CDataTree> FixtureTree() {
  auto tree = std::make_unique<CDataTree>();
  // Layouts count records from 1 while GetChild counts from 0, so this first child is record 1 and
  // GetChild(0).
  CDataTree* seite = tree->AddChild();
  seite->AddValue(L"VAR_ADDRESSE", L"Hauptstraße 5  12345  Köln-Mülheim an der Ruhr");
  seite->AddValue(L"VAR_FLAECHE", L"≥ 250 m²");
  seite->AddValue(L"VAR_KAT4", L"Büro");
  seite->AddValue(L"VAR_KAT4", L"...");  // overwritten: the last value is printed
  seite->AddValue(L"AF_NEUBAU", L"X");
  seite->AddValue(L"AF_BESTAND", L"");
  seite->AddValue(L"VAR_PICTURE", CString(SquarePicture().c_str()));
  for (int i = 1; i <= 13; ++i) {
    CDataTree* zeile = seite->AddChild();
    CString bez;
    bez.Format(L"Zeile %d", i);
    zeile->AddValue(L"BEZ", bez);
    // Stored as text through the format: row 1 reads "1.5" and row 10 "15.0". The tests look for
    // exactly these strings.
    zeile->AddValue(L"W1", static_cast<double>(i) * 1.5, L"%.1f");
  }
  CDataTree* anlagen = tree->AddChild();
  for (int i = 1; i <= 3; ++i) {
    CString name;
    name.Format(L"Kessel %d", i);
    anlagen->AddChild()->AddValue(L"NAME", name);
  }
  return tree;
}

// The page index starts at 0. The canvas is A4 at 96 dpi, 794 x 1123 pixels, so one layout
// millimetre is kPxPerMm on it.
std::vector<Primitive> Render(CPrintEngine& engine, int page) {
  kalm::gdi::RecordingCanvas canvas(794, 1123, 96);
  CDC dc(&canvas);
  engine.SetEngineDC(&dc);
  engine.SetCurPage(page);
  engine.RenderPage(0, 0);
  // The engine keeps only a pointer to the DC, and both DC and canvas end with this function, so
  // it is detached before the return.
  engine.SetEngineDC(nullptr);
  return canvas.Primitives();
}

// The result points into the given list. The list must be held in a variable for as long as the
// pointers are used, not passed straight from Render.
std::vector<const Primitive*> Texts(const std::vector<Primitive>& list) {
  std::vector<const Primitive*> out;
  for (const Primitive& p : list) {
    if (p.kind == PrimitiveKind::Text) out.push_back(&p);
  }
  return out;
}

// Compares the whole text and answers the first match in drawing order, so "Zeile 1" does not find
// "Zeile 10". The pointer is into the list and lives no longer than it.
const Primitive* FindText(const std::vector<Primitive>& list, const std::wstring& text) {
  for (const Primitive& p : list) {
    if (p.kind == PrimitiveKind::Text && p.text == text) return &p;
  }
  return nullptr;
}

// The line's drawn box from its anchor, alignment and measured extent.
kalm::gdi::RectD TextBox(const Primitive& p) {
  // The anchor is the left edge, the centre or the right edge of the line, depending on its
  // alignment; vertically it is the top. A right-aligned line of width 40 anchored at 100 thus
  // starts at 60.
  double left = p.anchor.x;
  if (p.hAlign == Align::Center) left -= p.extent.width / 2;
  if (p.hAlign == Align::Far) left -= p.extent.width;
  return {left, p.anchor.y, p.extent.width, p.extent.height};
}

void ExpectInsideItsBox(const Primitive& p) {
  SCOPED_TRACE(testing::Message() << "text \"" << CString(p.text.c_str()).ToUtf8() << "\"");
  // The clip box means something only when the text was drawn clipped, so the test stops here
  // before comparing with it.
  ASSERT_TRUE(p.clipped);
  const kalm::gdi::RectD t = TextBox(p);
  // Allows for rounding in the arithmetic only; a text that sticks out by a visible amount still
  // fails.
  constexpr double eps = 1e-6;
  EXPECT_GE(t.x, p.clip.x - eps);
  EXPECT_GE(t.y, p.clip.y - eps);
  EXPECT_LE(t.x + t.w, p.clip.x + p.clip.w + eps);
  EXPECT_LE(t.y + t.h, p.clip.y + p.clip.h + eps);
}

// Takes the expected box in layout millimetres and compares it in pixels. It is right only for
// canvases at 96 dpi drawn from origin 0, 0.
bool SameBox(const kalm::gdi::RectD& r, double xMm, double yMm, double wMm, double hMm) {
  constexpr double eps = 1e-6;
  return std::abs(r.x - xMm * kPxPerMm) < eps && std::abs(r.y - yMm * kPxPerMm) < eps &&
         std::abs(r.w - wMm * kPxPerMm) < eps && std::abs(r.h - hMm * kPxPerMm) < eps;
}

class PrintEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    engine.reset(CPrintEngine::newInstance(nullptr));
    // Zero means that the layout was refused, and GetLastError then tells why.
    ASSERT_NE(engine->SetMaskFilePath(CString(Fixture("test_page.prx").c_str())), 0) << engine->GetLastError().ToUtf8();
    tree = FixtureTree();
    // The engine reads this tree at each rendering and does not own it. Tests can therefore change
    // values after this call and see them on the next page drawn.
    engine->SetDataPtr(tree.get());
  }
  std::unique_ptr<CPrintEngine> engine;
  std::unique_ptr<CDataTree> tree;
};

}  // namespace

TEST_F(PrintEngineTest, PagesForRowsPastTheTableAndForEachRecord) {
  // Record 1 with 13 rows at 10 a page: two pages; "2/*" over three records: three more.
  EXPECT_EQ(engine->GetPageCount(), 5);
  // Index 1 is the second page, made for rows 11 to 13 of record 1.
  const auto second = Render(*engine, 1);
  ASSERT_NE(FindText(second, L"Energieausweis"), nullptr);  // the page repeats whole
  // Row 10 still fits on the first page, so finding it here would mean that the split is off by
  // one.
  EXPECT_EQ(FindText(second, L"Zeile 10"), nullptr);
  const Primitive* elf = FindText(second, L"Zeile 11");
  ASSERT_NE(elf, nullptr);
  EXPECT_NEAR(elf->anchor.y, 150 * kPxPerMm, 1e-6);  // first row of the repeat
  EXPECT_NE(FindText(second, L"Zeile 13"), nullptr);
  for (int page = 2; page < 5; ++page) {
    SCOPED_TRACE(page);
    const auto list = Render(*engine, page);
    CString name;
    // Pages 2, 3 and 4 belong to the three records below record 2, so page 2 shows "Kessel 1".
    name.Format(L"Kessel %d", page - 1);
    const Primitive* p = FindText(list, name.GetString());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(SameBox(p->clip, 20, 30, 170, 5));
    ExpectInsideItsBox(*p);
  }
}

TEST_F(PrintEngineTest, EveryValueLiesInsideItsBox) {
  const auto list = Render(*engine, 0);
  // Runs over all texts of the page, so an element added to the test layout is covered without a
  // line of its own.
  for (const Primitive* p : Texts(list)) ExpectInsideItsBox(*p);

  const Primitive* titel = FindText(list, L"Energieausweis");
  ASSERT_NE(titel, nullptr);
  EXPECT_EQ(titel->hAlign, Align::Center);
  EXPECT_NEAR(titel->anchor.x, 105 * kPxPerMm, 1e-6);  // centre of x 20 + 170 / 2
  EXPECT_EQ(titel->resolvedFamily, L"Liberation Sans");
  EXPECT_TRUE(titel->bold);
  // 14 points at 96 dpi: 14 x 96 / 72 is 18.67 pixels.
  EXPECT_DOUBLE_EQ(titel->px, 14.0 * 96 / 72);

  // Wrapped at word gaps into more than one line, nothing lost.
  std::wstring joined;
  int lines = 0;
  for (const Primitive* p : Texts(list)) {
    // The lines of a wrapped field share its clip box, which is how they are told from the other
    // texts.
    if (SameBox(p->clip, 20, 30, 60, 12)) {
      // One blank is put back for each break. The comparison below holds only if a break takes
      // away exactly one blank and the double blanks within a line are kept.
      joined += (joined.empty() ? L"" : L" ") + p->text;
      ++lines;
    }
  }
  EXPECT_GE(lines, 2);
  EXPECT_EQ(joined, L"Hauptstraße 5  12345  Köln-Mülheim an der Ruhr");

  const Primitive* flaeche = FindText(list, L"≥ 250 m²");
  ASSERT_NE(flaeche, nullptr);
  EXPECT_EQ(flaeche->hAlign, Align::Far);
  // A right-aligned text is anchored at its box's right edge, here 20 + 170 mm.
  EXPECT_NEAR(flaeche->anchor.x, 190 * kPxPerMm, 1e-6);
  EXPECT_EQ(flaeche->resolvedFamily, L"Liberation Serif");
  EXPECT_TRUE(flaeche->italic);

  // The second AddValue under the same name replaced this value, so it must not appear beside the
  // new one.
  EXPECT_EQ(FindText(list, L"Büro"), nullptr);
  const Primitive* kat = FindText(list, L"...");
  ASSERT_NE(kat, nullptr);
  EXPECT_EQ(kat->resolvedFamily, L"Liberation Mono");
  EXPECT_NEAR(kat->anchor.y + kat->extent.height, 41 * kPxPerMm, 1e-6);  // bottom of y 36 + 5

  // The layout has a field in this box whose variable is not in the tree; it must not even leave
  // an empty text.
  for (const Primitive* p : Texts(list)) EXPECT_FALSE(SameBox(p->clip, 100, 42, 90, 5)) << "a missing value prints nothing";

  // Rows 1 to 10 at the table's pitch; the value column right-aligned at x 20 + 60 + 20.
  for (int i = 1; i <= 10; ++i) {
    CString bez, w1;
    bez.Format(L"Zeile %d", i);
    w1.Format(L"%.1f", i * 1.5);
    const Primitive* b = FindText(list, bez.GetString());
    const Primitive* w = FindText(list, w1.GetString());
    ASSERT_NE(b, nullptr);
    ASSERT_NE(w, nullptr);
    // The first row is at 150 mm and each one 5 mm lower, so the tenth is at 195 mm.
    EXPECT_TRUE(SameBox(b->clip, 20, 150 + 5.0 * (i - 1), 60, 5));
    EXPECT_NEAR(w->anchor.x, 100 * kPxPerMm, 1e-6);
  }
  // Row 11 goes to the next page and must not be drawn below the table.
  EXPECT_EQ(FindText(list, L"Zeile 11"), nullptr);
}

TEST_F(PrintEngineTest, ChecksPicturesLinesAndFrames) {
  const auto list = Render(*engine, 0);
  int crossNeubau = 0, crossBestand = 0, images = 0;
  for (const Primitive& p : list) {
    // Picks the strokes of the check boxes by where they start: between 44 and 48 mm down the
    // page. The x ranges then tell one box from the other.
    if (p.kind == PrimitiveKind::Line && p.points[0].y > 44 * kPxPerMm && p.points[0].y < 48 * kPxPerMm) {
      const double x = p.points[0].x / kPxPerMm;
      if (x > 20 && x < 24) ++crossNeubau;
      if (x > 30 && x < 34) ++crossBestand;
    }
    if (p.kind == PrimitiveKind::Image) {
      ++images;
      // Square picture in a 170 x 85 frame: 85 x 85 at x 20 + (170 - 85) / 2.
      EXPECT_TRUE(SameBox(p.rect, 62.5, 50, 85, 85));
    }
    if (p.kind == PrimitiveKind::StrokeRect) {
      // The page has a single frame, so any other stroked rectangle fails here as well.
      EXPECT_TRUE(SameBox(p.rect, 20, 145, 170, 60));
      EXPECT_NEAR(p.penWidth, 0.2 * kPxPerMm, 1e-9);
    }
    if (p.kind == PrimitiveKind::Line && std::abs(p.points[0].y - 140 * kPxPerMm) < 1e-6) {
      // The rule at 140 mm is found by its start and has to reach the right margin at 20 + 170 mm.
      EXPECT_NEAR(p.points[1].x, 190 * kPxPerMm, 1e-6);
      EXPECT_NEAR(p.penWidth, 0.3 * kPxPerMm, 1e-9);
    }
  }
  EXPECT_EQ(crossNeubau, 2);  // "X": a cross of two strokes
  EXPECT_EQ(crossBestand, 0);  // empty: none
  EXPECT_EQ(images, 1);        // VAR_PICTURE2 has no path
}

TEST_F(PrintEngineTest, APictureThatDoesNotDecodeLeavesItsFrameEmptyWithAWarning) {
  // The content begins with the PNG signature, so it passes for a picture by its first bytes and
  // fails only when it is decoded.
  std::ofstream("kaputt.png", std::ios::binary) << "\x89PNG\r\n\x1a\n nonsense";
  tree->GetChild(0)->AddValue(L"VAR_PICTURE2", L"kaputt.png");
  // Replaces the path to the valid square picture from the fixture tree. A plain read of this
  // device would never reach an end.
  tree->GetChild(0)->AddValue(L"VAR_PICTURE", L"/dev/zero");  // not a regular file
  const auto list = Render(*engine, 0);
  for (const Primitive& p : list) EXPECT_NE(p.kind, PrimitiveKind::Image);
  // Warnings come in the order of drawing, not of the AddValue calls: VAR_PICTURE is drawn first
  // though it was set last.
  ASSERT_EQ(engine->GetWarnings().size(), 2u);
  EXPECT_NE(engine->GetWarnings()[0].Find(L"/dev/zero"), -1);
  EXPECT_NE(engine->GetWarnings()[1].Find(L"kaputt.png"), -1);
}

TEST_F(PrintEngineTest, AfterWriteTempFileTheCallersTreeIsNoLongerRead) {
  const auto before = Render(*engine, 0);
  // From here on the engine draws from what it took over in this call. Until then the tree has to
  // stay alive.
  engine->WriteTempFile(-1);
  engine->SetCurPage(0);
  tree.reset();  // the filler's local tree goes, as the result views do
  const auto after = Render(*engine, 0);
  // The loop indexes both lists with one counter, so the sizes must agree before it starts.
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].kind, after[i].kind);
    EXPECT_EQ(before[i].text, after[i].text);
    EXPECT_DOUBLE_EQ(before[i].anchor.x, after[i].anchor.x);
    EXPECT_DOUBLE_EQ(before[i].anchor.y, after[i].anchor.y);
  }
  // The page count must not need the freed tree either.
  EXPECT_EQ(engine->GetPageCount(), 5);
}

TEST_F(PrintEngineTest, NothingIsDrawnWithoutADcALayoutOrAPage) {
  engine->SetEngineDC(nullptr);
  engine->RenderPage(0, 0);  // no DC: nothing to draw on, no fault
  // The layout and tree make five pages, so index 5 is the first one past the end. Such an index
  // draws nothing and moves to no other page.
  EXPECT_TRUE(Render(*engine, 5).empty());
  EXPECT_TRUE(Render(*engine, -1).empty());
  // A refused layout drops the accepted one.
  EXPECT_EQ(engine->SetMaskFilePath(L"/nonexistent/layout.prx"), 0);
  // The page count and the rendering below follow from this: with no layout there are no pages,
  // although the data tree is still set.
  EXPECT_FALSE(engine->HasLayout());
  EXPECT_NE(engine->GetLastError().Find(L"/nonexistent/layout.prx"), -1);
  EXPECT_TRUE(Render(*engine, 0).empty());
  EXPECT_EQ(engine->GetPageCount(), 0);
}

TEST_F(PrintEngineTest, RendersAtTheGivenOrigin) {
  // Larger than the page, so that the shifted page still lies on the canvas as a whole.
  kalm::gdi::RecordingCanvas canvas(2000, 2000, 96);
  CDC dc(&canvas);
  engine->SetEngineDC(&dc);
  engine->SetCurPage(0);
  // The origin is in pixels of the canvas and is added after the millimetres are converted, so it
  // is not scaled itself.
  engine->RenderPage(100, 50);
  const Primitive* titel = FindText(canvas.Primitives(), L"Energieausweis");
  ASSERT_NE(titel, nullptr);
  EXPECT_NEAR(titel->anchor.x, 100 + 105 * kPxPerMm, 1e-6);
  EXPECT_NEAR(titel->anchor.y, 50 + 15 * kPxPerMm, 1e-6);
}

TEST(PrintEnginePaper, PixelsAtTheDcsResolutionOr96) {
  // No layout and no DC are set yet, so the first two checks show the defaults: A4 upright at 96
  // dpi.
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  // A4 at 96 dpi: 210 / 25.4 x 96 = 793.7 and 297 / 25.4 x 96 = 1122.5, rounded.
  EXPECT_EQ(engine->GetPaperSize().cx, 794);
  EXPECT_EQ(engine->GetPaperSize().cy, 1123);
  ASSERT_NE(engine->SetMaskFilePath(CString(Fixture("landscape.prx").c_str())), 0) << engine->GetLastError().ToUtf8();
  // Width and height change places with the layout, while the resolution stays at 96 as there is
  // still no DC.
  EXPECT_EQ(engine->GetPaperSize().cx, 1123);
  EXPECT_EQ(engine->GetPaperSize().cy, 794);
  kalm::gdi::RecordingCanvas pdf(842, 595, 72);
  CDC dc(&pdf);
  engine->SetEngineDC(&dc);
  // At 72 dpi (PDF points): 297 / 25.4 x 72 = 841.9, 210 / 25.4 x 72 = 595.3.
  EXPECT_EQ(engine->GetPaperSize().cx, 842);
  EXPECT_EQ(engine->GetPaperSize().cy, 595);

  CDataTree tree;
  // The value is placed on the root itself; the tree has no records below it.
  tree.AddValue(L"VAR_ECKE", L"Ecke");
  engine->SetDataPtr(&tree);
  engine->SetCurPage(0);
  engine->RenderPage(0, 0);
  // The page holds one text only, which makes the element taken next the one under test.
  ASSERT_EQ(pdf.Primitives().size(), 1u);
  const Primitive& p = pdf.Primitives()[0];
  // The text would be cut or moved if the engine kept to the 210 mm of an upright page.
  EXPECT_NEAR(p.anchor.x, 290.0 / 25.4 * 72, 1e-6);  // right edge of x 250 + 40, beyond 210
}

TEST(PrintEngineTranslation, LayoutTextsPassTheTranslationModule) {
  // There is one manager for the whole process, so a prefix set here would also reach tests that
  // run later.
  CTranslationManager& manager = *CTranslationManager::GetInstance();
  manager.SetMarkingPrefix(L"T:");
  CTranslationModule* translation = manager.AddModule(nullptr);
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(translation));
  ASSERT_NE(engine->SetMaskFilePath(CString(Fixture("test_page.prx").c_str())), 0);
  // Cleared before anything is drawn. That the prefix still shows on the page proves that layout
  // texts are translated when the layout is loaded, not at each rendering.
  manager.SetMarkingPrefix(L"");
  CDataTree tree;
  engine->SetDataPtr(&tree);
  const auto list = Render(*engine, 0);
  EXPECT_NE(FindText(list, L"T:Energieausweis"), nullptr);
}

// The test page as a PNG at 96 dpi against a golden image. The golden was made by this
// renderer and checked by eye; it guards against change, it does not prove the layout.
TEST_F(PrintEngineTest, TheTestPageAsPngMatchesItsGolden) {
  auto render = [this] {
    auto img = kalm::gdi::CairoCanvas::NewImage(794, 1123, 96);
    // The image starts as opaque white, so pixels the page does not touch compare equal with the
    // golden.
    img->Clear(0xFFFFFFFF);
    CDC dc(img.get());
    engine->SetEngineDC(&dc);
    engine->SetCurPage(0);
    engine->RenderPage(0, 0);
    // The DC belongs to this call, and the engine is used again for the second rendering.
    engine->SetEngineDC(nullptr);
    return img->PngBytes();
  };
  const std::string png = render();
  // The engine must carry nothing over from one rendering to the next. If it did, the comparison
  // with a stored image would depend on the order of calls.
  EXPECT_EQ(render(), png) << "two renderings differ";
  // Written before the comparison, so that the picture is there to look at when a check below
  // fails.
  std::ofstream("test_page.actual.png", std::ios::binary) << png;  // kept in the build tree

  kalm::gdi::Picture actual, golden;
  std::string why;
  ASSERT_TRUE(kalm::gdi::DecodePicture(png, actual, why)) << why;
  ASSERT_TRUE(kalm::gdi::LoadPicture(Fixture("test_page.golden.png"), golden, why)) << why;
  // Both sizes must match, because the loop uses one index for both pixel lists.
  ASSERT_EQ(actual.width, golden.width);
  ASSERT_EQ(actual.height, golden.height);
  // A pixel is off when a channel differs by more than 10 % of its range.
  constexpr int kFuzz = 255 / 10;
  std::size_t off = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    // Walks through the four 8-bit channels of a pixel. With kFuzz at 25, values of 100 and 125
    // still count as equal and 100 and 126 do not.
    for (int shift : {24, 16, 8, 0}) {
      const int a = static_cast<int>((actual.pixels[i] >> shift) & 0xFF);
      const int g = static_cast<int>((golden.pixels[i] >> shift) & 0xFF);
      if (std::abs(a - g) > kFuzz) {
        ++off;
        // A pixel counts once, however many of its channels differ.
        break;
      }
    }
  }
  // At most 0.5 % of the pixels may be off: for 794 x 1123, which is 891,662, that is 4,458.
  EXPECT_LE(static_cast<double>(off) / static_cast<double>(actual.pixels.size()), 0.005) << off << " pixels off";
}

TEST(PrintEnginePages, ARenderingStopsAtAThousandPages) {
  std::ofstream("je_datensatz.prx") << R"(<layout version="1" paper="A4"><font id="n" family="Arial" size="9"/>
<page record="*"><field x="10" y="10" w="50" h="5" font="n" var="N"/></page></layout>)";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_NE(engine->SetMaskFilePath(L"je_datensatz.prx"), 0) << engine->GetLastError().ToUtf8();
  CDataTree tree;
  // Makes one record more than the limit, numbered from 0, so the page with index 999 carries the
  // text "999".
  for (int i = 0; i < 1001; ++i) tree.AddChild()->AddValue(L"N", static_cast<double>(i), L"%.0f");
  engine->SetDataPtr(&tree);
  EXPECT_EQ(engine->GetPageCount(), CPrintEngine::kMaxPages);
  EXPECT_EQ(CPrintEngine::kMaxPages, 1000);
  const auto last = Render(*engine, 999);
  EXPECT_NE(FindText(last, L"999"), nullptr);
  // The record past the limit has no page, and asking for it draws nothing.
  EXPECT_TRUE(Render(*engine, 1000).empty());
}

// The format's conditions, own records and "*" steps on a tree shaped as the consumption
// pages are: record 1 holds the head and a continuation sheet of rows, record 2 a record of
// its own, record 3 none.
TEST(PrintEngineRecords, ConditionsOwnRecordsAndAStarAtAnyStep) {
  std::ofstream("bedingt.prx") << R"x(<layout version="1" paper="A4"><font id="n" family="Arial" size="9"/>
<page record="1">
 <text x="10" y="10" w="100" h="5" font="n" if="VAR_DAT=01.11.2020 (GEG 2020)">Gebäudeenergiegesetz</text>
 <text x="10" y="20" w="100" h="5" font="n" unless="VAR_DAT=01.11.2020 (GEG 2020)">Energieeinsparverordnung</text>
 <check x="10" y="30" size="4" var="AF_A" unless="AF_A="/>
 <field x="10" y="40" w="100" h="5" font="n" var="VAR_LEER" if="VAR_FEHLT="/>
</page>
<page record="1/*">
 <field x="10" y="10" w="100" h="5" font="n" var="VAR_REG" record=".."/>
 <text x="10" y="20" w="100" h="5" font="n" if="VAR_DAT=01.11.2020 (GEG 2020)">GEG-Fortsetzung</text>
 <table x="10" y="30" record="." pitch="5" rows="2">
  <field x="0" y="0" w="40" h="5" font="n" var="QV"/>
  <field x="50" y="0" w="40" h="5" font="n" var="VAR_REG" record="../.."/>
 </table>
</page>
<page record="*/1"><field x="10" y="10" w="100" h="5" font="n" var="NAME"/></page>
<page record="2" if="VAR_NIE=1"><text x="10" y="10" w="100" h="5" font="n">nie</text></page>
</layout>)x";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_NE(engine->SetMaskFilePath(L"bedingt.prx"), 0) << engine->GetLastError().ToUtf8();
  CDataTree tree;
  CDataTree* eins = tree.AddChild();
  eins->AddValue(L"VAR_DAT", L"01.11.2020 (GEG 2020)");
  eins->AddValue(L"VAR_REG", L"BY-2026-000001");
  eins->AddValue(L"AF_A", L"X");
  eins->AddValue(L"VAR_LEER", L"gezeigt");
  CDataTree* blatt = eins->AddChild();
  blatt->AddValue(L"NAME", L"Blatt");
  for (const wchar_t* qv : {L"24000", L"22500", L"25500"}) blatt->AddChild()->AddValue(L"QV", qv);
  CDataTree* zwei = tree.AddChild();
  // The page for record 2 asks for the value 1. The name is present here with another value, so
  // its condition fails without the name being missing.
  zwei->AddValue(L"VAR_NIE", L"0");
  zwei->AddChild()->AddValue(L"NAME", L"Zweites");
  tree.AddChild();  // no child: "*/1" makes no page of it
  engine->SetDataPtr(&tree);

  // 1 + the sheet's three rows at two a page + "*/1" over records 1 and 2; the last page's
  // condition fails.
  ASSERT_EQ(engine->GetPageCount(), 5);
  auto first = Render(*engine, 0);
  EXPECT_NE(FindText(first, L"Gebäudeenergiegesetz"), nullptr);
  EXPECT_EQ(FindText(first, L"Energieeinsparverordnung"), nullptr);
  EXPECT_NE(FindText(first, L"gezeigt"), nullptr);  // a name written nowhere reads as empty
  int strokes = 0;
  for (const Primitive& p : first) strokes += p.kind == PrimitiveKind::Line ? 1 : 0;
  // The check box is drawn because AF_A is not empty, and its cross is made of two strokes. The
  // page has no other lines.
  EXPECT_EQ(strokes, 2);

  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    const auto list = Render(*engine, page);
    const Primitive* reg = FindText(list, L"BY-2026-000001");
    ASSERT_NE(reg, nullptr);  // the head from the record above the sheet
    EXPECT_TRUE(SameBox(reg->clip, 10, 10, 100, 5));
    EXPECT_NE(FindText(list, L"GEG-Fortsetzung"), nullptr);  // read in the record above
    int regs = 0;
    for (const Primitive* p : Texts(list)) regs += p->text == L"BY-2026-000001" ? 1 : 0;
    // Two rows fit on a page: the first page has the head and two rows, which is 3, the second the
    // head and the one row left, which is 2.
    EXPECT_EQ(regs, page == 1 ? 3 : 2);  // the head and one a row, from two levels up
  }
  EXPECT_NE(FindText(Render(*engine, 1), L"22500"), nullptr);
  const auto third = Render(*engine, 2);
  const Primitive* rest = FindText(third, L"25500");
  ASSERT_NE(rest, nullptr);
  // The third row starts again at the top of the table, at y 30, and not below where the second
  // one was.
  EXPECT_TRUE(SameBox(rest->clip, 10, 30, 40, 5));
  EXPECT_NE(FindText(Render(*engine, 3), L"Blatt"), nullptr);
  EXPECT_NE(FindText(Render(*engine, 4), L"Zweites"), nullptr);

  // The 2014 wording when the value differs, and a cleared box draws no cross.
  eins->AddValue(L"VAR_DAT", L"01.05.2014 (Kalm 2014)");
  eins->AddValue(L"AF_A", L"");
  // The name now has a value, so the condition that asked for an empty one no longer holds and the
  // field must vanish.
  eins->AddValue(L"VAR_FEHLT", L"da");
  // Only the tree was changed, and SetDataPtr is not called again. Conditions are worked out anew
  // at each rendering.
  first = Render(*engine, 0);
  EXPECT_EQ(FindText(first, L"Gebäudeenergiegesetz"), nullptr);
  EXPECT_NE(FindText(first, L"Energieeinsparverordnung"), nullptr);
  EXPECT_EQ(FindText(first, L"gezeigt"), nullptr);
  for (const Primitive& p : first) EXPECT_NE(p.kind, PrimitiveKind::Line);
  // The condition of this text is read in the record above the sheet, so the changed date reaches
  // the continuation page too.
  EXPECT_EQ(FindText(Render(*engine, 1), L"GEG-Fortsetzung"), nullptr);
}

// An optional page is made only where its record is found; a plain one even without it.
TEST(PrintEngineRecords, AnOptionalPageNeedsItsRecord) {
  std::ofstream("optional.prx") << R"x(<layout version="1" paper="A4"><font id="n" family="Arial" size="9"/>
<page record="1"><field x="10" y="10" w="100" h="5" font="n" var="NAME"/></page>
<page record="2" optional="1"><field x="10" y="10" w="100" h="5" font="n" var="NAME"/></page>
<page record="3"><text x="10" y="10" w="100" h="5" font="n">immer</text></page>
</layout>)x";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_NE(engine->SetMaskFilePath(L"optional.prx"), 0) << engine->GetLastError().ToUtf8();
  CDataTree tree;
  // With one record the page for record 2 is left out, while the one for record 3 is made although
  // that record is missing as well: two pages.
  tree.AddChild()->AddValue(L"NAME", L"Eins");
  engine->SetDataPtr(&tree);
  ASSERT_EQ(engine->GetPageCount(), 2);
  EXPECT_NE(FindText(Render(*engine, 1), L"immer"), nullptr);
  tree.AddChild()->AddValue(L"NAME", L"Zwei");
  // The count follows the tree as it is now, without another call of SetDataPtr, and the optional
  // page takes its place between the other two.
  ASSERT_EQ(engine->GetPageCount(), 3);
  EXPECT_NE(FindText(Render(*engine, 1), L"Zwei"), nullptr);

  std::ofstream("optional-bad.prx") << R"x(<layout version="1" paper="A4"><font id="n" family="Arial" size="9"/>
<page record="2" optional="ja"><text x="10" y="10" w="100" h="5" font="n">x</text></page></layout>)x";
  // Only the form "1" is shown to be accepted. Another word refuses the whole layout and is not
  // read as no.
  EXPECT_EQ(engine->SetMaskFilePath(L"optional-bad.prx"), 0);
  EXPECT_NE(engine->GetLastError().ToUtf8().find("optional"), std::string::npos) << engine->GetLastError().ToUtf8();
}

// A picture cell shows each row's own picture; a row without one leaves its frame empty.
TEST(PrintEngineRecords, APictureInATableRow) {
  // The picture has the proportions of its cell, 2 to 1, so it fills the 20 x 10 mm completely and
  // its box can be compared directly.
  auto img = kalm::gdi::CairoCanvas::NewImage(20, 10);
  img->Clear(0xFF3366CC);
  std::ofstream("zeile.png", std::ios::binary) << img->PngBytes();
  std::ofstream("bildzeilen.prx") << R"x(<layout version="1" paper="A4"><font id="n" family="Arial" size="9"/>
<page record="1"><table x="10" y="20" record="." pitch="12" rows="5">
 <picture x="0" y="0" w="20" h="10" var="BILD"/><field x="25" y="0" w="40" h="5" font="n" var="NAME"/>
</table></page></layout>)x";
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_NE(engine->SetMaskFilePath(L"bildzeilen.prx"), 0) << engine->GetLastError().ToUtf8();
  CDataTree tree;
  CDataTree* eins = tree.AddChild();
  eins->AddChild()->AddValue(L"BILD", L"zeile.png");
  eins->AddChild()->AddValue(L"NAME", L"ohne Bild");
  eins->AddChild()->AddValue(L"BILD", L"zeile.png");
  engine->SetDataPtr(&tree);
  // These pointers lead into the list below, which therefore has to be a named variable.
  std::vector<const Primitive*> images;
  const auto list = Render(*engine, 0);
  for (const Primitive& p : list) {
    if (p.kind == PrimitiveKind::Image) images.push_back(&p);
  }
  ASSERT_EQ(images.size(), 2u);
  EXPECT_TRUE(SameBox(images[0]->rect, 10, 20, 20, 10));
  // The row without a picture still takes up its height: 20 + 2 x 12 mm gives 44.
  EXPECT_TRUE(SameBox(images[1]->rect, 10, 44, 20, 10));  // the third row's
  // A row with no path is an ordinary case and, unlike a file that does not decode, causes no
  // warning.
  EXPECT_TRUE(engine->GetWarnings().empty());
}

// A layout read before comes from memory; a file changed since is read again.
TEST(PrintEngineLayouts, ALayoutChangedOnDiskIsReadAgain) {
  // Layouts that differ only in the word give files that differ in size by the length of that
  // word.
  auto write = [](const char* word) {
    std::ofstream("wieder.prx") << R"(<layout version="1" paper="A4"><font id="n" family="Arial" size="9"/><page>)"
                                << R"(<text x="10" y="10" w="100" h="5" font="n">)" << word << "</text></page></layout>";
  };
  write("erst");
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  CDataTree tree;
  engine->SetDataPtr(&tree);
  ASSERT_NE(engine->SetMaskFilePath(L"wieder.prx"), 0);
  EXPECT_NE(FindText(Render(*engine, 0), L"erst"), nullptr);
  // Loading an unchanged file again has to give the same page as the first time, whichever way the
  // engine gets it.
  ASSERT_NE(engine->SetMaskFilePath(L"wieder.prx"), 0);
  EXPECT_NE(FindText(Render(*engine, 0), L"erst"), nullptr);
  // "danach" is two letters longer than "erst", so the change shows in the size even if both files
  // were written within one tick of the file system's clock.
  write("danach");  // another size
  ASSERT_NE(engine->SetMaskFilePath(L"wieder.prx"), 0);
  EXPECT_NE(FindText(Render(*engine, 0), L"danach"), nullptr);
  std::ofstream("wieder.prx") << "<layout/>";  // refused now
  // A version accepted earlier must not stand in for a file that is now refused.
  EXPECT_EQ(engine->SetMaskFilePath(L"wieder.prx"), 0);
}
