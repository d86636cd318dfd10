// CBitmap: a picture the module hands to the host (a bitmap resource of the module, or a
// PNG file). Stands in for MFC's CBitmap until the window layer brings one; the host keeps
// only the pointer.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "win/types.h"

class CBitmap {
 public:
  CBitmap() = default;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  // Takes the module's bitmap resource of that id (the resources are compiled into the
  // module by id); FALSE for id 0.
  BOOL LoadBitmap(UINT nIDResource);
  // Reads a PNG file whole; false, with nothing loaded, when it cannot be read or is no PNG.
  bool LoadPng(const CString& path);
  // Back to no picture.
  void DeleteObject();

  bool IsLoaded() const noexcept { return m_nResource != 0 || !m_Png.empty(); }
  UINT GetResourceId() const noexcept { return m_nResource; }
  const std::vector<unsigned char>& GetPng() const noexcept { return m_Png; }

 private:
  UINT m_nResource = 0;
  std::vector<unsigned char> m_Png;
};
