// Extras → Optionen: the modules' settings pages of the host's options, one tab a page.
// OK applies every page and closes only when all took their values; Cancel saves nothing.
#pragma once

#include <memory>

#include <QDialog>

class QLabel;
class QTabBar;

namespace kalm::host {
class OptionsDialog;
}
namespace kalm::qtview {
class Mirror;
}

namespace kalm::gui {

class OptionsDialog : public QDialog {
 public:
  explicit OptionsDialog(QWidget* parent = nullptr);
  ~OptionsDialog() override;
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;

  // OK: false, the dialog kept open, when a page refused its values.
  bool Apply();
  // Shows the index-th page; false when the page shown refused to be left.
  bool ShowPage(int index);

  kalm::host::OptionsDialog& Host() const { return *options_; }
  QTabBar* PageTabs() const { return tabs_; }
  kalm::qtview::Mirror* PageMirror() const { return mirror_.get(); }
  QLabel* PageTitle() const { return title_; }

 private:
  void Mirror(int index);

  std::unique_ptr<kalm::host::OptionsDialog> options_;
  QTabBar* tabs_ = nullptr;
  QWidget* area_ = nullptr;
  QLabel* title_ = nullptr;
  std::unique_ptr<kalm::qtview::Mirror> mirror_;
  int shown_ = -1;
};

}  // namespace kalm::gui
