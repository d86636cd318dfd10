// The host's services for pages: its toolbar buttons, the CAD link, fonts, variable
// tables, version and standards paths, rooms, and the scripted host dialogs and picks.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/element.h"
#include "mfc/array.h"
#include "mfc/cstring.h"

class CFont;

// Hides (or shows again) the host's button of that command (recorded).
void htHideButton(UINT nCmdId, bool bHide);
// Whether the CAD link is there: never in kalm and kalm-gui (tests: ScopedAcadAvailable).
bool htAcadAvailable(bool bPruefen, bool bMeldung);
// The fonts the host shows a user's own values in and computed ones in; two distinct fonts
// that live as long as the process.
CFont* htGetUserFont();
CFont* htGetNormalFont();
// The host's variable tables: this host keeps none, so both answer null.
CProElement* htFindVariableTab(LPCTSTR name);
CProElement* htGetMainVariableTab();
// The host's edition query: this host is no special edition and answers false.
bool htIsVersion(int nArt, int nVersion);
// The host's folder of user standards (print layouts, logos): htGetRootPath() + "User-Standards\".
CString htGetUserStandardsPath();
// The host application's version name (the localizer's file variants use it).
CString htAppVersionName();

// The host's building-data dialog; 1 when the building data changed.
int htDialogGebaeudeDaten(bool bModal);

// The host's note dialog: an information box with OK through the window layer (a script
// answers it, kalm-gui shows it). bNichtMehrZeigen: whether the host offers to hide the note
// from then on; this host keeps no such choice and only records it.
class CHinweisMsg {
 public:
  static void ShowDialog(const CString& text, bool bNichtMehrZeigen);
};

// A room of a building (element type 5) with its components as children.
class Raum : public CProElement {
  DECLARE_DYNCREATE(Raum)

 public:
  Raum();
  LPCTSTR getProKennung() const override;
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  using CProElement::setProNode;
  CProNodeBase* getProNode() const override;

  // The gross volume [m³].
  double GetfVolumenBru() const noexcept { return m_fVolumenBru; }
  void SetfVolumenBru(double volumen) noexcept { m_fVolumenBru = volumen; }

 private:
  double m_fVolumenBru = 0.0;
};

// The host's CAD link: the user picks a distance or an area in the drawing. 0 when nothing
// was picked (always so in kalm; in tests from the script).
class CAds {
 public:
  static int AdsGetDistance(double& distance);
  static int AdsGetArea(double& area);
};

namespace kalm::host {

inline constexpr int kTypRaum = 5;

// For tests of the CAD picks: htAcadAvailable answers `available` while this lives.
class ScopedAcadAvailable {
 public:
  explicit ScopedAcadAvailable(bool available);
  ~ScopedAcadAvailable();
  ScopedAcadAvailable(const ScopedAcadAvailable&) = delete;
  ScopedAcadAvailable& operator=(const ScopedAcadAvailable&) = delete;

 private:
  bool m_bAlt;
};

// Whether htHideButton hid the host's button of that command now (shown until it does).
bool HostButtonHidden(UINT id);

// The host's dialogs and picks answer from the modal script (kalm::ui::Script::Host) with
// the dialog's name as the step's name and its answer as the value:
//   "DialogVariable", "DialogBauteil", "DialogFcWert", "DialogalphaWert",
//   "DialogStdFlaeche": a CString, empty for Cancel;
//   "DialogSelectGrenztAn": the chosen boundary (int), or an empty value for Cancel;
//   "DialogUWertTausch": UWertTausch (the text exchanged), or an empty value for Cancel;
//   "htDialogGebaeudeDaten": int, 1 when the building data changed;
//   "AdsGetDistance", "AdsGetArea": the picked double, or an empty value for none.
// Unscripted, kalm chooses nothing and picks 0; a strict script (tests) fails. An answer
// the dialog cannot give (a boundary not offered, a value of another type) is a ScriptFault.
// Every note CHinweisMsg::ShowDialog showed since the last ClearHinweise, in order.
struct Hinweis {
  CString text;
  bool nichtMehrZeigen = false;
};
const std::vector<Hinweis>& Hinweise();
void ClearHinweise();

struct UWertTausch {
  CString alt;
  CString neu;
};

// A desktop host (kalm-gui) shows its own dialogs where no script step waits for them; each answers as the step would (nullopt: Cancel). Unset ones choose nothing.
struct HostDialogHandlers {
  std::function<std::optional<int>(const CString& titel, const std::vector<CString>& texte,
                                   const std::vector<int>& grenzen, int aktuell)>
      grenztAn;
  // The constructions offered (names), the preselected one's name or empty.
  std::function<CString(bool fenster, const std::vector<CString>& konstruktionen, const CString& vorgewaehlt)> bauteil;
  // The U-value texts of the listed components.
  std::function<std::optional<UWertTausch>(const CString& titel, const std::vector<CString>& texte)> uWertTausch;
};
// Answers the handlers set before.
HostDialogHandlers SetHostDialogHandlers(HostDialogHandlers handlers);

}  // namespace kalm::host
