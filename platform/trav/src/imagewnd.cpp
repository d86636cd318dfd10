// CquoImageWnd: loading a picture file with its checks, and the kept set-ups.
#include "trav/imagewnd.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "win/path.h"

IMPLEMENT_DYNAMIC(CquoImageWnd, CWnd)

CquoImageWnd::Format CquoImageWnd::Sniff(const std::vector<unsigned char>& head) {
  auto starts = [&](std::initializer_list<unsigned char> magic) {
    return head.size() >= magic.size() && std::equal(magic.begin(), magic.end(), head.begin());
  };
  if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return Format::Png;
  if (starts({0xFF, 0xD8, 0xFF})) return Format::Jpeg;
  if (starts({'B', 'M'}) && head.size() >= 14) return Format::Bmp;  // a file header is 14 bytes
  return Format::None;
}

BOOL CquoImageWnd::Load(LPCTSTR path) {
  Clear();
  if (path == nullptr || *path == L'\0') return FALSE;
  const std::filesystem::path file(kalm::win::PosixPath(path));
  std::error_code ec;
  // symlink_status would refuse a link to a picture; status follows it, and a link to a
  // device or folder still fails the regular-file test.
  if (!std::filesystem::is_regular_file(std::filesystem::status(file, ec)) || ec) return FALSE;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size == 0 || size > kMaxBytes) return FALSE;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return FALSE;
  const Format format = Sniff(bytes);
  if (format == Format::None) return FALSE;
  m_format = format;
  m_strPath = path;
  m_Bytes = std::move(bytes);
  Invalidate(TRUE);
  return TRUE;
}

void CquoImageWnd::Clear() {
  m_format = Format::None;
  m_strPath.Empty();
  m_Bytes.clear();
  Invalidate(TRUE);
}

void CquoImageWnd::SetBackground(COLORREF colour) {
  m_clrBackground = colour;
  Invalidate(TRUE);
}
void CquoImageWnd::SetAlignment(int alignment) { m_nAlignment = alignment; }
void CquoImageWnd::SetStretchMode(int mode) { m_nStretch = mode; }
void CquoImageWnd::SetEraseMode(int mode) { m_nErase = mode; }
void CquoImageWnd::SetFrameMode(int mode) { m_nFrame = mode; }
void CquoImageWnd::SetTransparentFarbe(COLORREF colour) { m_clrTransparent = colour; }
