#pragma once
// The random adventure page (tab 1 of the adventure main screen, skin class
// "RandomAdventurePage" of "RandomAdventureSubPanel"). Opening asks for the
// offer (RANDOM_TOLLGATES {}); each arrival shows up to the panel's offer
// clips with their stars, selects the first and shows its star's silver,
// experience and card hint. The refresh (gold confirmation, then
// {"isGoldRefurbish": true}) locks its control for 3 s and is given up from
// 10 stars on; buying fights (BUY_RANDOM_TOLLGATES_COUNT) is allowed while
// the purchase number is at most "random_state_max_add". The auto fight
// (VIP 2 and above) settles a fight without a battle; a started fight checks
// the cool-down, the auto fight's limits and the chapter pack, in that order.
//
// The refresh mark that turns a not-improved answer into "sorry" is set when
// the player confirms the gold, not at the click: a cancelled dialog leaves
// no mark behind.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "ui/QXSubPanel.h"

class QXCountDownTimer;
class QXTollgateTemplate;

class QXRandomAdvetureSubPanel : public QXSubPanel {
 public:
  static constexpr std::int32_t MAX_STAR_LEVEL = 10;
  static constexpr std::int32_t MAX_REFRESH_TIMER = 3;
  static constexpr std::int32_t AUTO_FIGHT_VIP = 2;
  static constexpr std::string_view SKIN_FILE = "RandomAdventureSubPanel";
  static constexpr std::string_view SKIN_CLASS = "RandomAdventurePage";

  // Purchase number BUY_NUM (the purchases made plus 1) is allowed under a cap of CAP.
  static bool mayBuy(std::int32_t buyNum, std::int32_t cap) { return buyNum <= cap; }
  // The warning that refuses an auto fight of STAR, or empty when it may go.
  static std::string_view autoFightRefusal(std::int32_t star, std::int32_t maxAutoStar, std::int32_t vipLvl);

  QXRandomAdvetureSubPanel();
  ~QXRandomAdvetureSubPanel() override;

  bool autoFight() const { return autoAdvetureFlag_; }
  bool refreshMarked() const { return isRefreshRandom_; }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;
  void closeComponent() override;

 private:
  struct OfferClip {
    runtime::display::Clip* clip = nullptr;
    std::shared_ptr<QXTollgateTemplate> tollgate;
    std::int32_t starLvl = 0;
  };

  void onOffer(bool notImproved);
  void showStar(std::int32_t star);
  void showCounters();
  void refresh();
  void onLockTick(int secondsLeft);
  void buyFight();
  void switchAutoFight();
  void beginBattle();
  void select(runtime::display::Clip* clip);
  OfferClip* offerOf(const runtime::display::Node* node);
  runtime::display::Group* offerPanel() const;
  runtime::display::Node* part(std::string_view name) const;
  std::int32_t bestStar() const;

  std::vector<OfferClip> offers_;
  runtime::display::Clip* selected_ = nullptr;
  bool isRefreshRandom_ = false;
  bool autoAdvetureFlag_ = false;
  std::int32_t currentChapterId_ = 0;
  std::int32_t cardsStar_ = 0;
  std::shared_ptr<QXCountDownTimer> refreshCountTimer_;
  QXFunctionScope bus_;
};
