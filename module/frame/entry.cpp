// The module's entry: the module-wide values and the objects built when the library is
// loaded, here in one translation unit so that they are built in this order and destroyed
// in reverse; and QuorelHTFunc10, through which the host gets the module object.
#include "calc/lu_erzeuger.h"
#include "calc/uebergabesystem.h"
#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "catalogues/vdi_import.h"
#include "catalogues/din_faktoren.h"
#include "catalogues/einstrahlung.h"
#include "catalogues/solar_katalog.h"
#include "catalogues/tw_verteilung.h"
#include <cstring>

#include "consumption/klima_import.h"
#include "consumption/verbrauch_ausgabe.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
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
CInterpolationGrid g_SolarOrientationGrid;
sTwVerteilungTabellen g_TwVerteilungTabellen;
CInterpolationTable g_DinTable1dA;
CInterpolationGrid g_FDeltaThetaGrid;
CArray<CWaermeuebergabeSystem, const CWaermeuebergabeSystem&> g_UebergabeSysteme;
CKalmPrItemListe g_ThermostatGruppen;
CArray<CluErzeuger*, CluErzeuger*> g_LuErzeuger;
CLuErzeugerWahlItem g_LuErzeugerWahlRoot;
// A process that uses the module without its library exit (a program linked against it)
// never runs ExitInstance; destroyed before the containers above, this frees what
// ExitInstance would have. After ExitInstance it finds them empty.
struct CKatalogRest {
  ~CKatalogRest() { FreeExitKataloge(); }
} g_KatalogRest;
CInterpolationTable g_IrradianceTables2014[kEinstrahlungTabellen];
CInterpolationTable g_IrradianceTables2009[kEinstrahlungTabellen];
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

// The consumption page's climate-factor import for a host without the page (kalm
// import-climate): 0 the file was written, 1 writing it failed, 2 refused or not done.
extern "C" __attribute__((visibility("default"))) int KalmImportKlimafaktoren() {
  return static_cast<int>(KlimafaktorenImportieren());
}

// The consumption block of kalm calc (consumption/verbrauch_export.h).
extern "C" __attribute__((visibility("default"))) int KalmVerbrauchErgebnis(int index, int* vollstaendig, char* text,
                                                                          int groesse) {
  CKalmProjektItem* projekt = GetProjektItem();
  CKalmVariante* v = projekt != nullptr ? projekt->GetVariante(index) : nullptr;
  if (v == nullptr) return 0;
  if (vollstaendig != nullptr) *vollstaendig = v->m_Verbrauch.IsVollstaendig() ? 1 : 0;
  const std::string utf8 = FormatVerbrauchErgebnis(*v, L"  ").ToUtf8();
  const int noetig = static_cast<int>(utf8.size()) + 1;
  if (text != nullptr && groesse >= noetig) std::memcpy(text, utf8.c_str(), static_cast<std::size_t>(noetig));
  return noetig;
}
