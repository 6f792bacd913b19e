/*
 * Fills a skin once from data the client already holds: account, recruits, princesses and template
 * tables. initializeView() is the entry; it stores the recruits in warriors_ and then runs the
 * four fill methods, which rely on its checks for a skin and an account. A table lookup may find
 * nothing, and the affected text is then skipped or replaced by a fallback. closeComponent()
 * visits the same picture holders again to release what the fill loaded.
 */
#include "features/account/screens/QXPersionInfoComponent.h"

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/hud/UserInfoBar.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXUserLvlExpTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using SkinParts::quiet;

namespace {
// Filling and closing both loop to this count, so the slots are mc_item_0 and mc_item_1.
constexpr std::size_t kPrincessSlots = 2;

const QXTemplateDataManager* registryOfTables() { return QXTemplateDataManager::instance(); }
}  // namespace

QXPersionInfoComponent::QXPersionInfoComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

std::string QXPersionInfoComponent::progressText(std::int32_t tollgateId) {
  const auto* registry = registryOfTables();
  // The conditional operator binds more loosely than &&, so the lookup runs only when both the
  // registry and its loader exist.
  const auto tollgate = registry && registry->tollgateLoader ? registry->tollgateLoader->getValue(tollgateId) : nullptr;
  if (!tollgate) return {};
  // The registry needs no second test here, because a tollgate has just been found through it;
  // only the chapter loader may still be missing.
  const auto chapter = registry->chapterLoader ? registry->chapterLoader->getValue(tollgate->chapter_id) : nullptr;
  const std::string name = tollgate->name.value_or("");
  constexpr std::string_view kChapterMark = "章";
  const std::size_t mark = name.find(kChapterMark);
  // The cut skips the mark's length in bytes, not one character. In UTF-8, "第一章桃园" has the mark at
  // byte 6 and its size is 3, so the rest starts at byte 9 and is "桃园".
  const std::string rest = mark == std::string::npos ? name : name.substr(mark + kChapterMark.size());
  // A missing chapter row does not discard the text: the rest of the tollgate's name is still
  // returned.
  return (chapter ? chapter->name.value_or("") : std::string()) + rest;
}

std::string QXPersionInfoComponent::titleText(std::int32_t achievementTitleId) {
  const auto* registry = registryOfTables();
  const auto row = registry && registry->achievementLoader ? registry->achievementLoader->getValue(achievementTitleId) : nullptr;
  return row ? row->appellation_name.value_or("") : QXCoreServices::localMessage("noName");
}

void QXPersionInfoComponent::initializeView() {
  QXBaseComponent::initializeView();
  const ManorScreenServices& services = ManorScreenServices::current();
  // The fill methods dereference the skin without testing it again, so this check must stay ahead
  // of them. Without an account the card is neither filled nor positioned.
  if (!mainClip() || services.account == nullptr) return;
  for (std::string_view name : {"txt_name", "mc_vip_lvl", "txt_player_lvl", "loader_player_head", "txt_achievement_name",
                                "txt_userId", "txt_exp", "txt_fight", "txt_trial", "mc_battle_warrior_list", "mc_item_0",
                                "mc_item_1", "txt_arean_rank", "txt_progress", "txt_honour", "txt_get_achievement"})
    quiet(mainClip()->childByName(name));
  // The component keeps shared ownership of the recruits until closing. Without a warrior manager
  // the list stays as it is and the other parts are still filled.
  if (services.warriors) warriors_ = services.warriors->getRecruitList();
  fillBase(*services.account);
  fillWarriors();
  fillPrincesses();
  fillRecord(*services.account);
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]own info " + services.account->userName() + " level " +
                                              std::to_string(services.account->manorLvl) + " warriors " +
                                              std::to_string(warriors_.size()));
}

void QXPersionInfoComponent::fillBase(const QXUserInfo& account) {
  const Group& view = *mainClip();
  SkinParts::setText(view, "txt_name", account.userName());
  // The VIP level becomes part of a frame label: level 3 goes to frame_game_vip_3.
  if (auto* vip = dynamic_cast<Clip*>(view.childByName("mc_vip_lvl")))
    vip->gotoAndStop("frame_game_vip_" + std::to_string(account.vipLvl()));
  SkinParts::setText(view, "txt_player_lvl", std::to_string(account.manorLvl));
  // The stored picture id goes through UserInfoBar::headPicture() first, and the id it returns is
  // the one loaded.
  if (Group* head = group(view, "loader_player_head"))
    BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(
                               QXGlobaldef::WARRIORS_ASSETS_ID, std::to_string(UserInfoBar::headPicture(account.picWarriorId))));
  SkinParts::setBoldHtml(view, "txt_achievement_name", titleText(account.achievementTitleId));
  SkinParts::setText(view, "txt_userId", QXSession::localUserID().value_or(""));
  const auto* registry = registryOfTables();
  // The row is looked up by manor level. An account exp of 120 and a row exp of 500 read
  // "120/500"; without a row the field is not touched.
  if (const auto row = registry && registry->userLvlExpLoader ? registry->userLvlExpLoader->getValue(account.manorLvl) : nullptr)
    SkinParts::setText(view, "txt_exp", std::to_string(account.exp) + "/" + std::to_string(row->exp));
  SkinParts::setText(view, "txt_fight", std::to_string(account.fightCapability()));
}

void QXPersionInfoComponent::fillWarriors() {
  Group* list = group(*mainClip(), "mc_battle_warrior_list");
  if (list == nullptr) return;
  // The loop follows the skin's children, not the recruits. With three recruits, rows 0 to 2 get a
  // head and a level, and later rows take the other branch; recruits beyond the last row are not
  // shown.
  for (std::size_t i = 0; i < list->numChildren(); ++i) {
    Group* row = group(*list, "mc_list_item_" + std::to_string(i));
    // numChildren() counts every child of the list, so an index may have no row of that name.
    if (row == nullptr) continue;
    auto* level = field(*row, "txt_lvl_field");
    if (level) level->setText("");
    Group* head = group(*row, "loader_warrior_head");
    // This bound protects the warriors_[i] accesses below, since the skin may have more rows than
    // there are recruits.
    if (i < warriors_.size()) {
      if (head)
        BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                      std::to_string(warriors_[i]->getAssetsID())));
      if (level) level->setHtmlText("<b>Lv" + std::to_string(warriors_[i]->lvl()) + "</b>");
    } else if (head) {
      UIAssetLoader::load(*head, "");
    }
  }
}

void QXPersionInfoComponent::fillPrincesses() {
  const ManorScreenServices& services = ManorScreenServices::current();
  const auto* registry = registryOfTables();
  for (std::size_t i = 0; i < kPrincessSlots; ++i) {
    Group* slot = group(*mainClip(), "mc_item_" + std::to_string(i));
    Group* head = slot ? group(*slot, "loader_head") : nullptr;
    if (head == nullptr) continue;
    const auto* list = services.princesses ? &services.princesses->getPrincessList() : nullptr;
    // Each link may be missing: the manager, an entry at this index, the table or its row. With
    // one princess, slot 1 gets a null princess and therefore a null row.
    const auto princess = list && i < list->size() ? (*list)[i] : nullptr;
    const auto row = princess && registry && registry->princessLoader ? registry->princessLoader->getValue(princess->princessId())
                                                                      : nullptr;
    // The load is issued even without a row, then with an empty path, so both slots are handled on
    // each fill.
    UIAssetLoader::load(*head, row ? QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID,
                                                                            static_cast<double>(row->assets_id),
                                                                            QXGlobaldef::ASSET_TYPE_GIF)
                                   : std::string());
  }
}

void QXPersionInfoComponent::fillRecord(const QXUserInfo& account) {
  const Group& view = *mainClip();
  SkinParts::setText(view, "txt_arean_rank", std::to_string(account.myRank));
  // An empty progress text is not written, so the field keeps what it had when the tollgate has no
  // row.
  if (const std::string progress = progressText(account.tollgateProgressId); !progress.empty())
    SkinParts::setText(view, "txt_progress", progress);
  SkinParts::setText(view, "txt_honour", "");
}

void QXPersionInfoComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_PERSION_INFO);
  } else if (name == "btn_promote") {
    HudMenu::openScreen("componentTruthTree", "QXTruthTreeComponent");
  } else if (name == "btn_achievement") {
    // The argument array holds the single value 0; QXPlayerDetailComponent opens the same panel
    // with 2.
    HudMenu::openScreen("componentAchievementSystem", "QXAchievementTabPanel",
                        runtime::amf::Value::array({runtime::amf::Value(0)}));
  }
}

void QXPersionInfoComponent::closeComponent() {
  // The pictures are released while the skin can still be reached, before the base class closes
  // the component. If the skin never arrived, only the recruit list is dropped.
  if (const auto& view = mainClip()) {
    if (Group* head = group(*view, "loader_player_head")) BmdLoader::disposeMovie(*head);
    if (Group* list = group(*view, "mc_battle_warrior_list")) {
      for (std::size_t i = 0; i < list->numChildren(); ++i) {
        Group* row = group(*list, "mc_list_item_" + std::to_string(i));
        // Heads loaded through BmdLoader are released through it, while the princess heads below
        // go back through UIAssetLoader, which loaded them.
        if (Group* head = row ? group(*row, "loader_warrior_head") : nullptr) BmdLoader::disposeMovie(*head);
      }
    }
    for (std::size_t i = 0; i < kPrincessSlots; ++i) {
      Group* slot = group(*view, "mc_item_" + std::to_string(i));
      if (Group* head = slot ? group(*slot, "loader_head") : nullptr) UIAssetLoader::load(*head, "");
    }
  }
  warriors_.clear();
  QXBaseComponent::closeComponent();
}
