// The user's private temporary folder and plain copies of the scrambled table files,
// written into files that nobody else can plant or read.
#pragma once

#include <cstdint>
#include <string>

#include "afx.h"

// The folder for the module's temporary files, ending with a separator: a folder of the
// user's own (mode 0700) below the system's temporary path, created when missing. "" when
// there is none or the folder found there is not the user's alone.
CString GetTempOrdner();

// The bytes of a regular file, read whole into memory; files above the size cap of a
// table file are refused. False, inhalt empty, when the file cannot be read.
bool ReadTableFile(const wchar_t* quelle, std::string& inhalt);
// The same for a scrambled file, with the substitution undone.
bool ReadUnscrambledFile(const wchar_t* quelle, std::string& klar);

// Reads the scrambled source whole and writes its plain bytes to the target, whole or not
// at all (mode 0600; a link planted at the target name is replaced, never followed). False
// when the source cannot be read or the target not written; the target is then untouched.
bool CopyUnscrambledFile(const wchar_t* quelle, const wchar_t* ziel);

// A plain copy of a scrambled file in a new file of GetTempOrdner, created exclusively;
// the file goes when the object goes.
class CUnscrambledTempFile {
 public:
  CUnscrambledTempFile() = default;
  ~CUnscrambledTempFile() { Remove(); }
  CUnscrambledTempFile(const CUnscrambledTempFile&) = delete;
  CUnscrambledTempFile& operator=(const CUnscrambledTempFile&) = delete;

  // False, with nothing left behind, when no temporary file can be made or the source
  // not copied. A file of an earlier Create is removed first.
  bool Create(const wchar_t* quelle);
  const CString& GetPath() const { return m_Pfad; }
  void Remove();

 private:
  CString m_Pfad;
};

// The per-byte substitution of the installed table files (each byte value stands for one
// fixed byte value). The table tool scrambles with the first, the module reads with the second.
std::uint8_t ScrambleByte(std::uint8_t klar);
std::uint8_t UnscrambleByte(std::uint8_t verschluesselt);
