// Pictures a layout shows: PNG, BMP or JPEG files, read defensively.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gdiplus/canvas.h"

namespace kalm::gdi {

// Limits on a picture from outside: the file size and the pixels of one side.
constexpr std::uintmax_t kMaxPictureBytes = 32u << 20;
constexpr int kMaxPictureSide = 10000;

// Reads the regular file at path (no device, folder or fifo) up to the limits and decodes
// it by its content; false, with the reason, otherwise.
bool LoadPicture(const std::string& path, Picture& out, std::string& why);
// The same from bytes.
bool DecodePicture(std::string_view bytes, Picture& out, std::string& why);

}  // namespace kalm::gdi
