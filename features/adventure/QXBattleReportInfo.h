#pragma once
// One row of an arena battle report: who acts, the hit code, the damage,
// whether the blow kills and the win count shown after a kill. On the wire a
// row is an array of six values read by position; a short row reads its
// missing values as 0 (empty text for the user id).
//
// The texts are the rising HTML of the replay: the damage number for every
// code but the dodge, the effect word for dodge, critical, stun and
// instant kill only.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

class QXBattleReportInfo {
 public:
  static constexpr std::int32_t HURT = 1;

  std::string userId;
  std::int32_t useWarriorId = 0;
  std::int32_t type = 0;
  std::int32_t data = 0;
  std::int32_t result = 0;
  std::int32_t winNum = 0;

  static QXBattleReportInfo createBattleReportObj(const runtime::amf::Value& row);
  bool kills() const { return result == 1; }

  static std::string getNumberHurt(std::int32_t code, std::int32_t value);
  static std::string getBattleReportEffect(std::int32_t code);

 private:
  static constexpr std::int32_t CRIT_HURT = 2;
  static constexpr std::int32_t DODGE = 3;
  static constexpr std::int32_t CRIT = 4;
  static constexpr std::int32_t STUN = 5;
  static constexpr std::int32_t SECKILL = 6;
};
