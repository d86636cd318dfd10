// Fuzz target for the whole open path: the host reads the project file's bytes and the
// loaded module reads its data (older layouts included). A project that opens is listed as
// kalm info lists it, saved, opened again and saved again: both saves must be equal. The
// module's questions are answered from the bits of the input's last byte, the same in both
// opens, so that the choice of building is taken as well as refused.
// With the shared replay program it replays files and folders given as arguments (the seed
// corpus and every find, in CTest); with clang it is a libFuzzer binary.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "QHTBase.h"
#include "info.h"
#include "mfc/msgbox.h"
#include "trav/nodefile.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "project_open_fuzz: %s\n", what.c_str());
  std::abort();
}

// A private copy of the module's run-time files and an empty settings folder, so that a
// run reads nothing of the user's and changes nothing of the tree's.
fs::path g_Basis;

void PrivateFolders() {
  const char* tmp = std::getenv("TMPDIR");
  std::string muster = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kalm-fuzz-XXXXXX";
  const char* ort = ::mkdtemp(muster.data());
  if (ort == nullptr) Fault("cannot make a temporary folder");
  const fs::path basis(ort);
  g_Basis = basis;
  std::atexit([] {
    std::error_code egal;
    fs::remove_all(g_Basis, egal);
  });
  std::error_code fehler;
  fs::create_directories(basis / "root", fehler);
  fs::copy(fs::path(KALM_DATA_DIR) / "Kalm", basis / "root" / "Kalm", fs::copy_options::recursive, fehler);
  if (fehler) Fault("cannot copy the data files: " + fehler.message());
  fs::create_directories(basis / "config", fehler);
  ::setenv("KALM_ROOT", (basis / "root").c_str(), 1);
  ::setenv("KALM_CONFIG_HOME", (basis / "config").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (basis / "config").c_str(), 1);
  ::setenv("HOME", basis.c_str(), 1);
}

// Answers Yes/No questions from the bits of one byte, the first question from bit 0.
struct Antworten {
  unsigned bits = 0;
  int naechstes = 0;
};
Antworten g_Antworten;

void Starte() {
  PrivateFolders();
  kalm::trav::SetReporter([](const CString&) {});
  kalm::host::SetOutputListener([](const kalm::host::OutputLine&) {});
  kalm::mfc::SetMessageBoxHandler([](const CString&, const CString&, UINT type) {
    if ((type & MB_TYPEMASK) != MB_YESNO) return kalm::mfc::DefaultAnswer(type);
    const bool ja = ((g_Antworten.bits >> (g_Antworten.naechstes++ % 8)) & 1u) != 0;
    return ja ? IDYES : IDNO;
  });
  const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
  if (r.status != kalm::host::LoadStatus::Loaded) Fault("cannot load the module: " + r.message.ToUtf8());
}

// The project as its file's bytes; false when the writer refuses the tree.
bool Speichere(std::string& bytes) {
  std::unique_ptr<CProNodeBase> knoten(htPrj()->getProNode());
  return knoten != nullptr && kalm::trav::WriteNodeTree(*knoten, bytes);
}

bool Oeffne(std::string_view bytes, unsigned bits) {
  g_Antworten = {bits, 0};
  kalm::mfc::ClearMessageBoxes();
  kalm::host::ClearRecords();
  return kalm::host::OpenProjectFromMemory(bytes, L"fuzz.kalm");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool gestartet = [] {
    Starte();
    return true;
  }();
  (void)gestartet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const unsigned bits = size > 0 ? data[size - 1] : 0u;
  if (!Oeffne(bytes, bits)) return 0;
  const std::string baum = kalm::app::ProjectTree(htPrj());
  std::string erste;
  if (!Speichere(erste)) return 0;
  if (!Oeffne(erste, bits)) Fault("the saved project is refused:\n" + erste);
  std::string zweite;
  if (!Speichere(zweite)) Fault("the project read back cannot be written");
  if (erste != zweite) Fault("saving the saved project changed it:\n--- first\n" + erste + "\n--- second\n" + zweite);
  (void)baum;
  return 0;
}
