#include "qtview/mirror.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "host/pages.h"
#include "host/quoformview.h"
#include "mfc/datetime.h"
#include "mfc/dialog.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/view.h"
#include "qtview/grid.h"
#include "trav/coolbutton.h"
#include "trav/dbllist.h"
#include "trav/imagewnd.h"
#include "text.h"
#include <QHeaderView>
#include <QTableView>

namespace kalm::qtview {

using kalm::ui::Kind;
using kalm::ui::WindowState;

namespace {

// The actions not yet run, and whether a drain is already scheduled.
std::deque<std::function<void()>>& Pending() {
  static std::deque<std::function<void()>> queue;
  return queue;
}
bool g_scheduled = false;
// An exception that left a handler inside a modal run: the run ends and rethrows it.
std::exception_ptr g_failure;
QtModalRunner* g_runner = nullptr;

std::vector<Mirror*>& Mirrors() {
  static std::vector<Mirror*> all;
  return all;
}

// An owner-drawn window: WM_ERASEBKGND, then WM_PAINT, into a cairo DC whose image is shown
// (CPaintDC draws on the same image). The image starts transparent; a window that answers
// the erase itself keeps the parent's pixels where it paints nothing, any other gets the
// button face first, as Windows erases with the class brush.
class PaintedWindow : public QWidget {
 public:
  // It takes the keys a grid or image window handles (F5, F6, F8 reach it through the driver).
  PaintedWindow(HWND h, QWidget* parent) : QWidget(parent), hwnd_(h) { setFocusPolicy(Qt::ClickFocus); }

 protected:
  void paintEvent(QPaintEvent*) override {
    CWnd* wnd = CWnd::FromHandle(hwnd_);
    if (wnd == nullptr || width() <= 0 || height() <= 0) return;
    kalm::gdi::SetClientImageSize(wnd, width(), height());
    kalm::gdi::CairoCanvas* canvas = kalm::gdi::ClientImage(wnd);
    if (canvas == nullptr) return;
    canvas->Clear(0x00000000u);
    kalm::gdi::Picture pixels;
    {
      CDC dc(canvas);
      if (wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())) == 0) {
        CBrush face(afxGlobalData.clrBtnFace);
        const CRect all(0, 0, width(), height());
        dc.FillRect(&all, &face);
      }
      kalm::ui::Paint(hwnd_, &dc);
      if (kalm::gdi::ClientImage(wnd) == canvas) pixels = canvas->ToPicture();
    }
    kalm::gdi::ForgetClientImage(wnd);
    if (pixels.width <= 0 || pixels.height <= 0) return;
    // cairo's image pixels are premultiplied ARGB in native order, as are Qt's.
    const QImage image(reinterpret_cast<const uchar*>(pixels.pixels.data()), pixels.width, pixels.height,
                       pixels.width * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
  }

 private:
  HWND hwnd_;
};

// A scroll view that paints (a result view, not a page of controls): the view paints its
// whole total size, of which a scroll area shows the part at the view's scroll position.
CScrollView* ResultView(HWND h) {
  CWnd* w = CWnd::FromHandlePermanent(h);
  return dynamic_cast<CFormView*>(w) == nullptr ? dynamic_cast<CScrollView*>(w) : nullptr;
}

QWidget* MakePainted(HWND h, QWidget* parent) {
  if (ResultView(h) == nullptr) return new PaintedWindow(h, parent);
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(new PaintedWindow(h, nullptr));
  return area;
}

// A group box's cell: its grid, and the box's frame below it. The frame follows the model's
// visibility alone, for hiding a box does not hide its controls.
class BoxCell : public QWidget {
 public:
  explicit BoxCell(QWidget* parent) : QWidget(parent) {}
  QPointer<QWidget> frame;

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (!frame.isNull()) frame->setGeometry(rect());
  }
};

// The nominal grid of the templates (docs/templates.md), which the layout keeps where the
// widgets fit: margin, cell pitch and gaps, a group box's caption band and inset.
constexpr int kMargin = 8;
constexpr int kCellWidth = 100;
constexpr int kCellGap = 4;
constexpr int kRowGap = 6;
constexpr int kGroupCaption = 16;
constexpr int kGroupInset = 8;

// A page's grid keeps its cells at the top left (the rest of its area stays empty); a
// group box's spreads them over the box.
QGridLayout* NewGrid(QWidget* on, int cols, int cellWidth, const QMargins& margins, bool page) {
  auto* grid = new QGridLayout(on);
  grid->setContentsMargins(margins);
  grid->setHorizontalSpacing(kCellGap);
  grid->setVerticalSpacing(kRowGap);
  for (int c = 0; c < cols; ++c) {
    grid->setColumnMinimumWidth(c, std::max(1, cellWidth - kCellGap));
    grid->setColumnStretch(c, page ? 0 : 1);
  }
  if (page) {
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, cols);
    grid->setColumnStretch(cols, 1);
  }
  return grid;
}

// The picture of a bitmap: its 32-bit pixels or its PNG bytes (a resource bitmap's come
// from its module; an id no module carries has none). A mapped resource's colours are
// replaced (white to the button face); pixels of the mask colour, where one is given, turn
// transparent.
QImage ImageOf(HBITMAP bitmap, std::optional<COLORREF> mask = std::nullopt) {
  const kalm::gdi::BitmapData* b = bitmap != nullptr ? kalm::gdi::GetBitmapData(bitmap) : nullptr;
  if (b == nullptr) return {};
  QImage image;
  if (!b->png.empty()) {
    image = QImage::fromData(b->png.data(), static_cast<int>(b->png.size()), "PNG");
  } else if (b->width > 0 && b->height > 0 &&
             b->pixels.size() == static_cast<std::size_t>(b->width) * static_cast<std::size_t>(b->height)) {
    image = QImage(reinterpret_cast<const uchar*>(b->pixels.data()), b->width, b->height, b->width * 4,
                   QImage::Format_ARGB32)
                .copy();
  }
  if (image.isNull()) return image;
  if (!b->colorMap.empty()) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        for (const COLORMAP& m : b->colorMap)
          if ((line[x] | 0xFF000000u) == qRgb(GetRValue(m.from), GetGValue(m.from), GetBValue(m.from))) {
            line[x] = qRgb(GetRValue(m.to), GetGValue(m.to), GetBValue(m.to));
            break;
          }
    }
  }
  if (!mask) return image;
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(GetRValue(*mask), GetGValue(*mask), GetBValue(*mask));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] | 0xFF000000u) == key) line[x] = 0;
  }
  return image;
}

// A simple combo: its edit part above its list, which is always shown. The list's picks
// and the edit's typing reach the model apart, as the model keeps them apart.
class SimpleCombo : public QWidget {
 public:
  explicit SimpleCombo(QWidget* parent) : QWidget(parent), edit(new QLineEdit(this)), list(new QListWidget(this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->addWidget(edit);
    box->addWidget(list, 1);
    edit->setValidator(nullptr);
    setFocusProxy(edit);
  }
  QLineEdit* edit;
  QListWidget* list;
};

// An owner-drawn combo shows its whole entries in the list and the first line of the
// selected one in its field, as high as a plain combo.
class OwnerDrawnCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = option.currentText.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }
};

// The suite's image window: the loaded picture on the window's background, scaled into
// the window keeping its proportions; nothing but the background when none is loaded.
class ImageWindow : public QWidget {
 public:
  ImageWindow(HWND h, QWidget* parent) : QWidget(parent), hwnd_(h) { setFocusPolicy(Qt::ClickFocus); }
  // Reads the window's picture again once the window was invalidated (each load, clear and
  // background invalidates it).
  void Refresh(int invalidations) {
    auto* wnd = dynamic_cast<CquoImageWnd*>(CWnd::FromHandlePermanent(hwnd_));
    if (wnd == nullptr) return;
    if (invalidations == invalidations_ && !first_) return;
    first_ = false;
    invalidations_ = invalidations;
    back_ = wnd->GetBackground();
    const std::vector<unsigned char>& bytes = wnd->GetBytes();
    image_ = bytes.empty() ? QImage() : QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(GetRValue(back_), GetGValue(back_), GetBValue(back_)));
    if (image_.isNull()) return;
    const QSize size = image_.size().scaled(this->size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), image_);
  }

 private:
  HWND hwnd_;
  QImage image_;
  int invalidations_ = 0;
  bool first_ = true;
  COLORREF back_ = RGB(255, 255, 255);
};

}  // namespace

Mirror::WrapperFace Mirror::Face(HWND h) {
  CWnd* w = CWnd::FromHandlePermanent(h);
  if (dynamic_cast<CquoImageWnd*>(w) != nullptr) return WrapperFace::Image;
  if (dynamic_cast<CQuoGridCtrl*>(w) != nullptr) return WrapperFace::Grid;
  return WrapperFace::Plain;
}

namespace {

// The measured height of an owner-drawn entry [px], 0 for one measured by Qt.
constexpr int kItemHeightRole = Qt::UserRole + 1;

// Owner-drawn entries are as high as the model measured them.
class MeasuredItems : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const int h = index.data(kItemHeightRole).toInt(); h > 0) size.setHeight(h);
    return size;
  }
};

bool OwnerDrawn(const WindowState& s) {
  return (s.kind == Kind::ListBox && (s.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) ||
         (s.kind == Kind::Combo && (s.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)));
}

// A list's entries as the model holds them: texts, and the measured heights of owner-drawn
// ones (an entry over several lines shows whole).
void SyncItems(QListWidget& list, const std::vector<kalm::ui::ListItem>& items) {
  bool same = list.count() == static_cast<int>(items.size());
  for (int i = 0; same && i < list.count(); ++i) {
    const auto& item = items[static_cast<std::size_t>(i)];
    same = list.item(i)->text() == Q(item.text) && list.item(i)->data(kItemHeightRole).toInt() == item.height;
  }
  if (same) return;
  list.clear();
  for (const auto& item : items) {
    auto* row = new QListWidgetItem(Q(item.text), &list);
    row->setData(kItemHeightRole, item.height);
  }
}

void SyncItems(QComboBox& combo, const std::vector<kalm::ui::ListItem>& items) {
  bool same = combo.count() == static_cast<int>(items.size());
  for (int i = 0; same && i < combo.count(); ++i) {
    const auto& item = items[static_cast<std::size_t>(i)];
    same = combo.itemText(i) == Q(item.text) &&
           combo.itemData(i, kItemHeightRole).toInt() == item.height;
  }
  if (same) return;
  combo.clear();
  for (const auto& item : items) {
    combo.addItem(Q(item.text));
    combo.setItemData(combo.count() - 1, item.height, kItemHeightRole);
  }
}

// Controls whose width the cells give (their own size hints would widen the columns).
bool TakesCellWidth(Kind kind) {
  switch (kind) {
    case Kind::Edit:
    case Kind::Combo:
    case Kind::ListBox:
    case Kind::Slider:
    case Kind::Tab:
    case Kind::DatePicker:
    case Kind::Custom:
    case Kind::Window:
    case Kind::Page:
    case Kind::Dialog:
      return true;
    default:
      return false;
  }
}

// Controls as tall as the template makes them (multi-line edits, lists, simple combos,
// custom windows).
bool KeepsTemplateHeight(const kalm::ui::TemplateControl& c) {
  return (c.kind == Kind::Edit && (c.style & ES_MULTILINE)) || c.kind == Kind::ListBox || c.kind == Kind::Custom ||
         (c.kind == Kind::Combo && (c.style & 0x3u) == CBS_SIMPLE);
}

// Runs one action on a root's driver; an action no user could take (the model hid or
// disabled the control meanwhile) is dropped.
void Act(HWND root, const std::function<void(kalm::ui::Driver&)>& f) {
  ActionQueue::Post([root, f] {
    if (kalm::ui::GetState(root) == nullptr) return;
    kalm::ui::Driver driver(root);
    try {
      f(driver);
    } catch (const kalm::ui::UserActionError&) {
    }
  });
}

unsigned Modifiers(Qt::KeyboardModifiers m) {
  unsigned out = kalm::ui::kNoModifier;
  if (m & Qt::ShiftModifier) out |= kalm::ui::kShift;
  if (m & Qt::ControlModifier) out |= kalm::ui::kControl;
  if (m & Qt::AltModifier) out |= kalm::ui::kAlt;
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------

void ActionQueue::Post(std::function<void()> action) {
  Pending().push_back(std::move(action));
  if (!g_scheduled) {
    g_scheduled = true;
    QTimer::singleShot(0, [] {
      g_scheduled = false;
      RunPending();
    });
  }
}

bool ActionQueue::Empty() { return Pending().empty(); }

namespace {
std::function<void()>& Settled() {
  static std::function<void()> listener;
  return listener;
}
}  // namespace

std::function<void()> ActionQueue::SetSettledListener(std::function<void()> listener) {
  std::function<void()> previous = std::move(Settled());
  Settled() = std::move(listener);
  return previous;
}

bool ActionQueue::RunPending() {
  bool ran = false;
  while (!Pending().empty()) {
    auto action = std::move(Pending().front());
    Pending().pop_front();
    ran = true;
    try {
      action();
      kalm::ui::PumpMessages();
    } catch (...) {
      if (g_runner != nullptr && g_runner->Current() != nullptr) {
        // The innermost run ends and rethrows it from its DoModal.
        g_failure = std::current_exception();
        Pending().clear();
        g_runner->QuitInnermost();
        return true;
      }
      try {
        throw;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "kalm-gui: %s\n", e.what());
      } catch (...) {
        std::fprintf(stderr, "kalm-gui: unknown failure\n");
      }
    }
    if (Pending().empty()) {
      Mirror::SyncAll();
      if (Settled()) Settled()();
    }
  }
  return ran;
}

// ---------------------------------------------------------------------------------------

Mirror::Mirror(HWND root, QWidget* parent) : root_(root) {
  const WindowState* s = kalm::ui::GetState(root);
  // The page or dialog paints below its controls (a page's own drawing, doDraw).
  widget_ = new PaintedWindow(root, parent);
  widget_->setFocusPolicy(Qt::NoFocus);
  widget_->setAutoFillBackground(true);
  if (s != nullptr) {
    widget_->resize(s->rect.Width(), s->rect.Height());
    if (parent == nullptr) widget_->setWindowTitle(Q(s->text));
    const kalm::ui::DialogTemplate* t = s->templateId != 0 ? kalm::ui::FindDialogTemplate(s->templateId) : nullptr;
    if (t != nullptr && !t->controls.empty()) {
      cells_ = t->controls;
      layout_ = NewGrid(widget_.data(), t->cols, kCellWidth, QMargins(kMargin, kMargin, kMargin, kMargin), true);
      int rows = 0;
      for (const auto& c : cells_)
        if (c.box < 0) rows = std::max(rows, c.row + 1);
      layout_->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), rows, 0);
      layout_->setRowStretch(rows, 1);
    }
  }
  widget_->installEventFilter(this);
  Mirrors().push_back(this);
  Sync();
  // At least as large as its grid needs: a page shown in a parent is not held to it by Qt.
  if (layout_ != nullptr) widget_->resize(widget_->size().expandedTo(layout_->minimumSize()));
}

Mirror::~Mirror() {
  std::erase(Mirrors(), this);
  delete widget_.data();
}

void Mirror::SyncAll() {
  for (Mirror* m : Mirrors()) m->Sync();
}

Mirror* Mirror::Of(HWND h) {
  if (h == nullptr) return nullptr;
  const HWND page = kalm::ui::PageOf(h);
  for (Mirror* m : Mirrors())
    if (m->root_ == page || m->root_ == h) return m;
  return nullptr;
}

QPoint Mirror::GlobalPoint(CPoint modelScreen) const {
  CWnd* root = CWnd::FromHandle(root_);
  if (root == nullptr || widget_.isNull()) return QPoint(modelScreen.x, modelScreen.y);
  CPoint client = modelScreen;
  root->ScreenToClient(&client);
  return widget_->mapToGlobal(QPoint(client.x, client.y));
}

void Mirror::ScheduleGeometry() {
  if (geometryQueued_) return;
  geometryQueued_ = true;
  QPointer<Mirror> self(this);
  ActionQueue::Post([self] {
    if (!self.isNull()) self->WriteGeometry();
  });
}

// Each laid-out control's rectangle, the page's size and where a page-placed window's cell
// lies go to the model, so that hit tests and the page's own placing (OnGridSize: WM_SIZE)
// work on what the user sees.
void Mirror::WriteGeometry() {
  geometryQueued_ = false;
  CWnd* root = CWnd::FromHandle(root_);
  if (root == nullptr || widget_.isNull() || !widget_->isVisible()) return;
  bool placedMoved = false;
  for (auto& [h, e] : entries_) {
    if (e.cell.isNull() || kalm::ui::GetState(h) == nullptr) continue;
    const QPoint at = e.cell->mapTo(widget_.data(), QPoint(0, 0));
    CWnd* wnd = CWnd::FromHandle(h);
    const CRect now = kalm::ui::GetState(h)->rect;
    if (e.laidOut) {
      const CRect real(at.x(), at.y(), at.x() + e.cell->width(), at.y() + e.cell->height());
      if (real != now) wnd->MoveWindow(&real, FALSE);
    } else if (at != e.lastCell) {
      // Where the page-placed window's cell lies; its size stays the page's to decide.
      e.lastCell = at;
      if (now.TopLeft() != CPoint(at.x(), at.y())) wnd->MoveWindow(at.x(), at.y(), now.Width(), now.Height(), FALSE);
      placedMoved = true;
    }
  }
  const WindowState* s = kalm::ui::GetState(root_);
  if (s == nullptr) return;
  const CRect rect = s->rect;
  if (rect.Width() != widget_->width() || rect.Height() != widget_->height()) {
    root->MoveWindow(rect.left, rect.top, widget_->width(), widget_->height(), FALSE);  // sends WM_SIZE
  } else if (placedMoved) {
    root->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(widget_->width(), widget_->height()));
  }
}

// The mouse over a grid's cell: the model's cursor moves onto that cell (as the mouse of
// the driver does), so that the page's requests for the cell at the cursor see it; for a
// tooltip the page is asked for the cell's hint (0x599), shown when it answers 1.
namespace {

// A point of the grid in its page's coordinates.
CPoint GridPoint(CQuoGridCtrl& grid, CWnd& page, CPoint client) {
  grid.ClientToScreen(&client);
  page.ScreenToClient(&client);
  return client;
}

// Where the mouse is on the model grid's cell (col, row), in page coordinates (near the cell's
// left edge, clear of an aid marker); none for a cell the model's grid does not show.
std::optional<CPoint> CellPoint(CQuoGridCtrl& grid, CWnd& page, QPoint cell) {
  const CRect r = cell.x() >= 0 ? grid.GetCellRect(cell.x(), cell.y()) : CRect();
  if (r.IsRectNull()) return std::nullopt;
  const CPoint at(r.left + std::min(3, r.Width() / 2), r.top + r.Height() / 2);
  int col = -1, row = -1;
  if (!grid.HitTest(at, col, row) || col != cell.x() || row != cell.y()) return std::nullopt;  // out of its view
  return GridPoint(grid, page, at);
}

}  // namespace

// A click on a grid's cell is the user's click on the model grid's cell: it becomes the
// current cell (-905), as the grid decides.
void Mirror::ClickCell(HWND grid, QTableView* view, const QPoint& pos) {
  const QModelIndex index = view->indexAt(pos);
  if (!index.isValid()) return;
  const QPoint cell(index.column(), index.row());
  hovered_[grid] = cell;
  const HWND root = root_;
  ActionQueue::Post([root, grid, cell] {
    auto* g = dynamic_cast<CQuoGridCtrl*>(CWnd::FromHandlePermanent(grid));
    CWnd* page = CWnd::FromHandle(root);
    if (g == nullptr || page == nullptr) return;
    const std::optional<CPoint> pt = CellPoint(*g, *page, cell);
    kalm::ui::Driver driver(root);
    try {
      if (pt) {
        driver.MouseClick(*pt);
      } else if (driver.Focus(static_cast<UINT>(g->GetDlgCtrlID()))) {
        // A row the view scrolled to but the model's grid does not show: the move alone.
        g->UserMove(cell.x(), cell.y());
      }
    } catch (const kalm::ui::UserActionError&) {
    }
  });
}

void Mirror::Hover(HWND grid, QTableView* view, const QPoint& pos, bool tooltip, const QPoint& global) {
  const QModelIndex index = view->indexAt(pos);
  const QPoint cell = index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
  const bool moved = hovered_[grid] != cell;
  if (!moved && !tooltip) return;
  hovered_[grid] = cell;
  const HWND root = root_;
  QPointer<QWidget> viewport = view->viewport();
  const QRect itemRect = index.isValid() ? view->visualRect(index) : QRect();
  ActionQueue::Post([root, grid, cell, moved, tooltip, global, viewport, itemRect] {
    auto* g = dynamic_cast<CQuoGridCtrl*>(CWnd::FromHandlePermanent(grid));
    CWnd* page = CWnd::FromHandle(root);
    if (g == nullptr || page == nullptr) return;
    if (moved) {
      // Off the cells: a point of the grid that is no cell (its title row).
      const CPoint pt = CellPoint(*g, *page, cell).value_or(GridPoint(*g, *page, CPoint(0, 0)));
      kalm::ui::Driver driver(root);
      try {
        driver.MouseMove(pt);
      } catch (const kalm::ui::UserActionError&) {
        return;
      }
    }
    if (!tooltip || viewport.isNull()) return;
    CHtHelpRecord record;
    CWnd* owner = g->GetParent();
    const LRESULT answer =
        cell.x() >= 0 && owner != nullptr
            ? owner->SendMessage(WM_HT_HINTTEXT, static_cast<WPARAM>(g->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record))
            : 0;
    if (answer == 1 && !record.m_strText.IsEmpty())
      QToolTip::showText(global, Q(record.m_strText), viewport.data(), itemRect);
    else
      QToolTip::hideText();
  });
}

QWidget* Mirror::WidgetFor(UINT id) const {
  for (const auto& [h, e] : entries_)
    if (IdOf(h) == id) return e.widget.data();
  return nullptr;
}

UINT Mirror::IdOf(HWND h) const {
  const WindowState* s = kalm::ui::GetState(h);
  return s != nullptr ? s->id : 0;
}

HWND Mirror::HandleOf(const QObject* o) const {
  for (const auto& [h, e] : entries_)
    if (e.widget.data() == o) return h;
  return nullptr;
}

void Mirror::Sync() {
  if (widget_.isNull()) return;
  mirroring_ = true;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (kalm::ui::GetState(it->first) == nullptr) {
      Drop(it->first, it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  const WindowState* root = kalm::ui::GetState(root_);
  if (root != nullptr) {
    const std::vector<HWND> children = root->children;
    for (HWND c : children) Build(c);
  }
  mirroring_ = false;
}

void Mirror::Drop(HWND h, Entry& e) {
  QWidget* cell = e.cell.data();
  if (cell != nullptr && cell != e.widget.data()) {
    std::erase_if(boxes_, [cell](const auto& b) { return b.second->parentWidget() == cell; });
    delete cell;
  }
  delete e.widget.data();
  hovered_.erase(h);
}

void Mirror::Build(HWND h) {
  const WindowState* s = kalm::ui::GetState(h);
  if (s == nullptr) return;
  auto it = entries_.find(h);
  // A wrapper bound since (an image window, a grid) brings a widget of its own.
  if (it != entries_.end() && !it->second.widget.isNull() && it->second.face != Face(h)) {
    Drop(h, it->second);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end() || it->second.widget.isNull()) {
    Entry e;
    e.kind = s->kind;
    e.face = Face(h);
    Place(e, *s);
    Connect(h, e.widget.data(), *s);
    e.widget->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(e.widget.data()); combo != nullptr && combo->lineEdit() != nullptr)
      combo->lineEdit()->installEventFilter(this);
    if (auto* simple = dynamic_cast<SimpleCombo*>(e.widget.data())) {
      simple->edit->installEventFilter(this);
      simple->list->installEventFilter(this);
    }
    if (auto* view = qobject_cast<QTableView*>(e.widget.data())) {
      view->viewport()->setMouseTracking(true);
      view->viewport()->installEventFilter(this);
    }
    it = entries_.insert_or_assign(h, e).first;
  }
  Apply(h, it->second, *s);
  const std::vector<HWND> children = s->children;
  for (HWND c : children) Build(c);
}

// Makes the widget and puts it where it belongs: a template control in its cell of the
// page's or its group box's grid; a window the page places itself (the grid placeholder, a
// docked control) at the model's rectangle, over a holder in its cell that reports where
// the cell lies; a window made by code at the model's rectangle in its parent.
void Mirror::Place(Entry& e, const WindowState& s) {
  QWidget* parent = widget_.data();
  if (s.parent != root_) {
    auto p = entries_.find(s.parent);
    if (p != entries_.end() && !p->second.widget.isNull()) parent = p->second.widget.data();
    if (auto* area = qobject_cast<QScrollArea*>(parent); area != nullptr && area->widget() != nullptr)
      parent = area->widget();
  }
  const bool inTemplate = layout_ != nullptr && s.parent == root_ && s.templateIndex >= 0 &&
                          s.templateIndex < static_cast<int>(cells_.size()) &&
                          cells_[static_cast<std::size_t>(s.templateIndex)].id == s.id;
  if (!inTemplate) {
    e.widget = Make(s, parent);
    return;
  }
  const kalm::ui::TemplateControl& c = cells_[static_cast<std::size_t>(s.templateIndex)];
  QGridLayout* grid = layout_;
  if (c.box >= 0) {
    auto b = boxes_.find(c.box);
    if (b == boxes_.end()) {  // its box is gone: at the model's rectangle
      e.widget = Make(s, parent);
      return;
    }
    grid = b->second;
  }
  QWidget* container = grid->parentWidget();
  auto* view = dynamic_cast<CQuoformView*>(CWnd::FromHandlePermanent(root_));
  const bool placedByPage = c.fill || (view != nullptr && view->GetDockMode(static_cast<int>(s.id)) != 0);
  if (placedByPage) {
    e.widget = Make(s, widget_.data());
    auto* holder = new QWidget(container);
    holder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    holder->setFixedHeight(c.rect.Height());
    grid->addWidget(holder, c.row, c.col, 1, c.span, Qt::AlignTop);
    e.cell = holder;
    return;
  }
  if (c.kind == Kind::GroupBox) {
    auto* cell = new BoxCell(container);
    e.widget = Make(s, cell);
    cell->frame = e.widget.data();
    const int inner = std::max(1, (c.rect.Width() - 2 * kGroupInset) / std::max(1, c.boxCols));
    boxes_[s.templateIndex] =
        NewGrid(cell, c.boxCols, inner, QMargins(kGroupInset, kGroupCaption, kGroupInset, kGroupInset), false);
    grid->addWidget(cell, c.row, c.col, 1, c.span, Qt::AlignTop);
    cell->installEventFilter(this);
    e.cell = cell;
    e.laidOut = true;
    return;
  }
  QWidget* w = Make(s, container);
  Qt::Alignment align = Qt::AlignTop;
  QSizePolicy policy = w->sizePolicy();
  if (c.sized) {
    // Owner-drawn windows keep the pixels their page gives them; a text static of a given
    // size wraps its text into them.
    w->setFixedSize(c.rect.Width(), c.rect.Height());
    align |= Qt::AlignLeft;
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && (s.style & SS_TYPEMASK) != SS_BITMAP) {
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
  } else {
    if (TakesCellWidth(c.kind)) {
      policy.setHorizontalPolicy(QSizePolicy::Ignored);
      w->setMinimumWidth(0);
    }
    if (KeepsTemplateHeight(c)) w->setFixedHeight(c.rect.Height());
    if (c.chars > 0) {
      w->setFixedWidth(c.rect.Width());
      align |= Qt::AlignLeft;
    }
    if (c.kind == Kind::Static) w->setMinimumHeight(c.rect.Height());
  }
  policy.setRetainSizeWhenHidden(true);  // as on Windows: a hidden control keeps its place
  w->setSizePolicy(policy);
  grid->addWidget(w, c.row, c.col, 1, c.span, align);
  e.widget = w;
  e.cell = w;
  e.laidOut = true;
}

QWidget* Mirror::Make(const WindowState& s, QWidget* parent) {
  // An image window of the suite, whatever placeholder it was bound to.
  if (Face(s.hwnd) == WrapperFace::Image) return new ImageWindow(s.hwnd, parent);
  switch (s.kind) {
    case Kind::Static: {
      auto* label = new QLabel(parent);
      const DWORD type = s.style & SS_TYPEMASK;
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (type == SS_CENTER) label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      if (type == SS_RIGHT) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (type == SS_BITMAP) {
        // A picture; a frame until it has one.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFrameShape(QFrame::Box);
      }
      return label;
    }
    case Kind::GroupBox: {
      auto* box = new QGroupBox(parent);
      return box;
    }
    case Kind::Edit:
      if (s.style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        if (s.style & WS_VSCROLL) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (s.style & WS_HSCROLL) {
          edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
          edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        return edit;
      }
      return new QLineEdit(parent);
    case Kind::Button: {
      auto* b = new QPushButton(parent);
      // The model decides Enter: no default button of Qt's own.
      b->setAutoDefault(false);
      b->setDefault(false);
      return b;
    }
    case Kind::Check: {
      auto* b = new QCheckBox(parent);
      b->setTristate((s.style & BS_TYPEMASK) == BS_3STATE || (s.style & BS_TYPEMASK) == BS_AUTO3STATE);
      return b;
    }
    case Kind::Radio: {
      auto* b = new QRadioButton(parent);
      b->setAutoExclusive(false);
      QButtonGroup*& group = groups_[s.group];
      if (group == nullptr) group = new QButtonGroup(widget_.data());
      group->setExclusive(false);
      const std::vector<HWND> members = kalm::ui::RadioGroup(s.hwnd);
      for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i] == s.hwnd) group->addButton(b, static_cast<int>(i));
      return b;
    }
    case Kind::Combo: {
      if ((s.style & 0x3u) == CBS_SIMPLE) return new SimpleCombo(parent);
      QComboBox* combo = OwnerDrawn(s) ? new OwnerDrawnCombo(parent) : new QComboBox(parent);
      if (OwnerDrawn(s)) combo->setItemDelegate(new MeasuredItems(combo));
      combo->setEditable((s.style & 0x3u) != CBS_DROPDOWNLIST);
      if (combo->lineEdit() != nullptr) combo->lineEdit()->setValidator(nullptr);
      combo->setInsertPolicy(QComboBox::NoInsert);
      return combo;
    }
    case Kind::ListBox: {
      auto* list = new QListWidget(parent);
      if (OwnerDrawn(s)) {
        // Owner-drawn entries run over their lines; a long line wraps instead of being cut.
        list->setItemDelegate(new MeasuredItems(list));
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideNone);
      }
      return list;
    }
    case Kind::Slider:
      return new QSlider((s.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    case Kind::Tab:
      return new QTabBar(parent);
    case Kind::DatePicker: {
      auto* date = new QDateEdit(parent);
      date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
      if (s.style & DTS_RIGHTALIGN) date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      return date;
    }
    case Kind::Custom:
      if (auto* grid = dynamic_cast<CQuoGridCtrl*>(CWnd::FromHandlePermanent(s.hwnd))) {
        auto* view = new QTableView(parent);
        view->setModel(new GridTableModel(*grid, root_, view));
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
        return view;
      }
      return MakePainted(s.hwnd, parent);
    case Kind::Page:
    case Kind::Dialog:
    case Kind::Window:
      return MakePainted(s.hwnd, parent);
  }
  return new QWidget(parent);
}

void Mirror::Apply(HWND h, Entry& e, const WindowState& s) {
  QWidget* w = e.widget.data();
  const QSignalBlocker block(w);
  // The layout decides a laid-out control's rectangle; the rest sit at the model's.
  const QRect modelRect(s.rect.left, s.rect.top, s.rect.Width(), s.rect.Height());
  if (!e.laidOut && w->geometry() != modelRect) w->setGeometry(modelRect);
  w->setEnabled(s.Enabled());
  if (const LOGFONT* lf = kalm::gdi::GetFontData(s.font); lf != nullptr) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(lf->lfHeight < 0 ? -lf->lfHeight : (lf->lfHeight > 0 ? lf->lfHeight : 11));
    f.setUnderline(lf->lfUnderline != 0);
    f.setItalic(lf->lfItalic != 0);
    f.setBold(lf->lfWeight >= 600);
    if (w->font() != f) w->setFont(f);
  }
  const QString text = Q(s.text);
  switch (s.kind) {
    case Kind::Static: {
      auto* label = qobject_cast<QLabel*>(w);
      if (label == nullptr) {  // an image window
        if (auto* image = dynamic_cast<ImageWindow*>(w)) image->Refresh(s.invalidations);
        break;
      }
      if ((s.style & SS_TYPEMASK) == SS_BITMAP) {
        // A picture; without one (a placeholder) a frame.
        if (e.shownBitmap != s.bitmap || label->pixmap().isNull() != (s.bitmap == nullptr)) {
          e.shownBitmap = s.bitmap;
          const QImage image = ImageOf(s.bitmap);
          label->setPixmap(QPixmap::fromImage(image));
          label->setFrameShape(image.isNull() ? QFrame::Box : QFrame::NoFrame);
        }
      } else if (label->text() != text) {
        label->setText(text);
      }
      break;
    }
    case Kind::GroupBox:
      static_cast<QGroupBox*>(w)->setTitle(text);
      w->lower();
      break;
    case Kind::Edit:
      if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->text() != text) line->setText(text);
        line->setReadOnly(s.ReadOnly());
      } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        // The model's lines end in "\r\n", Qt's in "\n".
        const QString lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (multi->toPlainText() != lines) multi->setPlainText(lines);
        multi->setReadOnly(s.ReadOnly());
      }
      break;
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio: {
      auto* b = static_cast<QAbstractButton*>(w);
      if (s.kind == Kind::Button && (s.style & BS_BITMAP)) {
        // The bitmap as its face (a CCoolButton's mask colour transparent); the caption
        // only while there is no picture.
        if (e.shownBitmap != s.bitmap || b->icon().isNull() != (s.bitmap == nullptr)) {
          e.shownBitmap = s.bitmap;
          std::optional<COLORREF> mask;
          if (auto* cool = dynamic_cast<CCoolButton*>(CWnd::FromHandlePermanent(h))) mask = cool->GetMaskColor();
          const QImage image = ImageOf(s.bitmap, mask);
          b->setIcon(QIcon(QPixmap::fromImage(image)));
          if (!image.isNull()) b->setIconSize(image.size());
        }
        const QString caption = b->icon().isNull() ? text : QString();
        if (b->text() != caption) b->setText(caption);
        break;
      }
      if (b->text() != text) b->setText(text);
      if (auto* c = qobject_cast<QCheckBox*>(w); c != nullptr && c->isTristate())
        c->setCheckState(s.check == 2 ? Qt::PartiallyChecked : (s.check == 1 ? Qt::Checked : Qt::Unchecked));
      else if (s.kind != Kind::Button)
        b->setChecked(s.check == 1);
      break;
    }
    case Kind::Combo: {
      if (auto* simple = dynamic_cast<SimpleCombo*>(w)) {
        const QSignalBlocker e1(simple->edit), l1(simple->list);
        SyncItems(*simple->list, s.items);
        simple->list->setCurrentRow(s.curSel);
        if (simple->edit->text() != text) simple->edit->setText(text);
        break;
      }
      auto* combo = static_cast<QComboBox*>(w);
      SyncItems(*combo, s.items);
      combo->setCurrentIndex(s.curSel);
      if (combo->lineEdit() != nullptr && combo->lineEdit()->text() != text) combo->lineEdit()->setText(text);
      break;
    }
    case Kind::ListBox: {
      auto* list = static_cast<QListWidget*>(w);
      SyncItems(*list, s.items);
      list->setCurrentRow(s.curSel);
      break;
    }
    case Kind::Slider: {
      auto* slider = static_cast<QSlider*>(w);
      slider->setRange(s.rangeMin, s.rangeMax);
      slider->setValue(s.pos);
      break;
    }
    case Kind::Tab: {
      auto* tabs = static_cast<QTabBar*>(w);
      while (tabs->count() > static_cast<int>(s.items.size())) tabs->removeTab(tabs->count() - 1);
      for (std::size_t i = 0; i < s.items.size(); ++i) {
        if (static_cast<int>(i) < tabs->count()) tabs->setTabText(static_cast<int>(i), Q(s.items[i].text));
        else tabs->addTab(Q(s.items[i].text));
      }
      tabs->setCurrentIndex(s.curSel);
      break;
    }
    case Kind::DatePicker:
      if (s.timeValid) static_cast<QDateEdit*>(w)->setDate(QDate(s.time.wYear, s.time.wMonth, s.time.wDay));
      break;
    default:
      if (auto* image = dynamic_cast<ImageWindow*>(w)) {
        image->Refresh(s.invalidations);
      } else if (auto* area = qobject_cast<QScrollArea*>(w); area != nullptr && area->widget() != nullptr) {
        if (CScrollView* view = ResultView(h)) {
          const CSize total = view->GetTotalSize();
          const QSize size(std::max(static_cast<int>(total.cx), 1), std::max(static_cast<int>(total.cy), 1));
          if (area->widget()->size() != size) area->widget()->resize(size);
          // The model's scroll position where it moved; a user's scroll reaches the model first.
          const CPoint pos = view->GetScrollPosition();
          if (QPoint(pos.x, pos.y) != e.lastScroll) {
            e.lastScroll = QPoint(pos.x, pos.y);
            const QSignalBlocker h1(area->horizontalScrollBar()), v1(area->verticalScrollBar());
            area->horizontalScrollBar()->setValue(pos.x);
            area->verticalScrollBar()->setValue(pos.y);
          }
        }
        area->widget()->update();
      } else if (auto* view = qobject_cast<QTableView*>(w)) {
        if (auto* model = dynamic_cast<GridTableModel*>(view->model())) {
          model->Refresh();
          if (auto* g = dynamic_cast<CQuoGridCtrl*>(CWnd::FromHandlePermanent(h))) {
            // The grid's column widths (in character widths) and current cell are the view's;
            // a column is never narrower than the longest line of its title.
            const QFontMetrics titles(view->horizontalHeader()->font());
            for (int c = 0; c < g->GetColumnCount(); ++c) {
              int title = 0;
              const QStringList lines = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n');
              for (const QString& line : lines) title = std::max(title, titles.horizontalAdvance(line) + 12);
              view->setColumnWidth(c, std::max(g->GetColumn(c)->width * 7 + 8, title));
            }
            view->setCurrentIndex(model->index(g->GetCurrentRow(), g->GetCurrentCol()));
          }
        }
      }
      w->update();
      break;
  }
  if (w->isVisibleTo(w->parentWidget()) != s.Visible()) w->setVisible(s.Visible());
  // The focus within a control (a simple combo's list) stays where the user put it.
  if (kalm::ui::GetFocusWindow() == h && !w->hasFocus() && !w->isAncestorOf(QApplication::focusWidget()))
    w->setFocus(Qt::OtherFocusReason);
}

void Mirror::Connect(HWND h, QWidget* w, const WindowState& s) {
  const UINT id = s.id;
  const HWND root = root_;
  switch (s.kind) {
    case Kind::Edit:
      if (auto* line = qobject_cast<QLineEdit*>(w)) {
        connect(line, &QLineEdit::textEdited, this, [root, id](const QString& t) {
          Act(root, [id, text = C(t)](kalm::ui::Driver& d) { d.Type(id, text); });
        });
      } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        connect(multi, &QPlainTextEdit::textChanged, this, [root, id, multi] {
          const QString lines = multi->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
          Act(root, [id, text = C(lines)](kalm::ui::Driver& d) { d.Type(id, text); });
        });
      }
      break;
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
      connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
              [root, id] { Act(root, [id](kalm::ui::Driver& d) { d.Click(id); }); });
      break;
    case Kind::Combo: {
      if (auto* simple = dynamic_cast<SimpleCombo*>(w)) {
        connect(simple->list, &QListWidget::currentRowChanged, this, [root, id](int row) {
          if (row >= 0) Act(root, [id, row](kalm::ui::Driver& d) { d.Pick(id, row); });
        });
        connect(simple->edit, &QLineEdit::textEdited, this, [root, id](const QString& t) {
          Act(root, [id, text = C(t)](kalm::ui::Driver& d) { d.TypeInCombo(id, text); });
        });
        break;
      }
      auto* combo = static_cast<QComboBox*>(w);
      connect(combo, &QComboBox::activated, this,
              [root, id](int i) { Act(root, [id, i](kalm::ui::Driver& d) { d.Pick(id, i); }); });
      if (combo->lineEdit() != nullptr)
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [root, id](const QString& t) {
          Act(root, [id, text = C(t)](kalm::ui::Driver& d) { d.TypeInCombo(id, text); });
        });
      break;
    }
    case Kind::ListBox:
      connect(static_cast<QListWidget*>(w), &QListWidget::currentRowChanged, this, [root, id](int row) {
        if (row >= 0) Act(root, [id, row](kalm::ui::Driver& d) { d.Pick(id, row); });
      });
      break;
    case Kind::Slider: {
      auto* slider = static_cast<QSlider*>(w);
      connect(slider, &QSlider::valueChanged, this, [root, id](int v) {
        Act(root, [id, v](kalm::ui::Driver& d) { d.Drag(id, {v}); });
      });
      break;
    }
    case Kind::Tab:
      connect(static_cast<QTabBar*>(w), &QTabBar::tabBarClicked, this, [root, id](int i) {
        if (i >= 0) Act(root, [id, i](kalm::ui::Driver& d) { d.SelectTab(id, i); });
      });
      break;
    case Kind::DatePicker:
      connect(static_cast<QDateEdit*>(w), &QDateEdit::userDateChanged, this, [root, id](const QDate& date) {
        Act(root, [id, date](kalm::ui::Driver& d) {
          d.PickDate(id, COleDateTime(date.year(), date.month(), date.day(), 0, 0, 0));
        });
      });
      break;
    default:
      if (auto* area = qobject_cast<QScrollArea*>(w)) {
        auto scrolled = [area, h] {
          const CPoint to(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
          ActionQueue::Post([h, to] {
            if (CScrollView* view = ResultView(h)) view->ScrollToPosition(to);
          });
        };
        connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
      }
      break;
  }
}

bool Mirror::eventFilter(QObject* watched, QEvent* event) {
  // The layout settled: the real rectangles go back to the model.
  if (watched == widget_.data() || dynamic_cast<BoxCell*>(watched) != nullptr) {
    const QEvent::Type t = event->type();
    if (t == QEvent::LayoutRequest || t == QEvent::Resize || t == QEvent::Show) ScheduleGeometry();
    return QObject::eventFilter(watched, event);
  }
  // A grid's viewport: the mouse's cell.
  if (auto* view = watched->parent() != nullptr ? qobject_cast<QTableView*>(watched->parent()) : nullptr;
      view != nullptr && watched == view->viewport()) {
    const HWND grid = HandleOf(view);
    if (grid == nullptr) return false;
    switch (event->type()) {
      case QEvent::MouseMove:
        Hover(grid, view, static_cast<QMouseEvent*>(event)->position().toPoint(), false, QPoint());
        return false;
      case QEvent::Leave:
        Hover(grid, view, QPoint(-1, -1), false, QPoint());
        return false;
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
          ClickCell(grid, view, static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
      case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        Hover(grid, view, help->pos(), true, help->globalPos());
        return true;
      }
      default:
        return false;
    }
  }
  QObject* target = watched;
  // A combo's edit part speaks for its combo.
  if (auto* line = qobject_cast<QLineEdit*>(watched); line != nullptr && qobject_cast<QComboBox*>(line->parent()))
    target = line->parent();
  // So do a simple combo's edit part and list.
  if (auto* part = qobject_cast<QWidget*>(watched); part != nullptr && dynamic_cast<SimpleCombo*>(part->parentWidget()))
    target = part->parentWidget();
  const HWND h = HandleOf(target);
  if (h == nullptr) return QObject::eventFilter(watched, event);
  const HWND root = root_;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      unsigned vk = VirtualKey(key->key());
      // Row copy and paste are the grid's own.
      if (vk == 0 && qobject_cast<QTableView*>(target) != nullptr && (key->modifiers() & Qt::ControlModifier) &&
          (key->key() == Qt::Key_C || key->key() == Qt::Key_V))
        vk = key->key() == Qt::Key_C ? 'C' : 'V';
      const WindowState* s = kalm::ui::GetState(h);
      const bool multiLineEnter = s != nullptr && s->kind == Kind::Edit && (s->style & ES_MULTILINE) &&
                                  (s->style & ES_WANTRETURN) && vk == VK_RETURN;
      if (vk == 0 || multiLineEnter) return false;
      const unsigned mods = Modifiers(key->modifiers());
      Act(root, [vk, mods](kalm::ui::Driver& d) { d.Key(vk, mods); });
      return true;  // Qt's focus chain, default button and Escape stay out of it
    }
    case QEvent::FocusIn: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (!mirroring_ && reason == Qt::MouseFocusReason && kalm::ui::GetFocusWindow() != h) {
        const UINT id = IdOf(h);
        Act(root, [id](kalm::ui::Driver& d) { d.Focus(id); });
      }
      return false;
    }
    case QEvent::MouseButtonPress: {
      const WindowState* s = kalm::ui::GetState(h);
      if (auto* image = dynamic_cast<ImageWindow*>(target);
          image != nullptr && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The model's click at that point: whatever the window or its page make of it.
        const QPoint at = image->mapTo(widget_.data(), static_cast<QMouseEvent*>(event)->position().toPoint());
        Act(root, [at](kalm::ui::Driver& d) { d.MouseClick(CPoint(at.x(), at.y())); });
        return true;
      }
      if (s != nullptr && s->kind == Kind::Static && (s->style & SS_NOTIFY)) {
        const UINT id = s->id;
        Act(root, [id](kalm::ui::Driver& d) { d.Click(id); });
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------

struct QtModalRunner::Run_ {
  CDialog* dialog = nullptr;
  QEventLoop* loop = nullptr;
  Mirror* mirror = nullptr;
  bool ended = false;
};

QtModalRunner::QtModalRunner() : previous_(kalm::ui::SetModalRunner(this)) { g_runner = this; }

QtModalRunner::~QtModalRunner() {
  kalm::ui::SetModalRunner(previous_);
  if (g_runner == this) g_runner = nullptr;
}

Mirror* QtModalRunner::Current() const { return runs_.empty() ? nullptr : runs_.back()->mirror; }

void QtModalRunner::Run(CDialog& dialog) {
  Run_ run;
  run.dialog = &dialog;
  Mirror mirror(dialog.GetSafeHwnd());
  run.mirror = &mirror;
  QEventLoop loop;
  run.loop = &loop;
  runs_.push_back(&run);
  mirror.Widget()->show();
  mirror.Widget()->activateWindow();
  mirror.Sync();
  if (onShown) {
    auto shown = onShown;
    QTimer::singleShot(0, &loop, [shown, &mirror] { shown(mirror); });
  }
  std::exception_ptr failure;
  while (!run.ended && !failure) {
    loop.exec();
    if (g_failure) failure = std::exchange(g_failure, nullptr);
  }
  runs_.pop_back();
  if (failure) std::rethrow_exception(failure);
}

void QtModalRunner::QuitInnermost() {
  if (!runs_.empty()) runs_.back()->loop->quit();
}

void QtModalRunner::Ended(CDialog& dialog) {
  for (Run_* r : runs_)
    if (r->dialog == &dialog) {
      r->ended = true;
      r->loop->quit();
    }
}

// ---------------------------------------------------------------------------------------

unsigned VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    default: break;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
  return 0;
}

bool WriteShot(QWidget& widget, const QString& out) {
  const QImage image = widget.grab().toImage();
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace kalm::qtview
