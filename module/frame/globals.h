// The module-wide values every part of the module reads; set once during start-up and
// registration. Defined with the other start-up objects in entry.cpp.
#pragma once

#include "mfc/datetime.h"
#include "mfc/modulestate.h"
#include "win/types.h"

class CTranslationModule;

// The module's own file: resources, paths and the library search start from it.
extern HINSTANCE g_hInstance;
// What CModulResourceGuard makes MFC's resource handle; always equal to g_hInstance.
extern HINSTANCE g_hResource;
// Every user-visible text is a German source text passed through it; null until the
// application object is initialised.
extern CTranslationModule* g_pTranslation;
// Index of the module's first icon in the host tree's image list.
extern int g_nIconOffset;
// The catalogues have been built (LoadKataloge).
extern bool g_bKatalogeGeladen;
// The module's one MFC dynamic-link-library record; null before the first QuorelHTFunc10
// and after unloading began.
extern CDynLinkLibrary* g_pDynLinkLibrary;
// MFC's extension-module record of the module (QuorelHTFunc10, CKALMApp::ExitInstance).
extern AFX_EXTENSION_MODULE g_KalmExtensionState;

// The dates at which the primary-energy factor of electricity changes (31.01.2010,
// 01.01.2016), at 00:00:00.
extern const COleDateTime g_StromFpDatum2010;
extern const COleDateTime g_StromFpDatum2016;
// The dates from which the editions apply: 2014 (01.05.2014), the 2016 tightening of the
// 2014 edition (01.01.2016) and GEG 2020 (01.11.2020), at 00:00:00.
extern const COleDateTime g_RegelwerkDatum2014;
extern const COleDateTime g_RegelwerkDatum2016;
extern const COleDateTime g_RegelwerkDatumGeg2020;
