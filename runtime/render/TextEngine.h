#pragma once
// Text layout with Pango on one fixed font file, with fixed resolution and
// font options (no hinting, metrics unhinted), so that measured sizes are the
// same on every machine. Only that font is visible to the engine; a face
// named in HTML falls back to it.
#include <string>
#include <string_view>

#include "runtime/display/TextBox.h"
#include "runtime/display/TextMeasurer.h"

using PangoContext = struct _PangoContext;
using PangoLayout = struct _PangoLayout;
using PangoFontMap = struct _PangoFontMap;
using FcConfig = struct _FcConfig;

namespace runtime::render {

using display::kTextGutter;

class TextEngine final : public display::TextMeasurer {
 public:
  static constexpr std::string_view kFontFile = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
  static constexpr std::string_view kFontFamily = "WenQuanYi Zen Hei";

  // The engine of the process: the font is read once.
  static TextEngine& shared();

  TextEngine();
  ~TextEngine() override;
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  bool fontLoaded() const { return fontLoaded_; }

  // Plain text measured as a field of that format shows it; `wrapWidth` is
  // the field's width (0 = no wrapping).
  display::TextMetrics measure(std::string_view plainText, const display::TextFormat& format,
                               double wrapWidth) const override;
  std::optional<std::size_t> charAt(std::string_view plainText, const display::TextFormat& format, double wrapWidth,
                                    display::Point at) const override;

  // A new layout of what the field shows (caller unrefs it). `smooth` picks
  // anti-aliased glyphs.
  PangoLayout* layoutFor(const display::TextBox& box, bool smooth) const;
  // The same measured: width and height of the text without the gutter.
  display::TextMetrics measureBox(const display::TextBox& box) const;

 private:
  PangoLayout* newLayout(const display::TextFormat& format, double wrapWidth, bool smooth) const;
  FcConfig* config_ = nullptr;
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* smooth_ = nullptr;
  PangoContext* sharp_ = nullptr;
  bool fontLoaded_ = false;
};

}  // namespace runtime::render
