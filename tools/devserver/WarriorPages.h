#pragma once
// The dev server's answers of the warrior screen's pages, from the account
// state: training (20017: experience and levels by the content's
// warrior_lv_exp, silver or gold charged, a training count-down on the
// server's clock, training slots by VIP level), ending a training for gold
// (20035), the VIP 7 extra training slot (20164) and a potential refresh for
// gold (20157, the new value drawn by the server), a cultivation roll the
// server keeps pending (20167) and its keeping or dropping (20168). Every
// change stays in the login's "warriors" and account fields; a count-down
// is counted on at the next login.
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

namespace warriorpages {

using NowMs = std::function<std::int64_t()>;

// Level-up experience by level and recharge needed by VIP level, as the content's tables give them.
struct PagesBook {
  std::map<std::int32_t, std::int32_t> levelExp;
  std::map<std::int32_t, std::int32_t> vipRecharge;
  // attack, skill, hit-point and defence potentials of each warrior row
  std::map<std::int32_t, std::array<std::int32_t, 4>> basePotentials;
  // impression to win a warrior over, and the quality of its kind, by warrior row
  std::map<std::int32_t, std::int32_t> impressionThreshold;
  std::map<std::int32_t, std::int32_t> quality;
  static PagesBook fromContent();
  std::int32_t need(std::int32_t level) const;
  std::int32_t vipOf(std::int32_t rechargeGold) const;
};

void addHandlers(HandlerTable& table, NowMs nowMs);
// Before the login parts go out: each warrior's "trainingCountDown" as left
// on the server's clock (a count-down first seen starts counting now).
void updateCountDowns(AccountState& state, std::int64_t nowMs);

// Slots, gains and prices, as the client's page and the content's formulas give them.
std::int32_t trainSlots(std::int32_t vipLvl, std::int32_t addTrainSlot);
std::int32_t trainSilver(std::int32_t warriorLvl);
std::int32_t trainGold(std::int32_t trainType);
std::int32_t trainExp(std::int32_t trainType, std::int32_t manorLvl);
std::int32_t trainSeconds(std::int32_t trainType);
std::int32_t speedGold(std::int32_t secondsLeft, std::int32_t speedCount);
// A cultivation kind: its price in gold or silver and the range of each roll.
struct CultivateKind {
  std::int32_t devType;
  bool gold;
  std::int32_t price, lowest, highest;
};
const CultivateKind* cultivateKind(std::int32_t devType);
// As the content's formula "warrior_potential_max" gives it.
std::int32_t potentialCap(std::int32_t basePotential);
constexpr std::int32_t POTENTIAL_GOLD = 10;
constexpr std::int32_t TRAIN_SLOT_GOLD = 100;
constexpr std::int32_t POTENTIAL_MIN = 5;
constexpr std::int32_t POTENTIAL_MAX = 20;

constexpr std::int32_t NOT_HELD = ProtocolErrorCode::NO_WARRIOR_OR_STATIC_DATA;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t NOT_ENOUGH_SILVER = ProtocolErrorCode::SILVER_INSUFFICIENT;
constexpr std::int32_t CANNOT_TRAIN = ProtocolErrorCode::TRAIN_WARRIOR_FAILURE;
constexpr std::int32_t IN_TRAINING = ProtocolErrorCode::TRAINING;
constexpr std::int32_t SLOT_REFUSED = ProtocolErrorCode::BUY_COUNT_IS_MAX;

}  // namespace warriorpages
