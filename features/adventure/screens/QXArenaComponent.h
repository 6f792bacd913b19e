#pragma once
// The arena screen ("componentArena", skin "ArenaPanel"), opened by the show
// reply with [rob seconds, robbed warrior kind, robber's name, stage]: the
// player's standing and rank reward, the challenge list, the cool-down and
// challenges left with their gold buttons, and the robbery notice. A later
// show reply refreshes standing and list (UPDATE_AREAN_INFO) but keeps the
// stage and the notice. Challenges are checked here (cool-down, challenges
// left; the buy limit after the gold confirmation); the manager sends.
//
// The reward tooltip shows the arena_award row whose gift is the pending
// reward. Names from the server are escaped before they enter HTML.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/adventure/screens/ArenaScreenServices.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXCountDownTimer;
class QXDefierInfo;

class QXArenaComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "ArenaPanel";

  explicit QXArenaComponent(ArenaScreenServices services);

  // The frames of mc_rank_0 .. mc_rank_3 for a rank ("frame_default" for a blank digit).
  static std::array<std::string, 4> rankDigitFrames(std::int32_t rank);
  // The tooltip lines of the reward whose gift is `giftId`; empty when no arena_award row has it.
  static std::vector<std::string> rewardTip(std::int32_t giftId);
  // The gift whose amounts the standing shows: the pending one, else the rank's band.
  std::int32_t shownGiftId() const;
  std::int32_t challengesLeft() const;
  std::int32_t stageNum() const { return stageNum_; }
  bool robberyShown() const;

  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void updateSelfAreanInfo();
  void updateDefierInfo();
  void updateAll();
  void updateRavageWarrior(const runtime::amf::Value* pushed);
  // The robbed warrior kind's head picture in the notice (an empty box for a kind without a row).
  static void showRobbedHead(runtime::display::Group& warrior, std::int32_t warriorId);
  void onCoolTimeEnded();
  void challenge(const Node& button);
  void buyChallenge();
  void clearCoolDown();
  void claimReward();
  void showRankDigits(runtime::display::Group& rank, std::int32_t value);

  ArenaScreenServices services_;
  QXFunctionScope bus_;
  std::int32_t myRank_ = 0;
  std::int32_t stageNum_ = 1;
  runtime::amf::Value notice_;
  std::shared_ptr<QXCountDownTimer> noticeTimer_;
  std::array<double, 4> digitX_{};
  bool digitXKept_ = false;
};
