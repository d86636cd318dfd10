// The print engine: pages from the layout and the data, each element drawn in its box.
#include "trav/printengine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#include "gdiplus/dc.h"
#include "gdiplus/fonts.h"
#include "gdiplus/picture.h"
#include "trav/dataroot.h"
#include "trav/datatree.h"
#include "trav/printlayout.h"
#include "trav/translation.h"
#include "win/path.h"
#include "win/utf8.h"

using kalm::trav::ElementKind;
using kalm::trav::LayoutElement;
using kalm::trav::PrintLayout;
using kalm::trav::RecordPath;

namespace {

constexpr double kMmPerInch = 25.4;
// The resolution of GetPaperSize without a DC: the screen's.
constexpr double kScreenDpi = 96;
// Opaque black: the top byte is the alpha, the other three are red, green and blue at zero.
constexpr kalm::gdi::Argb kInk = 0xFF000000;

// The records from the tree down to one record, so that ".." can go back up; a step to a
// record that is not there leaves null at the end.
using Chain = std::vector<const CDataTree*>;

// The chain must hold at least the tree, since back() is read at once. Steps count children from 1
// and GetChild from 0, hence s - 1. Once a record is missing, further downward steps add more
// nulls, so the chain's length still matches the depth and ".." comes back to the right ancestor:
// from [tree], the steps 3 and kUp give [tree, null] and then [tree] again.
Chain Follow(Chain chain, const std::vector<int>& steps) {
  for (int s : steps) {
    if (s == RecordPath::kUp) {
      if (chain.size() > 1) chain.pop_back();  // the reader keeps paths inside the tree
    } else {
      const CDataTree* at = chain.back();
      chain.push_back(at != nullptr ? at->GetChild(s - 1) : nullptr);
    }
  }
  return chain;
}

// A missing record reads as an empty string, so a field without its record draws nothing and a
// check stays unticked.
CString ValueOf(const CDataTree* record, const std::wstring& var) {
  CString v;
  if (record != nullptr) record->GetValue(var.c_str(), v);
  return v;
}

// Conditions read their name in the record, or the nearest record above it that has it.
bool Holds(const std::vector<kalm::trav::Condition>& conditions, const Chain& chain) {
  // All conditions must hold together, and an empty list holds. The walk runs from the record up
  // to the tree and passes over nulls, so a page whose record is missing can still be decided by a
  // value higher up.
  for (const kalm::trav::Condition& c : conditions) {
    CString v;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (*it != nullptr && (*it)->GetValue(c.name.c_str(), v)) break;
    }
    // With negate false ("if") a difference fails the test; with negate true ("unless") equality
    // does.
    if ((v == c.value.c_str()) == c.negate) return false;
  }
  return true;
}

// Lines of text: at explicit breaks, and with wrap at word gaps to fit the width.
std::vector<std::wstring> BreakLines(const std::wstring& text, bool wrap, double width, const kalm::gdi::FontSpec& font,
                                     const kalm::gdi::Canvas& canvas) {
  std::vector<std::wstring> out;
  std::size_t start = 0;
  // The test is <= so that text ending in a line break still gives its last, empty line: "a\n"
  // yields "a" and "".
  while (start <= text.size()) {
    std::size_t nl = text.find(L'\n', start);
    std::wstring para = text.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start);
    if (!para.empty() && para.back() == L'\r') para.pop_back();
    // A paragraph that fits as it stands needs no breaking (one measurement, not one a word).
    if (!wrap || canvas.MeasureText(para, font).width <= width) {
      out.push_back(para);
    } else {
      std::wstring line;
      // Greedy filling: words join the line until the next one would pass the width. A single word
      // wider than the box is not split; it gets a line to itself and DrawText's clip cuts it. A
      // double space yields an empty word, which keeps the wider gap inside a line.
      std::size_t i = 0;
      while (i <= para.size()) {
        std::size_t sp = para.find(L' ', i);
        const std::wstring word = para.substr(i, sp == std::wstring::npos ? std::wstring::npos : sp - i);
        const std::wstring tried = line.empty() ? word : line + L" " + word;
        if (!line.empty() && canvas.MeasureText(tried, font).width > width) {
          out.push_back(line);
          line = word;
        } else {
          line = tried;
        }
        if (sp == std::wstring::npos) break;
        i = sp + 1;
      }
      // The loop leaves the last line unsaved, so it is added here.
      out.push_back(line);
    }
    if (nl == std::wstring::npos) break;
    start = nl + 1;
  }
  return out;
}

// One line's height of a font at the canvas's resolution, measured once per font.
double LineHeight(const kalm::gdi::Canvas& canvas, const kalm::gdi::FontSpec& font) {
  static std::mutex lock;
  static std::map<std::tuple<std::wstring, double, bool, bool, double>, double> heights;
  // The resolution belongs to the key because the height is in device units: the same font on a
  // screen and on a printer needs two entries.
  const auto key = std::make_tuple(font.family, font.pt, font.bold, font.italic, canvas.Dpi());
  std::lock_guard<std::mutex> hold(lock);
  auto it = heights.find(key);
  if (it == heights.end()) it = heights.emplace(key, canvas.MeasureText(L"Ag", font).height).first;
  return it->second;
}

// Layouts are read once per process: a file read before is taken from memory while its
// size and modification time stay the same. Only accepted layouts are kept.
bool ReadLayoutOnce(const std::string& path, PrintLayout& out, std::wstring& error) {
  static std::mutex lock;
  static std::map<std::string, std::tuple<std::uintmax_t, std::filesystem::file_time_type, PrintLayout>> read;
  std::error_code ec;
  // Size and time are taken before the file is read. If the file changes between the two steps,
  // the stored stamp is the older one, so a later call finds a difference and reads again. When
  // either query fails, the store is neither consulted nor filled and the reader reports the
  // problem.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const std::filesystem::file_time_type time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
  if (!ec) {
    std::lock_guard<std::mutex> hold(lock);
    auto it = read.find(path);
    if (it != read.end() && std::get<0>(it->second) == size && std::get<1>(it->second) == time) {
      // The caller gets its own copy. SetMaskFilePath translates the texts in place, and the
      // stored layout has to stay untranslated for other engines.
      out = std::get<2>(it->second);
      return true;
    }
  }
  if (!kalm::trav::ReadPrintLayout(path, out, error)) return false;
  if (!ec) {
    std::lock_guard<std::mutex> hold(lock);
    read[path] = std::make_tuple(size, time, out);
  }
  return true;
}

// Maps millimetres of the layout to device units. X and Y add the origin and are for positions; L
// is for lengths and must not. With an origin of 100 and 10 units per mm, X(20) is 300 and L(20)
// is 200. A table row gets its own Placement, with its origin at the row's top left corner.
struct Placement {
  kalm::gdi::Canvas& canvas;
  double ox;
  double oy;
  double scale;  // device units per mm
  double X(double mm) const { return ox + mm * scale; }
  double Y(double mm) const { return oy + mm * scale; }
  double L(double mm) const { return mm * scale; }
};

}  // namespace

// One printed page. The same layout page can appear in several of these, once for each record and
// each chunk of table rows.
struct CPrintEngine::PageRef {
  int layoutPage = 0;
  Chain chain;    // the tree down to the page's record
  int chunk = 0;  // which repeat of the page: rows chunk * rows onwards of each table
};

CPrintEngine::CPrintEngine(CTranslationModule* pTranslation) : m_pTranslation(pTranslation) {}

CPrintEngine::~CPrintEngine() = default;

void kalm::trav::UseProjectFonts() {
  // The static initialiser runs on the first call and is skipped by later ones, also when several
  // threads arrive together.
  static const bool once = [] {
    kalm::gdi::SetFontConfigFile(DataRoot() + "Kalm/Support/fonts.conf");
    return true;
  }();
  (void)once;
}

// The engine comes from a plain new and no pointer to it is kept here, so the caller has to delete
// it. The fonts are set up first, before the engine can measure any text.
CPrintEngine* CPrintEngine::newInstance(CTranslationModule* pTranslation) {
  kalm::trav::UseProjectFonts();
  return new CPrintEngine(pTranslation);
}

namespace {
// One switch for the whole process, shared by all engines rather than held in each.
bool g_bDataMode = false;
}

void CPrintEngine::SetDataMode(bool on) { g_bDataMode = on; }

bool CPrintEngine::IsDataMode() { return g_bDataMode; }

// Returns 1 on success and 0 on failure, with the reason in m_strError. The old layout is dropped
// before the new one is read, so after a failure the engine has no pages and RenderPage draws
// nothing.
int CPrintEngine::SetMaskFilePath(const CString& path) {
  m_pLayout.reset();
  m_strLayout.Empty();
  m_strError.Empty();
  // In data mode the path is remembered but no layout is read, so the page count is 0 and the
  // paper size falls back to A4.
  if (g_bDataMode) {
    m_strLayout = path;
    m_nCurPage = 0;
    return 1;
  }
  auto layout = std::make_unique<PrintLayout>();
  std::wstring error;
  // The module writes its layout paths with '\' separators.
  if (!ReadLayoutOnce(kalm::win::PosixPath(std::wstring_view(path.GetString(), path.GetLength())), *layout, error)) {
    m_strError = error.c_str();
    return 0;
  }
  if (m_pTranslation != nullptr) {
    auto translate = [this](LayoutElement& e) {
      if (e.kind == ElementKind::Text && !e.text.empty()) e.text = m_pTranslation->TranslateText(e.text.c_str()).GetString();
    };
    // Two levels are enough: the reader refuses a table inside a table, so cells have no cells of
    // their own.
    for (auto& page : layout->pages) {
      for (auto& e : page.elements) {
        translate(e);
        for (auto& c : e.cells) translate(c);
      }
    }
  }
  // The layout is handed over last, when it is fully translated.
  m_pLayout = std::move(layout);
  m_strLayout = path;
  m_nCurPage = 0;
  return 1;
}

// The tree is used through the pointer, not copied, so it must live until it is replaced or
// WriteTempFile(-1) has cloned it. The old snapshot must go, as Data() would otherwise keep
// preferring it to the new tree.
void CPrintEngine::SetDataPtr(CDataTree* pTree) {
  m_pData = pTree;
  m_pSnapshot.reset();
}

// With -1 the engine takes a clone of the data and lets go of the caller's tree, which may then
// change or be deleted without affecting the print. Each such call needs a SetDataPtr before it:
// with m_pData null the snapshot becomes null too.
void CPrintEngine::WriteTempFile(int what) {
  if (what != -1) return;
  m_pSnapshot = m_pData != nullptr ? m_pData->Clone() : nullptr;
  m_pData = nullptr;
}

const CDataTree* CPrintEngine::Data() const { return m_pSnapshot != nullptr ? m_pSnapshot.get() : m_pData; }

void CPrintEngine::SetCurPage(int page) { m_nCurPage = page; }

void CPrintEngine::SetEngineDC(CDC* pDC) { m_pDC = pDC; }

// Without a layout the size is that of A4 portrait. At 96 dpi, 210 mm is 210 * 96 / 25.4 = 793.7,
// rounded to 794, and 297 mm gives 1123.
CSize CPrintEngine::GetPaperSize() const {
  const PrintLayout* l = m_pLayout.get();
  const double wMm = l != nullptr ? l->widthMm : 210;
  const double hMm = l != nullptr ? l->heightMm : 297;
  const kalm::gdi::Canvas* c = m_pDC != nullptr ? m_pDC->GetCanvas() : nullptr;
  const double dpi = c != nullptr ? c->Dpi() : kScreenDpi;
  return CSize(static_cast<int>(std::lround(wMm * dpi / kMmPerInch)), static_cast<int>(std::lround(hMm * dpi / kMmPerInch)));
}

// Builds the page list anew on every call, in the order of layout page, record, chunk.
// GetPageCount and RenderPage both rely on it, so a page number stays valid as long as the layout
// and the data do not change between the two.
std::vector<CPrintEngine::PageRef> CPrintEngine::Pages() const {
  std::vector<PageRef> out;
  if (m_pLayout == nullptr) return out;
  for (int p = 0; p < static_cast<int>(m_pLayout->pages.size()); ++p) {
    const auto& page = m_pLayout->pages[static_cast<std::size_t>(p)];
    // The page's records: its path from the tree, a "*" step branching into every child.
    std::vector<Chain> chains{Chain{Data()}};
    for (int step : page.record.steps) {
      std::vector<Chain> next;
      for (Chain& c : chains) {
        if (step != RecordPath::kEach) {
          next.push_back(Follow(std::move(c), {step}));
          continue;
        }
        const CDataTree* at = c.back();
        for (int i = 0; at != nullptr && i < at->GetChildCount(); ++i) next.push_back(Follow(c, {i + 1}));
      }
      chains = std::move(next);
    }
    for (Chain& chain : chains) {
      // A "*" or optional page is made for the records found; a plain path's page even
      // without its record.
      if ((page.record.HasEach() || page.optional) && chain.back() == nullptr) continue;
      if (!Holds(page.conditions, chain)) continue;
      // The longest table decides how often the page repeats, rounded up: 25 records at 10 rows
      // give (25 + 9) / 10 = 3 pages. An empty table still leaves one page. The reader guarantees
      // rows of at least 1, so the division holds.
      int repeats = 1;
      for (const LayoutElement& e : page.elements) {
        if (e.kind != ElementKind::Table) continue;
        const Chain rows = Follow(chain, e.record.steps);
        // A table whose conditions fail adds no pages. The test uses the table's own record, as
        // the drawing in RenderPage does; the two must agree or pages would come out blank or rows
        // be lost.
        if (!Holds(e.conditions, rows)) continue;
        const int n = rows.back() != nullptr ? rows.back()->GetChildCount() : 0;
        repeats = std::max(repeats, (n + e.rows - 1) / e.rows);
      }
      for (int k = 0; k < repeats; ++k) {
        // At kMaxPages the list ends, even in the middle of a record's chunks.
        if (static_cast<int>(out.size()) == kMaxPages) return out;
        out.push_back({p, chain, k});
      }
    }
  }
  return out;
}

int CPrintEngine::GetPageCount() const { return static_cast<int>(Pages().size()); }

void CPrintEngine::Warn(const CString& text) {
  // A text already listed is not added again, so drawing the same page twice does not repeat its
  // warnings.
  if (std::find(m_Warnings.begin(), m_Warnings.end(), text) == m_Warnings.end()) m_Warnings.push_back(text);
}

namespace {

void DrawText(const Placement& at, const LayoutElement& e, const kalm::trav::LayoutFont& lf, const std::wstring& text) {
  if (text.empty()) return;
  kalm::gdi::FontSpec font{lf.family, lf.size, lf.bold, lf.italic};
  const kalm::gdi::RectD box{at.X(e.x), at.Y(e.y), at.L(e.w), at.L(e.h)};
  // A layout's own wrapped texts break the same way on every print: broken once per process.
  std::vector<std::wstring> lines;
  // Field values are kept out of this store because they vary with the data and would make it grow
  // with every record printed. The key holds whatever the breaks depend on: text, font, box width
  // in device units and resolution.
  if (e.kind == ElementKind::Text && e.wrap) {
    static std::mutex lock;
    static std::map<std::tuple<std::wstring, std::wstring, double, bool, bool, double, double>, std::vector<std::wstring>> broken;
    const auto key = std::make_tuple(text, font.family, font.pt, font.bold, font.italic, box.w, at.canvas.Dpi());
    std::lock_guard<std::mutex> hold(lock);
    auto it = broken.find(key);
    if (it == broken.end()) it = broken.emplace(key, BreakLines(text, true, box.w, font, at.canvas)).first;
    lines = it->second;
  } else {
    lines = BreakLines(text, e.wrap, box.w, font, at.canvas);
  }
  // The block of lines is placed as a whole: 3 lines of 10 in a box 50 high start 10 down for
  // Middle and 20 down for Bottom. A block taller than the box gets a negative offset, so Middle
  // loses text at both ends and Bottom loses the first lines to the clip.
  const double lh = LineHeight(at.canvas, font);
  const double total = lh * static_cast<double>(lines.size());
  double y = box.y;
  if (e.valign == kalm::trav::VAlign::Middle) y = box.y + (box.h - total) / 2;
  if (e.valign == kalm::trav::VAlign::Bottom) y = box.y + box.h - total;
  // x is the anchor, not the left edge: the box's left side, centre or right side, with h telling
  // the canvas which part of the line sits on it.
  double x = box.x;
  kalm::gdi::Align h = kalm::gdi::Align::Near;
  if (e.align == kalm::trav::HAlign::Centre) {
    x = box.x + box.w / 2;
    h = kalm::gdi::Align::Center;
  } else if (e.align == kalm::trav::HAlign::Right) {
    x = box.x + box.w;
    h = kalm::gdi::Align::Far;
  }
  at.canvas.SetClip(box);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Empty lines draw nothing but still take their height, because y is worked out from the
    // index.
    if (!lines[i].empty()) at.canvas.Text(lines[i], font, {x, y + lh * static_cast<double>(i)}, h, kalm::gdi::Align::Near, kInk);
  }
  at.canvas.ResetClip();
}

}  // namespace

// x and y are the paper's top left corner in device units. The current page counts from 0. Without
// a canvas or a layout, or with a page number out of range, nothing is drawn.
void CPrintEngine::RenderPage(int x, int y) {
  kalm::gdi::Canvas* canvas = m_pDC != nullptr ? m_pDC->GetCanvas() : nullptr;
  if (canvas == nullptr || m_pLayout == nullptr) return;
  const std::vector<PageRef> pages = Pages();
  if (m_nCurPage < 0 || m_nCurPage >= static_cast<int>(pages.size())) return;
  const PageRef& ref = pages[static_cast<std::size_t>(m_nCurPage)];
  const auto& page = m_pLayout->pages[static_cast<std::size_t>(ref.layoutPage)];
  const Placement at{*canvas, static_cast<double>(x), static_cast<double>(y), canvas->Dpi() / kMmPerInch};
  const bool smoothing = canvas->Smoothing();
  canvas->SetSmoothing(true);

  // One element from its record (the page's or row's, or the one its own path names); tables
  // recurse into their rows with an offset.
  auto draw = [&](const LayoutElement& e, const Chain& from, const Placement& pl, auto& self) -> void {
    const Chain chain = e.record.steps.empty() ? from : Follow(from, e.record.steps);
    if (!Holds(e.conditions, chain)) return;
    const CDataTree* record = chain.back();
    const kalm::gdi::Pen pen{kalm::gdi::Paint::Solid(kInk), pl.L(e.width)};
    switch (e.kind) {
      // The font index is valid here: the reader rejects a layout with a font reference that it
      // cannot resolve.
      case ElementKind::Text:
        DrawText(pl, e, m_pLayout->fonts[static_cast<std::size_t>(e.font)], e.text);
        break;
      case ElementKind::Field:
        DrawText(pl, e, m_pLayout->fonts[static_cast<std::size_t>(e.font)], ValueOf(record, e.var).GetString());
        break;
      case ElementKind::Check:
        // Only the exact value "X" draws the cross. It keeps 15 % clear of the frame: in a 4 mm
        // box the strokes run from 0.6 to 3.4 mm.
        if (ValueOf(record, e.var) == L"X") {
          const kalm::gdi::Pen cross{kalm::gdi::Paint::Solid(kInk), pl.L(0.3)};
          const double inset = e.w * 0.15;
          pl.canvas.Line({pl.X(e.x + inset), pl.Y(e.y + inset)}, {pl.X(e.x + e.w - inset), pl.Y(e.y + e.h - inset)}, cross);
          pl.canvas.Line({pl.X(e.x + e.w - inset), pl.Y(e.y + inset)}, {pl.X(e.x + inset), pl.Y(e.y + e.h - inset)}, cross);
        }
        break;
      case ElementKind::Picture: {
        const CString path = ValueOf(record, e.var);
        if (path.IsEmpty()) break;
        kalm::gdi::Picture pic;
        std::string why;
        const std::string file = kalm::win::PosixPath(std::wstring_view(path.GetString(), path.GetLength()));
        // A picture that fails to load leaves its frame empty and adds a warning; the rest of the
        // page is still drawn.
        if (!kalm::gdi::LoadPicture(file, pic, why)) {
          Warn(CString(kalm::win::Utf8ToWide("picture \"" + file + "\" not shown: " + why).c_str()));
          break;
        }
        // Aspect kept: the largest box of the picture's proportions, centred in the frame.
        const double fw = pl.L(e.w), fh = pl.L(e.h);
        // The smaller ratio wins. A 400 x 100 picture in a 200 x 100 frame gets s = 0.5, so it is
        // drawn 200 x 50 and starts 25 below the frame's top.
        const double s = std::min(fw / pic.width, fh / pic.height);
        const double w = pic.width * s, h = pic.height * s;
        pl.canvas.Image({pl.X(e.x) + (fw - w) / 2, pl.Y(e.y) + (fh - h) / 2, w, h}, pic, path.GetString());
        break;
      }
      case ElementKind::Line:
        pl.canvas.Line({pl.X(e.x), pl.Y(e.y)}, {pl.X(e.x2), pl.Y(e.y2)}, pen);
        break;
      case ElementKind::Rect:
        pl.canvas.StrokeRect({pl.X(e.x), pl.Y(e.y), pl.L(e.w), pl.L(e.h)}, pen);
        break;
      case ElementKind::Table: {
        const int n = record != nullptr ? record->GetChildCount() : 0;
        for (int i = 0; i < e.rows; ++i) {
          // The chunk number is shared by the tables of a page. In chunk 2 with 10 rows a table
          // starts at index 20, and with 25 records it stops after five rows. A shorter table
          // draws nothing in later chunks, while the page's other elements are repeated.
          const int index = ref.chunk * e.rows + i;
          if (index >= n) break;
          // Cell positions count from the row's corner, which moves down by one pitch per row.
          const Placement row{pl.canvas, pl.X(e.x), pl.Y(e.y + e.pitch * i), pl.scale};
          // The row's chain extends the table's, so ".." in a cell leads to the table's record.
          const Chain rowChain = Follow(chain, {index + 1});
          for (const LayoutElement& c : e.cells) self(c, rowChain, row, self);
        }
        break;
      }
    }
  };
  for (const LayoutElement& e : page.elements) draw(e, ref.chain, at, draw);
  // The canvas belongs to the DC, so its smoothing setting is put back as it was found.
  canvas->SetSmoothing(smoothing);
}
