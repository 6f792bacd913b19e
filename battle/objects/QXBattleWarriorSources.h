#pragma once
// What a battle warrior record reads of the battle in progress: each
// participant's fight data, the participants, a participant's battle princesses and their
// halos, whether the
// popular-star bonus is on and whether this is a trials fight. The battle
// module installs the implementation per context; until then there is no
// fight data, no halo and no bonus.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/QXFightTerms.h"

class QXPrincessInfo;

class QXBattleWarriorSources {
 public:
  virtual ~QXBattleWarriorSources() = default;
  // The participant's fight data, or null.
  virtual const QXFightTerms* getFightData(std::string_view /*userId*/) const { return nullptr; }
  // The same, shared (the skills' value blocks keep it).
  virtual std::shared_ptr<const QXFightTerms> getSharedFightData(std::string_view /*userId*/) const { return nullptr; }
  // The participant's battle princesses in user princess id order (the
  // order every client of a fight rolls their passive skills in).
  virtual std::vector<std::shared_ptr<QXPrincessInfo>> getFightPrincessInfoList(std::string_view /*userId*/) const {
    return {};
  }
  // The halo of that kind among the participant's battle princesses: value_a
  // of the halo skill times her halo points; 0 when none has it.
  virtual double getPrincessHaloSkillAdd(std::string_view /*userId*/, std::int32_t /*kind*/) const { return 0; }
  // The user ids of every participant of the battle, in id order.
  virtual std::vector<std::string> participantIDs() const { return {}; }
  // 1 for the towers' "popular_star_effect": an online fight in which some
  // participant is privileged.
  virtual bool popularStarEffect() const { return false; }
  virtual bool isTrialsFight() const { return false; }

  static std::shared_ptr<QXBattleWarriorSources> current();
  static void install(std::shared_ptr<QXBattleWarriorSources> sources);
};
