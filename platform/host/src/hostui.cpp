// The host's services for pages: buttons, CAD link, fonts, variable tables, version,
// paths, rooms, building-type names and RenameRefs.
#include "host/hostui.h"

#include <algorithm>

#include "host/bauteil.h"
#include "host/functions.h"
#include "host/project.h"
#include "host_state.h"
#include "mfc/gdiobj.h"
#include "trav/edition.h"

using namespace kalm::host;

// Answers small questions that pages and modules put to the host, partly from the shared state
// behind detail::GetState() and partly with fixed values, and holds the code of the Raum element.
// Hiding a button is noted in two lists, one for the records and one that HostButtonHidden reads.
// A Raum adds one attribute to the node its base class builds and reads it back under the same
// name, so its two node methods must be changed together.
IMPLEMENT_DYNCREATE(Raum, CProElement)

namespace {

const wchar_t kRaumAttribut[] = L"Raum";

// One font made on first use and kept for the process (the pages keep the pointer).
CFont* MakeFont(bool underline) {
  auto* font = new CFont;
  LOGFONT lf{};
  // A negative height asks GDI for the height of the characters, without the internal leading a
  // positive cell height would include.
  lf.lfHeight = -11;
  lf.lfWeight = 400;
  lf.lfUnderline = underline ? 1 : 0;
  // The structure starts zeroed and the copy stops one short of the array, so the name stays
  // terminated.
  wcsncpy(lf.lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
  font->CreateFontIndirect(&lf);
  return font;
}

}  // namespace

namespace {

// An id stands in the list at most once, so a single show undoes repeated hides, and showing an id
// that is not hidden changes nothing.
void Hide(std::vector<int>& hidden, int id, bool hide) {
  auto it = std::find(hidden.begin(), hidden.end(), id);
  if (hide && it == hidden.end()) hidden.push_back(id);
  if (!hide && it != hidden.end()) hidden.erase(it);
}

}  // namespace

void htHideButton(UINT nCmdId, bool bHide) {
  const int id = static_cast<int>(nCmdId);
  Hide(detail::GetState().records.hiddenButtons, id, bHide);
  // The records may be cleared; the window asks this state.
  Hide(detail::GetState().hiddenButtons, id, bHide);
}

bool kalm::host::HostButtonHidden(UINT id) {
  const auto& hidden = detail::GetState().hiddenButtons;
  return std::find(hidden.begin(), hidden.end(), static_cast<int>(id)) != hidden.end();
}

namespace {
bool g_bAcadForTests = false;  // kalm::host::ScopedAcadAvailable
}  // namespace

bool htAcadAvailable(bool, bool) { return g_bAcadForTests; }

namespace kalm::host {
// Saves the value it replaces, so nested scopes restore correctly when they end in reverse order.
ScopedAcadAvailable::ScopedAcadAvailable(bool available) : m_bAlt(g_bAcadForTests) { g_bAcadForTests = available; }
ScopedAcadAvailable::~ScopedAcadAvailable() { g_bAcadForTests = m_bAlt; }
}  // namespace kalm::host

CFont* htGetUserFont() {
  // The user's own values are underlined, so they stand apart from computed ones.
  static CFont* font = MakeFont(true);
  return font;
}

CFont* htGetNormalFont() {
  static CFont* font = MakeFont(false);
  return font;
}

CProElement* htFindVariableTab(LPCTSTR) { return nullptr; }

CProElement* htGetMainVariableTab() { return nullptr; }

bool htIsVersion(int, int) { return false; }

// No separator is put in between, so the root path must already end in one; the result ends in one
// too, ready for a file name.
CString htGetUserStandardsPath() { return htGetRootPath() + L"User-Standards\\"; }

CString htAppVersionName() { return Edition::GetVersionName(); }

void CProElement::RenameRefs() { detail::GetState().records.renamedRefs.push_back(this); }

CString CProjekt::getGebTypName() const {
  static const wchar_t* const kNamen[] = {L"Einfamilienhaus/ Wohnen",  L"Zweifamilienhaus/ Wohnen",
                                          nullptr,                     L"Mehrfamilienhaus/ Wohnen",
                                          L"Büro-/Verwaltungsgebäude", L"Nichtwohngebäude",
                                          L"Mischgebäude",             L"Industriegebäude"};
  const int typ = getGebTyp();
  // The range is checked before the table is read, and a gap counts as unknown: types 2 and 8 both
  // give "-".
  if (typ < 0 || typ >= static_cast<int>(std::size(kNamen)) || kNamen[typ] == nullptr) return L"-";
  return kNamen[typ];
}

CString CHtBauteil::getPossHimmelsrichtung(int typ) {
  switch (typ) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 11:
      return L"|--|N|S|W|O|NW|NO|SW|SO";
    case 4: case 12:  // may also lie flat
      return L"|--|N|S|W|O|NW|NO|SW|SO|H";
    // These types can only lie flat, so no compass direction is offered.
    case 8: case 9:
      return L"|--|H";
    default:
      return CString();
  }
}

Raum::Raum() : CProElement(kTypRaum) {}

LPCTSTR Raum::getProKennung() const { return L"Raum"; }

bool Raum::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  // The null test must come first, since a null name is left to the base class like a foreign one.
  if (name == nullptr || CString(name) != kRaumAttribut) return CProElement::setProNode(name, value, flag);
  CProAttBase reader;
  reader.getSubStringReset(CString(value));
  reader.getSubString(m_fVolumenBru);
  return true;
}

CProNodeBase* Raum::getProNode() const {
  CProNodeBase* node = CProElement::getProNode();
  auto* attribute = new CProNodeAttribut(kRaumAttribut);
  // Writes one substring in the order reset, set, flush; setProNode reads it back by position, so
  // a further value needs the same place in both.
  attribute->setSubStringReset();
  attribute->setSubString(m_fVolumenBru);
  attribute->setSubStringFlush();
  node->AddAttribut(attribute);
  return node;
}
