#pragma once
// The handbooks' queries: the monster handbook (every monster kind with a
// first tollgate, met once that tollgate is finished) and the warrior sets
// of "warrior_handbook_info.txt" (complete when four of the player's
// won-over warriors are of the set's kinds). It keeps no state: every answer
// is computed from the tables, the session's finished tollgates and the
// warrior records at the moment of the call. Made once by the manager
// registry; the warrior records read the set bonus through the account
// terms (HandbookAccountTerms), battles take it from the fight data.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "templates/QXMonsterHandBookData.h"

class QXHandbookSystemTeamplate;
class QXMonsterTemplate;
class QXWarriorInfo;
class QXWarriorInfoManager;

class QXHandbookManager {
 public:
  static constexpr std::int32_t SET_SIZE = 4;

  QXHandbookManager();
  QXHandbookManager(const QXHandbookManager&) = delete;
  QXHandbookManager& operator=(const QXHandbookManager&) = delete;

  // The warrior records the sets count; they live for the run.
  void setWarriors(const QXWarriorInfoManager* warriors) { warriors_ = warriors; }
  // The manager of the current context, or null.
  static QXHandbookManager* current();

  // One entry per monster row whose appear_tollgate_id is not 0, in table order.
  std::vector<QXMonsterHandBookData> getMonsterHandBookDataList() const;
  // The entry of ROW with hasMet false; none without a row.
  static std::optional<QXMonsterHandBookData> getMonsterHandBookData(const QXMonsterTemplate* row);
  // Whether tollgate TOLLGATE_ID is finished; an id past the list counts as not finished.
  static bool tollgateFinished(std::int32_t tollgateId);

  // The player's won-over warriors whose kind is one of the set's four, 0 to 4.
  std::int32_t getHandbookImpressionFullWarriors(const QXHandbookSystemTeamplate& set) const;
  // The first of the player's warriors of that kind, or null.
  std::shared_ptr<QXWarriorInfo> getWarriorHandbookDetailInfo(std::int32_t warriorId) const;
  // The warrior_attack of the last complete set listing the kind, else 0.
  std::int32_t getWarriorAttack(std::int32_t warriorId) const;

  // A set's four warrior kinds, in column order.
  static std::vector<std::int32_t> membersOf(const QXHandbookSystemTeamplate& set);

 private:
  const QXWarriorInfoManager* warriors_ = nullptr;
};
