#pragma once
// One entry of the monster handbook, taken from a monster row.
#include <cstdint>
#include <optional>
#include <string>

class QXMonsterTemplate;

struct QXMonsterHandBookData {
  std::int32_t monsterId = 0;
  std::int32_t tollgateMonsterBorn = 0;
  std::optional<std::string> monsterName;
  std::optional<std::string> monsterDescription;
  double monsterSpeed = 0;
  std::optional<std::string> monsterSpeedString;
  std::optional<std::string> monsterSpeedColor;
  std::optional<std::string> monsterSkillId;
  std::optional<std::string> monsterSkillName;
  std::optional<std::string> monsterSkillDescription;
  std::optional<std::string> monsterIconUrl;
  std::optional<std::string> monsterImageUrl;
  bool hasMet = false;

  // The entry of `monster`; its skill is the skill row whose key is the whole
  // skill_id text. `hasMet` is whether its first tollgate is cleared.
  static QXMonsterHandBookData fromTemplate(const QXMonsterTemplate& monster, bool hasMet);
};
