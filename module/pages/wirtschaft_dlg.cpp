// CWirtschaftDlg stand-in.
#include "pages/wirtschaft_dlg.h"

IMPLEMENT_DYNAMIC(CWirtschaftDlg, CDialogExt)

CWirtschaftDlg::CWirtschaftDlg(CKalmProjektItem* projekt) : CDialogExt(IDD), m_pProjekt(projekt) {}
