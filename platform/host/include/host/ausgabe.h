// The host's output pane CAusgabePage: message lines that open a page, control and row of
// an element, comments, and the report area; and the selection record CAusgabePageHelper.
#pragma once

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "win/types.h"

class CDataTree;
class CProElement;

// Which element (by number) and which page of which module the host is to show.
struct CAusgabePageHelper {
  int m_nArt = 0;  // the kind of the request
  int m_nModulId = 0;
  int m_nSeite = 0;
  int m_nPin = 0;
};

class CAusgabePage {
 public:
  // One line of the pane that opens page seite of module modulId for the element, at
  // control ctrlId and row zeile. The text is shown as it is (it is no format).
  static void PrintError(CProElement* element, int seite, int modulId, LPCTSTR text, int ctrlId = 0,
                         void* pSeitenInfo = nullptr, int reserviert = 0, int zeile = 0, void* pUserDaten = nullptr);
  static void PrintWarning(CProElement* element, int seite, int modulId, LPCTSTR text, int ctrlId = 0,
                           void* pSeitenInfo = nullptr, int reserviert = 0, int zeile = 0,
                           void* pUserDaten = nullptr);
  static void PrintInfo(CProElement* element, int seite, int modulId, LPCTSTR text, int ctrlId = 0,
                        void* pSeitenInfo = nullptr, int reserviert = 0, int zeile = 0, void* pUserDaten = nullptr);
  // A comment line, tied to no element.
  static void PrintComment(LPCTSTR text);

  // The report area shows the two columns until the next call; the lists must live until
  // then (the pane keeps their addresses).
  static void SetReportStringList(const CStringList& links, const CStringList& rechts);
  // The report area shows the layout filled from the tree; both must live until the next call.
  static void SetReportMask(LPCTSTR layoutPfad, CDataTree* pTree);
};
