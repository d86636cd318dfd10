// The CException family and the AfxThrow functions. As in MFC, exceptions are thrown
// as pointers and the catcher calls Delete(): catch (CException* e) { ...; e->Delete(); }
#pragma once

#include <mfc/object.h>

using PUINT = UINT*;

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  // bAutoDelete FALSE is for exceptions that are not on the heap (static or local):
  // Delete() leaves them alone.
  explicit CException(BOOL bAutoDelete = TRUE);
  ~CException() override = default;

  // Frees a heap exception made with bAutoDelete TRUE; otherwise does nothing.
  void Delete();

  // Copies the message into lpszError (cut to nMaxError - 1 characters, always
  // terminated) and sets *pnHelpContext to 0. FALSE, with an empty buffer, when the
  // exception has no message or the buffer has no room.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;

  // Delete() may only free what operator new made; these record which objects that is.
  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;

  BOOL m_bAutoDelete;

 protected:
  // Helper for GetErrorMessage overrides: copies text as described above.
  static BOOL CopyMessage(LPCTSTR text, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext);

 private:
  bool m_bOnHeap;
};

// An exception with one fixed message text.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)

 public:
  CSimpleException(LPCTSTR lpszMessage, BOOL bAutoDelete);
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

 protected:
  LPCTSTR m_lpszMessage;
};

// Message: "Out of memory."
class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE);
};

// Message: "An unsupported operation was attempted."
class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)

 public:
  explicit CNotSupportedException(BOOL bAutoDelete = TRUE);
};

// Message: "Encountered an improper argument."
class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)

 public:
  explicit CInvalidArgException(BOOL bAutoDelete = TRUE);
};

// Thrown to stop an operation the user has already been told about or cancelled.
// Message: "The operation was cancelled."
class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)

 public:
  explicit CUserException(BOOL bAutoDelete = TRUE);
};

// Message: "A required resource was unavailable."
class CResourceException : public CSimpleException {
  DECLARE_DYNAMIC(CResourceException)

 public:
  explicit CResourceException(BOOL bAutoDelete = TRUE);
};

// Each throws a new heap exception of its kind, except AfxThrowMemoryException: with
// memory gone it throws one static CMemoryException (bAutoDelete FALSE), as MFC does.
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();

namespace kalm::mfc {

// Deletes the exception caught by a CATCH block when the TRY scope ends.
struct ExceptionLink {
  CException* m_pException = nullptr;
  ExceptionLink() = default;
  ExceptionLink(const ExceptionLink&) = delete;
  ExceptionLink& operator=(const ExceptionLink&) = delete;
  ~ExceptionLink() {
    if (m_pException != nullptr) m_pException->Delete();
  }
};

}  // namespace kalm::mfc

// MFC's TRY/CATCH macros on C++ exceptions: the caught exception is deleted at
// END_CATCH unless THROW_LAST passes it on.
#define TRY                                \
  {                                        \
    ::kalm::mfc::ExceptionLink kalm_link_; \
    try {
#define CATCH(class_name, e)  \
  }                           \
  catch (class_name * e) {    \
    kalm_link_.m_pException = e;
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH \
  }               \
  }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define END_TRY         \
  }                     \
  catch (CException * e) { \
    kalm_link_.m_pException = e; \
  }                     \
  }
#define THROW(e) throw(e)
#define THROW_LAST() (kalm_link_.m_pException = nullptr, throw)
