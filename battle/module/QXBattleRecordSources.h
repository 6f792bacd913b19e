#pragma once
// The battle module's answers to what the battle warrior records read of the
// battle (QXBattleWarriorSources): fight data from the fight-data manager,
// halos from the fight princesses, the popular-star bonus in online fights
// and the trials flag of the battle session. Installed once by the manager
// registry over its own two managers, which outlive it.
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/objects/QXBattleWarriorSources.h"

class QXBattleRecordSources final : public QXBattleWarriorSources {
 public:
  QXBattleRecordSources(const QXFightDataManager& fightData, const QXFightPrincessInfoManager& princesses)
      : fightData_(fightData), princesses_(princesses) {}

  const QXFightTerms* getFightData(std::string_view userId) const override { return fightData_.getFightData(userId).get(); }
  std::shared_ptr<const QXFightTerms> getSharedFightData(std::string_view userId) const override {
    return fightData_.getFightData(userId);
  }
  std::vector<std::shared_ptr<QXPrincessInfo>> getFightPrincessInfoList(std::string_view userId) const override {
    return princesses_.getPrincessInfoList(userId);
  }
  double getPrincessHaloSkillAdd(std::string_view userId, std::int32_t kind) const override {
    return princesses_.getPrincessHaloSkillAdd(userId, kind);
  }
  std::vector<std::string> participantIDs() const override { return fightData_.getUserIdList(); }
  bool popularStarEffect() const override;
  bool isTrialsFight() const override;

 private:
  const QXFightDataManager& fightData_;
  const QXFightPrincessInfoManager& princesses_;
};
