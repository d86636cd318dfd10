// Saving and opening certificate variants (20 variants of 200 components each) against the
// node file's own write and read of the same tree. Target: the variants' own work costs at
// most as much again as the file form, so the ratio stays at or below 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "best_of.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

namespace {

constexpr int kVarianten = 20;
constexpr int kBauteile = 200;

using Varianten = std::vector<std::unique_ptr<CKalmVariante>>;

Varianten ErstelleVarianten() {
  Varianten varianten;
  for (int i = 0; i < kVarianten; ++i) {
    auto v = std::make_unique<CKalmVariante>();
    htPrj()->DefinePin(v.get());
    CreateVariantenDaten(v.get());
    for (int b = 0; b < kBauteile; ++b) {
      auto* bauteil = new CKalmBauteil(1 + b % 5, 1, 1 + b % 8, 4.5 + b, 2.5, 0.0, 90.0, 60.0, 0.7, 0.9, 0.8, 0.5);
      bauteil->m_pVariante = v.get();
      bauteil->m_strFreitext = L"Außenwand; Süd";
      v->m_Bauteile.AddTail(bauteil);
    }
    v->m_VolumenKoerper.AddTail(new CKalmVolumenKoerper(0, v.get()));
    varianten.push_back(std::move(v));
  }
  return varianten;
}

// What the host writes: one root with the variants' nodes.
std::unique_ptr<CProNodeBase> Baum(const Varianten& varianten) {
  auto root = std::make_unique<CProNodeBase>(L"Projekt");
  for (const auto& v : varianten) root->AddChild(v->getProNode());
  return root;
}

const CString& Pfad() {
  static const CString pfad = CString::FromUtf8((std::filesystem::temp_directory_path() / "bench_variant_io.kalm").string());
  return pfad;
}

// The module's save and open: the variants give their nodes, the file is written and read,
// new variants read the nodes.
void SpeichernUndOeffnen(const Varianten& varianten) {
  if (!Baum(varianten)->WriteToFile(Pfad())) std::abort();
  std::unique_ptr<CProNodeBase> gelesen(CProNodeBase::ReadFromFile(Pfad()));
  if (gelesen == nullptr) std::abort();
  Varianten neu;
  for (int i = gelesen->GetChildCount() - 1; i >= 0; --i) {
    auto v = std::make_unique<CKalmVariante>();
    if (!v->setProNode(gelesen->RemoveChild(i), true)) std::abort();
    neu.push_back(std::move(v));
  }
}

// The file form alone: the same tree written and read.
void Dateiform(const CProNodeBase& baum) {
  if (!baum.WriteToFile(Pfad())) std::abort();
  std::unique_ptr<CProNodeBase> gelesen(CProNodeBase::ReadFromFile(Pfad()));
  benchmark::DoNotOptimize(gelesen.get());
}

void BM_VariantenSpeichernOeffnen(benchmark::State& state) {
  kalm::host::NewProject();
  const Varianten varianten = ErstelleVarianten();
  for (auto _ : state) SpeichernUndOeffnen(varianten);
}
BENCHMARK(BM_VariantenSpeichernOeffnen)->Unit(benchmark::kMillisecond);

void BM_Dateiform(benchmark::State& state) {
  kalm::host::NewProject();
  const Varianten varianten = ErstelleVarianten();
  const std::unique_ptr<CProNodeBase> baum = Baum(varianten);
  for (auto _ : state) Dateiform(*baum);
}
BENCHMARK(BM_Dateiform)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  kalm::host::NewProject();
  double modul = 0.0;
  double datei = 0.0;
  std::size_t bytes = 0;
  {
    const Varianten varianten = ErstelleVarianten();
    const std::unique_ptr<CProNodeBase> baum = Baum(varianten);
    modul = BestOf(10, [&] { SpeichernUndOeffnen(varianten); });
    datei = BestOf(10, [&] { Dateiform(*baum); });
    bytes = static_cast<std::size_t>(std::filesystem::file_size(Pfad().ToUtf8()));
  }
  std::filesystem::remove(Pfad().ToUtf8());
  std::printf("%d variants of %d components, %zu bytes: save and open %.1f ms, node file write and read %.1f ms, "
              "ratio %.2f (target <= 2)\n",
              kVarianten, kBauteile, bytes, modul * 1e3, datei * 1e3, modul / datei);
  return 0;
}
