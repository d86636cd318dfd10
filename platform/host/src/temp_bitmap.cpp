// The temporary-bitmap service: images drawn by the module, stored as PNG files in a folder
// only this user can enter (mkdtemp, 0700), removed when the process ends.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "host/project.h"
#include "trav/printengine.h"
#include "win/utf8.h"

namespace {

constexpr int kPixelProEinheit = 4;

struct Bitmap {
  std::unique_ptr<kalm::gdi::CairoCanvas> canvas;
  std::unique_ptr<CDC> dc;
};

// A new file in this process's own folder, handed out only once it is whole (a failed write
// removes it); not flushed to the disk, since it does not outlive the process.
bool WriteNew(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool ok = ::close(fd) == 0 && done == bytes.size();
  if (!ok) ::unlink(path.c_str());
  return ok;
}

class TempBitmaps {
 public:
  ~TempBitmaps() {
    if (m_folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }

  // Four image pixels per unit each way, so a printed picture stays sharp.
  CDC* Begin(int w, int h) {
    auto canvas = kalm::gdi::CairoCanvas::NewImage(w, h, 96, kPixelProEinheit);
    if (canvas == nullptr) return nullptr;
    auto dc = std::make_unique<CDC>(canvas.get());
    CDC* out = dc.get();
    m_open[out] = Bitmap{std::move(canvas), std::move(dc)};
    return out;
  }

  CString End(CDC* dc) {
    auto it = m_open.find(dc);
    if (it == m_open.end()) return CString();
    const std::string png = it->second.canvas->FastPngBytes();
    m_open.erase(it);
    if (png.empty() || !Folder()) return CString();
    const std::string path = m_folder + "/bitmap-" + std::to_string(++m_count) + ".png";
    if (!WriteNew(path, png)) return CString();
    return CString(kalm::win::Utf8ToWide(path).c_str());
  }

 private:
  bool Folder() {
    if (!m_folder.empty()) return true;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kalm-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return false;  // mkdtemp makes it 0700
    m_folder = pattern;
    return true;
  }

  std::string m_folder;
  int m_count = 0;
  std::map<CDC*, Bitmap> m_open;
};

TempBitmaps& Bitmaps() {
  static TempBitmaps b;
  return b;
}

}  // namespace

CDC* CProjekt::TempBitmapBegin(int width, int height, CDC*) {
  kalm::trav::UseProjectFonts();
  return Bitmaps().Begin(width, height);
}

CString CProjekt::TempBitmapEnd(CDC* dc) { return Bitmaps().End(dc); }
