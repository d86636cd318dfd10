// Internal: pango layouts on the project's font map.
#pragma once

#include <pango/pangocairo.h>

#include <string>

#include "gdiplus/canvas.h"

namespace kalm::gdi::detail {

// A layout of one line of text at the resolution; the caller unrefs it.
PangoLayout* MakeLayout(const std::wstring& text, const FontSpec& font, double dpi);
// The same on a cairo context (for drawing); the caller unrefs it.
PangoLayout* MakeLayout(cairo_t* cr, const std::wstring& text, const FontSpec& font, double dpi);

std::string Utf8(const std::wstring& text);

}  // namespace kalm::gdi::detail
