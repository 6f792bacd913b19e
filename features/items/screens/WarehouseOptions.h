#pragma once
// What an option of the warehouse's option menu does with the selected
// record, decided before anything happens: nothing, a refusal (a warning
// scrolling message; nothing is sent), a screen opened by its id, or the
// warrior-fragment merge request. The page carries the decision out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/amf/Value.h"

struct ItemScreenServices;

class WarehouseOptions {
 public:
  static constexpr std::int32_t MERGE_GIFT_CARD_COUNT = 4;
  static constexpr std::int32_t TOP_GIFT_CARD_QUALITY = 6;
  static constexpr std::string_view MERGE_SHORT = "数量不足，不能合成!";

  struct Action {
    enum class Kind { Nothing, Warn, Open, MergeWarriorCard };
    Kind kind = Kind::Nothing;
    std::string text;  // the warning's text
    std::string screenId;
    std::string className;
    runtime::amf::Value data = runtime::amf::Value::null();
    std::int32_t preferenceId = 0;  // for the merge
  };

  // The option named OPTION on the selection ENTRY (null when none);
  // MENUS_OPENED are the names of the menus the main task line has opened.
  static Action decide(std::string_view option, const runtime::amf::Value& entry, const ItemScreenServices& stores,
                       const std::vector<std::string>& menusOpened);
  // Carries the decision out; returns a line for the log.
  static std::string perform(const Action& action, const ItemScreenServices& stores);
};
