#pragma once
// One row of the local-message table: a player-visible text with numbered
// placeholders "${0}" to "${9}", filled from values kept on the shared row.
#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/QXBaseTemplate.h"
#include "runtime/AskedNames.h"
#include "runtime/numbers.h"

class QXLocalMessage : public QXBaseTemplate {
 public:
  std::optional<std::string> id;
  std::optional<std::string> messageValue;
  QX_COLUMNS(QXLocalMessage, QXBaseTemplate, id, messageValue)
  // Every key asked of the table is noted in the record of asked names.
  static constexpr auto kAskedKind = runtime::asked::Kind::MessageKey;

  // Stores the value of placeholder `index` and returns the row, for chaining.
  // Indexes outside 0 to 9 name no placeholder and are not kept.
  QXLocalMessage& setValue(int index, std::string_view text);
  QXLocalMessage& setValue(int index, const char* text) { return setValue(index, std::string_view(text)); }
  QXLocalMessage& setValue(int index, const std::string& text) { return setValue(index, std::string_view(text)); }
  template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>)
  QXLocalMessage& setValue(int index, Number number) {
    return setValue(index, std::string_view(runtime::numberToText(static_cast<double>(number))));
  }
  QXLocalMessage& setValue(int index, bool flag) { return setValue(index, std::string_view(flag ? "true" : "false")); }
  // A value that is none counts as not set.
  QXLocalMessage& setValue(int index, std::nullopt_t);

  // messageValue with the placeholders that have values filled; none when
  // there is no messageValue.
  std::optional<std::string> value() const;

 private:
  std::array<std::optional<std::string>, 10> valueMap_;
};
