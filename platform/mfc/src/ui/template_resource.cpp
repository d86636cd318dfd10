// The templates each library carries, looked up along the resource chain, and the
// controls built from one.
#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <memory>

#include "mfc/dlgtemplate.h"
#include "mfc/modulestate.h"
#include "ui_internal.h"

namespace kalm::ui {
namespace {

// Keeps dialog templates, menu templates and bitmap bytes per module, and builds a dialog's
// controls from them. Registration turns an anchor address into the handle of the library that
// contains it and files the data there. Lookups walk the modules in the order
// ResourceSearchOrder() gives and stop at the first match, so an earlier module overrides a later
// one with the same id. The pointers they return lead into the stored data and last until it is
// replaced or removed.
struct Registered {
  std::string fileName;
  TemplateFile file;
};

// Each file sits behind a unique_ptr, so a template's address stays put while the vector grows and
// found pointers survive later registrations.
std::map<HINSTANCE, std::vector<std::unique_ptr<Registered>>>& registry() {
  static std::map<HINSTANCE, std::vector<std::unique_ptr<Registered>>> r;
  return r;
}

// The handle is the library's load address as dladdr reports it; a null or unknown address gives
// the null handle.
HINSTANCE ModuleOf(const void* pAnchor) {
  Dl_info info{};
  if (!pAnchor || dladdr(pAnchor, &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

// Pick must return a reference into the file: with a copy, the returned pointer would outlive the
// vector it points into.
template <class T, class Pick>
const T* Find(UINT id, Pick pick) {
  for (HINSTANCE h : kalm::mfc::ResourceSearchOrder()) {
    auto it = registry().find(h);
    if (it == registry().end()) continue;
    for (const auto& reg : it->second)
      for (const T& t : pick(reg->file))
        if (t.id == id) return &t;
  }
  return nullptr;
}

std::map<HINSTANCE, std::map<UINT, std::vector<unsigned char>>>& bitmaps() {
  static std::map<HINSTANCE, std::map<UINT, std::vector<unsigned char>>> b;
  return b;
}

}  // namespace

void RegisterBitmapResource(const void* pAnchor, UINT id, const char* png, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(png);
  // Copies the bytes, and replaces those stored earlier under the same module and id.
  bitmaps()[ModuleOf(pAnchor)][id].assign(bytes, bytes + size);
}

void UnregisterBitmapResource(const void* pAnchor, UINT id) {
  auto it = bitmaps().find(ModuleOf(pAnchor));
  if (it == bitmaps().end()) return;
  it->second.erase(id);
  if (it->second.empty()) bitmaps().erase(it);
}

const std::vector<unsigned char>* FindBitmapResource(UINT id) {
  for (HINSTANCE h : kalm::mfc::ResourceSearchOrder()) {
    auto it = bitmaps().find(h);
    if (it == bitmaps().end()) continue;
    if (auto b = it->second.find(id); b != it->second.end()) return &b->second;
  }
  return nullptr;
}

void RegisterTemplateResource(const void* pAnchor, const char* fileName, const char* text) {
  TemplateFile file;
  std::vector<TemplateError> errors;
  // The build read this text already; a failure here means a mismatched build.
  if (!ReadTemplates(text, fileName, file, errors)) {
    for (const TemplateError& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    return;
  }
  registry()[ModuleOf(pAnchor)].push_back(std::make_unique<Registered>(Registered{fileName, std::move(file)}));
}

void UnregisterTemplateResource(const void* pAnchor, const char* fileName) {
  auto it = registry().find(ModuleOf(pAnchor));
  if (it == registry().end()) return;
  std::erase_if(it->second, [&](const auto& reg) { return reg->fileName == fileName; });
  if (it->second.empty()) registry().erase(it);
}

void AddTemplates(HINSTANCE hModule, TemplateFile file) {
  registry()[hModule].push_back(std::make_unique<Registered>(Registered{std::string(), std::move(file)}));
}

// Drops the module's whole list, including files registered through an anchor.
void RemoveTemplates(HINSTANCE hModule) { registry().erase(hModule); }

const DialogTemplate* FindDialogTemplate(UINT id) {
  return Find<DialogTemplate>(id, [](const TemplateFile& f) -> const std::vector<DialogTemplate>& { return f.dialogs; });
}

const MenuTemplate* FindMenuTemplate(UINT id) {
  return Find<MenuTemplate>(id, [](const TemplateFile& f) -> const std::vector<MenuTemplate>& { return f.menus; });
}

bool CreateControlsFromTemplate(UINT templateId, CWnd* pParent) {
  const DialogTemplate* t = FindDialogTemplate(templateId);
  if (!t || !pParent || !pParent->IsWindow()) return false;
  const HWND parent = pParent->m_hWnd;
  const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (WindowState* p = detail::Mutable(parent)) {
    p->templateId = templateId;
    p->font = font;
    // Only an empty rectangle takes the template's size: one at (10, 20) with a 200 x 100 template
    // becomes (10, 20, 210, 120).
    if (p->rect.IsRectEmpty()) p->rect = CRect(p->rect.TopLeft(), t->size);
    if (p->text.IsEmpty() && !t->caption.IsEmpty()) p->text = t->caption;
  }
  for (std::size_t i = 0; i < t->controls.size(); ++i) {
    const TemplateControl& c = t->controls[i];
    // Lists show no label; an edit's label is its first text.
    const bool labelled = c.kind != Kind::Combo && c.kind != Kind::ListBox;
    // No owner is passed, so the control starts unbound; SubclassDlgItem can bind an object later,
    // and until then TargetOf supplies a wrapper.
    const HWND h = detail::NewWindow(c.kind, c.id, c.style, labelled ? c.label : CString(), c.rect, parent,
                                     c.className, nullptr);
    WindowState* s = detail::Mutable(h);
    s->group = c.group;
    s->font = font;
    s->templateIndex = static_cast<int>(i);
  }
  return true;
}

}  // namespace kalm::ui
