// The host's print dialog on the test module's topics, the temporary bitmaps and the
// output pane's report layout.
#include <sys/stat.h>

#include <cstdlib>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "gdiplus/picture.h"
#include "host/print.h"
#include "host_test_util.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

class Print : public host_test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    const std::string layouts = std::string(std::getenv("KALM_TEST_SRC")) + "/fixtures/print";
    ::setenv("TEST_MODULE_LAYOUTS", layouts.c_str(), 1);
    LoadTestModule();
  }
};

}  // namespace

TEST_F(Print, TopicsAreNumberedInTreeOrderAndAskedForAvailability) {
  const auto topics = kalm::host::ListPrintTopics();
  ASSERT_EQ(topics.size(), 4u);  // the root has no callback and is no topic
  EXPECT_EQ(topics[0].number, 1);
  EXPECT_EQ(topics[0].title, L"Testseite");
  EXPECT_TRUE(topics[0].available);
  EXPECT_EQ(topics[1].title, L"Abgelehnte Seite");
  EXPECT_TRUE(topics[1].available);
  EXPECT_EQ(topics[2].number, 3);
  EXPECT_FALSE(topics[2].available);
}

TEST_F(Print, APdfOfAPreparedTopicIsWrittenWhole) {
  const CString out = File("seite.pdf");
  const auto r = kalm::host::PrintTopics({1, 1}, out);
  ASSERT_TRUE(r.ok) << r.error.ToUtf8();
  ASSERT_EQ(r.files.size(), 1u);
  const std::string pdf = Bytes(out);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);  // the topic twice, one page each
}

TEST_F(Print, PngPagesAt96Dpi) {
  const auto r = kalm::host::PrintTopics({1}, File("seite.png"));
  ASSERT_TRUE(r.ok) << r.error.ToUtf8();
  ASSERT_EQ(r.files.size(), 1u);
  EXPECT_EQ(r.files[0], File("seite-1.png"));
  kalm::gdi::Picture pic;
  std::string why;
  ASSERT_TRUE(kalm::gdi::LoadPicture(r.files[0].ToUtf8(), pic, why)) << why;
  EXPECT_EQ(pic.width, 794);  // A4 at 96 dpi
  EXPECT_EQ(pic.height, 1123);
}

TEST_F(Print, ARefusedLayoutOrAnUnavailableTopicPrintsNothing) {
  struct Case {
    std::vector<int> topics;
    const char* out;
    const char* error;
  };
  const Case cases[] = {
      // The module answers "prepared" on a refused layout: not printed, never an empty page.
      {{1, 2}, "a.pdf", "topic 2 \"Abgelehnte Seite\" was not printed: its layout was refused"},
      {{3}, "b.pdf", "topic 3 \"Nie verfügbar\" is not available for this project"},
      {{1, 4}, "c.pdf", "topic 4 \"Unvorbereitet\" was not printed: the module did not prepare it"},
      {{5}, "f.pdf", "there is no topic 5"},
      {{1}, "d.txt", "the output file must end in .pdf or .png"},
      {{1, 2}, "e.png", "topic 2 \"Abgelehnte Seite\" was not printed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const auto r = kalm::host::PrintTopics(c.topics, File(c.out));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.Find(CString::FromUtf8(c.error)), -1) << r.error.ToUtf8();
  }
  const auto r = kalm::host::PrintTopics({2}, File("x.pdf"));
  EXPECT_NE(r.error.Find(L"lies off the 210 x 297 mm paper"), -1) << r.error.ToUtf8();
  EXPECT_TRUE(std::filesystem::is_empty(dir_));  // nothing written, no temporary left
}

// The data mode: any layout accepted unread, every write of the tree in order with its
// record path, line breaks and tabs visible; the engines draw again afterwards.
TEST_F(Print, PrintDataOfTheTopicsTree) {
  std::string text;
  auto r = kalm::host::PrintTopicData({2, 1}, text);
  ASSERT_TRUE(r.ok) << r.error.ToUtf8();
  const std::string layouts = std::string(std::getenv("KALM_TEST_SRC")) + "/fixtures/print/";
  EXPECT_EQ(text, "2\tlayout\t" + layouts + "abgelehnt.prx\n"
                  "1\tlayout\t" + layouts + "testmodul.prx\n"
                  "1\t1\tVAR_TITEL\tPrüfbericht Köln\n"
                  "1\t1\tVAR_WERT\t≥ 42 m²\n"
                  "1\t1\tVAR_WERT\t≥ 43 m²\n"
                  "1\t1\tVAR_ZAHL\t123.5\n"
                  "1\t1\tAF_JA\tX\n"
                  "1\t1/1\tVAR_ZEILEN\teins\\r\\nzwei\\tdrei\n");
  EXPECT_FALSE(CPrintEngine::IsDataMode());
  for (const auto& c : {std::make_pair(std::vector<int>{1, 3}, "topic 3 \"Nie verfügbar\" is not available"),
                        std::make_pair(std::vector<int>{4}, "topic 4 \"Unvorbereitet\" was not printed"),
                        std::make_pair(std::vector<int>{}, "no topic to print")}) {
    r = kalm::host::PrintTopicData(c.first, text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.Find(CString::FromUtf8(c.second)), -1) << r.error.ToUtf8();
    EXPECT_TRUE(text.empty());
  }
  // Drawn again: the refused layout is refused once more.
  r = kalm::host::PrintTopics({2}, File("x.pdf"));
  EXPECT_FALSE(r.ok);
}

TEST_F(Print, PreviewPagesAndTheReportMask) {
  std::vector<kalm::host::PageImage> pages;
  auto r = kalm::host::PreviewPages(1, 48, pages);
  ASSERT_TRUE(r.ok) << r.error.ToUtf8();
  ASSERT_EQ(pages.size(), 1u);
  kalm::gdi::Picture pic;
  std::string why;
  ASSERT_TRUE(kalm::gdi::DecodePicture(pages[0].png, pic, why)) << why;
  EXPECT_EQ(pic.width, 397);  // 210 mm at 48 dpi, rounded

  EXPECT_FALSE(kalm::host::PreviewReportMask(96, pages).ok);  // none set yet
  CDataTree baum;
  baum.AddChild()->AddValue(L"VAR_TITEL", L"Bericht");
  const std::string layout = std::string(std::getenv("KALM_TEST_SRC")) + "/fixtures/print/testmodul.prx";
  CAusgabePage::SetReportMask(CString::FromUtf8(layout), &baum);
  r = kalm::host::PreviewReportMask(96, pages);
  ASSERT_TRUE(r.ok) << r.error.ToUtf8();
  EXPECT_EQ(pages.size(), 1u);
  CAusgabePage::SetReportMask(L"", nullptr);
}

// A report's tree and lists belong to the project's variants: a new project leaves the report
// area empty instead of pointing into the old one.
TEST_F(Print, ANewProjectEmptiesTheReportArea) {
  auto baum = std::make_unique<CDataTree>();
  baum->AddChild()->AddValue(L"VAR_TITEL", L"Bericht");
  const std::string layout = std::string(std::getenv("KALM_TEST_SRC")) + "/fixtures/print/testmodul.prx";
  CAusgabePage::SetReportMask(CString::FromUtf8(layout), baum.get());
  const int serial = kalm::host::GetReportArea().serial;
  kalm::host::NewProject();
  baum.reset();
  const kalm::host::ReportArea area = kalm::host::GetReportArea();
  EXPECT_EQ(area.tree, nullptr);
  EXPECT_TRUE(area.mask.IsEmpty());
  EXPECT_NE(area.serial, serial) << "the pane redraws";
  std::vector<kalm::host::PageImage> pages;
  EXPECT_FALSE(kalm::host::PreviewReportMask(96, pages).ok);
}

TEST_F(Print, TemporaryBitmapsArePngFilesInAPrivateFolder) {
  CProjekt* projekt = htPrj();
  EXPECT_EQ(projekt->TempBitmapBegin(0, 350, nullptr), nullptr);
  CDC* dc = projekt->TempBitmapBegin(700, 350, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 700);
  CBrush gruen(RGB(0x32, 0xFF, 0x32));
  const CRect alles(0, 0, 700, 350);
  dc->FillRect(&alles, &gruen);
  const CString a = projekt->TempBitmapEnd(dc);
  const CString b = projekt->TempBitmapEnd(projekt->TempBitmapBegin(10, 10, nullptr));
  ASSERT_FALSE(a.IsEmpty());
  EXPECT_NE(a, b);
  EXPECT_TRUE(projekt->TempBitmapEnd(dc).IsEmpty());  // ended already

  kalm::gdi::Picture pic;
  std::string why;
  ASSERT_TRUE(kalm::gdi::LoadPicture(a.ToUtf8(), pic, why)) << why;
  // Four pixels per unit each way: the print stays sharp.
  EXPECT_EQ(pic.width, 2800);
  EXPECT_EQ(pic.height, 1400);
  EXPECT_EQ(pic.pixels[0], 0xFF32FF32u);
  EXPECT_EQ(pic.pixels.back(), 0xFF32FF32u);
  struct stat folder;
  ASSERT_EQ(::stat(std::filesystem::path(a.ToUtf8()).parent_path().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  struct stat file;
  ASSERT_EQ(::stat(a.ToUtf8().c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0077, 0u);
}
