/*
 * Drives the page that moves experience from the account's crystal ball into one chosen warrior.
 * Building draws the ball, the chosen warrior's card, the prices and the multiplier window in that
 * order; afterwards clicks only send requests through the proxy, and the bus callbacks redraw what
 * each answer changed. The ball figures are read from the shared account at every draw, while the
 * chosen warrior is the page's own state. The drawing methods return early without a skin, so a
 * bus call may come before the page is built. The inject button is set both from the ball and from
 * the warrior, so the warrior is drawn after the ball.
 */
#include "features/warriors/screens/QXWarriorExpSubPanel.h"

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/PictureBox.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "features/warriors/screens/QXCommonTileList.h"
#include "features/warriors/screens/WarriorCard.h"
#include "features/warriors/screens/WarriorKeys.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXToolTip.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using WarriorPtr = std::shared_ptr<QXWarriorInfo>;

namespace {

// Only the addresses of these constants matter: paired with the page pointer, each gives one
// registration an identity of its own. The value 0 is never read.
const char kExpInject = 0, kLimit = 0, kMakeup = 0, kBall = 0, kWindowEnd = 0;

// Gives null when the child is not a Clip, so callers that use the clip directly test it first.
Clip* clipOf(const Group& skin, std::string_view name) { return dynamic_cast<Clip*>(skin.childByName(name)); }

}  // namespace

// The empty test comes first, so 0/0 counts as empty and not as full. With a ceiling of 1000, 0
// gives frame_empty with only makeup on, 400 gives frame_normal with both buttons on, and 1000 or
// more gives frame_full with only inject on.
QXWarriorExpSubPanel::BallState QXWarriorExpSubPanel::ballState(std::int32_t crystalExp, std::int32_t expLimit) {
  if (crystalExp <= 0) return {"frame_empty", true, false};
  if (crystalExp < expLimit) return {"frame_normal", true, true};
  return {"frame_full", false, true};
}

// With a maximum of 5, a count of 3 stays 3, while 5 becomes 4, so the price formula is never
// asked for a raise past the last one.
std::int32_t QXWarriorExpSubPanel::shownRaiseCount(std::int32_t raised, std::int32_t maxCount) {
  return raised < maxCount ? raised : maxCount - 1;
}

QXWarriorExpSubPanel::QXWarriorExpSubPanel() = default;
// Defined here and not in the header because list_ is a unique_ptr to a type the header only
// declares; destroying it needs the full type, which this file includes.
QXWarriorExpSubPanel::~QXWarriorExpSubPanel() = default;

// ---- bus

void QXWarriorExpSubPanel::registerCallBacks() {
  bus_.registerFunction(std::string(QXWarriorInfoProxy::INJECT_EXP_COMPLETE), QXFunctionId{this, &kExpInject},
                        [this](const QXFunctionArgs& args) {
                          // A call without a warrior as its first argument is dropped. A missing
                          // coefficient counts as 0, which drawIndicator takes as no open window.
                          if (!args.holds<WarriorPtr>(0)) return;
                          onInjected(args.get<WarriorPtr>(0), args.holds<std::int32_t>(1) ? args.get<std::int32_t>(1) : 0);
                        });
  // A new ceiling can turn a full ball into a normal one, and the raise count moves both the next
  // price and the next bonus, so all three are redrawn.
  bus_.registerFunction(std::string(QXWarriorInfoProxy::ADD_EXP_LIMIT_COMPLETE), QXFunctionId{this, &kLimit},
                        [this](const QXFunctionArgs&) {
                          drawBall();
                          drawCosts();
                          drawRaise();
                        });
  // Filling the ball leaves the raise count alone, so drawRaise is not needed here.
  bus_.registerFunction(std::string(QXWarriorInfoProxy::MAKEUP_EXP_COMPLETE), QXFunctionId{this, &kMakeup},
                        [this](const QXFunctionArgs&) {
                          drawBall();
                          drawCosts();
                        });
  bus_.registerFunction(std::string(QXGlobaldef::UPDATE_BALL_EXP), QXFunctionId{this, &kBall},
                        [this](const QXFunctionArgs&) { drawBall(); });
  bus_.registerFunction(std::string(QXWarriorInfoProxy::CRYSTAL_COEFFICIENT_END), QXFunctionId{this, &kWindowEnd},
                        [this](const QXFunctionArgs&) { resetIndicator(); });
}

void QXWarriorExpSubPanel::removeCallBacks() { bus_.close(); }

void QXWarriorExpSubPanel::onInjected(const WarriorPtr& warrior, std::int32_t coefficient) {
  // Answers that come before the skin find nothing to redraw.
  if (!mainClip()) return;
  // The list is absent when the skin has no mc_all_list; the rest of the page still redraws.
  if (list_) list_->updateItem(QXCommonTileList::warriorEntry(*warrior));
  drawBall();
  drawIndicator(coefficient);
  // Comes after drawBall because both set mc_inject: drawBall knows only the ball, and this call
  // also turns the button off for a warrior whose experience is full. The injected warrior becomes
  // the chosen one, even if another was picked while the request was under way.
  chooseWarrior(warrior);
}

// ---- building

void QXWarriorExpSubPanel::initializeView() {
  const ManorScreenServices& services = ManorScreenServices::current();
  warriors_ = services.warriors;
  account_ = services.account;
  proxy_ = QXWarriorInfoProxy::current();
  const auto& skin = mainClip();
  // Without the skin or either service nothing is built, but the base class is still initialized
  // below.
  if (skin && warriors_ != nullptr && account_ != nullptr) {
    if (Group* list = group(*skin, "mc_all_list")) {
      // The first callback chooses the warrior of the entry it is given. The second takes the
      // first entry of the current page, and an empty page leaves the choice as it was.
      list_ = std::make_unique<QXCommonTileList>(
          std::static_pointer_cast<Group>(list->shared_from_this()), warriors_,
          [this](const Value& entry) { chooseWarrior(warriors_->getItemByUserWarriorId(QXCommonTileList::userWarriorIdOf(entry))); },
          [this] {
            const QXTileList::Entries page = list_->curPageData();
            if (!page.empty()) chooseWarrior(warriors_->getItemByUserWarriorId(QXCommonTileList::userWarriorIdOf(page.front())));
          });
      auto entries = std::make_shared<QXTileList::Entries>();
      for (const auto& w : warriors_->getFullImpressionWarriors()) entries->push_back(QXCommonTileList::warriorEntry(*w));
      list_->setData(entries);
    }
    if (Group* ball = group(*skin, "mc_exp_ball")) {
      // The ball is a picture with a text on it: clicks go to the page's buttons only.
      ball->setMouseChildren(false);
      SkinParts::quiet(ball->childByName("txt_exp"));
    }
    drawBall();
    // With no list, or an empty one, no object comes back and chooseWarrior gets null, which draws
    // the blank card and turns inject off.
    const Value first = list_ ? list_->getItemData(0) : Value();
    chooseWarrior(first.isObject() ? warriors_->getItemByUserWarriorId(QXCommonTileList::userWarriorIdOf(first)) : nullptr);
    drawCosts();
    // Picks up a multiplier window that was already open before the page was built.
    drawIndicator(account_->crystalCoefficient);
    drawRaise();
    runtime::trace(runtime::LogLevel::Info,
                   "[ui]warrior crystal ready " + std::to_string(list_ && list_->data() ? list_->data()->size() : 0) +
                       " ball " + std::to_string(account_->crystalExp) + "/" + std::to_string(account_->expLimit) +
                       " coefficient " + std::to_string(account_->crystalCoefficient));
  }
  QXSubPanel::initializeView();
}

// Redraws the ball's frame and its "experience/ceiling" text, then sets both buttons from the same
// BallState so that picture and buttons agree.
void QXWarriorExpSubPanel::drawBall() {
  const auto& skin = mainClip();
  if (!skin || account_ == nullptr) return;
  const BallState state = ballState(account_->crystalExp, account_->expLimit);
  if (Group* ball = group(*skin, "mc_exp_ball")) {
    if (auto* crystal = clipOf(*ball, "mc_crystal_ball")) crystal->gotoAndStop(state.frame);
    SkinParts::setText(*ball, "txt_exp", std::to_string(account_->crystalExp) + "/" + std::to_string(account_->expLimit));
  }
  QXGlobalFunction::enableMCButton(clipOf(*skin, "mc_makeup"), state.makeup);
  QXGlobalFunction::enableMCButton(clipOf(*skin, "mc_inject"), state.inject);
}

void QXWarriorExpSubPanel::chooseWarrior(const WarriorPtr& warrior) {
  const auto& skin = mainClip();
  if (!skin || account_ == nullptr) return;
  // Stored before the null test, so a null warrior also clears the old choice and a later click on
  // btn_inject sends nothing.
  chosen_ = warrior;
  Group* head = group(*skin, "mc_warrior_head");
  Group* picture = head ? group(*head, "loader_warrior_head") : nullptr;
  if (!warrior) {
    // Nothing to inject into, whatever the ball holds.
    if (picture) PictureBox::prepare(*picture);
    if (head) SkinParts::setText(*head, "txt_lvl_field", "");
    SkinParts::setText(*skin, "txt_warrior_lvl", "");
    WarriorCard::drawProgress(group(*skin, "mc_progress"), 0, 0);
    QXGlobalFunction::enableMCButton(clipOf(*skin, "mc_inject"), false);
    runtime::trace(runtime::LogLevel::Info, "[ui]warrior crystal no warrior");
    return;
  }
  const std::string level = "Lv" + std::to_string(warrior->lvl());
  if (picture)
    BmdLoader::load(*picture, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                     std::to_string(warrior->getAssetsID())));
  if (head) SkinParts::setText(*head, "txt_lvl_field", level);
  SkinParts::setText(*skin, "txt_warrior_lvl", level);
  // The bar sets the warrior's experience against what its present level needs for the next one.
  WarriorCard::drawProgress(group(*skin, "mc_progress"), warrior->exp(), QXGlobalFunction::getWarriorLvlUpExp(warrior->lvl()));
  // Both sides must allow it: a ball of 400 does not help a warrior that is already full, and a
  // warrior with room gets nothing from a ball at 0.
  const bool injectable = !warrior->expFull() && account_->crystalExp > 0;
  QXGlobalFunction::enableMCButton(clipOf(*skin, "mc_inject"), injectable);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior crystal card " + std::to_string(warrior->userWarriorID()) + " " +
                                              level + " exp " + std::to_string(warrior->exp()) +
                                              (injectable ? " injectable" : " not injectable"));
}

std::int32_t QXWarriorExpSubPanel::maxRaiseCount() const { return QXFormulaUtil::runFormulaInt("exp_ball_add_size_max_count"); }

void QXWarriorExpSubPanel::drawCosts() {
  const auto& skin = mainClip();
  if (!skin || account_ == nullptr) return;
  SkinParts::setText(*skin, "txt_makeup_cost",
          std::to_string(QXFormulaUtil::runFormulaInt("fill_exp_ball_cost", {{"fill_exp_ball_count", account_->crystalMaxExpCount},
                                                           {"vip_level", account_->gameVipLevel()}})));
  // Uses the capped count, so the last raise's price stays on show after every raise is bought.
  const std::int32_t count = shownRaiseCount(account_->crystalCeilingUpdateCount, maxRaiseCount());
  SkinParts::setText(*skin, "txt_add_limit_cost",
          std::to_string(QXFormulaUtil::runFormulaInt("exp_ball_add_size_cost", {{"exp_ball_add_count", count}})));
}

// Shows how much the next raise adds to the ceiling, under a label that reads "limit increased
// by". The formula gets the uncapped count, which is below the maximum once the test has passed.
void QXWarriorExpSubPanel::drawRaise() {
  const auto& skin = mainClip();
  if (!skin || account_ == nullptr) return;
  if (account_->crystalCeilingUpdateCount >= maxRaiseCount()) {
    // Once every raise is bought the button stays greyed for the page's life.
    if (auto* raise = clipOf(*skin, "mc_add_exp_limit")) raise->gotoAndStop(std::string_view("frame_disabled"));
    SkinParts::setText(*skin, "txt_add_limit", "");
    return;
  }
  SkinParts::setText(*skin, "txt_add_limit",
          "上限增加" + std::to_string(QXFormulaUtil::runFormulaInt("exp_ball_add_size",
                                                 {{"exp_ball_add_count", account_->crystalCeilingUpdateCount}})));
}

void QXWarriorExpSubPanel::drawIndicator(std::int32_t coefficient) {
  const auto& skin = mainClip();
  Group* ball = skin ? group(*skin, "mc_exp_ball") : nullptr;
  const auto& timer = proxy_ ? proxy_->cdtimer() : nullptr;
  if (ball == nullptr) return;
  if (coefficient <= 0) {
    // The count-down lets go of the text field before resetIndicator blanks it.
    if (timer) timer->setShowObject(nullptr);
    resetIndicator();
    return;
  }
  auto* times = clipOf(*ball, "mc_times");
  // Only 1 and 2 have a frame here; for a larger coefficient the clip keeps the frame it has.
  if (times && coefficient == CURRENT_EXP_SMALL_MULTIPLE) times->gotoAndStop(std::string_view("frame_small_time"));
  else if (times && coefficient == CURRENT_EXP_BIG_MULTIPLE) times->gotoAndStop(std::string_view("frame_big_time"));
  if (TextBox* time = field(*ball, "txt_time"); time && timer) {
    timer->setShowObject(std::static_pointer_cast<TextBox>(time->shared_from_this()));
    // Fills the text at once from the running count-down; an interval of 0 or less shows nothing.
    time->setText(timer->interval() > 0 ? timer->currentText() : "");
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior crystal window x" + std::to_string(coefficient) + " " +
                                              (timer ? timer->currentText() : std::string()));
}

// Touches the display only: the account's coefficient and the proxy's timer stay as they are.
void QXWarriorExpSubPanel::resetIndicator() {
  const auto& skin = mainClip();
  Group* ball = skin ? group(*skin, "mc_exp_ball") : nullptr;
  if (ball == nullptr) return;
  if (auto* times = clipOf(*ball, "mc_times")) times->gotoAndStop(std::string_view("frame_original"));
  SkinParts::setText(*ball, "txt_time", "");
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior crystal window none");
}

// ---- input

void QXWarriorExpSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  // The gold callbacks below capture this local pointer and not the page, so running them does not
  // depend on the page still being there.
  QXWarriorInfoProxy* proxy = proxy_;
  if (proxy == nullptr || account_ == nullptr) return;
  if (name == "btn_inject" && chosen_) {
    proxy->injectWarriorExp(chosen_->userWarriorID());
  } else if (name == "btn_add_exp_limit") {
    // The price is worked out from the account at the click, not taken from the text on the page.
    // While raises are left it equals the shown one, as shownRaiseCount then returns the count
    // unchanged.
    QXGoldCommonUtil::consumeGold(
        QXFormulaUtil::runFormulaInt("exp_ball_add_size_cost", {{"exp_ball_add_count", account_->crystalCeilingUpdateCount}}),
        QXGlobalFunction::goldConsumTips(GoldConsumptionType::ADD_EXP_POOL_LMT), [proxy] { proxy->addExpLimit(); });
  } else if (name == "btn_makeup") {
    QXGoldCommonUtil::consumeGold(QXFormulaUtil::runFormulaInt("fill_exp_ball_cost", {{"fill_exp_ball_count", account_->crystalMaxExpCount},
                                                                    {"vip_level", account_->gameVipLevel()}}),
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::MAKEUP_EXP_FULL),
                                  [proxy] { proxy->makeupExpFull(); });
  } else if (name == "btn_use_magic_card") {
    HudMenu::openScreen("componentWarehouse", "QXWarehouseTabPanel", Value::array({Value(0)}));
  }
}

void QXWarriorExpSubPanel::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  std::string text;
  if (name == "btn_add_exp_limit" && account_ != nullptr)
  {
    const std::string added[] = {
        std::to_string(QXFormulaUtil::runFormulaInt("exp_ball_add_size", {{"exp_ball_add_count", account_->crystalCeilingUpdateCount}}))};
    text = QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("addExpBallMaxExp"), added);
  }
  else if (name == "mc_time_1") text = QXCoreServices::localMessage("sigleExp");
  else if (name == "mc_time_2") text = QXCoreServices::localMessage("doubleExp");
  else if (name == "mc_time_3") text = QXCoreServices::localMessage("touchDoubleExp");
  // Targets without a tip leave the text empty, and then no tip is shown.
  if (!text.empty()) QXToolTip::showSimpleTextTip(text, false);
}

void QXWarriorExpSubPanel::onMouseOut(Event&) { QXToolTip::hide(); }

void QXWarriorExpSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The window's count-down goes on in the proxy, without this page's text.
  if (proxy_ && proxy_->cdtimer()) proxy_->cdtimer()->setShowObject(nullptr);
  if (list_) list_.reset();
  chosen_.reset();
}
