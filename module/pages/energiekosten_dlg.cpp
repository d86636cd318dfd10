// CEnergiekostenDlg stand-in.
#include "pages/energiekosten_dlg.h"

IMPLEMENT_DYNAMIC(CEnergiekostenDlg, CDialogExt)

CEnergiekostenDlg::CEnergiekostenDlg(CKalmProjektItem* projekt, unsigned mode)
    : CDialogExt(IDD), m_pProjekt(projekt), m_nMode(mode) {}
