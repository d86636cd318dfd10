// CString::Format of a typical calculation-log line against glibc's swprintf on the
// same arguments; prints the ratio ours / glibc at the end (target: at most 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

#include "mfc/format.h"

namespace {

const CString kName(L"Einfamilienhaus Musterstra\u00dfe 12");
const CString kNote(L"Referenzgeb\u00e4ude erf\u00fcllt");
constexpr int kVariant = 3;
constexpr double kQh = 14237.456;
constexpr double kHT = 187.0625;

void BM_CStringFormat(benchmark::State& state) {
  // The string lives outside the loop, so from the second pass on Format writes into an object
  // that already holds a line of the same length.
  CString line;
  for (auto _ : state) {
    line.Format(L"%s: Variante %d, Q_h = %.1f kWh/a, H_T = %8.3f W/K, %s", kName, kVariant, kQh, kHT, kNote);
    benchmark::DoNotOptimize(line.GetString());
  }
}
BENCHMARK(BM_CStringFormat);

void BM_SwprintfS(benchmark::State& state) {
  wchar_t buf[256];
  for (auto _ : state) {
    swprintf_s(buf, L"%s: Variante %d, Q_h = %.1f kWh/a, H_T = %8.3f W/K, %s", kName, kVariant, kQh, kHT, kNote);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_SwprintfS);

// The baseline of both ratios. It formats the same values into a fixed buffer on the stack, so it
// has no string object to manage.
void BM_GlibcSwprintf(benchmark::State& state) {
  wchar_t buf[256];
  for (auto _ : state) {
    // The standard wide swprintf reads %s as a narrow string, so the two texts need %ls and a
    // plain wchar_t pointer. The rest of the format must stay the same as in the other two
    // benchmarks, or the ratio compares different work.
    std::swprintf(buf, 256, L"%ls: Variante %d, Q_h = %.1f kWh/a, H_T = %8.3f W/K, %ls", kName.GetString(),
                  kVariant, kQh, kHT, kNote.GetString());
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_GlibcSwprintf);

// Collects the time per iteration of each benchmark (the mean when repeated) for the
// closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Picks up the times on their way to the console and then hands the runs to the base class,
  // which prints the usual table. This can be called several times, so times_ is filled piece by
  // piece.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // With repetitions the single runs are stored first, each replacing the one before, and the
      // mean reported after them replaces the last. Other aggregates such as the median or the
      // deviation must not get in, as they share the function name.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    const auto ours = times_.find("BM_CStringFormat");
    const auto glibc = times_.find("BM_GlibcSwprintf");
    // A benchmark left out by a filter on the command line has no entry, and then no ratio is
    // printed. The test for zero guards the division.
    if (ours == times_.end() || glibc == times_.end() || glibc->second <= 0) return;
    std::printf("ratio CString::Format / glibc swprintf: %.2f (target <= 2)\n", ours->second / glibc->second);
    const auto safe = times_.find("BM_SwprintfS");
    if (safe != times_.end()) std::printf("ratio swprintf_s / glibc swprintf: %.2f\n", safe->second / glibc->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatio();
  return 0;
}
