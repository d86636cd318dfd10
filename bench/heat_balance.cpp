// The heat balance of a variant of 800 components against one of 200, and of 8 000 against
// 2 000 (walls with two windows each and floor slabs): Calculate(true) with the log closed,
// best of several runs.
// The work is linear in the components, so the ratio is near 4; the goal is at most 4.5
// (a walk of the list per component would give 16).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "QHTBase.h"
#include "best_of.h"
#include "frame/geb_elex.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/bauteil.h"

namespace {

// A certificate variant of the current building with n components: groups of a wall, its
// two windows and a floor slab.
CKalmVariante* Variante(int n) {
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  CProjekt* projekt = kalm::host::NewProject();
  projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
  projekt->setGebTyp(0);
  CKalmVariante* v = GetVarianteAt(0);
  v->enAusweisArt = 0;
  v->SetEingabeVerfahren(0);
  v->SetMonatsbilanz(1);
  v->SetVolumenModus(0);
  v->SetVolumen(60.0 * n);
  v->SetAnlagenVerfahren(2);
  v->m_dGeschosshoehe = 2.5;
  auto neu = [v](int typ, int angrenzung, int richtung, double b, double h, double neigung, double gs, const wchar_t* u) {
    auto* bt = new CKalmBauteil(typ, angrenzung, richtung, b, h, 0.0, neigung, gs, gs > 0 ? 0.7 : 0.0,
                                gs > 0 ? 0.9 : 0.0, gs > 0 ? 1.0 : 0.0, 0.5);
    bt->SetvkWert(CValString(u));
    bt->m_pVariante = v;
    v->m_Bauteile.AddTail(bt);
  };
  for (int i = 0; i < n / 4; ++i) {
    neu(3, 0, 1 + i % 8, 10.0, 3.0, 90.0, 0.0, L"0.24");
    neu(1, 0, 10, 1.5, 1.5, 90.0, 60.0, L"1.1");
    neu(1, 0, 10, 1.0, 1.5, 90.0, 60.0, L"1.1");
    neu(8, 16, 9, 6.0, 5.0, 0.0, 0.0, L"0.30");
  }
  v->SetModifiedKomplett();
  return v;
}

void Rechne(CKalmVariante* v) {
  if (!v->Calculate(true)) std::abort();
}

void BM_Waermebilanz(benchmark::State& state) {
  CKalmVariante* v = Variante(static_cast<int>(state.range(0)));
  for (auto _ : state) Rechne(v);
  kalm::host::NewProject();
}
BENCHMARK(BM_Waermebilanz)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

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
  struct Paar {
    int klein, gross, laeufe;
  } const paare[] = {{200, 800, 10}, {2000, 8000, 5}};
  for (const Paar& p : paare) {
    const double klein = Bestzeit(p.klein, p.laeufe);
    const double gross = Bestzeit(p.gross, p.laeufe);
    std::printf("Calculate(true), %d components %.2f ms, %d components %.2f ms, ratio %.2f (goal <= 4.5)\n",
                p.klein, klein * 1e3, p.gross, gross * 1e3, gross / klein);
  }
  return 0;
}
