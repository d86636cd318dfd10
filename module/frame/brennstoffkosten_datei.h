// The fuel-cost file ("Kosten.dat" in the user standards): one node tree holding the
// certificate project's fuel-cost table.
#pragma once

#include "afxtempl.h"
#include "model/brennstoff.h"

// Owns its records.
using CBrennstoffkostenListe = CTypedPtrArray<CPtrArray, Brennstoffkosten*>;

inline constexpr const wchar_t* kBrennstoffkostenDatei = L"Kosten.dat";

// htGetRootPath() + "Kalm\User-Standards\" + name.
CString BrennstoffkostenPfad(const CString& name);

// Appends the file's records to the table; false when the file holds no readable tree or
// no "Brennstoffkosten" node (the table is then unchanged). No message.
bool ReadBrennstoffkostenFile(const CString& path, CBrennstoffkostenListe& tabelle);
// Writes the table whole or not at all; false when it could not be written. No message.
bool WriteBrennstoffkostenFile(const CString& path, const CBrennstoffkostenListe& tabelle);

// The same on the current building's certificate project (false without one).
bool ReadBrennstoffkostenFile(const CString& path);
bool WriteBrennstoffkostenFile(const CString& path);
// By name in the user standards, with a message box naming the full path on failure.
bool LoadBrennstoffkostenFile(CString name);
bool SaveBrennstoffkostenFile(CString name);
