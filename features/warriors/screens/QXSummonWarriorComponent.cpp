/*
 * Keeps the ticket count from the latest answer and turns button presses into summon requests.
 * registerCallBacks() asks for the count, summon() checks a price against it, and onSummoned()
 * takes the new count, passes on the changed items and gives the drawn cards to the reward popup.
 * Only the two answer handlers write the count, so a summon does not lower it until its answer
 * comes. An answer may also arrive before the skin, in which case initializeView() draws the
 * stored count.
 */
#include "features/warriors/screens/QXSummonWarriorComponent.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "data/QXFormulaUtil.h"
#include "features/items/QXItemInfoManager.h"
#include "features/warriors/screens/QXSummonWarriorList.h"
#include "features/warriors/screens/QXWarriorsRewardComponent.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using Up = QXUpwardProtocol;

namespace {
// The names are compared with the click target exactly as spelled here. Each number goes both into
// the price formula and into the request as "type".
constexpr std::pair<std::string_view, std::int32_t> kLevels[] = {
    {"btn_low_summon", 1}, {"btn_middle_summon", 2}, {"btn_heigt_summon", 3}};


std::string priceText(std::string_view key, std::int32_t level) {
  const std::string price[] = {std::to_string(QXSummonWarriorComponent::priceOf(level))};
  return QXGlobalFunction::replaceParameters(QXCoreServices::localMessage(key), price);
}
}  // namespace

QXSummonWarriorComponent::QXSummonWarriorComponent(QXItemInfoManager* items) : items_(items) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// QXSummonWarriorList is only declared in the header, so list_ must be destroyed where the type is
// complete.
QXSummonWarriorComponent::~QXSummonWarriorComponent() = default;

// The price texts and the check in summon() both come through here, so the price shown and the
// price tested follow the same formula.
std::int32_t QXSummonWarriorComponent::priceOf(std::int32_t level) {
  return QXFormulaUtil::runFormulaInt("call_reel_num", {{"type", level}});
}

void QXSummonWarriorComponent::registerCallBacks() {
  // Both handlers are in place before the request is sent, so its answer finds a receiver.
  keys_.registerFunction<&QXSummonWarriorComponent::onPanel>(std::to_string(Up::SHOW_WARRIOR_SUMMON_PANEL), this);
  keys_.registerFunction<&QXSummonWarriorComponent::onSummoned>(std::to_string(Up::SUMMON_WARRIOR), this);
  BattlePanelRequests::send(Up::SHOW_WARRIOR_SUMMON_PANEL, Value::object());
}

void QXSummonWarriorComponent::removeCallBacks() { keys_.close(); }

void QXSummonWarriorComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  if (!skin) return;
  if (Group* all = SkinParts::group(*skin, "mc_all_list")) {
    list_ = std::make_unique<QXSummonWarriorList>(std::dynamic_pointer_cast<Group>(all->shared_from_this()));
    auto entries = std::make_shared<QXTileList::Entries>();
    for (const std::int32_t id : QXSummonWarriorList::showcase()) entries->emplace_back(id);
    list_->setData(entries);
    // The entries must be set before one of them is highlighted. An empty showcase is skipped, as
    // front() needs at least one element.
    if (!entries->empty()) list_->downItem(entries->front());
  }
  const std::pair<std::string_view, std::string> texts[] = {{"txt_low", priceText("needLowdCard", 1)},
                                                            {"txt_middle", priceText("needCard", 2)},
                                                            {"txt_height", priceText("needCard", 3)}};
  for (const auto& [name, text] : texts) {
    if (auto* field = SkinParts::field(*skin, name)) {
      field->setText(text);
      SkinParts::quiet(field);
    }
  }
  SkinParts::quiet(SkinParts::field(*skin, "txt_card_counts"));
  // Shows a count that arrived before the skin did, or 0 when no answer has come yet.
  showCount();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]summon screen shown, showcase " +
                                              std::to_string(list_ && list_->data() ? list_->data()->size() : 0) +
                                              ", tickets " + std::to_string(ticketCount_));
}

void QXSummonWarriorComponent::showCount() {
  if (auto* field = mainClip() ? SkinParts::field(*mainClip(), "txt_card_counts") : nullptr)
    field->setText(std::to_string(ticketCount_));
}

bool QXSummonWarriorComponent::summon(std::int32_t level) {
  const std::int32_t price = priceOf(level);
  // Tickets equal to the price are enough: at a price of 5, holding 5 sends the request and
  // holding 4 is refused. Until the first answer the count is 0, so any positive price is refused.
  if (price > ticketCount_) {
    runtime::trace(runtime::LogLevel::Info, "[ui]summon level " + std::to_string(level) + " refused: price " +
                                                std::to_string(price) + ", tickets " + std::to_string(ticketCount_));
    QXScrollMessage::warn(QXCoreServices::localMessage("giftCardCount"));
    return false;
  }
  BattlePanelRequests::send(Up::SUMMON_WARRIOR, Value::object({{"type", Value(level)}}));
  return true;
}

void QXSummonWarriorComponent::onPanel(const Value& answer) {
  ticketCount_ = answer["ticketCount"].toInt();
  if (mainClip()) showCount();
  runtime::trace(runtime::LogLevel::Info, "[ui]summon tickets " + std::to_string(ticketCount_));
}

void QXSummonWarriorComponent::onSummoned(const Value& answer) {
  ticketCount_ = answer["ticketCount"].toInt();
  if (mainClip()) showCount();
  if (items_ != nullptr) items_->updateItemInfoList(answer["updateItems"]);
  const Value cards = answer["cardList"];
  runtime::trace(runtime::LogLevel::Info, "[ui]summon drew " + std::to_string(cards.isArray() ? cards.size() : 0) +
                                              " cards, tickets " + std::to_string(ticketCount_));
  // An open popup would come to the front with its old cards: it shows the new draw.
  if (auto open = std::dynamic_pointer_cast<QXWarriorsRewardComponent>(
          QXCompomentManager::getComponentById(QXWarriorsRewardComponent::ID))) {
    // The data is replaced even while the popup is still loading; showCards() is called only once
    // it has loaded. The card list is wrapped so that it is element 0 of the popup's data.
    open->setData(Value::array({cards}));
    if (open->isLoadComplete()) open->showCards(cards);
  }
  QXCompomentManager::open<QXWarriorsRewardComponent>(QXWarriorsRewardComponent::ID, Value::array({cards}));
}

void QXSummonWarriorComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") return QXCompomentManager::close(ID);
  // The result of summon() is not needed here, because a refusal has already warned the player.
  for (const auto& [button, level] : kLevels)
    if (name == button) summon(level);
}

void QXSummonWarriorComponent::closeComponent() {
  // The heads are reached through the list, so they are cleared before it is dropped.
  if (list_) list_->clearHeads();
  list_.reset();
  QXBaseComponent::closeComponent();
}
