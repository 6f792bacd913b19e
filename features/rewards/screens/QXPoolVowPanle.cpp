/*
 * Runs the wish-pool screen on top of a shared record that server replies have already filled when
 * the bus calls arrive. A click checks the player's coins or gold and sends a request; the reply
 * then redraws the amounts and the award list from the record. showPool also rebuilds the pending
 * notices, so it has to run before giveNotices. A princess wish takes a longer path: the die
 * rolls, afterDie announces the draw, and a timer starts the warehouse animation and empties the
 * moved rows. The last frame of that animation restores the list.
 */
#include "features/rewards/screens/QXPoolVowPanle.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "features/rewards/screens/QXRandomGriddleAction.h"
#include "features/rewards/screens/WishAwardSlot.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Tween.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXPageController.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

namespace {
// Only the addresses of these two count: paired with the panel's pointer they make the ids of its
// two bus registrations, so their equal values do not matter.
const char kWished = 0, kCleared = 0;

void log(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[ui]wish pool " + text); }

const char* poolName(bool gold) { return gold ? "gold" : "silver"; }

// The clip at the frame, shown or hidden and taking the pointer or not.
void setClip(const Group& parent, std::string_view name, int frame, std::optional<bool> active = std::nullopt) {
  // A skin without the clip is skipped. With no active value only the frame changes, and
  // visibility and pointer handling stay as they were.
  auto clip = HudMenu::clipIn(parent, name);
  if (!clip) return;
  clip->gotoAndStop(frame);
  if (!active) return;
  clip->setVisible(*active);
  clip->setMouseEnabled(*active);
  clip->setMouseChildren(*active);
}
}  // namespace

QXPoolVowPanle::QXPoolVowPanle(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

QXPoolVowPanle::~QXPoolVowPanle() = default;

// The manager owns the record, so the pointer is only borrowed, and it is null while there is no
// manager. Callers fetch it anew and handle null instead of keeping it in a field.
QXVowPoolAwardInfo* QXPoolVowPanle::record() const {
  QXVowPoolAwardInfoManager* manager = QXVowPoolAwardInfoManager::current();
  return manager ? &manager->vowPoolAwardInfo : nullptr;
}

void QXPoolVowPanle::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::BLESS_MAGIC_WISH, QXFunctionId{this, &kWished},
                        [this](const QXFunctionArgs&) { onWished(); });
  bus_.registerFunction(QXGlobaldef::CLEARN_WISH_POOL, QXFunctionId{this, &kCleared},
                        [this](const QXFunctionArgs&) { onCleared(); });
}

// Undoes what the screen set up, beginning with the bus so that no reply starts new work during
// the teardown. The subscriptions go before the timer and the pager that their routines use.
void QXPoolVowPanle::removeCallBacks() {
  bus_.close();
  warehouseFrames_.reset();
  afterDieFired_.reset();
  if (afterDieTimer_) {
    afterDieTimer_->stop();
    // The move leaves afterDieTimer_ null and passes ownership to the loop, which releases the
    // timer later instead of destroying it within this call.
    QXCoreServices::loop().deferRelease(std::shared_ptr<runtime::Timer>(std::move(afterDieTimer_)));
  }
  if (fade_) fade_->kill();
  fade_.reset();
  if (pages_) pages_->destroy();
  pages_.reset();
}

void QXPoolVowPanle::initializeView() {
  const auto& skin = mainClip();
  if (skin) {
    if (Group* list = SkinParts::group(*skin, "mc_pool"))
      pages_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                  &WishAwardSlot::fill);
    if (auto action = HudMenu::clipIn(*skin, "mc_warehouse_action")) {
      // The animation clip stays stopped and hidden until playWarehouse shows it.
      action->stop();
      action->setVisible(false);
      SkinParts::quiet(action.get());
    }
  }
  drawAmounts();
  // The gold pool is the opening selection. This comes after the pager is made, because fillList
  // does nothing without one.
  select(true);
  QXCompomentManager::adjustComponentPosition(*this);
  log("shown");
}

// Writes the vow coins from the record and the gold and silver from the account. A missing record
// or account shows as 0, and a text field the skin lacks is passed over.
void QXPoolVowPanle::drawAmounts() {
  const auto& skin = mainClip();
  Group* property = skin ? SkinParts::group(*skin, "mc_player_property") : nullptr;
  const QXVowPoolAwardInfo* pool = record();
  if (property == nullptr) return;
  const auto put = [property](std::string_view name, std::int32_t amount) {
    if (auto* field = SkinParts::field(*property, name)) field->setHtmlText(QXUiFunction::boldText(std::to_string(amount)));
  };
  put("txt_vow_goldcoin", pool ? pool->vowGold : 0);
  put("txt_vow_slivercoin", pool ? pool->vowSilver : 0);
  put("txt_gold", account_ ? account_->gold() : 0);
  put("txt_sliver", account_ ? account_->silver() : 0);
  log(std::string("amounts coins ") + std::to_string(pool ? pool->vowGold : 0) + "/" +
      std::to_string(pool ? pool->vowSilver : 0) + " gold " + std::to_string(account_ ? account_->gold() : 0) +
      " silver " + std::to_string(account_ ? account_->silver() : 0));
}

// The selection is set before showPool runs, since showPool compares the pool it is asked for with
// goldSelected_ when it picks the rows.
void QXPoolVowPanle::select(bool gold) {
  goldSelected_ = gold;
  showSelectionClips();
  showPool(gold);
}

void QXPoolVowPanle::showSelectionClips() {
  const auto& skin = mainClip();
  Group* buttons = skin ? SkinParts::group(*skin, "mc_vowbtn_list") : nullptr;
  if (buttons == nullptr) return;
  const bool gold = goldSelected_;
  // The wish button of the selected pool is shown on frame 1 and takes the pointer, while the
  // other one is hidden on frame 2. The four clips below change only their frame. With gold
  // selected, mc_gold_pool stands on frame 2 and mc_silver_pool on frame 1.
  setClip(*buttons, "mc_gold", gold ? DOWN_FRONT : DOWN_AFTER, gold);
  setClip(*buttons, "mc_silver", gold ? DOWN_AFTER : DOWN_FRONT, !gold);
  setClip(*buttons, "mc_gold_pool", gold ? DOWN_AFTER : DOWN_FRONT);
  setClip(*buttons, "mc_silver_pool", gold ? DOWN_FRONT : DOWN_AFTER);
  setClip(*buttons, "mc_bless_magic", gold ? DOWN_FRONT : DOWN_AFTER);
  setClip(*buttons, "mc_expense_prompt", gold ? DOWN_AFTER : DOWN_FRONT);
}

// Rebuilds the pending notices from the record's drops, then picks the rows for the list. If the
// last wish was in this pool, a princess wish shows the rows it moved and a plain wish shows the
// current rows. If the last wish was in the other pool, the selected pool shows its current rows.
// After a silver wish, for example, select(true) lists goldAwardItems.
void QXPoolVowPanle::showPool(bool gold) {
  QXVowPoolAwardInfo* pool = record();
  if (pool == nullptr) return;
  // Cleared first, so repeated calls for the same reply do not pile up notices.
  pending_.clear();
  for (const auto& row : pool->dropItems) {
    if (!row) continue;
    const QXPoolAwardData data = QXGlobalFunction::gainPoolAwardData(*row, pool->princessWishCount);
    pending_.push_back(Value::object({{"name", data.name.value_or("")}, {"url", data.url.value_or("")}}));
  }
  const bool lastWasGold = pool->isGoldenWish;
  const QXVowPoolAwardInfo::Rows* rows = nullptr;
  if (lastWasGold == gold)
    rows = pool->isPrincessWish ? &(gold ? pool->lastGoldAwardItems : pool->lastSilverAwardItems)
                                : &(gold ? pool->goldAwardItems : pool->silverAwardItems);
  else if (goldSelected_ == gold)
    rows = gold ? &pool->goldAwardItems : &pool->silverAwardItems;
  // The callers here pass either the last wish's pool or the selected one, so one of the branches
  // above finds rows. A pool that is neither would leave the list as it is.
  if (rows == nullptr) return;
  // The selection names the pool the list shows, whichever reply brought it.
  if (goldSelected_ != gold) {
    // A gold reply that arrives while silver is selected ends up here: the selection turns to gold
    // and the clips are redrawn before the list is filled.
    goldSelected_ = gold;
    showSelectionClips();
  }
  fillList(*rows, true);
  log(std::string("shows ") + poolName(gold) + " " + std::to_string(rows->size()));
}

// Replaces the rows of the pager. The fills around the warehouse animation pass false for
// movePage, so they change the contents without asking for another page.
void QXPoolVowPanle::fillList(const QXVowPoolAwardInfo::Rows& rows, bool movePage) {
  if (!pages_) return;
  pages_->update(WishAwardSlot::entries(rows));
  if (movePage && pages_->getPageNumber() > 1) pages_->nextPage();
}

// Announces the draws that showPool collected. After a princess wish, entries are grouped by name
// and the group's count is multiplied by the points: a count of 2 with 3 points reads "×6". After
// a plain wish each entry gets its own notice, multiplied by the points alone.
void QXPoolVowPanle::giveNotices() {
  const QXVowPoolAwardInfo* pool = record();
  const std::int32_t points = pool ? pool->princessWishCount : 1;
  const auto notice = [](const Value& entry, std::int32_t times) {
    const std::string name = entry["name"].toText();
    QXFadeMsgTip::normalAwardMsg(entry["url"].toText(), name, name + "×" + std::to_string(times));
    log("notice " + name + "×" + std::to_string(times));
  };
  if (pool != nullptr && pool->isPrincessWish) {
    const Value byName = QXGlobalFunction::filterSomeType(pending_);
    for (const auto& [name, entry] : byName.fields()) notice(entry, entry["count"].toInt() * points);
  } else {
    for (const Value& entry : pending_) notice(entry, points);
  }
  // Emptied once announced, so a second call without a showPool in between announces nothing.
  pending_.clear();
}

// Both wish kinds share one request. The continuous form is sent only with golden set, which is
// why the log does not name a pool for it.
void QXPoolVowPanle::sendWish(bool golden, bool continuous) {
  log(std::string("sends ") + (continuous ? "bless magic" : golden ? "gold wish" : "silver wish"));
  BattlePanelRequests::send(QXUpwardProtocol::WISH, Value::object({{"isGolden", golden}, {"isContinuous", continuous}}));
}

void QXPoolVowPanle::wishGold() {
  const QXVowPoolAwardInfo* pool = record();
  if (pool == nullptr || account_ == nullptr) return;
  // A vow coin is enough by itself, so no gold question is asked.
  if (pool->vowGold >= SINGLE_WISH_COINS) return sendWish(true, false);
  QXUserInfo* account = account_;
  QXGoldCommonUtil::consumeGold(EXPENSE_GOLD_UNIT, QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_VOW_GOLD),
                                [this, account] {
                                  // The balance is read again once the question is answered, since
                                  // it may have changed while the question was open.
                                  if (account->gold() >= EXPENSE_GOLD_UNIT) sendWish(true, false);
                                });
}

void QXPoolVowPanle::wishSilver() {
  const QXVowPoolAwardInfo* pool = record();
  if (pool == nullptr || account_ == nullptr) return;
  // One vow coin or enough silver will do, and the request is the same for both, so nothing here
  // says which of them pays.
  if (pool->vowSilver >= SINGLE_WISH_COINS || account_->silver() >= QXFormulaUtil::runFormulaInt("wish_silver_coin_cost"))
    return sendWish(false, false);
  QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("notEnoughSilver"));
}

// Tries three ways to pay, in order: vow coins alone, coins topped up with gold, then the whole
// price in gold. With a cost of 10 coins, a player holding 4 coins and 60 gold reaches 4 * 10 + 60
// = 100 and is asked for the missing 60. With 50 gold the sum is only 90, so the question is for
// the full 100.
void QXPoolVowPanle::blessMagic() {
  const QXVowPoolAwardInfo* pool = record();
  if (pool == nullptr || account_ == nullptr) return;
  const std::int32_t coins = QXFormulaUtil::runFormulaInt("wish_gold_coin_cost");
  const std::int32_t vowGold = pool->vowGold, gold = account_->gold();
  if (vowGold >= coins) return sendWish(true, true);
  if (vowGold != 0 && gold != 0 && vowGold * EXPENSE_GOLD_UNIT + gold >= coins * EXPENSE_GOLD_UNIT) {
    QXGoldCommonUtil::consumeGold((coins - vowGold) * EXPENSE_GOLD_UNIT,
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_VOW_GOLD),
                                  [this] { sendWish(true, true); });
    return;
  }
  QXUserInfo* account = account_;
  const std::int32_t price = coins * EXPENSE_GOLD_UNIT;
  QXGoldCommonUtil::consumeGold(price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_BLESS_MAGIC),
                                [this, account, price] {
                                  // This path asks before the balance has been compared with the
                                  // price, so the check here is what keeps an unaffordable wish
                                  // from being sent.
                                  if (account->gold() >= price) sendWish(true, true);
                                });
}

void QXPoolVowPanle::putInWarehouse() {
  const QXVowPoolAwardInfo* pool = record();
  if (pool == nullptr) return;
  // Looks at the current rows of the selected pool, not at the rows a princess wish moved. An
  // empty pool sends nothing.
  if ((goldSelected_ ? pool->goldAwardItems : pool->silverAwardItems).empty()) return;
  log(std::string("clears ") + poolName(goldSelected_));
  BattlePanelRequests::send(QXUpwardProtocol::CLEAR_WISH_POOL, Value::object({{"isGolden", goldSelected_}}));
}

// Both branches call showPool before any notice, because that call fills pending_. A plain wish is
// finished here, while a princess wish leaves its notices to afterDie.
void QXPoolVowPanle::onWished() {
  const QXVowPoolAwardInfo* pool = record();
  if (pool == nullptr) return;
  drawAmounts();
  if (!pool->isPrincessWish) {
    showPool(pool->isGoldenWish);
    giveNotices();
    return;
  }
  QXToolTip::hide();
  showPool(pool->isGoldenWish);
  // The die is a screen of its own and its routine can outlast this panel. The weak pointer lets
  // the routine notice that and do nothing, so the captured this is used only while the panel
  // exists.
  std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
  QXRandomGriddleAction::show(pool->princessWishCount, [this, self] {
    if (!self.expired()) afterDie();
  });
}

// Continues a princess wish once the die is done: announces the draw, lists the moved rows once
// more without turning the page, and leaves their removal to a short timer.
void QXPoolVowPanle::afterDie() {
  QXVowPoolAwardInfo* pool = record();
  if (pool == nullptr) return;
  drawAmounts();
  giveNotices();
  const bool gold = pool->isGoldenWish;
  fillList(gold ? pool->lastGoldAwardItems : pool->lastSilverAwardItems, false);
  afterDieTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), 1, 1);
  // The pool is captured by value, so the rows cleared are those of the wish that was announced,
  // even if a newer reply has changed isGoldenWish by then.
  afterDieFired_ = afterDieTimer_->onTimer([this, gold] {
    QXVowPoolAwardInfo* record = this->record();
    // Runs even when the record is gone. Without an animation clip it refills the list at once,
    // and the empty fill below then clears that again.
    playWarehouse();
    if (record == nullptr) return;
    (gold ? record->lastGoldAwardItems : record->lastSilverAwardItems).clear();
    fillList({}, false);
    record->lastDropItems.clear();
  });
  afterDieTimer_->start();
}

void QXPoolVowPanle::onCleared() {
  playWarehouse();
  // Puts the holder of the last pressed button back on frame 1, but only if it still exists and
  // has exactly two frames. The weak pointer does not keep a removed clip alive.
  if (auto pressed = lastPressed_.lock(); pressed && pressed->totalFrames() == 2) pressed->gotoAndStop(DOWN_FRONT);
}

void QXPoolVowPanle::playWarehouse() {
  const auto& skin = mainClip();
  auto action = skin ? HudMenu::clipIn(*skin, "mc_warehouse_action") : nullptr;
  Group* list = skin ? SkinParts::group(*skin, "mc_pool") : nullptr;
  // With no clip there is no last frame to wait for, so the pool is shown straight away.
  if (!action) {
    showPool(goldSelected_);
    return;
  }
  log("warehouse animation plays");
  action->setVisible(true);
  action->gotoAndPlay(1);
  // An earlier fade is stopped first, so that two tweens do not drive the same list.
  if (fade_) fade_->kill();
  if (list != nullptr && stage() != nullptr)
    fade_ = runtime::display::Tween::to(*stage(), list->shared_from_this(), FADE_MS, {.alpha = 0.0});
  // The end of the animation is found by checking the clip on each frame; the subscription lives
  // in warehouseFrames_ until warehouseFrame or the teardown drops it.
  warehouseFrames_ = QXCoreServices::loop().onFrame([this] { warehouseFrame(); });
}

void QXPoolVowPanle::warehouseFrame() {
  const auto& skin = mainClip();
  auto action = skin ? HudMenu::clipIn(*skin, "mc_warehouse_action") : nullptr;
  // Waits until the clip stands on its last frame. A clip that is missing counts as finished, so
  // the list still gets restored.
  if (action && action->currentFrame() < action->totalFrames()) return;
  warehouseFrames_.reset();
  // The fade is killed before the alpha goes back to 1, otherwise a tween still running could
  // lower it again.
  if (fade_) fade_->kill();
  fade_.reset();
  if (Group* list = skin ? SkinParts::group(*skin, "mc_pool") : nullptr) list->setAlpha(1);
  if (action) {
    action->stop();
    action->setVisible(false);
  }
  log("warehouse animation done");
  showPool(goldSelected_);
}

void QXPoolVowPanle::closeWishPool() {
  QXVowPoolAwardInfo* pool = record();
  // The record outlives the screen, so what a princess wish left in it is cleared here and does
  // not turn up at the next opening.
  if (pool != nullptr && pool->isPrincessWish) {
    pool->lastDropItems.clear();
    (pool->isGoldenWish ? pool->goldAwardItems : pool->silverAwardItems).clear();
  }
  QXCompomentManager::close(ComponentType::COMPONENT_POOL_VOW);
}

void QXPoolVowPanle::onMouseClick(Event& event) {
  // Only the buttons count.
  if (dynamic_cast<runtime::display::Button*>(event.target()) == nullptr) return;
  const std::string_view name = targetName(event);
  // Finds the clip around the pressed button, or null if the parent is of another type. onCleared
  // later resets that clip.
  const auto holder = [&event] {
    auto* parent = event.target()->parent();
    auto* clip = dynamic_cast<Clip*>(parent);
    return clip ? std::static_pointer_cast<Clip>(clip->shared_from_this()) : nullptr;
  };
  if (name == "btn_close") return closeWishPool();
  if (name == "btn_gold" || name == "btn_silver" || name == "btn_bless_magic" || name == "btn_putin_warehouse")
    lastPressed_ = holder();
  if (name == "btn_gold") wishGold();
  else if (name == "btn_silver") wishSilver();
  else if (name == "btn_bless_magic") blessMagic();
  else if (name == "btn_putin_warehouse") putInWarehouse();
  else if (name == "btn_gold_pool") select(true);
  else if (name == "btn_silver_pool") select(false);
  else if (name == "btn_lookup_someting")
    HudMenu::openScreen(ComponentType::COMPONENT_BLESS_WAREHOUSE, "QXBlessAwardWarehouse", Value::array({!goldSelected_}));
  else if (name == "btn_warehouse")
    HudMenu::openScreen(ComponentType::COMPONENT_WAREHOUSE, "QXWarehouseTabPanel", Value::array({3}));
}

void QXPoolVowPanle::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "txt_score" || name == "btn_socre_exchange")
    QXToolTip::showTextTip({QXGlobalFunction::getLocalMessage("wishScore")});
}

void QXPoolVowPanle::onMouseOut(Event&) { QXToolTip::hide(); }
