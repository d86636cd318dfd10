// The consumption calculation of 2 000 overlapping records of one kind against 500: the
// overlaps are found on one sort, so the ratio is near 4; the goal is at most 4.5 (comparing
// every pair would give 16). Each record writes one line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "QHTBase.h"
#include "best_of.h"
#include "consumption/verbrauch.h"
#include "frame/geb_elex.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"

namespace {

// A residential consumption variant of GEG 2020 on 150 m² with n records of 2021, all
// heating and hot water from natural gas.
CKalmVariante* Variante(int n) {
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  CProjekt* projekt = kalm::host::NewProject();
  projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
  projekt->setGebTyp(0);
  DeleteKalmVerbrauch();
  CKalmVariante* v = GetBasisVariante();
  v->enAusweisArt = 1;
  v->enRegelwerk = 2;
  v->m_Ausstellungsdatum = COleDateTime(2024, 1, 15, 0, 0, 0);
  v->m_Verbrauch.AnWohnen = 150.0;
  for (int i = 0; i < n; ++i) {
    auto* d = new CVerbrauchsdaten(v, true);
    d->Beginn = COleDateTime(2021, 1, 1, 0, 0, 0);
    d->Ende = COleDateTime(2021, 12, 31, 0, 0, 0);
    d->Menge = 2400.0 + i;
    d->Brennstoff.Name = L"Erdgas";
    d->Brennstoff.Einheit = L"kWh/m³";
    d->Brennstoff.Index = 1;
    d->Brennstoff.Heizwert = 10.0;
    d->Klimafaktor = 1.0;
    v->m_VerbrauchWohnen.Add(d);
  }
  return v;
}

void Rechne(CKalmVariante* v) {
  kalm::host::ClearRecords();
  v->ResetFehler();
  if (GetKalmVerbrauch()->CalcVerbrauch(v)) std::abort();  // the overlaps make it fail
}

void BM_Verbrauch(benchmark::State& state) {
  CKalmVariante* v = Variante(static_cast<int>(state.range(0)));
  for (auto _ : state) Rechne(v);
  kalm::host::NewProject();
}
BENCHMARK(BM_Verbrauch)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

double Bestzeit(int n, int runs) {
  CKalmVariante* v = Variante(n);
  const double best = BestOf(runs, [v] { Rechne(v); });
  kalm::host::NewProject();
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double klein = Bestzeit(500, 10);
  const double gross = Bestzeit(2000, 10);
  std::printf("CalcVerbrauch, 500 overlapping records %.2f ms, 2000 records %.2f ms, ratio %.2f (goal <= 4.5)\n",
              klein * 1e3, gross * 1e3, gross / klein);
  return 0;
}
