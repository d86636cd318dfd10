// The host's options: the modules' settings pages (CProjekt::AddKonfigPage) in one sheet.
#pragma once

#include <memory>
#include <vector>

#include "mfc/dialog.h"

namespace kalm::host {

class OptionsDialog {
 public:
  // Makes every registered settings page in registration order; a class that cannot be
  // made or is no property page is left out and named in the output pane.
  OptionsDialog();
  ~OptionsDialog();
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;

  const std::vector<CPropertyPage*>& Pages() const noexcept { return m_Pages; }
  CWnd& Sheet() noexcept { return m_Sheet; }
  // OK: every page applies (its save exchange); false, with the sheet kept open, when one
  // refused (its check put the focus back).
  bool Ok();
  // Cancel: nothing is saved.
  void Cancel();

 private:
  CWnd m_Sheet;
  std::vector<CPropertyPage*> m_Pages;
  std::vector<std::unique_ptr<CObject>> m_Owned;
};

}  // namespace kalm::host
