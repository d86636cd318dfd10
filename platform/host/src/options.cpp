// The host's options sheet with the modules' settings pages.
#include "host/options.h"

#include "host/ausgabe.h"
#include "host_state.h"
#include "mfc/modulestate.h"

// Builds the options sheet from the registered settings pages and shows the first one that could
// be made. A page that fails is reported in the output pane and left out, and the others go on. Ok
// asks the pages in order and stops at the first refusal; the destructor takes the pages down
// before the sheet that holds them.
kalm::host::OptionsDialog::OptionsDialog() {
  m_Sheet.Create(L"HtOptionen", L"Optionen", WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0);
  for (const detail::KonfigPage& k : detail::GetState().konfigPages) {
    // Lives for one pass of the loop, so the page finds its module's resources and the old handle
    // returns even on continue.
    const detail::ResourcesOf resource(k.pClass);
    CObject* object = k.pClass != nullptr ? k.pClass->CreateObject() : nullptr;
    auto* page = object != nullptr && object->IsKindOf(RUNTIME_CLASS(CPropertyPage)) ? static_cast<CPropertyPage*>(object)
                                                                                     : nullptr;
    if (page == nullptr || !page->Create(&m_Sheet)) {
      // An object that is no page is deleted at once; a page whose Create failed is owned until
      // the end but never enters m_Pages.
      if (page == nullptr) delete object;
      else m_Owned.emplace_back(page);
      CString text;
      text.Format(L"Die Einstellungsseite %s kann nicht angezeigt werden.", detail::ClassName(k.pClass).GetString());
      CAusgabePage::PrintError(nullptr, 0, 0, text);
      continue;
    }
    m_Owned.emplace_back(page);
    m_Pages.push_back(page);
  }
  if (!m_Pages.empty()) {
    m_Pages.front()->ShowWindow(SW_SHOW);
    m_Pages.front()->OnSetActive();
  }
}

kalm::host::OptionsDialog::~OptionsDialog() {
  for (CPropertyPage* page : m_Pages) {
    if (page->GetSafeHwnd() != nullptr) page->DestroyWindow();
  }
  m_Owned.clear();
  if (m_Sheet.GetSafeHwnd() != nullptr) m_Sheet.DestroyWindow();
}

bool kalm::host::OptionsDialog::Ok() {
  for (CPropertyPage* page : m_Pages) {
    // Pages before the refusing one have already applied their values, and the later ones are not
    // asked.
    if (!page->OnApply()) return false;
  }
  return true;
}

void kalm::host::OptionsDialog::Cancel() {}

kalm::host::detail::ResourcesOf::ResourcesOf(const void* address) : previous_(AfxGetResourceHandle()) {
  // Without an owning module the current resource handle stays as it is.
  if (HMODULE owner = ModuleOfAddress(address)) AfxSetResourceHandle(owner);
}

kalm::host::detail::ResourcesOf::~ResourcesOf() { AfxSetResourceHandle(previous_); }
