// GDI object handles: fonts and bitmaps as entries of one handle table. A handle is a
// number that is never reused, so a deleted object's handle finds nothing instead of
// another object. The drawing layer reads the fonts and pixels through this header.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/geometry.h"
#include "mfc/object.h"
#include "win/types.h"

struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
using HGDIOBJ = HANDLE;

#define LF_FACESIZE 32

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
#define FF_ROMAN 0x10
#define FF_SWISS 0x20

struct LOGFONTW {
  LONG lfHeight;  // [px]; negative: character height, positive: cell height
  LONG lfWidth;
  LONG lfEscapement;  // [1/10 degree]
  LONG lfOrientation;
  LONG lfWeight;  // FW_*
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
using LPLOGFONT = LOGFONT*;

struct COLORMAP {
  COLORREF from;
  COLORREF to;
};
using LPCOLORMAP = COLORMAP*;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// Object types of GetObjectType.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6
#define OBJ_BITMAP 7

// Stock objects: the fonts a window has before it is given one.
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
HGDIOBJ GetStockObject(int i);

// Copies the object's record (LOGFONT for a font, BITMAP for a bitmap) into pv when
// cb is large enough; answers the bytes copied, 0 for a dead handle or a short buffer.
int GetObject(HGDIOBJ h, int cb, LPVOID pv);
// OBJ_FONT, OBJ_BITMAP, ..., 0 for a dead handle.
DWORD GetObjectType(HGDIOBJ h);
// Deletes a handle made by Create... (stock objects stay); FALSE for a dead handle.
BOOL DeleteObject(HGDIOBJ h);

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)

 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;

  HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }
  operator HGDIOBJ() const noexcept { return m_hObject; }
  // Deletes the handle this object owns; FALSE when it owns none.
  BOOL DeleteObject();
  // Takes over or gives up a handle without deleting it.
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  int GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
  UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }

  // The object that owns a live handle, else a wrapper that the table keeps for as long
  // as the handle lives; nullptr for a null or dead handle.
  static CGdiObject* FromHandle(HGDIOBJ hObject);
};

class CDC;

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  CFont() = default;

  // FALSE when this object already holds a font.
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  // nPointSize in tenths of a point, at 96 pixels per inch.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);

  // Answers sizeof(LOGFONT), or 0 with *pLogFont untouched when there is no font.
  int GetLogFont(LOGFONT* pLogFont) const;

  operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }
  static CFont* FromHandle(HFONT hFont);
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  CBitmap() = default;

  // The bitmap resource of that id, found from the current resource handle as templates
  // are: its PNG bytes and size, or, when no module carries it, the id alone (the renderer
  // frames it). Replaces what the object held; FALSE for id 0.
  BOOL LoadBitmap(UINT nIDResource);
  // The same with colours replaced (white to the button face, say); without a map, the
  // system's: black, grey, light grey and white to the button colours.
  BOOL LoadMappedBitmap(UINT nIDBitmap, UINT nFlags = 0, LPCOLORMAP lpColorMap = nullptr, int nMapSize = 0);
  // Reads a PNG file whole; false, with nothing loaded, when it cannot be read or is no PNG.
  bool LoadPng(const CString& path);
  // A bitmap of 32-bit pixels; lpBits (rows top down, nWidth * 4 bytes each) or zeros.
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);

  int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
  CSize GetBitmapDimension() const;

  bool IsLoaded() const noexcept { return m_hObject != nullptr; }
  // The resource id it was loaded from, 0 for another source.
  UINT GetResourceId() const;
  // The PNG file's bytes when it came from one, else empty.
  const std::vector<unsigned char>& GetPng() const;

  operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP hBitmap);
};

namespace kalm::gdi {

// A bitmap's contents. Pixels are 0xAARRGGBB, not premultiplied, rows top down; a PNG
// source keeps its bytes for the drawing layer to decode.
struct BitmapData {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  UINT resourceId = 0;
  std::vector<COLORMAP> colorMap;  // colours the renderer replaces in the resource's picture
  std::vector<unsigned char> png;
};

// Width and height from a PNG's header; false when it has none.
bool PngSize(const std::vector<unsigned char>& png, int& width, int& height);

// The live bitmap behind a handle, nullptr for another kind or a dead handle. Valid until
// the handle is deleted.
BitmapData* GetBitmapData(HGDIOBJ h);
// The live font record behind a handle, nullptr for another kind or a dead handle.
const LOGFONT* GetFontData(HGDIOBJ h);

// Other layers' objects (brushes, pens) in the same table: the payload lives as long as the
// handle. GetPayload answers nullptr for another type or a dead handle.
HGDIOBJ AddObject(DWORD objectType, std::shared_ptr<void> payload);
std::shared_ptr<void> GetPayload(HGDIOBJ h, DWORD objectType);

// Live handles, stock objects excluded (for leak checks in tests).
int LiveObjectCount();

}  // namespace kalm::gdi
