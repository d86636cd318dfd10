// Fonts: the project's own fontconfig set (the Liberation faces only, hinting off), so that
// text measures and draws the same on every machine.
#pragma once

#include <string>

#include "gdiplus/canvas.h"

namespace kalm::gdi {

// The fontconfig file to build the font set from; to be called before the first text is
// measured or drawn. Without it the set is the Liberation folder alone.
void SetFontConfigFile(const std::string& path);
// Builds the font set now, which makes it fontconfig's current configuration too: for code
// that finds its fonts through fontconfig itself (Qt) and must see the same faces.
void BuildFontSet();

// True for the families a drawing or layout may name (Arial, Times New Roman, Courier New
// and the Liberation families that draw them).
bool IsKnownFamily(const std::wstring& family);
// The family the font set draws for the font asked for, for example "Liberation Sans".
std::wstring ResolvedFamily(const FontSpec& font);

// The pixel size of a point size at a resolution.
constexpr double PointsToDevice(double pt, double dpi) { return pt * dpi / 72.0; }

TextExtent MeasureText(const std::wstring& text, const FontSpec& font, double dpi);

}  // namespace kalm::gdi
