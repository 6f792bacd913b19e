#pragma once
// The battle-reward screen ("componentBattleReward"), opened after a won
// single, activity or random fight and after an automatic random fight. Its
// data is [lives left, delay flag]. Once its skin ("PullCard") has loaded it
// asks for the award (SHOW_AWARD with the fight key, the lives and the
// treasure-box kills), shows the answer in the no-card or the card view, and
// plays the medal animation first when the answer says the fight was not
// random. While the delay flag is set (an automatic random fight) the answer
// waits until "autoFightCartoonEnd".
//
// Buttons of the award view: "btn_close" leaves without taking the award;
// "btn_exit" and "btn_confirm" take it (TO_AWARD) and leave at once (main
// scene, "exitVictory"); "btn_tollgate", "btn_again" and "btn_continue" take
// it and wait for "kkkkkk", on which the chosen route runs ("exitTollgate",
// "exitRefreshBattle", "exitNextTollgate" or the task-finished popup). Only
// the first route counts while one is under way; a refused TO_AWARD never
// brings "kkkkkk", so the route stays spent while the three leaving buttons
// still work.
//
// A refused or missing award answer (no answer within AWARD_WAIT_MS) ends
// in a message with one button back to the main scene, so the screen never
// holds the player without a way out. A refused TO_AWARD frees the route
// buttons again, so a second press asks for the award again.
//
// Closing, whichever way: the fight and award keys are emptied, the bus keys
// go, and after an automatic random fight RANDOM_TOLLGATES is sent once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "ui/QXComponent.h"

class QXTollgateTemplate;

class QXBattleRewardComponent : public QXComponent {
 public:
  static constexpr const char* COMPONENT_ID = "componentBattleReward";
  static constexpr const char* SKIN_FILE = "PullCard";
  static constexpr const char* AUTO_FIGHT_CARTOON_END = "autoFightCartoonEnd";
  static constexpr const char* AUTO_FIGHT_CARTOON_ID = "componentAutoFightCartoonPanel";
  static constexpr const char* AWARD_APPLIED = "kkkkkk";
  static constexpr std::int32_t BAODI_ITEM_ID = 320001;
  static constexpr std::int64_t AWARD_WAIT_MS = 15000;
  static constexpr const char* ALL_CHALLENGED =
      "你已经逆天了，所有关卡都被你挑战完毕，敬请等待更新！";

  static constexpr const char* CHAPTERS_UNKNOWN = "章节信息尚未取得，请稍后再试";

  // What the screen asks of the program above the battle layer; unset
  // services are skipped (no award pending, no chapter open).
  struct Services {
    std::function<bool()> notApplyAward;
    std::function<void()> toMainUIModule;
    std::function<std::int32_t()> openChapterCount;
    // The size in MB of a chapter's newer pack, or none when it is current.
    std::function<std::optional<double>(std::int32_t chapterId)> chapterUpdate;
    std::function<void(std::int32_t chapterId)> loadChapterResource;
    // Whether the chapter server's configuration has arrived; until then the
    // next chapter cannot be told from none.
    std::function<bool()> chaptersKnown;
  };
  static void setServices(Services services);
  static const Services& services();

  // The SHOW_AWARD request of the screen's data.
  static runtime::amf::Value showAwardRequest(std::int32_t life);

  QXBattleRewardComponent();
  ~QXBattleRewardComponent() override;

  std::int32_t currentLife() const { return currentLife_; }
  bool delayFlag() const { return delayFlag_; }
  std::int32_t medal() const { return medal_; }
  std::int32_t currentSelectOperateType() const { return currentSelectOperateType_; }
  bool isOperated() const { return isOperated_; }
  const std::shared_ptr<runtime::display::Clip>& awardView() const { return mainClip(); }
  const std::shared_ptr<runtime::display::Clip>& winShowMedalPanel() const { return medalPanel_; }

  void closeComponent() override;

 protected:
  void registerCallBacks() override;
  void loadCompleteHandler() override;
  void onMouseClick(Event& event) override;

 private:
  void takeData();
  void onAward(const runtime::amf::Value& body);
  void onCartoonEnd();
  void showAward(const runtime::amf::Value& body);
  void fillNoCardsView(const runtime::amf::Value& body);
  void fillCardsView(const runtime::amf::Value& body);
  void playMedal();
  void onMedalFrame();
  void chooseRoute(std::int32_t route);
  void onAwardApplied(bool smallTollgateUpdate);
  void routeNext();
  // The chosen route, once the award is taken.
  void routeChosen();
  void toAward();
  void leave();
  void onRefused(std::int32_t protocolId);
  void awardFailed();

  QXFunctionScope keys_;
  bool dataTaken_ = false;
  std::int32_t currentLife_ = 0;
  bool delayFlag_ = false;
  std::optional<runtime::amf::Value> delayData_;
  std::shared_ptr<runtime::display::Clip> medalPanel_;
  runtime::Subscription medalFrames_;
  std::int32_t medal_ = 1;
  std::shared_ptr<QXTollgateTemplate> tollgate_;
  std::int32_t currentSelectOperateType_ = 0;
  bool isOperated_ = false;
  bool awardTaken_ = false;
  bool closing_ = false;
  bool failed_ = false;
  std::optional<std::uint64_t> waitTimer_;
};
