/*
 * Writes texts into named fields of a trials skin and reads a gift's first award for them. The
 * text setters look the field up at each call and keep no pointer, and the award line is built on
 * firstAward, so both agree on which item counts.
 */
#include "features/adventure/screens/TrialsSkinParts.h"

#include "features/account/hud/SkinParts.h"
#include "runtime/numbers.h"
#include "templates/QXGiftTemplate.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXUiFunction.h"

namespace TrialsSkinParts {

void setText(const runtime::display::Group* parent, std::string_view name, const std::string& text) {
  if (parent == nullptr) return;
  if (auto* box = SkinParts::field(*parent, name)) box->setText(text);
}

// The text goes in as HTML, so markup characters in it are not shown literally as they are with
// setText.
void setBold(const runtime::display::Group* parent, std::string_view name, const std::string& text) {
  if (parent == nullptr) return;
  if (auto* box = SkinParts::field(*parent, name)) box->setHtmlText(QXUiFunction::boldText(text));
}

std::optional<QXAwardItem> firstAward(const std::shared_ptr<QXGiftTemplate>& gift) {
  if (!gift) return std::nullopt;
  const auto items = QXAwardUtil::getAwardContent(*gift);
  if (items.empty()) return std::nullopt;
  return items.front();
}

std::optional<std::string> firstAwardLine(const std::shared_ptr<QXGiftTemplate>& gift) {
  const auto item = firstAward(gift);
  if (!item) return std::nullopt;
  return item->type + " x" + runtime::numberToText(item->count);
}

}  // namespace TrialsSkinParts
