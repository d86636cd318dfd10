// What a module asked of the host, in order: registrations, output-pane lines, views,
// selections, marks of modification and print topics. Tests read these records; kalm
// shows the output-pane lines as they come.
#pragma once

#include <functional>
#include <vector>

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "win/types.h"

class CDataTree;
class CDruckThema;
class CProElement;

namespace kalm::host {

enum class OutputKind { Error, Warning, Info, Comment };

// One output-pane line. element is kept for comparison only and may no longer exist;
// pin and elementName were taken when the line was printed.
struct OutputLine {
  OutputKind kind = OutputKind::Info;
  const CProElement* element = nullptr;
  int pin = 0;
  CString elementName;
  int page = 0;
  int moduleId = 0;
  int control = 0;
  int row = 0;
  CString text;
};

enum class RegistrationKind {
  ElementExtension,     // CProjekt::DefProElementElex
  AssistentView,        // CProjekt::DefProElementAssistentView
  KonfigPage,           // CProjekt::AddKonfigPage
  ChildClass,           // CProElement::defineChildClass
  WorkBenchTree,        // htAddWorkBenchTree
  TreeImageList,        // htAddTreeImageList
  ModuleItem,           // htDefHtModule
  CallbackHandler,      // setCallbackHandler
  ElementDataModifier,  // addElementDataModifier
};

// One registration; the fields a kind does not have stay 0 or empty.
struct Registration {
  RegistrationKind kind = RegistrationKind::ElementExtension;
  int moduleId = 0;
  int parentType = 0;
  int elementType = 0;
  CString className;  // of the runtime class
  CString key;        // child-class key, short name of a module item
  CString title;      // page title, tree title, display name, property name
  int id = 0;         // property id, number of the workbench tree, icon index
  bool flag = false;
};

struct ViewShown {
  CString className;
  bool show = false;
};

struct Selection {
  int kind = 0;
  int moduleId = 0;
  int page = 0;
  int pin = 0;
};

struct TopicAdded {
  const CDruckThema* root = nullptr;
  CString title;
  int children = 0;
};

// A by-id call on a page with an id its template lacks.
struct TemplateFault {
  UINT templateId = 0;
  int controlId = 0;
  CString call;
  CString className;
};

// A NeedToCalc call on an element (mask 0: everything).
struct NeedToCalcMark {
  const CProElement* element = nullptr;
  int mask = 0;
};

// A help-topic (0x597) or hint (0x599) request the host sent to the active page.
struct HelpAnswer {
  UINT message = 0;
  int control = 0;
  CString topic;
  LRESULT result = 0;
};

// A host dialog or CAD pick the module asked for, with the answer it got.
struct HostDialog {
  CString name;
  CString result;
  // A choice from a list (DialogSelectGrenztAn): its title, the texts and numbers offered
  // and the number preselected.
  CString titel;
  std::vector<CString> texte;
  std::vector<int> angeboten;
  int vorgewaehlt = -1;
};

struct Records {
  std::vector<Registration> registrations;
  std::vector<OutputLine> outputLines;
  std::vector<ViewShown> views;
  std::vector<Selection> selections;
  std::vector<TopicAdded> topics;
  int modifiedMarks = 0;  // htMarkModified calls
  std::vector<TemplateFault> templateFaults;
  int calculations = 0;  // CProjekt::Calculate runs
  std::vector<NeedToCalcMark> needToCalc;
  // The last report lists, copied when they were handed over.
  std::vector<CString> reportLinks;
  std::vector<CString> reportRechts;
  // The last report layout handed over (SetReportMask) and its tree; a string list clears them.
  CString reportMask;
  const CDataTree* reportTree = nullptr;
  std::vector<int> hiddenButtons;  // htHideButton, in call order (shown again: removed)
  std::vector<HelpAnswer> helpAnswers;
  std::vector<HostDialog> hostDialogs;
  std::vector<const CProElement*> renamedRefs;  // CProElement::RenameRefs
};

// Every record since the last ClearRecords.
const Records& GetRecords();
void ClearRecords();

// Called for each output-pane line as it is printed (kalm writes them to stderr).
// Returns the listener set before; an empty one removes it.
using OutputListener = std::function<void(const OutputLine& line)>;
OutputListener SetOutputListener(OutputListener listener);

// What the report area shows now: the two columns of SetReportStringList, or the layout and
// tree of SetReportMask (each call replaces the other); null and empty when none.
struct ReportArea {
  const CStringList* links = nullptr;
  const CStringList* rechts = nullptr;
  CString mask;
  const CDataTree* tree = nullptr;
  int serial = 0;  // counts the hand-overs, so a viewer knows when to draw again
};
ReportArea GetReportArea();

// The registrations in force now (those of an unloaded module are gone).
std::vector<Registration> LiveRegistrations();

}  // namespace kalm::host
