// The installation-diagram services the older-data import hands its diagram choice to.
#include "catalogues/ep_diagramm.h"
#include "frame/altdaten_import.h"
#include "frame/variante.h"

int AltdatenWaehleDiagramm(CKalmVariante& v, int index) {
  if (index < 0 || index >= v.m_EpDiagramme.GetSize()) return 0;
  CopyProElementByNode(&v.m_Diagramm, v.m_EpDiagramme[index]);
  v.SetModifiedAnlage();
  return 1;
}

void AltdatenUebertrageProduktwahl(CKalmVariante&) {}
