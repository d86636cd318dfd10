// The whole calculation of the sample variant, its reference twin included, against copying
// that variant into a new one through its node: Calculate(true) with the log closed, best of
// several runs. The goal is a ratio of at most 3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "QHTBase.h"
#include "best_of.h"
#include "frame/geb_elex.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "gebaeude_json.h"

namespace {

CKalmVariante* Muster() {
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  CProjekt* projekt = kalm::host::NewProject();
  projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
  CKalmVariante* v = GetVarianteAt(0);
  std::string fehler;
  if (v == nullptr || !kalm::beispiel::BaueGebaeudeAusDatei(*v, KALM_BEISPIEL, fehler)) {
    std::fprintf(stderr, "%s", fehler.c_str());
    std::abort();
  }
  return v;
}

void Rechne(CKalmVariante* v) {
  v->SetModifiedKomplett();
  if (!v->Calculate(true) || v->m_pReferenz == nullptr) std::abort();
}

void Kopiere(CKalmVariante* v) {
  CKalmVariante kopie;
  CopyProElementByNode(&kopie, v);
}

void BM_Berechnung(benchmark::State& state) {
  CKalmVariante* v = Muster();
  for (auto _ : state) Rechne(v);
  kalm::host::NewProject();
}
BENCHMARK(BM_Berechnung)->Unit(benchmark::kMillisecond);

void BM_Kopie(benchmark::State& state) {
  CKalmVariante* v = Muster();
  for (auto _ : state) Kopiere(v);
  kalm::host::NewProject();
}
BENCHMARK(BM_Kopie)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The diagrams and catalogues of the source tree unless the caller names a root.
  setenv("KALM_ROOT", KALM_DATEN, 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CKalmVariante* v = Muster();
  const double rechnung = BestOf(10, [v] { Rechne(v); });
  const double kopie = BestOf(10, [v] { Kopiere(v); });
  kalm::host::NewProject();
  std::printf("Calculate(true) with the twin %.2f ms, copy of the variant %.2f ms, ratio %.2f (goal <= 3)\n",
              rechnung * 1e3, kopie * 1e3, rechnung / kopie);
  return 0;
}
