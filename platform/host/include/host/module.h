// The module side of the host: CHtExtensionModule (the object a module's QuorelHTFunc10
// answers), its module item CHtModuleItem, the page record proEleViewParam, and loading
// and unloading a module.
#pragma once

#include <string>
#include <vector>

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "mfc/object.h"
#include "win/types.h"

class CBitmap;
class CHtExtensionModule;
class CProElement;
class CProjekt;

// What a module tells the host about itself (htDefHtModule). The host keeps a pointer to
// the module's own item and switches it active.
class CHtModuleItem {
 public:
  CHtModuleItem() = default;
  CHtModuleItem(const CHtModuleItem&) = delete;
  CHtModuleItem& operator=(const CHtModuleItem&) = delete;

  // Non-zero while the module is switched on in the current project.
  int getIsAktiv() const noexcept { return m_nAktiv; }
  void setIsAktiv(int aktiv) noexcept { m_nAktiv = aktiv; }
  // Non-zero once the current project holds data of the module.
  void setHatDaten(int hatDaten) noexcept { m_nHatDaten = hatDaten; }
  int getHatDaten() const noexcept { return m_nHatDaten; }
  // The module's summary after a calculation: two parallel columns the host shows.
  CStringList& GetListeLinks() noexcept { return m_ListeLinks; }
  CStringList& GetListeRechts() noexcept { return m_ListeRechts; }

  CString m_strTitel;
  CString m_strKurzname;
  int m_nModulId = 0;
  CProElement* m_pRoot = nullptr;
  CHtExtensionModule* m_pModul = nullptr;
  CBitmap* m_pBild = nullptr;

 private:
  int m_nAktiv = 0;
  int m_nHatDaten = 0;
  CStringList m_ListeLinks;
  CStringList m_ListeRechts;
};

// One input page of a module (CProjekt::DefProElementAssistentView), in its field order.
struct proEleViewParam {
  int m_nModulId = 0;
  int m_nEleTyp = 0;  // the element type whose pages it belongs to
  int m_nReserviert = 0;
  CString m_strTitel;
  CString m_strTitel2;
  CRuntimeClass* m_pViewClass = nullptr;
};

// The base of a module's object. The host drives the module through these operations.
class CHtExtensionModule {
 public:
  CHtExtensionModule() = default;
  CHtExtensionModule(const CHtExtensionModule&) = delete;
  CHtExtensionModule& operator=(const CHtExtensionModule&) = delete;
  virtual ~CHtExtensionModule() = default;

  // The operations in slot order. Unnamed slots answer the values noted.
  // 0: no effect; 1: true.
  virtual void ReservedVirtual0();
  virtual bool ReservedVirtual1();
  // 2: registers the module's print topics (CDruckenDlg::AddThema).
  virtual void InitDruckThemen();
  // 3: registers element classes, pages, trees and the module item.
  virtual void InitModule();
  // 4: switches the module on (bAktivieren) for the project.
  virtual void ActivateModul(CProjekt* pProjekt, bool bAktivieren);
  // 5: the host's default: true.
  virtual bool checkGrenzen();
  // 6: no effect; 7, 8: false.
  virtual void ReservedVirtual6();
  virtual bool ReservedVirtual7();
  virtual bool ReservedVirtual8();
  // 9: the long name for the module's own id, else an empty text; returns out.
  virtual CString& GetModulName(CString& out, int modulId);
  // 10: false.
  virtual bool ReservedVirtual10();
  // 11-13: the host's defaults: FALSE, FALSE, -1.
  virtual BOOL GetStListeDaten(CStringArray& daten);
  virtual BOOL command(UINT nID);
  virtual int getIconIndex(int eleTyp);
  // 14: builds the module's catalogues.
  virtual void LoadKataloge();
  // 15: -1; 16: false; 17: the negation of the flag.
  virtual int ReservedVirtual15(const CString& text1, const CString& text2);
  virtual bool ReservedVirtual16();
  virtual bool ReservedVirtual17(bool flag);

  // The fields, in their order.
  int m_nModulId = 0;
  int m_nHostWert = 0;
  CString m_strLangName;
  int m_nReserviert1 = 0;
  CHtModuleItem m_ModulItem;
  int m_nReserviert2 = 0;
  int m_bGestartet = 0;
};

// A module's exported entry, extern "C".
using QuorelHTFunc10Proc = CHtExtensionModule* (*)();

namespace kalm::host {

// The exported entry every module must have.
inline constexpr const char* kModulEinstieg = "QuorelHTFunc10";

enum class LoadStatus {
  Loaded,          // the module object is there (and driven when asked)
  CannotLoad,      // LoadLibrary failed
  NoEntry,         // loaded, but without QuorelHTFunc10: unloaded again
  NoModuleObject,  // QuorelHTFunc10 answered null: unloaded again
};

struct LoadResult {
  LoadStatus status = LoadStatus::CannotLoad;
  CHtExtensionModule* module = nullptr;
  HMODULE handle = nullptr;
  CString message;  // why it failed, naming the module (and the entry)
};

// Loads the module (LoadLibraryW, which runs its DllMain), calls QuorelHTFunc10 and, with
// drive set, InitModule, InitDruckThemen, LoadKataloge and ActivateModul(htPrj(), true).
// Loading a module that is loaded already answers it again; it is driven only once.
LoadResult LoadModule(const CString& path, bool drive = true);

// Drops every pointer the host keeps into the module (its registrations, print topics,
// module item, callbacks, and the module's extensions and elements in the current
// project, whose nodes are kept so that saving loses nothing), then FreeLibrary. False
// when the module is not loaded.
bool UnloadModule(CHtExtensionModule* module);
void UnloadAllModules();

std::vector<CHtExtensionModule*> LoadedModules();

// The module a host program loads without --module: libKalm.so beside the program, or in
// ../lib when installed (the first that exists; else the one beside the program).
std::string DefaultModulePath();

// The loaded module whose code or data holds the address, or null (the host, the
// program and other libraries).
HMODULE ModuleOfAddress(const void* address);

}  // namespace kalm::host
