#include "qtview/shot.h"

#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QPalette>
#include <QStyleFactory>

#include "afxwin.h"
#include "gdiplus/dc.h"
#include "mfc/dlgtemplate.h"
#include "qtview/mirror.h"

namespace kalm::qtview {

namespace {

const char kGallery[] =
    "page 9700 \"Galerie\" cols 4\n"
    "row\n"
    "  static - \"Bezeichnung:\"\n"
    "  edit 9701 span 2\n"
    "  button 9702 \"\\u00d6ffnen\"\n"
    "row\n"
    "  check 9703 \"Mit Keller\"\n"
    "  combo 9704 droplist\n"
    "  combo 9705 dropdown\n"
    "  edit 9706 readonly\n"
    "groupbox 9707 \"Rechtsstand\" cols 3\n"
    "  row\n"
    "    radio 5206 \"Bauantrag\" group recht\n"
    "    radio 5204 \"Bauanzeige\" group recht\n"
    "    radio 5370 \"Sonstiges\" group recht\n"
    "end\n"
    "row\n"
    "  listbox 9708\n"
    "  edit 9709 multiline\n"
    "  tab 9710\n"
    "  custom 9711 class CWndFrm size 10x10\n"
    "row\n"
    "  slider 9712\n"
    "  datepicker 9713\n"
    "  edit 9714 disabled\n"
    "  static 9715 \"m\\u00b2\"\n";

// The installation diagram's hover frame, as the diagram page makes it: transparent inside
// (the erase is answered without painting) and framed in red three pixels wide along the
// inside of its edge. The gallery binds it to its placeholder; it goes with its window.
class CWndFrm : public CWnd {
 public:
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint() {
    CPaintDC dc(this);
    CBrush red(RGB(255, 0, 0));
    CRect r;
    GetClientRect(&r);
    for (int ring = 0; ring < 3; ++ring) {
      dc.FrameRect(&r, &red);
      r.DeflateRect(1, 1);
    }
  }

 protected:
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWndFrm, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

// Runs the event loop until the queued actions (the layout's rectangles, the page's
// answer to them) ran.
void Settle() {
  for (int i = 0; i < 50; ++i) {
    QCoreApplication::processEvents();
    if (ActionQueue::Empty()) break;
  }
  QCoreApplication::processEvents();
}

}  // namespace

void BindGallery(CWnd& page) {
  auto* frame = new CWndFrm;
  if (!frame->SubclassDlgItem(kGalleryFrame, &page)) delete frame;
}

void ApplyFixedLook(QApplication& app) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(240, 240, 240));
  palette.setColor(QPalette::Button, QColor(240, 240, 240));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  app.setPalette(palette);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  font.setHintingPreference(QFont::PreferNoHinting);
  app.setFont(font);
  app.setCursorFlashTime(0);
}

void RegisterGallery() {
  static bool done = false;
  if (done) return;
  kalm::ui::TemplateFile file;
  std::vector<kalm::ui::TemplateError> errors;
  if (kalm::ui::ReadTemplates(kGallery, "gallery.tpl", file, errors)) {
    kalm::ui::AddTemplates(GetModuleHandleW(nullptr), std::move(file));
    done = true;
  }
}

bool ShotOfTemplate(unsigned id, const QString& out, std::string& error) {
  if (kalm::ui::FindDialogTemplate(id) == nullptr) {
    error = "no page template " + std::to_string(id);
    return false;
  }
  CWnd frame;
  if (!frame.Create(nullptr, L"kalm-gui", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1280, 800), nullptr, 0)) {
    error = "the frame could not be made";
    return false;
  }
  CFormView page(id);
  if (!page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &frame, 1)) {
    error = "the page " + std::to_string(id) + " could not be made";
    return false;
  }
  if (id == kGalleryTemplate) BindGallery(page);
  Mirror mirror(page.GetSafeHwnd());
  QWidget& widget = *mirror.Widget();
  widget.show();
  Settle();
  // As large as the layout wants it, and the windows the page placed itself.
  QSize size = widget.layout() != nullptr ? widget.layout()->sizeHint() : QSize(1, 1);
  size = size.expandedTo(QSize(widget.childrenRect().right() + 1 + 8, widget.childrenRect().bottom() + 1 + 8));
  widget.resize(size);
  Settle();
  const bool ok = WriteShot(widget, out);
  if (!ok) error = "cannot write " + out.toStdString();
  widget.hide();
  page.DestroyWindow();
  frame.DestroyWindow();
  return ok;
}

}  // namespace kalm::qtview
