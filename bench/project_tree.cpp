// The host's project tree with many buildings: walks of the whole tree (5 000 buildings
// against 1 250), and saving and opening the project (20 000 empty buildings, each with the
// module's certificate project, against 5 000).
// Both are linear in the buildings, so the ratios are near 4; the goal is at most 4.5 (a
// search of the sibling list at every step would give 16).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "QHTBase.h"
#include "best_of.h"
#include "frame/geb_elex.h"

namespace {

// An element type no element has, so that the search visits the whole tree.
constexpr int kKeinTyp = 9999;

// A project of that many buildings; with the module, each gets its certificate project.
CProjekt* Projekt(int gebaeude, bool modul) {
  if (modul) kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  CProjekt* projekt = kalm::host::NewProject();
  for (int i = 1; i < gebaeude; ++i) projekt->NewGebaeude(L"Haus");
  return projekt;
}

// 20 walks of each kind, so that one measurement is long enough to time: a search that
// finds nothing, and a walk element by element as kalm-gui takes it.
void Gehe(CProjekt* projekt) {
  for (int i = 0; i < 20; ++i) {
    if (projekt->GetFirstProEle(kKeinTyp) != nullptr) std::abort();
    int n = 0;
    for (POSITION pos = projekt->GetFirstProEle(0); pos != nullptr;) n += projekt->GetNextProEle(0, pos) != nullptr;
    if (n <= projekt->GetChildCount()) std::abort();
  }
}

const CString& Pfad() {
  static const CString pfad =
      CString::FromUtf8((std::filesystem::temp_directory_path() / "bench_project_tree.kalm").string());
  return pfad;
}

void SpeichernUndOeffnen() {
  CString fehler;
  if (!kalm::host::SaveProject(htPrj(), Pfad(), &fehler) || !kalm::host::OpenProject(Pfad(), &fehler)) {
    std::fprintf(stderr, "%s\n", fehler.ToUtf8().c_str());
    std::abort();
  }
}

void BM_Baumgang(benchmark::State& state) {
  CProjekt* projekt = Projekt(static_cast<int>(state.range(0)), false);
  for (auto _ : state) Gehe(projekt);
}
BENCHMARK(BM_Baumgang)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_SpeichernUndOeffnen(benchmark::State& state) {
  Projekt(static_cast<int>(state.range(0)), true);
  for (auto _ : state) SpeichernUndOeffnen();
}
BENCHMARK(BM_SpeichernUndOeffnen)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

double Baumgang(int gebaeude) {
  CProjekt* projekt = Projekt(gebaeude, false);
  return BestOf(10, [projekt] { Gehe(projekt); });
}

double Datei(int gebaeude) {
  Projekt(gebaeude, true);
  return BestOf(3, SpeichernUndOeffnen);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The walks first, on the host's buildings alone: once the module's building class is
  // registered (for saving and opening), every building carries a certificate project that
  // spreads the elements over the heap, and the ratio would measure the caches, not the walk.
  const double klein = Baumgang(1250);
  const double gross = Baumgang(5000);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("project tree walk, 1250 buildings %.3f ms, 5000 buildings %.3f ms, ratio %.2f (goal <= 4.5)\n",
              klein * 1e3, gross * 1e3, gross / klein);
  const double dateiKlein = Datei(5000);
  const double dateiGross = Datei(20000);
  std::printf("save and open, 5000 buildings %.1f ms, 20000 buildings %.1f ms, ratio %.2f (goal <= 4.5)\n",
              dateiKlein * 1e3, dateiGross * 1e3, dateiGross / dateiKlein);
  std::filesystem::remove(Pfad().ToUtf8());
  kalm::host::NewProject();
  return 0;
}
