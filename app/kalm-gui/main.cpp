// kalm-gui: the desktop program. Its main window shows a project on kalm's host code; a
// page template alone (the gallery by default) shows on the renderer. --shot renders
// either into a PNG without a display.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>

#include "QHTBase.h"
#include "afxwin.h"
#include "main_window.h"
#include "mfc/dlgtemplate.h"
#include "qtview/boxes.h"
#include "qtview/dialogs.h"
#include "qtview/host_dialogs.h"
#include "qtview/mirror.h"
#include "qtview/shot.h"

namespace {

// Every failure reported through Fail ends with this code, so a PNG that cannot be written exits
// with 2 just as an unknown option does.
constexpr int kExitBadInput = 2;

// Returns the exit code so that a caller can print and leave in one statement, as in return
// Fail(...). LoadProject uses it only for the message and reports false itself.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kalm-gui: %s\n", message.c_str());
  return kExitBadInput;
}

void Usage(std::FILE* out) {
  std::fputs(
      "usage: kalm-gui [--module PATH] [--shot OUT.png] [FILE]\n"
      "       kalm-gui --template ID [--shot OUT.png]\n"
      "       kalm-gui --page CLASS [--module PATH] [--shot OUT.png] [FILE]\n"
      "  FILE           the project to open in the main window\n"
      "  --module PATH  the module to load (default: libKalm.so beside the program, or in ../lib)\n"
      "  --template ID  show the page template alone (9700: the renderer's gallery)\n"
      "  --page CLASS   show the module's page of that class alone, for the first element of\n"
      "                 its type in FILE (or a new project)\n"
      "  --shot OUT     render the window at 1280 x 800 into OUT.png and exit; needs no display\n",
      out);
}

// Unloads the modules however the program ends, before the host's state goes.
struct ModulesGuard {
  // The order matters: the pages are instances of classes the modules registered, so they must be
  // closed while the code of those classes is still loaded.
  ~ModulesGuard() {
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
  }
};

// Loads the module and opens FILE (or a new project); false with the message on stderr.
bool LoadProject(const std::string& modulePath, const std::string& file) {
  const CString module = CString::FromUtf8(modulePath.empty() ? kalm::host::DefaultModulePath() : modulePath);
  const kalm::host::LoadResult r = kalm::host::LoadModule(module, true);
  // Only CannotLoad ends the program. Any other status short of Loaded prints a warning and goes
  // on, so a project can still be opened without the module's part.
  if (r.status == kalm::host::LoadStatus::CannotLoad) {
    Fail(r.message.ToUtf8());
    return false;
  }
  if (r.status != kalm::host::LoadStatus::Loaded)
    std::fprintf(stderr, "kalm-gui: %s; the project holds the host's part only\n", r.message.ToUtf8().c_str());
  if (!file.empty()) {
    CString error;
    if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) {
      Fail(error.ToUtf8());
      return false;
    }
  } else {
    kalm::host::NewProject();
  }
  return true;
}

// Renders the window unseen into OUT. The caller's ShotBoxes answer any box.
int Shot(QWidget& window, const std::string& shot) {
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  kalm::qtview::ActionQueue::RunPending();
  QCoreApplication::processEvents();
  return kalm::qtview::WriteShot(window, QString::fromStdString(shot)) ? 0 : Fail("cannot write " + shot);
}

// The first element of the type: the project, then its elements and the workbench trees'.
CProElement* FirstOfType(int type) {
  if (htPrj()->GetEleTyp() == type) return htPrj();
  // GetNextProEle moves pos on as it returns an element. A null element ends the walk as well as a
  // null position, and the caller gets null when no type matched.
  POSITION pos = htPrj()->GetFirstProEle(0);
  while (pos != nullptr) {
    CProElement* e = htPrj()->GetNextProEle(0, pos);
    if (e == nullptr) break;
    if (e->GetEleTyp() == type) return e;
  }
  return nullptr;
}

// One page of the module alone, made by the page manager for the first element of its type.
int PageAlone(const std::string& modulePath, const std::string& file, const std::string& className,
              const std::string& shot) {
  // Without a display every box, from opening the project on, takes its default (on stderr).
  std::optional<kalm::qtview::ShotBoxes> shotBoxes;
  if (!shot.empty()) shotBoxes.emplace();
  // Declared after shotBoxes and therefore destroyed before it, so a box raised while pages close
  // or modules unload still gets its default answer.
  ModulesGuard guard;
  if (!LoadProject(modulePath, file)) return kExitBadInput;
  const CString wanted = CString::FromUtf8(className);
  int type = -1;
  // The class name leads to the element type its page was registered for. The loop does not stop
  // at a match, so with several registrations of one class the last one decides; -1 means none was
  // found.
  for (const kalm::host::Registration& r : kalm::host::LiveRegistrations())
    if (r.kind == kalm::host::RegistrationKind::AssistentView && r.className == wanted) type = r.elementType;
  if (type < 0) return Fail("no page class " + className);
  CProElement* element = FirstOfType(type);
  if (element == nullptr) return Fail("the project has no element the page " + className + " belongs to");
  kalm::host::SelectElement(element);
  CString title = wanted;
  // The pages listed here belong to the element selected just above. Without a match the title
  // stays the class name and nothing is activated.
  for (const kalm::host::PageInfo& p : kalm::host::CurrentPages()) {
    if (p.viewClass == nullptr || className != p.viewClass->m_lpszClassName) continue;
    title = p.title;
    kalm::host::ActivatePage(p.viewClass);
  }
  // The page manager switches pages from a posted message, so the messages have to run before
  // ActivePage is asked for the result.
  kalm::ui::PumpMessages();
  CQuoformView* page = kalm::host::ActivePage();
  // A page without a window, or one of another class that became active instead, counts as no
  // page. The window then shows only the title on its label.
  if (page != nullptr && (page->m_hWnd == nullptr || className != page->GetRuntimeClass()->m_lpszClassName)) page = nullptr;
  kalm::qtview::QtModalRunner runner;
  std::unique_ptr<kalm::qtview::QtMessageBoxes> boxes;
  std::unique_ptr<kalm::qtview::QtHostDialogs> hostDialogs;
  if (shot.empty()) {
    boxes = std::make_unique<kalm::qtview::QtMessageBoxes>();
    hostDialogs = std::make_unique<kalm::qtview::QtHostDialogs>();
  }
  int code = 0;
  {
    // This inner scope destroys the mirror and then the window before the guard closes the page
    // behind them.
    QWidget window;
    window.setWindowTitle(QStringLiteral("kalm-gui - ") + kalm::gui::Q(title));
    window.resize(1280, 800);
    std::unique_ptr<kalm::qtview::Mirror> mirror;
    auto* label = new QLabel(&window);
    label->move(12, 12);
    if (page != nullptr) {
      mirror = std::make_unique<kalm::qtview::Mirror>(page->GetSafeHwnd(), &window);
      mirror->Widget()->move(0, 0);
      mirror->Widget()->show();
    }
    kalm::gui::ShowTitleWhenEmpty(*label, mirror != nullptr ? mirror->Widget() : nullptr, kalm::gui::Q(title));
    // The comma expression shows the window first and then yields the event loop's exit code; a
    // shot never enters the loop.
    code = shot.empty() ? (window.show(), QApplication::exec()) : Shot(window, shot);
  }
  return code;
}

int MainWindow(const std::string& modulePath, const std::string& file, const std::string& shot) {
  // Without a display every box, from opening the project on, takes its default (on stderr).
  std::optional<kalm::qtview::ShotBoxes> shotBoxes;
  if (!shot.empty()) shotBoxes.emplace();
  ModulesGuard guard;
  // The project must exist before the window is made, because the window's constructor already
  // reads it to fill the trees.
  if (!LoadProject(modulePath, file)) return kExitBadInput;
  kalm::qtview::QtModalRunner runner;
  std::unique_ptr<kalm::qtview::QtMessageBoxes> boxes;
  std::unique_ptr<kalm::qtview::QtFileDialogs> files;
  std::unique_ptr<kalm::qtview::QtPopupMenus> menus;
  std::unique_ptr<kalm::qtview::QtHostDialogs> hostDialogs;
  if (shot.empty()) {
    hostDialogs = std::make_unique<kalm::qtview::QtHostDialogs>();
    boxes = std::make_unique<kalm::qtview::QtMessageBoxes>();
    files = std::make_unique<kalm::qtview::QtFileDialogs>();
    menus = std::make_unique<kalm::qtview::QtPopupMenus>();
  }
  int code = 0;
  {
    // The scope ends the window before the modules are unloaded. Its destructor takes back the
    // listeners that capture it, so closing pages cannot call into a destroyed window.
    kalm::gui::MainWindow window;
    window.resize(1280, 800);
    if (!file.empty()) window.ShowOpened();
    if (!shot.empty()) {
      code = Shot(window, shot);
    } else {
      window.show();
      code = QApplication::exec();
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Copied and checked before QApplication sees argv, so Qt's own switches such as -platform are
  // refused here as unknown arguments.
  std::vector<std::string> args(argv + 1, argv + argc);
  unsigned templateId = 0;
  std::string shot;
  std::string modulePath;
  std::string file;
  std::string pageClass;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    }
    if (arg == "--template" || arg == "--shot" || arg == "--module" || arg == "--page") {
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      // The next argument is taken as the value whatever it looks like: in "--shot --page" the
      // output name becomes "--page".
      const std::string& value = args[++i];
      if (arg == "--page") {
        pageClass = value;
        continue;
      }
      if (arg == "--shot") {
        shot = value;
        continue;
      }
      if (arg == "--module") {
        modulePath = value;
        continue;
      }
      // stoul stops at the first character that is no digit: "97x" gives 97 with used = 2 against
      // a size of 3 and is refused. An empty value throws and leaves used equal to its size of 0,
      // so there the n < 1 test refuses it. "-1" wraps to a huge number and fails the upper bound.
      std::size_t used = 0;
      unsigned long n = 0;
      try {
        n = std::stoul(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != value.size() || n < 1 || n > 65534) return Fail("--template takes a template id, not '" + value + "'");
      templateId = static_cast<unsigned>(n);
      continue;
    }
    // Only the first bare argument becomes the file; a second one, or an empty one, falls through
    // to the usage text.
    if (!arg.empty() && arg[0] != '-' && file.empty()) {
      file = arg;
      continue;
    }
    Usage(stderr);
    return Fail("unknown argument '" + arg + "'");
  }
  if (templateId != 0 && (!file.empty() || !modulePath.empty() || !pageClass.empty()))
    return Fail("--template shows a page alone; it takes no FILE, --module or --page");
  // Qt picks its platform plugin while QApplication is constructed, so this has to come before it.
  // A platform already set in the environment is kept.
  if (!shot.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kalm::qtview::ApplyFixedLook(app);
  AfxSetResourceHandle(GetModuleHandleW(nullptr));
  kalm::qtview::RegisterGallery();
  if (!pageClass.empty()) return PageAlone(modulePath, file, pageClass, shot);
  if (templateId == 0) return MainWindow(modulePath, file, shot);
  // Tested ahead of both branches, so an unknown id gives the same message with and without
  // --shot. A templateId of 0 means the option was absent, as the parser refuses 0.
  if (kalm::ui::FindDialogTemplate(templateId) == nullptr) return Fail("no page template " + std::to_string(templateId));
  if (!shot.empty()) {
    std::string error;
    if (!kalm::qtview::ShotOfTemplate(templateId, QString::fromStdString(shot), error)) return Fail(error);
    return 0;
  }
  kalm::qtview::QtModalRunner runner;
  CWnd frame;
  if (!frame.Create(nullptr, L"kalm-gui", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 800), nullptr, 0))
    return Fail("the main window could not be made");
  const std::unique_ptr<CFormView> made = kalm::qtview::CreateTemplatePage(templateId, frame);
  if (made == nullptr) return Fail("the page " + std::to_string(templateId) + " could not be made");
  CFormView& page = *made;
  auto mirror = std::make_unique<kalm::qtview::Mirror>(page.GetSafeHwnd());
  mirror->Widget()->resize(1280, 800);
  mirror->Widget()->show();
  const int code = app.exec();
  // Taken down from the outside in: first the mirror, which refers to the page's window, then the
  // page, then the frame that is its parent.
  mirror.reset();
  page.DestroyWindow();
  frame.DestroyWindow();
  return code;
}
