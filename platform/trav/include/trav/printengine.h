// CPrintEngine: renders a print layout (docs/print-layout.md) from a print-data tree onto a
// device context. One engine per print topic or view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/geometry.h"
#include "win/types.h"

class CDC;
class CDataTree;
class CTranslationModule;

namespace kalm::trav {
struct PrintLayout;
// The project's font set (data/Kalm/Support/fonts.conf) for every text drawn from now on.
void UseProjectFonts();
}

class CPrintEngine {
 public:
  // A new engine whose layout texts pass through pTranslation (may be null; the caller
  // owns it and the engine).
  static CPrintEngine* newInstance(CTranslationModule* pTranslation);

  virtual ~CPrintEngine();
  CPrintEngine(const CPrintEngine&) = delete;
  CPrintEngine& operator=(const CPrintEngine&) = delete;

  CTranslationModule* GetTranslation() const noexcept { return m_pTranslation; }

  // Non-zero when the layout was read and accepted; a refused one leaves the engine with
  // no layout (GetLastError tells why). In data mode any path is accepted unread.
  int SetMaskFilePath(const CString& path);
  // The tree to render from (not owned) until another is set; drops an earlier snapshot.
  void SetDataPtr(CDataTree* pTree);
  // Takes a copy of the tree to render from, so the caller may empty or destroy its own.
  // Only -1 (the whole tree) is known; other values do nothing.
  void WriteTempFile(int what);
  void SetCurPage(int page);
  int GetCurPage() const noexcept { return m_nCurPage; }
  // The DC to draw on (not owned); null draws nothing.
  void SetEngineDC(CDC* pDC);
  // The paper in pixels at the DC's resolution, 96 dpi without a DC.
  CSize GetPaperSize() const;
  // Draws the current page with its top left at (x, y) in device units; nothing without
  // a DC, a layout or with a page out of range.
  void RenderPage(int x, int y);

  // The pages the layout makes from the data (at most kMaxPages); 0 without a layout.
  int GetPageCount() const;
  bool HasLayout() const noexcept { return m_pLayout != nullptr; }
  const CString& GetLastError() const noexcept { return m_strError; }
  const CString& GetLayoutPath() const noexcept { return m_strLayout; }
  // Pictures that could not be shown since the engine was made, one message each.
  const std::vector<CString>& GetWarnings() const noexcept { return m_Warnings; }

  // The tree the engine would render from: the copy WriteTempFile took, else the one set.
  const CDataTree* GetDataPtr() const { return Data(); }

  // Data mode, for the whole process: every engine accepts any layout path without reading
  // it and keeps no layout, so the variables a module writes can be read before its
  // layouts exist (kalm print --data). Nothing is drawn meanwhile.
  static void SetDataMode(bool on);
  static bool IsDataMode();

  // Pages one rendering produces at most.
  static constexpr int kMaxPages = 1000;

 protected:
  explicit CPrintEngine(CTranslationModule* pTranslation);

 private:
  struct PageRef;
  const CDataTree* Data() const;
  std::vector<PageRef> Pages() const;
  void Warn(const CString& text);

  CTranslationModule* m_pTranslation;
  std::unique_ptr<kalm::trav::PrintLayout> m_pLayout;
  CString m_strLayout;
  CString m_strError;
  CDataTree* m_pData = nullptr;
  std::unique_ptr<CDataTree> m_pSnapshot;
  CDC* m_pDC = nullptr;
  int m_nCurPage = 0;
  std::vector<CString> m_Warnings;
};
