// Views: CView paints through OnDraw with the caller's device; CFormView builds its
// controls from its template; CScrollView keeps a scroll position over a total size.
#pragma once

#include "mfc/wnd.h"

class CDocument;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView() = default;

  // The host calls it once after the window exists; the default runs OnUpdate.
  virtual void OnInitialUpdate();
  // The host's change notice; the default repaints.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // WM_PAINT's device (kalm::ui::Paint); nullptr when painted without one.
  virtual void OnDraw(CDC* pDC) = 0;
  CDocument* GetDocument() const { return nullptr; }

  void OnPaint();

 protected:
  DECLARE_MESSAGE_MAP()
};

#define MM_TEXT 1

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = CSize(), const SIZE& sizeLine = CSize());
  CSize GetTotalSize() const { return m_totalSize; }
  CPoint GetScrollPosition() const { return m_scrollPos; }
  // Kept within the total size less the client size.
  void ScrollToPosition(POINT pt);
  void OnDraw(CDC* pDC) override {}

 private:
  CSize m_totalSize;
  CPoint m_scrollPos;
};

class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)

 public:
  explicit CFormView(UINT nIDTemplate) : m_nIDHelp(nIDTemplate), m_lpszTemplateName(nIDTemplate) {}

  // A page window; its controls come from the template in WM_CREATE (OnCreate), which
  // fails (-1, and Create FALSE) when no module along the resource chain has it.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  // The default load exchange.
  void OnInitialUpdate() override;
  UINT GetTemplateId() const { return m_lpszTemplateName; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  UINT m_nIDHelp;

 protected:
  UINT m_lpszTemplateName;
  DECLARE_MESSAGE_MAP()
};
