#pragma once
// Holds the fight data of every participant of the battle, by user id (an
// empty or missing id is the local user's), and the values of the whole
// fight. Storing or removing fight data counts as a change of the battle
// warrior records' inputs.
//
// Once `listen` is called it reads, for the rest of the run, the fight-info
// answer (20005: removeAll, the fight values, the answer itself as the local
// participant, then "recvFightInfoComplete"), the match push (31007:
// removeAll, the current tollgate, the fight values, every member in list
// order, then "recvMatchSucceedInfoComplete") and the leave push (31020: the
// member marked gone, the leader named in it taken, then "userLeaveBattle";
// an unknown member changes nothing). Each participant's warriors and princesses go to the two holders.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/module/QXFightData.h"
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXBattleWarriorInfoManager;
class QXFightPrincessInfoManager;

class QXFightDataManager {
 public:
  QXFightDataManager() = default;

  // Files the participant under its user id, replacing an earlier one.
  void addFightData(std::shared_ptr<QXFightData> data);
  std::shared_ptr<QXFightData> getFightData(std::string_view userId) const;
  // Every participant; with excludeLocal the local user's is left out.
  std::vector<std::shared_ptr<QXFightData>> getFightDataList(bool excludeLocal = false) const;
  // Every participant's user id, in id order.
  std::vector<std::string> getUserIdList() const;
  // True when any participant is privileged.
  bool getPopularStarEffect() const;
  // Star, formula version, seed and difficulty to 0, no leader, no
  // participants; the box array stays until the next fight-info answer.
  void removeAll();

  // Starts reading the three messages; the holders outlive this manager's use.
  void listen(QXBattleWarriorInfoManager& warriors, QXFightPrincessInfoManager& princesses);
  void recvFightInfo(const runtime::amf::Value& body);
  void matchingSucceed(const runtime::amf::Value& body);
  void onUserLeaveBattle(const runtime::amf::Value& body);

  const std::optional<std::string>& getFightLeaderUserID() const { return fightLeaderUserID_; }
  double getFormulaVersion() const { return formulaVersion_; }
  double getRandomSeed() const { return randomSeed_; }
  std::int32_t getTollageStar() const { return tollageStar_; }
  std::int32_t getDifficulty() const { return difficulty_; }
  // Gold, silver and copper limits; none before the first fight-info answer.
  const std::optional<std::vector<std::int32_t>>& getMonsterBoxArray() const { return boxArray_; }

 private:
  void addParticipant(const runtime::amf::Value& participant);

  static std::string keyOf(const QXFightData& data);
  std::map<std::string, std::shared_ptr<QXFightData>, std::less<>> participants_;
  std::optional<std::string> fightLeaderUserID_;
  double formulaVersion_ = 0;
  double randomSeed_ = 0;
  std::int32_t tollageStar_ = 0;
  std::int32_t difficulty_ = 0;
  std::optional<std::vector<std::int32_t>> boxArray_;
  QXBattleWarriorInfoManager* warriors_ = nullptr;
  QXFightPrincessInfoManager* princesses_ = nullptr;
  std::unique_ptr<QXFunctionScope> functions_;
};
