// The module's entry: the module-wide values and the objects built when the library is
// loaded, here in one translation unit so that they are built in this order and destroyed
// in reverse; and QuorelHTFunc10, through which the host gets the module object.
#include "calc/lu_erzeuger.h"
#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "catalogues/vdi_import.h"
#include "frame/app.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"

HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;
CTranslationModule* g_pTranslation = nullptr;
int g_nIconOffset = 0;
bool g_bKatalogeGeladen = false;
CDynLinkLibrary* g_pDynLinkLibrary = nullptr;
AFX_EXTENSION_MODULE g_KalmExtensionState;
bool g_bVdiVeraltetGemeldet = false;

// The start-up objects, in their order. Containers of catalogues not built yet join
// this list where their place is when they come.
const COleDateTime g_StromFpDatum2010(2010, 1, 31, 0, 0, 0);
const COleDateTime g_StromFpDatum2016(2016, 1, 1, 0, 0, 0);
CKALMApp theApp;
CKalmExtensionModule myExtensionModule;
CKalmErzeugerGruppen g_ErzeugerGruppen;
CKalmSpeicherGruppen g_SpeicherGruppen;
CKalmSolarGruppen g_SolarGruppen;
CArray<CWaermeuebergabeSystem, const CWaermeuebergabeSystem&> g_UebergabeSysteme;
CKalmPrItemListe g_ThermostatGruppen;
CArray<CluErzeuger*, CluErzeuger*> g_LuErzeuger;
CLuErzeugerWahlItem g_LuErzeugerWahlRoot;
const COleDateTime g_RegelwerkDatum2014(2014, 5, 1, 0, 0, 0);
const COleDateTime g_RegelwerkDatum2016(2016, 1, 1, 0, 0, 0);
const COleDateTime g_RegelwerkDatumGeg2020(2020, 11, 1, 0, 0, 0);

namespace {

// The record is made once, also when two threads ask at once; AfxTermExtensionModule in
// CKALMApp::ExitInstance deletes it.
CDynLinkLibrary* ErsteDynLinkLibrary() {
  static CDynLinkLibrary* const record = new CDynLinkLibrary(g_KalmExtensionState, FALSE);
  return record;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) CHtExtensionModule* QuorelHTFunc10() {
  myExtensionModule.m_bGestartet = 1;
  myExtensionModule.m_nModulId = kKalmModulId;
  AfxInitExtensionModule(g_KalmExtensionState, g_hInstance);
  g_pDynLinkLibrary = ErsteDynLinkLibrary();
  g_hResource = g_hInstance;
  return &myExtensionModule;
}
