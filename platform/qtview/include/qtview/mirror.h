// The Qt renderer: a QWidget tree that mirrors one page or dialog of the window model and
// turns what the user does into driver actions. Qt decides neither focus nor texts: every
// change comes back from the model, and a change the model makes never returns as a user
// action (only user signals are connected, and they are blocked while mirroring).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "mfc/dlgtemplate.h"
#include "mfc/modal.h"
#include "mfc/ui.h"

class QButtonGroup;
class QGridLayout;
class QTableView;

namespace kalm::qtview {

// The actions users queued, run one at a time from the event loop: the action, then the
// posted messages, then every mirror. A modal's loop runs the actions queued in it.
class ActionQueue {
 public:
  static void Post(std::function<void()> action);
  // Runs the queued actions; true when any ran. Safe to call re-entered from a modal loop.
  static bool RunPending();
  static bool Empty();
  // Called once the queue ran empty and the mirrors synced (a program's own views follow
  // the model there); returns the listener set before.
  static std::function<void()> SetSettledListener(std::function<void()> listener);
};

class Mirror : public QObject {
 public:
  // root: a page or dialog; its widget is a child of parent (nullptr: a top-level window).
  explicit Mirror(HWND root, QWidget* parent = nullptr);
  ~Mirror() override;
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

  HWND Root() const noexcept { return root_; }
  QWidget* Widget() const noexcept { return widget_; }
  // The widget of a control, nullptr when it has none.
  QWidget* WidgetFor(UINT id) const;
  // Brings every widget to the model's state with the user signals blocked; adds widgets for
  // windows made since, drops those of destroyed ones.
  void Sync();
  // Syncs every live mirror (after each action).
  static void SyncAll();
  // The live mirror showing the page or dialog h belongs to, nullptr when none does.
  static Mirror* Of(HWND h);
  // A point in the model's screen coordinates as a point on the screen Qt shows it on.
  QPoint GlobalPoint(CPoint modelScreen) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The widget a window's wrapper asks for: the suite's image window and grid have their own.
  enum class WrapperFace { Plain, Image, Grid };
  struct Entry {
    QPointer<QWidget> widget;
    kalm::ui::Kind kind = kalm::ui::Kind::Window;
    // What stands in the template's grid: the widget itself, a group box's cell, the
    // placeholder of a window the page places itself; null for windows made by code.
    QPointer<QWidget> cell;
    bool laidOut = false;  // the grid decides its rectangle
    QPoint lastCell{-1, -1};  // a page-placed window: where its cell was last reported
    QPoint lastScroll{-1, -1};  // a result view: the model's scroll position last shown
    WrapperFace face = WrapperFace::Plain;  // the wrapper's own widget it was made for
    HBITMAP shownBitmap = nullptr;  // a picture static or bitmap button: the bitmap shown
  };
  void Build(HWND h);
  void Drop(HWND h, Entry& e);
  static WrapperFace Face(HWND h);
  QWidget* Make(const kalm::ui::WindowState& s, QWidget* parent);
  void Place(Entry& e, const kalm::ui::WindowState& s);
  void Apply(HWND h, Entry& e, const kalm::ui::WindowState& s);
  void Connect(HWND h, QWidget* w, const kalm::ui::WindowState& s);
  HWND HandleOf(const QObject* o) const;
  UINT IdOf(HWND h) const;
  // The real rectangles go back to the model once the layout settled (an action).
  void ScheduleGeometry();
  void WriteGeometry();
  // The grid's cell under the mouse becomes the model's cursor cell; its hint the tooltip.
  void Hover(HWND grid, QTableView* view, const QPoint& pos, bool tooltip, const QPoint& global);
  void ClickCell(HWND grid, QTableView* view, const QPoint& pos);

  HWND root_;
  QPointer<QWidget> widget_;
  std::map<HWND, Entry> entries_;
  std::map<std::wstring, QButtonGroup*> groups_;
  bool mirroring_ = false;
  // The root's template: each control's cell, and the grids of the page and its group boxes.
  std::vector<kalm::ui::TemplateControl> cells_;
  QGridLayout* layout_ = nullptr;
  std::map<int, QGridLayout*> boxes_;
  bool geometryQueued_ = false;
  std::map<HWND, QPoint> hovered_;  // per grid: the cell last reported under the mouse
};

// Runs modal dialogs on Qt's event loop: each DoModal shows its mirror as a window and runs a
// loop of its own until EndDialog took effect. Installed for its lifetime.
class QtModalRunner : public kalm::ui::ModalRunner {
 public:
  QtModalRunner();
  ~QtModalRunner() override;
  QtModalRunner(const QtModalRunner&) = delete;
  QtModalRunner& operator=(const QtModalRunner&) = delete;
  void Run(CDialog& dialog) override;
  void Ended(CDialog& dialog) override;
  // The mirror of the innermost running dialog, nullptr when none runs.
  Mirror* Current() const;
  // Stops the innermost run's loop (a handler threw; the run rethrows it).
  void QuitInnermost();
  // Called with each dialog's mirror once it shows (tests drive it from here).
  std::function<void(Mirror&)> onShown;

 private:
  struct Run_;
  std::deque<Run_*> runs_;
  kalm::ui::ModalRunner* previous_ = nullptr;
};

// The Windows virtual key for a Qt key, 0 for one the model does not route.
unsigned VirtualKey(int qtKey);

// Renders a widget into a PNG written whole or not at all; false when OUT cannot be written.
bool WriteShot(QWidget& widget, const QString& out);

}  // namespace kalm::qtview
