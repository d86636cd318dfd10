// The COM subset the DOM needs: HRESULT codes, BSTR and the comdef helpers (_bstr_t,
// _variant_t, _com_error, _com_ptr_t), per-thread CoInitialize and CoCreateInstance.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "win/types.h"

namespace kalm::com::detail {
// A wide string class of the caller's (CString): GetString() and GetLength() in wchar_t.
template <class S>
concept WideText = requires(const S& s) {
  { s.GetString() } -> std::same_as<const wchar_t*>;
  { s.GetLength() } -> std::convertible_to<int>;
};
}  // namespace kalm::com::detail

#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#define E_POINTER (static_cast<HRESULT>(0x80004003u))
#define E_ABORT (static_cast<HRESULT>(0x80004004u))
#define E_ACCESSDENIED (static_cast<HRESULT>(0x80070005u))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define CO_E_NOTINITIALIZED (static_cast<HRESULT>(0x800401F0u))
#define HRESULT_FROM_WIN32(x) \
  (static_cast<HRESULT>((x) == 0 ? 0u : ((static_cast<std::uint32_t>(x) & 0xFFFFu) | 0x80070000u)))

#define CLSCTX_INPROC_SERVER 0x1u
#define CLSCTX_LOCAL_SERVER 0x4u
#define CLSCTX_ALL 0x17u
#define COINIT_APARTMENTTHREADED 0x2u

using VARIANT_BOOL = short;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

// A BSTR is a wide text allocated by SysAllocString and freed by SysFreeString.
using BSTR = wchar_t*;
BSTR SysAllocString(const wchar_t* text);
BSTR SysAllocStringLen(const wchar_t* text, UINT length);
void SysFreeString(BSTR text);

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
  friend bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;
using IID = GUID;
using REFCLSID = const GUID&;
using REFIID = const GUID&;

extern const IID IID_IUnknown;

// Reference counted as COM objects are: created with one reference, freed at the last Release.
class IUnknown {
 public:
  IUnknown() = default;
  IUnknown(const IUnknown&) = delete;
  IUnknown& operator=(const IUnknown&) = delete;
  virtual HRESULT QueryInterface(REFIID iid, void** out);
  ULONG AddRef() { return ++m_refs; }
  ULONG Release();

 protected:
  virtual ~IUnknown() = default;

 private:
  std::atomic<ULONG> m_refs{1};
};

// Counts per thread, as COM does: the first call answers S_OK, later ones S_FALSE; each needs
// its CoUninitialize.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
void CoUninitialize();
// Only the DOM document class is registered. Without CoInitialize on the thread:
// CO_E_NOTINITIALIZED.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid);

namespace kalm::com {
// The calling thread's count of CoInitialize calls not yet balanced.
int InitCount();
// Test switch: the next CoCreateInstance on any thread fails with hr.
void FailNextCreate(HRESULT hr = E_OUTOFMEMORY);
// The system's text for a code, without a trailing line break.
std::wstring MessageText(HRESULT hr);
}  // namespace kalm::com

class _bstr_t {
 public:
  _bstr_t() = default;
  _bstr_t(const wchar_t* text) : m_text(text ? text : L"") {}
  _bstr_t(const char* utf8);
  _bstr_t(std::wstring text) : m_text(std::move(text)) {}
  _bstr_t(std::wstring_view text) : m_text(text) {}
  template <kalm::com::detail::WideText S>
  _bstr_t(const S& text) : m_text(text.GetString(), static_cast<std::size_t>(text.GetLength())) {}

  operator const wchar_t*() const noexcept { return m_text.c_str(); }
  unsigned int length() const noexcept { return static_cast<unsigned int>(m_text.size()); }
  const std::wstring& str() const noexcept { return m_text; }
  // A new BSTR the caller frees.
  BSTR copy() const { return SysAllocStringLen(m_text.data(), length()); }
  _bstr_t& operator+=(const _bstr_t& other) {
    m_text += other.m_text;
    return *this;
  }
  friend _bstr_t operator+(const _bstr_t& a, const _bstr_t& b) { return _bstr_t(a.m_text + b.m_text); }
  friend bool operator==(const _bstr_t& a, const _bstr_t& b) noexcept { return a.m_text == b.m_text; }

 private:
  std::wstring m_text;
};

using VARTYPE = unsigned short;
#define VT_EMPTY 0
#define VT_I4 3
#define VT_BSTR 8
#define VT_BOOL 11

// The VARIANT kinds the DOM takes: empty, 32-bit integer, text, boolean.
class _variant_t {
 public:
  _variant_t() = default;
  _variant_t(int value) : vt(VT_I4), lVal(value) {}
  _variant_t(long value) : vt(VT_I4), lVal(static_cast<LONG>(value)) {}
  _variant_t(const wchar_t* text) : vt(VT_BSTR), bstrVal(text) {}
  _variant_t(const _bstr_t& text) : vt(VT_BSTR), bstrVal(text) {}
  template <kalm::com::detail::WideText S>
  _variant_t(const S& text) : vt(VT_BSTR), bstrVal(text) {}
  _variant_t(bool value) : vt(VT_BOOL), boolVal(value ? VARIANT_TRUE : VARIANT_FALSE) {}

  VARTYPE vt = VT_EMPTY;
  LONG lVal = 0;
  _bstr_t bstrVal;
  VARIANT_BOOL boolVal = VARIANT_FALSE;
};

// The COM error exception: the failure code and, when the failing object gave one, a
// description. ErrorMessage() is the system's text for the code.
class _com_error {
 public:
  explicit _com_error(HRESULT hr, std::wstring description = {});
  HRESULT Error() const noexcept { return m_hr; }
  const wchar_t* ErrorMessage() const noexcept { return m_message.c_str(); }
  _bstr_t Description() const { return _bstr_t(m_description); }

 private:
  HRESULT m_hr;
  std::wstring m_message;
  std::wstring m_description;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
[[noreturn]] void _com_issue_errorex(HRESULT hr, std::wstring description);

// The #import smart pointer: holds one reference; -> on a null pointer raises E_POINTER;
// assigning a pointer of another interface asks the object for this one.
template <class T>
class _com_ptr_t {
 public:
  _com_ptr_t() = default;
  _com_ptr_t(std::nullptr_t) {}
  _com_ptr_t(T* p, bool addRef = true) : m_p(p) {
    if (m_p && addRef) m_p->AddRef();
  }
  template <class U>
  _com_ptr_t(const _com_ptr_t<U>& other) : m_p(dynamic_cast<T*>(other.GetInterfacePtr())) {
    if (m_p) m_p->AddRef();
  }
  _com_ptr_t(const _com_ptr_t& other) : m_p(other.m_p) {
    if (m_p) m_p->AddRef();
  }
  _com_ptr_t(_com_ptr_t&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  _com_ptr_t& operator=(_com_ptr_t other) noexcept {
    std::swap(m_p, other.m_p);
    return *this;
  }
  ~_com_ptr_t() { Release(); }

  HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
    Release();
    void* out = nullptr;
    const HRESULT hr = CoCreateInstance(clsid, outer, context, IID_IUnknown, &out);
    if (FAILED(hr)) return hr;
    auto* unknown = static_cast<IUnknown*>(out);
    m_p = dynamic_cast<T*>(unknown);
    if (!m_p) {
      unknown->Release();
      return E_NOINTERFACE;
    }
    return hr;
  }
  HRESULT CreateInstance(const wchar_t* progId, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
    CLSID clsid{};
    const HRESULT hr = CLSIDFromProgID(progId, &clsid);
    if (FAILED(hr)) return hr;
    return CreateInstance(clsid, outer, context);
  }

  T* operator->() const {
    if (!m_p) _com_issue_error(E_POINTER);
    return m_p;
  }
  T& operator*() const {
    if (!m_p) _com_issue_error(E_POINTER);
    return *m_p;
  }
  operator T*() const noexcept { return m_p; }
  T* GetInterfacePtr() const noexcept { return m_p; }
  // For get_xxx(&pointer): the old reference is released first.
  T** operator&() noexcept {
    Release();
    return &m_p;
  }
  void Release() noexcept {
    if (m_p) {
      m_p->Release();
      m_p = nullptr;
    }
  }
  void Attach(T* p) noexcept {
    Release();
    m_p = p;
  }
  T* Detach() noexcept {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

 private:
  T* m_p = nullptr;
};
