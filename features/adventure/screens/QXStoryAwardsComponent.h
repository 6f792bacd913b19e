#pragma once
// The story award of a chapter (skin "AdventureReward", class
// "StoryAwardsPanel", or "PrincessAwardsPanel" for a chapter that brings a
// princess). Opened by open() as a modal pop-up outside the screen registry,
// one at a time; chapter 21 gets two warnings instead. Up to four award
// slots mc_propsPic_<1..4> show the gift's non-zero parts in the order
// gold, loot, silver, then the sundries of award_sundry ("id:count,...").
// btn_getAward, enabled when the chapter was complete at opening, sends
// CHAPTER_AWARD {chapterId}; its reply (888) marks the award taken, syncs
// the rewards and shares the princess's meeting; the popup then goes, and
// the princess's contract scene follows for a complete princess chapter.
// Every removal announces CLOSE_AWARD_PANEL.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXComponent.h"

class QXGiftTemplate;

class QXStoryAwardsComponent : public QXComponent {
 public:
  static constexpr std::int32_t MAX_AWARD_NUM = 4;
  static constexpr std::string_view SKIN = "AdventureReward";

  struct Entry {
    enum class Kind { GOLD, LOOT, SILVER, SUNDRY };
    Kind kind = Kind::GOLD;
    std::int32_t id = 0;      // the loot or sundry id
    std::int32_t amount = 0;  // gold, silver or the sundry count; 1 for the loot
  };

  // The gift's entries in slot order, zero amounts left out.
  static std::vector<Entry> entriesOf(const QXGiftTemplate& gift);
  static void open(std::int32_t chapterId, bool complete);
  static bool isOpen();

  QXStoryAwardsComponent(std::int32_t chapterId, bool complete);

 protected:
  void loadCompleteHandler() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void fill();
  void onReply(const runtime::amf::Value& body);
  void remove();

  std::int32_t chapterId_ = 0;
  bool complete_ = false;
  bool hasPrincess_ = false;
  std::vector<Entry> shown_;
  QXFunctionScope replies_;
};
