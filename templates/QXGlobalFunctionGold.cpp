#include "enum/GoldConsumptionType.h"
#include "templates/QXGlobalFunction.h"

namespace QXGlobalFunction {

QXGoldConsumTip goldConsumTips(std::string_view kind, std::optional<std::string_view> parameter) {
  QXGoldConsumTip tip;
  tip.name = std::string(kind);
  // A kind without a prompt text asks for the empty key, which shows as itself: nothing.
  tip.labelField = getLocalMessage(GoldConsumptionType::messageKey(kind).value_or(""));
  if (parameter) {
    const std::string values[] = {std::string(*parameter)};
    tip.labelField = replaceParameters(std::move(tip.labelField), values);
  }
  return tip;
}

}  // namespace QXGlobalFunction
