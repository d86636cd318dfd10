// ShowNachweisReport stand-in: a one-line report naming the variant.
#include "print/nachweis_report.h"

#include "QHTBase.h"
#include "frame/variante.h"

void ShowNachweisReport(CKalmVariante* pVariante) {
  if (pVariante == nullptr) return;
  // The pane keeps the lists' addresses until the next report: they live for the process.
  static CStringList links;
  static CStringList rechts;
  links.RemoveAll();
  rechts.RemoveAll();
  links.AddTail(L"Nachweis");
  rechts.AddTail(pVariante->Bezeichnung());
  CAusgabePage::SetReportStringList(links, rechts);
}
