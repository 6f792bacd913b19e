#pragma once
// The meeting screen's page (skin "WarriorSubPanel"), shown under all three
// tabs with the tab's two qualities: the list of met and unmet warriors, the
// current one's values and skill, and the gift controls. The silver gift
// opens the send-gift popup; the gold gift asks the gold check and sends;
// gift answers redraw the warrior's tile and, when current, the controls.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/warriors/screens/WarriorMeetingRules.h"
#include "runtime/amf/Value.h"
#include "ui/QXSubPanel.h"

class QXItemInfoManager;
class QXUserInfo;
class QXWarriorInfo;
class QXWarriorInfoManager;
class WarriorList;

class WarriorSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorSubPanel";

  WarriorSubPanel();
  ~WarriorSubPanel() override;
  void update(int index = 0) override;
  void closeComponent() override;

  const WarriorList* list() const { return list_.get(); }
  // The current entry (a met warrior's or an unmet row's), or null.
  const runtime::amf::Value& currentWarrior() const { return current_; }
  const WarriorMeetingRules::GiftControls& controls() const { return controls_; }
  // The gold gift button: the gold check, then 20012 (gold, count 0).
  void giveGold();

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void choose(const runtime::amf::Value& entry);
  void clearPage();
  void showControls(const WarriorMeetingRules::GiftControls& controls);
  void onGift(const std::shared_ptr<QXWarriorInfo>& warrior);
  std::shared_ptr<QXWarriorInfo> currentRecord() const;
  const WarriorMeetingRules::Warriors& metWarriors() const;

  QXWarriorInfoManager* warriors_ = nullptr;
  QXUserInfo* account_ = nullptr;
  QXItemInfoManager* items_ = nullptr;
  WarriorMeetingRules::Rows rows_;
  std::unique_ptr<WarriorList> list_;
  runtime::amf::Value current_ = runtime::amf::Value::null();
  WarriorMeetingRules::GiftControls controls_;
  QXFunctionScope bus_;
};
