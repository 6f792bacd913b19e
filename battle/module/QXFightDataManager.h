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
//
// What the server sends is counted before anything is built: a match push of
// more members than its tollgate's `need_user_num`, or a participant with
// more warriors, equipment or princesses than the caps below, is refused
// whole. A shared value (an AMF3 reference) counts once for every place it
// stands, like unshared data, so a small message cannot stand for a huge
// fight. A refused message files nobody, keeps its reason (`refusal`) and
// still runs its completion key: the battle it opens fails its start with
// that reason, which the player is told of.
#include <cstddef>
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
  // Members of a fight whose tollgate has no row or names no count.
  static constexpr std::size_t MAX_PARTICIPANTS = 8;
  // Far above what a player's roster and bag hold; they bound the work of
  // one participant (each warrior looks through every equipment entry).
  static constexpr std::size_t MAX_WARRIORS = 64;
  static constexpr std::size_t MAX_EQUIPMENTS = 1024;
  static constexpr std::size_t MAX_PRINCESSES = 64;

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
  // Why the last fight-info answer or match push was refused; none when it was filed.
  const std::optional<std::string>& refusal() const { return refusal_; }

 private:
  void addParticipant(const runtime::amf::Value& participant);
  // Files nobody and keeps why, for the battle that the message opens.
  void refuse(std::string why);
  static std::optional<std::string> overCap(const runtime::amf::Value& participant);
  static std::size_t participantCap(std::int32_t tollgateId);

  static std::string keyOf(const QXFightData& data);
  std::map<std::string, std::shared_ptr<QXFightData>, std::less<>> participants_;
  std::optional<std::string> fightLeaderUserID_;
  double formulaVersion_ = 0;
  double randomSeed_ = 0;
  std::int32_t tollageStar_ = 0;
  std::int32_t difficulty_ = 0;
  std::optional<std::vector<std::int32_t>> boxArray_;
  std::optional<std::string> refusal_;
  QXBattleWarriorInfoManager* warriors_ = nullptr;
  QXFightPrincessInfoManager* princesses_ = nullptr;
  std::unique_ptr<QXFunctionScope> functions_;
};
