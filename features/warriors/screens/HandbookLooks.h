#pragma once
// What the handbook set page and the set popup draw alike: the set's
// picture (able once the set is complete, else disabled) from
// "handbookImages", and "count/4".
#include <cstdint>
#include <string>

#include "runtime/display/Group.h"

class QXHandbookSystemTeamplate;

namespace HandbookLooks {

void showSetPicture(runtime::display::Group& holder, const QXHandbookSystemTeamplate& set, std::int32_t count);
// "count/4" in the colour of state COUNT.
std::string countHtml(std::int32_t count);

}  // namespace HandbookLooks
