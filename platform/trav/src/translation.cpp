// The translation manager: language setting, the language's text file, the conversion check.
#include "trav/translation.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "trav/dataroot.h"
#include "mfc/format.h"
#include "report.h"
#include "trav/nodefile.h"
#include "win/path.h"

namespace {

// German is the language of the source texts: it needs no file.
const wchar_t kSourceLanguage[] = L"de";
// The root node of a translation file (docs/translation.md).
const wchar_t kTranslationRoot[] = L"Translation";

// A language name becomes part of a file name, so it may hold only these characters.
bool IsLanguageName(const CString& name) {
  if (name.IsEmpty() || name.GetLength() > 16) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    const bool ok = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
                    c == L'-';
    if (!ok) return false;
  }
  return true;
}

CString LanguageFromEnvironment() {
  const char* env = std::getenv("KALM_LANG");
  if (!env || !*env) return kSourceLanguage;
  const CString lang = CString::FromUtf8(env);
  if (!IsLanguageName(lang)) {
    kalm::trav::detail::Report(L"KALM_LANG=\"" + lang + L"\" is not a language name; the German texts are shown");
    return kSourceLanguage;
  }
  return lang;
}

CString Conversions(const CString& text) {
  CString out;
  for (const std::wstring& c : kalm::fmt::ConversionSignature(text.GetString())) {
    if (!out.IsEmpty()) out += L' ';
    out += c.c_str();
  }
  return out.IsEmpty() ? CString(L"none") : out;
}

}  // namespace

CString CTranslationModule::TranslateText(const char* source) const {
  return m_manager.Translate(source ? CString(source) : CString());
}

CString CTranslationModule::TranslateText(const wchar_t* source) const {
  return m_manager.Translate(source ? CString(source) : CString());
}

CTranslationManager::CTranslationManager() : m_language(LanguageFromEnvironment()) {}

CTranslationManager::~CTranslationManager() = default;

CTranslationManager* CTranslationManager::GetInstance() {
  static CTranslationManager manager;
  return &manager;
}

CTranslationModule* CTranslationManager::AddModule(HINSTANCE hInstance) {
  std::lock_guard lock(m_mutex);
  std::unique_ptr<CTranslationModule>& module = m_modules[hInstance];
  if (!module) module.reset(new CTranslationModule(*this, hInstance));
  return module.get();
}

CString CTranslationManager::GetLanguage() const {
  std::lock_guard lock(m_mutex);
  return m_language;
}

void CTranslationManager::SetLanguage(const CString& language) {
  std::lock_guard lock(m_mutex);
  if (!IsLanguageName(language)) {
    kalm::trav::detail::Report(L"\"" + language + L"\" is not a language name; the language stays \"" + m_language +
                               L"\"");
    return;
  }
  m_language = language;
  m_loaded = false;
  m_texts.clear();
}

void CTranslationManager::SetMarkingPrefix(const CString& prefix) {
  std::lock_guard lock(m_mutex);
  m_marker = prefix;
}

CString kalm::trav::WithoutTranslatorNote(const CString& text) {
  if (text.GetLength() < 2 || text[0] != L'@') return text;
  const int ende = text.Find(L'@', 1);
  return ende < 0 ? text : text.Mid(ende + 1);
}

CString CTranslationManager::Translate(const CString& source) {
  std::lock_guard lock(m_mutex);
  if (!m_loaded) LoadLocked();
  const auto it = m_texts.find(source);
  const CString text = kalm::trav::WithoutTranslatorNote(it == m_texts.end() ? source : it->second);
  return m_marker.IsEmpty() ? text : m_marker + text;
}

// Reads <data root>Kalm/Lang/<language>.xml once. An absent file leaves every text as its
// source; a broken one is reported and leaves them too.
void CTranslationManager::LoadLocked() {
  m_loaded = true;
  m_texts.clear();
  if (m_language == kSourceLanguage) return;
  const std::string file = kalm::trav::DataRoot() + "Kalm/Lang/" + m_language.ToUtf8() + ".xml";
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return;
  const CString path = CString::FromUtf8(file);
  std::unique_ptr<CProNodeBase> root(kalm::trav::ReadNodeFile(path));
  if (!root) return;
  if (root->GetName() != kTranslationRoot) {
    kalm::trav::detail::Report(L"Translation file \"" + path + L"\" not used: its root node is \"" +
                               root->GetName() + L"\", expected \"" + kTranslationRoot + L"\"");
    return;
  }
  for (int i = 0; i < root->GetAttributCount(); ++i) {
    const CProNodeAttribut& a = *root->GetAttribut(i);
    // A translation used as a format must take the same arguments as its source.
    if (!kalm::fmt::SameConversions(a.GetName().GetString(), a.GetValue().GetString())) {
      kalm::trav::detail::Report(L"Translation file \"" + path + L"\": the translation of \"" + a.GetName() +
                                 L"\" is not used: its conversions (" + Conversions(a.GetValue()) +
                                 L") differ from the source's (" + Conversions(a.GetName()) + L")");
      continue;
    }
    m_texts.emplace(a.GetName(), a.GetValue());  // the first of two entries for one source wins
  }
}
