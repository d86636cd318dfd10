// CHtExtensionModule: the host's defaults for a module object's operations.
#include "host/module.h"

// Gives each operation of a module object a neutral default, so a module overrides just what it
// needs: the start-up calls do nothing, the limit check passes, commands are not handled and index
// queries give -1.
void CHtExtensionModule::ReservedVirtual0() {}
bool CHtExtensionModule::ReservedVirtual1() { return true; }
void CHtExtensionModule::InitDruckThemen() {}
void CHtExtensionModule::InitModule() {}
void CHtExtensionModule::ActivateModul(CProjekt*, bool) {}
bool CHtExtensionModule::checkGrenzen() { return true; }
void CHtExtensionModule::ReservedVirtual6() {}
bool CHtExtensionModule::ReservedVirtual7() { return false; }
bool CHtExtensionModule::ReservedVirtual8() { return false; }

// The caller's string is overwritten in either case, so an id other than the module's own leaves
// it empty, not unchanged. The returned reference is that same string.
CString& CHtExtensionModule::GetModulName(CString& out, int modulId) {
  out = modulId == m_nModulId ? m_strLangName : CString();
  return out;
}

bool CHtExtensionModule::ReservedVirtual10() { return false; }
BOOL CHtExtensionModule::GetStListeDaten(CStringArray&) { return FALSE; }
BOOL CHtExtensionModule::command(UINT) { return FALSE; }
int CHtExtensionModule::getIconIndex(int) { return -1; }
void CHtExtensionModule::LoadKataloge() {}
int CHtExtensionModule::ReservedVirtual15(const CString&, const CString&) { return -1; }
bool CHtExtensionModule::ReservedVirtual16() { return false; }
bool CHtExtensionModule::ReservedVirtual17(bool flag) { return !flag; }
