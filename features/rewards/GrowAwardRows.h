#pragma once
// The grow award's rows: the account's "growAward" bytes hold one flag per
// grow_award_info row in id order, eight a byte, the most significant bit
// first; a set flag is a taken award. A row travels to the grow award screen
// as an object {"id", "need_lvl", "gift_id"}.
#include <memory>

#include "runtime/amf/Value.h"

class QXGrowAwardTemplate;
class QXUserInfo;

namespace GrowAwardRows {
// The row of the first clear flag, or null (no flags, every flag set, no row).
std::shared_ptr<QXGrowAwardTemplate> firstNotTaken(const QXUserInfo& account);
runtime::amf::Value toValue(const QXGrowAwardTemplate& row);
// The row an object names by "id", or null.
std::shared_ptr<QXGrowAwardTemplate> fromValue(const runtime::amf::Value& value);
std::shared_ptr<QXGrowAwardTemplate> row(std::int32_t id);
}  // namespace GrowAwardRows
