// kalm-gui: the desktop program. Its main window shows a project on kalm's host code; a
// page template alone (the gallery by default) shows on the renderer. --shot renders
// either into a PNG without a display.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "QHTBase.h"
#include "afxwin.h"
#include "main_window.h"
#include "mfc/dlgtemplate.h"
#include "qtview/boxes.h"
#include "qtview/dialogs.h"
#include "qtview/mirror.h"
#include "qtview/shot.h"

namespace {

constexpr int kExitBadInput = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kalm-gui: %s\n", message.c_str());
  return kExitBadInput;
}

void Usage(std::FILE* out) {
  std::fputs(
      "usage: kalm-gui [--module PATH] [--shot OUT.png] [FILE]\n"
      "       kalm-gui --template ID [--shot OUT.png]\n"
      "  FILE           the project to open in the main window\n"
      "  --module PATH  the module to load (default: libKalm.so beside the program, or in ../lib)\n"
      "  --template ID  show the page template alone (9700: the renderer's gallery)\n"
      "  --shot OUT     render the window at 1280 x 800 into OUT.png and exit; needs no display\n",
      out);
}

// Unloads the modules however the program ends, before the host's state goes.
struct ModulesGuard {
  ~ModulesGuard() {
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
  }
};

int MainWindow(const std::string& modulePath, const std::string& file, const std::string& shot) {
  const CString module = CString::FromUtf8(modulePath.empty() ? kalm::host::DefaultModulePath() : modulePath);
  ModulesGuard guard;
  const kalm::host::LoadResult r = kalm::host::LoadModule(module, true);
  if (r.status == kalm::host::LoadStatus::CannotLoad) return Fail(r.message.ToUtf8());
  if (r.status != kalm::host::LoadStatus::Loaded)
    std::fprintf(stderr, "kalm-gui: %s; the project holds the host's part only\n", r.message.ToUtf8().c_str());
  if (!file.empty()) {
    CString error;
    if (!kalm::host::OpenProject(CString::FromUtf8(file), &error)) return Fail(error.ToUtf8());
  } else {
    kalm::host::NewProject();
  }
  kalm::qtview::QtModalRunner runner;
  std::unique_ptr<kalm::qtview::QtMessageBoxes> boxes;
  std::unique_ptr<kalm::qtview::QtFileDialogs> files;
  std::unique_ptr<kalm::qtview::QtPopupMenus> menus;
  if (shot.empty()) {
    boxes = std::make_unique<kalm::qtview::QtMessageBoxes>();
    files = std::make_unique<kalm::qtview::QtFileDialogs>();
    menus = std::make_unique<kalm::qtview::QtPopupMenus>();
  }
  int code = 0;
  {
    kalm::gui::MainWindow window;
    window.resize(1280, 800);
    if (!file.empty()) window.ShowOpened();
    if (!shot.empty()) {
      // Boxes take their defaults (listed on stderr) and the window renders unseen.
      kalm::mfc::SetMessageBoxHandler([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "kalm-gui: box \"%s\" takes its default\n", text.ToUtf8().c_str());
        return kalm::mfc::DefaultAnswer(type);
      });
      window.setAttribute(Qt::WA_DontShowOnScreen);
      window.show();
      kalm::qtview::ActionQueue::RunPending();
      QCoreApplication::processEvents();
      if (!kalm::qtview::WriteShot(window, QString::fromStdString(shot)))
        code = Fail("cannot write " + shot);
      kalm::mfc::SetMessageBoxHandler(nullptr);
    } else {
      window.show();
      code = QApplication::exec();
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  unsigned templateId = 0;
  std::string shot;
  std::string modulePath;
  std::string file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    }
    if (arg == "--template" || arg == "--shot" || arg == "--module") {
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--shot") {
        shot = value;
        continue;
      }
      if (arg == "--module") {
        modulePath = value;
        continue;
      }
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
    if (!arg.empty() && arg[0] != '-' && file.empty()) {
      file = arg;
      continue;
    }
    Usage(stderr);
    return Fail("unknown argument '" + arg + "'");
  }
  if (templateId != 0 && (!file.empty() || !modulePath.empty()))
    return Fail("--template shows a page alone; it takes no FILE or --module");
  if (!shot.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kalm::qtview::ApplyFixedLook(app);
  AfxSetResourceHandle(GetModuleHandleW(nullptr));
  kalm::qtview::RegisterGallery();
  if (templateId == 0) return MainWindow(modulePath, file, shot);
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
  CFormView page(templateId);
  if (!page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &frame, 1))
    return Fail("the page " + std::to_string(templateId) + " could not be made");
  auto mirror = std::make_unique<kalm::qtview::Mirror>(page.GetSafeHwnd());
  mirror->Widget()->resize(1280, 800);
  mirror->Widget()->show();
  const int code = app.exec();
  mirror.reset();
  page.DestroyWindow();
  frame.DestroyWindow();
  return code;
}
