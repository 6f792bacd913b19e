#pragma once
// What the meeting screen decides, apart from drawing: the qualities of its
// tabs, the entries a tab lists (met warriors' records and unmet warriors'
// rows, ordered by how they are met), the state of the gift controls for
// the current entry and the count the send-gift popup accepts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXWarriorInfo;
class QXWarriorTemplate;

namespace WarriorMeetingRules {

inline constexpr std::string_view MET = "QXWarriorInfo";
inline constexpr std::string_view UNMET = "QXWarriorTemplate";
inline constexpr std::string_view LACK_OF_GIFTS = "勇士礼物不足";
inline constexpr std::string_view COUNT_OUT_OF_RANGE = "好感卡不足或者超过最大值！";
inline constexpr int TAB_COUNT = 3;

using Warriors = std::vector<std::shared_ptr<QXWarriorInfo>>;
using Rows = std::vector<std::shared_ptr<QXWarriorTemplate>>;

// The two qualities a tab shows (tab 0 white and green, 1 blue and purple, 2 gold and red).
std::pair<std::int32_t, std::int32_t> qualitiesOf(int tab);
// The third tab is offered once a gold or red warrior has been met.
bool offersThirdTab(const Warriors& met);

// The entry of a met warrior (by user warrior id) or of an unmet row (by warrior id);
// both carry the row's warrior_id and its three recruit keys.
runtime::amf::Value metEntry(const QXWarriorInfo& warrior);
runtime::amf::Value unmetEntry(const QXWarriorTemplate& row);
bool isMet(const runtime::amf::Value& entry);
std::int32_t warriorIdOf(const runtime::amf::Value& entry);
std::int32_t userWarriorIdOf(const runtime::amf::Value& entry);

// A tab's entries: met warriors shown in its qualities (list order), then the
// shown rows of its qualities not met yet, sorted by recruit_type, _value, _id.
std::vector<runtime::amf::Value> entriesFor(int tab, const Rows& rows, const Warriors& met);

// The gift controls of the current entry.
struct GiftControls {
  bool silverEnabled = false;
  bool goldEnabled = false;
  std::string silverTip;
  std::string giftTip;
  std::int32_t goldCost = 0;
  bool operator==(const GiftControls&) const = default;
};
std::int32_t goldGiftCost(std::int32_t goldGiftsGiven, std::int32_t quality);
bool impressionFull(const QXWarriorInfo& warrior);
GiftControls forMet(const QXWarriorInfo& warrior, std::int32_t cardsHeld, std::int32_t gold);
GiftControls forUnmet(const QXWarriorTemplate& row);
GiftControls forNothing();

// The warrior's gift cards held (its row's need_preference_id among the warehouse's cards).
std::int32_t cardsHeld(const QXWarriorInfo& warrior, const QXItemInfoManager* items);
// The popup's largest count: the cards held, at most what is left to the threshold.
std::int32_t maxGiftCount(std::int32_t held, const QXWarriorInfo& warrior);
// Whether the typed COUNT (whole number text) may be sent; the count sent.
bool acceptsCount(std::string_view typed, std::int32_t maximum, std::int32_t& count);

}  // namespace WarriorMeetingRules
