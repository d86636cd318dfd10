// CErgebnisViewDlg: the modal dialog "Ergebnis" hosting one result view, and the four
// views. Each view renders page 0 of its own layout through its own print engine, from a
// tree its filler writes anew each time the view is shown (after a recalculation), so the
// report always shows the current inputs.
#pragma once

#include "afx.h"
#include "mfc/view.h"
#include "trav/dialogext.h"

class CPrintEngine;
class CKalmVariante;
class CKalmHeizungStrang;
class CKalmLueftungStrang;
class CKalmTrinkwasserStrang;
class CDataTree;

// What the four share: the engine and its layout, the scroll sizes from the paper, the
// first page drawn.
class CKalmErgebnisView : public CScrollView {
  DECLARE_DYNAMIC(CKalmErgebnisView)

 public:
  ~CKalmErgebnisView() override;
  // Scroll sizes 1 x 1 until the first draw, then the window.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  // The report anew: a fresh tree, the filler, the engine's copy, page 0.
  void FillDaten();
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) { return 0; }

  CPrintEngine* GetEngine() const { return m_pEngine; }
  bool m_bErsteZeichnung = true;

 protected:
  explicit CKalmErgebnisView(const wchar_t* layout);
  // Writes the view's report into the tree.
  virtual void Fuellen(CDataTree& baum) = 0;

  CPrintEngine* m_pEngine = nullptr;

 private:
  void ScrollGroessen();

  DECLARE_MESSAGE_MAP()
};

// The installation assessment of the current variant; recalculated each time it is shown.
class CKalmAusfTbfView : public CKalmErgebnisView {
  DECLARE_DYNCREATE(CKalmAusfTbfView)

 public:
  CKalmAusfTbfView();
  void OnShowWindow(BOOL bShow, UINT nStatus);

 protected:
  void Fuellen(CDataTree& baum) override;

  DECLARE_MESSAGE_MAP()
};

// A line's result sheet: with detailed lines the line of the index (-1 the first), with an
// installation diagram the diagram's line. No line: the sheet without values.
class CKalmStrangErgebnisView : public CKalmErgebnisView {
  DECLARE_DYNAMIC(CKalmStrangErgebnisView)

 public:
  void OnInitialUpdate() override;
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void DoDataExchange(CDataExchange* pDX) override;

  CKalmVariante* m_pVariante = nullptr;
  int m_nStrang = -1;

 protected:
  using CKalmErgebnisView::CKalmErgebnisView;
  // The line of the kind: by index (method 2) or the diagram's (method 3); null when none.
  virtual void* SucheStrang(CKalmVariante& v, int index, bool diagramm) = 0;
  void* m_pStrang = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CKalmHzErgebnisView : public CKalmStrangErgebnisView {
  DECLARE_DYNCREATE(CKalmHzErgebnisView)

 public:
  CKalmHzErgebnisView();
  CKalmHeizungStrang* GetStrang() const { return static_cast<CKalmHeizungStrang*>(m_pStrang); }

 protected:
  void* SucheStrang(CKalmVariante& v, int index, bool diagramm) override;
  void Fuellen(CDataTree& baum) override;
};

class CKalmLuErgebnisView : public CKalmStrangErgebnisView {
  DECLARE_DYNCREATE(CKalmLuErgebnisView)

 public:
  CKalmLuErgebnisView();
  CKalmLueftungStrang* GetStrang() const { return static_cast<CKalmLueftungStrang*>(m_pStrang); }

 protected:
  void* SucheStrang(CKalmVariante& v, int index, bool diagramm) override;
  void Fuellen(CDataTree& baum) override;
};

class CKalmTWErgebnisView : public CKalmStrangErgebnisView {
  DECLARE_DYNCREATE(CKalmTWErgebnisView)

 public:
  CKalmTWErgebnisView();
  CKalmTrinkwasserStrang* GetStrang() const { return static_cast<CKalmTrinkwasserStrang*>(m_pStrang); }

 protected:
  void* SucheStrang(CKalmVariante& v, int index, bool diagramm) override;
  void Fuellen(CDataTree& baum) override;
};

class CErgebnisViewDlg : public CDialogExt {
  DECLARE_DYNAMIC(CErgebnisViewDlg)

 public:
  enum { IDD = 6043 };
  // The caption is the translated "Ergebnis", no view, line index -1.
  explicit CErgebnisViewDlg(CWnd* pParent = nullptr);
  ~CErgebnisViewDlg() override;
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;
  // Maximised; the view of the kind fills the client area as child 123 and has the focus.
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy);

  // Set by the caller before DoModal.
  CString m_sCaption;
  int m_nAnsicht = 0;  // 0 installation assessment, 1 heating, 2 ventilation, 3 hot-water line
  int m_nStrang = -1;  // line index of kinds 1 to 3; -1 the first line

  // The hosted view (one of the four below); null until made.
  CKalmErgebnisView* m_pView = nullptr;
  CKalmAusfTbfView* m_pAusfTbfView = nullptr;
  CKalmHzErgebnisView* m_pHzView = nullptr;
  CKalmLuErgebnisView* m_pLuView = nullptr;
  CKalmTWErgebnisView* m_pTwView = nullptr;

  DECLARE_MESSAGE_MAP()
};
