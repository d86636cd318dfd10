// kalm: the host program. It loads the certificate module, opens and writes project
// files and shows the module's output-pane lines on stderr.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "account.h"
#include "answers.h"
#include "calc.h"
#include "equivalent.h"
#include "export.h"
#include "info.h"
#include "modify.h"
#include "print.h"
#include "trav/edition.h"
#include "win/module.h"
#include "win/utf8.h"

namespace {

// Shared by Fail and by the commands that compare a returned code with it: Calc and ModifyProject
// read a 2 from CalcBericht or Modify as "report the message and stop". Changing the value here
// without changing those functions would break the comparison.
constexpr int kExitBadInput = 2;

// The stream is the caller's choice because the text serves two cases: asked for with --help it
// goes to stdout with exit 0, and without a command it goes to stderr with exit 2.
void Usage(std::FILE* out) {
  std::fputs(
      "usage: kalm [--module PATH] [--answer yes|no|cancel]... COMMAND\n"
      "commands:\n"
      "  version    print the program's version and the module's\n"
      "  new FILE   write a new project with one building to FILE (which must not exist)\n"
      "  info FILE  show the project's elements, numbers and extensions, and the main fields\n"
      "             of each certificate variant\n"
      "  import-climate\n"
      "             import Kalm/User-Standards/Klimafaktoren.xls into Klimafaktoren.kldx beside\n"
      "             it (internal mode only; exit 0 written, 1 write failed, 2 otherwise)\n"
      "  save FILE [OUT]\n"
      "             open the project and write it again, to OUT or back to FILE; a file that\n"
      "             cannot be read is refused and nothing is written\n"
      "  print FILE [--topic N|all]... [--out|-o OUT.pdf|OUT.png] [--data]\n"
      "             calculate the project as calc does, then without --topic list the print\n"
      "             topics (number, title, availability); with them print each into one A4\n"
      "             PDF, or OUT-1.png... at 96 dpi; all is every available topic in order;\n"
      "             --data writes each topic's print data as text (to stdout without --out)\n"
      "             instead of its pages; exit 1 as calc when the results are not valid\n"
      "  export FILE -o OUT.xml\n"
      "             calculate as calc does, then write the control data of the current\n"
      "             building's base variant, checked against the registry's schema; written\n"
      "             whole only when valid; exit 1 with each violation on stderr (OUT\n"
      "             untouched), 2 bad input\n"
      "  register FILE\n"
      "             request a registration number for the base variant with the stored\n"
      "             account; the number is saved into FILE; exit 1 the call failed or brought\n"
      "             no number, 2 refused before sending\n"
      "  upload FILE\n"
      "             send the base variant's control data under its number; asks first, and\n"
      "             only the answer no (--answer no) sends; exits as register\n"
      "  hand-over FILE [--mode preview|create|register]\n"
      "             calculate as calc does, then hand the base variant over to the print\n"
      "             application of its edition (default preview; register checks the stored\n"
      "             account); its exit-code text on stdout; exit 0 it ended with 0, 1 it\n"
      "             ended otherwise, did not start or the document failed, 2 bad input\n"
      "  modify FILE NAME VALUE [--elements LIST] [-o OUT]\n"
      "             the host's bulk edit of a window property (NAME gs, Ff, Fc, Fs or its full\n"
      "             name; gs in per cent) of the first variant's envelope components at the\n"
      "             positions LIST (\"1,3,5\", from 0 in the envelope page's order; all without\n"
      "             it); saved to OUT or FILE when any changed; prints the count; exit 0\n"
      "             changed, 1 refused or none changed (nothing written), 2 bad input\n"
      "  calc FILE  calculate every certificate variant of the project and print its results;\n"
      "             exit 1 when a variant counted errors or its results are not valid\n"
      "  equivalent FILE --out OUT.kalm [--storeys N] [--window-share P] [--window-u TEXT] [--qh Q]\n"
      "             turn the quick-entry or short-procedure base variant into an envelope\n"
      "             model that reproduces its q_h; the dialog takes these values (default 1\n"
      "             storey, 30 %, \"5.00\", the variant's q_h), its questions --answer; the\n"
      "             project is written whole to OUT; exit 0 kept, 1 nothing built, refused or\n"
      "             abandoned, 2 bad input or OUT not written\n"
      "options:\n"
      "  --module PATH  the module to load (default: libKalm.so beside the program, or in ../lib)\n"
      "  --answer WORD  answers the module's next question: yes (also OK or Retry), no, cancel;\n"
      "                 repeatable, used in order; then kalm asks on a terminal, else each\n"
      "                 question gets its default button\n",
      out);
}

// Returns the exit code so that a command can report and leave in one statement, "return
// Fail(...)". It adds the "kalm: " prefix and the newline, so messages come without either.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kalm: %s\n", message.c_str());
  return kExitBadInput;
}

// For the messages the host hands back as CString. Calls with a bare literal wrap it in
// std::string, which settles the overload.
int Fail(const CString& message) { return Fail(message.ToUtf8()); }

// The words that start a line on stderr. Comment is shown as "note", and the switch has no
// default, so a value outside the four kinds falls through to "?".
const char* KindName(kalm::host::OutputKind kind) {
  switch (kind) {
    case kalm::host::OutputKind::Error: return "error";
    case kalm::host::OutputKind::Warning: return "warning";
    case kalm::host::OutputKind::Info: return "info";
    case kalm::host::OutputKind::Comment: return "note";
  }
  return "?";
}

// One output-pane line on stderr, with the place it points to.
void ShowLine(const kalm::host::OutputLine& line) {
  std::string text = std::string(KindName(line.kind)) + ": " + line.text.ToUtf8();
  // Without an element there is no place to show and the line ends after its text. Control and row
  // count as absent when 0, so an element on page 2 with row 3 and control 0 gives " [name, page
  // 2, row 3]".
  if (line.element != nullptr) {
    text += " [" + line.elementName.ToUtf8() + ", page " + std::to_string(line.page);
    if (line.control != 0) text += ", control " + std::to_string(line.control);
    if (line.row != 0) text += ", row " + std::to_string(line.row);
    text += "]";
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

// Unloads the modules however the command ends, before the host's state goes.
struct ModulesGuard {
  // Runs when Run returns, whichever command it chose. Run declares its Answers object before the
  // guard, so that object is destroyed after the modules are unloaded.
  ~ModulesGuard() { kalm::host::UnloadAllModules(); }
};

// Passes false to LoadModule where the commands that need a working module pass true. A module
// that loads without being usable is still reported with exit 0; CannotLoad is the one status that
// fails.
int Version(const CString& modulePath) {
  const kalm::host::LoadResult r = kalm::host::LoadModule(modulePath, false);
  // Checked before the first printf, so a module that cannot be loaded leaves stdout empty.
  if (r.status == kalm::host::LoadStatus::CannotLoad) return Fail(r.message);
  std::printf("kalm %s\nmodule %s\nedition %s\n", Edition::GetVersionName().ToUtf8().c_str(),
              modulePath.ToUtf8().c_str(), Edition::GetEditionName().ToUtf8().c_str());
  // r.module is touched in the Loaded case alone; for the remaining statuses the loader's message
  // takes the place of the id line.
  if (r.status == kalm::host::LoadStatus::Loaded) {
    CString name;
    // The name comes back through the first argument. If it stays empty the comma goes too:
    // "module id 7" instead of "module id 7, Name".
    r.module->GetModulName(name, r.module->m_nModulId);
    std::printf("module id %d%s%s\n", r.module->m_nModulId, name.IsEmpty() ? "" : ", ", name.ToUtf8().c_str());
  } else {
    std::printf("%s\n", r.message.ToUtf8().c_str());
  }
  return 0;
}

// Loads and drives the module; without its entry kalm works on the host's part alone.
bool LoadForProject(const CString& modulePath) {
  // The answer is a plain yes or no: true also covers a library without a usable module, after a
  // notice on stderr, and false means the reason has already been printed. Callers therefore
  // return kExitBadInput without a message of their own.
  const kalm::host::LoadResult r = kalm::host::LoadModule(modulePath, true);
  switch (r.status) {
    case kalm::host::LoadStatus::Loaded: return true;
    case kalm::host::LoadStatus::NoEntry:
    case kalm::host::LoadStatus::NoModuleObject:
      std::fprintf(stderr, "kalm: %s; the project holds the host's part only\n", r.message.ToUtf8().c_str());
      return true;
    // Leaves the switch for the failure path below, which a status without a case of its own would
    // reach as well.
    case kalm::host::LoadStatus::CannotLoad: break;
  }
  // The code Fail returns is dropped here because callers return the same value themselves.
  Fail(r.message);
  return false;
}

int New(const CString& modulePath, const std::string& file) {
  struct stat info;
  // Tested before the module is loaded, so a refusal costs nothing. A successful stat means that
  // something has this name, a directory included; when stat fails for another reason, such as a
  // missing folder, the command goes on and SaveProject's result decides.
  if (::stat(file.c_str(), &info) == 0) return Fail("\"" + file + "\" exists; kalm new does not overwrite a file");
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  CProjekt* projekt = kalm::host::NewProject();
  if (!kalm::host::SaveProject(projekt, CString::FromUtf8(file), &error)) return Fail(error);
  return 0;
}

int Info(const CString& modulePath, const std::string& file) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  // OpenProject hands back no project to this function; the opened one is reached through htPrj().
  // The tree is built whole as a string before anything is printed.
  std::fputs(kalm::app::ProjectTree(htPrj()).c_str(), stdout);
  return 0;
}

// Opening first: a damaged file is refused before anything is written, so the file that
// would be replaced stays as it was.
int Save(const CString& modulePath, const std::string& file, const std::string& out) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  if (!kalm::host::SaveProject(htPrj(), CString::FromUtf8(out), &error)) return Fail(error);
  return 0;
}

// The module's climate-factor import, as the consumption page's button runs it.
int ImportClimate(const CString& modulePath) {
  const kalm::host::LoadResult r = kalm::host::LoadModule(modulePath, true);
  // Stricter than LoadForProject, which lets a library without an entry or module object pass: the
  // import is the module's own function, so the host's part alone is of no use here.
  if (r.status != kalm::host::LoadStatus::Loaded) return Fail(r.message);
  using Import = int (*)();
  // The export is found by name at run time, so the compiler cannot check the cast. The module's
  // function must keep this exact name and the form of no arguments and an int result.
  const auto import = reinterpret_cast<Import>(GetProcAddress(r.handle, "KalmImportKlimafaktoren"));
  if (import == nullptr) return Fail(std::string("the module has no climate-factor import"));
  // The module's result becomes the exit code unchanged, so its values must match those the usage
  // text gives for import-climate.
  return import();
}

// Run has already checked the request: when topics are chosen there is either an output file or
// --data, and --data does not come without a topic. The exit code is whatever Print returns.
int PrintProject(const CString& modulePath, const std::string& file, const kalm::app::PrintRequest& request) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  return kalm::app::Print(request);
}

int Calc(const CString& modulePath, const std::string& file) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  std::string out;
  // One string serves two purposes: with code 2 it holds the error message, otherwise the report.
  const int code = kalm::app::CalcBericht(out);
  // Drops the message's last character, since Fail ends the line itself.
  if (code == kExitBadInput) return Fail(out.substr(0, out.size() - 1));
  // Reached for code 1 as well, so a report with errors or invalid results is still printed and
  // the exit code tells the difference.
  std::fputs(out.c_str(), stdout);
  return code;
}

int Export(const CString& modulePath, const std::string& file, const std::string& out) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  // The results the document carries (emissions, carriers) come from a run, as for print.
  kalm::app::CalculateProject();
  // The exit code is the export's alone; how the calculation went is not looked at here.
  return kalm::app::ExportKontrolldaten(out);
}

// A returned number is kept: the project is saved whole over FILE.
int Register(const CString& modulePath, const std::string& file, int operation) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  // The upload carries results (emissions, carriers): calculated as for print.
  if (operation == 1) kalm::app::CalculateProject();
  const int code = kalm::app::Registrierung(operation);
  // Saving depends on both conditions: a failed call must not rewrite FILE, and an upload has
  // nothing to store. The && chain means SaveProject is not even called otherwise. If the save
  // itself fails, the exit code is 2 in place of the call's 0.
  if (code == 0 && operation == 0 && !kalm::host::SaveProject(htPrj(), CString::FromUtf8(file), &error)) return Fail(error);
  return code;
}

// The mode is 0, 1 or 2 here; Run has already turned a missing --mode into 0. The calculation
// comes first so that the hand-over works on the opened project's fresh results.
int HandOver(const CString& modulePath, const std::string& file, int mode) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  kalm::app::CalculateProject();
  return kalm::app::Uebergabe(mode);
}

// The destination travels inside the request, where Run puts it just before this call; nothing is
// saved at this level.
int Equivalent(const CString& modulePath, const std::string& file, const kalm::app::EquivalentRequest& request) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error);
  return kalm::app::Equivalent(request);
}

// Reads words by fixed position: 0 the command, 1 FILE, 2 NAME, 3 VALUE. Run guarantees that there
// are exactly four, so the indexing here has no check of its own.
int ModifyProject(const CString& modulePath, const std::vector<std::string>& words, const std::vector<int>& positions,
                  const std::string& out) {
  if (!LoadForProject(modulePath)) return kExitBadInput;
  CString error;
  if (!kalm::host::OpenProject(CString::FromUtf8(words[1]), &error)) return Fail(error);
  bool changed = false;
  std::string message;
  // An empty list is passed together with a flag that is then true, which is how leaving out
  // --elements comes to mean the whole envelope.
  const int code = kalm::app::Modify(words[2], words[3], positions, positions.empty(), changed, message);
  if (code == kExitBadInput) return Fail(message);
  // The save hangs on the changed flag and not on the code, so a run that alters nothing leaves
  // the disk alone. Without -o the project goes back to FILE.
  if (changed && !kalm::host::SaveProject(htPrj(), CString::FromUtf8(out.empty() ? words[1] : out), &error))
    return Fail(error);
  return code;
}

// Works in three stages: read the arguments, check that command and options fit together, then
// load and run. Errors in the first two stages return before any module is loaded or file opened,
// so new options and their checks belong above the Install call.
int Run(const std::vector<std::string>& args) {
  std::string modulePath;
  kalm::app::PrintRequest request;
  // References into request, so the options fill it directly. Although it is the print request,
  // its out also serves export, equivalent and modify.
  std::vector<int>& topics = request.topics;
  std::string& out = request.out;
  std::vector<std::string> words;
  kalm::app::Answers answers;
  kalm::app::EquivalentRequest equivalent;
  // Remembers that one of the equivalent options was given, whatever its value, so that it can be
  // refused with another command.
  bool equivalentOption = false;
  // -1 stands for no --mode at all. It has to differ from 0, an explicit preview, because --mode
  // is refused outside hand-over even when it names the default.
  int handOverMode = -1;
  std::vector<int> elements;
  bool accountSet = false;
  bool accountClear = false;
  std::string accountLogin;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--module" || arg == "--answer") {
      // Guards the ++i below, which consumes the next argument as the value whatever it looks
      // like, even when it starts with a dash. The other options with a value follow the same
      // pattern.
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--module") {
        modulePath = value;
      } else if (!answers.Add(value)) {
        return Fail("--answer takes yes, no or cancel, not '" + value + "'");
      }
    } else if (arg == "--mode") {
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      const std::string& value = args[++i];
      if (value == "preview") {
        handOverMode = 0;
      } else if (value == "create") {
        handOverMode = 1;
      } else if (value == "register") {
        handOverMode = 2;
      } else {
        return Fail("--mode takes preview, create or register, not '" + value + "'");
      }
    } else if (arg == "--storeys" || arg == "--window-share" || arg == "--window-u" || arg == "--qh") {
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      const std::string& value = args[++i];
      equivalentOption = true;
      if (arg == "--window-u") {
        // Kept beside the text so that an empty value given on purpose can be told from an option
        // that was not given.
        equivalent.windowUSet = true;
        equivalent.windowU = value;
        // The text is stored as typed and must skip the whole-number check that follows for the
        // other three options.
        continue;
      }
      std::size_t used = 0;
      // Starts at -1 for the sake of an empty value: stoi throws, used becomes 0 and equals the
      // size 0, so it is n < 0 that refuses it.
      int n = -1;
      try {
        n = std::stoi(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoi stops at the first character it cannot use, so the length is compared: "12x" gives n
      // = 12 but used = 2 against size 3 and is refused. "30" passes with used = 2, and "-1" fails
      // on n < 0.
      if (used != value.size() || n < 0) return Fail(arg + " takes a whole number from 0, not '" + value + "'");
      (arg == "--storeys" ? equivalent.storeys : arg == "--qh" ? equivalent.qh : equivalent.windowShare) = n;
    } else if (arg == "--elements") {
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      // Appears before the command is known for certain; whether --elements fits it is checked
      // after the loop.
      if (!kalm::app::ParsePositions(args[++i], elements)) {
        return Fail("--elements takes positions from 0 separated by commas, not '" + args[i] + "'");
      }
    } else if (arg == "--data") {
      request.data = true;
    } else if (arg == "--topic" || arg == "--out" || arg == "-o") {
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg != "--topic") {
        out = value;
      } else if (value == "all") {
        request.all = true;
      } else {
        std::size_t used = 0;
        // Plays the part that -1 plays above: topics start at 1, so 0 is already out of range and
        // an empty value is refused by n < 1.
        int n = 0;
        try {
          n = std::stoi(value, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        if (used != value.size() || n < 1) return Fail("--topic takes a topic number from 1 or all, not '" + value + "'");
        // Numbers are kept in the order given, and repeats are not removed here.
        topics.push_back(n);
      }
    } else if (arg == "--set") {
      if (i + 1 >= args.size()) return Fail(std::string("--set needs a LOGIN"));
      accountSet = true;
      accountLogin = args[++i];
    } else if (arg == "--clear") {
      accountClear = true;
    } else if (arg == "--help" || arg == "-h") {
      // Acts at once, in the middle of the loop: an error in an earlier argument is reported
      // first, and later arguments are not looked at.
      Usage(stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return Fail("unknown option '" + arg + "'");
    } else {
      // Words are gathered apart from the options, so the two may be mixed: "print --data a
      // --topic 2" gives the words print and a.
      words.push_back(arg);
    }
  }
  if (words.empty()) {
    Usage(stderr);
    return kExitBadInput;
  }
  // An empty --module value counts as not given and also leads to the default path.
  const CString module = CString::FromUtf8(modulePath.empty() ? kalm::host::DefaultModulePath() : modulePath);
  const std::string& command = words[0];
  // These three share one rule, exactly one FILE. The commands with flags of their own below
  // differ in their word counts, options or messages.
  const bool takesFile = command == "new" || command == "info" || command == "calc";
  const bool save = command == "save";
  const bool print = command == "print";
  const bool importClimate = command == "import-climate";
  const bool account = command == "account" || command == "quota";
  const bool exportiere = command == "export";
  const bool registry = command == "register" || command == "upload";
  const bool handOver = command == "hand-over";
  const bool equivalentCommand = command == "equivalent";
  const bool modify = command == "modify";
  // Comes before the option checks so that a mistyped command is named as such. A new command must
  // be added here and in the dispatch below.
  if (command != "version" && !takesFile && !save && !print && !importClimate && !account && !exportiere && !registry &&
      !handOver && !equivalentCommand && !modify) {
    return Fail("unknown command '" + command + "'");
  }
  // words is not empty at this point, so a size other than 1 means at least 2 and words[1] exists.
  if (account && words.size() != 1) return Fail("unexpected argument '" + words[1] + "'");
  if ((accountSet || accountClear) && command != "account") return Fail(std::string("--set and --clear belong to account"));
  if (accountSet && accountClear) return Fail(std::string("account takes --set or --clear, not both"));
  if (importClimate && words.size() != 1) return Fail("unexpected argument '" + words[1] + "'");
  if (print && words.size() != 2) return Fail(std::string("print needs one FILE"));
  const bool someTopic = !topics.empty() || request.all;
  if (exportiere && (words.size() != 2 || out.empty() || someTopic || request.data))
    return Fail(std::string("export needs one FILE and -o OUT.xml"));
  if (equivalentOption && !equivalentCommand)
    return Fail(std::string("--storeys, --window-share, --window-u and --qh belong to equivalent"));
  if (equivalentCommand && (words.size() != 2 || out.empty() || someTopic || request.data))
    return Fail(std::string("equivalent needs one FILE and --out OUT.kalm"));
  if (modify && (words.size() != 4 || someTopic || request.data)) return Fail(std::string("modify needs FILE NAME VALUE"));
  if (!elements.empty() && !modify) return Fail(std::string("--elements belongs to modify"));
  // The four commands exempted here have stricter checks of their own or take --out. save is not
  // among them: its OUT is a second word, so "save a -o b" is refused.
  if (!print && !exportiere && !equivalentCommand && !modify && (someTopic || !out.empty() || request.data)) {
    return Fail(std::string("--topic, --out and --data belong to print"));
  }
  if (print && request.data && !someTopic) return Fail(std::string("print --data needs --topic"));
  // Without --out, topics are accepted only with --data, whose text can go to stdout; pages need a
  // file.
  if (print && someTopic && out.empty() && !request.data) {
    return Fail(std::string("print --topic needs --out OUT.pdf or OUT.png"));
  }
  if (handOverMode >= 0 && !handOver) return Fail(std::string("--mode belongs to hand-over"));
  if ((takesFile || registry || handOver) && words.size() != 2) return Fail(command + " needs one FILE");
  if (save && (words.size() < 2 || words.size() > 3)) return Fail(std::string("save needs FILE and at most one OUT"));
  if (command == "version" && words.size() != 1) return Fail("unexpected argument '" + words[1] + "'");

  // Answers and listener are in place before the first load, because the module may ask or write
  // lines as soon as it runs.
  answers.Install();
  kalm::host::SetOutputListener(&ShowLine);
  // Stands outside the try block, so the modules are still loaded while the catch below reports
  // its message and are unloaded on the way out of Run.
  ModulesGuard guard;
  try {
    if (command == "version") return Version(module);
    if (importClimate) return ImportClimate(module);
    if (command == "account") return kalm::app::Account(module, accountSet, accountLogin, accountClear);
    if (command == "quota") return kalm::app::Quota(module);
    if (command == "new") return New(module, words[1]);
    // Without OUT the source is also the target.
    if (save) return Save(module, words[1], words.size() == 3 ? words[2] : words[1]);
    if (print) return PrintProject(module, words[1], request);
    if (exportiere) return Export(module, words[1], out);
    if (handOver) return HandOver(module, words[1], handOverMode < 0 ? 0 : handOverMode);
    if (equivalentCommand) {
      // Copied this late because --out is parsed into the print request.
      equivalent.out = out;
      return Equivalent(module, words[1], equivalent);
    }
    if (registry) return Register(module, words[1], command == "register" ? 0 : 1);
    if (command == "calc") return Calc(module, words[1]);
    if (modify) return ModifyProject(module, words, elements, out);
    // Only info is left here: the name check above has refused unknown commands and the lines
    // before have returned for the others.
    return Info(module, words[1]);
  } catch (const kalm::app::AnswerError& e) {
    return Fail(std::string(e.what()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Run(std::vector<std::string>(argv + 1, argv + argc));
  // Cleared after Run, whose guard has unloaded the modules by then, so lines written during
  // unloading still reach stderr.
  kalm::host::SetOutputListener(nullptr);
  return code;
}
