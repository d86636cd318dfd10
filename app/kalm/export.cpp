// kalm export through the module's KalmExportKontrolldaten.
#include "export.h"

#include <cstdio>

#include "QHTBase.h"
#include "win/module.h"

namespace kalm::app {

namespace {

using ExportFn = int (*)(const char*, std::string*, std::string*);

ExportFn FindeExport() {
  for (CHtExtensionModule* modul : kalm::host::LoadedModules()) {
    HMODULE handle = kalm::host::ModuleOfAddress(modul);
    if (handle == nullptr) continue;
    if (auto f = reinterpret_cast<ExportFn>(GetProcAddress(handle, "KalmExportKontrolldaten"))) return f;
  }
  return nullptr;
}

}  // namespace

int ExportKontrolldaten(const std::string& out) {
  const ExportFn exportiere = FindeExport();
  if (exportiere == nullptr) {
    std::fputs("kalm: the module exports no control data\n", stderr);
    return 2;
  }
  std::string meldung, hinweis;
  const int code = exportiere(out.c_str(), &meldung, &hinweis);
  if (!hinweis.empty()) std::fprintf(stderr, "kalm: %s\n", hinweis.c_str());
  if (code != 0) std::fprintf(stderr, "kalm: %s\n", meldung.c_str());
  return code;
}

}  // namespace kalm::app
