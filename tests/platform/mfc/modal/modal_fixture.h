// A host frame with one page that logs every notice it gets, on the strict harness.
#pragma once

#include <string>
#include <vector>

#include "afxwin.h"
#include "mfc/driver/harness.h"

// "401:768": control id and notice code, as the page's log writes them.
inline std::string N(UINT id, UINT code) { return std::to_string(id) + ":" + std::to_string(static_cast<int>(code)); }

class LoggingPage : public CFormView {
 public:
  LoggingPage() : CFormView(9200) {}
  std::vector<std::string> log;
  // EN_KILLFOCUS of 401 fails its check: a message, the focus back.
  bool failCheck401 = false;
  int loads = 0;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    log.push_back(N(id, code));
    if (id == 401 && code == EN_KILLFOCUS && failCheck401) {
      AfxMessageBox(L"Bitte geben Sie eine Zahl ein.");
      GetDlgItem(401)->SetFocus();
    }
    return CFormView::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    log.push_back(N(static_cast<UINT>(hdr->idFrom), hdr->code));
    return CFormView::OnNotify(wParam, lParam, pResult);
  }
  void DoDataExchange(CDataExchange*) override { ++loads; }
};

class ModalTest : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    ASSERT_TRUE(frame.Create(nullptr, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 416, 200), &frame, 1));
  }
  CWnd frame;
  LoggingPage page;
};
