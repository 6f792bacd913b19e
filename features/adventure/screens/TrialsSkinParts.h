#pragma once
// Shared steps of the trials screens' skins: a named field set as plain or
// bold text, and the first award item of a trials gift as the player reads it
// ("name x count"). A missing field or row is left alone.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Group.h"
#include "ui/QXAwardItem.h"

class QXGiftTemplate;

namespace TrialsSkinParts {
void setText(const runtime::display::Group* parent, std::string_view name, const std::string& text);
void setBold(const runtime::display::Group* parent, std::string_view name, const std::string& text);
std::optional<QXAwardItem> firstAward(const std::shared_ptr<QXGiftTemplate>& gift);
// "type xcount" of a gift's first award item; none without the row or an item.
std::optional<std::string> firstAwardLine(const std::shared_ptr<QXGiftTemplate>& gift);
}  // namespace TrialsSkinParts
