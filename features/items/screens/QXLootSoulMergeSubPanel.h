#pragma once
// Tab 3 of the enhancement screen, soul merge (skin "LootSoulMergeSubPanel"):
// three souls of a kind make one of the same soul type one quality higher.
// The player picks a stack in the list (all souls, or with the switch only
// stacks of three or more), chooses how many merges to send (1 up to count
// / 3; selecting a stack sets the most) and sends MERGE_SOUL. The reply
// ("onRecvMergeSoul") plays the merge animation, during which the page takes
// no clicks, for the animation's frames − 1 ticks of the tool clock; then the
// stack is looked up again by type and template id (the store replaced it)
// and the page is drawn afresh. A soul at the top quality shows
// "soulMaxLevel" and cannot merge. A refused merge enables the button again.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "ui/QXSubPanel.h"

class QXItemInfo;
class QXItemSoulInfoTemplate;
class QXPageController;
class QXProxyTimer;

class QXLootSoulMergeSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "LootSoulMergeSubPanel";
  static constexpr std::int32_t soulMergeMinCount = 3;

  QXLootSoulMergeSubPanel();
  ~QXLootSoulMergeSubPanel() override;
  void closeComponent() override;

  const std::shared_ptr<QXItemInfo>& selectSoulInfo() const { return selectSoulInfo_; }
  std::int32_t maxSoulMergeTimes() const { return maxSoulMergeTimes_; }
  std::int32_t currentSoulMergerTimes() const { return currentSoulMergerTimes_; }
  bool mergeEnabled() const { return mergeEnabled_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  enum class Controls { AllDisabled, AtMost, AtOne, Between };
  void refresh();
  void selectStack(const std::shared_ptr<QXItemInfo>& stack);
  void drawSlotsResultAndButton();
  void recountTimes();
  void showControls(Controls controls);
  void writeCount(std::int32_t n);
  void setMergeEnabled(bool enabled);
  bool canMerge() const;
  void step(std::int32_t delta);
  void merge();
  void onMerged();
  void afterAnimation();
  void drawRow(runtime::display::Node& item, const runtime::amf::Value& entry);

  std::unique_ptr<QXPageController> list_;
  std::shared_ptr<QXItemInfo> selectSoulInfo_;
  std::vector<std::shared_ptr<QXItemInfo>> mergeSoulInfoList_;
  std::shared_ptr<QXItemSoulInfoTemplate> nextSoulInfoTemplate_;
  bool showCanMergeSoulList_ = false;
  std::int32_t maxSoulMergeTimes_ = 0;
  std::int32_t currentSoulMergerTimes_ = 1;
  bool mergeEnabled_ = false;
  std::unique_ptr<QXProxyTimer> animationTimer_;
  QXFunctionScope bus_;
};
