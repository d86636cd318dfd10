// CquoImageWnd: the suite's picture window, bound to a custom placeholder of a template.
// It shows a picture file; its set-ups (background, alignment, stretching, erasing, frame,
// transparent colour) stay across loads and are read by the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/wnd.h"

class CquoImageWnd : public CWnd {
  DECLARE_DYNAMIC(CquoImageWnd)

 public:
  enum class Format { None, Bmp, Jpeg, Png };

  // Picture paths come from project files, so only a regular file under kMaxBytes whose
  // header says BMP, JPEG or PNG is taken. FALSE, with no picture shown, otherwise.
  static constexpr std::uintmax_t kMaxBytes = 32u * 1024u * 1024u;  // a photo, not more
  BOOL Load(LPCTSTR path);
  void Clear();

  void SetBackground(COLORREF colour);
  void SetAlignment(int alignment);
  void SetStretchMode(int mode);
  void SetEraseMode(int mode);
  void SetFrameMode(int mode);
  void SetTransparentFarbe(COLORREF colour);

  Format GetFormat() const noexcept { return m_format; }
  const CString& GetPath() const noexcept { return m_strPath; }
  const std::vector<unsigned char>& GetBytes() const noexcept { return m_Bytes; }
  COLORREF GetBackground() const noexcept { return m_clrBackground; }
  int GetAlignment() const noexcept { return m_nAlignment; }
  int GetStretchMode() const noexcept { return m_nStretch; }
  int GetEraseMode() const noexcept { return m_nErase; }
  int GetFrameMode() const noexcept { return m_nFrame; }
  COLORREF GetTransparentFarbe() const noexcept { return m_clrTransparent; }

  // The format the first bytes of a file announce, None for any other.
  static Format Sniff(const std::vector<unsigned char>& head);

 private:
  Format m_format = Format::None;
  CString m_strPath;
  std::vector<unsigned char> m_Bytes;
  COLORREF m_clrBackground = RGB(255, 255, 255);
  int m_nAlignment = 0;
  int m_nStretch = 0;
  int m_nErase = 0;
  int m_nFrame = 0;
  COLORREF m_clrTransparent = RGB(255, 255, 255);
};
