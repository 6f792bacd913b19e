#pragma once
// The dev server's side of a battle's award: it remembers each fight key it
// granted, checks the fight result the client reports with SHOW_AWARD
// against the tollgate's content, answers with the award of the tollgate's
// battle_award row, and on TO_AWARD grants it to the demo account.
//
// What the result carries and the server can verify: a fight key it granted
// and that has not been shown yet; lives between 1 (a won fight) and the
// tollgate's life count plus the test platform's extra lives (the content
// configuration's "maxLossMonsterNum", which development builds add); three treasure-box kills, each within the fight's
// box limits. Waves and ticks are not on the wire, so they are not checked.
// A result that fails gets an error result with the documented message
// (the client's reply error table shows it):
//   a key never granted or already used    TOLLGATE_NOT_FIGHT (2)
//   a box list that is not three numbers   WRONG_ARRAY_LENGTH (39)
//   lives or kills that cannot be          BOSS_BATTLE_END_ERROR_CMD (2104)
//   TO_AWARD with no award shown           BOSS_NOT_FIND_AWARD_INFO (2108)
//
// The award: silver, equipment fragments and gold of the row; the row's
// experience on the tollgate's first win only; the full-star silver when no
// life was lost (lives at least the tollgate's count); each sundry whose probability is 1 or more (the demo draws
// nothing at random); the medal 3 with every life, 2 with half, else 1.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"

class BattleAwards {
 public:
  static constexpr std::int32_t TOLLGATE_NOT_FIGHT = 2;
  static constexpr std::int32_t WRONG_ARRAY_LENGTH = 39;
  static constexpr std::int32_t RESULT_REFUSED = 2104;
  static constexpr std::int32_t NO_AWARD = 2108;

  struct Tollgate {
    std::int32_t life = 0;
    std::int32_t awardId = 0;
    std::int32_t interfaceShow = 0;
    std::int32_t extraLives = 0;
  };
  struct Award {
    std::int32_t firstExp = 0, fragments = 0, silver = 0, gold = 0, fullStarSilver = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> items;  // id, count
  };
  struct Account {
    std::int32_t gold = 0, silver = 0, exp = 0, energy = 0, manorLvl = 1, fragments = 0;
    std::map<std::int32_t, std::int32_t> items;
  };
  // An answer body, or an error result and why.
  struct Answer {
    std::optional<runtime::amf::Value> body;
    std::int32_t error = 0;
    std::string why;
  };

  // The tables "tollgate_info.txt" and "battle_award_info.txt" under the
  // content's base data; throws std::runtime_error when one cannot be read.
  static BattleAwards fromContent(const std::filesystem::path& content, Account account,
                                  std::vector<std::int32_t> boxLimits);
  // The configuration's "maxLossMonsterNum" of a test platform, else 0.
  static std::int32_t extraLives(const std::filesystem::path& content);
  BattleAwards(std::map<std::int32_t, Tollgate> tollgates, std::map<std::int32_t, Award> awards, Account account,
               std::vector<std::int32_t> boxLimits);

  // How a granted fight ends: played as a battle, or a random fight (no
  // medal), or an automatic random fight settled at the key (won with every
  // life; the result's lives and kills are not asked for).
  enum class Fight { STORY, RANDOM, RANDOM_SETTLED };
  void fightKeyGranted(const std::string& key, std::int32_t tollgateId, Fight fight = Fight::STORY);
  Answer showAward(const runtime::amf::Value& request);
  Answer toAward();

  const Account& account() const { return account_; }
  // The totals the award adds to: the account's as the server keeps them now.
  void setAccount(Account account) { account_ = std::move(account); }

 private:
  struct Shown {
    std::int32_t tollgateId = 0;
    bool firstWin = false;
    std::int32_t silver = 0, exp = 0, fragments = 0, gold = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> items;
  };

  std::map<std::int32_t, Tollgate> tollgates_;
  std::map<std::int32_t, Award> awards_;
  Account account_;
  std::vector<std::int32_t> boxLimits_;
  struct Granted {
    std::int32_t tollgateId = 0;
    Fight fight = Fight::STORY;
  };
  std::map<std::string, Granted> keys_;  // granted and not yet shown
  std::set<std::int32_t> finished_;
  std::optional<Shown> pending_;
};
