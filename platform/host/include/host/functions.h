// The host's free functions: the current project, building and element, the root folder,
// the internal mode, marks of modification, views, selection and the module's trees.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "mfc/object.h"

struct CAusgabePageHelper;
class CBitmap;
class CHtModuleItem;
class CProElement;
class CProjekt;

// The current project; never null (an empty project with one building before any other).
CProjekt* htPrj();
// The current building of the current project.
CProElement* htCurGeb();
// The element whose pages are shown, or null.
CProElement* htGetCurrentPinel();

// The root folder of the data files, ending with '/': KALM_ROOT (a separator added when
// missing), else <prefix>/share/kalm/ for the program in <prefix>/bin/.
CString htGetRootPath();
// The host's internal mode: the setting InternMode (DWORD, non-zero: on) under
// HKEY_CURRENT_USER\Software\Quorel\Haustechnik\Einstellungen.
bool htIsQuorelInternMode();
// The user's term for a building section: the setting BezeichnungBauabschnitt there,
// "Bauabschnitt" when none is set.
CString htGetBezeichnungFuerBauabschnitt();

// Marks the current project modified (recorded).
void htMarkModified();
// Shows or hides the page of that class (recorded); a hidden active page gives way to the
// first shown one after the handler that asked returns (kalm::host::SelectElement).
void htShowProEleView(CRuntimeClass* pViewClass, bool bShow);
// Asks the host to make the element of number m_nPin current and show page m_nSeite of
// module m_nModulId (recorded; done after the handler that asked returns).
void htSelectProElement(CAusgabePageHelper* pRecord);

// A module's part of the workbench: its tree root, whose children the host shows and
// calculates. Answers the tree's index.
int htAddWorkBenchTree(CRuntimeClass* pClass, int nArt, LPCTSTR titel, CProElement* pRoot, CBitmap* pBild,
                       bool flag);
// Adds a module's icons to the tree's image list; answers the index of the first.
int htAddTreeImageList(CBitmap* pBitmap);
// Takes the module's item; the host keeps the pointer and switches the item active.
void htDefHtModule(CHtModuleItem* pItem);
inline void htDefHtModule(CHtModuleItem& item) { htDefHtModule(&item); }

namespace kalm::host {

// The modules' workbench trees, in the order added.
struct WorkBenchTree {
  CString title;
  CProElement* root = nullptr;
};
std::vector<WorkBenchTree> WorkBenchTrees();

}  // namespace kalm::host
