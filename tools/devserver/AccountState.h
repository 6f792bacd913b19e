#pragma once
// What the dev server knows of one account for the length of its run: the
// fields of the five login parts as the scenario wrote them, changed by what
// the player does (awards, levels, tasks), so that a second login shows the
// changes. Every handler reads and changes the account through this.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Scenario.h"

class AccountState {
 public:
  explicit AccountState(const DevScenario::Account& account);

  const std::string& userid() const { return userid_; }
  bool gameMaster() const { return gameMaster_; }
  // The five login parts with the changes made since.
  const std::vector<nlohmann::json>& loginParts() const { return parts_; }
  // A login field as the last part holding it says; null when none does.
  nlohmann::json get(const std::string& key) const;
  std::int32_t getInt(const std::string& key) const;
  // Changes the field in every part holding it, or adds it to the last part.
  void set(const std::string& key, nlohmann::json value);

  // The task lines, {lineId, nowStep, taskComplete, taskId, value} each (Tasks.cpp).
  nlohmann::json taskLines;
  // In the levy screen's seat channel (pushed SEAT_COUNT_SYNCHRONIZED); a login leaves it.
  bool inSeatChannel = false;
  // The friend rows {id, name, level, imgID, vipLvl, fightCapability}; null
  // until the first friend request makes the demo list.
  nlohmann::json friends;
  // Princesses (their records stay in the login's "princess" and
  // "princessInfo"): today's daily tasks {group, progress, opened, activity};
  // null until the first daily push or award makes the demo day.
  nlohmann::json daily;

  // Warriors: the scenario's meetings, {level, warrior} each, pushed after a
  // warrior meeting request once the manor level has reached them.
  nlohmann::json meetings;

  // The adventure (Adventure.cpp): the scenario's "adventure" settings of the
  // account, and when the fight cool-down ends on the server's clock (ms).
  nlohmann::json adventure;
  std::int64_t fightCoolUntilMs = 0;

  // Awards (Awards.cpp): the day (days since 1970) of the last login, -1
  // before the first; when the current online award is due (wall ms, -1: none).
  std::int64_t awardDay = -1;
  std::int64_t onlineDueMs = -1;
  // The pending battle award was shown (20016) and waits to be taken (20018).
  bool pendingShown = false;
  // The warrior pages (WarriorPages.cpp): when each warrior's training
  // count-down ends on the server's clock (ms), by user warrior id.
  std::map<std::int32_t, std::int64_t> trainingEndsMs;
  // The world boss (Boss.cpp): when the fight cool-down ends on the wall
  // clock (ms), inspires bought, a started fight not yet ended, the fights
  // and the damage total of the ranking.
  std::int64_t bossCoolUntilMs = 0;
  std::int32_t bossInspires = 0;
  bool bossFighting = false;
  std::int32_t bossFights = 0;
  std::int32_t bossDamage = 0;

  // The crystal page (WarriorCrystal.cpp): when the coefficient's window ends
  // on the server's clock (ms; 0: none).
  std::int64_t crystalWindowEndsMs = 0;
  // The talent page (WarriorTalents.cpp): when each warrior's re-roll
  // cool-down ends on the server's clock (ms), by user warrior id.
  std::map<std::int32_t, std::int64_t> talentRefreshEndsMs;
  // The arena (Arena.cpp): when the challenge cool-down ends (server ms);
  // the gift of the last challenge's result until 20160 collects it (0: none,
  // and a new challenge may start); the pending rank reward's gift (-1 before
  // the first show gives one); today's worship is spent.
  std::int64_t arenaCoolUntilMs = 0;
  std::int32_t arenaResultGift = 0;
  std::int32_t arenaRewardGiftId = -1;
  bool arenaWorshipped = false;
  // The endless trials (Trials.cpp): a run started and not ended, its start
  // wave and the highest wave it reported.
  bool trialsRunning = false;
  std::int32_t trialsStartBatch = 0;
  std::int32_t trialsReportedBatch = 0;
  // The random adventure (RandomAdventure.cpp): the offer held, {tollgateId,
  // star} each; null before the first ask.
  nlohmann::json randomOffer;

  // The event shop (EventShop.cpp): purchases today by goods id, the day
  // they count for (local days since 1970, -1 before the first), and the
  // gift codes this account has redeemed.
  std::map<std::int32_t, std::int32_t> shopBoughtToday;
  std::int64_t shopDay = -1;
  std::set<std::string> giftCodesUsed;
  // Mail (Mail.cpp): the two boxes, mails {id, sender, senderId, title,
  // content, appendixs, sendTime, status} each; null until the first mail
  // request or delivery makes the demo boxes (two system mails).
  nlohmann::json systemMails;
  nlohmann::json playerMails;
  // The scripted trip and credit pushes went out (Friends.cpp), once a run.
  bool socialPushed = false;
  // The wish pool (WishPool.cpp): the wish-pool row ids lying in the gold
  // and the silver pool, in draw order.
  std::vector<std::int32_t> wishGoldPool;
  std::vector<std::int32_t> wishSilverPool;

  // Getting warriors (Summon.cpp): the summon tickets held (-1 until the
  // first summon request reads the login's), the summon-card list (null
  // until first asked) and whether the summon cards' answers went out unasked.
  std::int32_t summonTickets = -1;
  nlohmann::json summonCards;
  bool summonCardsPushed = false;

  // Achievements (Achievements.cpp): the progress list (element id - 1, -1
  // finished) and the tollgates won this run.
  std::vector<std::int32_t> achievements;
  std::int32_t tollgatesWon = 0;

 private:
  bool gameMaster_ = false;
  std::string userid_;
  std::vector<nlohmann::json> parts_;
};
