#include "qtview/shot.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryFile>
#include <QFont>
#include <QLayout>
#include <QPalette>
#include <QStyleFactory>

#include "afxwin.h"
#include "gdiplus/dc.h"
#include "gdiplus/fonts.h"
#include "mfc/dlgtemplate.h"
#include "QuorelGL.h"
#include "mfc/crt.h"
#include "qtview/boxes.h"
#include "qtview/mirror.h"
#include "trav/coolbutton.h"
#include "trav/dbllist.h"
#include "trav/imagewnd.h"
#include "trav/printengine.h"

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
    "  edit 9709 multiline readonly\n"
    "  tab 9710\n"
    "  custom 9711 class CWndFrm size 10x10\n"
    "row\n"
    "  slider 9712\n"
    "  datepicker 9713\n"
    "  edit 9714 disabled\n"
    "  static 9715 \"m\\u00b2\"\n"
    "row\n"
    "  static 9716 bitmap\n"
    "  static 9717 bitmap\n"
    "  button 9718 \">>\" bitmap\n"
    "  custom 9719 class CquoImageWnd size 40x30\n"
    "row\n"
    "  combo 9720 simple\n"
    "  combo 9721 droplist ownerdraw\n"
    "  listbox 9722 ownerdraw span 2\n"
    "row\n"
    "  custom 9723 class QuoGrid span 4 size 396x96\n";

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

// A window that owns the bitmap it shows and goes with its window.
template <class Base>
class Owning : public Base {
 public:
  CBitmap bitmap;

 protected:
  void PostNcDestroy() override { delete this; }
};

// The wrapper of class W bound to the page's control id, nullptr when it has none.
template <class W>
Owning<W>* Bound(int id, CWnd& page) {
  auto* w = new Owning<W>;
  if (w->SubclassDlgItem(static_cast<UINT>(id), &page)) return w;
  delete w;
  return nullptr;
}

// The gallery's pictures: 32-bit pixels drawn here, so that no resource is needed.
void MakePicture(CBitmap& bitmap, int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[static_cast<std::size_t>(y * w + x)] = pixel(x, y);
  bitmap.CreateBitmap(w, h, 1, 32, bits.data());
}

constexpr std::uint32_t kBlue = 0xFF0078D7u, kGreen = 0xFF2E8B57u, kMagenta = 0xFFFF00FFu, kDark = 0xFF303030u,
                        kWhite = 0xFFFFFFFFu;

// The gallery's grid: two columns of building parts.
const wchar_t* const kParts[][2] = {{L"Au\u00dfenwand", L"0,24"}, {L"Dach", L"0,20"}, {L"Fenster", L"1,30"}};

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
  // A picture (a house in blue and green) and a placeholder that has none.
  if (auto* picture = Bound<CStatic>(9716, page)) {
    MakePicture(picture->bitmap, 16, 16, [](int x, int y) {
      if (y < 8) return std::abs(2 * x - 15) <= 2 * y + 1 ? kBlue : kWhite;  // the roof
      return x >= 3 && x <= 12 ? kGreen : kWhite;                            // the walls
    });
    picture->SetBitmap(picture->bitmap);
  }
  // The ">>" of the suite's bitmap buttons, on its magenta mask.
  if (auto* cool = Bound<CCoolButton>(9718, page)) {
    MakePicture(cool->bitmap, 12, 9, [](int x, int y) {
      const int d = std::abs(y - 4);
      return 5 - (x % 6) >= d && 5 - (x % 6) < d + 2 ? kDark : kMagenta;
    });
    cool->SetBitmap(cool->bitmap);
  }
  // An image window with a picture loaded from a file, shown as the load succeeded.
  if (auto* image = Bound<CquoImageWnd>(9719, page)) {
    QImage photo(20, 15, QImage::Format_RGB32);
    photo.fill(QColor(135, 180, 220));
    for (int y = 9; y < 15; ++y)
      for (int x = 4; x < 16; ++x) photo.setPixel(x, y, qRgb(200, 170, 120));
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kalm-gallery-XXXXXX.png"));
    const bool loaded = file.open() && photo.save(&file, "PNG") && file.flush() &&
                        image->Load(CString(file.fileName().toStdWString().c_str()));
    image->ShowWindow(loaded ? SW_SHOW : SW_HIDE);
  }
  // The plain lists and the tab strip with entries of their own.
  if (auto* fuel = static_cast<CComboBox*>(page.GetDlgItem(9704))) {
    fuel->AddString(L"Erdgas");
    fuel->AddString(L"Heiz\u00f6l");
    fuel->SetCurSel(0);
  }
  if (auto* name = static_cast<CComboBox*>(page.GetDlgItem(9705))) name->SetWindowText(L"Variante 1");
  if (auto* list = static_cast<CListBox*>(page.GetDlgItem(9708))) {
    list->AddString(L"Wohngeb\u00e4ude");
    list->AddString(L"Nichtwohngeb\u00e4ude");
    list->SetCurSel(0);
  }
  if (auto* tabs = static_cast<CTabCtrl*>(page.GetDlgItem(9710))) {
    tabs->InsertItem(0, L"Heizung");
    tabs->InsertItem(1, L"L\u00fcftung");
    tabs->SetCurSel(0);
  }
  page.SetDlgItemText(9709, L"Hinweis:\r\nnur lesen");
  if (auto* simple = static_cast<CComboBox*>(page.GetDlgItem(9720))) {
    simple->AddString(L"Gas");
    simple->AddString(L"\u00d6l");
    simple->AddString(L"Holz");
    simple->SetCurSel(1);
    simple->SetWindowText(L"\u00d6l");
  }
  if (auto* airtight = Bound<CDblComboBox>(9721, page)) {
    airtight->AddItem(L"Mit Dichtheitspr\u00fcfung\nn50 <= 3,0 1/h", 1);
    airtight->AddItem(L"Ohne Dichtheitspr\u00fcfung\nKategorie I", 2);
    airtight->SetCurSel(0);
  }
  if (auto* types = Bound<CDblListBox>(9722, page)) {
    types->AddItem(L"Reihenhaus\nmittig, zwei Nachbarn", 1);
    types->AddItem(L"Einfamilienhaus\nfreistehend\nmit Keller", 2);
    types->SetCurSel(1);
  }
  if (auto* grid = Bound<CQuoGridCtrl>(9723, page)) {
    grid->ReleaseColumns();
    grid->AddColumn(QGT_TEXT, L"Bauteil", nullptr, 20, 0);
    grid->AddColumn(QGT_TEXT, L"U-Wert", nullptr, 10, 0);
    grid->EnableRowNumber(1);
  }
}

BOOL GalleryPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* n = reinterpret_cast<NMQUOGRID*>(lParam);
  if (n->hdr.idFrom != kGalleryGrid) return CFormView::OnNotify(wParam, lParam, pResult);
  if (pResult != nullptr) *pResult = 0;
  constexpr int rows = static_cast<int>(std::size(kParts));
  if (static_cast<int>(n->hdr.code) == -900 && n->row >= 0 && n->row < rows && n->col >= 0 && n->col < 2) {
    n->pValue->pszText = _wcsdup(kParts[n->row][n->col]);
    n->accept = 1;
  }
  return TRUE;
}

void ApplyFixedLook(QApplication& app) {
  // Qt's text comes from the font set the drawings and prints use (the project's fontconfig
  // file: the Liberation faces only), made fontconfig's current set before Qt lists its
  // fonts, so that no shot depends on the machine's fonts.
  kalm::trav::UseProjectFonts();
  kalm::gdi::BuildFontSet();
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
  // Disabled controls in the desktop's grey, so that a closed field looks closed.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(109, 109, 109));
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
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

std::unique_ptr<CFormView> CreateTemplatePage(unsigned id, CWnd& frame) {
  std::unique_ptr<CFormView> page = id == kGalleryTemplate ? std::make_unique<GalleryPage>() : std::make_unique<CFormView>(id);
  if (!page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &frame, 1)) return nullptr;
  if (id == kGalleryTemplate) BindGallery(*page);
  return page;
}

bool ShotOfTemplate(unsigned id, const QString& out, std::string& error) {
  if (kalm::ui::FindDialogTemplate(id) == nullptr) {
    error = "no page template " + std::to_string(id);
    return false;
  }
  // No one can answer a box here: each takes its default, listed on stderr.
  const ShotBoxes boxes;
  CWnd frame;
  if (!frame.Create(nullptr, L"kalm-gui", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1280, 800), nullptr, 0)) {
    error = "the frame could not be made";
    return false;
  }
  const std::unique_ptr<CFormView> made = CreateTemplatePage(id, frame);
  if (made == nullptr) {
    error = "the page " + std::to_string(id) + " could not be made";
    return false;
  }
  CFormView& page = *made;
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
