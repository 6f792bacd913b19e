/*
 * Keeps placeholder values on the row and fills them into the text when value() is called, so a
 * value serves later calls too until it is overwritten or reset.
 */
#include "data/QXLocalMessage.h"

QXLocalMessage& QXLocalMessage::setValue(int index, std::string_view text) {
  if (index >= 0 && index < static_cast<int>(valueMap_.size())) valueMap_[static_cast<std::size_t>(index)] = std::string(text);
  return *this;
}

QXLocalMessage& QXLocalMessage::setValue(int index, std::nullopt_t) {
  if (index >= 0 && index < static_cast<int>(valueMap_.size())) valueMap_[static_cast<std::size_t>(index)].reset();
  return *this;
}

std::optional<std::string> QXLocalMessage::value() const {
  if (!messageValue) return std::nullopt;
  const std::string& text = *messageValue;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Exactly one digit is accepted: "${12}" or an unfinished "${1" is copied as it stands.
    if (text[i] == '$' && i + 3 < text.size() && text[i + 1] == '{' && text[i + 2] >= '0' && text[i + 2] <= '9' &&
        text[i + 3] == '}') {
      const auto& filled = valueMap_[static_cast<std::size_t>(text[i + 2] - '0')];
      if (filled) {
        out += *filled;
        // The loop's own ++i passes the closing brace. Inserted text is not searched for
        // placeholders.
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
