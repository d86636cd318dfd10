// The print dialog: topics in tree order, the availability question, the preparation and
// the rendering of every page of a topic before the next topic is prepared.
#include "host/print.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "gdiplus/recording_canvas.h"
#include "host/druck.h"
#include "host_state.h"
#include "trav/datatree.h"
#include "trav/printengine.h"
#include "win/atomic_write.h"
#include "win/utf8.h"

namespace kalm::host {

namespace {

// The white of paper.
constexpr kalm::gdi::Argb kPaper = 0xFFFFFFFF;
// The resolution of PNG pages.
constexpr double kPngDpi = 96;
// One device unit is then one PDF point, 1/72 inch.
constexpr double kPdfDpi = 72;

// Visits a topic before its children and lists just those with a callback. A root without one
// whose two children have one gives the numbers 1 and 2, with none spent on the root.
void Walk(CDruckThema* t, std::vector<PrintTopicInfo>& out) {
  if (t == nullptr) return;
  if (t->m_pCallback != nullptr) {
    PrintTopicInfo info;
    // The list is shared by all roots, so numbering runs on from one root to the next.
    info.number = static_cast<int>(out.size()) + 1;
    info.title = t->m_strTitel;
    info.topic = t;
    // Zero in both contexts asks whether the topic is available and not for preparation. A topic
    // without an engine is listed as unavailable without being asked.
    info.available = t->m_pEngine != nullptr && t->m_pCallback(0, 0, t->m_pEngine);
    out.push_back(info);
  }
  for (POSITION pos = t->m_Kinder.GetHeadPosition(); pos != nullptr;) Walk(t->m_Kinder.GetNext(pos), out);
}

CString Quoted(const PrintTopicInfo& t) {
  CString s;
  s.Format(L"topic %d \"%s\"", t.number, t.title.GetString());
  return s;
}

// The size of the engine's paper at a resolution, in device units.
SIZE PaperAt(CPrintEngine& engine, double dpi) {
  // Nothing is drawn here; the tiny canvas just lends the engine a device with the wanted
  // resolution.
  kalm::gdi::RecordingCanvas probe(1, 1, dpi);
  CDC dc(&probe);
  engine.SetEngineDC(&dc);
  const SIZE s = engine.GetPaperSize();
  // The engine must let go of the device context before both locals end, or it would keep a
  // dangling pointer.
  engine.SetEngineDC(nullptr);
  return s;
}

// Asks the module to prepare the topic. A module that refuses because the engine refused
// its layout is told apart by the engine's reason.
bool Prepare(const PrintTopicInfo& t, CPrintEngine* engine, PrintOutcome& outcome) {
  if (t.topic->m_pCallback(reinterpret_cast<LPARAM>(t.topic), static_cast<LPARAM>(t.number), engine)) return true;
  if (!engine->HasLayout() && !engine->GetLastError().IsEmpty()) {
    outcome.error = Quoted(t) + L" was not printed: its layout was refused\n" + engine->GetLastError();
  } else {
    outcome.error = Quoted(t) + L" was not printed: the module did not prepare it";
  }
  return false;
}

using PageSink = std::function<bool(CPrintEngine& engine, int page)>;

// Prepares the topic and hands each of its pages to the sink.
bool RenderTopic(const PrintTopicInfo& t, const PageSink& sink, PrintOutcome& outcome) {
  CPrintEngine* engine = t.topic->m_pEngine;
  // The availability was asked when the list was made; the project is not asked again here.
  if (!t.available || engine == nullptr) {
    outcome.error = Quoted(t) + L" is not available for this project";
    return false;
  }
  // Two non-zero contexts ask for preparation: the topic and its number.
  if (!Prepare(t, engine, outcome)) return false;
  // A callback may report success although the engine took no layout, so this is checked on its
  // own.
  if (!engine->HasLayout()) {
    outcome.error = Quoted(t) + L" was not printed: its layout was refused";
    if (!engine->GetLastError().IsEmpty()) outcome.error += L"\n" + engine->GetLastError();
    return false;
  }
  // Asked after the preparation, since the number of pages depends on the layout and the data.
  const int count = engine->GetPageCount();
  if (count == 0) {
    outcome.error = Quoted(t) + L" was not printed: its layout makes no page from the data";
    return false;
  }
  for (int p = 0; p < count; ++p) {
    engine->SetCurPage(p);
    if (!sink(*engine, p)) {
      outcome.error = Quoted(t) + L" could not be drawn";
      return false;
    }
  }
  engine->SetEngineDC(nullptr);
  for (const CString& w : engine->GetWarnings()) {
    // Several topics add to the same outcome, so a warning they share is listed once, at its first
    // place.
    if (std::find(outcome.warnings.begin(), outcome.warnings.end(), w) == outcome.warnings.end()) outcome.warnings.push_back(w);
  }
  return true;
}

// One page as a PNG image at the resolution, on white.
bool PngPage(CPrintEngine& engine, double dpi, std::string& png) {
  // Measured at the same resolution as the image, so paper and canvas agree in pixels. This
  // replaces the engine's device context, so it must come before the real one is set.
  const SIZE s = PaperAt(engine, dpi);
  auto canvas = kalm::gdi::CairoCanvas::NewImage(s.cx, s.cy, dpi);
  if (canvas == nullptr) return false;
  canvas->Clear(kPaper);
  CDC dc(canvas.get());
  engine.SetEngineDC(&dc);
  engine.RenderPage(0, 0);
  engine.SetEngineDC(nullptr);
  png = canvas->PngBytes();
  // Empty bytes count as a failed page.
  return !png.empty();
}

// Copies the entry, so the result outlives the list; the topic it points to still belongs to the
// tree.
bool Find(int number, const std::vector<PrintTopicInfo>& all, PrintTopicInfo& out, PrintOutcome& outcome) {
  for (const PrintTopicInfo& t : all) {
    if (t.number == number) {
      out = t;
      return true;
    }
  }
  outcome.error.Format(L"there is no topic %d", number);
  return false;
}

std::string Escaped(const CString& value) {
  std::string out;
  // Going byte by byte does not harm UTF-8, where the bytes of a multi-byte character are all 0x80
  // or above and match none of the cases.
  for (char c : value.ToUtf8()) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

// Writes one line per value: head, path, name and text, parted by tabs, with the record's own
// values before its children. The path counts children from 1, so the second child of the first
// child is "1/2" and the top record is ".". For topic 3 a line there starts with 3, a tab and 1/2.
void DumpRecord(const CDataTree& record, const std::string& head, const std::string& path, std::string& out) {
  for (const CDataTree::Value& v : record.GetValues()) {
    out += head + (path.empty() ? "." : path) + "\t" + Escaped(v.Name) + "\t" + Escaped(v.Text) + "\n";
  }
  for (int i = 0; i < record.GetChildCount(); ++i) {
    const std::string child = (path.empty() ? std::string() : path + "/") + std::to_string(i + 1);
    DumpRecord(*record.GetChild(i), head, child, out);
  }
}

// The data mode for one run, switched off however the run ends.
struct DataMode {
  // The mode is static in the engine class, not tied to one engine, so leaving it on would also
  // affect later printing.
  DataMode() { CPrintEngine::SetDataMode(true); }
  ~DataMode() { CPrintEngine::SetDataMode(false); }
  DataMode(const DataMode&) = delete;
  DataMode& operator=(const DataMode&) = delete;
};

bool EndsWith(const std::string& s, const std::string& tail) {
  // The text must be longer than the ending, so a bare ".pdf" does not count, and case matters:
  // "plan.PDF" is not taken as a PDF.
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Asks the topics' callbacks anew on each call, so the availability fits the project as it is now.
// The numbers hold for this tree of topics and can shift when a module is loaded or unloaded.
std::vector<PrintTopicInfo> ListPrintTopics() {
  std::vector<PrintTopicInfo> out;
  for (CDruckThema* root : detail::GetState().printRoots) Walk(root, out);
  return out;
}

PrintOutcome PrintTopics(const std::vector<int>& numbers, const CString& out) {
  PrintOutcome outcome;
  const std::string path = kalm::win::WideToUtf8(std::wstring(out.GetString()));
  const bool pdf = EndsWith(path, ".pdf");
  if (!pdf && !EndsWith(path, ".png")) {
    outcome.error = L"the output file must end in .pdf or .png: " + out;
    return outcome;
  }
  if (numbers.empty()) {
    outcome.error = L"no topic to print";
    return outcome;
  }
  // Listed once for the whole run, so every requested number is looked up in the same numbering.
  const std::vector<PrintTopicInfo> all = ListPrintTopics();
  std::unique_ptr<kalm::gdi::CairoCanvas> document;
  // Finished images wait here until all topics are drawn; if a later topic fails, no file has been
  // written yet.
  std::vector<std::string> pngs;
  // Topics come out in the order asked for, and a number given twice is printed twice.
  for (int number : numbers) {
    PrintTopicInfo t;
    if (!Find(number, all, t, outcome)) return outcome;
    const PageSink sink = [&](CPrintEngine& engine, int) {
      if (!pdf) {
        std::string png;
        if (!PngPage(engine, kPngDpi, png)) return false;
        pngs.push_back(std::move(png));
        return true;
      }
      // Measured for each page, so one document can hold pages of different sizes.
      const SIZE s = PaperAt(engine, kPdfDpi);
      // The document is made with the first page of the whole run and outlives the sink call, so
      // pages of later topics are appended to the same PDF.
      if (document == nullptr) {
        document = kalm::gdi::CairoCanvas::NewPdf(s.cx, s.cy);
      } else {
        document->NextPage(s.cx, s.cy);
      }
      CDC dc(document.get());
      engine.SetEngineDC(&dc);
      engine.RenderPage(0, 0);
      // The device context ends with this call, so the engine must not keep it.
      engine.SetEngineDC(nullptr);
      return true;
    };
    if (!RenderTopic(t, sink, outcome)) return outcome;
  }
  std::wstring why;
  if (pdf) {
    std::string bytes;
    if (document == nullptr || !document->FinishPdf(bytes)) {
      outcome.error = L"the PDF document could not be made";
      return outcome;
    }
    if (!kalm::win::WriteFileAtomic(path, bytes, &why)) {
      outcome.error = why.c_str();
      return outcome;
    }
    outcome.files.push_back(out);
  } else {
    // The ending was checked above, so exactly the four characters of ".png" are cut off.
    const std::string stem = path.substr(0, path.size() - 4);
    for (std::size_t i = 0; i < pngs.size(); ++i) {
      // Pages are counted through all topics, even when there is just one: "plan.png" with two
      // topics of one page each gives plan-1.png and plan-2.png. If a write fails, the files
      // before it stay on disk and in outcome.files.
      const std::string file = stem + "-" + std::to_string(i + 1) + ".png";
      if (!kalm::win::WriteFileAtomic(file, pngs[i], &why)) {
        outcome.error = why.c_str();
        return outcome;
      }
      outcome.files.push_back(CString(kalm::win::Utf8ToWide(file).c_str()));
    }
  }
  outcome.ok = true;
  return outcome;
}

PrintOutcome PrintTopicData(const std::vector<int>& numbers, std::string& text) {
  PrintOutcome outcome;
  text.clear();
  if (numbers.empty()) {
    outcome.error = L"no topic to print";
    return outcome;
  }
  // Switched on before the topics are listed, so the availability questions and the preparation
  // both run in data mode; it goes off at any return below.
  DataMode mode;
  const std::vector<PrintTopicInfo> all = ListPrintTopics();
  // Collected aside and moved to the caller at the end, so a failing topic leaves text empty and
  // not half filled.
  std::string made;
  for (int number : numbers) {
    PrintTopicInfo t;
    if (!Find(number, all, t, outcome)) return outcome;
    CPrintEngine* engine = t.topic->m_pEngine;
    if (!t.available || engine == nullptr) {
      outcome.error = Quoted(t) + L" is not available for this project";
      return outcome;
    }
    if (!Prepare(t, engine, outcome)) return outcome;
    const std::string head = std::to_string(number) + "\t";
    std::string layout = engine->GetLayoutPath().ToUtf8();
    // The path is written with forward slashes whichever kind the engine holds.
    std::replace(layout.begin(), layout.end(), '\\', '/');
    made += head + "layout\t" + layout + "\n";
    // A topic without data still has its layout line.
    if (const CDataTree* tree = engine->GetDataPtr()) DumpRecord(*tree, head, std::string(), made);
  }
  text = std::move(made);
  outcome.ok = true;
  return outcome;
}

PrintOutcome PreviewPages(int number, double dpi, std::vector<PageImage>& pages) {
  PrintOutcome outcome;
  pages.clear();
  PrintTopicInfo t;
  if (!Find(number, ListPrintTopics(), t, outcome)) return outcome;
  std::vector<PageImage> made;
  const PageSink sink = [&](CPrintEngine& engine, int page) {
    // The engine counts pages from 0, the image from 1.
    PageImage img{number, page + 1, {}};
    if (!PngPage(engine, dpi, img.png)) return false;
    made.push_back(std::move(img));
    return true;
  };
  if (!RenderTopic(t, sink, outcome)) return outcome;
  // Handed over after the last page succeeded, so on failure the caller's list stays empty.
  pages = std::move(made);
  outcome.ok = true;
  return outcome;
}

// Draws the report of the output pane with an engine made for this call, outside the numbered
// topics, so its images carry the number 0.
PrintOutcome PreviewReportMask(double dpi, std::vector<PageImage>& pages) {
  PrintOutcome outcome;
  pages.clear();
  const auto& state = detail::GetState();
  if (state.reportMaske.IsEmpty()) {
    outcome.error = L"the output pane shows no report layout";
    return outcome;
  }
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  // Zero means the engine refused the layout; its reason is added to the message.
  if (engine->SetMaskFilePath(state.reportMaske) == 0) {
    outcome.error = L"the report layout was refused\n" + engine->GetLastError();
    return outcome;
  }
  // The data must be set before the page count is asked, since the pages are made from it. The
  // tree remains the host state's.
  engine->SetDataPtr(state.reportTree);
  std::vector<PageImage> made;
  for (int p = 0; p < engine->GetPageCount(); ++p) {
    engine->SetCurPage(p);
    PageImage img{0, p + 1, {}};
    if (!PngPage(*engine, dpi, img.png)) {
      outcome.error = L"the report could not be drawn";
      return outcome;
    }
    made.push_back(std::move(img));
  }
  outcome.warnings = engine->GetWarnings();
  pages = std::move(made);
  // A layout that makes no page skips the loop without an error, so the empty result is turned
  // into a failure here.
  outcome.ok = !pages.empty();
  if (!outcome.ok) outcome.error = L"the report layout makes no page from the data";
  return outcome;
}

}  // namespace kalm::host
