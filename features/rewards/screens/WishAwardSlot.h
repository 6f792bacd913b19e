#pragma once
// One slot of the wish pool's award lists (the pool and the possible awards):
// the award's picture in "mc_loader", its name bold in the quality colour in
// "txt_award_name" and "x1" in "txt_num". Entries are made from wish-pool
// rows so that a pager can hold them.
#include <memory>
#include <vector>

#include "runtime/amf/Value.h"
#include "runtime/display/Node.h"
#include "templates/QXPoolVowAwardTemplate.h"

namespace WishAwardSlot {
std::vector<runtime::amf::Value> entries(const std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>& rows);
void fill(runtime::display::Node& slot, const runtime::amf::Value& entry);
}  // namespace WishAwardSlot
