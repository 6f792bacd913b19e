#pragma once
// The arena replay ("componentPK", skin "pkPanel"), opened by the challenge
// reply over the arena screen. It simulates nothing: the course is the
// script of the server's report (PkReplayScript), played event by event on
// runtime timers after the cut-scene; the display classes show each event.
// The end button (VIP above 0 or manor level 20) skips to the end at any
// time. The end opens the reward popup 1000 ms later. From the cut-scene's
// end the 4000 ms pose timer changes the princesses' poses. The arena manager's
// replay watch, when there is one, sees the script and each event played.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "features/adventure/PkReplayScript.h"
#include "features/adventure/screens/ArenaScreenServices.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "ui/QXBaseComponent.h"

class QXPKMiddleWarriorsInfo;
class QXPKTopWarriorsInfo;
class QXPKPrincessInfo;
struct PkReplayWatch;

class QXPKComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "pkPanel";
  static constexpr int POSE_MS = 4000;
  static constexpr int FRAME_MS = 40;
  static constexpr std::int32_t END_BUTTON_MANOR_LEVEL = 20;

  explicit QXPKComponent(ArenaScreenServices services);
  ~QXPKComponent() override;

  // The script this replay plays (built when the skin has loaded).
  const std::optional<PkReplayScript>& script() const { return script_; }
  // The events played so far.
  std::size_t played() const { return next_; }
  bool ended() const { return ended_; }
  // The pose flag the last pose tick gave the princesses (true before the first).
  bool changeSkill() const { return isChangeSkill_; }
  const QXPKPrincessInfo* princesses() const { return princesses_.get(); }
  // The script of the manager's last challenge, with the skin's animation lengths.
  static PkReplayScript scriptOf(const QXArenaInfoManager& arena, const std::string& localUserId,
                                 PkReplayScript::Timing timing);

  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void scheduleNext();
  void apply(const PkReplayScript::Event& event);
  // The pose timer, from the cut-scene's end until the screen closes.
  void startPoses();
  void endNow();
  void openReward();

  ArenaScreenServices services_;
  std::optional<PkReplayScript> script_;
  const PkReplayWatch* watch_ = nullptr;
  std::unique_ptr<QXPKMiddleWarriorsInfo> middle_;
  std::unique_ptr<QXPKTopWarriorsInfo> top_;
  std::unique_ptr<QXPKPrincessInfo> princesses_;
  std::unique_ptr<runtime::Timer> eventTimer_;
  std::unique_ptr<runtime::Timer> rewardTimer_;
  std::unique_ptr<runtime::Timer> princessTimer_;
  runtime::Subscription eventTick_, rewardTick_, poseTick_;
  bool isChangeSkill_ = true;
  std::size_t next_ = 0;
  std::int64_t nowMs_ = 0;  // script time of the last event played
  std::int32_t fronts_[2] = {0, 0};
  bool ended_ = false;
  bool rewardOpened_ = false;
};
