// Runtime classes of the fixed-type collections, and the stamps of the lists.
#include <mfc/coll.h>
#include <mfc/list.h>

#include <atomic>

// Defines the runtime class objects of the array, list and map collections, and supplies the
// process-wide counter from which lists take their stamps.
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

namespace kalm::mfc::detail {

// The atomic increment gives concurrent calls different numbers; the first call returns 1, so 0 is
// not handed out.
std::uint64_t NeuerListenStand() {
  static std::atomic<std::uint64_t> stand{0};
  return ++stand;
}

}  // namespace kalm::mfc::detail
