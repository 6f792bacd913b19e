/*
 * Puts a skill's own numbers into its description text. endFill runs replaceName once per value
 * column, each pass working on the result of the one before.
 */
#include "templates/QXWarriorSkillTemplate.h"

#include <array>
#include <string_view>

#include "runtime/numbers.h"

namespace {

// `text` must be at least as long as `lower`, and `lower` must hold no capitals; replaceName
// checks the length first.
bool sameIgnoringCase(std::string_view text, std::string_view lower) {
  for (std::size_t i = 0; i < lower.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Every occurrence of `name` (any case) in `text`: the lower-case ones become
// `value`, the others "v".
std::string replaceName(const std::string& text, std::string_view name, const std::string& value) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.size() - i >= name.size() && sameIgnoringCase(std::string_view(text).substr(i, name.size()), name)) {
      // With the value "12.5", "value_a" becomes "12.5" while "Value_A" becomes "v".
      out += std::string_view(text).substr(i, name.size()) == name ? value : std::string("v");
      // Skips the whole name, so the inserted text is not scanned again in this pass.
      i += name.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

void QXWarriorSkillTemplate::endFill() {
  if (!description) return;
  const std::array<std::pair<std::string_view, const HundredthsColumn<double>*>, 5> values = {{
      {"value_a", &value_a},
      {"value_b", &value_b},
      {"value_c", &value_c},
      {"value_d", &value_d},
      {"value_e", &value_e},
  }};
  for (const auto& [columnName, column] : values) {
    description = replaceName(*description, columnName, runtime::numberToText(column->getValue()));
  }
}
