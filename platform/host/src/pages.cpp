// The page manager: which pages an element shows, activation, the active page's host
// requests and commands, and switches asked for while a page's handler runs.
#include "host/pages.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "host/ausgabe.h"
#include "host/functions.h"
#include "host/project.h"
#include "host/quoformview.h"
#include "host_state.h"
#include "mfc/input.h"
#include "mfc/ui.h"
#include "mfc/wnd.h"

using namespace kalm::host;

namespace {

// Posted to the frame: run the switches asked for outside any call of the manager.
constexpr UINT kMsgSwitch = WM_USER + 0x7280;
constexpr UINT kPageId = 0xE900;

class CPageFrame : public CWnd {
 public:
  LRESULT OnSwitch(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

struct Pending {
  bool reevaluate = false;     // a page's visibility changed
  std::optional<int> pin;      // htSelectProElement: element number
  int moduleId = 0;
  int seite = 0;
};

struct Manager {
  std::unique_ptr<CPageFrame> frame;
  std::map<const CRuntimeClass*, std::unique_ptr<CQuoformView>> views;
  std::map<const CRuntimeClass*, bool> failed;  // could not be made: left out
  CProElement* element = nullptr;
  const CRuntimeClass* active = nullptr;
  int depth = 0;
  Pending pending;
};

// Never destroyed: its windows would outlive the window table at exit.
Manager& M() {
  static Manager* m = new Manager;
  return *m;
}

// Counts the manager's own calls; the switches asked for inside run when the outermost returns.
class Scope {
 public:
  Scope() { ++M().depth; }
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

void RunPending();

Scope::~Scope() {
  if (--M().depth == 0) RunPending();
}

bool Shown(const CRuntimeClass* c) {
  const auto& shown = detail::GetState().viewShown;
  auto it = shown.find(c);
  return it == shown.end() || it->second;
}

int ElementType(const CProElement* e) { return e != nullptr ? e->GetEleTyp() : -1; }

std::vector<const detail::ViewPage*> PagesOf(int eleTyp) {
  std::vector<const detail::ViewPage*> pages;
  for (const auto& v : detail::GetState().views) {
    if (v.param.m_nEleTyp == eleTyp && v.param.m_pViewClass != nullptr) pages.push_back(&v);
  }
  return pages;
}

bool Usable(const CRuntimeClass* c) { return Shown(c) && !M().failed.count(c); }

CQuoformView* ViewOf(const CRuntimeClass* c) {
  auto it = M().views.find(c);
  return it != M().views.end() ? it->second.get() : nullptr;
}

// Makes the page of that class: null when the class cannot be made or is no host view,
// which is named in the output pane once and leaves the page out.
CQuoformView* MakeView(CRuntimeClass* c, bool& made) {
  made = false;
  if (CQuoformView* v = ViewOf(c)) return v;
  const CString name = detail::ClassName(c);
  CObject* object = c->CreateObject();
  CQuoformView* view = object != nullptr && object->IsKindOf(RUNTIME_CLASS(CQuoformView))
                           ? static_cast<CQuoformView*>(object)
                           : nullptr;
  if (view == nullptr) {
    delete object;
    M().failed[c] = true;
    CString text;
    text.Format(L"Die Seite %s kann nicht angezeigt werden: die Klasse ist keine Eingabeseite.", name.GetString());
    CAusgabePage::PrintError(nullptr, 0, 0, text);
    return nullptr;
  }
  std::unique_ptr<CQuoformView> owned(view);
  const detail::ResourcesOf resource(c);
  CRect client;
  PageFrame()->GetClientRect(client);
  if (!owned->Create(nullptr, name, WS_CHILD, client, PageFrame(), kPageId)) {
    M().failed[c] = true;
    CString text;
    text.Format(L"Die Seite %s kann nicht angezeigt werden: ihre Vorlage fehlt.", name.GetString());
    CAusgabePage::PrintError(nullptr, 0, 0, text);
    return nullptr;
  }
  view = owned.get();
  M().views[c] = std::move(owned);
  made = true;
  view->OnInitialUpdate();
  return view;
}

// Focus out of the active page first: a check that keeps it there refuses the switch.
bool LeaveActive() {
  CQuoformView* old = ViewOf(M().active);
  if (old == nullptr || old->m_hWnd == nullptr) return true;
  const HWND focus = kalm::ui::GetFocusWindow();
  if (focus != nullptr && kalm::ui::PageOf(focus) == old->m_hWnd) {
    PageFrame()->SetFocus();
    const HWND now = kalm::ui::GetFocusWindow();
    if (now != nullptr && kalm::ui::PageOf(now) == old->m_hWnd) return false;
  }
  return true;
}

bool Activate(CRuntimeClass* c) {
  Scope scope;
  if (c == nullptr || !Usable(c)) return false;
  CQuoformView* old = ViewOf(M().active);
  if (old != nullptr && old->m_hWnd == nullptr) old = nullptr;
  // The focus leaves first, before a new page is made: a check that keeps it refuses.
  if (c != M().active && !LeaveActive()) return false;
  bool made = false;
  CQuoformView* view = MakeView(c, made);
  if (view == nullptr) return false;
  if (!kalm::ui::Activate(old, view, made)) return false;
  M().active = c;
  return true;
}

// The first shown page that can be made; a refused switch ends the search (the active
// page stays). False when no page could be activated.
bool ActivateFirstShown(int eleTyp) {
  for (const auto* p : PagesOf(eleTyp)) {
    CRuntimeClass* c = p->param.m_pViewClass;
    if (!Usable(c)) continue;
    if (Activate(c)) return true;
    if (!M().failed.count(c)) return false;  // refused, not left out
  }
  return false;
}

void HideActive() {
  if (CQuoformView* old = ViewOf(M().active); old != nullptr && old->m_hWnd != nullptr) {
    old->SendMessage(WM_SHOWWINDOW, FALSE, 0);
    old->ShowWindow(SW_HIDE);
  }
  M().active = nullptr;
}

// The active page stays while it is shown for the element's type; else the first shown.
void ShowPagesOf(CProElement* element) {
  Scope scope;
  const int eleTyp = ElementType(element);
  bool keep = false;
  for (const auto* p : PagesOf(eleTyp)) keep = keep || (p->param.m_pViewClass == M().active && Usable(M().active));
  if (keep) {
    Activate(const_cast<CRuntimeClass*>(M().active));
    return;
  }
  if (!ActivateFirstShown(eleTyp) && !(M().active != nullptr && Usable(M().active))) HideActive();
}

void RunPending() {
  Manager& m = M();
  while (m.pending.reevaluate || m.pending.pin) {
    Pending p = m.pending;
    m.pending = Pending();
    if (p.pin) {
      CProElement* element = htPrj()->GetPinel(*p.pin);
      if (element == nullptr) continue;  // recorded by htSelectProElement already
      SelectElement(element);
      int index = 0;
      for (const auto* page : PagesOf(ElementType(element))) {
        if (page->param.m_nModulId != p.moduleId) continue;
        if (index++ == p.seite) {
          Activate(page->param.m_pViewClass);
          break;
        }
      }
    } else if (m.element != nullptr && !(m.active != nullptr && Usable(m.active))) {
      // Only a hidden active page (or none) moves; a shown one is left as it is.
      ShowPagesOf(m.element);
    }
  }
}

void Request() {
  if (M().depth > 0) return;  // runs when the manager's call returns
  PageFrame()->PostMessage(kMsgSwitch, 0, 0);
}

BEGIN_MESSAGE_MAP(CPageFrame, CWnd)
  ON_MESSAGE(kMsgSwitch, OnSwitch)
END_MESSAGE_MAP()

LRESULT CPageFrame::OnSwitch(WPARAM, LPARAM) {
  Scope scope;
  return 0;
}

}  // namespace

namespace kalm::host::detail {

// htShowProEleView: a hidden active page, or a shown one while none is, asks for a switch.
void PageVisibilityChanged() {
  if (M().element == nullptr) return;
  M().pending.reevaluate = true;
  Request();
}

void PageSelectionRequested(int pin, int moduleId, int seite) {
  M().pending.pin = pin;
  M().pending.moduleId = moduleId;
  M().pending.seite = seite;
  Request();
}

}  // namespace kalm::host::detail

CWnd* kalm::host::PageFrame() {
  Manager& m = M();
  if (!m.frame || m.frame->m_hWnd == nullptr) {
    m.frame = std::make_unique<CPageFrame>();
    m.frame->Create(L"HtPageFrame", L"Seiten", WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
  }
  return m.frame.get();
}

void kalm::host::SelectElement(CProElement* element) {
  Scope scope;
  SetCurrentPinel(element);
  M().element = element;
  if (element == nullptr) {
    HideActive();
    return;
  }
  ShowPagesOf(element);
}

std::vector<PageInfo> kalm::host::CurrentPages() {
  std::vector<PageInfo> pages;
  if (M().element == nullptr) return pages;
  for (const auto* p : PagesOf(ElementType(M().element))) {
    if (M().failed.count(p->param.m_pViewClass)) continue;
    pages.push_back({p->param.m_strTitel, p->param.m_pViewClass, p->param.m_nModulId, ViewOf(p->param.m_pViewClass),
                     Shown(p->param.m_pViewClass)});
  }
  return pages;
}

std::vector<CString> kalm::host::ShownPageTitles() {
  std::vector<CString> titles;
  for (const PageInfo& p : CurrentPages()) {
    if (p.shown) titles.push_back(p.title);
  }
  return titles;
}

CQuoformView* kalm::host::ActivePage() { return ViewOf(M().active); }

bool kalm::host::ActivatePage(CRuntimeClass* viewClass) {
  if (M().element == nullptr) return false;
  for (const auto* p : PagesOf(ElementType(M().element))) {
    if (p->param.m_pViewClass == viewClass) return Activate(viewClass);
  }
  return false;
}

bool kalm::host::ActivatePage(const CString& title) {
  for (const PageInfo& p : CurrentPages()) {
    if (p.title == title) return ActivatePage(p.viewClass);
  }
  return false;
}

void kalm::host::ProjectChangedByHost() {
  Scope scope;
  for (auto& [c, view] : M().views) {
    if (view->m_hWnd != nullptr) view->OnUpdate(nullptr, 0, nullptr);
  }
}

LRESULT kalm::host::RequestHelp(UINT message, int controlId, CHtHelpRecord& record) {
  Scope scope;
  CQuoformView* view = ActivePage();
  if (view == nullptr || view->m_hWnd == nullptr) return 0;
  const LRESULT result =
      view->SendMessage(message, static_cast<WPARAM>(controlId), reinterpret_cast<LPARAM>(&record));
  detail::GetState().records.helpAnswers.push_back({message, controlId, record.m_strText, result});
  return result;
}

bool kalm::host::InvokeHostCommand(UINT id) {
  Scope scope;
  CQuoformView* view = ActivePage();
  if (view == nullptr || view->m_hWnd == nullptr) return false;
  return kalm::ui::InvokeCommand(view, id);
}

bool kalm::host::QueryHostCommand(UINT id) {
  Scope scope;
  CQuoformView* view = ActivePage();
  if (view == nullptr || view->m_hWnd == nullptr) return false;
  CCmdUI ui;
  ui.m_nID = id;
  ui.DoUpdate(view, TRUE);
  return ui.m_bEnabled;
}

void kalm::host::ClosePages() {
  Manager& m = M();
  m.active = nullptr;
  m.element = nullptr;
  m.pending = Pending();
  // Destroy the windows first: a page's WM_DESTROY may still ask for other pages.
  for (auto& [c, view] : m.views) {
    if (view->m_hWnd != nullptr) view->DestroyWindow();
  }
  m.views.clear();
  m.failed.clear();
}
