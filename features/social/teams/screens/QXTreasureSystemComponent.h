#pragma once
// The card draw after a won team battle ("componentTreasure", skin
// "TreasureSystemPanel", class "TreasureInfoPanel"), opened without data by
// the treasure proxy, which then sets tollgatePlayerNum. It plays its
// opening, lays out one box per card of the proxy's draw (slots past the
// cards hidden), shows each card, turns the boxes and then gives the player
// 60 s to open boxes: the first free, the next ones at the "team_drop_gold"
// price, at most ITEM_COUNT - tollgatePlayerNum + 1 of them. A click starts
// one pick at a time (the box turns WAIT); other members' boxes open as
// their pushes come, or in arrival order once the boxes are ready. At 0 s
// without a pick a random closed box is picked for free; its completion
// leaves. Leaving goes to the main scene and reopens the room, or the hall
// after a kick. The leave button also shows when the count-down ends or a
// pick fails for good, so the player is never held.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"
#include "templates/QXRewardCardInfo.h"
#include "ui/QXBaseComponent.h"

class QXCountDownTimer;
class QXTreasureSystemProxy;
class QXUserInfo;

class QXTreasureSystemComponent : public QXBaseComponent {
 public:
  // Box states and who opened a box.
  static constexpr int INIT = 0;
  static constexpr int TREA = 1;
  static constexpr int WAIT = 2;
  static constexpr int OPEN = 3;
  static constexpr std::string_view SELF = "self";
  static constexpr std::string_view OTHER = "other";
  static constexpr int SLOTS = 16;
  static constexpr int PICK_SECONDS = 60;

  struct Box {
    std::shared_ptr<runtime::display::Clip> clip;
    std::optional<QXRewardCardInfo> data;
    int state = INIT;
    std::string identity{SELF};
    int pos = 0;
    // The frame the box plays towards and stops on (0: none).
    int target = 0;
    // A card waiting to be shown once the opening reaches its picture.
    std::optional<QXRewardCardInfo> reveal;
    bool revealing = false;
  };

  QXTreasureSystemComponent(QXTreasureSystemProxy* proxy, QXUserInfo* account);
  ~QXTreasureSystemComponent() override;

  std::int32_t tollgatePlayerNum() const { return tollgatePlayerNum_; }
  void setTollgatePlayerNum(std::int32_t members) { tollgatePlayerNum_ = members; }
  // Lays the boxes out from the draw's cards.
  void setCurrentData(const std::vector<QXRewardCardInfo>& cards);

  // What the tests read.
  int itemCount() const { return itemCount_; }
  const std::vector<Box>& boxes() const { return boxes_; }
  bool canChooseBox() const { return canChooseBox_; }
  bool operateFlag() const { return operateFlag_; }
  int selfChoseCount() const { return selfChoseCount_; }
  std::int32_t goldCost() const { return goldCost_; }
  bool isAutoTreasure() const { return isAutoTreasure_; }
  // A click on the box at that position, as its "sbtn_alpha" gives it.
  void clickBox(int pos);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void removeCallBacks() override;

 private:
  Box* boxAt(int pos);
  void playOpening();
  void startTurn();
  void onFrame();
  void boxesReady();
  void startPick(Box& box);
  void openBox(int pos, const std::optional<QXRewardCardInfo>& card, std::string_view identity);
  void showCard(Box& box, const std::optional<QXRewardCardInfo>& card);
  void computePrice();
  void onPickGranted(const std::optional<QXRewardCardInfo>& card, std::int32_t pos);
  void onPickComplete();
  void onOtherPick(const std::optional<QXRewardCardInfo>& card, std::int32_t pos);
  void onPickFailed(std::int32_t code);
  void onCountDownEnd();
  void autoPick();
  void buyDouble();
  void showLeave();
  void leave();
  void stopCountDown();

  QXTreasureSystemProxy* proxy_;
  QXUserInfo* account_;
  std::int32_t tollgatePlayerNum_ = 0;
  int itemCount_ = SLOTS;
  std::vector<Box> boxes_;
  bool canChooseBox_ = false;
  bool operateFlag_ = false;
  bool hasTreasure_ = false;
  int selfChoseCount_ = 0;
  std::int32_t goldCost_ = 0;
  bool isAutoTreasure_ = false;
  int counter_ = 0;
  int currentBox_ = -1;
  bool leaving_ = false;
  runtime::display::Clip* opening_ = nullptr;
  std::shared_ptr<QXCountDownTimer> myTimer_;
  runtime::Subscription frames_;
  QXFunctionScope bus_;
};
