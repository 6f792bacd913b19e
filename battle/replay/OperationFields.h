#pragma once
// The whole-number fields of an operation by their names in recorded battles
// and scripts (the wire's names), in one order for writing and reading.
#include <cstdint>
#include <utility>

#include "battle/scene/UserOperation.h"

namespace OperationFields {

inline constexpr std::pair<const char*, std::int32_t UserOperation::*> kNumbers[] = {
    {"tickCount", &UserOperation::tickCount},
    {"addToUserOperationTick", &UserOperation::addToUserOperationTick},
    {"x", &UserOperation::x},
    {"y", &UserOperation::y},
    {"userWarriorId", &UserOperation::userWarriorId},
    {"targetLevel", &UserOperation::targetLevel},
    {"princessId", &UserOperation::princessId},
    {"skillId", &UserOperation::skillId},
    {"monsterID", &UserOperation::monsterID},
    {"lastX", &UserOperation::lastX},
    {"lastY", &UserOperation::lastY},
};

}  // namespace OperationFields
