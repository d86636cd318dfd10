// The whole print of the sample project (every available topic into one PDF, in-process:
// layouts, data trees, fillers and drawing) against replaying the same pages' recorded
// primitives on the cairo PDF surface alone, the drawing any layout engine must do. Best of
// several runs; the goal is a ratio of at most 1.5.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "best_of.h"
#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "gdiplus/picture.h"
#include "gdiplus/recording_canvas.h"
#include "host/druck.h"
#include "host/module.h"
#include "host/print.h"
#include "host/project.h"
#include "trav/printengine.h"
#include "win/path.h"
#include "win/utf8.h"

using kalm::gdi::Primitive;
using kalm::gdi::PrimitiveKind;

namespace {

// A relative name, so the file appears in the working directory. Every PrintAll writes to it, and
// main removes it after the last one.
const std::string kOut = "bench-print.pdf";

std::vector<int> Available() {
  std::vector<int> out;
  for (const kalm::host::PrintTopicInfo& t : kalm::host::ListPrintTopics()) {
    if (t.available) out.push_back(t.number);
  }
  return out;
}

// Prints the given topics into the one output file. An error aborts, because a print that stopped
// early would show up as a very good time.
void PrintAll(const std::vector<int>& topics) {
  const kalm::host::PrintOutcome r = kalm::host::PrintTopics(topics, CString::FromUtf8(kOut));
  if (!r.ok) {
    std::fprintf(stderr, "bench_print: %s\n", r.error.ToUtf8().c_str());
    std::abort();
  }
}

// One recorded page: its paper size as the engine gives it for 72 dpi, and the primitives in
// drawing order. Replay hands the size unchanged to the PDF surface, so the two must use the same
// unit.
struct Page {
  double w = 0, h = 0;
  std::vector<Primitive> primitives;
};

// The bytes of every picture the pages show, read when they were recorded (the scale
// bitmaps are temporary files that the next preparation replaces).
std::map<std::wstring, std::string> g_pictureBytes;

// Files are read once per source name, so a logo on ten pages costs one read. Replay looks the
// bytes up by the same name and does not open the files itself.
void KeepPictures(const std::vector<Primitive>& primitives) {
  for (const Primitive& p : primitives) {
    if (p.kind != PrimitiveKind::Image || g_pictureBytes.count(p.source) != 0) continue;
    std::ifstream in(kalm::win::PosixPath(std::wstring_view(p.source)), std::ios::binary);
    g_pictureBytes[p.source] = std::string(std::istreambuf_iterator<char>(in), {});
  }
}

// Every page of every available topic as the engine draws it on a PDF page (72 dpi).
std::vector<Page> Record() {
  std::vector<Page> pages;
  for (const kalm::host::PrintTopicInfo& t : kalm::host::ListPrintTopics()) {
    if (!t.available) continue;
    CPrintEngine* engine = t.topic->m_pEngine;
    // The callback prepares the topic in its engine, so it must run before the page count is asked
    // for.
    if (!t.topic->m_pCallback(reinterpret_cast<LPARAM>(t.topic), static_cast<LPARAM>(t.number), engine)) {
      std::fprintf(stderr, "bench_print: topic %d was not prepared\n", t.number);
      std::abort();
    }
    for (int p = 0; p < engine->GetPageCount(); ++p) {
      // The real canvas cannot be made before the paper size is known. A canvas of 1 by 1 at the
      // same resolution therefore serves the engine while it is asked for the size.
      kalm::gdi::RecordingCanvas probe(1, 1, 72);
      CDC probeDc(&probe);
      engine->SetEngineDC(&probeDc);
      const SIZE s = engine->GetPaperSize();
      kalm::gdi::RecordingCanvas canvas(s.cx, s.cy, 72);
      CDC dc(&canvas);
      engine->SetEngineDC(&dc);
      engine->SetCurPage(p);
      engine->RenderPage(0, 0);
      // Both device contexts and canvases are locals of this pass, so the engine must let go of
      // them before they are destroyed, or it would keep a dangling pointer.
      engine->SetEngineDC(nullptr);
      KeepPictures(canvas.Primitives());
      // The primitives are copied, since the canvas that holds them ends with this pass.
      pages.push_back({static_cast<double>(s.cx), static_cast<double>(s.cy), canvas.Primitives()});
    }
  }
  return pages;
}

// The recorded pages drawn again, each picture decoded once a run as the engine does.
void Replay(const std::vector<Page>& pages) {
  // The surface is made at the first page because it needs that page's size; later pages are added
  // with their own. Without pages it stays null, and the test at the end aborts.
  std::unique_ptr<kalm::gdi::CairoCanvas> pdf;
  std::map<std::wstring, kalm::gdi::Picture> pictures;
  for (const Page& page : pages) {
    if (pdf == nullptr) {
      pdf = kalm::gdi::CairoCanvas::NewPdf(page.w, page.h);
    } else {
      pdf->NextPage(page.w, page.h);
    }
    kalm::gdi::Canvas& c = *pdf;
    for (const Primitive& p : page.primitives) {
      // Smoothing and clip were recorded with each primitive and are set again for each. An
      // unclipped one has to reset the clip, or it would be cut by that of the primitive before
      // it.
      c.SetSmoothing(p.smoothing);
      if (p.clipped) {
        c.SetClip(p.clip);
      } else {
        c.ResetClip();
      }
      const kalm::gdi::Pen pen{p.paint, p.penWidth};
      switch (p.kind) {
        case PrimitiveKind::Clear: c.Clear(p.paint.argb); break;
        case PrimitiveKind::FillRect: c.FillRect(p.rect, p.paint); break;
        case PrimitiveKind::StrokeRect: c.StrokeRect(p.rect, pen); break;
        case PrimitiveKind::FillPie: c.FillPie(p.rect, p.start, p.sweep, p.paint); break;
        case PrimitiveKind::StrokePie: c.StrokePie(p.rect, p.start, p.sweep, pen); break;
        case PrimitiveKind::FillPolygon: c.FillPolygon(p.points, p.paint); break;
        case PrimitiveKind::StrokePolygon: c.StrokePolygon(p.points, pen); break;
        case PrimitiveKind::Line: c.Line(p.points[0], p.points[1], pen); break;
        case PrimitiveKind::Text:
          c.Text(p.text, {p.family, p.pt, p.bold, p.italic}, p.anchor, p.hAlign, p.vAlign, p.paint.argb);
          break;
        case PrimitiveKind::Image: {
          // The first access creates an empty picture, and width 0 marks it as not yet decoded. If
          // three pages show the same source, it is decoded once and drawn three times. The map is
          // local, so each run pays for its decoding again.
          kalm::gdi::Picture& pic = pictures[p.source];
          std::string why;
          if (pic.width == 0 && !kalm::gdi::DecodePicture(g_pictureBytes[p.source], pic, why)) {
            std::fprintf(stderr, "bench_print: %s\n", why.c_str());
            std::abort();
          }
          c.Image(p.rect, pic, p.source);
          break;
        }
      }
    }
    c.ResetClip();
  }
  std::string bytes;
  // Finishing the PDF belongs to the measured work, as the whole print has to produce a complete
  // document too. The bytes stay in memory and no file is written.
  if (pdf == nullptr || !pdf->FinishPdf(bytes)) std::abort();
}

void BM_WholePrint(benchmark::State& state) {
  const std::vector<int> topics = Available();
  for (auto _ : state) PrintAll(topics);
}
BENCHMARK(BM_WholePrint)->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state) {
  // Recording happens before the loop and also fills g_pictureBytes, which Replay depends on.
  const std::vector<Page> pages = Record();
  for (auto _ : state) Replay(pages);
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The layouts, pictures and catalogues of the source tree unless the caller names a root.
  setenv("KALM_ROOT", KALM_DATEN, 0);
  // The destructor unloads the modules on every return from main, the early ones included. Being
  // declared before the other objects, it runs after they are destroyed.
  struct Unload {
    ~Unload() { kalm::host::UnloadAllModules(); }
  } unload;
  const kalm::host::LoadResult r = kalm::host::LoadModule(CString::FromUtf8(KALM_MODUL), true);
  CString error;
  // The project is opened only if the module was loaded. After a failed load error is still empty,
  // so the line below shows just the module's message.
  if (r.status != kalm::host::LoadStatus::Loaded || !kalm::host::OpenProject(CString::FromUtf8(KALM_PROJEKT), &error)) {
    std::fprintf(stderr, "bench_print: %s%s\n", r.message.ToUtf8().c_str(), error.ToUtf8().c_str());
    return 1;
  }
  // Calculated once before the topics are listed and timed, so the cost of this call is in none of
  // the figures.
  CProjekt::Calculate(htPrj(), false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::vector<int> topics = Available();
  // Record must come before the first Replay here as well, for the pages and for the picture
  // bytes.
  const std::vector<Page> pages = Record();
  const double print = BestOf(10, [&] { PrintAll(topics); });
  const double replay = BestOf(10, [&] { Replay(pages); });
  std::remove(kOut.c_str());
  // With this variable set, the share of each stage is shown. The second figure contains the
  // first: 40 ms for preparing and 65 ms for both would leave 25 ms for recording the pages.
  if (std::getenv("KALM_BENCH_PARTS") != nullptr) {
    const double prepare = BestOf(10, [&] {
      for (const kalm::host::PrintTopicInfo& t : kalm::host::ListPrintTopics()) {
        if (t.available) t.topic->m_pCallback(reinterpret_cast<LPARAM>(t.topic), static_cast<LPARAM>(t.number), t.topic->m_pEngine);
      }
    });
    const double record = BestOf(10, [&] { Record(); });
    std::printf("prepare %.2f ms, prepare and record %.2f ms\n", prepare * 1e3, record * 1e3);
  }
  // The ratio sets the full print against drawing alone: 30 ms against 20 ms gives 1.50, which
  // just meets the goal.
  std::printf("whole print of %zu topics, %zu pages %.2f ms, replay of their primitives %.2f ms, ratio %.2f (goal <= 1.5)\n",
              topics.size(), pages.size(), print * 1e3, replay * 1e3, print / replay);
  return 0;
}
