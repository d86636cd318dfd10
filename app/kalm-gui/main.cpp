// kalm-gui: shows a page on the Qt renderer, or renders it into a PNG without a display.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "afxwin.h"
#include "mfc/dlgtemplate.h"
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
      "usage: kalm-gui [--template ID] [--shot OUT.png]\n"
      "  --template ID  the page template to show (default: the gallery, 9700)\n"
      "  --shot OUT     render the page into OUT.png and exit; needs no display\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  unsigned templateId = kalm::qtview::kGalleryTemplate;
  std::string shot;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    }
    if (arg == "--template" || arg == "--shot") {
      if (i + 1 >= args.size()) return Fail(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--shot") {
        shot = value;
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
    Usage(stderr);
    return Fail("unknown argument '" + arg + "'");
  }
  if (!shot.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kalm::qtview::ApplyFixedLook(app);
  AfxSetResourceHandle(GetModuleHandleW(nullptr));
  kalm::qtview::RegisterGallery();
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
