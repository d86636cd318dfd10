// CKalmExtensionModule: the object through which the host drives the module, and the
// module's fixed ids and keys towards the host.
#pragma once

#include "QHTBase.h"
#include "mfc/gdiobj.h"
#include "frame/projekt_root.h"

// The module's id towards the host.
inline constexpr int kKalmModulId = 32;
// Identification keys: of the extensions, and the node names of project and variant.
inline constexpr const wchar_t* kKennungHTElex = L"Kalm";
inline constexpr const wchar_t* kKennungGebElex = L"KalmProjekt";
inline constexpr const wchar_t* kKennungProjektItem = L"KalmProjekt";
inline constexpr const wchar_t* kKennungVariante = L"Kalm";

// Bitmap resources of the module: its picture and its tree icons.
inline constexpr UINT kIdbModulBild = 9616;
inline constexpr UINT kIdbTreeIcons = 9617;

// The unnamed slots keep the host base's answers, which are the ones the module gives.
class CKalmExtensionModule : public CHtExtensionModule {
 public:
  // 2: the root topic and its 27 children (druckthemen.cpp).
  void InitDruckThemen() override;
  // 3: extensions, workbench tree, module item, pages, settings page, child classes, tree
  // icons and the window bulk-edit callbacks, in this order.
  void InitModule() override;
  // 4: with bAktivieren, the catalogues and the current building's certificate project.
  void ActivateModul(CProjekt* pProjekt, bool bAktivieren) override;
  // 9: "GEG/Kalm" translated for the module's id, else an empty text.
  CString& GetModulName(CString& out, int modulId) override;
  // 14: builds the catalogues once, under the wait cursor.
  void LoadKataloge() override;

  CKalmProjektRoot m_Root;
  CBitmap m_WorkBenchBild;
  CBitmap m_ModulBild;
  CBitmap m_TreeIcons;
};

// The one module object (entry.cpp).
extern CKalmExtensionModule myExtensionModule;
