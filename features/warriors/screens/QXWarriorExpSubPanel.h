#pragma once
// Tab 6 of the warrior screen, crystal experience (skin "WarriorExpSubPanel"):
// the won-over warriors in a tile list, the chosen warrior's experience, the
// account's crystal ball of experience with its ceiling, and the ball's
// multiplier window. The player injects the ball into the chosen warrior,
// fills the ball or raises its ceiling for gold; requests go through the
// warrior proxy and the page redraws on their answers' keys.
//
// The multiplier window is the proxy's count-down: the page only shows its
// time while open. When the window ends the proxy sets the account's
// coefficient to 0 and announces CRYSTAL_COEFFICIENT_END, so a window that
// ends while the page is closed leaves no stale multiplier behind.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "ui/QXSubPanel.h"

class QXCommonTileList;
class QXUserInfo;
class QXWarriorInfo;
class QXWarriorInfoManager;
class QXWarriorInfoProxy;

class QXWarriorExpSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorExpSubPanel";
  static constexpr std::int32_t CURRENT_EXP_SMALL_MULTIPLE = 1;
  static constexpr std::int32_t CURRENT_EXP_BIG_MULTIPLE = 2;

  // The ball as drawn for its experience and ceiling.
  struct BallState {
    std::string_view frame;
    bool makeup = false, inject = false;
    bool operator==(const BallState&) const = default;
  };
  static BallState ballState(std::int32_t crystalExp, std::int32_t expLimit);
  // The raise count whose price the cost text shows: the next raise, or the
  // last one once every raise is bought.
  static std::int32_t shownRaiseCount(std::int32_t raised, std::int32_t maxCount);

  QXWarriorExpSubPanel();
  ~QXWarriorExpSubPanel() override;
  void closeComponent() override;

  const std::shared_ptr<QXWarriorInfo>& chosenWarrior() const { return chosen_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void onInjected(const std::shared_ptr<QXWarriorInfo>& warrior, std::int32_t coefficient);
  void drawBall();
  void chooseWarrior(const std::shared_ptr<QXWarriorInfo>& warrior);
  void drawCosts();
  void drawRaise();
  void drawIndicator(std::int32_t coefficient);
  void resetIndicator();
  std::int32_t maxRaiseCount() const;

  QXWarriorInfoManager* warriors_ = nullptr;
  QXWarriorInfoProxy* proxy_ = nullptr;
  QXUserInfo* account_ = nullptr;
  std::unique_ptr<QXCommonTileList> list_;
  std::shared_ptr<QXWarriorInfo> chosen_;
  QXFunctionScope bus_;
};
