// The process start: arguments arrive one by one as given, no descriptor beyond 0 to 2 is
// inherited, the wait reports exit code or signal, and a failed start its errno and text.
#include "win/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kalm::win::ProcessEnd;

// Runs small shell scripts through StartProcess and WaitProcess and judges the start by what they
// leave behind: a file with their arguments, an exit code or a signal. Skript writes a script into
// the test folder and sets its mode, Lauf starts it and waits for its end, and Lies reads a file
// back.
std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::absolute("process");
    // Emptied first, so that an argv or boese file from an earlier run cannot decide a test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  fs::path Skript(const std::string& name, const std::string& body, fs::perms perms = fs::perms::owner_all) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement. A script still open for writing
    // could not be executed (ETXTBSY).
    std::ofstream(p) << body;
    fs::permissions(p, perms);
    return p;
  }
  ProcessEnd Lauf(const fs::path& program, const std::vector<std::string>& args) {
    pid_t child = -1;
    EXPECT_EQ(kalm::win::StartProcess(program.string(), args, false, &child), 0);
    ProcessEnd end;
    EXPECT_TRUE(kalm::win::WaitProcess(child, &end));
    return end;
  }
  fs::path dir;
};

TEST_F(ProcessTest, ArgumenteKommenUnveraendert) {
  // The script writes one argument per line into its own folder. Had a shell expanded the
  // arguments on the way, the touch would have run.
  const fs::path p = Skript("zeige", "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" >argv\n");
  const std::vector<std::string> args{"a b", "\"q\"", ";", "$(touch boese)", "-d", "", "*"};
  const ProcessEnd end = Lauf(p, args);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(Lies(dir / "argv"), "a b\n\"q\"\n;\n$(touch boese)\n-d\n\n*\n");
  EXPECT_FALSE(fs::exists(dir / "boese"));
}

TEST_F(ProcessTest, NurDieDreiStandardDeskriptoren) {
  const int fd = ::open(dir.c_str(), O_RDONLY);  // without close-on-exec
  ASSERT_GE(fd, 0);
  // dup2 leaves close-on-exec off on the copy, so a plain exec would pass 57 on. The script
  // answers 3 if it finds it and 4 if descriptor 2 is missing.
  ASSERT_EQ(::dup2(fd, 57), 57);
  const fs::path p = Skript("fds", "#!/bin/sh\n[ -e /proc/$$/fd/57 ] && exit 3\n[ -e /proc/$$/fd/2 ] || exit 4\nexit 0\n");
  const ProcessEnd end = Lauf(p, {});
  ::close(57);
  ::close(fd);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exitCode, 0);
}

TEST_F(ProcessTest, ExitCodeOderSignal) {
  EXPECT_EQ(Lauf(Skript("sieben", "#!/bin/sh\nexit 7\n"), {}).exitCode, 7);
  // The shell kills itself, so there is no exit code to report, only the signal.
  const ProcessEnd end = Lauf(Skript("signal", "#!/bin/sh\nkill -TERM $$\n"), {});
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.signal, SIGTERM);
}

TEST_F(ProcessTest, StartFehler) {
  struct {
    const char* name;
    fs::path program;
    int error;
  } const faelle[] = {
      {"missing", dir / "fehlt", ENOENT},
      {"not executable", Skript("lesbar", "#!/bin/sh\n", fs::perms::owner_read), EACCES},
      {"no program", Skript("text", "nur Text\n"), ENOEXEC},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.name);
    pid_t child = -1;
    // The exec error has to come back from the start itself, not later as an exit code, and no
    // process id may be handed out.
    EXPECT_EQ(kalm::win::StartProcess(c.program.string(), {}, false, &child), c.error);
    EXPECT_EQ(child, -1);
  }
  EXPECT_EQ(kalm::win::ProcessErrorText(ENOENT), "No such file or directory");
  EXPECT_EQ(kalm::win::ProcessErrorText(EACCES), "Permission denied");
  EXPECT_EQ(kalm::win::ProcessErrorText(ENOEXEC), "Exec format error");
}

}  // namespace
