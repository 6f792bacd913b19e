#pragma once
// Tab 1 of the warrior screen, training (skin "WarriorTrainSubPanel"): the
// ready warriors, one warrior's card with its experience, the three
// training types (silver 2, gold 4 and 5), the acceleration of a running
// training count-down for gold, the extra training slot and the gold
// refreshes of the shown warrior's four potentials. Requests go through the
// warrior proxy; the page redraws from the records when their answers come.
//
// The training count is recounted whenever a warrior's count-down ends, so
// the train button never waits on a count that no longer holds; a potential
// refresh is for the shown warrior, and with none shown nothing is asked.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/display/Geometry.h"
#include "ui/QXSubPanel.h"

class QXUserInfo;
class QXWarriorInfo;
class QXWarriorInfoManager;
class QXWarriorInfoProxy;

class QXWarriorTrainSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorTrainSubPanel";
  static constexpr std::int32_t SILVER_TRAIN = 2;
  static constexpr std::int32_t GOLD_TRAIN_8 = 4;
  static constexpr std::int32_t GOLD_TRAIN = 5;

  // Training slots by VIP level and the bought extra slot.
  static std::int32_t getTrainSoltCount(std::int32_t vipLvl, std::int32_t addTrainSlot);
  // What the add-slot button does at a slot count: a warning message key,
  // or an empty key for the gold purchase.
  static std::string_view addSlotMessage(std::int32_t slotCount, std::int32_t vipLvl);
  // The gain shown: no further than one point short of the next level when
  // the warrior stands at the manor level.
  static std::int32_t shownGain(std::int32_t gain, std::int32_t level, std::int32_t manorLvl, std::int32_t exp,
                                std::int32_t need);

  // The train button of a warrior that is not training, and its tip.
  struct TrainState {
    std::int32_t type = SILVER_TRAIN;
    std::int32_t silver = 0, silverPrice = 0;
    std::int32_t manorLvl = 0, level = 0, exp = 0, need = 0;
    std::int32_t training = 0, slots = 0;
  };
  struct TrainButton {
    bool enabled = false;
    std::string tipKey;  // local message, or empty
    bool operator==(const TrainButton&) const = default;
  };
  static TrainButton trainButton(const TrainState& state);
  // The hint line of a training type (empty for type 5).
  static std::string_view hintOf(std::int32_t type);

  QXWarriorTrainSubPanel();
  ~QXWarriorTrainSubPanel() override;
  void closeComponent() override;

  const std::shared_ptr<QXWarriorInfo>& curWarriorInfo() const { return curWarriorInfo_; }
  std::int32_t selectedType() const { return selectedType_; }
  std::int32_t trainingWarriorCount() const { return trainingWarriorCount_; }
  std::int32_t defaultCanTrainNum() const { return defaultCanTrainNum_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void onTrained(const std::shared_ptr<QXWarriorInfo>& warrior);
  void onCoolComplete(const std::shared_ptr<QXWarriorInfo>& warrior);

  void updateTrainWarriorInfo();
  void updateTrainSlotNum();
  void setTrainWarriorData(const std::shared_ptr<QXWarriorInfo>& warrior);
  void calculateTrainProfit();
  void clearTrainView();
  void chooseType(std::int32_t type);
  void pickListItem(runtime::display::Node& button);
  void addTrainSoltNum();
  void refreshPotential(std::int32_t type);
  TrainState stateOf(const QXWarriorInfo& warrior) const;
  void setTip(const std::string& text);
  std::int32_t silverPrice(const QXWarriorInfo& warrior) const;
  std::int32_t goldPrice() const;
  std::int32_t accelerationPrice(const QXWarriorInfo& warrior) const;
  void detachCountDown();

  QXWarriorInfoManager* warriors_ = nullptr;
  QXWarriorInfoProxy* proxy_ = nullptr;
  QXUserInfo* account_ = nullptr;
  std::int32_t selectedType_ = SILVER_TRAIN;
  std::shared_ptr<QXWarriorInfo> curWarriorInfo_;
  std::shared_ptr<QXWarriorInfo> lastWarriorInfo_;
  std::vector<std::shared_ptr<QXWarriorInfo>> warriorTrainList_;
  std::int32_t trainingWarriorCount_ = 0;
  std::int32_t defaultCanTrainNum_ = 4;
  std::int32_t potentialType_ = 0;
  runtime::display::Point figureFoot_;
  QXFunctionScope bus_;
};
