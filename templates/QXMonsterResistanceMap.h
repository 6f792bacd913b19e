#pragma once
// The resistance rows of a wave group's monsters by buff type, named apart
// so that whoever passes them on need not read the wave row.
#include <cstdint>
#include <map>
#include <memory>

class QXMonsterResistanceTemplate;

using QXMonsterResistanceMap = std::map<std::int32_t, std::shared_ptr<QXMonsterResistanceTemplate>>;
