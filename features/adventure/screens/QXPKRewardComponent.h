#pragma once
// The replay's reward popup ("componentPKReward", skin "pkReward"), opened
// with [won, history flag, outcome kind, taken warrior's name, opponent's
// name]: victory or defeat, the gift of "arena_battle_award" for the outcome
// and, for outcome 2, the warrior that was taken. Either button sends
// SPORTS_RESULT, closes the replay and this popup, then sends SPORTS_SHOW,
// whose reply refreshes the arena screen underneath.
#include <cstdint>
#include <memory>
#include <string_view>

#include "features/adventure/screens/ArenaScreenServices.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "ui/QXBaseComponent.h"

class QXPKRewardComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "pkReward";
  static constexpr int WIN_END_MS = 1090;
  static constexpr int FAIL_END_MS = 790;
  static constexpr std::int32_t OUTCOME_TAKEN = 2;

  explicit QXPKRewardComponent(ArenaScreenServices services);

  std::int32_t giftId() const { return giftId_; }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  ArenaScreenServices services_;
  bool result_ = false;
  std::int32_t giftId_ = 0;
  std::unique_ptr<runtime::Timer> endTimer_;
  runtime::Subscription endTick_;
};
