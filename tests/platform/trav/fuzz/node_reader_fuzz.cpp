// Fuzz target for the node-file reader. Whatever the bytes, the reader returns a tree or
// null without crashing; a tree it accepts is written and read back unchanged. Linked with
// replay_main.cpp it replays files and folders given as arguments (the seed corpus and the
// broken fixtures in CTest); with clang it is a libFuzzer binary.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "trav/nodefile.h"

namespace {

bool SameTree(const CProNodeBase& a, const CProNodeBase& b) {
  if (a.GetName() != b.GetName() || a.GetAttributCount() != b.GetAttributCount() ||
      a.GetChildCount() != b.GetChildCount())
    return false;
  for (int i = 0; i < a.GetAttributCount(); ++i) {
    if (a.GetAttribut(i)->GetName() != b.GetAttribut(i)->GetName() ||
        a.GetAttribut(i)->GetValue() != b.GetAttribut(i)->GetValue())
      return false;
  }
  for (int i = 0; i < a.GetChildCount(); ++i) {
    if (!SameTree(*a.GetChild(i), *b.GetChild(i))) return false;
  }
  return true;
}

// Reads every value of every attribute as each kind; none of it may fault.
void ReadAllValues(const CProNodeBase& node) {
  for (int i = 0; i < node.GetAttributCount(); ++i) {
    const CString& value = node.GetAttribut(i)->GetValue();
    CProAttBase r;
    r.getSubStringReset(value);
    int n = 0;
    double d = 0;
    bool b = false;
    CString t;
    long l = 0;
    // A list holds at most one value per character, plus the one empty list.
    for (int k = 0; k <= value.GetLength(); ++k) {
      switch (k % 5) {
        case 0: r.getSubString(n, true); break;
        case 1: r.getSubString(d, true); break;
        case 2: r.getSubString(b, false); break;
        case 3: r.getSubString(t, true); break;
        default: r.getSubString(l, false); break;
      }
    }
  }
  for (int i = 0; i < node.GetChildCount(); ++i) ReadAllValues(*node.GetChild(i));
}

[[noreturn]] void Fault(const char* what) {
  std::fprintf(stderr, "node_reader_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    kalm::trav::SetReporter([](const CString&) {});
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<CProNodeBase> tree(kalm::trav::ReadNodeTree(bytes, L"fuzz input"));
  if (!tree) return 0;
  ReadAllValues(*tree);
  std::string written;
  if (!kalm::trav::WriteNodeTree(*tree, written)) Fault("a tree the reader accepted cannot be written");
  std::unique_ptr<CProNodeBase> again(kalm::trav::ReadNodeTree(written, L"rewritten fuzz input"));
  if (!again) Fault("the written tree is refused by the reader");
  if (!SameTree(*tree, *again)) Fault("the written tree reads back different");
  return 0;
}
