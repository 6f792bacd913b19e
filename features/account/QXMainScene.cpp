/*
 * Builds the home scene once, in the constructor, and then drives it from three inputs: presses, a
 * 500 ms tick and the key that ends the level-up animation. The islands and the figure layer come
 * first, because upgradeManorLevel opens the one and shows or hides the other. After a level-up it
 * holds back the islands of the new level, and onLvlupAnimComplete plays them later. isBtnHide_
 * links the sliding menus with the chat box. Many parts can be absent, so they are tested before
 * use, and onRemove cuts the inputs before it takes the parts down.
 */
#include "features/account/QXMainScene.h"

#include <stdexcept>
#include <string>

#include "battle/objects/BitmapClipManager.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/screens/QXUpgradeComponent.h"
#include "features/account/screens/SystemSettingComponent.h"
#include "features/social/QXFriendsManager.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Tween.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXIslandTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXUiContext.h"

using runtime::display::Clip;
using runtime::display::Tween;

namespace {
const char kAnimFinish = 0;
constexpr std::int32_t TEAM_ISLAND = 3;
constexpr std::int32_t TEAM_FUNCTION_ROW = 14;
constexpr std::int32_t PLAIN_TOLLGATE = 1;
constexpr double SLIDE_MS = 500;

// A menu that is missing or not on the stage is left where it is, since the tween is started on
// the menu's own stage.
void slide(const std::shared_ptr<HudMenu>& menu, double x, double y, Tween::Ease easing) {
  if (!menu || menu->stage() == nullptr) return;
  Tween::to(*menu->stage(), menu, SLIDE_MS, {x, y, std::nullopt}, {}, easing);
}
}  // namespace

QXMainScene::QXMainScene(Services services) : services_(std::move(services)) {
  // Registered ahead of the early return below. In a module left empty the handler finds no
  // islands, so it never reads the account.
  bus_.registerFunction(QXUpgradeComponent::ANIMAL_PLAY_FINISH, QXFunctionId{this, &kAnimFinish},
                        [this](const QXFunctionArgs&) { onLvlupAnimComplete(); });
  QXSession::isInBattleModule() = false;
  try {
    mainScene_ = std::dynamic_pointer_cast<Clip>(QXAssetClassLoader::requireObject(nullptr, "mainscene", SKIN_CLASS));
  } catch (const std::runtime_error& e) {
    // The error is only logged; mainScene_ stays null and the next test ends the construction.
    runtime::trace(runtime::LogLevel::Error, std::string("[QXMainScene]") + e.what());
  }
  if (!mainScene_ || services_.account == nullptr) return;
  QXUserInfo& account = *services_.account;
  addChild(mainScene_);
  click_ = on(runtime::display::EventType::Click, [this](runtime::display::Event& event) {
    HudMenu::offerNames(event.target(), this, [this](std::string_view name) {
      // Returning false tells offerNames that the name was not taken here; the menus have buttons
      // of their own.
      if (name != "btn_clear" && name != "btn_chat" && name != "btn_notice" && name != "btn_show_friends") return false;
      onMainSceneClick(name);
      return true;
    });
  });
  for (std::int32_t i = 0; i < 5; ++i) {
    // Clip names count from 0 and island numbers from 1: i = 2 takes mc_island_2 as island 3.
    auto island = std::make_unique<Island>(HudMenu::clipIn(*mainScene_, "mc_island_" + std::to_string(i)), i + 1);
    // The figures depend on the first island, so they must also appear when it opens later, after
    // the level-up animation.
    if (i == 0) island->setOnOpened([this] { setFiguresVisible(true); });
    islands_.push_back(std::move(island));
  }
  userWarriorLayer_ = std::make_shared<UserWarriorDisplayer>(services_.figures);
  userWarriorLayer_->setPosition(342, 165);
  mainScene_->addChild(userWarriorLayer_);
  if (services_.figures.decoratedLoots) userWarriorLayer_->updateLoots(services_.figures.decoratedLoots());
  if (services_.figures.recruited) userWarriorLayer_->updateWarriors(services_.figures.recruited());
  userInfoBar_ = std::make_unique<UserInfoBar>(HudMenu::clipIn(*mainScene_, "mc_player_info_bar"), account);
  guide_.init(account, [] {
    // Without a stage no popup can be open, so the guide is told 0.
    const auto& stage = QXUiContext::current().stage;
    return stage ? stage->popUpManager().modalCount() : std::size_t{0};
  });
  upgradeManorLevel();
  if (services_.meetings) services_.meetings();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  QXSession::setBITMAP_SMOOTHING(SystemSettingComponent::storedFlag(QXGlobaldef::PIC_SMOOTH));
  titleMenu_ = std::make_shared<TitleMenu>(account, [this] { showWorldMapView(); }, services_.boss);
  leftMenu_ = std::make_shared<LeftMenu>(account);
  rightMenu_ = std::make_shared<RightMenu>(account);
  rightMenu_->setGuildEntry(services_.openGuild);
  bottomMenu_ = std::make_shared<BottomMenu>(account);
  reachageMenu_ = std::make_shared<RechargeMenu>(account);
  firstReachageMenu_ = std::make_shared<FirstRechargeMenu>(account);
  addMenu(titleMenu_, -10, 0);
  addMenu(leftMenu_, -10, 120);
  addMenu(rightMenu_, 725, 140);
  addMenu(bottomMenu_, 750, 402);
  addMenu(reachageMenu_, 0, 0);
  addMenu(firstReachageMenu_, 0, 0);
  friendsClip_ = HudMenu::clipIn(*mainScene_, "mc_friends");
  // Taken off the manor clip until the friend list is first asked for; friendsClip_ keeps it alive
  // meanwhile.
  if (friendsClip_) mainScene_->removeChild(*friendsClip_);
  if (services_.notices != nullptr) {
    noticeMenu_ = std::make_shared<SystemNoticeMenu>(*services_.notices);
    noticeMenu_->initialize(*mainScene_);
    mainScene_->addChild(noticeMenu_);
  }
  // From the top: the ticker, the first-recharge menu, btn_clear above the menus it slides.
  if (auto* clear = mainScene_->childByName("btn_clear"))
    mainScene_->setChildIndex(*clear, mainScene_->numChildren() - (noticeMenu_ ? 3 : 2));
  // With 12 children btn_clear was put at index 9 and the ticker goes to 11, which leaves 10 for
  // the first-recharge menu.
  if (noticeMenu_) mainScene_->setChildIndex(*noticeMenu_, mainScene_->numChildren() - 1);
  SystemSettingComponent::applyStoredSound();
  chatMsgBox_ = std::make_shared<SimpleChatMsgBox>();
  chatMsgBox_->setPosition(80, 422);
  addChild(chatMsgBox_);
  // One pass at once, so the badge, the chat box and the button effects are right before the first
  // tick, half a second later.
  onTimer();
  timer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), 500);
  tick_ = timer_->onTimer([this] { onTimer(); });
  timer_->start();
}

void QXMainScene::addMenu(const std::shared_ptr<HudMenu>& menu, double x, double y) {
  menu->initialize(*mainScene_);
  menu->setPosition(x, y);
  mainScene_->addChild(menu);
}

// Walks the rows in table order and takes the first whose flag is not set. The flag of tollgate n
// is at n - 1: with flags {true, true, false}, tollgates 1 and 2 are passed over and 3 is
// returned. A tollgate beyond the end of the list, such as 4 here, counts as unfinished.
std::int32_t QXMainScene::nextDemoTollgate() {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->tollgateLoader) return 0;
  const std::vector<bool>& finished = QXSession::tollgateList();
  std::int32_t last = 0;
  for (const auto& row : registry->tollgateLoader->getValues()) {
    if (row->chapter_id != DEMO_CHAPTER || row->type != PLAIN_TOLLGATE) continue;
    last = row->tollgate_id;
    const auto flag = static_cast<std::size_t>(row->tollgate_id - 1);
    if (row->tollgate_id < 1 || flag >= finished.size() || !finished[flag]) return row->tollgate_id;
  }
  // Reached when no row was unfinished: the last matching row, or 0 if none matched.
  return last;
}

void QXMainScene::showWorldMapView() {
  // A waiting award comes before everything else: while the flag is set, neither the map nor a
  // fight is started from here.
  if (services_.account->notApplyAward) {
    HudMenu::openScreen(ComponentType::COMPONENT_AWARD_NOT_APPLY, "QXAwardNotApplyComponent");
    QXFunctionManager::instance().executeFunction("dispatchAwardNotApply");
    return;
  }
  // The class table is asked at each press, so the map takes over from the fight request as soon
  // as its class is registered.
  if (QXComponentClasses::instance().find("QXNewWorldMapComponent") != nullptr) {
    HudMenu::openScreen("componentNewWorldMap", "QXNewWorldMapComponent",
                        runtime::amf::Value::array({QXSession::autoPopAdventureType()}));
    return;
  }
  const std::int32_t tollgate = nextDemoTollgate();
  runtime::trace(runtime::LogLevel::Info, "[ui]adventure: tollgate " + std::to_string(tollgate));
  // 0 means there was no row to fight, and then nothing is sent.
  if (tollgate > 0 && services_.sendFightKey) services_.sendFightKey(tollgate);
}

// Opens the islands up to the manor level, except that after a level-up those of exactly the new
// level stay closed for their animation. At level 30, islands of 20 and 30 open normally; after a
// level-up to 30 only the one of 20 does. One of 40 is closed either way.
void QXMainScene::upgradeManorLevel() {
  const std::int32_t level = services_.account->manorLvl;
  bool& levelUp = QXSession::isManorLvlUp();
  for (const auto& island : islands_) {
    const std::int32_t open = island->openLvl();
    if (open < level || (open == level && !levelUp)) island->open();
    else island->close();
  }
  if (levelUp) {
    QXCompomentManager::open<QXUpgradeComponent>(ComponentType::COMPONENT_UPGRADE);
    // A reference to the session's flag, so this clears it for the next scene as well and the
    // popup comes once. It must follow the loop, which still reads it.
    levelUp = false;
  }
  setFiguresVisible(!islands_.empty() && islands_.front()->isOpen());
}

void QXMainScene::setFiguresVisible(bool visible) {
  figuresVisible_ = visible;
  if (userWarriorLayer_) userWarriorLayer_->setVisible(visible);
}

void QXMainScene::onLvlupAnimComplete() {
  // Equality picks just the islands that upgradeManorLevel held back. After a jump from 28 to 30,
  // an island of 29 was opened there without animation.
  for (const auto& island : islands_)
    if (island->openLvl() == services_.account->manorLvl) island->playOpen();
  setFiguresVisible(!islands_.empty() && islands_.front()->isOpen());
}

void QXMainScene::onMainSceneClick(std::string_view name) {
  if (name == "btn_chat") {
    HudMenu::openScreen("componentChat", "ChatComponent");
  } else if (name == "btn_clear") {
    if (isBtnHide_) showMenus();
    else hideMenus();
    // Flipped after the slide is chosen by the old value and before showChatMsgBox, which reads
    // the new one.
    isBtnHide_ = !isBtnHide_;
    showChatMsgBox();
    runtime::trace(runtime::LogLevel::Info, std::string("[ui]menus ") + (isBtnHide_ ? "out of view" : "in view"));
  } else if (name == "btn_show_friends") {
    showFriends();
  } else if (name == "btn_notice") {
    HudMenu::openScreen("componentNotice", "QXNoticeComponent");
  }
}

void QXMainScene::showFriends() {
  if (services_.friends == nullptr) return;
  if (!friendList_) {
    // The list is requested once, at the first press; later presses only show or hide the panel
    // already made.
    services_.friends->sendShowFriendsInfo();
    friendList_ = std::make_shared<FriendList>(*services_.friends);
    friendList_->initialize(friendsClip_);
    // The count is taken before the insertion. With btn_clear at 9, the first-recharge menu at 10
    // and the ticker at 11, the list goes in at 10, above btn_clear, and pushes the other two up.
    mainScene_->addChildAt(friendList_, mainScene_->numChildren() - 2);
  }
  friendList_->showHideFriendPanel();
}

void QXMainScene::showChatMsgBox() {
  // The tick calls this too, so a line that arrives while the menus are out of view shows the box
  // within about half a second.
  if (chatMsgBox_) chatMsgBox_->setVisible(isBtnHide_ && !chatMsgBox_->chatMsg().empty());
}

void QXMainScene::hideMenus() {
  // The width is read before slide can test the menu for null, hence the test here.
  slide(titleMenu_, titleMenu_ ? titleMenu_->width() - 20 : 0, 5, runtime::display::ease::cubicIn);
  slide(rightMenu_, 730, 480, runtime::display::ease::cubicIn);
  // The target grows with the menu's width: a menu 200 wide goes to x = 1000.
  slide(bottomMenu_, 800 + (bottomMenu_ ? bottomMenu_->width() : 0), 409, runtime::display::ease::cubicIn);
}

// These positions repeat those given to addMenu in the constructor; change both together, or the
// menus come back to another place.
void QXMainScene::showMenus() {
  slide(titleMenu_, -10, 0, runtime::display::ease::backOut);
  slide(rightMenu_, 725, 140, runtime::display::ease::backOut);
  slide(bottomMenu_, 750, 402, runtime::display::ease::backOut);
}

// Shows the badge when two tests pass: the manor level reaches the team island's open level, and
// the team function has not started. With an open level of 35, level 34 hides it. A missing table
// or row skips its test, so with neither the badge shows. Run at each tick, it follows changes of
// level and start.
void QXMainScene::teamIsOpen() {
  auto* badge = mainScene_ ? mainScene_->childByName("btn_time") : nullptr;
  if (badge == nullptr) return;
  badge->setMouseEnabled(false);
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto island = registry && registry->islandLoader ? registry->islandLoader->getValue(TEAM_ISLAND) : nullptr;
  if (island && services_.account->manorLvl < island->open_lvl) {
    badge->setVisible(false);
    return;
  }
  const auto row = registry && registry->functionOpen ? registry->functionOpen->getValue(TEAM_FUNCTION_ROW) : nullptr;
  badge->setVisible(!(row && QXGlobalFunction::teamIsStart(*row)));
}

void QXMainScene::onTimer() {
  teamIsOpen();
  showChatMsgBox();
  if (titleMenu_) titleMenu_->topBtnEffect();
  if (bottomMenu_) bottomMenu_->bottomBtnEffect();
  if (reachageMenu_) reachageMenu_->rechareBtnEffect();
}

void QXMainScene::onRemove() {
  // Keys and presses are cut first, so none of them reaches a scene that is half taken down.
  bus_.close();
  click_.reset();
  if (userInfoBar_) userInfoBar_->dispose();
  for (const std::shared_ptr<HudMenu>& menu : std::initializer_list<std::shared_ptr<HudMenu>>{
           titleMenu_, leftMenu_, rightMenu_, bottomMenu_, reachageMenu_, firstReachageMenu_}) {
    // Null when the constructor returned early; the same holds for the other members tested here.
    if (!menu) continue;
    menu->dispose();
    if (mainScene_) mainScene_->removeChild(*menu);
  }
  if (noticeMenu_) {
    noticeMenu_->dispose();
    if (mainScene_) mainScene_->removeChild(*noticeMenu_);
  }
  noticeMenu_.reset();
  for (const auto& island : islands_) island->dispose();
  islands_.clear();
  if (friendList_) {
    friendList_->dispose();
    if (mainScene_) mainScene_->removeChild(*friendList_);
  }
  friendList_.reset();
  friendsClip_.reset();
  if (chatMsgBox_) removeChild(*chatMsgBox_);
  chatMsgBox_.reset();
  if (userWarriorLayer_) {
    userWarriorLayer_->dispose();
    if (mainScene_) mainScene_->removeChild(*userWarriorLayer_);
  }
  userWarriorLayer_.reset();
  userInfoBar_.reset();
  titleMenu_.reset();
  leftMenu_.reset();
  rightMenu_.reset();
  bottomMenu_.reset();
  reachageMenu_.reset();
  firstReachageMenu_.reset();
  // The subscription, whose handler uses this, goes before the timer it listens to.
  tick_.reset();
  if (timer_) timer_->stop();
  timer_.reset();
  QXModule::onRemove();
  guide_.remove();
  // The rasterised clips of this scene are not kept for the next module.
  if (BitmapClipManager* cache = BitmapClipManager::instance()) cache->dispose();
}
