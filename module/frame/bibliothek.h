// The module's own file and folder, and loading a maker's library from trusted folders only:
// the module's folder (or a folder below it) and the install's library folder, never a
// folder relative to the current one or above the module.
#pragma once

#include "mfc/cstring.h"
#include "win/types.h"

// The module's file in the file system's own form (links resolved); empty when unknown.
CString GetModulPfad(HMODULE hModul);
// GetModulPfad cut after its last separator, which stays; unchanged without one.
CString GetModulVerzeichnis(HMODULE hModul);
// The first existing of: verzeichnis + name, the install's library folder + name. Empty
// when none exists, when verzeichnis is not absolute, or when name is no plain file name.
CString FindDllPfad(const CString& verzeichnis, const CString& name);
// Loads the library that FindDllPfad finds in the module's folder + unterordner, where
// unterordner is empty or a folder below the module's. On failure null, and without
// bStill an error box with the library's name and the system's error code.
HMODULE LoadDllAus(const CString& name, HMODULE hModul, const CString& unterordner, bool bStill);
