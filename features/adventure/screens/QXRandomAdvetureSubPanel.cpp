/*
 * Runs the random adventure page from offer to fight. Opening registers two bus callbacks and
 * sends a request; onOffer then reads the session's held offers, fills offers_ and selects the
 * first, and beginBattle uses that selection to build the fight request. Gold spending goes
 * through a confirmation whose callback sends the request. The clips in offers_ and selected_ are
 * plain pointers into the skin, so they are dropped before the skin closes. Account and session
 * values are read anew at each use, and the account may be null.
 */
#include "features/adventure/screens/QXRandomAdvetureSubPanel.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXRandomTollgateInfo.h"
#include "features/adventure/screens/AdventureServices.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/numbers.h"
#include "templates/QXCardsMappingTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::quiet;

namespace {
// The addresses of these two tell the page's bus registrations apart; their equal values play no
// part.
const char kOffer = 0, kRandomBought = 0;
constexpr std::string_view kOfferPrefix = "btn_randomTollgate_";
constexpr std::string_view kRandomAlertTitle = "友情提示";

// The purchases a day, a formula without arguments.
std::int32_t purchaseCap() { return QXFormulaUtil::runFormulaInt("random_state_max_add"); }

std::string message(std::string_view key) { return QXCoreServices::localMessage(key); }

// Fills the single parameter of a localized message with the number.
std::string withValue(std::string_view key, std::int32_t value) {
  const std::string text = std::to_string(value);
  return QXGlobalFunction::replaceParameters(message(key), {&text, 1});
}

// A cast of a null pointer gives null, so callers may pass the result of part() unchecked; the
// same holds for frame below.
void setText(Node* node, const std::string& text) {
  if (auto* field = dynamic_cast<TextBox*>(node)) field->setText(text);
}

void frame(Node* node, std::string_view label) {
  if (auto* clip = dynamic_cast<Clip*>(node)) clip->gotoAndStop(label);
}

QXUserInfo* account() { return AdventureServices::current().account; }
}  // namespace

std::string_view QXRandomAdvetureSubPanel::autoFightRefusal(std::int32_t star, std::int32_t maxAutoStar,
                                                            std::int32_t vipLvl) {
  // The star limit is tested before the VIP level. With a limit of 5, star 6 is refused for its
  // star at any VIP level, star 5 at VIP 1 for the level, and star 5 at VIP 2 goes through.
  if (star > maxAutoStar) return "autoRandomStarNeedSelf";
  if (vipLvl < AUTO_FIGHT_VIP) return "autoRandomNotVip";
  return {};
}

QXRandomAdvetureSubPanel::QXRandomAdvetureSubPanel() = default;
QXRandomAdvetureSubPanel::~QXRandomAdvetureSubPanel() = default;

Node* QXRandomAdvetureSubPanel::part(std::string_view name) const {
  // Null before the skin exists as well as for an unknown name, so every caller has to allow for
  // it.
  return mainClip() ? mainClip()->childByName(name) : nullptr;
}

Group* QXRandomAdvetureSubPanel::offerPanel() const { return dynamic_cast<Group*>(part("mc_randomTollgatePanel")); }

std::int32_t QXRandomAdvetureSubPanel::bestStar() const {
  const auto& held = QXSession::randomTollgateInfo();
  // 0 stands for no offer held yet.
  return held ? held->maxStar : 0;
}

void QXRandomAdvetureSubPanel::initializeView() {
  if (auto* lock = dynamic_cast<TextBox*>(part("txt_refresh"))) {
    lock->setText("");
    quiet(lock);
  }
  if (Node* tips = part("mc_refreshTips")) {
    tips->setVisible(false);
    quiet(tips);
  }
  // Stays hidden until onOffer has something to draw.
  if (Node* panel = offerPanel()) panel->setVisible(false);
  if (Node* cards = part("mc_cardsName")) {
    cards->setVisible(false);
    cards->setHandCursor(true);
    if (auto* group = cards->asGroup()) group->setMouseChildren(false);
  }
  const QXUserInfo* user = account();
  const std::int32_t fightsLeft = user ? user->randomStateNum : 0;
  // This frame is more than a look: onMouseClick reads its label to refuse the click.
  if (fightsLeft <= 0) frame(part("btn_beginBattle"), "frame_disabled");
  autoAdvetureFlag_ = false;
  frame(part("autoFightStateMC"), user && user->vipLvl() >= AUTO_FIGHT_VIP ? "frame_normal" : "frame_disabled");
  // Both callbacks are registered before the request goes out, so its answer finds a listener. A
  // missing or non-boolean argument counts as false, which onOffer takes as an improved offer.
  bus_.registerFunction(QXGlobaldef::RANDOM_TOLLGATES_COMPLETE, QXFunctionId{this, &kOffer},
                        [this](const QXFunctionArgs& args) { onOffer(args.holds<bool>(0) && args.get<bool>(0)); });
  bus_.registerFunction(QXGlobaldef::BUY_RANDOM_TOLLGATES_COMPLETE, QXFunctionId{this, &kRandomBought},
                        [this](const QXFunctionArgs&) { showCounters(); });
  BattlePanelRequests::send(QXUpwardProtocol::RANDOM_TOLLGATES, Value::object({}));
  showCounters();
  QXSubPanel::initializeView();
  runtime::trace(runtime::LogLevel::Info, "[ui]random adventure shown, fights " + std::to_string(fightsLeft));
}

void QXRandomAdvetureSubPanel::onOffer(bool notImproved) {
  // The old selection is undone first, because offers_ is rebuilt below. If the method leaves
  // early, selected_ is null and beginBattle does nothing.
  if (selected_ != nullptr) selected_->gotoAndStop(1);
  selected_ = nullptr;
  // The request sent on opening sets no mark, so a not-improved answer to it passes without a
  // message.
  if (notImproved && isRefreshRandom_) {
    isRefreshRandom_ = false;
    QXScrollMessage::normal(message("sorry"));
  }
  if (!notImproved) QXScrollMessage::normal(withValue("toHighStar", bestStar()));
  const auto& held = QXSession::randomTollgateInfo();
  if (!held) return;
  // The answer carries the gold balance too, so the account is brought up to date even when the
  // panel is missing.
  if (QXUserInfo* user = account()) user->setGold(held->gold);
  Group* panel = offerPanel();
  if (panel == nullptr) return;
  panel->setVisible(true);
  offers_.clear();
  const std::int32_t best = held->maxStar;
  // Clip names count from 1 and offers from 0: "btn_randomTollgate_1" shows randomTollgates[0].
  // The number of children is only an upper limit, and numbers without a clip are skipped.
  for (std::size_t i = 1; i <= panel->numChildren(); ++i) {
    auto* clip = dynamic_cast<Clip*>(panel->childByName(std::string(kOfferPrefix) + std::to_string(i)));
    if (clip == nullptr) continue;
    clip->setMouseChildren(false);
    // Spare clips are hidden, since an earlier answer may have filled them: with 3 offers, clip 4
    // disappears.
    if (i > held->randomTollgates.size()) {
      clip->setVisible(false);
      continue;
    }
    const QXRandomTollgateInfo::Offer& offer = held->randomTollgates[i - 1];
    clip->setVisible(true);
    clip->gotoAndStop(1);
    // An offer of 3 stars shows icons 1 to 3 and hides 4 to 10.
    for (std::int32_t s = 1; s <= MAX_STAR_LEVEL; ++s)
      if (Node* icon = clip->childByName("mc_starIcon_" + std::to_string(s))) icon->setVisible(s <= offer.star);
    // The template may be null for an unknown id. The offer is still shown, but beginBattle
    // refuses to start it.
    offers_.push_back({clip, tables::lookup(&QXTemplateDataManager::tollgateLoader, offer.tollgateId), offer.star});
    // At the top star a refresh can't better anything, so the control is disabled and the lock
    // text cleared. onLockTick leaves both alone from then on.
    if (best >= MAX_STAR_LEVEL) {
      if (Node* tips = part("mc_refreshTips")) {
        tips->setVisible(true);
        if (auto* group = tips->asGroup()) setText(group->childByName("txt_tips"), withValue("donnotNeedToRefresh", best));
      }
      setText(part("txt_refresh"), "");
      QXGlobalFunction::enabledButton(part("btn_refresh"), false);
    }
  }
  if (!offers_.empty()) select(offers_.front().clip);
  // The price depends on the best star held, so it is worked out again after each answer.
  if (auto* price = dynamic_cast<TextBox*>(part("txt_refreshGold"))) {
    quiet(price);
    price->setText(std::to_string(QXFormulaUtil::runFormulaInt("random_gold", {{"star", best}})));
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]random offers " + std::to_string(offers_.size()) + " best star " +
                                              std::to_string(best));
}

// Climbs from the node through its parents, so a star icon inside an offer clip still finds its
// offer. A null node gives null. The result points into offers_ and is valid only until that
// vector changes.
QXRandomAdvetureSubPanel::OfferClip* QXRandomAdvetureSubPanel::offerOf(const Node* node) {
  for (; node != nullptr; node = node->parent())
    for (OfferClip& offer : offers_)
      if (offer.clip == node) return &offer;
  return nullptr;
}

void QXRandomAdvetureSubPanel::select(Clip* clip) {
  OfferClip* offer = offerOf(clip);
  if (offer == nullptr) return;
  // Offer clips use frame 1 for plain, 2 for pointed at and 3 for selected. The previous clip
  // returns to 1 so that only one looks selected.
  if (selected_ != nullptr && selected_ != clip) selected_->gotoAndStop(1);
  selected_ = clip;
  clip->gotoAndStop(3);
  showStar(offer->starLvl);
  runtime::trace(runtime::LogLevel::Info, "[ui]random offer " + clip->name() + " star " + std::to_string(offer->starLvl));
}

void QXRandomAdvetureSubPanel::showStar(std::int32_t star) {
  // Without an account the manor level and the fights left count as 0, and the formulas still run.
  const QXUserInfo* user = account();
  const std::int32_t manor = user ? user->manorLvl : 0;
  // The star is part of the formula's name: star 4 runs "fight_award_silver_star_4". The
  // experience formula takes it as an argument instead.
  setText(part("txt_silverCoin"),
          std::to_string(QXFormulaUtil::runFormulaInt("fight_award_silver_star_" + std::to_string(star), {{"t_lv", manor}})));
  setText(part("txt_level_exp"),
          std::to_string(QXFormulaUtil::runFormulaInt("random_state_player_exp", {{"manor_lv", manor}, {"toll_star_lv", star}})));
  setText(part("txt_random_num"), std::to_string(user ? user->randomStateNum : 0));
  setText(part("txt_curStarLevel"), std::to_string(bestStar()));
  Node* cards = part("mc_cardsName");
  if (cards == nullptr) return;
  const bool hinted = QXCardsMappingTemplate::getValue(star, true) != nullptr;
  cards->setVisible(hinted);
  // Remembered for onMouseOver, which shows the card tip only while this is above 0.
  cardsStar_ = hinted ? star : 0;
  if (hinted && cards->asGroup()) setText(cards->asGroup()->childByName("txt_cardsName"), std::to_string(star));
}

void QXRandomAdvetureSubPanel::showCounters() {
  const QXUserInfo* user = account();
  if (user == nullptr) return;
  const std::int32_t price = QXFormulaUtil::runFormulaInt("random_state_add_gold", {{"num", user->buyRandomStateNum}});
  // A price of 0 or less is shown as "Max" instead of a number.
  setText(part("txt_figth_cost"), price <= 0 ? "Max" : std::to_string(price));
  setText(part("txt_random_num"), std::to_string(user->randomStateNum));
  if (!mayBuy(user->buyRandomStateNum, purchaseCap()))
    frame(part("mc_add_sports_count"), "frame_disable");
  auto* begin = dynamic_cast<Clip*>(part("btn_beginBattle"));
  if (begin == nullptr) return;
  // Reset to the first frame before the test, so a button disabled at 0 fights comes back once a
  // purchase has raised the count.
  begin->gotoAndStop(1);
  if (user->randomStateNum <= 0) begin->gotoAndStop(std::string_view("frame_disabled"));
}

void QXRandomAdvetureSubPanel::refresh() {
  // Nothing to better before the first offer.
  if (!QXSession::randomTollgateInfo()) return;
  Node* button = part("btn_refresh");
  // The disabled button is the lock itself, so clicks during the count-down or at the top star end
  // here.
  if (button != nullptr && !QXGlobalFunction::isEnabled(*button)) return;
  const std::int32_t price = QXFormulaUtil::runFormulaInt("random_gold", {{"star", bestStar()}});
  // The confirmation can outlive the page. The callback holds a weak pointer, which doesn't keep
  // the page alive, and tests it before touching any member.
  std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
  QXGoldCommonUtil::consumeGold(
      price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::REFRESH_RANDOM_TOLLGATE), [this, self] {
        if (self.expired()) return;
        isRefreshRandom_ = true;
        QXGlobalFunction::enabledButton(part("btn_refresh"), false);
        if (!refreshCountTimer_) {
          std::weak_ptr<QXComponent> page = self;
          // The timer's callback gets a weak pointer for the same reason. The timer is a member,
          // so a strong one would make page and timer keep each other alive.
          refreshCountTimer_ = QXCountDownTimer::create(MAX_REFRESH_TIMER, INT_MAX, true, nullptr, {},
                                                        [this, page](int left) {
                                                          if (!page.expired()) onLockTick(left);
                                                        });
        } else {
          // Later refreshes reuse the timer and add their seconds to it.
          refreshCountTimer_->addSecond(MAX_REFRESH_TIMER);
        }
        // Draws the lock at once instead of waiting for the first tick.
        onLockTick(refreshCountTimer_->interval());
        runtime::trace(runtime::LogLevel::Info, "[ui]random refresh confirmed");
        BattlePanelRequests::send(QXUpwardProtocol::RANDOM_TOLLGATES, Value::object({{"isGoldRefurbish", true}}));
      });
}

void QXRandomAdvetureSubPanel::onLockTick(int secondsLeft) {
  // Without this test the last tick, at 0 seconds, would enable the button that onOffer disabled
  // for good at the top star.
  if (bestStar() >= MAX_STAR_LEVEL) return;
  setText(part("txt_refresh"), secondsLeft > 0 ? std::to_string(secondsLeft) : "");
  QXGlobalFunction::enabledButton(part("btn_refresh"), secondsLeft <= 0);
}

void QXRandomAdvetureSubPanel::buyFight() {
  const QXUserInfo* user = account();
  if (user == nullptr) return;
  const std::int32_t price = QXFormulaUtil::runFormulaInt("random_state_add_gold", {{"num", user->buyRandomStateNum}});
  setText(part("txt_figth_cost"), price <= 0 ? "Max" : std::to_string(price));
  // The callback captures nothing from the page, so it works even if the page has closed
  // meanwhile. It reads the account and the cap anew, as the purchase number may have changed
  // while the dialog was open: with a cap of 5, number 5 is sent and 6 only warns.
  QXGoldCommonUtil::consumeGold(price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::ADD_RANDOM_COUNT), [] {
    const QXUserInfo* buyer = account();
    if (buyer == nullptr) return;
    if (!mayBuy(buyer->buyRandomStateNum, purchaseCap())) {
      QXScrollMessage::warn(message("buyMaxLimit"));
      return;
    }
    BattlePanelRequests::send(QXUpwardProtocol::BUY_RANDOM_TOLLGATES_COUNT, Value::object({}));
  });
}

void QXRandomAdvetureSubPanel::switchAutoFight() {
  const QXUserInfo* user = account();
  // The VIP level is checked only when switching on; switching off is always allowed.
  if (!autoAdvetureFlag_ && (user == nullptr || user->vipLvl() < AUTO_FIGHT_VIP)) {
    QXScrollMessage::warn(message("autoRandomNotVip"));
    return;
  }
  autoAdvetureFlag_ = !autoAdvetureFlag_;
  frame(part("autoFightStateMC"), autoAdvetureFlag_ ? "frame_sure" : "frame_normal");
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]random auto fight ") + (autoAdvetureFlag_ ? "on" : "off"));
}

// Each check that fails ends the method before the session's last tollgate is set or anything is
// sent. The order decides which message the player sees when several checks would fail.
void QXRandomAdvetureSubPanel::beginBattle() {
  const OfferClip* offer = offerOf(selected_);
  if (offer == nullptr || !offer->tollgate) return;
  const QXUserInfo* user = account();
  const auto& coolDown = user ? user->fightCoolTimeCountTimer : nullptr;
  // A cool-down blocks the fight only while its timer exists, timeStatus() is false and seconds
  // remain.
  if (coolDown && !coolDown->timeStatus() && coolDown->interval() > 0) {
    QXScrollMessage::normal(message("coolingTimeReset"));
    return;
  }
  if (autoAdvetureFlag_) {
    const std::string_view refusal =
        autoFightRefusal(offer->starLvl, QXSession::randomFightMaxStarLevel(), user ? user->vipLvl() : 0);
    if (!refusal.empty()) {
      QXScrollMessage::warn(message(refusal));
      return;
    }
  } else {
    // The wait window belongs to a fight with a battle; an automatic one doesn't open it.
    QXPlayerWaitWin::open();
  }
  const std::int32_t tollgateId = offer->tollgate->tollgate_id;
  const std::int32_t chapter = offer->tollgate->chapter_id;
  const AdventureServices& services = AdventureServices::current();
  // A returned size means the chapter's pack has to be downloaded first. No size, or no service
  // set, lets the fight go on.
  if (const std::optional<double> size = services.chapterUpdate ? services.chapterUpdate(chapter) : std::nullopt) {
    currentChapterId_ = chapter;
    // The tab's skin lies in the main screen's page container; the bar shows over the screen's skin.
    Node* screenSkin = mainClip() ? mainClip()->parent() : nullptr;
    if (screenSkin != nullptr && screenSkin->parent() != nullptr) screenSkin = screenSkin->parent();
    // Held weakly, because the dialog may be answered after the screen is gone. The callback uses
    // only this and the chapter number, never the page.
    std::weak_ptr<Node> container = screenSkin ? screenSkin->shared_from_this() : nullptr;
    QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, std::string(kRandomAlertTitle),
                           "您需要下载" + std::to_string(chapter) + "章相关资源才能继续游戏！(共" +
                               runtime::numberToText(*size) + "M)",
                           [container, chapter](int code) {
                             const auto& load = AdventureServices::current().loadChapterResource;
                             // Only a yes starts the download. If the container has gone, it
                             // starts with a null group.
                             if (code != QXAlert::YES || !load) return;
                             auto node = container.lock();
                             Group* group = node ? node->asGroup() : nullptr;
                             load(chapter, group ? std::dynamic_pointer_cast<Group>(group->shared_from_this()) : nullptr);
                           });
    // No fight follows on this path, so the wait window opened above must not stay up.
    QXPlayerWaitWin::close();
    return;
  }
  QXSendFightKeyInfo request;
  request.tollgateId = tollgateId;
  request.isRandom = true;
  request.juiceId = QXSession::defaultJuiceId();
  request.autoRandom = autoAdvetureFlag_;
  // Stored before the request is sent, so code run by the sending already sees this tollgate.
  QXSession::lastTollgateId() = tollgateId;
  runtime::trace(runtime::LogLevel::Info, "[ui]random fight " + std::to_string(tollgateId) +
                                              (autoAdvetureFlag_ ? " automatic" : ""));
  if (services.sendFightKey) services.sendFightKey(request);
  QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR);
}

void QXRandomAdvetureSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (OfferClip* offer = offerOf(event.target())) {
    // A click on the offer already selected changes nothing. Offers are tested before the buttons
    // because any part inside an offer clip counts as the offer.
    if (offer->clip != selected_) select(offer->clip);
  } else if (name == "btn_refresh") {
    refresh();
  } else if (name == "btn_add_fight_count") {
    buyFight();
  } else if (name == "btn_beginBattle") {
    // The disabled state is read from the clip's frame label, as set by initializeView and
    // showCounters.
    if (const auto* outer = dynamic_cast<Clip*>(part("btn_beginBattle")); outer && outer->currentLabel() == "frame_disabled")
      return;
    beginBattle();
  } else if (event.target() != nullptr) {
    // The click may land on a child of the auto fight switch, so the parents are searched up to
    // the main clip.
    for (Node* node = event.target(); node != nullptr && node != mainClip().get(); node = node->parent()) {
      if (node->name() == "autoFightStateMC") return switchAutoFight();
    }
  }
}

void QXRandomAdvetureSubPanel::onMouseOver(Event& event) {
  Node* target = event.target();
  // The selected clip keeps frame 3 while pointed at; other offers go to frame 2 and return to 1
  // in onMouseOut.
  if (OfferClip* offer = offerOf(target); offer != nullptr && offer->clip != selected_) offer->clip->gotoAndStop(2);
  for (Node* node = target; node != nullptr && node != mainClip().get(); node = node->parent()) {
    if (node->name() == "autoFightStateMC") {
      QXToolTip::showSimpleTextTip(message("autoRandomAdvetureNeedVip"), false);
      return;
    }
    // With no card hint for the shown star, cardsStar_ is 0 and the search goes on upwards without
    // a tip.
    if (node->name() == "mc_cardsName" && cardsStar_ > 0) {
      if (const auto row = QXCardsMappingTemplate::getValue(cardsStar_, true))
        QXToolTip::showSimpleTextTip(row->description.value_or(""), false);
      return;
    }
  }
}

void QXRandomAdvetureSubPanel::onMouseOut(Event& event) {
  if (OfferClip* offer = offerOf(event.target()); offer != nullptr && offer->clip != selected_) offer->clip->gotoAndStop(1);
  QXToolTip::hide();
}

void QXRandomAdvetureSubPanel::closeComponent() {
  // The bus closes first so that no late answer reaches a page being taken down. The timer is
  // stopped next, and the clip pointers are cleared while the skin is still there; the base class
  // closes last.
  bus_.close();
  if (refreshCountTimer_) refreshCountTimer_->closeNotCall();
  refreshCountTimer_.reset();
  offers_.clear();
  selected_ = nullptr;
  QXToolTip::hide();
  QXSubPanel::closeComponent();
}
