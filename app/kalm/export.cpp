// kalm export through the module's KalmExportKontrolldaten.
#include "export.h"

#include <cstdio>

#include "QHTBase.h"
#include "win/module.h"

namespace kalm::app {

namespace {

using ExportFn = int (*)(const char*, std::string*, std::string*);
using RegistrierungFn = int (*)(int, std::string*);

// Searches the loaded modules in order and returns the first match, or null. Fn is taken on trust
// by the cast, so it must agree with the export's parameters.
template <class Fn>
Fn FindeExport(const char* name) {
  for (CHtExtensionModule* modul : kalm::host::LoadedModules()) {
    HMODULE handle = kalm::host::ModuleOfAddress(modul);
    if (handle == nullptr) continue;
    if (auto f = reinterpret_cast<Fn>(GetProcAddress(handle, name))) return f;
  }
  return nullptr;
}

}  // namespace

int ExportKontrolldaten(const std::string& out) {
  const auto exportiere = FindeExport<ExportFn>("KalmExportKontrolldaten");
  if (exportiere == nullptr) {
    std::fputs("kalm: the module exports no control data\n", stderr);
    return 2;
  }
  std::string meldung, hinweis;
  const int code = exportiere(out.c_str(), &meldung, &hinweis);
  // The hint is shown whatever the outcome, the message only on failure; both go to stderr.
  if (!hinweis.empty()) std::fprintf(stderr, "kalm: %s\n", hinweis.c_str());
  if (code != 0) std::fprintf(stderr, "kalm: %s\n", meldung.c_str());
  return code;
}

int Registrierung(int operation) {
  const auto registriere = FindeExport<RegistrierungFn>("KalmRegistrierung");
  if (registriere == nullptr) {
    std::fputs("kalm: the module has no registration\n", stderr);
    return 2;
  }
  std::string meldung;
  const int code = registriere(operation, &meldung);
  std::string text;
  // The module's text may hold CRLF line ends: "a\r\nb" is printed as "a\nb". A text of nothing
  // but '\r' prints nothing.
  for (char c : meldung)
    if (c != '\r') text += c;
  if (!text.empty()) std::fprintf(stdout, "%s\n", text.c_str());
  return code;
}

// The hand-over export takes the same parameters as the registration, so it shares that function
// type. modus is passed on unchecked, and the message goes to stdout even when the code is not 0.
int Uebergabe(int modus) {
  const auto uebergib = FindeExport<RegistrierungFn>("KalmUebergabeDruckApplikation");
  if (uebergib == nullptr) {
    std::fputs("kalm: the module has no hand-over\n", stderr);
    return 2;
  }
  std::string meldung;
  const int code = uebergib(modus, &meldung);
  if (!meldung.empty()) std::fprintf(stdout, "%s\n", meldung.c_str());
  return code;
}

}  // namespace kalm::app
