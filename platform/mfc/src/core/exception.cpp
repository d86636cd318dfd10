// The CException family and the AfxThrow functions.
#include <mfc/exception.h>

#include <algorithm>
#include <cwchar>
#include <new>

namespace {

// The address operator new handed out last on this thread; the CException constructor
// that runs next on that address knows it lives on the heap.
thread_local void* t_lastHeapException = nullptr;

}  // namespace

// Implements exceptions that are thrown by pointer and know whether they may be deleted.
// Allocation leaves its address in a thread-local variable, the constructor compares that address
// with its own, and Delete frees the object only if it was allocated and auto-delete is on. The
// message classes pass their text to CopyMessage, which does the truncation and termination for
// the whole family.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

void* CException::operator new(std::size_t size) {
  // Derived classes inherit this operator, so size covers the complete object and not just the
  // base part.
  void* p = ::operator new(size);
  t_lastHeapException = p;
  return p;
}

void CException::operator delete(void* p) noexcept { ::operator delete(p); }

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {
  // A stack or static exception must never reach delete, whatever bAutoDelete says.
  m_bOnHeap = static_cast<void*>(this) == t_lastHeapException;
  // Cleared at once, so that a later exception built in other storage cannot match a stale
  // address.
  t_lastHeapException = nullptr;
}

void CException::Delete() {
  if (m_bAutoDelete && m_bOnHeap) delete this;
}

// nMaxError counts the terminator: with 5, "Out of memory." becomes "Out " plus the null. Missing
// or empty text gives an empty string and FALSE.
BOOL CException::CopyMessage(LPCTSTR text, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  if (text == nullptr || *text == L'\0') {
    *lpszError = L'\0';
    return FALSE;
  }
  const std::size_t n = std::min<std::size_t>(std::wcslen(text), nMaxError - 1);
  std::wmemcpy(lpszError, text, n);
  lpszError[n] = L'\0';
  return TRUE;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  // The base has no text, so a usable buffer receives an empty string and the result is FALSE.
  return CopyMessage(nullptr, lpszError, nMaxError, pnHelpContext);
}

CSimpleException::CSimpleException(LPCTSTR lpszMessage, BOOL bAutoDelete)
    : CException(bAutoDelete), m_lpszMessage(lpszMessage) {}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  return CopyMessage(m_lpszMessage, lpszError, nMaxError, pnHelpContext);
}

CMemoryException::CMemoryException(BOOL bAutoDelete) : CSimpleException(L"Out of memory.", bAutoDelete) {}

CNotSupportedException::CNotSupportedException(BOOL bAutoDelete)
    : CSimpleException(L"An unsupported operation was attempted.", bAutoDelete) {}

CInvalidArgException::CInvalidArgException(BOOL bAutoDelete)
    : CSimpleException(L"Encountered an improper argument.", bAutoDelete) {}

CUserException::CUserException(BOOL bAutoDelete) : CSimpleException(L"The operation was cancelled.", bAutoDelete) {}

CResourceException::CResourceException(BOOL bAutoDelete)
    : CSimpleException(L"A required resource was unavailable.", bAutoDelete) {}

void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }

void AfxThrowMemoryException() {
  // A static object needs no heap allocation at the moment memory has run out; FALSE makes Delete
  // leave it alone.
  static CMemoryException s_outOfMemory(FALSE);
  throw &s_outOfMemory;
}

void AfxThrowNotSupportedException() { throw new CNotSupportedException(); }

void AfxThrowUserException() { throw new CUserException(); }

void AfxThrowResourceException() { throw new CResourceException(); }
