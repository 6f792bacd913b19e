/*
 * Replays a finished arena fight from a script of timed events. initializeView builds the
 * princess, middle and top displays and the script; scheduleNext then plays the events one time
 * step after another, and apply passes each to the displays. Both the script and the skip button
 * lead to openReward, which opens the reward popup once. The fight's outcome is already in the
 * data, so skipping changes only what is seen. The displays and timers exist only after a complete
 * initializeView, and closing stops the timers before it clears the displays.
 */
#include "features/adventure/screens/QXPKComponent.h"

#include <string>

#include "battle/objects/QXNumberAnimation.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/PkReplayWatch.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "features/adventure/screens/QXPKMiddleWarriorsInfo.h"
#include "features/adventure/screens/QXPKPrincessInfo.h"
#include "features/adventure/screens/QXPKTopWarriorsInfo.h"
#include "features/warriors/QXWarriorInfo.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using Kind = PkReplayScript::Kind;
using Side = PkReplayScript::Side;

namespace {
std::vector<std::int32_t> hitPoints(const std::vector<std::shared_ptr<QXWarriorInfo>>& line) {
  std::vector<std::int32_t> out;
  for (const auto& w : line) out.push_back(w->totalHP());
  return out;
}

// A missing clip counts as one frame, so the script still gets a duration for it.
std::int32_t framesOf(const Group& skin, std::string_view name) {
  const auto* clip = dynamic_cast<const Clip*>(skin.childByName(name));
  return clip ? clip->totalFrames() : 1;
}
}  // namespace

QXPKComponent::QXPKComponent(ArenaScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

QXPKComponent::~QXPKComponent() = default;

// The first hit point list is the local player's line and the second the opponent's; their order
// decides which side of the script each belongs to.
PkReplayScript QXPKComponent::scriptOf(const QXArenaInfoManager& arena, const std::string& localUserId,
                                       PkReplayScript::Timing timing) {
  return PkReplayScript::build(arena.getBattleReportList(), hitPoints(arena.getMyWarriorList()),
                               hitPoints(arena.getDefierWarriorList()), localUserId, timing);
}

void QXPKComponent::initializeView() {
  QXBaseComponent::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  // Leaving here keeps middle_ and script_ empty. The click handler and scheduleNext test for
  // that.
  if (!mainClip() || services_.arena == nullptr || services_.account == nullptr) return;
  const QXArenaInfoManager& arena = *services_.arena;
  const QXUserInfo& account = *services_.account;
  auto skin = std::static_pointer_cast<Group>(mainClip());
  if (auto* over = dynamic_cast<Clip*>(skin->childByName("mc_over"))) {
    // Skipping is offered to a player with any VIP level or with a manor level of at least
    // END_BUTTON_MANOR_LEVEL.
    over->setVisible(account.vipLvl() > 0 || account.manorLvl >= END_BUTTON_MANOR_LEVEL);
    over->gotoAndStop("frame_normal");
  }
  const auto mine = arena.getMyWarriorList();
  const auto theirs = arena.getDefierWarriorList();
  princesses_ = std::make_unique<QXPKPrincessInfo>(skin, arena.getMyPrincessList(), arena.getDefierPrincessList());
  princesses_->start();
  middle_ = std::make_unique<QXPKMiddleWarriorsInfo>(skin, mine, theirs);
  QXPKTopWarriorsInfo::Side left{mine, {}, account.manorLvl};
  QXPKTopWarriorsInfo::Side right{theirs, {}, data().at(9).toInt()};
  // Each name is set only if the arena knows the id in the data; otherwise it stays empty. The
  // names are escaped because they are placed inside markup, where a character such as < would be
  // read as a tag.
  if (arena.getDefierInfo(data().at(0).toInt()))
    left.nameHtml = "<b><font color='#dddddd'>" + QXGlobalFunction::escapeHtml(account.userName()) + "</font></b>";
  if (const auto opponent = arena.getDefierInfo(data().at(1).toInt()))
    right.nameHtml = "<b>" + QXGlobalFunction::escapeHtml(opponent->name) + "</b>";
  top_ = std::make_unique<QXPKTopWarriorsInfo>(skin, std::move(left), std::move(right));
  top_->updateTopWarriorInfo(0, 0);
  // A side without warriors starts with an empty bar, the other with the full HP_WIDTH.
  top_->setBarWidth(true, mine.empty() ? 0 : PkReplayScript::HP_WIDTH);
  top_->setBarWidth(false, theirs.empty() ? 0 : PkReplayScript::HP_WIDTH);
  // The script's timing follows the skin: a cut-scene of 20 frames lasts 20 times FRAME_MS.
  const PkReplayScript::Timing timing{framesOf(*skin, "mc_cutscenes") * FRAME_MS, framesOf(*skin, "mc_die_left_anim") * FRAME_MS};
  script_ = scriptOf(arena, account.userId, timing);
  watch_ = arena.replayWatch();
  // The watch receives the script before the first event is scheduled, so it knows the whole plan
  // before any onPlayed call.
  if (watch_ && watch_->onScript) watch_->onScript(*script_, timing);
  // The end button works during the cut-scene too: the scene takes no input.
  if (auto* cut = dynamic_cast<Clip*>(skin->childByName("mc_cutscenes"))) {
    SkinParts::quiet(cut);
    cut->gotoAndPlay(1);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]pk replay " + std::to_string(script_->events.size()) + " events, " +
                                              std::to_string(mine.size()) + " against " + std::to_string(theirs.size()));
  scheduleNext();
}

// Sets a one-shot timer for the next event and is called again from its tick, until the script is
// used up. The wait is the distance between script times: after an event at 1000 ms, one at 1400
// ms waits 400 ms. An unpaced watch makes every wait 0, yet events still go through the loop in
// order.
void QXPKComponent::scheduleNext() {
  if (!script_ || next_ >= script_->events.size()) return;
  const double delay = static_cast<double>(script_->events[next_].atMs - nowMs_);
  const bool unpaced = watch_ && watch_->unpaced;
  eventTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), delay > 0 && !unpaced ? delay : 0, 1);
  eventTick_ = eventTimer_->onTimer([this] {
    const std::int64_t at = script_->events[next_].atMs;
    nowMs_ = at;
    // Events with the same time are played in one tick. With times 1400, 1400 and 1900, the first
    // two are applied together and the next timer waits 500 ms. next_ moves on before apply runs,
    // so it already points past the event being played.
    while (next_ < script_->events.size() && script_->events[next_].atMs == at) {
      const std::size_t index = next_++;
      apply(script_->events[index]);
      if (watch_ && watch_->onPlayed) watch_->onPlayed(index, script_->events[index]);
    }
    scheduleNext();
  });
  eventTimer_->start();
}

void QXPKComponent::apply(const PkReplayScript::Event& e) {
  const bool left = e.side == Side::Left;
  switch (e.kind) {
    case Kind::StepIn:
      // The first step-in ends the cut-scene; later ones find it hidden and skip this.
      if (auto* cut = dynamic_cast<Clip*>(mainClip()->childByName("mc_cutscenes")); cut && cut->visible()) {
        cut->stop();
        cut->setVisible(false);
      }
      startPoses();
      // Slot 0 holds the index of the left warrior now in front and slot 1 the right one. Exchange
      // and kill events read these, so a step-in must come before them.
      fronts_[left ? 0 : 1] = e.index;
      top_->setBarWidth(left, e.width);
      top_->updateTopWarriorInfo(fronts_[0], fronts_[1]);
      middle_->stepIn(left, e.index, e.durationMs);
      break;
    case Kind::Exchange: middle_->exchange(fronts_[0], fronts_[1]); break;
    case Kind::Row: {
      if (Group* layer = middle_->numberLayer()) {
        const auto centre = middle_->numberCentre();
        // The two numbers are placed on either side of the centre: with centre.x at 300, the left
        // starts at 234 and the right at 340. An empty text means no number for that side.
        if (!e.leftText.empty()) QXNumberAnimation::play(*layer, centre.x - 66, centre.y, e.leftText);
        if (!e.rightText.empty()) QXNumberAnimation::play(*layer, centre.x + 40, centre.y, e.rightText);
      }
      // Here the event's side is the one whose front index is passed first, raised by one; the
      // other side's front index follows unchanged. For Left with fronts 2 and 0, the call gets 3
      // and 0.
      if (e.kill) middle_->kill(left, fronts_[left ? 0 : 1] + 1, fronts_[left ? 1 : 0], e.winNum);
      break;
    }
    case Kind::Drain: top_->setBarWidth(left, e.width); break;
    case Kind::Fall: break;  // the kill row played the fall animation
    case Kind::End:
      // From here on a click on the skip button has no effect, and the script's own Reward event
      // opens the popup.
      ended_ = true;
      middle_->pkResult();
      top_->pkResult();
      break;
    case Kind::Reward: openReward(); break;
  }
}

void QXPKComponent::startPoses() {
  // Every step-in calls this, but only the first creates the timer. It then repeats every POSE_MS
  // and switches the princesses between their two states.
  if (princessTimer_ || !princesses_) return;
  princessTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), POSE_MS);
  poseTick_ = princessTimer_->onTimer([this] {
    isChangeSkill_ = !isChangeSkill_;
    princesses_->updatePrincess(isChangeSkill_);
  });
  princessTimer_->start();
}

// Cuts the replay short. Dropping the event timer also drops the Reward event still to come, so a
// separate timer opens the popup after END_TO_REWARD_MS.
void QXPKComponent::endNow() {
  if (ended_) return;
  eventTick_.reset();
  eventTimer_.reset();
  if (auto* cut = dynamic_cast<Clip*>(mainClip()->childByName("mc_cutscenes"))) {
    cut->stop();
    cut->setVisible(false);
  }
  middle_->disponse();
  ended_ = true;
  middle_->pkResult();
  rewardTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), PkReplayScript::END_TO_REWARD_MS, 1);
  rewardTick_ = rewardTimer_->onTimer([this] { openReward(); });
  rewardTimer_->start();
}

void QXPKComponent::openReward() {
  // The popup can be asked for by the script or by the timer of a skipped replay; the flag lets
  // only the first request through.
  if (rewardOpened_ || services_.account == nullptr) return;
  rewardOpened_ = true;
  const std::string winner = data().at(2).toText();
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]pk replay ended: ") + (winner == services_.account->userId ? "won" : "lost"));
  // The first element tells the popup whether the local player won, found by comparing the
  // winner's id with the account's; elements 5 to 8 are passed on unchanged.
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_PK_REWARD, "QXPKRewardComponent",
                                     Value::array({winner == services_.account->userId, data().at(5), data().at(6), data().at(7),
                                                   data().at(8)}),
                                     true, "parent");
}

void QXPKComponent::onMouseClick(Event& event) {
  if (targetName(event) != "btn_over" || !middle_) return;
  if (auto* over = dynamic_cast<Clip*>(mainClip()->childByName("mc_over"))) over->gotoAndStop("frame_disabled");
  runtime::trace(runtime::LogLevel::Info, "[ui]pk replay skipped");
  endNow();
}

void QXPKComponent::closeComponent() {
  // The tick callbacks use this object and its displays, so the subscriptions and timers go before
  // the displays are cleared.
  poseTick_.reset();
  princessTimer_.reset();
  eventTick_.reset();
  rewardTick_.reset();
  eventTimer_.reset();
  rewardTimer_.reset();
  if (princesses_) princesses_->disponse();
  if (middle_) middle_->disponse();
  princesses_.reset();
  QXBaseComponent::closeComponent();
}
