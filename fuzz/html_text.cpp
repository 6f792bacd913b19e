// HTML text of fields on arbitrary bytes: the translation never fails, its
// result is always markup that Pango accepts, and the plain text is made.
#include <pango/pango.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/display/TextBox.h"
#include "runtime/render/HtmlMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const auto result = runtime::render::htmlToPangoMarkup(html, 12);
  GError* error = nullptr;
  if (!pango_parse_markup(result.markup.c_str(), static_cast<int>(result.markup.size()), 0, nullptr, nullptr,
                          nullptr, &error)) {
    g_error_free(error);
    std::abort();  // the translation must always give valid markup
  }
  (void)runtime::display::htmlToPlainText(html);
  return 0;
}
