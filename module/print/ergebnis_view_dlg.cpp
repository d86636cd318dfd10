// The result dialog and its four views.
#include "print/ergebnis_view_dlg.h"

#include "QHTBase.h"
#include "catalogues/ep_diagramm.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/winapp.h"
#include "print/druck_fueller.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

// Hosts one of four scrollable report views in a modal dialog and keeps its report current. The
// dialog creates the view, gives a line view its index and sends it WM_SHOWWINDOW. That message
// leads to recalculation and then to FillDaten, which lets the view's own Fuellen write a tree and
// has the engine store it. Line views take a detour through UpdateData and DoDataExchange, where
// the line is looked up first. Painting is separate: OnDraw only renders page 0 from what the
// engine holds.
constexpr int kStraenge = 2;  // detailed lines
constexpr int kDiagramm = 3;  // installation diagram
constexpr UINT kViewId = 123;

CString Layout(const wchar_t* datei) {
  // Nothing is put between the root path and "Kalm", so the root has to end with its own
  // separator.
  return htGetRootPath() + L"Kalm\\User-Standards\\" + L"PrintLayouts\\" + datei;
}

// Marks the variant for calculation and lets the host project calculate it.
void Berechne(CKalmVariante* v) {
  if (v == nullptr) return;
  v->NeedToCalc(0, false, nullptr, nullptr);
  // Without an open project the variant is only marked, and the report is filled from the values
  // it already has.
  if (CProjekt* prj = htPrj()) prj->Calculate(false);
}

}  // namespace

// --- the common view ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKalmErgebnisView, CScrollView)

BEGIN_MESSAGE_MAP(CKalmErgebnisView, CScrollView)
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CKalmErgebnisView::CKalmErgebnisView(const wchar_t* layout) : m_pEngine(CPrintEngine::newInstance(g_pTranslation)) {
  m_pEngine->SetMaskFilePath(Layout(layout));
}

CKalmErgebnisView::~CKalmErgebnisView() { delete m_pEngine; }

BOOL CKalmErgebnisView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // A scroll view needs a mapping mode and sizes before it is painted; 1 x 1 is a placeholder
  // until ScrollGroessen sets the paper size.
  SetScrollSizes(MM_TEXT, CSize(1, 1));
  return CScrollView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CKalmErgebnisView::ScrollGroessen() { SetScrollSizes(MM_TEXT, m_pEngine->GetPaperSize()); }

void CKalmErgebnisView::OnUpdate(CView*, LPARAM, CObject*) {
  ScrollGroessen();
  Invalidate(TRUE);
}

void CKalmErgebnisView::OnDraw(CDC* pDC) {
  // RenderPage takes no DC, so the engine must be given the current one at each paint.
  m_pEngine->SetEngineDC(pDC);
  if (m_bErsteZeichnung) {
    // Cleared before the sizes are set, so a repaint caused by the new scroll range does not come
    // back into this branch.
    m_bErsteZeichnung = false;
    ScrollGroessen();
  }
  m_pEngine->RenderPage(0, 0);
}

void CKalmErgebnisView::FillDaten() {
  CWaitCursor warten;
  CDataTree baum;
  m_pEngine->SetDataPtr(&baum);
  // The engine already has the tree's address, so filling must be finished before WriteTempFile;
  // values added later would be missing from its copy.
  Fuellen(baum);
  // The engine keeps its own copy; the local tree goes.
  m_pEngine->WriteTempFile(-1);
  m_pEngine->SetCurPage(0);
  Invalidate(TRUE);
}

// --- installation assessment -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CKalmAusfTbfView, CKalmErgebnisView)

BEGIN_MESSAGE_MAP(CKalmAusfTbfView, CKalmErgebnisView)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CKalmAusfTbfView::CKalmAusfTbfView() : CKalmErgebnisView(L"KalmAnlagenbewertung.prx") {
  CWaitCursor warten;
  m_pEngine->SetCurPage(0);
}

void CKalmAusfTbfView::OnShowWindow(BOOL bShow, UINT) {
  if (!bShow) return;
  // Calculation comes before filling, because Fuellen reads the results from the variant.
  Berechne(GetAktuelleVariante());
  FillDaten();
}

void CKalmAusfTbfView::Fuellen(CDataTree& baum) { FillKopfdaten(&baum, GetAktuelleVariante(), htPrj()); }

// --- line views --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKalmStrangErgebnisView, CKalmErgebnisView)

BEGIN_MESSAGE_MAP(CKalmStrangErgebnisView, CKalmErgebnisView)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CKalmStrangErgebnisView::OnInitialUpdate() {
  CKalmErgebnisView::OnInitialUpdate();
  m_pVariante = GetAktuelleVariante();
}

// UpdateData(FALSE) makes MFC call DoDataExchange with m_bSaveAndValidate false; the lookup,
// recalculation and refill all happen there.
void CKalmStrangErgebnisView::OnShowWindow(BOOL, UINT) { UpdateData(FALSE); }

void CKalmStrangErgebnisView::DoDataExchange(CDataExchange* pDX) {
  if (pDX->m_bSaveAndValidate) return;
  // With no current variant, the one remembered earlier stays in use.
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  // Reset first, so that an early return or another procedure cannot leave the previous line's
  // pointer behind.
  m_pStrang = nullptr;
  if (htGetCurrentPinel() == nullptr || m_pVariante == nullptr) return;
  const int verfahren = m_pVariante->GetAnlagenVerfahren();
  if (verfahren == kStraenge) {
    // A lookup that fails leaves no line: the sheet without values, nothing escapes.
    try {
      // A negative index means the first line: -1 becomes 0, while 2 stays 2.
      m_pStrang = SucheStrang(*m_pVariante, m_nStrang < 0 ? 0 : m_nStrang, false);
    } catch (const std::exception&) {
      m_pStrang = nullptr;
    }
  } else if (verfahren == kDiagramm) {
    m_pStrang = SucheStrang(*m_pVariante, 0, true);
  }
  // Reached with any procedure, so one without lines still gets a sheet. The line was looked up
  // before this calculation and is read after it, which relies on Calculate leaving the line
  // objects in place.
  Berechne(m_pVariante);
  FillDaten();
}

IMPLEMENT_DYNCREATE(CKalmHzErgebnisView, CKalmStrangErgebnisView)
CKalmHzErgebnisView::CKalmHzErgebnisView() : CKalmStrangErgebnisView(L"KalmHeizung.prx") {}

void* CKalmHzErgebnisView::SucheStrang(CKalmVariante& v, int index, bool diagramm) {
  // The pointer loses its type here and GetStrang casts it back, so both branches must yield a
  // CKalmHeizungStrang. The index plays no part when the diagram is asked.
  return diagramm ? v.GetAktuellesDiagramm()->pHzStrang : v.GetHeizungStrang(index);
}

void CKalmHzErgebnisView::Fuellen(CDataTree& baum) { FillHeizungStrang(baum.AddChild(), m_pVariante, GetStrang()); }

IMPLEMENT_DYNCREATE(CKalmLuErgebnisView, CKalmStrangErgebnisView)
CKalmLuErgebnisView::CKalmLuErgebnisView() : CKalmStrangErgebnisView(L"KalmLueftung.prx") {
  CWaitCursor warten;
  m_pEngine->SetCurPage(0);
}

void* CKalmLuErgebnisView::SucheStrang(CKalmVariante& v, int index, bool diagramm) {
  return diagramm ? v.GetAktuellesDiagramm()->pLuStrang : v.GetLueftungStrang(index);
}

// Without a line the record stays empty, as in the two other views, in place of the
// previous line's report.
void CKalmLuErgebnisView::Fuellen(CDataTree& baum) {
  CDataTree* satz = baum.AddChild();
  if (GetStrang() != nullptr) FillLueftungStrang(satz, m_pVariante, GetStrang());
}

IMPLEMENT_DYNCREATE(CKalmTWErgebnisView, CKalmStrangErgebnisView)
CKalmTWErgebnisView::CKalmTWErgebnisView() : CKalmStrangErgebnisView(L"KalmTrinkwasser.prx") {}

void* CKalmTWErgebnisView::SucheStrang(CKalmVariante& v, int index, bool diagramm) {
  return diagramm ? v.GetAktuellesDiagramm()->pTwStrang : v.GetTrinkwasserStrang(index);
}

void CKalmTWErgebnisView::Fuellen(CDataTree& baum) {
  FillTrinkwasserStrang(baum.AddChild(), m_pVariante, GetStrang());
}

// --- the dialog --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CErgebnisViewDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CErgebnisViewDlg, CDialogExt)
ON_WM_SIZE()
END_MESSAGE_MAP()

CErgebnisViewDlg::CErgebnisViewDlg(CWnd* pParent) : CDialogExt(IDD, pParent), m_sCaption(KalmText("Ergebnis")) {}

CErgebnisViewDlg::~CErgebnisViewDlg() {
  if (m_pView != nullptr && m_pView->IsWindow()) m_pView->DestroyWindow();
  delete m_pView;
}

INT_PTR CErgebnisViewDlg::DoModal() {
  // A named local lives until the modal loop has ended; a temporary would be gone before the
  // dialog is loaded.
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}

BOOL CErgebnisViewDlg::OnInitDialog() {
  // Maximised before the client area is measured, so the view is created at the full size.
  ShowWindow(SW_SHOWMAXIMIZED);
  // The dialog id goes into the high word: 6043 << 16 is 396034048.
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  CRect client;
  GetClientRect(client);
  CKalmStrangErgebnisView* strang = nullptr;
  switch (m_nAnsicht) {
    case 0: m_pView = m_pAusfTbfView = new CKalmAusfTbfView; break;
    case 1: m_pView = strang = m_pHzView = new CKalmHzErgebnisView; break;
    case 2: m_pView = strang = m_pLuView = new CKalmLuErgebnisView; break;
    case 3: m_pView = strang = m_pTwView = new CKalmTWErgebnisView; break;
    // Another kind creates no view, and the dialog opens empty.
    default: break;
  }
  // Must be set before WM_SHOWWINDOW is sent below, since that message triggers the lookup by
  // index.
  if (strang != nullptr) strang->m_nStrang = m_nStrang;
  if (m_pView != nullptr) {
    if (m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_DLGFRAME, client, this, kViewId)) {
      m_pView->OnInitialUpdate();
      // The dialog opening shows its visible child, as a parent's opening does.
      m_pView->SendMessage(WM_SHOWWINDOW, TRUE);
      m_pView->SetFocus();
    }
  }
  SetWindowText(m_sCaption);
  // FALSE tells the dialog manager to leave the focus where SetFocus put it.
  return FALSE;
}

void CErgebnisViewDlg::OnSize(UINT, int cx, int cy) {
  // Size messages can arrive before the view exists, for instance while OnInitDialog maximises the
  // dialog.
  if (m_pView != nullptr && m_pView->IsWindow()) m_pView->MoveWindow(0, 0, cx, cy, TRUE);
}
