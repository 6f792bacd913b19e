/*
 * Runs the chapter award popup from opening to claim. open() stores the popup in a slot of the
 * current context and starts loading its skin; loadCompleteHandler() then builds the view and
 * begins to listen for the server's reply. A click on the award button only sends the request, and
 * onReply() does the bookkeeping once the server agrees. Closing by hand and a successful claim
 * both end in remove(), which frees the slot for the next popup. The list shown_ ties slot numbers
 * to awards, so fill() and onMouseOver() must index it the same way.
 */
#include "features/adventure/screens/QXStoryAwardsComponent.h"

#include <cstdlib>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/UILoader.h"
#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXShareType.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::quiet;
using EntryKind = QXStoryAwardsComponent::Entry::Kind;

namespace {
// Its address, together with the popup's pointer, identifies the reply registration; the value is
// not used.
const char kStoryReply = 0;

// The popup on show, at most one.
struct OpenStoryAward {
  // A strong reference: it holds the popup until remove() clears it, and while it is set open()
  // turns further requests away.
  std::shared_ptr<QXStoryAwardsComponent> shown;
};

std::shared_ptr<QXStoryAwardsComponent>& shown() { return QXContext::current().slot<OpenStoryAward>().shown; }

std::string storyMessage(std::string_view key) { return QXCoreServices::localMessage(key); }

// The string is taken as markup, so callers have to escape plain table text before passing it in.
void setHtml(Group& skin, std::string_view name, const std::string& html) {
  if (TextBox* text = field(skin, name)) {
    text->setHtmlText(html);
    quiet(text);
  }
}

// Name and picture of an entry.
std::pair<std::string, std::string> lookOf(const QXStoryAwardsComponent::Entry& entry) {
  switch (entry.kind) {
    case EntryKind::GOLD:
      return {storyMessage("gold"), QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "gold",
                                                                     QXGlobaldef::ASSET_TYPE_GIF)};
    case EntryKind::SILVER:
      return {storyMessage("silverCoin"), QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "silver",
                                                                           QXGlobaldef::ASSET_TYPE_GIF)};
    case EntryKind::LOOT: {
      const auto loot = tables::lookup(&QXTemplateDataManager::lootLoader, entry.id);
      // Without a table row the slot still shows its amount, but with an empty name and picture
      // address.
      if (!loot) return {"", ""};
      return {loot->name.value_or(""), QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DECORATION_ASSETS_ID,
                                                                             static_cast<double>(loot->assets_id),
                                                                             QXGlobaldef::ASSET_TYPE_GIF)};
    }
    case EntryKind::SUNDRY: {
      const auto item = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, entry.id);
      if (!item) return {"", ""};
      return {item->name.value_or(""), QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ITEM_ASSETS_ID,
                                                                             static_cast<double>(item->assets_id),
                                                                             QXGlobaldef::ASSET_TYPE_GIF)};
    }
  }
  return {"", ""};
}
}  // namespace

// Merges the gift's fields into one list. Gold 100, loot 7, silver 0 and sundries "5:2,6:0,5:3"
// give gold 100, loot 7 once and sundry 5 three times: silver and sundry 6 drop out as zero, and
// the second pair for item 5 overrides the first but keeps its place.
std::vector<QXStoryAwardsComponent::Entry> QXStoryAwardsComponent::entriesOf(const QXGiftTemplate& gift) {
  std::vector<Entry> entries;
  const auto add = [&entries](EntryKind kind, std::int32_t id, std::int32_t amount) {
    if (amount != 0) entries.push_back({kind, id, amount});
  };
  add(EntryKind::GOLD, 0, gift.award_gift_gold);
  if (gift.award_loot_id != 0) add(EntryKind::LOOT, gift.award_loot_id, 1);
  add(EntryKind::SILVER, 0, gift.award_silver);
  const std::string sundry = gift.award_sundry.value_or("");
  // The shortest usable pair, such as "1:1", has three characters, so an empty or shorter text
  // holds no sundries.
  if (sundry.size() < 3) return entries;
  std::vector<Entry> sundries;
  std::size_t from = 0;
  // In "3:1,4:2" the first comma is at 3, so the next pair starts at 4. No further comma is found,
  // the end is taken as 7, and from becomes 8, which ends the loop. A trailing comma adds one
  // empty pair, which is skipped for lack of a colon.
  while (from <= sundry.size()) {
    const std::size_t comma = std::min(sundry.find(',', from), sundry.size());
    const std::string pair = sundry.substr(from, comma - from);
    const std::size_t colon = pair.find(':');
    if (colon != std::string::npos) {
      // atoi turns text that does not start with a number into 0, so a pair such as "5:" gets the
      // count 0 and is dropped at the end.
      const std::int32_t id = std::atoi(pair.substr(0, colon).c_str());
      const std::int32_t count = std::atoi(pair.substr(colon + 1).c_str());
      // A later pair of the same item replaces the earlier one.
      auto same = std::find_if(sundries.begin(), sundries.end(), [id](const Entry& e) { return e.id == id; });
      if (same != sundries.end()) same->amount = count;
      else sundries.push_back({EntryKind::SUNDRY, id, count});
    }
    from = comma + 1;
  }
  // Zero counts are filtered only after the whole text is read, so that a later "5:0" can cancel
  // an earlier "5:2".
  for (const Entry& e : sundries)
    if (e.amount != 0) entries.push_back(e);
  return entries;
}

bool QXStoryAwardsComponent::isOpen() { return shown() != nullptr; }

void QXStoryAwardsComponent::open(std::int32_t chapterId, bool complete) {
  // This chapter is handled before the open check, so its warnings appear even while another
  // chapter's popup is up.
  if (chapterId == QXGlobaldef::CHAPTER_AWARD_ID) {
    QXScrollMessage::warn(storyMessage("iamSorryYouHaveBeatUs"));
    QXScrollMessage::warn(storyMessage("weArePreparingForThePrize"));
    return;
  }
  if (isOpen()) return;
  auto popup = QXComponent::create<QXStoryAwardsComponent>(chapterId, complete);
  // The slot is filled before the popup is shown and loaded, so a second open() during those steps
  // already finds it taken.
  shown() = popup;
  QXCoreServices::ui().addPopUp(popup, true);
  popup->loadAsset();
  runtime::trace(runtime::LogLevel::Info, "[ui]story award of chapter " + std::to_string(chapterId) + " opened" +
                                              (complete ? ", complete" : ""));
}

QXStoryAwardsComponent::QXStoryAwardsComponent(std::int32_t chapterId, bool complete)
    : chapterId_(chapterId), complete_(complete) {
  setAssetId(std::string(SKIN));
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, chapterId_);
  // The princess row itself must exist, not just a positive id. fill() relies on this and reads
  // the row without testing it again.
  hasPrincess_ = chapter && chapter->princess_id > 0 &&
                 tables::lookup(&QXTemplateDataManager::princessLoader, chapter->princess_id) != nullptr;
}

void QXStoryAwardsComponent::loadCompleteHandler() {
  removeChildren();
  addMainClipByClsRef(hasPrincess_ ? "PrincessAwardsPanel" : "StoryAwardsPanel");
  // Needs the clip added just above, because every part is looked up in mainClip().
  fill();
  QXCompomentManager::adjustComponentPosition(*this);
  // The bus name is the protocol number written as text. Listening starts only now, when the view
  // that a claim can come from exists, and ends in remove().
  replies_.registerFunction(std::to_string(QXDownwardProtocol::CHAPTER_AWARD), QXFunctionId{this, &kStoryReply},
                            [this](const QXFunctionArgs& args) {
                              if (args.holds<Value>(0)) onReply(args.get<Value>(0));
                            });
}

// Writes the awards, the princess and the texts into the skin. If the clip or the chapter row is
// missing, the skin is left as it came.
void QXStoryAwardsComponent::fill() {
  const auto& skin = mainClip();
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, chapterId_);
  if (!skin || !chapter) return;
  // The enabled state set here is the condition that onMouseClick() reads back before it sends a
  // claim.
  QXGlobalFunction::enabledButton(skin->childByName("btn_getAward"), complete_);
  const auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, chapter->gift_id);
  // A chapter without a gift row gets an empty list, which hides all the slots below.
  shown_ = gift ? entriesOf(*gift) : std::vector<Entry>{};
  // Awards past the fourth are cut from the end. Gold, loot, silver and three sundries make six,
  // so the last two sundries are not shown.
  if (shown_.size() > MAX_AWARD_NUM) shown_.resize(MAX_AWARD_NUM);
  for (std::int32_t i = 1; i <= MAX_AWARD_NUM; ++i) {
    auto* slot = dynamic_cast<Group*>(skin->childByName("mc_propsPic_" + std::to_string(i)));
    if (slot == nullptr) continue;
    // Slot numbers start at 1 and list positions at 0. With two awards, slots 1 and 2 show entries
    // 0 and 1, and slots 3 and 4 are hidden.
    if (static_cast<std::size_t>(i) > shown_.size()) {
      slot->setVisible(false);
      continue;
    }
    const Entry& entry = shown_[static_cast<std::size_t>(i - 1)];
    const auto [name, picture] = lookOf(entry);
    slot->setVisible(true);
    // Pointer events then land on the slot and not on its picture or texts, so the slot's name is
    // what a hover reports.
    slot->setMouseChildren(false);
    if (auto* holder = dynamic_cast<Group*>(slot->childByName("uiloader"))) UILoader::load(*holder, picture);
    if (TextBox* count = field(*slot, "txt_num")) count->setText("×" + std::to_string(entry.amount));
    if (TextBox* label = field(*slot, "txt_name"))
      label->setHtmlText("<font color='#7f623f'><b>" + QXGlobalFunction::escapeHtml(name) + "</b></font>");
  }
  if (hasPrincess_) {
    const auto princess = tables::lookup(&QXTemplateDataManager::princessLoader, chapter->princess_id);
    if (auto* picture = dynamic_cast<Group*>(skin->childByName("mc_princessImg")))
      UILoader::load(*picture, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID,
                                                                     static_cast<double>(princess->big_assets_id),
                                                                     QXGlobaldef::ASSET_TYPE_GIF));
    setHtml(*skin, "txt_princessName", QXGlobalFunction::escapeHtml(princess->name.value_or("") + storyMessage("joinTeam")));
    setHtml(*skin, "txt_dialog", QXGlobalFunction::escapeHtml(princess->description.value_or("")));
  }
  setHtml(*skin, "txt_finishTollgate", storyMessage("passTollgate") + QXGlobalFunction::escapeHtml(chapter->name.value_or("")));
  const std::string tips = chapter->tips.value_or("");
  // An empty tip clears the text instead of leaving an empty pair of bold tags.
  setHtml(*skin, "txt_prompt", tips.empty() ? "" : "<b>" + QXGlobalFunction::escapeHtml(tips) + "</b>");
  runtime::trace(runtime::LogLevel::Info, "[ui]story award of chapter " + std::to_string(chapterId_) + " shows " +
                                              std::to_string(shown_.size()) + " awards" +
                                              (hasPrincess_ ? " and a princess" : ""));
}

void QXStoryAwardsComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    remove();
  } else if (name == "btn_getAward" && event.target() != nullptr && QXGlobalFunction::isEnabled(*event.target())) {
    runtime::trace(runtime::LogLevel::Info, "[ui]story award of chapter " + std::to_string(chapterId_) + " claimed");
    // Nothing is marked as taken yet; that waits for the server's answer in onReply().
    BattlePanelRequests::send(QXUpwardProtocol::CHAPTER_AWARD, Value::object({{"chapterId", chapterId_}}));
  }
}

void QXStoryAwardsComponent::onMouseOver(Event& event) {
  // Climbs from the node under the pointer towards the main clip until it meets an award slot.
  // Anything outside a slot reaches the clip and shows no tip.
  for (Node* node = event.target(); node != nullptr && node != mainClip().get(); node = node->parent()) {
    const std::string& name = node->name();
    // The prefix has 12 characters, so 13 leaves room for exactly one digit.
    if (name.rfind("mc_propsPic_", 0) != 0 || name.size() != 13) continue;
    // "mc_propsPic_3" gives position 2. A last character below '1' wraps to a huge number, which
    // the range test that follows rejects along with numbers past the list.
    const auto at = static_cast<std::size_t>(name.back() - '1');
    if (at >= shown_.size()) return;
    const Entry& entry = shown_[at];
    if (entry.kind == EntryKind::LOOT) {
      if (const auto loot = tables::lookup(&QXTemplateDataManager::lootLoader, entry.id))
        QXToolTipManager::showLootBaseTip(*loot);
    } else if (entry.kind == EntryKind::SUNDRY) {
      if (const auto item = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, entry.id))
        QXToolTipManager::showPreferenceTip(*item);
    } else {
      // Gold and silver have no table row to describe them, so the tip is just their name.
      QXToolTip::showSimpleTextTip(lookOf(entry).first, false);
    }
    return;
  }
}

void QXStoryAwardsComponent::onMouseOut(Event&) { QXToolTip::hide(); }

void QXStoryAwardsComponent::onReply(const Value& body) {
  // A refusal keeps the popup open; the reply error table has shown it.
  if (body["result"].toInt() != 888) return;
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, chapterId_);
  std::vector<bool>& chapters = QXSession::chapterTotalList();
  // Two flags are kept per chapter, and the second marks the award as taken: chapter 1 uses index
  // 1, chapter 3 index 5. If the list is shorter it grows just far enough, with the added flags
  // unset.
  const auto taken = static_cast<std::size_t>(chapterId_ - 1) * 2 + 1;
  if (chapters.size() <= taken) chapters.resize(taken + 1, false);
  chapters[taken] = true;
  QXFunctionManager& bus = QXFunctionManager::instance();
  // Announced after the flag is set, so a listener that reads the session list finds the award
  // already taken.
  bus.executeFunction(QXGlobaldef::GET_CHAPTER_AWARD);
  bus.executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body);
  const auto princess = chapter && hasPrincess_ ? tables::lookup(&QXTemplateDataManager::princessLoader, chapter->princess_id)
                                                : nullptr;
  if (princess)
    if (const auto& platform = QXSession::currentPlatform())
      platform->putShare(QXShareType::MEET_PRINCESS, {std::any(princess->name.value_or(""))});
  // What is needed after remove() is copied out first, so the last step does not read from a popup
  // that has been closed.
  const std::int32_t chapterId = chapterId_;
  const bool contract = complete_ && chapter && chapter->princess_id > 0;
  runtime::trace(runtime::LogLevel::Info, "[ui]story award of chapter " + std::to_string(chapterId) + " taken");
  // The award popup leaves before the contract scene opens, so the two do not overlap.
  remove();
  if (contract) QXIndenturePanelComponent::openPrincessIndenture(chapterId);
}

void QXStoryAwardsComponent::remove() {
  // The slot may hold the last other reference. Without this one the popup could be destroyed in
  // the middle of this method when the slot is reset.
  auto self = std::static_pointer_cast<QXStoryAwardsComponent>(shared_from_this());
  replies_.close();
  QXToolTip::hide();
  closeComponent();
  QXCoreServices::ui().removePopUp(*this);
  // The slot is cleared only if it still refers to this popup, so removing one popup cannot drop
  // another.
  if (shown() == self) shown().reset();
  // Comes after the slot is free: a listener that reacts by calling open() would otherwise be
  // refused.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CLOSE_AWARD_PANEL);
  // Released after this event: the click or reply that removed it still runs in it.
  QXCoreServices::loop().deferRelease(std::move(self));
}
