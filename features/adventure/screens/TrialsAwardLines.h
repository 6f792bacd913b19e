#pragma once
// The first award item of a trials gift as the trials screens show it
// ("name x count"); none for a missing row.
#include <memory>
#include <optional>
#include <string>

#include "ui/QXAwardItem.h"

class QXGiftTemplate;

namespace TrialsAwardLines {
std::optional<QXAwardItem> firstAward(const std::shared_ptr<QXGiftTemplate>& gift);
// "type xcount" of a gift's first award item; none without the row or an item.
std::optional<std::string> firstAwardLine(const std::shared_ptr<QXGiftTemplate>& gift);
}  // namespace TrialsAwardLines
