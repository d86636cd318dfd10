// Picture decoding: PNG through libpng, JPEG through libjpeg, BMP by a small reader of our own.
#include "gdiplus/picture.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace kalm::gdi {

namespace {

// Adding 127 before dividing by 255 rounds to nearest: c = 200 at a = 128 gives 25727 / 255 = 100,
// and a = 255 leaves c unchanged. Arguments must lie in 0 to 255, or one channel spills into the
// next.
std::uint32_t Premultiply(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  auto m = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (m(r) << 16) | (m(g) << 8) | m(b);
}

// Takes long long so that the unsigned sizes of PNG and JPEG and the negated height of a BMP
// arrive without wrapping. Each decoder calls it before sizing its pixel buffers; why is written
// only on refusal.
bool CheckSize(long long w, long long h, std::string& why) {
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide) {
    why = "picture size " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1 to " +
          std::to_string(kMaxPictureSide) + " pixels a side";
    return false;
  }
  return true;
}

bool DecodePng(std::string_view bytes, Picture& out, std::string& why) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    why = std::string("PNG: ") + image.message;
    return false;
  }
  // From here until png_image_finish_read the image holds libpng's read state, so an early return
  // has to free it.
  if (!CheckSize(image.width, image.height, why)) {
    png_image_free(&image);
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which depends on it. Row stride 0 in the read
  // below means rows without gaps, so pixel i starts at buf[i * 4], in the order blue, green, red,
  // alpha.
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> buf(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
    why = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const std::uint8_t* p = &buf[i * 4];
    out.pixels[i] = Premultiply(p[3], p[2], p[1], p[0]);
  }
  return true;
}

// mgr has to stay the first member: libjpeg knows only the jpeg_error_mgr pointer, and JpegFail
// casts that back to the whole JpegError.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted while cinfo still
// exists, then control jumps to the setjmp in DecodeJpeg.
void JpegFail(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Drops warnings and trace messages, so a file whose damage libjpeg merely warns about still
// yields a picture.
void JpegQuiet(j_common_ptr, int) {}

bool DecodeJpeg(std::string_view bytes, Picture& out, std::string& why) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = &JpegFail;
  err.mgr.emit_message = &JpegQuiet;
  // Declared ahead of setjmp because a longjmp must not skip the destructor of an object created
  // after it.
  std::vector<std::uint8_t> row;
  Picture pic;
  // Returns 0 on the direct call; a libjpeg error in the calls below comes back here with 1 by way
  // of JpegFail.
  if (setjmp(err.jump) != 0) {
    why = std::string("JPEG: ") + err.message;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!CheckSize(cinfo.image_width, cinfo.image_height, why)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Must come after jpeg_read_header, which sets the default, and before jpeg_start_decompress. It
  // guarantees the three bytes per pixel that row is sized for; a CMYK file, which libjpeg does
  // not convert to RGB, ends in JpegFail.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  pic.width = static_cast<int>(cinfo.output_width);
  pic.height = static_cast<int>(cinfo.output_height);
  pic.pixels.resize(static_cast<std::size_t>(pic.width) * pic.height);
  row.resize(static_cast<std::size_t>(pic.width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row.data()};
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const auto y = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, rows, 1);
    for (int x = 0; x < pic.width; ++x) {
      const std::uint8_t* p = &row[static_cast<std::size_t>(x) * 3];
      pic.pixels[static_cast<std::size_t>(y) * pic.width + x] = Premultiply(255, p[0], p[1], p[2]);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  out = std::move(pic);
  return true;
}

// Reads n bytes (at most 4), least significant first: 36 00 00 00 gives 0x36 = 54. The cast to
// uint8_t prevents sign extension of bytes from 0x80 up. The caller must have checked that at + n
// is within b.
std::uint32_t Le(std::string_view b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

// Uncompressed Windows bitmaps of 1, 4, 8, 24 or 32 bits, bottom-up or top-down.
bool DecodeBmp(std::string_view b, Picture& out, std::string& why) {
  // The prefix is set once, and each refusal appends its reason; success clears it at the end.
  why = "BMP: ";
  // 14 bytes of file header plus 40 of info header cover all the fixed fields read below.
  if (b.size() < 54) return why += "file too short", false;
  const std::uint32_t offset = Le(b, 10, 4);
  const std::uint32_t header = Le(b, 14, 4);
  if (header < 40 || 14ull + header > b.size()) return why += "unsupported header", false;
  const auto w = static_cast<std::int32_t>(Le(b, 18, 4));
  const auto hRaw = static_cast<std::int32_t>(Le(b, 22, 4));
  const std::uint32_t bits = Le(b, 28, 2);
  const std::uint32_t compression = Le(b, 30, 4);
  if (compression != 0 && !(compression == 3 && bits == 32)) return why += "compressed bitmaps are not read", false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
    return why += std::to_string(bits) + " bits per pixel are not read", false;
  }
  const bool topDown = hRaw < 0;
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart.
  const long long h = topDown ? -static_cast<long long>(hRaw) : hRaw;
  std::string sizeWhy;
  if (!CheckSize(w, h, sizeWhy)) return why += sizeWhy, false;
  std::uint32_t colours = Le(b, 46, 4);
  // A count of 0 stands for the full table, for example 16 entries at 4 bits.
  if (bits <= 8 && colours == 0) colours = 1u << bits;
  const std::size_t paletteAt = 14 + header;
  if (bits <= 8 && (colours > 256 || paletteAt + colours * 4ull > b.size())) return why += "bad palette", false;
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) /
  // 32 * 4 = 16 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
  // Testing offset first keeps the subtraction from wrapping. Passing this check is what keeps the
  // pixel reads in the loop within b.
  if (offset > b.size() || stride * static_cast<std::size_t>(h) > b.size() - offset) return why += "pixel data cut short", false;
  Picture pic;
  pic.width = w;
  pic.height = static_cast<int>(h);
  pic.pixels.resize(static_cast<std::size_t>(w) * h);
  for (long long y = 0; y < h; ++y) {
    // Bottom-up files store the last row first: with h = 3, output row 0 comes from stored row 2.
    const std::size_t rowAt = offset + stride * static_cast<std::size_t>(topDown ? y : h - 1 - y);
    for (int x = 0; x < w; ++x) {
      std::uint32_t r = 0, g = 0, bl = 0, a = 255;
      if (bits == 24 || bits == 32) {
        const std::size_t at = rowAt + static_cast<std::size_t>(x) * (bits / 8);
        bl = static_cast<std::uint8_t>(b[at]);
        g = static_cast<std::uint8_t>(b[at + 1]);
        r = static_cast<std::uint8_t>(b[at + 2]);
      } else {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const auto byte = static_cast<std::uint8_t>(b[rowAt + bit / 8]);
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, so byte 1
        // shifted by 8 - 4 - 4 = 0, its low half.
        const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // The palette may hold fewer entries than the bit depth can address.
        if (index >= colours) return why += "palette index out of range", false;
        const std::size_t at = paletteAt + index * 4;
        bl = static_cast<std::uint8_t>(b[at]);
        g = static_cast<std::uint8_t>(b[at + 1]);
        r = static_cast<std::uint8_t>(b[at + 2]);
      }
      pic.pixels[static_cast<std::size_t>(y) * w + x] = Premultiply(a, r, g, bl);
    }
  }
  out = std::move(pic);
  why.clear();
  return true;
}

}  // namespace

// The leading bytes choose the decoder, so the file's name plays no part. Whichever decoder runs,
// out is changed only on success.
bool DecodePicture(std::string_view bytes, Picture& out, std::string& why) {
  if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return DecodePng(bytes, out, why);
  if (bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return DecodeJpeg(bytes, out, why);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "BM") return DecodeBmp(bytes, out, why);
  why = "not a PNG, BMP or JPEG picture";
  return false;
}

bool LoadPicture(const std::string& path, Picture& out, std::string& why) {
  // O_NONBLOCK: a fifo put in a picture's place must not hang the print.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  struct stat st;
  std::string bytes;
  bool ok = ::fstat(fd, &st) == 0;
  // Checked on the open descriptor, so the file tested is the one that is read.
  if (ok && !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ok = false;
  } else if (ok && static_cast<std::uintmax_t>(st.st_size) > kMaxPictureBytes) {
    why = "larger than " + std::to_string(kMaxPictureBytes >> 20) + " MiB";
    ok = false;
  } else if (ok) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // If the file shrank after fstat, this cuts the zero-filled tail so that the decoder sees just
    // the bytes read.
    bytes.resize(got);
  } else {
    // Reached only when fstat failed; errno is read before close can change it.
    why = std::string("cannot read: ") + std::strerror(errno);
  }
  ::close(fd);
  return ok && DecodePicture(bytes, out, why);
}

}  // namespace kalm::gdi
