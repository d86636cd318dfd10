// CWndFrm: a child window that keeps what lies beneath it and draws a red frame three
// pixels wide along its inside edge (the hover mark over the installation diagram).
#pragma once

#include "afxwin.h"

class CWndFrm : public CWnd {
 public:
  CWndFrm() = default;

  void OnPaint();

 protected:
  DECLARE_MESSAGE_MAP()
};
