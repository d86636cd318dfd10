// The host's services for pages: its toolbar buttons, the CAD link, fonts, variable
// tables, version and standards paths, rooms, and the scripted host dialogs and picks.
#pragma once

#include <stdexcept>

#include "host/element.h"
#include "mfc/array.h"
#include "mfc/cstring.h"

class CFont;

// Hides (or shows again) the host's button of that command (recorded).
void htHideButton(UINT nCmdId, bool bHide);
// Whether the CAD link is there: never in this host.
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

// An answer a host dialog cannot give (a boundary that is not offered), or a dialog
// asked for in a test without a scripted answer.
class HostScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The scripted answers of the host dialogs and CAD picks, one queue per dialog name
// ("DialogVariable", "DialogBauteil", "DialogFcWert", "DialogalphaWert", "DialogStdFlaeche",
// "DialogSelectGrenztAn", "DialogUWertTausch", "htDialogGebaeudeDaten", "AdsGetDistance",
// "AdsGetArea"). An answer is the text the dialog returns ("" for Cancel); for
// DialogSelectGrenztAn the boundary number, for DialogUWertTausch "alt=neu" (the U-value
// text exchanged), for htDialogGebaeudeDaten "1" or "0", for picks the number.
void ScriptHostDialog(const CString& dialog, const CString& answer);
void ClearHostDialogScript();
// Without a scripted answer: kalm answers "nothing chosen" (Unscripted::Nothing); tests
// fail with HostScriptError (Unscripted::Fail, the default).
enum class Unscripted { Fail, Nothing };
void SetUnscriptedHostDialogs(Unscripted mode);

}  // namespace kalm::host
