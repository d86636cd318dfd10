// The GDI handle table and the font and bitmap objects on it.
#include "mfc/gdiobj.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "mfc/dlgtemplate.h"
#include "win/path.h"

// Keeps fonts and bitmaps as entries of one process-wide table, keyed by a numeric handle, while
// the CGdiObject classes hold just the handle. The create and load methods add an entry that names
// the calling object as owner, and readers look the payload up by handle and expected type. An
// object deletes its handle on destruction only while the table names it as owner; Attach and
// Detach move that ownership. A handle without an owner gets a wrapper on demand from FromHandle,
// kept in its entry.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

// The type says what the untyped payload may be cast to: a LOGFONT for OBJ_FONT, a BitmapData for
// OBJ_BITMAP. The shared_ptr still destroys the payload as the type it was made with.
struct Entry {
  DWORD type = 0;
  std::shared_ptr<void> payload;
  CGdiObject* owner = nullptr;  // the object that deletes the handle with itself
  std::unique_ptr<CGdiObject> wrapper;  // made by FromHandle for an unowned handle
  bool stock = false;
};

// The public methods take m_mutex, which is not recursive, so none of them may call another while
// holding it. Find takes no lock and expects the caller to hold it.
class Table {
 public:
  HGDIOBJ Add(DWORD type, std::shared_ptr<void> payload, CGdiObject* owner, bool stock = false) {
    std::lock_guard lock(m_mutex);
    // Never reused: a handle kept past its deletion finds nothing.
    const std::uintptr_t id = ++m_next;
    Entry& e = m_entries[id];
    e.type = type;
    e.payload = std::move(payload);
    e.owner = owner;
    e.stock = stock;
    return reinterpret_cast<HGDIOBJ>(id);
  }

  bool Remove(HGDIOBJ h) {
    // Declared outside the locked block so that the wrapper and the payload are destroyed after
    // the mutex is released.
    std::unique_ptr<CGdiObject> wrapper;
    std::shared_ptr<void> payload;
    {
      std::lock_guard lock(m_mutex);
      auto it = m_entries.find(Key(h));
      if (it == m_entries.end()) return false;
      // A stock object reports success but stays in the table, so a caller that deletes a stock
      // font does not take it from the others.
      if (it->second.stock) return true;
      wrapper = std::move(it->second.wrapper);
      payload = std::move(it->second.payload);
      m_entries.erase(it);
    }
    // Outside the lock: the wrapper's destructor comes back to the table.
    if (wrapper) wrapper->m_hObject = nullptr;
    return true;
  }

  DWORD Type(HGDIOBJ h) {
    std::lock_guard lock(m_mutex);
    const Entry* e = Find(h);
    return e ? e->type : 0;
  }

  std::shared_ptr<void> Payload(HGDIOBJ h, DWORD type) {
    std::lock_guard lock(m_mutex);
    const Entry* e = Find(h);
    // The type must match, since the callers cast the result without a further check.
    return e && e->type == type ? e->payload : nullptr;
  }

  bool IsOwner(HGDIOBJ h, const CGdiObject* pObject) {
    std::lock_guard lock(m_mutex);
    const Entry* e = Find(h);
    return e && e->owner == pObject;
  }

  void SetOwner(HGDIOBJ h, CGdiObject* pObject) {
    std::lock_guard lock(m_mutex);
    if (Entry* e = Find(h)) e->owner = pObject;
  }

  CGdiObject* FromHandle(HGDIOBJ h) {
    std::lock_guard lock(m_mutex);
    Entry* e = Find(h);
    if (!e) return nullptr;
    // The owner comes first, so the handle of a live CFont leads back to that same CFont.
    // Otherwise the entry keeps one wrapper, and repeated calls return the same pointer until the
    // handle is deleted.
    if (e->owner) return e->owner;
    if (!e->wrapper) {
      if (e->type == OBJ_FONT) e->wrapper = std::make_unique<CFont>();
      else if (e->type == OBJ_BITMAP) e->wrapper = std::make_unique<CBitmap>();
      else e->wrapper = std::make_unique<CGdiObject>();
      // The wrapper is not entered as owner, so its destructor leaves the handle alone.
      e->wrapper->m_hObject = h;
    }
    return e->wrapper.get();
  }

  int LiveCount() {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const auto& kv) { return !kv.second.stock; }));
  }

 private:
  static std::uintptr_t Key(HGDIOBJ h) { return reinterpret_cast<std::uintptr_t>(h); }
  Entry* Find(HGDIOBJ h) {
    auto it = m_entries.find(Key(h));
    return it == m_entries.end() ? nullptr : &it->second;
  }

  std::mutex m_mutex;
  // Add increments before use, so the first handle is 0x10001 and none is null.
  std::uintptr_t m_next = 0x10000;
  std::unordered_map<std::uintptr_t, Entry> m_entries;
};

Table& table() {
  // Never destroyed: objects of other libraries may delete their handles after this
  // library's statics are gone.
  static Table* t = new Table;
  return *t;
}

LOGFONT MakeLogFont(LONG height, LONG weight, LPCTSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  // At most LF_FACESIZE - 1 characters are copied, and the zeroed last element remains as the
  // terminator. The face must not be null; callers pass an empty string instead.
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// The dialog font of Windows: 8 points at 96 pixels per inch.
constexpr LONG kDialogFontHeight = -11;  // [px]

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The module's pictures are small; a larger file is no picture of ours.
constexpr std::streamoff kMaxPngBytes = 16 * 1024 * 1024;  // [bytes]
// Bounds a created bitmap so that a bad size cannot exhaust memory.
constexpr int kMaxBitmapSide = 16384;  // [px]

// Gives GetPng something lasting to refer to when there is no bitmap.
const kalm::gdi::BitmapData kNoBitmap{};

}  // namespace

// The first call adds both stock fonts, whatever index it asks for, and later calls return the
// same handles. They have no owner and are marked as stock, so DeleteObject leaves them in place.
HGDIOBJ GetStockObject(int i) {
  static const HGDIOBJ gui = table().Add(
      OBJ_FONT, std::make_shared<LOGFONT>(MakeLogFont(kDialogFontHeight, FW_NORMAL, L"MS Shell Dlg")), nullptr,
      true);
  static const HGDIOBJ system = table().Add(
      OBJ_FONT, std::make_shared<LOGFONT>(MakeLogFont(-16, FW_BOLD, L"System")), nullptr, true);
  switch (i) {
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
      return gui;
    case SYSTEM_FONT:
      return system;
    default:
      return nullptr;
  }
}

// Returns the number of bytes written, or 0 when the handle is unknown, the buffer is null or cb
// is too small. Nothing is written partially.
int GetObject(HGDIOBJ h, int cb, LPVOID pv) {
  switch (table().Type(h)) {
    case OBJ_FONT: {
      const LOGFONT* lf = kalm::gdi::GetFontData(h);
      if (!lf || !pv || cb < static_cast<int>(sizeof(LOGFONT))) return 0;
      std::memcpy(pv, lf, sizeof(LOGFONT));
      return sizeof(LOGFONT);
    }
    case OBJ_BITMAP: {
      kalm::gdi::BitmapData* b = kalm::gdi::GetBitmapData(h);
      if (!b || !pv || cb < static_cast<int>(sizeof(BITMAP))) return 0;
      BITMAP bm{};
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      // Four bytes a pixel, so rows need no padding: a width of 10 gives 40 bytes.
      bm.bmWidthBytes = b->width * 4;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = 32;
      // Points into the table's own pixels, not a copy, so it must not be used after the handle is
      // deleted. LoadBitmap and LoadPng fill no pixels, and their bitmaps give null here.
      bm.bmBits = b->pixels.empty() ? nullptr : b->pixels.data();
      std::memcpy(pv, &bm, sizeof bm);
      return sizeof(BITMAP);
    }
    default:
      return 0;
  }
}

DWORD GetObjectType(HGDIOBJ h) { return table().Type(h); }

BOOL DeleteObject(HGDIOBJ h) { return h && table().Remove(h) ? TRUE : FALSE; }

namespace kalm::gdi {

// The temporary shared_ptr ends with this statement, and the raw pointer lives on only through the
// reference in the table entry. It is valid until the handle is deleted; GetPayload shares
// ownership for longer use.
BitmapData* GetBitmapData(HGDIOBJ h) {
  return static_cast<BitmapData*>(table().Payload(h, OBJ_BITMAP).get());
}

const LOGFONT* GetFontData(HGDIOBJ h) { return static_cast<const LOGFONT*>(table().Payload(h, OBJ_FONT).get()); }

// The new handle has no owner, so it stays until DeleteObject is called on it or an object
// attaches to it and takes over its deletion.
HGDIOBJ AddObject(DWORD objectType, std::shared_ptr<void> payload) {
  return table().Add(objectType, std::move(payload), nullptr);
}

std::shared_ptr<void> GetPayload(HGDIOBJ h, DWORD objectType) { return table().Payload(h, objectType); }

int LiveObjectCount() { return table().LiveCount(); }

}  // namespace kalm::gdi

CGdiObject::~CGdiObject() {
  // Several objects may hold one handle, such as a wrapper or a former owner, and only the
  // recorded owner may delete it.
  if (m_hObject && table().IsOwner(m_hObject, this)) ::DeleteObject(m_hObject);
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  const HGDIOBJ h = Detach();
  // On a wrapper from FromHandle this call destroys the object itself, as the entry owns the
  // wrapper. No member may be touched after it, which is why the handle is in a local.
  return ::DeleteObject(h);
}

// Refuses when this object already holds a handle or the table does not know the new one. An
// earlier owner keeps its copy of the handle but no longer deletes it.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject || m_hObject || table().Type(hObject) == 0) return FALSE;
  m_hObject = hObject;
  table().SetOwner(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  const HGDIOBJ h = m_hObject;
  // Ownership is cleared only if it is this object's, so detaching a wrapper does not disown the
  // real owner.
  if (h && table().IsOwner(h, this)) table().SetOwner(h, nullptr);
  m_hObject = nullptr;
  return h;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return hObject ? table().FromHandle(hObject) : nullptr; }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (m_hObject || !lpLogFont) return FALSE;
  auto lf = std::make_shared<LOGFONT>(*lpLogFont);
  // The caller's face name may fill the whole array, so the copy is terminated here.
  lf->lfFaceName[LF_FACESIZE - 1] = L'\0';
  m_hObject = table().Add(OBJ_FONT, std::move(lf), this);
  return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  LOGFONT lf = MakeLogFont(nHeight, nWeight, lpszFacename ? lpszFacename : L"");
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  return CreateFontIndirect(&lf);
}

// The device context plays no part; the scale is fixed at 96 pixels per inch. Adding 360, half the
// divisor, rounds to nearest: 80 tenths give (7680 + 360) / 720 = 11, stored as -11, the sign that
// asks for character height rather than cell height.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC*) {
  // Tenths of a point to pixels at 96 per inch, rounded: 720 tenths are 96 pixels.
  const LONG height = -((nPointSize * 96 + 360) / 720);
  const LOGFONT lf = MakeLogFont(height, FW_NORMAL, lpszFaceName ? lpszFaceName : L"");
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const { return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont); }

CFont* CFont::FromHandle(HFONT hFont) {
  if (::GetObjectType(hFont) != OBJ_FONT) return nullptr;
  // The handle may be attached to a plain CGdiObject although its entry is a font, and then the
  // cast gives null.
  return dynamic_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

namespace kalm::gdi {
bool PngSize(const std::vector<unsigned char>& png, int& width, int& height) {
  // The signature, then the IHDR chunk: length, "IHDR", width and height big-endian.
  if (png.size() < 24 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](std::size_t at) {
    // Widened to 32 unsigned bits first, since a byte of 0x80 or more shifted by 24 would not fit
    // an int. The bytes 0, 0, 1, 0 give 256.
    return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) |
           std::uint32_t{png[at + 3]};
  };
  const std::uint32_t w = be32(16), h = be32(20);
  // The outputs are set only after this check, so on failure the caller's values stay as they
  // were.
  if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace kalm::gdi

// The old bitmap goes first, so an id of 0 leaves the object empty. An id without a picture still
// succeeds and yields a handle that carries the id.
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  DeleteObject();
  if (nIDResource == 0) return FALSE;
  auto data = std::make_shared<kalm::gdi::BitmapData>();
  data->resourceId = nIDResource;
  // The picture of a module that carries one, found as its templates are; else the id only
  // (the renderer frames it).
  if (const std::vector<unsigned char>* png = kalm::ui::FindBitmapResource(nIDResource)) {
    int w = 0, h = 0;
    if (kalm::gdi::PngSize(*png, w, h)) {
      data->png = *png;
      data->width = w;
      data->height = h;
    }
  }
  m_hObject = table().Add(OBJ_BITMAP, std::move(data), this);
  return TRUE;
}

BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT, LPCOLORMAP lpColorMap, int nMapSize) {
  if (!LoadBitmap(nIDBitmap)) return FALSE;
  kalm::gdi::BitmapData* data = kalm::gdi::GetBitmapData(m_hObject);
  // The map is only stored beside the picture; the PNG bytes stay unchanged. A null map or a size
  // of 0 selects the default, in which grey 128 becomes 160 and grey 192 becomes 240.
  if (lpColorMap && nMapSize > 0) {
    data->colorMap.assign(lpColorMap, lpColorMap + nMapSize);
  } else {
    // Windows' own map: the 3-D shades of a button picture to the system's button colours.
    const COLORREF face = RGB(240, 240, 240);
    data->colorMap = {{RGB(0, 0, 0), RGB(0, 0, 0)},
                      {RGB(128, 128, 128), RGB(160, 160, 160)},
                      {RGB(192, 192, 192), face},
                      {RGB(255, 255, 255), RGB(255, 255, 255)}};
  }
  return TRUE;
}

bool CBitmap::LoadPng(const CString& path) {
  DeleteObject();
  std::ifstream in(kalm::win::PosixPath(static_cast<const wchar_t*>(path)), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // The file was opened at its end, so tellg gave its size. The upper bound holds before memory is
  // taken, and the lower one ensures that the signature comparison stays inside the bytes; a
  // failed tellg, -1, is refused too.
  if (size < static_cast<std::streamoff>(sizeof kPngSignature) || size > kMaxPngBytes) return false;
  in.seekg(0);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  if (!std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) return false;
  auto data = std::make_shared<kalm::gdi::BitmapData>();
  data->png = std::move(bytes);
  m_hObject = table().Add(OBJ_BITMAP, std::move(data), this);
  return true;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  if (m_hObject || nWidth <= 0 || nHeight <= 0 || nWidth > kMaxBitmapSide || nHeight > kMaxBitmapSide)
    return FALSE;
  if (nPlanes != 1 || nBitcount != 32) return FALSE;
  auto data = std::make_shared<kalm::gdi::BitmapData>();
  data->width = nWidth;
  data->height = nHeight;
  data->pixels.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight), 0u);
  // The amount read follows from the dimensions, so lpBits must hold that many 32-bit pixels: 10
  // by 10 reads 400 bytes. With null the pixels stay zero.
  if (lpBits) std::memcpy(data->pixels.data(), lpBits, data->pixels.size() * sizeof(std::uint32_t));
  m_hObject = table().Add(OBJ_BITMAP, std::move(data), this);
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
  return CreateBitmap(nWidth, nHeight, 1, 32, nullptr);
}

CSize CBitmap::GetBitmapDimension() const {
  const kalm::gdi::BitmapData* b = kalm::gdi::GetBitmapData(m_hObject);
  return b ? CSize(b->width, b->height) : CSize();
}

UINT CBitmap::GetResourceId() const {
  const kalm::gdi::BitmapData* b = kalm::gdi::GetBitmapData(m_hObject);
  return b ? b->resourceId : 0;
}

// The reference leads into the table entry, so it must not be kept past the deletion of the
// handle.
const std::vector<unsigned char>& CBitmap::GetPng() const {
  const kalm::gdi::BitmapData* b = kalm::gdi::GetBitmapData(m_hObject);
  return b ? b->png : kNoBitmap.png;
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
  if (::GetObjectType(hBitmap) != OBJ_BITMAP) return nullptr;
  return dynamic_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}
