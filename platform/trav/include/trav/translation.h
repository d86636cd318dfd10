// Translation of the module's German source texts (docs/translation.md): one translation
// module per module handle, texts from the language's file under the data root.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "mfc/cstring.h"
#include "win/types.h"

class CTranslationManager;
class CWnd;

// The translation service one module holds (g_pTranslation in the module).
class CTranslationModule {
 public:
  // The text to show for a German source text (UTF-8 or wide). Without a translation, and
  // when the translation's printf conversions differ from the source's, the source itself.
  // A null source gives an empty text.
  CString TranslateText(const char* source) const;
  CString TranslateText(const wchar_t* source) const;
  // Translates a window's caption and the labels of its statics, buttons, check boxes,
  // radios and group boxes (edits and lists hold data, not labels). Empty texts stay.
  void TranslateWindow(CWnd* pWnd) const;

  HINSTANCE GetInstanceHandle() const noexcept { return m_hInstance; }

 private:
  friend class CTranslationManager;
  CTranslationModule(CTranslationManager& manager, HINSTANCE hInstance) : m_manager(manager), m_hInstance(hInstance) {}

  CTranslationManager& m_manager;
  HINSTANCE m_hInstance;
};

// The process's one translation manager. The language is KALM_LANG (e.g. "en") when set,
// else German, the language of the source texts.
class CTranslationManager {
 public:
  static CTranslationManager* GetInstance();

  // The module's translation module; the same handle gives the same module. The manager
  // keeps it until the process ends.
  CTranslationModule* AddModule(HINSTANCE hInstance);

  // The language's short name ("de", "en", ...), as in the file name <lang>.xml.
  CString GetLanguage() const;
  // Switches language; the texts are loaded anew on the next translation.
  void SetLanguage(const CString& language);
  // Tests: a prefix put before every text TranslateText answers ("T:" shows which texts
  // went through translation). Empty turns it off.
  void SetMarkingPrefix(const CString& prefix);

  CTranslationManager(const CTranslationManager&) = delete;
  CTranslationManager& operator=(const CTranslationManager&) = delete;

 private:
  friend class CTranslationModule;
  CTranslationManager();
  ~CTranslationManager();
  CString Translate(const CString& source);
  void LoadLocked();

  mutable std::mutex m_mutex;
  CString m_language;
  CString m_marker;
  bool m_loaded = false;
  std::map<CString, CString> m_texts;
  std::map<HINSTANCE, std::unique_ptr<CTranslationModule>> m_modules;
};
