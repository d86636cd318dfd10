// The CException family: what each AfxThrow function throws, message texts and their
// cutting, Delete() on heap, static and stack exceptions, and the TRY/CATCH macros.
#include <gtest/gtest.h>
#include <mfc/cstring.h>
#include <mfc/exception.h>

#include <string>

namespace {

// Counts its destructions, so a test sees whether Delete freed it.
class CCountedException : public CSimpleException {
 public:
  explicit CCountedException(BOOL bAutoDelete = TRUE) : CSimpleException(L"Counted.", bAutoDelete) {}
  ~CCountedException() override { ++destroyed; }
  static inline int destroyed = 0;
};

std::wstring MessageOf(const CException* e, UINT size = 256) {
  wchar_t buffer[256] = L"junk";
  UINT help = 99;
  const BOOL ok = e->GetErrorMessage(buffer, size, &help);
  EXPECT_EQ(0u, help);
  return ok ? std::wstring(buffer) : L"<FALSE:" + std::wstring(buffer) + L">";
}

TEST(Exception, EachThrowFunctionThrowsItsKindWithItsMessage) {
  struct Case {
    const char* name;
    void (*thrower)();
    const CRuntimeClass* cls;
    const wchar_t* message;
  } cases[] = {
      {"invalid arg", &AfxThrowInvalidArgException, RUNTIME_CLASS(CInvalidArgException),
       L"Encountered an improper argument."},
      {"memory", &AfxThrowMemoryException, RUNTIME_CLASS(CMemoryException), L"Out of memory."},
      {"not supported", &AfxThrowNotSupportedException, RUNTIME_CLASS(CNotSupportedException),
       L"An unsupported operation was attempted."},
      {"user", &AfxThrowUserException, RUNTIME_CLASS(CUserException), L"The operation was cancelled."},
      {"resource", &AfxThrowResourceException, RUNTIME_CLASS(CResourceException),
       L"A required resource was unavailable."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CException* caught = nullptr;
    try {
      c.thrower();
    } catch (CException* e) {
      caught = e;
    }
    ASSERT_NE(nullptr, caught);
    EXPECT_EQ(c.cls, caught->GetRuntimeClass());
    EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CSimpleException)));
    EXPECT_EQ(c.message, MessageOf(caught));
    caught->Delete();  // LeakSanitizer checks that the heap ones are gone
  }
}

TEST(Exception, MessageIsCutToTheBuffer) {
  CInvalidArgException e(FALSE);
  struct Case {
    UINT size;
    const wchar_t* expected;
  } cases[] = {
      {1, L""},  // room for the terminator only, as MFC's cutting copy gives
      {2, L"E"},
      {6, L"Encou"},
      {34, L"Encountered an improper argument."},  // exactly fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(c.expected, MessageOf(&e, c.size));
  }
  wchar_t untouched[2] = {L'x', L'y'};
  EXPECT_FALSE(e.GetErrorMessage(untouched, 0));
  EXPECT_EQ(L'x', untouched[0]);
  EXPECT_FALSE(e.GetErrorMessage(nullptr, 10));
  // The base class has no message.
  CException plain(FALSE);
  EXPECT_EQ(L"<FALSE:>", MessageOf(&plain));
}

TEST(Exception, DeleteFreesOnlyHeapExceptionsThatAutoDelete) {
  CCountedException::destroyed = 0;
  CCountedException* heap = new CCountedException();
  heap->Delete();
  EXPECT_EQ(1, CCountedException::destroyed);

  CCountedException* kept = new CCountedException(FALSE);
  kept->Delete();
  EXPECT_EQ(1, CCountedException::destroyed);
  delete kept;
  EXPECT_EQ(2, CCountedException::destroyed);

  {
    CCountedException local(FALSE);
    local.Delete();
    // A local left with bAutoDelete TRUE by mistake must not reach delete either.
    CCountedException careless;
    careless.Delete();
    EXPECT_EQ(2, CCountedException::destroyed);
  }
  EXPECT_EQ(4, CCountedException::destroyed);
}

TEST(Exception, MemoryExceptionIsOneStaticObject) {
  CException* first = nullptr;
  CException* second = nullptr;
  try {
    AfxThrowMemoryException();
  } catch (CMemoryException* e) {
    first = e;
    e->Delete();
  }
  try {
    AfxThrowMemoryException();
  } catch (CMemoryException* e) {
    second = e;
    e->Delete();
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(L"Out of memory.", MessageOf(second));  // still alive after Delete
}

TEST(Exception, TryCatchMacrosDeleteTheCaughtException) {
  CCountedException::destroyed = 0;
  const char* where = "none";
  TRY {
    THROW(new CCountedException());
  }
  CATCH(CMemoryException, e) {
    where = "memory";
  }
  AND_CATCH(CSimpleException, e) {
    where = "simple";
  }
  END_CATCH
  EXPECT_STREQ("simple", where);
  EXPECT_EQ(1, CCountedException::destroyed);

  // THROW_LAST hands the exception on; the outer catch owns it.
  CException* outer = nullptr;
  try {
    TRY {
      AfxThrowUserException();
    }
    CATCH_ALL(e) {
      THROW_LAST();
    }
    END_CATCH_ALL
  } catch (CUserException* e) {
    outer = e;
  }
  ASSERT_NE(nullptr, outer);
  EXPECT_EQ(L"The operation was cancelled.", MessageOf(outer));
  outer->Delete();

  // END_TRY catches any CException and deletes it.
  TRY {
    THROW(new CCountedException());
  }
  END_TRY
  EXPECT_EQ(2, CCountedException::destroyed);
}

TEST(Exception, CStringIndexErrorsThrowInvalidArg) {
  CString text(L"ab");
  bool threw = false;
  try {
    text.SetAt(2, L'x');
  } catch (CInvalidArgException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(CString(L"ab"), text);
}

}  // namespace
