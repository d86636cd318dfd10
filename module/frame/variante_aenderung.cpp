// CKalmVariante: the invalidation operations that every setter goes through.
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/variante.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

// Marks the results of a variant as out of date after a change of its input. Each operation for
// one kind of change calls the variant's own NeedToCalc, raises the flags of the balance parts
// concerned and hands the change on through MarkStraengeModified. No flag is cleared here, so
// successive changes add up.
void CKalmVariante::SetModified() {
  NeedToCalc(0, false, nullptr, nullptr);
  m_bVerbrauchGeaendert = m_bErgebnisGeaendert = m_bHeizwaermeGeaendert = 1;
  m_bVeGeaendert = m_bLueftungGeaendert = m_bInnereGeaendert = 1;
  m_bAGeaendert = m_bFensterGeaendert = m_bSolarGeaendert = m_bTransmissionGeaendert = 1;
  m_bAnlageGeaendert = 1;
  MarkStraengeModified();
}

void CKalmVariante::SetModifiedKomplett() {
  SetModified();
  for (POSITION pos = m_VolumenKoerper.GetHeadPosition(); pos != nullptr;) m_VolumenKoerper.GetNext(pos)->m_bDirty = 1;
  for (POSITION pos = m_Bauteile.GetHeadPosition(); pos != nullptr;) m_Bauteile.GetNext(pos)->m_bGeaendert = 1;
}

void CKalmVariante::SetModifiedBauteile() {
  NeedToCalc(0, false, nullptr, nullptr);
  m_bVerbrauchGeaendert = m_bErgebnisGeaendert = m_bHeizwaermeGeaendert = 1;
  m_bAGeaendert = m_bFensterGeaendert = m_bSolarGeaendert = m_bTransmissionGeaendert = 1;
  m_bAnlageGeaendert = 1;
  MarkStraengeModified();
}

void CKalmVariante::SetModifiedGeometrie() {
  NeedToCalc(0, false, nullptr, nullptr);
  m_bErgebnisGeaendert = m_bHeizwaermeGeaendert = 1;
  m_bVeGeaendert = m_bLueftungGeaendert = m_bInnereGeaendert = 1;
  m_bAnlageGeaendert = 1;
  MarkStraengeModified();
}

// Leaves the heat-demand and envelope flags as they are. SelectEpDiagrammFrom calls this after its
// copy into m_Diagramm, so the marking reaches the lines that are there after the copy.
void CKalmVariante::SetModifiedAnlage() {
  NeedToCalc(0, false, nullptr, nullptr);
  m_bErgebnisGeaendert = m_bAnlageGeaendert = 1;
  MarkStraengeModified();
}

// Marks the separate lines and the diagram's lines alike, whichever installation procedure is set.
// Array entries are used unchecked and must not be null, while a diagram may lack a line.
void CKalmVariante::MarkStraengeModified() {
  for (INT_PTR i = 0; i < m_TwStraenge.GetSize(); ++i) m_TwStraenge[i]->NeedToCalc(0, false, nullptr, nullptr);
  for (INT_PTR i = 0; i < m_LuStraenge.GetSize(); ++i) m_LuStraenge[i]->NeedToCalc(0, false, nullptr, nullptr);
  for (INT_PTR i = 0; i < m_HzStraenge.GetSize(); ++i) m_HzStraenge[i]->NeedToCalc(0, false, nullptr, nullptr);
  if (m_Diagramm.pTwStrang != nullptr) m_Diagramm.pTwStrang->NeedToCalc(0, false, nullptr, nullptr);
  if (m_Diagramm.pLuStrang != nullptr) m_Diagramm.pLuStrang->NeedToCalc(0, false, nullptr, nullptr);
  if (m_Diagramm.pHzStrang != nullptr) m_Diagramm.pHzStrang->NeedToCalc(0, false, nullptr, nullptr);
}
