// Node files of a large project (200 000 attributes): writing, reading, and our read
// against libxml2's own parse of the same bytes into its tree. Goal: our read, which parses
// with libxml2's streaming interface and builds the node tree, costs no more than that parse.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "best_of.h"
#include "trav/nodefile.h"

namespace {

// 2 000 elements of 100 attributes, each a list of the kinds a variant stores.
constexpr int kElements = 2000;
constexpr int kAttributesPerElement = 100;

// Builds the same tree on each call, with no random values, so that runs can be compared. The name
// alternates by a % 7: of the 100 attributes of an element, 15 (0, 7, ... 98) are "Data" and 85
// "Allgemein".
std::unique_ptr<CProNodeBase> LargeProject() {
  auto root = std::make_unique<CProNodeBase>(L"Projekt");
  for (int e = 0; e < kElements; ++e) {
    CProNodeBase* element = root->AddChild(new CProNodeBase(L"Kalm"));
    for (int a = 0; a < kAttributesPerElement; ++a) {
      CProNodeAttribut* attr = element->AddAttribut(new CProNodeAttribut(a % 7 == 0 ? L"Data" : L"Allgemein"));
      // The five values are set one after the other between the reset and the flush, so their
      // order is the order of the list. For e = 3 and a = 20 the second value is 20 * 0.1 + 3 = 5.
      // The text holds a semicolon and non-ASCII letters, so it is not plain ASCII words alone
      // that are measured.
      attr->setSubStringReset();
      attr->setSubString(e);
      attr->setSubString(a * 0.1 + e);
      attr->setSubString(CString(L"Außenwand; Süd"));
      attr->setSubString(45291.541666666664);
      attr->setSubString(1);
      attr->setSubStringFlush();
    }
  }
  return root;
}

// The bytes are made once, on the first call, and then shared. Our reader and libxml2 thus get
// exactly the same input, and the cost of making it stays out of the loops as long as the call
// comes before them.
const std::string& ProjectBytes() {
  static const std::string bytes = [] {
    std::string b;
    kalm::trav::WriteNodeTree(*LargeProject(), b);
    return b;
  }();
  return bytes;
}

void BM_WriteTree(benchmark::State& state) {
  const std::unique_ptr<CProNodeBase> tree = LargeProject();
  std::string bytes;
  for (auto _ : state) {
    kalm::trav::WriteNodeTree(*tree, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  // Throughput is taken from the size after the last write, which is why bytes is declared outside
  // the loop.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);

void BM_WriteToFile(benchmark::State& state) {
  // The tree is built before the loop, so the time is that of writing alone, this time through the
  // file system. The file is removed once the loop is over.
  const std::unique_ptr<CProNodeBase> tree = LargeProject();
  const std::string path = (std::filesystem::temp_directory_path() / "bench_nodes.kalm").string();
  for (auto _ : state) benchmark::DoNotOptimize(tree->WriteToFile(CString::FromUtf8(path), false, true));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteToFile)->Unit(benchmark::kMillisecond);

void BM_ReadTree(benchmark::State& state) {
  const std::string& bytes = ProjectBytes();
  for (auto _ : state) {
    // The tree is destroyed at the end of each pass, so the time includes freeing it.
    // BM_LibxmlParse frees its document inside the loop too, which keeps the two comparable.
    std::unique_ptr<CProNodeBase> tree(kalm::trav::ReadNodeTree(bytes, L"bench"));
    benchmark::DoNotOptimize(tree.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);

void BM_LibxmlParse(benchmark::State& state) {
  const std::string& bytes = ProjectBytes();
  for (auto _ : state) {
    // The flag forbids network access during the parse. The length is cast because libxml2 takes
    // it as an int.
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LibxmlParse)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  // The library's global set-up is done here once, so that the first timed parse does not pay for
  // it.
  xmlInitParser();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The closing line is measured separately from the registered benchmarks, so it appears even if
  // a filter left them all out. Fetching the bytes first keeps their making out of both timings.
  const std::string& bytes = ProjectBytes();
  // The unique_ptr dies at the end of the lambda, so reading and freeing are timed together, as
  // with xmlFreeDoc below.
  const double ours = BestOf(5, [&] { std::unique_ptr<CProNodeBase> t(kalm::trav::ReadNodeTree(bytes, L"bench")); });
  const double libxml = BestOf(5, [&] {
    xmlFreeDoc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET));
  });
  std::printf("node file of %d attributes, %zu bytes: read %.1f ms, libxml2 parse %.1f ms, ratio %.2f (goal <= 1.0)\n",
              kElements * kAttributesPerElement, bytes.size(), ours * 1e3, libxml * 1e3, ours / libxml);
  return 0;
}
