/*
 * Drives the on-screen controls of a battle: the circle of warriors to place, the bottom list of
 * placed towers, the parts and range circle around a tower, the information panel and the trials
 * monster tip. setBattleUI adopts the skin and fills it, and other methods find their pieces in it
 * by name, so a missing piece usually leaves its step undone. Icons and list entries are matched
 * to warriors and towers by index, and towers are held weakly because they can go while still
 * displayed. Prices and affordability come from the scene and the towers, and enabledTowerList
 * refreshes both the circle and the list. The tower parts, the range circle and the obstacle
 * button are made on first use, added to the scene itself and reused.
 */
#include "battle/scene/QXSceneHud.h"

#include <algorithm>
#include <map>

#include "battle/module/BattleSession.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/BattleClips.h"
#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXTower.h"
#include "battle/objects/QXTowerBattle.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXMonsterTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiFunction.h"
#include "enum/BattleGuideType.h"

namespace {

using runtime::display::Button;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

constexpr std::string_view WHO = "QXSceneHud";
const std::string WARRIOR_PICTURES = "warriorsImages";
const std::string MONSTER_PICTURES = "monsterImages";
// The info panel shows the big picture: assets id + 2000.
constexpr std::int32_t INFO_PICTURE_OFFSET = 2000;
// Towers whose record has this warrior id are left out of the bottom list, as NPC towers are.
constexpr std::int32_t SUMMONED_WARRIOR_ID = 50001;

// A null parent gives null, so lookups can be nested without a check at each level: if the outer
// piece is missing, the inner lookup also yields null.
template <class T>
T* child(const Group* parent, std::string_view name) {
  return parent ? QXUiFunction::skinChild<T>(*parent, name, WHO) : nullptr;
}

void setText(const Group* parent, std::string_view name, const std::string& text) {
  if (auto* box = child<TextBox>(parent, name)) box->setText(text);
}
void setHtml(const Group* parent, std::string_view name, const std::string& html) {
  if (auto* box = child<TextBox>(parent, name)) box->setHtmlText(html);
}
void show(Node* node, bool on) {
  if (node) node->setVisible(on);
}
std::string red(const std::string& text) { return "<font color='#FF0000'>" + text + "</font>"; }

// Supplies the last part of a frame label: quality 1 gives "white" and 6 gives "red". Anything
// outside 1 to 6 gives "white", including the 0 that qualityOf returns for a warrior without a
// template.
std::string qualityName(std::int32_t quality) {
  static const char* const names[] = {"white", "green", "blue", "purple", "gold", "red"};
  return quality >= 1 && quality <= 6 ? names[quality - 1] : "white";
}

std::int32_t qualityOf(const QXBattleWarriorInfo& warrior) {
  const auto row = warrior.getTemplate();
  return row ? row->quality.getValue() : 0;
}

// The current skin decides which picture is used. Without a skin the warrior id itself serves as
// the assets id.
std::int32_t assetsIdOf(const QXBattleWarriorInfo& warrior) {
  const auto skin = warrior.getCurrentSkinTemplate();
  return skin ? skin->assets_id : warrior.warriorID();
}

// Empties a picture holder and shows the picture in it (none when missing).
void showPicture(Group* holder, const std::string& className) {
  // The holder's first child belongs to the skin and stays; what lies above it is removed from the
  // top down, so the indices still to be visited do not shift. If no bitmap is found, the holder
  // keeps just that first child.
  if (holder == nullptr) return;
  while (holder->numChildren() > 1) holder->removeChildAt(holder->numChildren() - 1);
  if (auto pixmap = BitmapDataFactory::getBitmapData(className)) holder->addChild(std::make_shared<runtime::display::BitmapView>(pixmap));
}
void emptyPicture(Group* holder) {
  if (holder == nullptr) return;
  while (holder->numChildren() > 1) holder->removeChildAt(holder->numChildren() - 1);
}

void playAll(Clip* clip, bool on) {
  if (clip == nullptr) return;
  if (on) clip->play();
  else clip->stop();
}

}  // namespace

QXSceneHud::QXSceneHud(QXScene& scene) : scene_(scene) {}

// The timer's completion callback holds a bare pointer to this object, so the timer has to be
// stopped before the object goes.
QXSceneHud::~QXSceneHud() { retireRangeTimer(); }

// Walks a dotted path down from the battle UI. For "mc_bottom.mc_fightInfo" the first turn finds
// mc_bottom and leaves "mc_fightInfo"; the second finds no dot, takes the rest as the name and
// empties the path, which ends the loop. A missing step or an unset UI gives null, and an empty
// path gives the UI root.
Group* QXSceneHud::part(std::string_view path) const {
  const Group* at = ui_.get();
  while (at != nullptr && !path.empty()) {
    const auto dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    at = child<Group>(at, name);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return const_cast<Group*>(at);
}

// Null when the panel is missing or is not a Clip, so callers test the result before use.
Clip* QXSceneHud::fightInfo() const { return dynamic_cast<Clip*>(part("mc_bottom.mc_fightInfo")); }

// ui_ must be set first, because part() and the fill methods below search it. initWarriorCircle
// has to run before enabledTowerList, which refreshes the icon entries it creates. A null ui just
// clears ui_, after which part() finds nothing.
void QXSceneHud::setBattleUI(std::shared_ptr<Clip> ui) {
  ui_ = std::move(ui);
  if (!ui_) return;
  scene_.hooks.enabledTowerList = [this] { enabledTowerList(); };
  if (Group* circle = part("mc_warrior_circle")) circle->setVisible(false);
  show(child<Node>(ui_.get(), "btn_delete"), false);
  if (auto* tip = child<Clip>(ui_.get(), "mc_trialsMonsterTip")) {
    tip->setVisible(false);
    tip->setMouseEnabled(false);
    tip->setMouseChildren(false);  // it never comes between the pointer and its marker
    // An owning reference is kept because showTrialsMonsterTip later moves the tip out of this UI
    // and into the scene.
    trialsMonsterTip_ = std::static_pointer_cast<Clip>(tip->shared_from_this());
  }
  initWarriorCircle();
  updateTowerList();
  // The same choice between obstacle count and friend help is made again in onUnselect, which also
  // takes into account whether monsters have started to appear.
  if (scene_.battleSceneData().showObstacle) updateObstacleInfo();
  else updateFriendHelpInfo();
  if (!scene_.stoneButtonVisible) hideStoneBtn();
  enabledTowerList();
  clips_.setBattleUI(ui_);
  boxes_.setBattleUI(*ui_, BattleSession::isRandomFight(), TreasureBoxCounters::Counts::of(scene_));
}

// The callbacks hold a bare pointer to this object, so it must outlive every call made through
// these hooks.
void QXSceneHud::installInto(QXTowerBattle& hooks) {
  hooks.showTowerShootRange = [this](QXTower& t) { showTowerShootRange(t); };
  hooks.hideTowerShootRange = [this](QXTower& t) { hideTowerShootRange(t); };
  hooks.showTowerCompoments = [this](QXTower& t) { showTowerCompoments(t); };
  hooks.hideTowerCompoments = [this](QXTower& t) { hideTowerCompoments(t); };
  hooks.updateWarriorInfo = [this](QXTower& t) { updateWarriorInfo(t); };
}

// --- the warrior circle ---

bool QXSceneHud::warriorListSort(const QXBattleWarriorInfo& a, const QXBattleWarriorInfo& b) {
  // Higher quality comes first. The comparison has to stay strict: with >= two equal warriors
  // would each come before the other, which std::stable_sort does not allow.
  return qualityOf(a) > qualityOf(b);
}

// Rebuilds the circle from the local player's records. If there are more warriors than icons, the
// sort means those of lowest quality are left out; if there are fewer, the spare icons get the
// "frame_wood" look and an entry without a warrior, which circleIconClickable rejects.
void QXSceneHud::initWarriorCircle() {
  icons_.assign(WARRIOR_CIRCLE_ICONS, CircleIcon{});
  std::vector<std::shared_ptr<QXBattleWarriorInfo>> warriors;
  const std::string local = QXSession::localUserID().value_or("");
  if (scene_.battleWarriorInfos_) warriors = scene_.battleWarriorInfos_->getBattleWarriorInfoList(local);
  // Equal qualities keep the records' order.
  std::stable_sort(warriors.begin(), warriors.end(), [](const auto& a, const auto& b) { return warriorListSort(*a, *b); });
  Group* circle = part("mc_warrior_circle");
  for (int i = 0; i < WARRIOR_CIRCLE_ICONS; ++i) {
    auto* icon = child<Group>(circle, "mc_warrior_icon_" + std::to_string(i));
    show(child<Node>(icon, "mc_mask"), false);
    auto* quality = child<Clip>(icon, "mc_quality_circle");
    if (i >= static_cast<int>(warriors.size())) {
      show(child<Node>(icon, "mc_loader"), false);
      show(child<Node>(icon, "mc_flash"), false);
      if (quality) quality->gotoAndStop("frame_wood");
      setText(icon, "txt_food", "");
      continue;
    }
    const auto& warrior = warriors[i];
    // Clickable is only a starting value; updateWarriorCircle replaces it once it has compared the
    // price with the available power.
    icons_[i] = CircleIcon{warrior, true};
    auto* loader = child<Group>(icon, "mc_loader");
    show(loader, true);
    const std::string picture = WARRIOR_PICTURES + "_" + std::to_string(assetsIdOf(*warrior));
    showPicture(loader, picture);
    // The name is remembered so that removeWarriorIcon can hand the circle's bitmaps to the
    // factory for disposal.
    warriorPictures_.push_back(picture);
    setText(icon, "txt_food", std::to_string(warriorCost(*warrior, scene_.sceneData_.getLocalUserWarriorCount(warrior->userWarriorID()))));
    if (quality) quality->gotoAndStop("frame_" + qualityName(qualityOf(*warrior)));
  }
}

// The price depends on same, the number of copies of this warrior to count as already there, so
// callers must pass an up-to-date count.
std::int32_t QXSceneHud::warriorCost(const QXBattleWarriorInfo& warrior, std::int32_t same) const {
  return scene_.placementCost(warrior, same, QXSession::localUserID().value_or(""));
}

void QXSceneHud::updateWarriorCircle() {
  Group* circle = part("mc_warrior_circle");
  const BattleData& data = scene_.battleSceneData();
  for (int i = 0; i < static_cast<int>(icons_.size()); ++i) {
    CircleIcon& entry = icons_[i];
    if (!entry.warrior) continue;
    auto* icon = child<Group>(circle, "mc_warrior_icon_" + std::to_string(i));
    const std::int32_t id = entry.warrior->userWarriorID();
    const std::int32_t placed = data.getLocalUserWarriorCount(id);
    // Five placed copies of one warrior is the limit. The icon is then masked, shows no price and
    // cannot be clicked, however much power there is.
    if (placed >= 5) {
      setText(icon, "txt_food", "");
      show(child<Node>(icon, "mc_mask"), true);
      show(child<Node>(icon, "mc_flash"), false);
      entry.clickable = false;
      continue;
    }
    // Placements still pending count as copies and their cost is already spoken for. With 2 placed
    // and 1 pending, the price is the one for 3 copies; with 500 power and 120 pre-charged, a
    // price of 380 is affordable and 381 is shown in red and blocks the click.
    const std::int32_t cost = warriorCost(*entry.warrior, placed + data.getPreLocalUserWarriorCount(id));
    const bool affordable = scene_.fightPower() - scene_.preCostPower() >= cost;
    show(child<Node>(icon, "mc_mask"), !affordable);
    if (affordable) setText(icon, "txt_food", std::to_string(cost));
    else setHtml(icon, "txt_food", red(std::to_string(cost)));
    entry.clickable = affordable;
    show(child<Node>(icon, "mc_flash"), true);
  }
}

// The pointer is borrowed from the icon entry, so it should not be kept across initWarriorCircle
// or removeWarriorInfo, which replace or clear the entries. An index out of range, or an icon
// without a warrior, gives null.
const QXBattleWarriorInfo* QXSceneHud::circleWarrior(int index) const {
  return index >= 0 && index < static_cast<int>(icons_.size()) ? icons_[index].warrior.get() : nullptr;
}

bool QXSceneHud::circleIconClickable(int index) const {
  return index >= 0 && index < static_cast<int>(icons_.size()) && icons_[index].warrior && icons_[index].clickable;
}

void QXSceneHud::showWarrorCircle(double x, double y, std::shared_ptr<QXGrid> cell) {
  // The local player's limit is eight warriors in total, checked before the circle opens. At the
  // limit only the message appears, and the circle and the remembered cell stay as they were.
  if (scene_.getSelfWarriorCount() >= 8) {
    QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("maxWarriorCount"));
    return;
  }
  Group* circle = part("mc_warrior_circle");
  if (circle == nullptr) return;
  circle->setPosition(x, y);
  circle->setVisible(true);
  // The cell is kept until the player picks an icon; onWarriorCircleClick places the warrior on
  // it.
  currentTowerGrid_ = std::move(cell);
}

void QXSceneHud::hideWarriorCircle() {
  if (Group* circle = part("mc_warrior_circle")) circle->setVisible(false);
}

void QXSceneHud::onWarriorCircleClick(int index) {
  // A click on an empty, masked or unaffordable icon is ignored and leaves the circle open for
  // another choice.
  if (!circleIconClickable(index)) return;
  bool placed = false;
  if (currentTowerGrid_) placed = scene_.addTower(currentTowerGrid_.get(), icons_[index].warrior.get());
  hideWarriorCircle();
  // The tutorial is told of a failed choice too: placed stays false when there is no cell or when
  // addTower refuses.
  scene_.reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR, placed);
}

// --- the bottom list ---

void QXSceneHud::updateTowerList() {
  // Hides the entries by name prefix and leaves the list's other children alone.
  // updateBottomWarriorList shows again those it can fill.
  Group* list = part("mc_bottom.mc_towerList");
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->numChildren(); ++i)
    if (auto* entry = list->childAt(i); entry && entry->name().starts_with("mc_tower_")) entry->setVisible(false);
}

// Rebuilds the list from the scene's towers in their existing order. The number of mc_tower_
// entries in the skin sets the capacity: towers beyond it are not listed, and unused entries are
// hidden. Slot i of listTowers_ always stands for entry mc_tower_i, which enabledTowerList and
// getTowerClip rely on.
void QXSceneHud::updateBottomWarriorList() {
  Group* list = part("mc_bottom.mc_towerList");
  if (list == nullptr) return;
  const std::string local = QXSession::localUserID().value_or("");
  std::vector<std::shared_ptr<QXTower>> shown;
  for (const auto& tower : scene_.towerList()) {
    const auto& record = tower->getBattleWarriorInfo();
    // Only the local player's own towers are listed; those of other players, NPC towers, summoned
    // ones and towers without a record are skipped.
    if (tower->userID() != local || !record || record->isNPC() || record->warriorID() == SUMMONED_WARRIOR_ID) continue;
    shown.push_back(tower);
  }
  const int entries = QXUiFunction::countNamed(*list, "mc_tower_");
  listTowers_.assign(entries, {});
  for (int i = 0; i < entries; ++i) {
    auto* entry = child<Group>(list, "mc_tower_" + std::to_string(i));
    if (entry == nullptr) continue;
    if (i >= static_cast<int>(shown.size())) {
      entry->setVisible(false);
      continue;
    }
    const auto& tower = shown[i];
    show(child<Node>(entry, "mc_enabled"), false);
    entry->setVisible(true);
    showPicture(child<Group>(entry, "loader_icon"),
                WARRIOR_PICTURES + "_" + std::to_string(assetsIdOf(*tower->getBattleWarriorInfo())));
    listTowers_[i] = tower;
    // The price shown is for the next star: a tower at star 2 shows the cost of reaching star 3.
    setText(entry, "txt_food_cost", std::to_string(tower->getUpToTargetLevelCost(tower->getCurrentStarLevel() + 1)));
  }
}

// A tower may be in towerList() without being in sceneTowerList(); only the latter counts as
// placed here. The test is by identity, not by warrior id.
bool QXSceneHud::isPlaced(const QXTower& tower) const {
  const auto& placed = scene_.sceneTowerList();
  return std::any_of(placed.begin(), placed.end(), [&](const auto& t) { return t.get() == &tower; });
}

// Each visible entry is first reset to no arrow and level frame 1, then built up as far as its
// tower allows, so nothing of the previous state has to be undone. This also runs as the scene's
// enabledTowerList hook, so it must cope with towers that have gone since the list was built.
void QXSceneHud::enabledTowerList() {
  updateWarriorCircle();
  Group* list = part("mc_bottom.mc_towerList");
  if (list == nullptr) return;
  for (int i = 0; i < static_cast<int>(listTowers_.size()); ++i) {
    auto* entry = child<Group>(list, "mc_tower_" + std::to_string(i));
    if (entry == nullptr || !entry->visible()) continue;
    auto* arrow = child<Group>(entry, "mc_arrow");
    auto* levelUp = child<Clip>(arrow, "mc_level_up");
    auto* upgrade = child<Clip>(arrow, "mc_upgrade_circle");
    show(arrow, false);
    if (arrow) arrow->setMouseEnabled(false);
    auto* level = child<Clip>(entry, "mc_level");
    if (level) level->gotoAndStop("frame_1");
    const auto tower = listTowers_[i].lock();
    if (!tower) continue;
    auto* button = child<Button>(entry, "btn_tower");
    if (button) button->setEnabled(true);
    // A tower not yet placed keeps the reset look with its button enabled; star level, price and
    // arrow are refreshed only once it is placed.
    if (!isPlaced(*tower)) continue;
    show(arrow, true);
    playAll(levelUp, true);
    playAll(upgrade, true);
    if (level) level->gotoAndStop("frame_" + std::to_string(tower->getCurrentStarLevel()));
    bool enabled = false;
    // At the top star there is no next price, so the text becomes "MAX" and enabled stays false,
    // which gives the entry the same disabled look as one the player cannot afford.
    if (tower->getCurrentStarLevel() >= MAX_STAR_LEVEL) {
      setHtml(entry, "txt_food_cost", red("MAX"));
    } else {
      const std::int32_t cost = tower->getUpToTargetLevelCost(tower->getCurrentStarLevel() + 1);
      enabled = scene_.fightPower() >= cost;
      if (enabled) setText(entry, "txt_food_cost", std::to_string(cost));
      else setHtml(entry, "txt_food_cost", red(std::to_string(cost)));
      if (enabled && arrow) arrow->setFilters({});
    }
    if (button) button->setEnabled(enabled);
    show(child<Node>(entry, "mc_enabled"), !enabled);
    if (!enabled) {
      playAll(levelUp, false);
      playAll(upgrade, false);
      show(arrow, false);
    }
  }
}

// Finds the first visible entry whose tower has this warrior id. With several copies of a warrior
// in the list, the one with the lowest index is returned; with none, the result is null.
Clip* QXSceneHud::getTowerClip(std::int32_t warriorId) const {
  Group* list = part("mc_bottom.mc_towerList");
  for (int i = 0; list && i < static_cast<int>(listTowers_.size()); ++i) {
    auto* entry = dynamic_cast<Clip*>(list->childByName("mc_tower_" + std::to_string(i)));
    const auto tower = listTowers_[i].lock();
    if (entry && entry->visible() && tower && tower->getBattleWarriorInfo() &&
        tower->getBattleWarriorInfo()->warriorID() == warriorId)
      return entry;
  }
  return nullptr;
}

// --- tower parts and range circle ---

void QXSceneHud::showTowerCompoments(QXTower& tower) {
  const auto& record = tower.getBattleWarriorInfo();
  if (!record || !record->mouseEnabled()) return;
  // One set of parts serves all towers. It is built at the first request and afterwards only
  // moved, and compomentsTower_ records which tower it stands at.
  if (!towerCompoments_) {
    towerCompoments_ = BattleClips::vector("TowerCompoments");
    if (!towerCompoments_) return;
    towerCompoments_->setMouseEnabled(false);
    scene_.addChild(towerCompoments_);
  }
  const auto gravity = tower.getGravityPoint(true);
  const auto head = tower.getHeadPoint(true);
  const auto centre = tower.getCenterPoint(true);
  auto* remove = child<Clip>(towerCompoments_.get(), "mc_remove");
  auto* levelUp = child<Clip>(towerCompoments_.get(), "mc_levelUp");
  // Both parts are shown with the tower: their buttons are the only way to the
  // star-up cost, the refund and their tips (hidden, nothing could reach them).
  if (remove) {
    // Centred on the tower's gravity point and half its own height below it: a part 40 wide and 20
    // high at gravity point (300, 200) goes to (280, 210).
    remove->setPosition(gravity.x - runtime::cutInt32(remove->width() / 2), gravity.y + runtime::cutInt32(remove->height() / 2));
    setText(remove, "txt_removeFood", std::to_string(tower.getTowerRemoveReturnFood()));
    if (auto* text = child<Node>(remove, "txt_removeFood")) text->setMouseEnabled(false);
  }
  if (levelUp) {
    levelUp->setPosition(head.x - runtime::cutInt32(levelUp->width() / 2), head.y - levelUp->height());
    levelUp->setMouseEnabled(false);
  }
  const bool trials = scene_.isTrialsFight();
  // Full level-up and move are offered only in trials fights, 80 to the left and 50 to the right
  // of the tower's centre. In other fights both buttons are hidden, which matters because the
  // parts are shared and reused.
  for (const auto& [name, dx] : {std::pair<const char*, double>{"btn_towerFullLevelUp", -80}, {"btn_moveTower", 50}}) {
    auto* button = child<Node>(towerCompoments_.get(), name);
    if (button == nullptr) continue;
    button->setVisible(trials);
    if (trials) button->setPosition(centre.x + dx, centre.y - runtime::cutInt32(button->height() / 2));
  }
  towerCompoments_->setVisible(true);
  // Must come before the call below, which finds its tower through compomentsTower_; otherwise the
  // button would show the price of the tower selected before.
  compomentsTower_ = std::static_pointer_cast<QXTower>(tower.shared_from_this());
  updateTowerStarLevelUpButton();
}

void QXSceneHud::updateTowerStarLevelUpButton() {
  QXTower* tower = getCurrentClickTower();
  // compomentsTower_ is set only after towerCompoments_ exists, so a live tower here means the
  // parts can be searched.
  auto* levelUp = tower ? child<Clip>(towerCompoments_.get(), "mc_levelUp") : nullptr;
  if (!levelUp) return;
  if (tower->isMaxLevel()) {
    levelUp->gotoAndStop("frame_maxLevel");
    return;
  }
  const std::int32_t next = tower->getCurrentStarLevel() + 1;
  levelUp->gotoAndStop("frame_levelUp");
  setText(levelUp, "txt_starLevelUpFood", std::to_string(tower->getUpToTargetLevelCost(next)));
  if (auto* text = child<Node>(levelUp, "txt_starLevelUpFood")) text->setMouseEnabled(false);
  QXGlobalFunction::enabledButton(child<Node>(levelUp, "btn_starLevelUp"), scene_.canTowerStarLevelUp(tower, next));
}

void QXSceneHud::showObstacleRemoveButton(const QXObstacle& obstacle) {
  if (!obstacleRemoveButton_) {
    obstacleRemoveButton_ = BattleClips::vector("DeleteObstacleButton");
    if (!obstacleRemoveButton_) return;
    obstacleRemoveButton_->setName("mc_removeObstacle");
    obstacleRemoveButton_->setHandCursor(true);
    obstacleRemoveButton_->setMouseChildren(false);
    scene_.addChild(obstacleRemoveButton_);
  }
  obstacleRemoveButton_->setVisible(true);
  // Centred over the obstacle with its lower edge on the obstacle's top: an obstacle at x 100 that
  // is 80 wide puts a button 40 wide at x 120.
  obstacleRemoveButton_->setPosition(
      obstacle.x() + runtime::cutInt32((obstacle.width() - obstacleRemoveButton_->width()) / 2),
      obstacle.y() - obstacleRemoveButton_->height());
}

void QXSceneHud::hideObstacleRemoveButton() {
  if (obstacleRemoveButton_) obstacleRemoveButton_->setVisible(false);
}

// Climbs from the node through its parents, so a hit on any descendant of the tower parts or of
// the obstacle button counts. A control not yet created is null and matches nothing, since the
// loop ends before node becomes null.
bool QXSceneHud::holdsSceneControl(const Node* node) const {
  for (; node != nullptr; node = node->parent())
    if (node == towerCompoments_.get() || node == obstacleRemoveButton_.get()) return true;
  return false;
}

void QXSceneHud::hideTowerCompoments(QXTower& tower) {
  // The parts may already stand at another tower; a late hide for the former one must not take
  // them away. compomentsTower_ is kept, so getCurrentClickTower still names the tower after its
  // parts are hidden.
  if (towerCompoments_ && compomentsTower_.lock().get() == &tower) towerCompoments_->setVisible(false);
}

std::shared_ptr<QXTower> QXSceneHud::bottomListTower(int index) const {
  return index >= 0 && index < static_cast<int>(listTowers_.size()) ? listTowers_[index].lock() : nullptr;
}

// The temporary lock ends with this call, so the pointer is good only while something else owns
// the tower. Use it at once and do not store it.
QXTower* QXSceneHud::getCurrentClickTower() const { return compomentsTower_.lock().get(); }

void QXSceneHud::showTowerShootRange(QXTower& tower) {
  if (!shootRange_) {
    shootRange_ = BattleClips::vector("TowerShootRange");
    if (!shootRange_) return;
    shootRange_->setMouseEnabled(false);
    shootRange_->stop();
    // Inserted directly above the object container in the scene's child order, so the circle is
    // drawn over the container's contents but under whatever already stood higher.
    scene_.addChildAt(shootRange_, static_cast<std::size_t>(scene_.childIndex(*scene_.container_) + 1));
  }
  // The range is a radius and the clip is sized by its diameter: a range of 150 gives a circle 300
  // wide and high.
  const double size = 2.0 * tower.getShootRangeViewValue();
  shootRange_->setWidth(size);
  shootRange_->setHeight(size);
  const auto gravity = tower.getGravityPoint(true);
  shootRange_->setPosition(gravity.x - runtime::cutInt32(shootRange_->width() / 2),
                           gravity.y - runtime::cutInt32(shootRange_->height() / 2));
  shootRange_->setVisible(true);
  rangeTower_ = std::static_pointer_cast<QXTower>(tower.shared_from_this());
  shootRange_->gotoAndStop("frame_enable");
  // The previous timer must go before a new one starts, or its completion would hide the circle
  // early for the tower now shown. Each call thus gives the circle its full time again.
  retireRangeTimer();
  shootRangeTimer_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), SHOOT_RANGE_HIDE_TICKS, 1);
  shootRangeTimer_->setTimerComplete([this](QXProxyTimer&) {
    if (shootRange_) shootRange_->setVisible(false);
  });
  shootRangeTimer_->start();
}

void QXSceneHud::retireRangeTimer() {
  if (!shootRangeTimer_) return;
  shootRangeTimer_->destroy();
  // The timer may be the one calling: it goes at the end of the event.
  scene_.retire(shootRangeTimer_);
}

void QXSceneHud::hideTowerShootRange(QXTower& tower) {
  retireRangeTimer();
  if (shootRange_ && rangeTower_.lock().get() == &tower) {
    shootRange_->setVisible(false);
    rangeTower_.reset();
  }
}

// --- information panel and buttons ---

std::string QXSceneHud::shootSpeedText(std::int32_t ms) {
  // Converts milliseconds to seconds and cuts the text to four characters without rounding: 1333
  // becomes 1.333 and is shown as "1.33".
  return runtime::numberToText(ms / 1000.0).substr(0, 4);
}

void QXSceneHud::updateWarriorInfo(QXTower& tower) {
  // Stat changes can be reported for any tower, but the panel belongs to the selected one, so the
  // others are ignored.
  if (!tower.isSelect()) return;
  Clip* panel = fightInfo();
  if (panel == nullptr) return;
  panel->gotoAndStop("frame_warrior_info");
  infoTower_ = std::static_pointer_cast<QXTower>(tower.shared_from_this());
  setText(panel, "txt_warriorAttack", std::to_string(tower.getAttack()));
  setText(panel, "txt_warriorSpeed", shootSpeedText(tower.getShootSpeed()));
  setText(panel, "txt_warriorShootRange", std::to_string(tower.getShootRangeViewValue()));
  const auto& record = tower.getBattleWarriorInfo();
  if (record) {
    // The offset is added after the skin has been resolved: assets id 1203 asks for the picture
    // "warriorsImages_3203".
    showPicture(child<Group>(panel, "loader_warrior"),
                WARRIOR_PICTURES + "_" + std::to_string(assetsIdOf(*record) + INFO_PICTURE_OFFSET));
    const auto row = record->getTemplate();
    // The record's own name comes first, then the template's, and an empty text if neither exists.
    setText(panel, "txt_name", record->warriorName().value_or(row && row->name ? *row->name : ""));
  }
  setText(panel, "txt_level", std::to_string(tower.getCurrentStarLevel()));
  auto* statistics = child<Group>(panel, "mc_damageStatistics");
  show(statistics, scene_.isTestPlatform_);
  if (scene_.isTestPlatform_)
    setText(statistics, "txt_damageStatistics",
            std::to_string(tower.getEffectiveDamageStatisticsValue()) + "/" + std::to_string(tower.getDamageStatisticsValue()));
}

void QXSceneHud::updateObstacleInfo() {
  Clip* panel = fightInfo();
  if (panel == nullptr) return;
  panel->setMouseEnabled(false);
  // Once the panel shows friend help, an obstacle update must not switch it back. The warrior
  // frame is not protected this way, so onUnselect can return from it to the obstacle count.
  if (panel->currentFrameLabel() == "frame_friendHelpInfo") return;
  panel->gotoAndStop("frame_obstacle");
  if (auto* obstacle = child<Group>(panel, "mc_obstacle")) {
    obstacle->setHandCursor(true);
    obstacle->setMouseChildren(false);
  }
  const std::int32_t left = scene_.battleSceneData().currentObstacleNum();
  setText(panel, "txt_obstacleNum", std::to_string(left));
  if (left <= 0) {
    if (auto* animation = child<Clip>(panel, "mc_animation")) {
      animation->stop();
      animation->setVisible(false);
      animation->setMouseEnabled(false);
    }
  }
}

void QXSceneHud::updateFriendHelpInfo() {
  if (Clip* panel = fightInfo()) panel->gotoAndStop("frame_friendHelpInfo");
}

void QXSceneHud::hideStoneBtn() { show(child<Node>(part("mc_bottom"), "btn_stone"), false); }

void QXSceneHud::deleteBtnVisible(bool shown) { show(child<Node>(ui_.get(), "btn_delete"), shown); }

// Decides what replaces the warrior's details: the obstacle count only while obstacles are in use
// and monsters have not begun to appear, friend help otherwise.
void QXSceneHud::onUnselect() {
  if (scene_.startBornMonster || !scene_.battleSceneData().showObstacle) updateFriendHelpInfo();
  else updateObstacleInfo();
}

// --- trials monster tip ---

void QXSceneHud::showTrialsMonsterTip(QXTollgateMonsterTemplate* bornRow, const Node& anchor) {
  Clip* tip = trialsMonsterTip_.get();
  if (bornRow == nullptr || tip == nullptr) return;
  std::vector<std::pair<std::int32_t, int>> groups;  // assets id, count; in order of first appearance
  for (const auto& monster : bornRow->getMonsterTemplates()) {
    if (!monster) continue;
    auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == monster->assets_id; });
    if (found == groups.end()) groups.emplace_back(monster->assets_id, 1);
    else ++found->second;
  }
  // The scene's top child, so that it stands in the scene's coordinates over its marker.
  scene_.addChild(trialsMonsterTip_);
  tip->setVisible(true);
  // The frame is picked by the number of distinct pictures, held between 1 and 4. Monsters with
  // assets ids 7, 7, 9 form two groups, (7, 2) and (9, 1), and use frame_monsterTip_2; six groups
  // use frame 4, and an empty wave uses frame 1.
  tip->gotoAndStop("frame_monsterTip_" + std::to_string(std::clamp(static_cast<int>(groups.size()), 1, 4)));
  // Has to follow setVisible and the frame change: moveTrialsMonsterTip does nothing for a hidden
  // tip, and it places the tip by its current width and height.
  moveTrialsMonsterTip(anchor);
  auto* list = child<Group>(tip, "mc_monsterInfoList");
  for (int i = 0; list && i < QXUiFunction::countNamed(*list, "mc_monsterInfo_"); ++i) {
    auto* entry = child<Group>(list, "mc_monsterInfo_" + std::to_string(i));
    if (entry == nullptr) continue;
    entry->setVisible(i < static_cast<int>(groups.size()));
    if (i >= static_cast<int>(groups.size())) continue;
    showPicture(child<Group>(entry, "mc_loader"), MONSTER_PICTURES + "_" + std::to_string(groups[i].first));
    setText(entry, "txt_count", std::to_string(groups[i].second));
  }
}

void QXSceneHud::moveTrialsMonsterTip(const Node& anchor) {
  Clip* tip = trialsMonsterTip_.get();
  if (tip == nullptr || !tip->visible()) return;
  // The marker's place in the scene (its panel may stand anywhere in it).
  const runtime::display::Point at =
      anchor.parent() ? scene_.globalToLocal(anchor.parent()->localToGlobal({anchor.x(), anchor.y()}))
                      : runtime::display::Point{anchor.x(), anchor.y()};
  // Centres the tip over the marker with its lower edge on the marker's top: a marker at x 200 and
  // 40 wide puts a tip 120 wide at x 160.
  tip->setPosition(at.x - (tip->width() - anchor.width()) / 2, at.y - tip->height());
}

void QXSceneHud::hideTrialsMonsterTip() {
  if (trialsMonsterTip_) trialsMonsterTip_->setVisible(false);
}

// --- disposal ---

void QXSceneHud::removeWarriorInfo() {
  // Takes the pictures out of the circle and the panel and drops the warrior records. With icons_
  // empty, updateWarriorCircle has nothing to visit and circleWarrior answers null until
  // initWarriorCircle runs again.
  Group* circle = part("mc_warrior_circle");
  for (int i = 0; i < WARRIOR_CIRCLE_ICONS; ++i)
    emptyPicture(child<Group>(child<Group>(circle, "mc_warrior_icon_" + std::to_string(i)), "mc_loader"));
  icons_.clear();
  if (Clip* panel = fightInfo()) {
    panel->gotoAndStop("frame_warrior_info");
    emptyPicture(child<Group>(panel, "loader_warrior"));
  }
}

void QXSceneHud::removeBottomWarriors() {
  Group* list = part("mc_bottom.mc_towerList");
  for (int i = 0; list && i < WARRIOR_CIRCLE_ICONS; ++i)
    emptyPicture(child<Group>(child<Group>(list, "mc_tower_" + std::to_string(i)), "loader_icon"));
  listTowers_.clear();
}

// Clearing the names afterwards keeps a second call from handing the same pictures over for
// disposal again.
void QXSceneHud::removeWarriorIcon() {
  BitmapDataFactory::disposeBmdList(warriorPictures_);
  warriorPictures_.clear();
}

// Created on first request and then owned by the scene, so every caller shares the same object and
// its state.
QXSceneHud& QXScene::hud() {
  if (!hud_) hud_ = std::make_unique<QXSceneHud>(*this);
  return *hud_;
}

runtime::display::Clip* QXScene::getBattleUI() { return hud().battleUI(); }
