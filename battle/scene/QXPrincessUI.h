#pragma once
// One princess slot of the battle's bottom bar ("mc_princess_" + index): the
// figure of the princess, the cool-down bar "mc_progress" and the magic
// circle "mc_magicCircle" of her active skill.
//
// States: hidden (no princess) -> ready (figure ready, off the battle clock)
// -> cooling (after a launch: on the battle clock, bar growing) -> ready.
// `click` asks for the skill (online: the request; offline: operation 4
// eight ticks ahead); the scene calls `preLaunchPrincessSkill` when it queues
// the local player's operation 4, which starts the cool-down. While cooling,
// elapsed = (tick - lastTick) x 40 + the credit taken in; the first tick on
// the clock counts as elapsed 0, so a 60000 ms cool-down is ready on the
// 1500th tick after it. A paid launch (`click(true, key)`) ends the running
// cool-down first and keeps `lastTick`, so the next cool-down is counted from
// the tick the cut-short one began. The cool-down is at least 60000 ms
// (270000 ms in trials fights), whatever the formula gives.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/scene/QXPrincessUIInputs.h"
#include "core/ITimerTick.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"
#include "templates/FormulaCall.h"

class QXClipPlayer;
class QXPrincess;
class QXPrincessInfo;

class QXPrincessUI final : public ITimerTick, public std::enable_shared_from_this<QXPrincessUI> {
 public:
  static constexpr std::int32_t PRINCESS_INITIATIVE_SKILL_MIN_COOLTIME = 60000;
  static constexpr std::int32_t TRIALS_PRINCESS_INITIATIVE_SKILL_MIN_COOLTIME = 270000;
  static inline const std::string PRINCESS_NAME_IN_SCENE = "PrincessInScene";

  using Inputs = QXPrincessUIInputs;
  // A tap on the figure (the battle module decides between click and a paid use).
  using OnTap = std::function<void(QXPrincessUI&)>;

  explicit QXPrincessUI(std::shared_ptr<runtime::display::Clip> slotClip);
  ~QXPrincessUI() override;

  void updatePrincess(std::shared_ptr<QXPrincessInfo> info, const Inputs& inputs, OnTap onTap);
  // Whether the skill was asked for (not while cooling, unless paid).
  bool click(bool clearCD = false, std::optional<std::string> key = std::nullopt);
  void preLaunchPrincessSkill();
  void update(int tick) override;
  void stopMagicCircle();
  std::int32_t getPrincessSkillCoolingTime() const { return coolingTime_; }
  const std::shared_ptr<QXPrincessInfo>& getPrincessInfo() const { return princessInfo_; }
  const std::shared_ptr<QXPrincess>& getPrincess() const { return princess_; }
  void setNextBatchCompensateTime(double ms) { nextBatchCompensateTime_ = ms; }
  bool cooling() const { return onClock_; }
  void dispose();

  std::int32_t lastTick = 0;
  double compensateTime = 0;
  bool canClearSkillCD = false;
  // The bar's full size, as the skin has it.
  double progressWidth() const { return fullWidth_; }
  runtime::display::Node* progress() const { return progress_; }
  const std::shared_ptr<runtime::display::Clip>& slotClip() const { return slot_; }

 private:
  void computeCoolingTime(const Inputs& inputs);
  void endCoolDown();

  std::shared_ptr<runtime::display::Clip> slot_;
  runtime::display::Group* image_ = nullptr;
  runtime::display::Node* progress_ = nullptr;
  std::unique_ptr<QXClipPlayer> magicCircle_;
  double fullWidth_ = 0, fullHeight_ = 0;
  std::shared_ptr<QXPrincessInfo> princessInfo_;
  std::shared_ptr<QXPrincess> princess_;
  std::vector<runtime::Subscription> handlers_;
  std::int32_t coolingTime_ = 0;  // whole milliseconds
  double nextBatchCompensateTime_ = 0;
  bool armed_ = false;
  bool onClock_ = false;
};
