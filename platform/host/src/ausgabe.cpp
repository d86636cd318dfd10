// The output pane: lines are recorded and handed to the listener; the report area keeps
// what it is to show.
#include "host/ausgabe.h"

#include "host/element.h"
#include "host/recorder.h"
#include "host_state.h"

using namespace kalm::host;

namespace {

// Records what modules print and keeps what the report area has to show. The Print methods of
// CAusgabePage all end in this function, which builds one OutputLine, appends it to the records
// and then calls the listener. The two report setters write to the same shared state: each clears
// what the other handed over and raises the serial number. GetReportArea gives a viewer that
// state, while the records keep copies of the report texts that do not depend on the caller's
// lists.
void Print(OutputKind kind, CProElement* element, int seite, int modulId, LPCTSTR text, int ctrlId, int zeile) {
  OutputLine line;
  line.kind = kind;
  line.element = element;
  // Without an element the number stays 0 and the name empty.
  if (element != nullptr) {
    line.pin = element->GetPin();
    line.elementName = element->Bezeichnung();
  }
  line.page = seite;
  line.moduleId = modulId;
  line.control = ctrlId;
  line.row = zeile;
  line.text = text;  // as it is: no format
  auto& state = detail::GetState();
  // Recorded before the listener runs, so a listener that reads the records finds this line in
  // them. It gets the local copy, which stays valid even if the listener prints again and the
  // vector moves its contents.
  state.records.outputLines.push_back(line);
  if (state.listener) state.listener(line);
}

}  // namespace

void CAusgabePage::PrintError(CProElement* element, int seite, int modulId, LPCTSTR text, int ctrlId, void*, int,
                              int zeile, void*) {
  Print(OutputKind::Error, element, seite, modulId, text, ctrlId, zeile);
}

void CAusgabePage::PrintWarning(CProElement* element, int seite, int modulId, LPCTSTR text, int ctrlId, void*, int,
                                int zeile, void*) {
  Print(OutputKind::Warning, element, seite, modulId, text, ctrlId, zeile);
}

void CAusgabePage::PrintInfo(CProElement* element, int seite, int modulId, LPCTSTR text, int ctrlId, void*, int,
                             int zeile, void*) {
  Print(OutputKind::Info, element, seite, modulId, text, ctrlId, zeile);
}

void CAusgabePage::PrintComment(LPCTSTR text) { Print(OutputKind::Comment, nullptr, 0, 0, text, 0, 0); }

void CAusgabePage::SetReportStringList(const CStringList& links, const CStringList& rechts) {
  auto& state = detail::GetState();
  // Only the addresses are kept, so the caller's lists must live as long as the report area shows
  // them.
  state.reportLinks = &links;
  state.reportRechts = &rechts;
  state.reportMaske.Empty();
  state.reportTree = nullptr;
  ++state.reportSerial;
  state.records.reportMask.Empty();
  state.records.reportTree = nullptr;
  // GetNext moves pos on and leaves it null after the last text; an empty list gives an empty
  // vector.
  auto copy = [](const CStringList& list) {
    std::vector<CString> texts;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) texts.push_back(list.GetNext(pos));
    return texts;
  };
  state.records.reportLinks = copy(links);
  state.records.reportRechts = copy(rechts);
}

void CAusgabePage::SetReportMask(LPCTSTR layoutPfad, CDataTree* pTree) {
  auto& state = detail::GetState();
  state.reportMaske = layoutPfad;
  state.reportTree = pTree;
  ++state.reportSerial;
  state.reportLinks = nullptr;
  state.reportRechts = nullptr;
  state.records.reportLinks.clear();
  state.records.reportRechts.clear();
  state.records.reportMask = layoutPfad;
  state.records.reportTree = pTree;
}

ReportArea kalm::host::GetReportArea() {
  const auto& state = detail::GetState();
  return {state.reportLinks, state.reportRechts, state.reportMaske, state.reportTree, state.reportSerial};
}
