/*
 * Turns the text of fields into Pango layouts for drawing, measuring and finding the character
 * under a point. The constructor builds a private font setup and two contexts, one smooth and one
 * sharp; newLayout applies format and wrapping, and the other methods add the text as markup.
 * measure and charAt take plain text, while layoutFor and measureBox take a field and treat
 * password and HTML content as it is shown. Layouts are returned with a reference the caller must
 * drop.
 */
#include "runtime/render/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/Log.h"
#include "runtime/render/HtmlMarkup.h"
#include "runtime/render/TextOptions.h"
#include "runtime/utf8.h"

namespace runtime::render {

namespace {

// At 72 dots per inch a size of 12 is 12 pixels high; at 96 it would be 16.
constexpr double kResolution = 72;  // so that a Pango point is a pixel

// The two contexts differ only in anti-aliasing. With hinting off and glyph positions unrounded,
// text measured with the smooth one breaks its lines alike when drawn with the sharp one.
void setFixedOptions(PangoContext* context, bool smooth) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context, kResolution);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
  // Set explicitly, as Pango would otherwise take the language from the process's locale, and it
  // can affect the choice of glyphs.
  PangoLanguage* chinese = pango_language_from_string("zh-cn");
  pango_context_set_language(context, chinese);
}

// Zero, negative, NaN and infinite sizes become 12, and a size of 700 is cut to 500.
double validSize(double size) { return size > 0 && std::isfinite(size) ? std::min(size, 500.0) : 12; }

}  // namespace

TextEngine& TextEngine::shared() {
  // A font cache, not game state; never torn down, as fontconfig keeps
  // parts of it to the end of the process anyway.
  static TextEngine* engine = new TextEngine;
  return *engine;
}

TextEngine::TextEngine() {
  // A configuration of its own that sees only the font's directory (through
  // the system's font cache, where the package put it).
  config_ = FcConfigCreate();
  const std::string file(kFontFile);
  const std::string dir = file.substr(0, file.rfind('/'));
  const std::string xml = "<?xml version=\"1.0\"?><fontconfig><dir>" + dir +
                          "</dir><cachedir>/var/cache/fontconfig</cachedir></fontconfig>";
  FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse);
  FcConfigBuildFonts(config_);
  FcFontSet* fonts = FcConfigGetFonts(config_, FcSetSystem);
  fontLoaded_ = fonts != nullptr && fonts->nfont > 0;
  // A missing font is only reported; the engine is still set up and its methods can be called.
  if (!fontLoaded_) runtime::trace(LogLevel::Error, "render: the text font is missing: " + file);
  fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  // The configuration is set before the contexts are made, so their layouts look for fonts in it
  // and not in the system's default.
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
  smooth_ = pango_font_map_create_context(fontMap_);
  sharp_ = pango_font_map_create_context(fontMap_);
  setFixedOptions(smooth_, true);
  setFixedOptions(sharp_, false);
}

TextEngine::~TextEngine() {
  // The shutdown makes the map let go of its fonts while the configuration still exists. The
  // configuration is destroyed last, after the contexts and the map that use it.
  pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fontMap_));
  g_object_unref(smooth_);
  g_object_unref(sharp_);
  g_object_unref(fontMap_);
  FcConfigDestroy(config_);
}

PangoLayout* TextEngine::newLayout(const display::TextFormat& format, double wrapWidth, bool smooth) const {
  PangoLayout* layout = pango_layout_new(smooth ? smooth_ : sharp_);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, std::string(kFontFamily).c_str());
  // Pango counts in units of 1/1024, so size 12 becomes 12288.
  pango_font_description_set_size(font, static_cast<int>(std::lround(validSize(format.size) * PANGO_SCALE)));
  pango_font_description_set_weight(font, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (wrapWidth > 0 && std::isfinite(wrapWidth)) {
    // The gutter is taken off on both sides, and at least one pixel is left for a very narrow
    // field. The limit of 1e6 gives 1,024,000,000 units, which still fits an int.
    const double inner = std::max(1.0, wrapWidth - 2 * kTextGutter);
    pango_layout_set_width(layout, static_cast<int>(std::lround(std::min(inner, 1e6) * PANGO_SCALE)));
    // Breaks between words where possible, and inside a word that is longer than the line.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else {
    // A width of -1 turns wrapping off, so only line breaks in the text start new lines.
    pango_layout_set_width(layout, -1);
  }
  return layout;
}

namespace {
display::TextMetrics metricsOf(PangoLayout* layout, bool empty) {
  display::TextMetrics m;
  // A layout without text still reports the height of one line, so empty text returns the default
  // metrics instead.
  if (empty) return m;
  int w = 0, h = 0;
  pango_layout_get_size(layout, &w, &h);
  m.width = static_cast<double>(w) / PANGO_SCALE;
  m.height = static_cast<double>(h) / PANGO_SCALE;
  m.lines = pango_layout_get_line_count(layout);
  return m;
}
}  // namespace

display::TextMetrics TextEngine::measure(std::string_view plainText, const display::TextFormat& format,
                                         double wrapWidth) const {
  // The smooth context is used whatever the drawing quality. The result is the bare text without
  // gutters, though wrapWidth is the full width including them.
  PangoLayout* layout = newLayout(format, wrapWidth, true);
  const std::string safe = escapeMarkup(plainText);
  // Escaped text is markup without tags, so it always parses.
  pango_layout_set_markup(layout, safe.c_str(), static_cast<int>(safe.size()));
  const display::TextMetrics m = metricsOf(layout, plainText.empty());
  g_object_unref(layout);
  return m;
}

std::optional<std::size_t> TextEngine::charAt(std::string_view plainText, const display::TextFormat& format,
                                              double wrapWidth, display::Point at) const {
  // The point is relative to the layout's corner, not the field's. A point that is not finite
  // could not be rounded to an int below.
  if (plainText.empty() || !std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
  PangoLayout* layout = newLayout(format, wrapWidth, true);
  const std::string safe = escapeMarkup(plainText);
  pango_layout_set_markup(layout, safe.c_str(), static_cast<int>(safe.size()));
  int index = 0;
  // Tells which half of the character was hit; it is not used, so a point in the right half still
  // gives that character and not the next.
  int trailing = 0;
  const bool inside = pango_layout_xy_to_index(layout, static_cast<int>(std::lround(std::clamp(at.x, -1e6, 1e6) * PANGO_SCALE)),
                                               static_cast<int>(std::lround(std::clamp(at.y, -1e6, 1e6) * PANGO_SCALE)),
                                               &index, &trailing);
  // The layout's text is the escaped one: count its characters back onto the plain text.
  const char* text = pango_layout_get_text(layout);
  // Byte index to character count: on the "1" of "é1" the index is 2, which is one character, and
  // stepping over one character of the plain text gives offset 2.
  const long characters = g_utf8_pointer_to_offset(text, text + index);
  g_object_unref(layout);
  if (!inside) return std::nullopt;
  std::size_t offset = 0;
  for (long k = 0; k < characters && offset < plainText.size(); ++k) runtime::utf8::next(plainText, offset);
  // A position at the end of the text has no character to name.
  if (offset >= plainText.size()) return std::nullopt;
  return offset;
}

PangoLayout* TextEngine::layoutFor(const display::TextBox& box, bool smooth) const {
  const display::TextFormat format = box.format();
  // A wrap width of 0 tells newLayout not to wrap.
  PangoLayout* layout = newLayout(format, box.wordWrap() ? box.boxWidth() : 0, smooth);
  std::string markup;
  bool centred = false;
  // The password test comes first, so a hidden text never reaches the layout through the HTML or
  // plain branch.
  if (displayAsPassword(box)) {
    markup = passwordMask(box.text());
  } else if (box.isHtml()) {
    PangoMarkup html = htmlToPangoMarkup(box.htmlText(), validSize(format.size));
    markup = std::move(html.markup);
    centred = html.centred;
  } else {
    markup = escapeMarkup(box.text());
  }
  // Checked beforehand because pango_layout_set_markup returns no error: on bad markup it only
  // warns and leaves the layout without the text.
  if (!pango_parse_markup(markup.c_str(), static_cast<int>(markup.size()), 0, nullptr, nullptr, nullptr, nullptr)) {
    markup = escapeMarkup(box.text());  // never expected: the translation always escapes
  }
  pango_layout_set_markup(layout, markup.c_str(), static_cast<int>(markup.size()));
  if (centred) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  if (centred && !box.wordWrap()) {
    // Centring needs a width: the field's.
    pango_layout_set_width(layout, static_cast<int>(std::lround(
                                       std::clamp(box.boxWidth() - 2 * kTextGutter, 1.0, 1e6) * PANGO_SCALE)));
  }
  return layout;
}

// Goes through layoutFor, so a password is measured as its stars and HTML with its own sizes. An
// empty field keeps the default metrics.
display::TextMetrics TextEngine::measureBox(const display::TextBox& box) const {
  PangoLayout* layout = layoutFor(box, true);
  display::TextMetrics m;
  if (!box.text().empty()) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    m.width = static_cast<double>(logical.width) / PANGO_SCALE;
    m.height = static_cast<double>(logical.height) / PANGO_SCALE;
    m.lines = pango_layout_get_line_count(layout);
  }
  g_object_unref(layout);
  return m;
}

}  // namespace runtime::render

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro under AddressSanitizer, while Clang answers through __has_feature. That
// test sits in a nested #if because a compiler without __has_feature could not parse it in the
// same condition.
#define QX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_ASAN 1
#endif
#endif
#ifdef QX_ASAN
// Fontconfig keeps its font sets in caches whose pointers are stored as
// offsets, which the leak checker cannot follow; SDL, D-Bus and X11 (for
// the window and sound) keep process-wide state to the end. Not our leaks.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();
// The leak checker looks these two functions up by name, hence the C linkage. This one keeps it
// from listing the suppressions it used at exit.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __lsan_default_suppressions() {
  // One pattern per line; a leak is ignored when a pattern matches a function, source file or
  // library in its allocation stack.
  return "leak:libfontconfig.so\nleak:libpangoft2\nleak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2-2.0.so\nleak:libubsan.so\n";
}
#endif
