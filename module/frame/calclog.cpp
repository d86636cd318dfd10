// The calculation log's file, depth and line breaks.
#include "frame/calclog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "QHTBase.h"
#include "frame/kalm_modul.h"
#include "mfc/file.h"
#include "win/file.h"

namespace {

struct CalcLog {
  std::unique_ptr<CFile> datei;
  int tiefe = 0;
  CString gemeldet;  // the path whose failure was reported, until a log opens again
};

// Built on first use; it holds no host object.
CalcLog& Log() {
  static CalcLog log;
  return log;
}

}  // namespace

bool OpenCalcLog(const CString& pfad, CProElement* melden) {
  CalcLog& log = Log();
  if (log.datei != nullptr) return true;
  // The folder is made when it is missing (a fresh data root has no User-Standards yet).
  const int trenner = std::max(pfad.ReverseFind(L'\\'), pfad.ReverseFind(L'/'));
  if (trenner > 0) SHCreateDirectoryEx(nullptr, pfad.Left(trenner), nullptr);
  auto datei = std::make_unique<CFile>();
  CFileException fehler;
  if (datei->Open(pfad, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &fehler)) {
    log.datei = std::move(datei);
    log.gemeldet.Empty();
    return true;
  }
  // A log that cannot be opened stays closed and the calculation runs as without one; the
  // output pane says so once, not on every run.
  if (log.gemeldet != pfad) {
    log.gemeldet = pfad;
    wchar_t grund[512] = {};
    fehler.GetErrorMessage(grund, 512);
    CString text;
    text.Format(L"Das Berechnungsprotokoll \"%s\" kann nicht geöffnet werden: %s", pfad.GetString(), grund);
    CAusgabePage::PrintWarning(melden, 0, kKalmModulId, text);
  }
  return false;
}

void CloseCalcLog() {
  CalcLog& log = Log();
  if (log.datei == nullptr) return;
  try {
    log.datei->Close();
  } catch (CException* e) {
    e->Delete();
  }
  log.datei.reset();
}

bool IsCalcLogOffen() { return Log().datei != nullptr; }
void IncLogTiefe() { ++Log().tiefe; }
void DecLogTiefe() { --Log().tiefe; }
int GetLogTiefe() { return Log().tiefe; }

CString GetCalcLogPfad() { return htGetRootPath() + L"Kalm\\User-Standards\\KalmLog.txt"; }

void kalm::calclog::SchreibeEintrag(const CString& text) {
  CalcLog& log = Log();
  if (log.datei == nullptr) return;
  std::wstring eintrag(text.GetString());
  if (eintrag.size() > static_cast<std::size_t>(kCalcLogMaxZeichen)) eintrag.resize(kCalcLogMaxZeichen);
  std::wstring umbruch = L"\r\n";
  for (int i = 0; i < log.tiefe; ++i) umbruch += L'\t';
  std::wstring zeile;
  for (wchar_t c : L"\n" + eintrag) {
    if (c == L'\n') {
      zeile += umbruch;
    } else {
      zeile += c;
    }
  }
  const std::u16string utf16 = CString(zeile.c_str()).ToUtf16();
  std::string bytes;
  bytes.reserve(utf16.size() * 2);
  for (char16_t einheit : utf16) {
    bytes.push_back(static_cast<char>(einheit & 0xFF));
    bytes.push_back(static_cast<char>(einheit >> 8));
  }
  try {
    log.datei->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  } catch (CException* e) {
    e->Delete();
  }
}
