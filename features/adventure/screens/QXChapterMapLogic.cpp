/*
 * Draws one chapter on the story page's panel and turns clicks on it into paging, popups or a
 * request for details. setChapterId swaps the layout and redraws the rest from the template rows,
 * AdventureProgress and the account. drawCustoms stores the row and an enterable flag on each
 * customs clip, and onTollgateClick later reads both back, so a clip must be drawn before it can
 * react. It also sums the medals that drawMedalAward and the medal popup use. The princess arrives
 * asynchronously and is guarded by a load counter.
 */
#include "features/adventure/screens/QXChapterMapLogic.h"

#include <string>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/AdventureProgress.h"
#include "features/adventure/QXAdventureProxy.h"
#include "features/adventure/QXTollgateBaseInfo.h"
#include "features/adventure/screens/AdventureServices.h"
#include "features/adventure/screens/PrincessBitmapClip.h"
#include "features/adventure/screens/PrincessImageMovie.h"
#include "features/adventure/screens/QXStoryAwardsComponent.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/Image.h"
#include "runtime/numbers.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWarriorSkinTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFilterFactory.h"
#include "ui/QXGameUi.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
// The addresses serve as keys, paired with `this`, to tell this object's three bus entries apart;
// the value 0 has no meaning.
const char kClearance = 0, kAwardPanel = 0, kMedalView = 0;
constexpr std::string_view kCustomsPrefix = "mc_tollgate_";
constexpr std::string_view kAlertTitle = "友情提示";
// Where the princess stands inside the award button's mc_princess.
constexpr double kPrincessX = 2, kPrincessY = 2;

// The same text is the class name given to makeObject_ and the node name by which layout() finds
// the result again.
std::string layoutName(std::int32_t chapterId) { return "ConstellationPanel_" + std::to_string(chapterId); }

// A null parent gives null, so lookups can be chained and a missing link at any depth ends as
// null.
Group* groupIn(const Group* parent, std::string_view name) {
  return parent ? dynamic_cast<Group*>(parent->childByName(name)) : nullptr;
}

// The customs clip that holds NODE, or null.
Clip* customsOf(Node* node) {
  // The hit node may be a child deep inside the customs clip, so the search climbs through the
  // parents. The name alone is not enough: the clip must also carry tollgateStatus, which
  // drawCustoms sets, so a clip without a row is passed over.
  for (; node != nullptr; node = node->parent()) {
    if (node->name().rfind(kCustomsPrefix, 0) == 0 && node->property("tollgateStatus") != nullptr)
      return dynamic_cast<Clip*>(node);
  }
  return nullptr;
}

// A missing property and one of another type both read as false, so a clip in an unknown state
// counts as locked.
bool boolProperty(const Node& node, const std::string& key) {
  const std::any* value = node.property(key);
  return value != nullptr && std::any_cast<bool>(value) != nullptr && *std::any_cast<bool>(value);
}
}  // namespace

// A null panel is accepted: both button pointers stay null, and the methods that touch the panel
// test it first. The buttons are raw pointers into the tree that adventurePanel_ holds.
QXChapterMapLogic::QXChapterMapLogic(std::shared_ptr<Clip> panel, MakeObject makeObject)
    : adventurePanel_(std::move(panel)), makeObject_(std::move(makeObject)) {
  if (!adventurePanel_) return;
  mcPreviousBtn_ = dynamic_cast<Clip*>(adventurePanel_->childByName("mc_previousBtn"));
  mcNextBtn_ = dynamic_cast<Clip*>(adventurePanel_->childByName("mc_nextBtn"));
}

// The bus and panel handlers capture `this`, so they go before the members do. A princess load
// still under way finds its counter changed or gone and does nothing.
QXChapterMapLogic::~QXChapterMapLogic() {
  removeCallBacks();
  releasePrincess();
}

void QXChapterMapLogic::registerCallBacks() {
  // An answer whose first argument is not a QXTollgateBaseInfo is ignored, so no popup opens for
  // it.
  bus_.registerFunction(QXGlobaldef::LOOK_RECENT_CLEARANCE_COMPLETE, QXFunctionId{this, &kClearance},
                        [this](const QXFunctionArgs& args) {
                          if (args.holds<QXTollgateBaseInfo>(0)) onRecentClearance(args.get<QXTollgateBaseInfo>(0).toValue());
                        });
  bus_.registerFunction(QXGlobaldef::CLOSE_AWARD_PANEL, QXFunctionId{this, &kAwardPanel},
                        [this](const QXFunctionArgs&) { drawAwardButton(); });
  bus_.registerFunction(QXGlobaldef::REFRESH_MEDAL_AWARD_VIEW, QXFunctionId{this, &kMedalView},
                        [this](const QXFunctionArgs&) { drawMedalAward(); });
  if (!adventurePanel_) return;
  // One listener on the panel serves all customs and buttons, so replacing a chapter's layout
  // needs no new registration.
  clicks_ = adventurePanel_->on(EventType::Click, [this](Event& event) { onClick(event); });
  outs_ = adventurePanel_->on(EventType::MouseOut, [](Event&) { QXToolTip::hide(); });
  overs_ = adventurePanel_->on(EventType::MouseOver, [](Event& event) {
    // The pointer may be over a child such as the medal number, so the parents are searched for
    // the button's name.
    for (Node* node = event.target(); node != nullptr; node = node->parent()) {
      if (node->name() == "mc_medalAward") {
        QXToolTip::showSimpleTextTip(QXCoreServices::localMessage("customsClearanceStarAwards"), false);
        return;
      }
    }
  });
}

void QXChapterMapLogic::removeCallBacks() {
  bus_.close();
  clicks_.reset();
  outs_.reset();
  overs_.reset();
}

// The bus key receives the visibility of this chapter panel, not that of the world map.
void QXChapterMapLogic::setAdventureVisible(bool visible) {
  if (adventurePanel_) adventurePanel_->setVisible(visible);
  QXFunctionManager::instance().executeFunction("changeWorldMapState", visible);
}

// Keeps the two numbers that page() works with; until this has run both are 0 and paging does
// nothing. The buttons are switched off at the ends: at 1/5 the previous one, at 5/5 the next one.
void QXChapterMapLogic::setChapterPageInfo(std::int32_t current, std::int32_t highest) {
  QXGlobalFunction::enableMCButton(mcPreviousBtn_, current > 1);
  QXGlobalFunction::enableMCButton(mcNextBtn_, current < highest);
  if (auto* field = adventurePanel_ ? dynamic_cast<TextBox*>(adventurePanel_->childByName("txt_pageField")) : nullptr)
    field->setText(std::to_string(current) + "/" + std::to_string(highest));
  runtime::trace(runtime::LogLevel::Info, "[ui]chapter page " + std::to_string(current) + "/" + std::to_string(highest));
  pageChapterId_ = current;
  maxChapterId_ = highest;
}

void QXChapterMapLogic::page(int step) {
  // The bounds are tested here because onClick does not look at whether a button is enabled. On
  // page 3 of 3, a step of +1 gives 4, which is above maxChapterId_, and nothing changes.
  const std::int32_t next = pageChapterId_ + step;
  if (next < 1 || next > maxChapterId_) return;
  // The session's chapter has to follow the page, since onTollgateClick takes the chapter for its
  // checks from the session and not from currentChapterId_.
  QXSession::currentChapter() = next;
  setChapterId(next);
  setChapterPageInfo(next, maxChapterId_);
}

// Finds the layout by name from currentChapterId_ on each call, with no stored pointer. It returns
// null when the layout could not be made.
Group* QXChapterMapLogic::layout() const {
  return groupIn(groupIn(adventurePanel_.get(), "mc_singleTollgate"), layoutName(currentChapterId_));
}

Group* QXChapterMapLogic::customsPanel() const { return groupIn(layout(), "mc_tollgatePanel"); }

// A new id replaces the layout, while the id already shown just redraws the buttons and customs in
// place. Ids of 0 or less are ignored.
void QXChapterMapLogic::setChapterId(std::int32_t chapterId) {
  if (chapterId <= 0 || !adventurePanel_) return;
  if (chapterId != currentChapterId_) {
    // Must run before currentChapterId_ changes: dispose finds the old layout by the old id, and
    // with the new one it would leave the old layout in the holder.
    dispose();
    currentChapterId_ = chapterId;
    Group* holder = groupIn(adventurePanel_.get(), "mc_singleTollgate");
    auto made = makeObject_ ? makeObject_(layoutName(chapterId)) : nullptr;
    if (holder != nullptr && made) {
      made->setName(layoutName(chapterId));
      holder->addChild(made);
    } else {
      // The chapter id is kept even without a layout. drawCustoms then finds no panel, so it draws
      // no clip and the medal total stays 0, while the number of customs still comes from the
      // rows.
      runtime::trace(runtime::LogLevel::Warn, "[QXChapterMapLogic]no layout " + layoutName(chapterId));
    }
  }
  if (auto* award = adventurePanel_->childByName("btn_passChapterAward")) award->setHandCursor(true);
  drawAwardButton();
  drawCustoms();
  runtime::trace(runtime::LogLevel::Info, "[ui]chapter " + std::to_string(chapterId) + " medals " +
                                              std::to_string(chapterMedalCount_) + "/" +
                                              std::to_string(curChapterGateNum_ * tollgateMaxMedal));
}

// An award already taken wins over the finished flag: taken with a princess gives
// "frame_disabled_princess" whether or not the chapter is finished.
std::string_view QXChapterMapLogic::awardFrame(bool awardTaken, bool hasPrincess, bool finished) {
  if (awardTaken) return hasPrincess ? "frame_disabled_princess" : "frame_disabled";
  if (hasPrincess) return finished ? "frame_ready_princess" : "frame_normal_princess";
  return finished ? "frame_ready" : "frame_normal";
}

void QXChapterMapLogic::drawAwardButton() {
  auto* button = adventurePanel_ ? dynamic_cast<Clip*>(adventurePanel_->childByName("btn_passChapterAward")) : nullptr;
  if (button == nullptr) return;
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, currentChapterId_);
  // A princess id of 0 means none. An id without a template row is treated the same way, so the
  // frame name and the picture cannot disagree.
  const auto princess = chapter && chapter->princess_id != 0
                            ? tables::lookup(&QXTemplateDataManager::princessLoader, chapter->princess_id)
                            : nullptr;
  // Kept as a member because onClick hands it to the story awards popup; it is as fresh as the
  // last draw of this button.
  isCompleteChapter_ = AdventureProgress::chapterFinished(currentChapterId_);
  isGetAwards_ = AdventureProgress::chapterAwardTaken(currentChapterId_);
  // The frame is set before loadPrincess runs, so mc_princess is looked up in the frame now
  // showing.
  button->gotoAndStop(awardFrame(isGetAwards_, princess != nullptr, isCompleteChapter_));
  button->setMouseEnabled(!isGetAwards_);
  if (princess)
    loadPrincess(*princess, *button);
  else
    releasePrincess();
}

// Starts loading the princess movie and returns; showPrincess runs once it has arrived. Without a
// holder or an address, any princess shown before is removed instead.
void QXChapterMapLogic::loadPrincess(const QXPrincessTemplate& princess, Clip& button) {
  auto* holderNode = button.childByName("mc_princess");
  auto holder = holderNode ? std::dynamic_pointer_cast<Group>(holderNode->shared_from_this()) : nullptr;
  const auto address = PrincessImageMovie::address(princess.assets_id);
  if (!holder || !address) {
    releasePrincess();
    return;
  }
  // Each load takes a new number, and releasePrincess also raises the counter. If load 5 is under
  // way and the user pages on, the counter becomes at least 6 and the answer to load 5 is dropped.
  const int load = ++*princessLoads_;
  // Weak, so the callback can tell that this object is gone: the counter dies with it, and the
  // lock is tested before `this` is used. The holder is watched the same way, without being kept
  // alive.
  std::weak_ptr<int> loads = princessLoads_;
  std::weak_ptr<Group> target = holder;
  const std::int32_t assetsId = princess.assets_id;
  QXAssetClassLoader::load(
      *address,
      [this, loads, load, target, assetsId](std::shared_ptr<Node>, QXAssetClassLoader::LoaderContext space, const std::any*) {
        const auto current = loads.lock();
        const auto shown = target.lock();
        if (!current || *current != load || !shown) return;
        showPrincess(space, assetsId, *shown);
      },
      {}, {}, nullptr,
      [assetsId] {
        // Captures just the id, so this message does not depend on the object still existing.
        runtime::trace(runtime::LogLevel::Warn, "[QXChapterMapLogic]the princess movie " + std::to_string(assetsId) + " did not load");
      });
}

void QXChapterMapLogic::showPrincess(runtime::assets::ClassSpace* space, std::int32_t assetsId, Group& holder) {
  // Removes the former princess and raises the counter, so a second answer to the same load would
  // no longer match.
  releasePrincess();
  holder.removeChildren();
  const std::string className =
      std::string(PRINCESS_STRIP_PREFIX) + "princess_image_" + std::to_string(assetsId) + "_mc_initiativeSkill";
  // The class is sought in the space the load delivered, or in the session's common one when the
  // load brought none.
  runtime::assets::ClassSpace* from = space ? space : QXSession::commonLoaderContext();
  const auto strip = from ? from->picture(className) : nullptr;
  // The holder has already been emptied, so a missing or undecodable strip leaves it blank instead
  // of showing an older princess.
  if (!strip || !runtime::render::ensureDecoded(*strip)) {
    runtime::trace(runtime::LogLevel::Warn, "[QXChapterMapLogic]no class " + className);
    return;
  }
  bitmapClip_ = std::make_shared<PrincessBitmapClip>(QXCoreServices::loop(), strip);
  bitmapClip_->setPosition(kPrincessX, kPrincessY);
  bitmapClip_->setMouseEnabled(false);
  holder.addChild(bitmapClip_);
  bitmapClip_->play();
  runtime::trace(runtime::LogLevel::Info, "[ui]chapter award princess " + std::to_string(assetsId));
}

// Stops and frees the princess on show and drops any load still running.
void QXChapterMapLogic::releasePrincess() {
  // Raised before the early return, so a load still under way is cancelled even when no princess
  // is on show yet.
  ++*princessLoads_;
  if (!bitmapClip_) return;
  bitmapClip_->stop();
  bitmapClip_->disponse();
  // The parent holds its own reference to the clip, so resetting bitmapClip_ alone would leave it
  // in the tree.
  if (Group* holder = dynamic_cast<Group*>(bitmapClip_->parent())) holder->removeChild(*bitmapClip_);
  bitmapClip_.reset();
}

// Rebuilds the row list, the customs count and the medal total from scratch, so repeated draws do
// not add up. gateTempList_ stays filled afterwards because dispose uses it to find the clips.
void QXChapterMapLogic::drawCustoms() {
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, currentChapterId_);
  gateTempList_ = chapter ? chapter->getCustomsIdList() : std::vector<std::shared_ptr<QXTollgateTemplate>>{};
  curChapterGateNum_ = static_cast<std::int32_t>(gateTempList_.size());
  chapterMedalCount_ = 0;
  Group* panel = customsPanel();
  // Limits the rows handled to the panel's number of children. Clips are still found by customs
  // id, not by position, so a row without its clip is skipped and adds no medals.
  const std::size_t shown = panel ? std::min(panel->numChildren(), gateTempList_.size()) : 0;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto& row = gateTempList_[i];
    const std::int32_t u = row->customs_id;
    auto* customs = dynamic_cast<Clip*>(panel->childByName(std::string(kCustomsPrefix) + std::to_string(u)));
    if (customs == nullptr) continue;
    const bool passed = AdventureProgress::customsPassed(u);
    const std::int32_t small = AdventureProgress::passedSubTollgates(u);
    // Stored as a shared_ptr to the row; onTollgateClick casts to exactly that type, so a change
    // here must be made there too.
    customs->setProperty("tollgate", row);
    customs->setProperty("smallTollgates", small);
    customs->setProperty("tollgateStatus", passed);
    customs->setHandCursor(true);
    // Rows of this type get no frame, warrior or medals here; their status stays equal to passed.
    if (row->type == MULTI_PLAYER_TOLLGATE_FLAG) continue;
    std::int32_t warriorId = row->warrior_id;
    // A row without a warrior borrows the one of the tollgate four ids further on: for tollgate_id
    // 101 it is the warrior of 105. If that has none either, the plain button is shown.
    if (warriorId == 0) {
      if (const auto fifth = tables::lookup(&QXTemplateDataManager::tollgateLoader, row->tollgate_id + 4))
        warriorId = fifth->warrior_id;
    }
    const std::string ending = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId) ? "_get_warrior" : "";
    // need_pre_tollgate_id is used just as a yes/no flag. When it is not 0, the customs with the
    // id one lower must be passed: customs 12 opens once 11 is passed.
    const bool open = !passed && (row->need_pre_tollgate_id == 0 || AdventureProgress::customsPassed(u - 1));
    if (passed) {
      customs->gotoAndStop(std::string_view("frame_pass" + ending));
      QXGlobalFunction::stopClips(customs);
    } else if (open) {
      // Overwrites the false stored above, since tollgateStatus really means "may be entered":
      // true for passed and open customs, false for locked ones.
      customs->setProperty("tollgateStatus", true);
      customs->gotoAndStop(std::string_view("frame_battle" + ending));
    } else {
      customs->gotoAndStop(std::string_view("frame_no_pass" + ending));
    }
    // Grey falls on locked customs alone, meaning neither passed nor open.
    drawWarrior(*customs, warriorId, !passed && !open);
    const std::int32_t medal = QXGlobalFunction::getTollgateMedal(small, row->differentiate_id.value_or(""));
    if (auto* medals = dynamic_cast<Clip*>(customs->childByName("mc_medalInfo")))
      medals->gotoAndStop(std::string_view("frame_medal" + std::to_string(medal)));
    chapterMedalCount_ += medal;
  }
  // Has to follow the loop, as the button's text shows the finished total.
  drawMedalAward();
}

// Switches a customs between two looks that exclude each other: the warrior's head when the
// warrior has a row, the plain button otherwise.
void QXChapterMapLogic::drawWarrior(Clip& customs, std::int32_t warriorId, bool grey) {
  auto* holderNode = customs.childByName("loader_warrior_head");
  auto holder = holderNode ? std::dynamic_pointer_cast<Group>(holderNode->shared_from_this()) : nullptr;
  Node* plain = customs.childByName("btn_tollgate");
  if (!holder) return;
  // The head is decoration: with the mouse off for it and its children, it does not become the
  // target of a click on the customs.
  holder->setMouseEnabled(false);
  holder->setMouseChildren(false);
  if (!tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId)) {
    holder->setVisible(false);
    // An earlier draw may have left an animation in the holder; hiding it would not remove that.
    QXGlobalFunction::removeAnimation(*holder);
    if (plain != nullptr) plain->setVisible(true);
    return;
  }
  holder->setVisible(true);
  if (plain != nullptr) plain->setVisible(false);
  if (const auto skin = QXGlobalFunction::getDefaultWarriorSkinTemplate(warriorId))
    QXGlobalFunction::loadWarriorImageAnimation(holder, skin->assets_id);
  // Set in both cases because the clip is reused: a customs that was locked and has since opened
  // must lose its grey filter.
  holder->setFilters(grey ? std::vector<runtime::display::Filter>{QXFilterFactory::DeepGray()}
                          : std::vector<runtime::display::Filter>{});
}

// Writes the total against the most possible and lights the button when a tier can be claimed.
// With six customs and medals of 3, 2 and 0 so far, the text is "5/18". Without an account the
// button stays normal.
void QXChapterMapLogic::drawMedalAward() {
  auto* button = adventurePanel_ ? dynamic_cast<Clip*>(adventurePanel_->childByName("mc_medalAward")) : nullptr;
  if (button == nullptr) return;
  if (auto* field = dynamic_cast<TextBox*>(button->childByName("txt_medalNum")))
    field->setText(std::to_string(chapterMedalCount_) + "/" + std::to_string(curChapterGateNum_ * tollgateMaxMedal));
  bool ready = false;
  const QXUserInfo* account = AdventureServices::current().account;
  if (account != nullptr && account->chapterAwardStateList.isArray()) {
    const Value& states = account->chapterAwardStateList;
    for (std::int32_t i = 0; i < maxMedalAwardNum; ++i) {
      // The states lie in one flat list, three per chapter, so chapter 2 uses indexes 3 to 5. For
      // chapter 0 the product is negative and turns huge in the cast, which is why the id is
      // tested before the list is read. State 1 means ready to claim.
      const auto at = static_cast<std::size_t>((currentChapterId_ - 1) * maxMedalAwardNum + i);
      if (currentChapterId_ > 0 && at < states.size() && states[at].toInt() == 1) ready = true;
    }
  }
  button->gotoAndStop(std::string_view(ready ? "frame_finish" : "frame_normal"));
}

// Climbs from the hit node to the panel and takes the first button it meets; customs are tried
// last.
void QXChapterMapLogic::onClick(Event& event) {
  Node* target = event.target();
  if (target == nullptr) return;
  for (Node* node = target; node != nullptr && node != adventurePanel_.get(); node = node->parent()) {
    const std::string& name = node->name();
    if (node == mcNextBtn_) return page(+1);
    if (node == mcPreviousBtn_) return page(-1);
    if (name == "btn_back_to_world") {
      chapterMedalCount_ = 0;
      QXFunctionManager::instance().executeFunction(SHOW_WORLD_MAP);
      return;
    }
    if (name == "btn_passChapterAward") {
      QXStoryAwardsComponent::open(currentChapterId_, isCompleteChapter_);
      return;
    }
    if (name == "mc_medalAward") {
      // The popup receives the chapter id first and the medal total second;
      // QXChapterMedalAwardComponent reads just the first.
      QXCoreServices::ui().openComponent(ComponentType::COMPONENT_CHAPTER_AWARD, "QXChapterMedalAwardComponent",
                                         Value::array({currentChapterId_, chapterMedalCount_}), true, "parent");
      return;
    }
  }
  if (Clip* customs = customsOf(target)) onTollgateClick(*customs);
}

void QXChapterMapLogic::onTollgateClick(Clip& customs) {
  if (!boolProperty(customs, "tollgateStatus")) {
    runtime::trace(runtime::LogLevel::Info, "[ui]customs " + customs.name() + " locked");
    return;
  }
  const std::any* held = customs.property("tollgate");
  // The pointer form of any_cast gives null for another type instead of throwing, so an unexpected
  // property ends the click quietly.
  const auto* rowHolder = held ? std::any_cast<std::shared_ptr<QXTollgateTemplate>>(held) : nullptr;
  if (rowHolder == nullptr || !*rowHolder) return;
  const QXTollgateTemplate& row = **rowHolder;
  const std::int32_t chapter = QXSession::currentChapter();
  const AdventureServices& services = AdventureServices::current();
  // A missing service counts differently in the two checks: without chapterOpen the chapter is
  // taken as closed, without chapterUpdate as having nothing to download.
  if (!services.chapterOpen || !services.chapterOpen(chapter)) {
    QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, std::string(kAlertTitle), "本章暂未开放，请进行游戏中其他活动！");
    return;
  }
  if (const std::optional<double> size = services.chapterUpdate ? services.chapterUpdate(chapter) : std::nullopt) {
    // The alert may be answered after this object has gone, so its callback holds a weak panel and
    // the chapter number, not `this`, and fetches the services anew.
    std::weak_ptr<Clip> panel = adventurePanel_;
    QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, std::string(kAlertTitle),
                           "您需要下载本章相关资源才能继续游戏！(共" + runtime::numberToText(*size) + "M)",
                           [panel, chapter](int code) {
                             const auto& load = AdventureServices::current().loadChapterResource;
                             if (code != QXAlert::YES || !load) return;
                             // The adventure main screen's skin, three levels above the chapter panel.
                             Node* up = panel.lock().get();
                             // Stops early if the tree has fewer levels; the loader then gets a
                             // null group.
                             for (int i = 0; i < 3 && up != nullptr; ++i) up = up->parent();
                             Group* group = up ? up->asGroup() : nullptr;
                             load(chapter, group ? std::dynamic_pointer_cast<Group>(group->shared_from_this()) : nullptr);
                           });
    return;
  }
  const QXUserInfo* account = AdventureServices::current().account;
  // When energy is short and the cool-down runs as well, the energy message wins. fightCoolStatus
  // is true when a fight is allowed. Without an account this check and the level check are
  // skipped.
  if (account != nullptr && (account->energy < QXGlobaldef::FIGHT_ENERGY_NUMBER || !account->fightCoolStatus)) {
    QXScrollMessage::normal(QXCoreServices::localMessage(
        account->energy < QXGlobaldef::FIGHT_ENERGY_NUMBER ? "increaseEnergyValue" : "coolingTimeReset"));
    return;
  }
  // An equal level is enough: for a row of level 20, manor level 19 is stopped and 20 goes on.
  if (account != nullptr && account->manorLvl < row.level) {
    const std::string level = std::to_string(row.level);
    QXScrollMessage::warn(QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("needLevel"), {&level, 1}));
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]customs " + std::to_string(row.customs_id) + " asks its details");
  if (QXAdventureProxy* proxy = AdventureServices::current().proxy) proxy->lootRecentClearance(row.customs_id);
}

void QXChapterMapLogic::onRecentClearance(const Value& record) {
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_TOLLGATE_INFO, "QXTollgateInfoComponent",
                                     Value::array({record}), true, "parent");
}

// Takes the chapter off the panel but leaves the bus entries and listeners, which belong to
// removeCallBacks. Animations are removed while the layout is still attached and gateTempList_
// still filled, since both are needed to find the holders.
void QXChapterMapLogic::dispose() {
  if (Group* shown = layout()) {
    if (Group* panel = customsPanel()) {
      for (const auto& row : gateTempList_) {
        auto* customs = dynamic_cast<Group*>(panel->childByName(std::string(kCustomsPrefix) + std::to_string(row->customs_id)));
        if (auto* holder = customs ? dynamic_cast<Group*>(customs->childByName("loader_warrior_head")) : nullptr)
          QXGlobalFunction::removeAnimation(*holder);
      }
    }
    if (Group* holder = groupIn(adventurePanel_.get(), "mc_singleTollgate")) holder->removeChild(*shown);
  }
  // Outside the block above, so the princess and any running load also end when there was no
  // layout.
  releasePrincess();
  chapterMedalCount_ = 0;
  gateTempList_.clear();
}
