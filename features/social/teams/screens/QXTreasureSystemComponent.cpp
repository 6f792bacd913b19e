/*
 * Runs a timed card draw on a set of box clips. A frame handler drives the animations: the opening
 * ends, the boxes turn over, and the last one turned unlocks clicking and starts the count-down. A
 * pick then goes to the proxy, whose bus messages open the box, set the next price or report a
 * failure. operateFlag_ is the lock between these steps: it is off until the boxes are ready and
 * while a pick is under way. Every way out that the screen takes itself goes through leave(),
 * which runs once.
 */
#include "features/social/teams/screens/QXTreasureSystemComponent.h"

#include <algorithm>
#include <climits>

#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGlobalFunction.h"
#include "templates/QXGlobalFunction.h"
#include "core/QXRuntimeRandom.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/social/QXTreasureSystemProxy.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXUiContext.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using Card = std::optional<QXRewardCardInfo>;

namespace {
// Only the addresses of these four matter, not their values: paired with this they form the ids of
// the bus registrations, so each needs to stay a separate object.
const char kGranted = 0;
const char kComplete = 0;
const char kOther = 0;
const char kFailed = 0;
// setCurrentData builds the clip names from this prefix and onMouseClick strips it again, so the
// number behind it is the box's pos.
constexpr std::string_view kBoxPrefix = "mc_item_";

void treasureTrace(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[ui]treasure screen " + text); }

Group* treasureGroupIn(const Group& parent, std::string_view name) { return dynamic_cast<Group*>(TeamSkin::find(parent, name)); }

// The picture and the lights of a card in a box's "mc_item_child".
void dressCard(const Group& box, const Card& card) {
  Group* child = treasureGroupIn(box, "mc_item_child");
  if (child == nullptr) return;
  // Without a card both lights go out and the holder below is left empty.
  const bool loot = card && card->ct == QXRewardCardInfo::LOOT;
  const bool preference = card && card->ct == QXRewardCardInfo::PREFERENCE;
  TeamSkin::show(*child, "mc_gold_effect", loot);
  TeamSkin::show(*child, "mc_blue_effect", preference);
  Group* holder = treasureGroupIn(*child, "loader_asset");
  if (holder == nullptr) return;
  // A box is dressed at layout and again when it opens, so the earlier picture has to go first.
  holder->removeChildren();
  if (!card) return;
  const auto url = card->getAssetUrl();
  if (url && QXUiContext::current().loadPicture) QXUiContext::current().loadPicture(*holder, *url);
}
}  // namespace

QXTreasureSystemComponent::QXTreasureSystemComponent(QXTreasureSystemProxy* proxy, QXUserInfo* account)
    : proxy_(proxy), account_(account) {
  setAssetId("TreasureSystemPanel");
  setAssetName("TreasureInfoPanel");
  bus_.registerFunction(QXTreasureSystemProxy::TRY_GET_BOX_COMPLETE, QXFunctionId{this, &kGranted},
                        [this](const QXFunctionArgs& args) { onPickGranted(args.get<Card>(0), args.get<std::int32_t>(1)); });
  bus_.registerFunction(QXTreasureSystemProxy::PICKUP_TREASURE_COMPLETE, QXFunctionId{this, &kComplete},
                        [this](const QXFunctionArgs&) { onPickComplete(); });
  bus_.registerFunction(QXTreasureSystemProxy::PLAYER_CHOSE_TREASURE, QXFunctionId{this, &kOther},
                        [this](const QXFunctionArgs& args) { onOtherPick(args.get<Card>(0), args.get<std::int32_t>(1)); });
  bus_.registerFunction(QXTreasureSystemProxy::SELECT_BOX_FAIL, QXFunctionId{this, &kFailed},
                        [this](const QXFunctionArgs& args) { onPickFailed(args.get<std::int32_t>(0)); });
}

QXTreasureSystemComponent::~QXTreasureSystemComponent() { stopCountDown(); }

// Searches by pos because a slot whose clip is absent from the skin gets no entry, so index and
// pos can differ. The pointer holds until setCurrentData refills boxes_.
QXTreasureSystemComponent::Box* QXTreasureSystemComponent::boxAt(int pos) {
  for (Box& box : boxes_)
    if (box.pos == pos) return &box;
  return nullptr;
}

void QXTreasureSystemComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  if (!skin) return;
  QXCompomentManager::adjustComponentPosition(*this);
  for (std::string_view part : {"mc_timer_anim", "btn_leave", "txt_time", "txt_leave_tip"}) TeamSkin::show(*skin, part, false);
  TeamSkin::frame(*skin, "mc_double", "frame_disable");
  TeamSkin::show(*skin, "mc_double", false);
  TeamSkin::text(*skin, "txt_leave_tip", QXCoreServices::localMessage("treasureLeaveTip"));
  operateFlag_ = false;
  frames_ = QXCoreServices::loop().onFrame([this] { onFrame(); });
  playOpening();
  // Without treasure info the list is empty, which hides all the slots.
  setCurrentData(proxy_ && proxy_->treasureInfo() ? proxy_->treasureInfo()->cards : std::vector<QXRewardCardInfo>{});
  computePrice();
}

void QXTreasureSystemComponent::playOpening() {
  auto* holder = treasureGroupIn(*mainClip(), "mc_timer_anim");
  // A plain pointer into the display tree: onFrame watches it for the last frame and clears it
  // when the holder is removed.
  opening_ = holder ? dynamic_cast<Clip*>(TeamSkin::find(*holder, "mc_anim")) : nullptr;
  if (opening_ == nullptr) {
    startTurn();
    return;
  }
  holder->setVisible(true);
  opening_->gotoAndPlay(1);
}

void QXTreasureSystemComponent::setCurrentData(const std::vector<QXRewardCardInfo>& cards) {
  const auto& skin = mainClip();
  Group* list = skin ? treasureGroupIn(*skin, "mc_trea_list") : nullptr;
  if (list == nullptr) return;
  // The skin has SLOTS boxes; the proxy keeps no more cards than that.
  itemCount_ = std::min<int>(SLOTS, static_cast<int>(cards.size()));
  boxes_.clear();
  // counter_ counts turned boxes towards itemCount_, so a new layout has to start it from zero.
  counter_ = 0;
  for (int i = 0; i < SLOTS; ++i) {
    auto* clip = dynamic_cast<Clip*>(TeamSkin::find(*list, std::string(kBoxPrefix) + std::to_string(i)));
    if (clip == nullptr) continue;
    if (i >= itemCount_) {
      clip->setVisible(false);
      continue;
    }
    Box box;
    // The box shares ownership of its clip, so the clip outlives a removal from the display tree
    // for as long as the entry exists.
    box.clip = std::static_pointer_cast<Clip>(clip->shared_from_this());
    box.data = cards[static_cast<std::size_t>(i)];
    box.pos = i;
    clip->setVisible(true);
    clip->gotoAndStop("frame_card");
    TeamSkin::show(*clip, "mc_wait_bar", false);
    dressCard(*clip, box.data);
    boxes_.push_back(std::move(box));
  }
  treasureTrace("lays out " + std::to_string(itemCount_) + " boxes");
}

void QXTreasureSystemComponent::startTurn() {
  for (Box& box : boxes_) {
    box.target = box.clip->frameOfLabel("frame_box");
    box.clip->play();
  }
  // With no boxes, counter_ would never move and onFrame would never reach boxesReady.
  if (boxes_.empty()) boxesReady();
}

// Polls the playheads once a frame. A box is either being revealed, playing towards its target
// frame, or idle with target 0.
void QXTreasureSystemComponent::onFrame() {
  if (opening_ != nullptr && opening_->currentFrame() >= opening_->totalFrames()) {
    opening_->stop();
    if (auto* holder = TeamSkin::find(*mainClip(), "mc_timer_anim")) {
      holder->setVisible(false);
      if (auto* parent = holder->parent()) parent->removeChild(*holder);
    }
    opening_ = nullptr;
    startTurn();
  }
  for (Box& box : boxes_) {
    // After openBox the clip plays on until both children are present; only then can it be stopped
    // and dressed. Until that frame the checks below skip the box, as its target is 0.
    if (box.revealing && TeamSkin::find(*box.clip, "mc_item_child") && TeamSkin::find(*box.clip, "mc_head")) {
      box.revealing = false;
      box.target = 0;
      box.clip->stop();
      TeamSkin::show(*box.clip, "mc_head", false);
      if (box.reveal && TeamSkin::find(*box.clip, "loader_asset") && TeamSkin::find(*box.clip, "loader_head"))
        dressCard(*box.clip, box.reveal);
      continue;
    }
    if (box.target == 0 || box.clip->currentFrame() < box.target) continue;
    // The playhead may have run past the label, so the clip is set back to it: with a target of 20
    // and a playhead at 21 it stops on 20.
    box.clip->gotoAndStop(box.target);
    box.target = 0;
    if (box.state != INIT) continue;
    box.state = TREA;
    // With 9 boxes the ninth one turned makes the call. boxesReady may open boxes while this loop
    // runs, but it changes entries only and never the size of boxes_, so the loop's references
    // hold.
    if (++counter_ == itemCount_) boxesReady();
  }
}

void QXTreasureSystemComponent::boxesReady() {
  const auto& skin = mainClip();
  TeamSkin::text(*skin, "txt_wait", QXCoreServices::localMessage("clickontheopenTheTreasure"));
  operateFlag_ = true;
  // Has to be set before the replay below: from here on onOtherPick opens boxes itself, while
  // earlier pushes are taken from the proxy's list.
  canChooseBox_ = true;
  TeamSkin::text(*skin, "txt_time", "59");
  TeamSkin::show(*skin, "txt_time", true);
  TeamSkin::show(*skin, "txt_leave_tip", true);
  // The callback holds a bare this, so stopCountDown must detach it before the screen goes.
  myTimer_ = QXCountDownTimer::create(PICK_SECONDS, INT_MAX, true, [this](const std::any&) { onCountDownEnd(); });
  myTimer_->setFormat("ss");
  if (auto* time = dynamic_cast<runtime::display::TextBox*>(TeamSkin::find(*skin, "txt_time")))
    myTimer_->setShowObject(std::static_pointer_cast<runtime::display::TextBox>(time->shared_from_this()));
  treasureTrace("boxes ready");
  if (proxy_ && proxy_->otherBoxList())
    for (const QXTreasureSystemProxy::OtherBox& other : *proxy_->otherBoxList()) {
      openBox(other.pos, other.info, OTHER);
      computePrice();
    }
}

void QXTreasureSystemComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_leave") return leave();
  if (name == "btn_double") return buyDouble();
  if (name != "sbtn_alpha") return;
  const auto* target = event.target();
  const auto* parent = target ? target->parent() : nullptr;
  if (parent == nullptr || !parent->name().starts_with(kBoxPrefix)) return;
  // The clicked button sits inside the box clip, whose name carries the position: "mc_item_7"
  // leaves "7", which becomes pos 7.
  const double pos = runtime::textToNumber(parent->name().substr(kBoxPrefix.size()));
  clickBox(runtime::cutInt32(pos));
}

void QXTreasureSystemComponent::clickBox(int pos) {
  if (!operateFlag_) return;
  Box* box = boxAt(pos);
  if (box == nullptr) return;
  // Tested before the limit, so an opened box gets its own message even when the player has no
  // picks left.
  if (box->state == OPEN) return QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("cannotDraw"));
  // Leaves one box for each other member: with 9 boxes and 4 members the limit is 9 - 4 + 1 = 6,
  // so a seventh pick is refused and 3 boxes remain for the other three.
  if (selfChoseCount_ >= itemCount_ - tollgatePlayerNum_ + 1)
    return QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("lotteryDrawLimit"));
  if (box->state != TREA) return;
  // A free pick skips the gold step altogether.
  if (goldCost_ == 0) return startPick(*box);
  std::weak_ptr<Node> self = weak_from_this();
  QXGoldCommonUtil::consumeGold(goldCost_, QXGlobalFunction::goldConsumTips(GoldConsumptionType::TREASURE_GET),
                                [self, this, pos] {
                                  if (self.expired()) return;
                                  // By the time the gold step calls back, another member may have
                                  // opened this box or the count-down may have started its own
                                  // pick. The box is therefore looked up again by pos and its
                                  // state and the lock are checked once more.
                                  if (Box* chosen = boxAt(pos); chosen && chosen->state == TREA && operateFlag_)
                                    startPick(*chosen);
                                });
}

void QXTreasureSystemComponent::startPick(Box& box) {
  // A failure message brings only a code, so onPickFailed needs this to find the box.
  currentBox_ = box.pos;
  box.state = WAIT;
  TeamSkin::show(*box.clip, "mc_wait_bar", true);
  // Stays off until onPickComplete or a failure with code 1005 turns it on again.
  operateFlag_ = false;
  treasureTrace("picks box " + std::to_string(box.pos) + " for " + std::to_string(goldCost_));
  if (proxy_) proxy_->selectAnTreasureBox(box.pos, goldCost_);
}

// Serves the player's own picks and those of others, and leaves the lock and the price to the
// callers. It only starts the animation; onFrame puts the card in. An empty card still opens the
// box, but its picture is not changed.
void QXTreasureSystemComponent::openBox(int pos, const Card& card, std::string_view identity) {
  Box* box = boxAt(pos);
  if (box == nullptr) return;
  TeamSkin::show(*box->clip, "mc_wait_bar", false);
  box->identity = std::string(identity);
  box->state = OPEN;
  box->reveal = card;
  box->revealing = true;
  // Drops any turn still under way, or onFrame would stop the clip at the old target.
  box->target = 0;
  box->clip->gotoAndPlay("frame_down");
  treasureTrace("box " + std::to_string(pos) + " opens as " + box->identity);
}

void QXTreasureSystemComponent::computePrice() {
  const auto& skin = mainClip();
  if (!hasTreasure_) {
    goldCost_ = 0;
    if (skin) TeamSkin::text(*skin, "txt_cost_gold", QXCoreServices::localMessage("free"));
  } else {
    // Boxes being picked count as gone: of 9 boxes with 2 open and 1 waiting, card_left is 6. The
    // price therefore has to be worked out again after each opening.
    const auto closed = std::count_if(boxes_.begin(), boxes_.end(),
                                      [](const Box& box) { return box.state != OPEN && box.state != WAIT; });
    goldCost_ = QXFormulaUtil::runFormulaInt("team_drop_gold", {{"card_left", static_cast<double>(closed)}});
    if (skin) TeamSkin::text(*skin, "txt_cost_gold", std::to_string(goldCost_));
  }
  if (skin) TeamSkin::text(*skin, "txt_left_gold", std::to_string(account_ ? account_->gold() : 0));
}

// Opens the box only; the lock, the pick count and the next price wait for onPickComplete.
void QXTreasureSystemComponent::onPickGranted(const Card& card, std::int32_t pos) { openBox(pos, card, SELF); }

void QXTreasureSystemComponent::onPickComplete() {
  QXSession::hasReward() = true;
  if (isAutoTreasure_) return leave();
  // Must come before computePrice, which keeps the price at 0 as long as this is false.
  hasTreasure_ = true;
  operateFlag_ = true;
  ++selfChoseCount_;
  computePrice();
  const auto& skin = mainClip();
  if (!skin) return;
  TeamSkin::show(*skin, "btn_leave", true);
  TeamSkin::show(*skin, "mc_double", true);
  TeamSkin::frame(*skin, "mc_double", "frame_able");
  treasureTrace("pick " + std::to_string(selfChoseCount_) + " complete, next for " + std::to_string(goldCost_));
}

void QXTreasureSystemComponent::onOtherPick(const Card& card, std::int32_t pos) {
  if (!canChooseBox_) return;  // replayed from the proxy's list once the boxes are ready
  openBox(pos, card, OTHER);
  computePrice();
}

// Code 1006 ends picking and keeps the lock on, 1005 allows another try, and other codes change
// nothing.
void QXTreasureSystemComponent::onPickFailed(std::int32_t code) {
  if (code == 1006) {
    operateFlag_ = false;
    if (Box* box = boxAt(currentBox_)) TeamSkin::show(*box->clip, "mc_wait_bar", false);
    // The server takes no more picks from this player: the way off shows.
    showLeave();
    return;
  }
  if (code != 1005) return;
  operateFlag_ = true;
  // The refused box is still in WAIT, so autoPick draws among the others; the tries end when no
  // box is left in TREA.
  if (isAutoTreasure_) autoPick();
}

void QXTreasureSystemComponent::onCountDownEnd() {
  treasureTrace("count-down over");
  if (selfChoseCount_ > 0) return leave();
  // Never cleared again: from now on a completed pick leaves at once and a 1005 failure draws
  // anew.
  isAutoTreasure_ = true;
  autoPick();
}

void QXTreasureSystemComponent::autoPick() {
  std::vector<Box*> closed;
  for (Box& box : boxes_)
    if (box.state == TREA) closed.push_back(&box);
  if (closed.empty()) {
    // Every box is open or opening: nothing left to draw, so the player may go.
    showLeave();
    return;
  }
  // Scales the random number to an index: 0.99 with 5 closed boxes gives 4.95, cut to 4. The clamp
  // below covers a result equal to the size.
  const auto at = static_cast<std::size_t>(QXRuntimeRandom::random() * static_cast<double>(closed.size()));
  // Goes to the proxy as the price, so this pick costs nothing even if a price had been set.
  goldCost_ = 0;
  startPick(*closed[std::min(at, closed.size() - 1)]);
}

void QXTreasureSystemComponent::buyDouble() {
  const std::int32_t price = QXFormulaUtil::runFormulaInt("team_drop_double_gold");
  std::weak_ptr<Node> self = weak_from_this();
  QXGoldCommonUtil::consumeGold(price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_DOUBLE_ITEM),
                                [self, this] {
                                  if (self.expired()) return;
                                  if (const auto& skin = mainClip()) TeamSkin::frame(*skin, "mc_double", "frame_disable");
                                  treasureTrace("buys the double drop");
                                  if (proxy_) proxy_->sendBuyDoubleItemInfo();
                                });
}

void QXTreasureSystemComponent::showLeave() {
  if (const auto& skin = mainClip()) TeamSkin::show(*skin, "btn_leave", true);
  treasureTrace("leave shown");
}

void QXTreasureSystemComponent::leave() {
  // The button, the count-down and an automatic pick can each lead here; a second run would open
  // the room twice.
  if (leaving_) return;
  leaving_ = true;
  treasureTrace("leaves");
  QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (rooms) rooms->toMainUIModule();
  // Nothing below uses a member of this screen, and it should stay so, since closing may release
  // it.
  QXCompomentManager::close(ComponentType::COMPONENT_TREASURE);
  if (QXSession::isKick()) {
    // The mark is used up here, or the next leave would also go to the hall.
    QXSession::isKick() = false;
    QXCoreServices::ui().closeComponentList({std::string(ComponentType::COMPONENT_TEAM_ADVENTURE)});
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_CHANNEL, "QXChannelComponent", Value::null(), true,
                                       QXCompomentManager::LAYER_PARENT);
  } else if (const auto& room = QXSession::roomInfo()) {
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_TEAM_ADVENTURE, "QXTeamAdventureComponent",
                                       Value::array({room->toValue()}), true, QXCompomentManager::LAYER_PARENT);
  }
}

// Detaches the callbacks and the text box before closing the timer, so that nothing reaches this
// screen afterwards. A second call does nothing, which lets both removeCallBacks and the
// destructor use it.
void QXTreasureSystemComponent::stopCountDown() {
  if (!myTimer_) return;
  myTimer_->setOnComplete(nullptr);
  myTimer_->setOnSecond(nullptr);
  myTimer_->setShowObject(nullptr);
  myTimer_->closeNotCall();
  myTimer_.reset();
}

void QXTreasureSystemComponent::removeCallBacks() {
  // The frame handler goes first, so no onFrame can run on clips that are being stopped.
  frames_.reset();
  for (Box& box : boxes_) box.clip->stop();
  if (opening_) opening_->stop();
  stopCountDown();
  bus_.close();
  QXBaseComponent::removeCallBacks();
}
