// The host's own dialogs on Qt, where kalm-gui shows them instead of a script step: the
// boundary list, the construction choice and the U-value swap. The variable, Fc, alpha and
// standard-area dialogs choose nothing: this host keeps no such tables.
#pragma once

#include <optional>
#include <vector>

#include "host/hostui.h"
#include "mfc/cstring.h"

namespace kalm::qtview {

// A list of the texts with the current boundary selected; the chosen boundary for OK.
std::optional<int> QtGrenztAnDialog(const CString& titel, const std::vector<CString>& texte,
                                    const std::vector<int>& grenzen, int aktuell);
// The project's constructions by name; the chosen name for OK, empty for Cancel.
CString QtBauteilDialog(bool fenster, const std::vector<CString>& konstruktionen, const CString& vorgewaehlt);
// The old text chosen from the listed components' U-value texts and the new one typed.
std::optional<kalm::host::UWertTausch> QtUWertTauschDialog(const CString& titel, const std::vector<CString>& texte);

// Installs the three as the host's dialogs for its lifetime.
class QtHostDialogs {
 public:
  QtHostDialogs();
  ~QtHostDialogs();
  QtHostDialogs(const QtHostDialogs&) = delete;
  QtHostDialogs& operator=(const QtHostDialogs&) = delete;

 private:
  kalm::host::HostDialogHandlers previous_;
};

}  // namespace kalm::qtview
