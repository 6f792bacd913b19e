/*
 * Shows the medal award tiers of one chapter and sends the claim for a ready one. The tier states
 * live in the account's list, not in this component: a click sends a request without changing the
 * view, and onReply stores the new list and draws again from it. The chapter is fixed by the
 * opening data in initializeView, and the reply handler stays registered until closeComponent.
 */
#include "features/adventure/screens/QXChapterMedalAwardComponent.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/screens/AdventureServices.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXGiftTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

namespace {
const char kReply = 0;

std::string numbered(std::string_view prefix, std::int32_t k) { return std::string(prefix) + std::to_string(k); }

// The tier's gift and medal count of the chapter row.
std::pair<std::int32_t, std::int32_t> tierOf(const QXChapterTemplate& chapter, std::int32_t k) {
  // Every k other than 0 and 1 gives the third tier, so callers have to keep k in range
  // themselves.
  if (k == 0) return {chapter.medal1_gift_id, chapter.medal1_num};
  if (k == 1) return {chapter.medal2_gift_id, chapter.medal2_num};
  return {chapter.medal3_gift_id, chapter.medal3_num};
}
}  // namespace

QXChapterMedalAwardComponent::QXChapterMedalAwardComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

std::int32_t QXChapterMedalAwardComponent::tierState(const Value& states, std::int32_t chapterId, std::int32_t k) {
  // Equals (chapterId - 1) * MAX_NUM + k: chapter 1 starts at index 0 and chapter 2 at MAX_NUM.
  // Chapter 0 gives a negative index, which reads as state 0, as does an index past the end or a
  // value that is no array.
  const std::int32_t at = chapterId * MAX_NUM - MAX_NUM + k;
  if (!states.isArray() || at < 0 || static_cast<std::size_t>(at) >= states.size()) return 0;
  return states[static_cast<std::size_t>(at)].toInt();
}

void QXChapterMedalAwardComponent::initializeView() {
  // Opening data without a first element leaves the chapter at 0, for which tierState answers 0 on
  // each tier.
  chapterId_ = data().isArray() && data().size() > 0 ? data()[0].toInt() : 0;
  replies_.registerFunction(std::to_string(QXDownwardProtocol::CHAPTER_MEDAL_AWARD), QXFunctionId{this, &kReply},
                            [this](const QXFunctionArgs& args) {
                              if (args.holds<Value>(0)) onReply(args.get<Value>(0));
                            });
  display();
  QXCompomentManager::adjustComponentPosition(*this);
}

// Can be run again at any time, and onReply does so. It changes nothing when the skin or the
// chapter row is missing.
void QXChapterMedalAwardComponent::display() {
  const auto& skin = mainClip();
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, chapterId_);
  const QXUserInfo* account = AdventureServices::current().account;
  if (!skin || !chapter) return;
  std::string states;
  for (std::int32_t k = 0; k < MAX_NUM; ++k) {
    const auto [giftId, medals] = tierOf(*chapter, k);
    const auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, giftId);
    QXAwardUtil::showMCAwardBar(group(*skin, numbered("mc_award_bar_", k)), gift.get());
    const std::int32_t s = tierState(account ? account->chapterAwardStateList : Value(), chapterId_, k);
    auto* tier = dynamic_cast<Clip*>(skin->childByName(numbered("mc_award_", k)));
    auto* require = dynamic_cast<Clip*>(skin->childByName(numbered("mc_require_", k)));
    if (tier != nullptr) {
      // State 2 is already taken and 0 is not yet earned; any other value, such as 1 for ready,
      // shows the clip's first frame.
      if (s == 2) tier->gotoAndStop(std::string_view("frame_already"));
      else if (s == 0) tier->gotoAndStop(std::string_view("frame_lack"));
      else tier->gotoAndStop(1);
    }
    if (require != nullptr) {
      // The requirement is marked as met in state 1 alone, so it returns to normal once the award
      // is taken.
      require->gotoAndStop(s == 1 ? std::string_view("frame_finish") : std::string_view("frame_normal"));
      if (auto* value = field(*require, "txt_value")) value->setText(std::to_string(medals));
    }
    states += (k > 0 ? "," : "") + std::to_string(s);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]medal awards of chapter " + std::to_string(chapterId_) + ": " + states);
}

void QXChapterMedalAwardComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_CHAPTER_AWARD);
    return;
  }
  // The award buttons share one name, so the tier is read from the parent clip instead.
  if (name != "btn_award" || event.target() == nullptr || event.target()->parent() == nullptr) return;
  const std::string& tier = event.target()->parent()->name();
  if (tier.empty()) return;
  // The last character is the tier: "mc_award_2" gives '2' - '0' = 2. A name ending in a letter
  // falls outside the range and is rejected below. The empty test must come first, because back()
  // needs at least one character.
  const std::int32_t k = tier.back() - '0';
  if (k < 0 || k >= MAX_NUM) return;
  const QXUserInfo* account = AdventureServices::current().account;
  // Only a ready tier is claimed: the others would only be refused.
  if (tierState(account ? account->chapterAwardStateList : Value(), chapterId_, k) != 1) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]medal award " + std::to_string(k + 1) + " of chapter " +
                                              std::to_string(chapterId_) + " claimed");
  // The request counts tiers from 1, so tier 0 on screen is sent as index 1.
  BattlePanelRequests::send(QXUpwardProtocol::CHAPTER_MEDAL_AWARD,
                            Value::object({{"index", k + 1}, {"chapterId", chapterId_}}));
}

// The new states are stored before the redraw and before the last bus call, because this display
// and QXChapterMapLogic's medal button both read them from the account. A body without the array
// empties the list, and all tiers then show as not earned.
void QXChapterMedalAwardComponent::onReply(const Value& body) {
  QXFunctionManager& bus = QXFunctionManager::instance();
  bus.executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body);
  if (QXUserInfo* account = AdventureServices::current().account)
    account->chapterAwardStateList = body["chapterAwardStateArray"].isArray() ? body["chapterAwardStateArray"] : Value::array();
  display();
  bus.executeFunction(QXGlobaldef::REFRESH_MEDAL_AWARD_VIEW);
}

void QXChapterMedalAwardComponent::closeComponent() {
  // Closed first, so a late reply no longer redraws a component that is being taken down. The
  // award bars are removed next, before the base class closes the component.
  replies_.close();
  if (const auto& skin = mainClip())
    for (std::int32_t k = 0; k < MAX_NUM; ++k) QXAwardUtil::removeMCAwardBar(group(*skin, numbered("mc_award_bar_", k)));
  QXBaseComponent::closeComponent();
}
