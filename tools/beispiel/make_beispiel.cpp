// make_beispiel DESCRIPTION.json OUT.kalm: turns a JSON building description into a
// project file with one certificate variant, through the module's setters.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "QHTBase.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "gebaeude_json.h"

namespace {

int Fehler(const std::string& text) {
  std::fprintf(stderr, "make_beispiel: %s\n", text.c_str());
  return 2;
}

// Whatever fails while the description is read and applied ends in exit 2 with its text,
// never in terminate.
bool BaueSicher(CKalmVariante& v, const char* pfad, std::string& fehler) {
  try {
    return kalm::beispiel::BaueGebaeudeAusDatei(v, pfad, fehler);
  } catch (const std::exception& e) {
    fehler = std::string(pfad) + ": " + e.what();
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fehler("usage: make_beispiel DESCRIPTION.json OUT.kalm");
  // Without the catalogues every diagram is missing; say where they were looked for.
  const std::string root = htGetRootPath().ToUtf8();
  if (!std::filesystem::is_directory(std::filesystem::path(root) / "Kalm")) {
    const char* gesetzt = std::getenv("KALM_ROOT");
    return Fehler("the data root " + root + " has no Kalm folder" +
                  (gesetzt != nullptr && *gesetzt != '\0' ? " (from KALM_ROOT)" : " (KALM_ROOT is not set)") +
                  "; set KALM_ROOT to the project's data folder, for example KALM_ROOT=$PWD/data/");
  }
  // The module this program is linked with, registered and driven as kalm drives it.
  std::error_code ec;
  const std::filesystem::path modul = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "libKalm.so";
  const kalm::host::LoadResult r = kalm::host::LoadModule(CString::FromUtf8(modul.string()), true);
  if (r.status != kalm::host::LoadStatus::Loaded) return Fehler(r.message.ToUtf8());
  int code = 0;
  {
    kalm::host::NewProject();
    CKalmVariante* v = GetVarianteAt(0);
    std::string fehler;
    CString text;
    if (v == nullptr) {
      code = Fehler("the new project has no certificate variant");
    } else if (!BaueSicher(*v, argv[1], fehler)) {
      code = Fehler(fehler);
    } else if (!kalm::host::SaveProject(htPrj(), CString::FromUtf8(argv[2]), &text)) {
      code = Fehler(text.ToUtf8());
    }
  }
  kalm::host::NewProject();
  kalm::host::UnloadAllModules();
  return code;
}
