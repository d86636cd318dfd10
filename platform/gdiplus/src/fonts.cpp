// The font set and text measurement on pango.
#include "gdiplus/fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "text_layout.h"
#include "win/utf8.h"

namespace kalm::gdi {

namespace {

// Without the project's file: the folder fonts-liberation2 installs, and the user's cache.
constexpr const char* kFallbackConfig =
    "<fontconfig><dir>/usr/share/fonts/truetype/liberation2</dir>"
    "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

struct FamilyName {
  const wchar_t* asked;
  const char* drawn;
};
// The families of the layouts and the metric twins that draw them.
constexpr std::array<FamilyName, 6> kFamilies{{
    {L"Arial", "Liberation Sans"},
    {L"Times New Roman", "Liberation Serif"},
    {L"Courier New", "Liberation Mono"},
    {L"Liberation Sans", "Liberation Sans"},
    {L"Liberation Serif", "Liberation Serif"},
    {L"Liberation Mono", "Liberation Mono"},
}};

std::string& ConfigFile() {
  static std::string path;
  return path;
}

// Pango matches and sorts each new font pattern in threads of its own ("[pango] FcFontSetMatch",
// "[pango] FcFontSetSort"), detached, each holding the pattern and through it the font map.
// Under load they may still run, or not yet have started, when the process ends: the map
// torn down beneath them is used after it is freed, and their fontconfig patterns outlive
// it. So the map waits for them, a bounded time. A thread not yet started still carries the
// name of the thread that made it, so unnamed threads count as well.
bool PangoWorkerRunning() {
  const std::string self = "/proc/self/task/" + std::to_string(::gettid());
  auto name = [](const std::filesystem::path& task) {
    std::ifstream comm(task / "comm");
    std::string text;
    std::getline(comm, text);
    return text;
  };
  const std::string mine = name(self);
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    if (task.path() == self) continue;
    const std::string other = name(task.path());
    if (other.rfind("[pango] Fc", 0) == 0 || other == mine) return true;
  }
  return false;
}

void WaitForPangoWorkers() {
  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (PangoWorkerRunning() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
}

// The font map lives until the process ends; it is released then, so that no font data
// outlives the program's own objects.
class FontSet {
 public:
  FontSet() {
    FcConfig* config = FcConfigCreate();
    const std::string& file = ConfigFile();
    const bool loaded =
        !file.empty() && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue);
    if (!loaded) FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFallbackConfig), FcTrue);
    FcConfigBuildFonts(config);
    // Ours is the process's current configuration too, so fontconfig never loads the
    // system's (and its fonts) behind pango's or cairo's back.
    FcConfigSetCurrent(config);
    m_map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_map), config);
    FcConfigDestroy(config);
  }
  ~FontSet() {
    WaitForPangoWorkers();
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(m_map));
    g_object_unref(m_map);
    cairo_debug_reset_static_data();
  }
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  PangoFontMap* Map() const noexcept { return m_map; }

 private:
  PangoFontMap* m_map;
};

PangoFontMap* FontMap() {
  static FontSet set;
  return set.Map();
}

const char* DrawnFamily(const std::wstring& asked) {
  for (const FamilyName& f : kFamilies) {
    if (asked == f.asked) return f.drawn;
  }
  return "Liberation Sans";
}

PangoFontDescription* Description(const FontSpec& font) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, DrawnFamily(font.family));
  pango_font_description_set_size(d, static_cast<gint>(font.pt * PANGO_SCALE + 0.5));
  pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

// Hinting off and metrics unhinted: widths scale linearly with the resolution.
void SetOptions(PangoContext* ctx, double dpi) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(ctx, o);
  cairo_font_options_destroy(o);
  pango_cairo_context_set_resolution(ctx, dpi);
  pango_context_set_round_glyph_positions(ctx, FALSE);
}

PangoLayout* Fill(PangoLayout* layout, const std::wstring& text, const FontSpec& font) {
  PangoFontDescription* d = Description(font);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  const std::string utf8 = detail::Utf8(text);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  return layout;
}

}  // namespace

namespace detail {

std::string Utf8(const std::wstring& text) { return kalm::win::WideToUtf8(text); }

PangoLayout* MakeLayout(const std::wstring& text, const FontSpec& font, double dpi) {
  PangoContext* ctx = pango_font_map_create_context(FontMap());
  SetOptions(ctx, dpi);
  PangoLayout* layout = pango_layout_new(ctx);
  g_object_unref(ctx);
  return Fill(layout, text, font);
}

PangoLayout* MakeLayout(cairo_t* cr, const std::wstring& text, const FontSpec& font, double dpi) {
  PangoContext* ctx = pango_font_map_create_context(FontMap());
  SetOptions(ctx, dpi);
  pango_cairo_update_context(cr, ctx);
  PangoLayout* layout = pango_layout_new(ctx);
  g_object_unref(ctx);
  return Fill(layout, text, font);
}

}  // namespace detail

void BuildFontSet() { FontMap(); }

// fontconfig reads a relative name against its own folder, not the working directory.
void SetFontConfigFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
  ConfigFile() = ec ? path : absolute.string();
}

bool IsKnownFamily(const std::wstring& family) {
  for (const FamilyName& f : kFamilies) {
    if (family == f.asked) return true;
  }
  return false;
}

std::wstring ResolvedFamily(const FontSpec& font) {
  PangoContext* ctx = pango_font_map_create_context(FontMap());
  PangoFontDescription* d = Description(font);
  std::wstring out;
  if (PangoFont* f = pango_font_map_load_font(FontMap(), ctx, d)) {
    PangoFontDescription* got = pango_font_describe(f);
    const char* name = pango_font_description_get_family(got);
    for (const char* p = name != nullptr ? name : ""; *p != 0; ++p) out.push_back(static_cast<wchar_t>(*p));
    pango_font_description_free(got);
    g_object_unref(f);
  }
  pango_font_description_free(d);
  g_object_unref(ctx);
  return out;
}

TextExtent MeasureText(const std::wstring& text, const FontSpec& font, double dpi) {
  PangoLayout* layout = detail::MakeLayout(text, font, dpi);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

TextExtent Canvas::MeasureText(const std::wstring& text, const FontSpec& font) const {
  return kalm::gdi::MeasureText(text, font, Dpi());
}

}  // namespace kalm::gdi
