// Dialogs on the window model: DoModal builds the window from its template, initialises
// it and hands it to the modal runner (mfc/modal.h); property pages answer the save.
#pragma once

#include "mfc/modal.h"
#include "mfc/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
      : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

  // The template from the current resource module, OnInitDialog, the run, the window
  // destroyed; answers the EndDialog code, -1 without a template. An exception leaving a
  // handler ends the run (windows gone, focus and resource handle back) and goes on.
  virtual INT_PTR DoModal();
  // Takes effect when the running handler returns.
  void EndDialog(int nResult);
  // Default: the load exchange; TRUE puts the focus on the first tab stop.
  virtual BOOL OnInitDialog();
  // Save, then end with IDOK only when the save passed.
  virtual void OnOK();
  virtual void OnCancel();

  // The focus to the next or previous tab stop, or to a control.
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);

  UINT GetTemplateId() const { return m_nIDTemplate; }
  CWnd* GetOwner() const { return m_pParentWnd; }
  // Inside the run, until EndDialog took effect.
  bool IsRunning() const { return m_bRunning && !m_bEnded; }
  bool IsEnded() const { return m_bEnded; }
  INT_PTR GetResult() const { return m_nResult; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  UINT m_nIDHelp = 0;

 protected:
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;
  // Builds the window and its controls and runs OnInitDialog; false without a template.
  bool CreateFromTemplate(kalm::ui::Kind kind, CWnd* pParent);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT OnInitDialogMessage(WPARAM, LPARAM);
  // EndDialog takes effect: the window hides and the runner is told.
  void EndNow();
  bool m_bRunning = false;
  bool m_bEnded = false;
  INT_PTR m_nResult = -1;
  int m_nDepth = 0;  // handlers of this dialog under way
};

// A page of a property sheet: the sheet (the host's options) creates it as its child.
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0) : CDialog(nIDTemplate) {}
  // The page window in the sheet, hidden until shown; OnInitDialog runs.
  BOOL Create(CWnd* pSheet);
  // Leaving the page and applying both answer the save.
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual BOOL OnSetActive() { return TRUE; }
  void SetModified(BOOL bChanged = TRUE) { m_bModified = bChanged != FALSE; }
  bool IsModified() const { return m_bModified; }

 private:
  bool m_bModified = false;
};

class CMFCPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CMFCPropertyPage)

 public:
  using CPropertyPage::CPropertyPage;
};
