#pragma once
// How text is measured. The renderer supplies the real layout; until then the
// approximate measurer gives sizes that are the same on every machine.
#include <cstddef>
#include <optional>
#include <string_view>

#include "runtime/display/Geometry.h"

namespace runtime::display {

// Text fields keep a 2-pixel gutter on every side, as the runtime's did.
inline constexpr double kTextGutter = 2;

struct TextFormat {
  std::string_view font = "WenQuanYi Zen Hei";
  double size = 12;
  unsigned color = 0x000000;
  bool bold = false;
};

struct TextMetrics {
  double width = 0;   // widest line
  double height = 0;  // all lines
  int lines = 0;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // `wrapWidth` 0 means no wrapping; lines break at '\n' always.
  virtual TextMetrics measure(std::string_view plainText, const TextFormat& format, double wrapWidth) const = 0;
  // The byte offset into `plainText` of the character whose box holds the
  // point (from the top left of the first line, laid out as `measure` lays
  // it out), or nullopt when none does. A measurer that cannot tell: none.
  virtual std::optional<std::size_t> charAt(std::string_view plainText, const TextFormat& format, double wrapWidth,
                                            Point at) const;
};

// Latin characters 0.6 of the font size wide, others (CJK) a full size; lines
// 1.2 sizes high; wrapping by character.
class ApproximateTextMeasurer final : public TextMeasurer {
 public:
  TextMetrics measure(std::string_view plainText, const TextFormat& format, double wrapWidth) const override;
  std::optional<std::size_t> charAt(std::string_view plainText, const TextFormat& format, double wrapWidth,
                                    Point at) const override;
};

const TextMeasurer& approximateTextMeasurer();

}  // namespace runtime::display
