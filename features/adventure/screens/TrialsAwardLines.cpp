/*
 * Reduces a trials gift to its first award item and to the text for it. An absent gift and a gift
 * without items both come out as nullopt.
 */
#include "features/adventure/screens/TrialsAwardLines.h"

#include "runtime/numbers.h"
#include "templates/QXGiftTemplate.h"
#include "ui/QXAwardUtil.h"

namespace TrialsAwardLines {

std::optional<QXAwardItem> firstAward(const std::shared_ptr<QXGiftTemplate>& gift) {
  if (!gift) return std::nullopt;
  const auto items = QXAwardUtil::getAwardContent(*gift);
  if (items.empty()) return std::nullopt;
  return items.front();
}

std::optional<std::string> firstAwardLine(const std::shared_ptr<QXGiftTemplate>& gift) {
  const auto item = firstAward(gift);
  if (!item) return std::nullopt;
  // An item of type "gem" with count 5 reads "gem x5".
  return item->type + " x" + runtime::numberToText(item->count);
}

}  // namespace TrialsAwardLines
