// CBitmap: loading a resource id or a PNG file.
#include "frame/bitmap.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "win/path.h"

namespace {

constexpr unsigned char kPngSignatur[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The module's pictures are small; a larger file is no picture of ours.
constexpr std::streamoff kMaxPngBytes = 16 * 1024 * 1024;

}  // namespace

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  DeleteObject();
  m_nResource = nIDResource;
  return nIDResource != 0 ? TRUE : FALSE;
}

bool CBitmap::LoadPng(const CString& path) {
  DeleteObject();
  std::ifstream in(kalm::win::PosixPath(static_cast<const wchar_t*>(path)), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < static_cast<std::streamoff>(sizeof kPngSignatur) || size > kMaxPngBytes) return false;
  in.seekg(0);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  if (!std::equal(std::begin(kPngSignatur), std::end(kPngSignatur), bytes.begin())) return false;
  m_Png = std::move(bytes);
  return true;
}

void CBitmap::DeleteObject() {
  m_nResource = 0;
  m_Png.clear();
}
