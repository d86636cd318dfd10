// The account commands through the module's exports: the password is read here from stdin
// only (never argv or the environment), handed over once and overwritten.
#include "account.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "QHTBase.h"
#include "win/module.h"

namespace kalm::app {

namespace {

using KontoFn = int (*)(int, const char*, const char*, std::string*);
using KontingentFn = int (*)(std::string*);

void Wipe(std::string& text) {
  for (char& c : text) c = '\0';
  text.clear();
}

// Loads the module and looks up one export. A null result comes with code set to 2 and the reason
// already on stderr, so callers just return code; on success code is left alone. The cast is
// unchecked: Fn must match the export's real signature.
template <class Fn>
Fn Export(const CString& modulePath, const char* name, int& code) {
  const kalm::host::LoadResult r = kalm::host::LoadModule(modulePath, true);
  if (r.status != kalm::host::LoadStatus::Loaded) {
    std::fprintf(stderr, "kalm: %s\n", r.message.ToUtf8().c_str());
    code = 2;
    return nullptr;
  }
  const auto fn = reinterpret_cast<Fn>(GetProcAddress(r.handle, name));
  if (fn == nullptr) {
    std::fprintf(stderr, "kalm: the module has no %s\n", name);
    code = 2;
  }
  return fn;
}

// One line from stdin; on a terminal the typed characters are not echoed.
bool ReadPassword(std::string& password) {
  termios saved{};
  // With piped input there is neither a prompt nor a change to terminal settings.
  const bool terminal = ::isatty(STDIN_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    std::fputs("password: ", stderr);
    termios quiet = saved;
    // Only the echo bit is cleared in the copy; saved stays untouched for restoring.
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  // The result is kept, not returned at once, because echo has to come back even when input has
  // ended.
  const bool ok = static_cast<bool>(std::getline(std::cin, password));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The user's Enter was not echoed either, so the line break is supplied here.
    std::fputs("\n", stderr);
  }
  // getline drops only the '\n', so a line ending in CRLF would leave '\r' as part of the
  // password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return ok;
}

}  // namespace

// The first argument of the export picks the operation: 0 shows, 1 stores, 2 clears. If both set
// and clear are true, set wins.
int Account(const CString& modulePath, bool set, const std::string& login, bool clear) {
  int code = 0;
  const KontoFn konto = Export<KontoFn>(modulePath, "KalmKonto", code);
  if (konto == nullptr) return code;
  std::string out;
  if (!set && !clear) {
    code = konto(0, nullptr, nullptr, &out);
    std::fputs(out.c_str(), stdout);
    return code;
  }
  if (set) {
    std::string password;
    if (!ReadPassword(password)) {
      std::fputs("kalm: account --set reads the password as one line from stdin\n", stderr);
      return 2;
    }
    code = konto(1, login.c_str(), password.c_str(), &out);
    Wipe(password);
  } else {
    code = konto(2, nullptr, nullptr, &out);
  }
  if (code != 0 && !out.empty()) std::fprintf(stderr, "kalm: %s\n", out.c_str());
  return code;
}

int Quota(const CString& modulePath) {
  int code = 0;
  const KontingentFn kontingent = Export<KontingentFn>(modulePath, "KalmRestkontingent", code);
  if (kontingent == nullptr) return code;
  std::string message;
  code = kontingent(&message);
  // Codes 0 and 1 both print to stdout, so a caller tells an answer from a failed call by the exit
  // code.
  if (code == 2) {
    std::fprintf(stderr, "kalm: %s\n", message.c_str());
  } else {
    std::fprintf(stdout, "%s\n", message.c_str());
  }
  return code;
}

}  // namespace kalm::app
