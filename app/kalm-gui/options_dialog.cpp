/*
 * Puts the host's settings pages behind a strip of tabs, drawing the current page as a mirror
 * inside a scrolled area. Clicks on tabs and buttons do no work in their signal handlers; they are
 * posted to the ActionQueue. From there ShowPage asks the old page whether it may be left, swaps
 * which page is visible and has Mirror rebuild the picture. shown_ ties these together: it is the
 * index last mirrored, and the one the strip returns to after a refusal.
 */
#include "options_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "host/options.h"
#include "main_window.h"
#include "qtview/mirror.h"

namespace kalm::gui {

namespace {

CString PageTitleOf(CPropertyPage* page) {
  CString title;
  page->GetWindowText(title);
  return title;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : QDialog(parent), options_(std::make_unique<kalm::host::OptionsDialog>()) {
  setWindowTitle(Q(Text("Optionen")));
  resize(680, 520);
  tabs_ = new QTabBar;
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  for (CPropertyPage* page : options_->Pages()) tabs_->addTab(Q(PageTitleOf(page)));
  auto* scroll = new QScrollArea;
  area_ = new QWidget;
  title_ = new QLabel(area_);
  title_->move(12, 12);
  scroll->setWidget(area_);
  scroll->setWidgetResizable(true);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(Q(Text("OK")), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(Q(Text("Abbrechen")), QDialogButtonBox::RejectRole);
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(scroll, 1);
  layout->addWidget(buttons);
  if (options_->Pages().empty()) {
    title_->setText(Q(Text("Kein Modul hat Einstellungen.")));
    title_->adjustSize();
  } else {
    Mirror(0);
  }
  QObject::connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    // Qt reports -1 for a click beside the tabs.
    if (index < 0) return;
    kalm::qtview::ActionQueue::Post([this, index] { ShowPage(index); });
  });
  // The model decides: OK waits for every page's values, Cancel leaves them unsaved.
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    kalm::qtview::ActionQueue::Post([this] {
      if (Apply()) accept();
    });
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    kalm::qtview::ActionQueue::Post([this] {
      options_->Cancel();
      reject();
    });
  });
}

// The mirror was built on a page's window, so it goes before options_; the child widgets follow
// later, in the base destructor.
OptionsDialog::~OptionsDialog() { mirror_.reset(); }

bool OptionsDialog::Apply() { return options_->Ok(); }

bool OptionsDialog::ShowPage(int index) {
  const auto& pages = options_->Pages();
  if (index < 0 || index >= static_cast<int>(pages.size())) return false;
  // Clicking the tab already shown skips the leave check and only rebuilds its mirror.
  if (index != shown_ && shown_ >= 0) {
    CPropertyPage* old = pages[static_cast<std::size_t>(shown_)];
    if (!old->OnKillActive()) {
      // The strip may already stand on the clicked tab. With page 0 shown and tab 2 clicked, a
      // refusal puts it back to 0 and leaves shown_ and the mirror as they were.
      const QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(shown_);
      return false;
    }
    old->ShowWindow(SW_HIDE);
    CPropertyPage* page = pages[static_cast<std::size_t>(index)];
    page->ShowWindow(SW_SHOW);
    page->OnSetActive();
  }
  Mirror(index);
  return true;
}

void OptionsDialog::Mirror(int index) {
  CPropertyPage* page = options_->Pages()[static_cast<std::size_t>(index)];
  shown_ = index;
  {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(index);
  }
  mirror_ = std::make_unique<kalm::qtview::Mirror>(page->GetSafeHwnd(), area_);
  mirror_->Widget()->move(0, 0);
  mirror_->Widget()->show();
  // The area resizes with the scroll view, so without this minimum a large page would be cut off
  // instead of getting scroll bars.
  area_->setMinimumSize(mirror_->Widget()->size());
  ShowTitleWhenEmpty(*title_, mirror_->Widget(), tabs_->tabText(index));
}

}  // namespace kalm::gui
