// COM initialisation per thread, the class registry of one class, BSTR and the comdef errors.
#include <cstdio>
#include <cstring>
#include <new>

#include "msxml/com.h"
#include "msxml/dom.h"
#include "win/error.h"
#include "win/utf8.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

thread_local int t_initCount = 0;
std::atomic<HRESULT> g_failNextCreate{S_OK};

}  // namespace

HRESULT IUnknown::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(iid == IID_IUnknown)) return E_NOINTERFACE;
  AddRef();
  *out = this;
  return S_OK;
}

ULONG IUnknown::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

BSTR SysAllocStringLen(const wchar_t* text, UINT length) {
  auto* out = new (std::nothrow) wchar_t[static_cast<std::size_t>(length) + 1];
  if (!out) return nullptr;
  if (text) std::wmemcpy(out, text, length);
  else std::wmemset(out, 0, length);
  out[length] = 0;
  return out;
}

BSTR SysAllocString(const wchar_t* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

void SysFreeString(BSTR text) { delete[] text; }

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(void*, DWORD) { return t_initCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (t_initCount > 0) --t_initCount;
}

HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  static const wchar_t* const kNames[] = {L"Msxml2.DOMDocument", L"Msxml2.DOMDocument.3.0", L"Microsoft.XMLDOM"};
  for (const wchar_t* name : kNames) {
    if (std::wcscmp(name, progId) == 0) {
      *clsid = MSXML2::CLSID_DOMDocument;
      return S_OK;
    }
  }
  return static_cast<HRESULT>(0x800401F3u);  // CO_E_CLASSSTRING
}

namespace kalm::com {

int InitCount() { return t_initCount; }

void FailNextCreate(HRESULT hr) { g_failNextCreate = hr; }

std::wstring MessageText(HRESULT hr) {
  switch (static_cast<std::uint32_t>(hr)) {
    case 0x00000000u: return L"The operation completed successfully.";
    case 0x00000001u: return L"Incorrect function.";
    case 0x80004001u: return L"Not implemented";
    case 0x80004002u: return L"No such interface supported";
    case 0x80004003u: return L"Invalid pointer";
    case 0x80004004u: return L"Operation aborted";
    case 0x80004005u: return L"Unspecified error";
    case 0x80040154u: return L"Class not registered";
    case 0x800401F0u: return L"CoInitialize has not been called.";
    case 0x800401F3u: return L"Invalid class string";
    default: break;
  }
  // Win32 codes wrapped in an HRESULT have the system's text of the code.
  if ((static_cast<std::uint32_t>(hr) & 0xFFFF0000u) == 0x80070000u) {
    return kalm::win::ErrorText(static_cast<DWORD>(hr) & 0xFFFFu);
  }
  wchar_t text[64];
  std::swprintf(text, 64, L"Unknown error 0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace kalm::com

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (t_initCount == 0) return CO_E_NOTINITIALIZED;
  const HRESULT injected = g_failNextCreate.exchange(S_OK);
  if (FAILED(injected)) return injected;
  if (outer) return static_cast<HRESULT>(0x80040110u);  // CLASS_E_NOAGGREGATION
  if (!(clsid == MSXML2::CLSID_DOMDocument)) return REGDB_E_CLASSNOTREG;
  if (!(iid == IID_IUnknown) && !(iid == MSXML2::IID_IXMLDOMDocument)) return E_NOINTERFACE;
  auto* doc = new (std::nothrow) MSXML2::IXMLDOMDocument();
  if (!doc) return E_OUTOFMEMORY;
  *out = iid == IID_IUnknown ? static_cast<void*>(static_cast<IUnknown*>(doc)) : static_cast<void*>(doc);
  return S_OK;
}

_bstr_t::_bstr_t(const char* utf8) : m_text(kalm::win::Utf8ToWide(utf8 ? utf8 : "")) {}

_com_error::_com_error(HRESULT hr, std::wstring description)
    : m_hr(hr), m_message(kalm::com::MessageText(hr)), m_description(std::move(description)) {}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

void _com_issue_errorex(HRESULT hr, std::wstring description) { throw _com_error(hr, std::move(description)); }
