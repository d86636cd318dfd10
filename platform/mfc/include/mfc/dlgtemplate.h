// Page, dialog and menu templates (docs/templates.md): the reader, the nominal layout of
// the controls in cells, and the templates embedded in each library as its resources.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/geometry.h"
#include "mfc/ui.h"
#include "win/types.h"

#define IDC_STATIC 0xFFFF

namespace kalm::ui {

enum class TemplateKind { Page, Dialog, PropertyPage };

struct TemplateControl {
  Kind kind = Kind::Static;
  UINT id = IDC_STATIC;
  CString label;
  DWORD style = 0;
  std::wstring group;  // radios
  CString className;  // custom placeholders
  CRect rect;  // nominal, in the page's coordinates
  bool fill = false;  // placed by the page's code
  bool maximize = false;
  int line = 0;  // where it was declared
  // Its cell, for a renderer that lays the template out itself: row (from 0) and column in
  // the grid of its page or group box, the columns it spans, the group box it stands in (an
  // index into controls, -1 for the page), a group box's own columns, whether `size` gave
  // its pixels and the characters `w` gave (0 for none).
  int row = 0;
  int col = 0;
  int span = 1;
  int box = -1;
  int boxCols = 0;
  bool sized = false;
  int chars = 0;
};

struct DialogTemplate {
  TemplateKind kind = TemplateKind::Page;
  UINT id = 0;
  CString caption;
  int cols = 1;
  CSize size;  // nominal
  std::vector<TemplateControl> controls;  // declaration order: creation, tab and radio order
  std::string file;
};

struct MenuItem {
  bool popup = false;
  bool separator = false;
  UINT id = 0;
  CString text;
  std::vector<MenuItem> items;  // a popup's
};

struct MenuTemplate {
  UINT id = 0;
  std::vector<MenuItem> items;
  std::string file;
};

struct TemplateFile {
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
};

struct TemplateError {
  std::string file;
  int line = 0;
  std::string message;
  // "file:line: message", as compilers write it.
  std::string ToString() const;
};

// Reads a whole file. All problems are collected; with any, out stays empty and false
// is answered.
bool ReadTemplates(std::string_view text, const std::string& fileName, TemplateFile& out,
                   std::vector<TemplateError>& errors);

// The embedded templates. The build's generated code registers each file's text for the
// library it is linked into (found from the address of one of its objects) and removes it
// when the library unloads.
void RegisterTemplateResource(const void* pAnchor, const char* fileName, const char* text);
void UnregisterTemplateResource(const void* pAnchor, const char* fileName);
// Templates given directly (tests, tools); RemoveTemplates drops all of a module's.
void AddTemplates(HINSTANCE hModule, TemplateFile file);
void RemoveTemplates(HINSTANCE hModule);

// The embedded bitmaps (PNG bytes, kept by the library that holds them), by resource id.
void RegisterBitmapResource(const void* pAnchor, UINT id, const char* png, std::size_t size);
void UnregisterBitmapResource(const void* pAnchor, UINT id);
// The PNG bytes of bitmap id, looked up as templates are; nullptr when no module has it.
const std::vector<unsigned char>* FindBitmapResource(UINT id);

// Looked up from the current resource handle along the chain of extension modules; nullptr
// when no module has it.
const DialogTemplate* FindDialogTemplate(UINT id);
const MenuTemplate* FindMenuTemplate(UINT id);

// Builds the template's controls as children of parent, in declaration order. Answers
// false when no module has the template.
bool CreateControlsFromTemplate(UINT templateId, CWnd* pParent);

}  // namespace kalm::ui
