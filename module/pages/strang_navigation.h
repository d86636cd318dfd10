// The line pages (heating, hot water, ventilation) share how a line is chosen, renamed,
// stepped through by 53000/53001 and shown in the result dialog; each page passes its kind's
// count of lines. The heating and hot-water pages also share their coverage shares.
#pragma once

#include <algorithm>
#include <cmath>

#include "afxwin.h"
#include "calc/strang.h"
#include "frame/resource_guard.h"
#include "print/ergebnis_view_dlg.h"

namespace kalm::pages {

template <class Page>
void StrangAusNamensliste(Page& page, int anzahl) {
  const int k = page.m_cbName.GetCurSel();
  page.m_nStrang = (k >= 0 && k < anzahl) ? k : 0;
  page.UpdateData(FALSE);
}

template <class Page>
void StrangUmbenennen(Page& page) {
  if (page.m_pStrang == nullptr) return;
  if (!page.UpdateData(TRUE)) return;
  if (page.m_pStrang->Bezeichnung() != page.m_strName) page.m_pStrang->setBezeichnung(page.m_strName);
  page.UpdateData(FALSE);
}

// The update handlers step as the host asks for the command's state; the command is
// enabled only when there is no line to step to.
template <class Page>
void StrangWeiter(Page& page, CCmdUI* pCmdUI, int anzahl) {
  if (page.m_pStrang != nullptr && page.m_nStrang + 1 < anzahl) {
    ++page.m_nStrang;
    page.UpdateData(FALSE);
    pCmdUI->Enable(FALSE);
  } else {
    pCmdUI->Enable(TRUE);
  }
}

template <class Page>
void StrangZurueck(Page& page, CCmdUI* pCmdUI) {
  if (page.m_pStrang != nullptr && page.m_nStrang > 0) {
    --page.m_nStrang;
    page.UpdateData(FALSE);
    pCmdUI->Enable(FALSE);
  } else {
    pCmdUI->Enable(TRUE);
  }
}

template <class Page>
void StrangErgebnisZeigen(Page& page, LPCTSTR titel, int ansicht) {
  if (page.m_pStrang == nullptr) return;
  CModulResourceGuard guard;
  CErgebnisViewDlg dlg(&page);
  dlg.m_sCaption.Format(titel, static_cast<LPCTSTR>(page.m_pStrang->Bezeichnung()));
  dlg.m_nAnsicht = ansicht;
  dlg.m_nStrang = page.m_nStrang;
  dlg.DoModal();
}

// A typed peak or solar share in per cent: within 0 to 100, half up to two decimals, stored
// only while the line takes the user's shares.
template <class Page>
void StrangAnteilSpeichern(Page& page, bool spitze) {
  if (page.m_pStrang == nullptr) return;
  if (!page.UpdateData(TRUE)) return;
  double& prozent = spitze ? page.m_dSpitzenAnteil : page.m_dSolarAnteil;
  prozent = std::floor(std::clamp(prozent, 0.0, 100.0) * 100.0 + 0.5) / 100.0;
  if (page.m_pStrang->DeckungsModus == kDeckungBenutzer) {
    if (spitze)
      page.m_pStrang->SetSpitzenlastAnteil(prozent / 100.0);
    else
      page.m_pStrang->SetSolarAnteil(prozent / 100.0);
  }
  page.ApplyPageChanges();
  page.UpdateData(FALSE);
}

template <class Page>
void StrangAnteileAutomatisch(Page& page) {
  if (page.m_pStrang == nullptr || page.m_pVariante == nullptr) return;
  page.m_pStrang->DeckungsModus = kDeckungAutomatisch;
  page.m_pVariante->SetModifiedAnlage();
  page.ApplyPageChanges();
  page.UpdateData(FALSE);
}

}  // namespace kalm::pages
