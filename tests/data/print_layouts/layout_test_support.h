// What the certificate and the report layout tests share: layouts read and loaded into an
// engine, pages rendered on the recording canvas or into a PDF read back by pdftotext, the
// boxes of a page, and the name lists of the variable tables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "gdiplus/recording_canvas.h"
#include "mfc/cstring.h"
#include "trav/datatree.h"
#include "trav/printengine.h"
#include "trav/printlayout.h"
#include "win/utf8.h"

namespace layout_test {

using kalm::gdi::Primitive;
using kalm::gdi::PrimitiveKind;
using kalm::trav::ElementKind;
using kalm::trav::LayoutElement;
using kalm::trav::PrintLayout;

// "VAR_NR{1-3} X" gives VAR_NR1 VAR_NR2 VAR_NR3 X; a suffix may follow the braces.
inline std::vector<std::string> Names(const std::string& spec) {
  std::vector<std::string> out;
  std::istringstream in(spec);
  std::string word;
  while (in >> word) {
    const auto open = word.find('{');
    if (open == std::string::npos) {
      out.push_back(word);
      continue;
    }
    const auto dash = word.find('-', open);
    const auto close = word.find('}', open);
    const int lo = std::stoi(word.substr(open + 1, dash - open - 1));
    const int hi = std::stoi(word.substr(dash + 1, close - dash - 1));
    for (int i = lo; i <= hi; ++i) out.push_back(word.substr(0, open) + std::to_string(i) + word.substr(close + 1));
  }
  return out;
}

// The layout at path in a new engine; a refusal fails the test with the engine's reason.
inline std::unique_ptr<CPrintEngine> EngineFor(const std::string& path) {
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  if (engine->SetMaskFilePath(CString(kalm::win::Utf8ToWide(path).c_str())) == 0) {
    ADD_FAILURE() << path << ": " << engine->GetLastError().ToUtf8();
  }
  return engine;
}

inline PrintLayout ReadLayout(const std::string& path) {
  PrintLayout layout;
  std::wstring error;
  EXPECT_TRUE(kalm::trav::ReadPrintLayout(path, layout, error)) << kalm::win::WideToUtf8(error);
  return layout;
}

// One page (from 0) on the recording canvas at 96 dpi.
inline std::vector<Primitive> Render(CPrintEngine& engine, int page, double wMm = 210, double hMm = 297) {
  kalm::gdi::RecordingCanvas canvas(static_cast<int>(std::lround(wMm / 25.4 * 96)), static_cast<int>(std::lround(hMm / 25.4 * 96)), 96);
  CDC dc(&canvas);
  engine.SetEngineDC(&dc);
  engine.SetCurPage(page);
  engine.RenderPage(0, 0);
  engine.SetEngineDC(nullptr);
  return canvas.Primitives();
}

inline std::vector<std::wstring> PageTexts(CPrintEngine& engine, int page) {
  std::vector<std::wstring> out;
  for (const Primitive& p : Render(engine, page)) {
    if (p.kind == PrimitiveKind::Text) out.push_back(p.text);
  }
  return out;
}

inline bool Shows(const std::vector<std::wstring>& texts, const std::wstring& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The pages as one PDF file; false when cairo failed.
inline bool WritePdf(CPrintEngine& engine, const std::string& path, double wMm = 210, double hMm = 297) {
  const CSize s(static_cast<int>(std::lround(wMm / 25.4 * 72)), static_cast<int>(std::lround(hMm / 25.4 * 72)));
  auto pdf = kalm::gdi::CairoCanvas::NewPdf(s.cx, s.cy);
  for (int i = 0; i < engine.GetPageCount(); ++i) {
    if (i > 0) pdf->NextPage(s.cx, s.cy);
    CDC dc(pdf.get());
    engine.SetEngineDC(&dc);
    engine.SetCurPage(i);
    engine.RenderPage(0, 0);
    engine.SetEngineDC(nullptr);
  }
  std::string bytes;
  if (!pdf->FinishPdf(bytes)) return false;
  std::ofstream(path, std::ios::binary) << bytes;
  return true;
}

// pdftotext of one page (from 1), whitespace runs made one blank.
inline std::string PdfPageText(const std::string& pdf, int page) {
  const std::string cmd = "pdftotext -q -raw -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -";
  std::string raw;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) raw.append(buf, n);
    pclose(f);
  }
  std::string out;
  for (char ch : raw) {
    const bool space = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\f' || ch == '\r';
    if (space) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  return out;
}

struct Box {
  double x, y, w, h;
  const LayoutElement* e;
};

// Boxes of texts, fields, checks and pictures of one layout page, table cells over all rows.
inline std::vector<Box> Boxes(const kalm::trav::LayoutPage& page) {
  std::vector<Box> out;
  for (const LayoutElement& e : page.elements) {
    if (e.kind == ElementKind::Table) {
      for (int r = 0; r < e.rows; ++r) {
        for (const LayoutElement& c : e.cells) {
          if (c.kind == ElementKind::Line || c.kind == ElementKind::Rect) continue;
          out.push_back({e.x + c.x, e.y + e.pitch * r + c.y, c.w, c.h, &c});
        }
      }
    } else if (e.kind != ElementKind::Line && e.kind != ElementKind::Rect) {
      out.push_back({e.x, e.y, e.w, e.h, &e});
    }
  }
  return out;
}

// A drawn text lies wholly inside the clip its box gave it.
inline bool InsideClip(const Primitive& p) {
  double left = p.anchor.x;
  if (p.hAlign == kalm::gdi::Align::Center) left -= p.extent.width / 2;
  if (p.hAlign == kalm::gdi::Align::Far) left -= p.extent.width;
  constexpr double eps = 1e-6;
  return p.clipped && left >= p.clip.x - eps && p.anchor.y >= p.clip.y - eps &&
         left + p.extent.width <= p.clip.x + p.clip.w + eps && p.anchor.y + p.extent.height <= p.clip.y + p.clip.h + eps;
}

// The record each shown variable is read from, as a path of the layout's record steps: "*" for
// a page per record, ".." taken back, "#" for a table's rows ("1", "2", "1/*/#").
inline std::map<std::string, std::set<std::string>> PlacedByRecord(const PrintLayout& layout) {
  std::map<std::string, std::set<std::string>> out;
  auto key = [](std::vector<std::string> path, const std::vector<int>& steps) {
    for (int st : steps) {
      if (st == kalm::trav::RecordPath::kUp) {
        path.pop_back();
      } else {
        path.push_back(st == kalm::trav::RecordPath::kEach ? "*" : std::to_string(st));
      }
    }
    std::string k;
    for (const std::string& p : path) k += (k.empty() ? "" : "/") + p;
    return std::make_pair(k, path);
  };
  for (const auto& page : layout.pages) {
    const auto [pageKey, pagePath] = key({}, page.record.steps);
    for (const LayoutElement& e : page.elements) {
      const auto [k, path] = key(pagePath, e.record.steps);
      if (!e.var.empty()) out[k].insert(kalm::win::WideToUtf8(e.var));
      for (const LayoutElement& c : e.cells) {
        std::vector<std::string> row = path;
        row.push_back("#");
        if (!c.var.empty()) out[key(row, c.record.steps).first].insert(kalm::win::WideToUtf8(c.var));
      }
    }
  }
  return out;
}

}  // namespace layout_test
