#pragma once
// One participant's fight data, made from a participant object of the
// fight-info answer or the match push. The battle warrior records read it
// through its QXFightTerms part (intensities, handbook bonus, privilege,
// truth-tree bonuses, title attack); the rest is kept for the battle module.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/objects/QXFightTerms.h"
#include "templates/QXAchievementTemplate.h"
#include "core/QXByteBlob.h"
#include "templates/QXGlobalFunction.h"
#include "runtime/amf/Value.h"

class QXFightData : public QXFightTerms {
 public:
  explicit QXFightData(const runtime::amf::Value& participant);

  std::int32_t result = 0;
  runtime::amf::Value warriorsArray;
  runtime::amf::Value princessArray;
  runtime::amf::Value equipments;
  bool randomTollagte = false;
  // Null or empty: the local user.
  std::optional<std::string> userID;
  std::optional<std::string> figureUrl;
  std::optional<std::string> userName;
  std::int32_t recharge = 0;
  std::optional<QXByteBlob> truthOfTree;
  std::optional<QXByteBlob> achievementData;
  bool isLevelBattle = false;
  bool hasBossBattleAdd = false;

  // Kinds 1 to 10 from "truthOfTree", read once; 0 without tree data.
  std::int32_t getTruthTreeBattleAddValue(std::int32_t kind) const override;
  // Sum of appellation_attck of the titles that "achievementData" marks finished, read once.
  std::int32_t appellationAttack() const override;
  // Sums of appellation_skill and appellation_princess likewise.
  std::int32_t appellationSkill() const override;
  std::int32_t appellationPrincess() const override;

  // The achievement list's mark of a finished achievement.
  static constexpr std::int16_t ACHIEVEMENT_FINISH = -1;
  // The sum of one title column over the titles the blob marks finished.
  static std::int32_t appellationSumOf(QXByteBlob& blob, std::int32_t QXAchievementTemplate::*column);

 private:
  mutable std::optional<QXTreeBonuses> treeBonuses_;
  std::int32_t appellationSum(std::int32_t QXAchievementTemplate::*column, std::optional<std::int32_t>& kept) const;

  mutable std::optional<std::int32_t> appellationAttack_, appellationSkill_, appellationPrincess_;
};
