// CQuoformView: the host's form view every module page derives from. By-id calls on the
// template's controls, docked controls laid out on WM_SIZE, and a painting hook after the
// default painting.
#pragma once

#include <map>

#include "mfc/view.h"

class CQuoformView : public CFormView {
  DECLARE_DYNAMIC(CQuoformView)

 public:
  explicit CQuoformView(UINT nIDTemplate);
  ~CQuoformView() override;

  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  // The load exchange.
  void OnInitialUpdate() override;
  // The host changed the project: the load exchange.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // On a control of the template; an id it lacks changes nothing and is recorded as a
  // template fault (kalm::host::GetRecords().templateFaults). TRUE when the control is there.
  BOOL EnableDlgItem(int nID, bool bEnable);
  BOOL ShowDlgItem(int nID, bool bShow);
  BOOL SetReadOnly(int nID, bool bReadOnly);

  // The painting hook: called after the default painting with the paint device.
  virtual void doDraw(CDC* pDC);

  // Docking modes the host lays out on WM_SIZE; other modes are kept, not laid out.
  static constexpr int kDockLinks = 11;        // left, full height, its own width
  static constexpr int kDockObenRechts = 5;    // right of the left ones, at the top, its own height
  static constexpr int kDockUntenRechts = 12;  // right of the left ones, below the top ones, to the bottom
  void setDockedCtrlId(int nID, int nMode);
  int GetDockMode(int nID) const;

  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnSize(UINT nType, int cx, int cy);

 protected:
  void OnDraw(CDC* pDC) override;
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* TemplateItem(int nID, const wchar_t* call);
  void LayoutDocked(int cx, int cy);

  std::map<int, int> m_DockModes;  // control id -> mode, in id order
};
