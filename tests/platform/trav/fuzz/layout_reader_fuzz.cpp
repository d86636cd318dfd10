// Fuzz target for the print-layout reader: whatever the bytes, it accepts a layout or
// refuses it with a message, never crashes; an accepted layout keeps its bounds and its
// elements on the paper.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "trav/printlayout.h"

namespace {

[[noreturn]] void Fault(const char* what) {
  std::fprintf(stderr, "layout_reader_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kalm::trav::PrintLayout layout;
  std::wstring error;
  if (!kalm::trav::ParsePrintLayout(bytes, "fuzz.prx", layout, error)) {
    if (error.empty()) Fault("a refused layout without a message");
    return 0;
  }
  if (layout.pages.empty() || static_cast<int>(layout.pages.size()) > kalm::trav::kMaxLayoutPages) Fault("page count out of bounds");
  for (const auto& page : layout.pages) {
    for (const auto& e : page.elements) {
      if (e.kind == kalm::trav::ElementKind::Line) continue;
      if (e.x < 0 || e.y < 0 || e.x + e.w > layout.widthMm + 1e-6 || e.y + e.h > layout.heightMm + 1e-6) {
        Fault("an accepted element lies off the paper");
      }
      if ((e.kind == kalm::trav::ElementKind::Text || e.kind == kalm::trav::ElementKind::Field) &&
          (e.font < 0 || e.font >= static_cast<int>(layout.fonts.size()))) {
        Fault("an accepted text without its font");
      }
    }
  }
  return 0;
}
