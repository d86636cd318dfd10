// The once-flag of the built-in storage catalogue.
#pragma once

// Set before the storage catalogue is built, so that only the first call builds; cleared
// only by FreeAlleKataloge, the loader's undo, so that a retry builds whole.
extern bool g_bSpeicherKatalogGebaut;
