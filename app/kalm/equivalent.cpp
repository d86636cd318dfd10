// kalm equivalent through the module's KalmAequivalentesGebaeude.
#include "equivalent.h"

#include <cstdio>

#include "QHTBase.h"
#include "win/module.h"

namespace kalm::app {

namespace {

using EquivalentFn = int (*)(int, int, const char*, int, std::string*);

// The first loaded module with the export wins; null when none has it.
EquivalentFn FindeExport() {
  for (CHtExtensionModule* modul : kalm::host::LoadedModules()) {
    HMODULE handle = kalm::host::ModuleOfAddress(modul);
    if (handle == nullptr) continue;
    if (auto f = reinterpret_cast<EquivalentFn>(GetProcAddress(handle, "KalmAequivalentesGebaeude"))) return f;
  }
  return nullptr;
}

}  // namespace

int Equivalent(const EquivalentRequest& r) {
  const EquivalentFn baue = FindeExport();
  if (baue == nullptr) {
    std::fputs("kalm: the module has no equivalent building\n", stderr);
    return 2;
  }
  std::string meldung;
  // An unset window value goes over as null, not as an empty string, so the two stay distinct.
  const int code = baue(r.storeys, r.windowShare, r.windowUSet ? r.windowU.c_str() : nullptr, r.qh, &meldung);
  // Printed on success as well, so a message alone does not mean failure.
  if (!meldung.empty()) std::fprintf(stderr, "kalm: %s\n", meldung.c_str());
  // Returning here keeps the output file untouched unless the module reported 0; its own code is
  // passed on as it is.
  if (code != 0) return code;
  CString error;
  if (!kalm::host::SaveProject(htPrj(), CString::FromUtf8(r.out), &error)) {
    std::fprintf(stderr, "kalm: %s\n", error.ToUtf8().c_str());
    return 2;
  }
  return 0;
}

}  // namespace kalm::app
