/*
 * Builds descriptions of tips, each a skin class name with the entries to fill, from template rows
 * and the player's own data; nothing is shown here. Some builders start from another's result and
 * change it, so the order of entries in the base tip matters to them. Where a row or table may be
 * absent, the result is an empty optional, a plainer tip or an empty list, which the caller must
 * expect.
 */
#include "ui/QXToolTipManager.h"

#include "core/QXSession.h"
#include "enum/ItemConst.h"

using runtime::amf::Value;
using Tip = QXToolTipManager::Tip;

namespace {

// May be null, so the users below test both the manager and the loader they need before reading a
// row.
QXTemplateDataManager* rowTables() { return QXTemplateDataManager::instance(); }

std::shared_ptr<QXIslandTemplate> island(std::int32_t id) {
  return rowTables() && rowTables()->islandLoader ? rowTables()->islandLoader->getValue(id) : nullptr;
}

// Consulted by the train and castle tips only; islandTip() gives the same result in a friend's
// manor as at home.
bool inFriendManor() { return QXSession::sceneState() == QXGlobaldef::FRIEND; }

}  // namespace

// A null row gives no tip, so a caller can pass on a lookup result unchecked.
std::optional<Tip> QXToolTipManager::preferenceTip(const QXWarriorPreferTemplate* row) {
  if (row == nullptr) return std::nullopt;
  return itemPictureTip(row->assets_id, orEmpty(row->name));
}

// Fills just the picture and txt_0. Other tips on the same skin also fill txt_1 and txt_2; here
// these children keep whatever the skin holds.
Tip QXToolTipManager::itemPictureTip(std::int32_t assetsId, const std::string& name) {
  return Tip{"Tip_fruit", {picture(QXGlobaldef::ITEM_ASSETS_ID, assetsId), text("txt_0", name)}, 0};
}

Tip QXToolTipManager::recruitPreferenceTip(const QXWarriorPreferTemplate& row) {
  const auto& items = QXUiContext::current().playerItems;
  // The count comes from the player's items and is 0 while those are not available, so the tip can
  // be built at any time.
  const std::int32_t count = items ? items->firstStackNum(ItemConst::ITEM_TYPE_PREFERENCE, row.preference_id) : 0;
  return Tip{"Tip_RecruitPrefer",
             {picture(QXGlobaldef::ITEM_ASSETS_ID, row.assets_id), text("txt_0", orEmpty(row.name)),
              text("txt_1", M("warriorsbeFondOfProduct")), text("txt_3", count)},
             0};
}

Tip QXToolTipManager::soulTip(const QXItemSoulInfoTemplate& row, const std::optional<std::string>& colour) {
  const std::string name = orEmpty(row.name);
  return Tip{"Tip_fruit",
             {picture(QXGlobaldef::ITEM_ASSETS_ID, row.assets_id),
              text("txt_0", colour && !colour->empty() ? font(name, *colour) : name), text("txt_1", M("soul")),
              text("txt_2", orEmpty(row.description))},
             0};
}

// Reuses the soul tip under another skin and adds one line. That skin therefore needs the children
// filled by soulTip() as well as txt_3, and a change to soulTip() shows up here too.
Tip QXToolTipManager::soulDataTip(const QXItemSoulInfoTemplate& row, const std::optional<std::string>& colour) {
  Tip tip = soulTip(row, colour);
  tip.skin = "Tip_soulInfo";
  tip.entries.push_back(text("txt_3", orEmpty(row.warrior_description)));
  return tip;
}

Tip QXToolTipManager::magicCardTip(const QXItemSundryInfoTemplate& row) {
  return Tip{"Tip_fruit",
             {picture(QXGlobaldef::ITEM_ASSETS_ID, row.assets_id), text("txt_0", orEmpty(row.name)),
              text("txt_1", M("props")), text("txt_2", orEmpty(row.description))},
             0};
}

Tip QXToolTipManager::itemSundryInfoTip(const QXItemSundryInfoTemplate& row, const std::string& quality) {
  Tip tip = magicCardTip(row);
  // Index 1 is the name entry of magicCardTip(), after the picture at 0. Reordering the entries
  // there would make this line overwrite a different one.
  tip.entries[1] = text("txt_0", font(orEmpty(row.name), quality));
  return tip;
}

// Has the layout of magicCardTip(), but the picture comes from the decoration assets and the
// second text is the prize label.
Tip QXToolTipManager::lootBaseTip(const QXLootTemplate& row) {
  return Tip{"Tip_fruit",
             {picture(QXGlobaldef::DECORATION_ASSETS_ID, row.assets_id), text("txt_0", orEmpty(row.name)),
              text("txt_1", M("prizeThing")), text("txt_2", orEmpty(row.description))},
             0};
}

Tip QXToolTipManager::achievementTip(const QXAchievementTemplate& row) {
  const auto& achievements = QXUiContext::current().achievements;
  // Without achievement data the progress counts as 0 and the type name stays empty, while the
  // texts from the row are still shown.
  const std::int32_t progress = achievements ? achievements->getAchievementFinishPercentById(row.id) : 0;
  const std::string sortName = achievements ? achievements->getAchievementType(row.sort) : std::string();
  const bool finished = progress == QXGlobaldef::ACHIEVEMENT_FINISH;
  // The finished state selects between two icons of the same row, so the tip must be built anew
  // after progress changes.
  const std::string icon = orEmpty(finished ? row.achievement1_icon : row.achievement2_icon);
  return Tip{"Tip_achievement",
             {QXToolTipData(QXToolTipData::PICTURE,
                            Value(QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ACHIEVEMENT_ASSETS_ID, icon,
                                                                        QXGlobaldef::ASSET_TYPE_GIF)),
                            "loader_pic"),
              text("txt_0", orEmpty(row.name)),
              text("txt_1", row.appellation_is_open == 0 ? M("noTitle") : orEmpty(row.appellation_name)),
              text("txt_2", sortName), text("txt_3", orEmpty(row.description))},
             0};
}

std::optional<Tip> QXToolTipManager::islandTip(std::string_view elementName, std::int32_t count) {
  // 0 stands for "no island": an element name that matches none of the three leaves it at 0 and
  // gives no tip, without a table lookup.
  std::int32_t id = 0;
  if (elementName == "mc_scene_0") id = QXIslandTemplate::LOOT;
  if (elementName == "mc_scene_2") id = QXIslandTemplate::TREE;
  if (elementName == "warrior_home") id = QXIslandTemplate::WARRIOR_HOME;
  const auto row = id != 0 ? island(id) : nullptr;
  if (!row) return std::nullopt;
  // count is used for the warrior home alone, where 3 gives the message followed by "3/5"; the
  // others show the row's summary. The 5 is part of the text here and is not read from the row.
  const std::string second =
      id == QXIslandTemplate::WARRIOR_HOME ? M("workCount") + std::to_string(count) + "/5" : orEmpty(row->summary);
  return Tip{"Tip_Main_Island",
             {text("txt_0", orEmpty(row->name)), text("txt_1", second), text("txt_2", orEmpty(row->description))},
             1000};
}

std::optional<Tip> QXToolTipManager::trainIslandTip(std::int32_t coolSeconds) {
  // In a friend's manor the row is not even looked up, and the null takes the same exit as a
  // missing row.
  const auto row = inFriendManor() ? nullptr : island(QXIslandTemplate::TRAIN);
  if (!row) return std::nullopt;
  Tip tip{"Tip_Train_Island",
          {text("txt_0", orEmpty(row->name)), text("txt_1", orEmpty(row->summary)),
           text("txt_2", orEmpty(row->description))},
          0};
  // With 0 seconds no count-down entry is added, so no timer is started and txt_3 stays as the
  // skin has it.
  if (coolSeconds != 0) tip.entries.push_back(time("txt_3", coolSeconds));
  return tip;
}

std::optional<Tip> QXToolTipManager::castleIslandTip() {
  const auto row = inFriendManor() ? nullptr : island(QXIslandTemplate::CASTLE);
  if (!row) return std::nullopt;
  return Tip{"Tip_Castle_Island",
             {text("txt_0", orEmpty(row->name)), text("txt_1", orEmpty(row->summary)),
              text("txt_2", orEmpty(row->description))},
             0};
}

// The middle child is a count-down, so seconds is the time left and not a moment in time; the two
// texts around it do not change.
Tip QXToolTipManager::downTimeTip(const std::string& title, std::int32_t seconds, const std::string& textValue) {
  return Tip{"Tip_Down_time", {text("txt_0", title), time("txt_1", seconds), text("txt_2", textValue)}, 0};
}

Tip QXToolTipManager::innRoomInfoTip(const InnGuest& guest) {
  // The guest is another player: the name is theirs, not ours to mark up.
  return Tip{"Tip_InnRoomInfo",
             {text("txt_0", QXGlobalFunction::escapeHtml(guest.guestName)), time("txt_2", guest.remainSeconds)},
             0};
}

std::optional<Tip> QXToolTipManager::chapterInfoTip(const QXChapterTemplate& chapter) {
  // No princess id, no table and no row all end in null, and the chapter then gets the skin with
  // its name only.
  const auto princess = chapter.princess_id != 0 && rowTables() && rowTables()->princessLoader
                            ? rowTables()->princessLoader->getValue(chapter.princess_id)
                            : nullptr;
  if (!princess) return Tip{"Tip_ChapterTxtInfo", {text("txt_0", orEmpty(chapter.name))}, 0};
  const std::string id = std::to_string(princess->assets_id);
  // The first two digits of the asset id decide the picture directory: 12345 gives "12", which is
  // compared as text with the known prefixes.
  const std::string prefix = id.substr(0, 2);
  // Stays empty when the prefix belongs to neither group; the picture entry is added even so, with
  // an empty path.
  std::string path;
  if (prefix == QXGlobaldef::WARRIORS_ID_TYPE_1 || prefix == QXGlobaldef::WARRIORS_ID_TYPE_2 ||
      prefix == QXGlobaldef::WARRIORS_ID_TYPE_3) {
    path = QXGlobalFunction::getDirectoryVersion(QXGlobaldef::WARRIORS_ASSETS_ID, id, QXGlobaldef::ASSET_TYPE_GIF);
  } else if (prefix == QXGlobaldef::PRINCESS_ID_TYPE_1 || prefix == QXGlobaldef::PRINCESS_ID_TYPE_2) {
    path = QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID, id, QXGlobaldef::ASSET_TYPE_GIF);
  }
  return Tip{"Tip_ChapterInfo",
             {text("txt_0", orEmpty(chapter.name)), QXToolTipData(QXToolTipData::PICTURE, Value(path), "loader_pic"),
              text("txt_1", M("completeSectionCanMake")), text("txt_2", orEmpty(princess->name))},
             0};
}

Tip QXToolTipManager::princessPositiveSkillTip(const QXPrincessSkillTemplate& row) {
  return Tip{"Tip_PositiveSkill", {text("txt_0", orEmpty(row.skill_name)), text("txt_1", orEmpty(row.skill_description))}, 0};
}

Tip QXToolTipManager::princessSkillTip(const QXPrincessSkillTemplate& row, std::int32_t rank, const std::string& extra) {
  Tip tip{"Tip_NegativeSkill",
          {text("txt_0", orEmpty(row.skill_name)), text("txt_1", M("rank") + ":" + std::to_string(rank)),
           text("txt_2", orEmpty(row.skill_description))},
          0};
  // The extra line is optional: an empty string adds no entry instead of an entry that would blank
  // the child.
  if (!extra.empty()) tip.entries.push_back(text("txt_3", extra));
  return tip;
}

// Scans the whole loot table on each call and keeps its order. The rows are shared with the table,
// not copied, so changing one through the result changes it for everyone. An empty list means
// either no match or no table.
std::vector<std::shared_ptr<QXLootTemplate>> QXToolTipManager::packageRows(std::int32_t packageId) {
  std::vector<std::shared_ptr<QXLootTemplate>> members;
  if (!rowTables() || !rowTables()->lootLoader) return members;
  for (auto& row : rowTables()->lootLoader->getValues())
    if (row->package_id == packageId) members.push_back(row);
  return members;
}

// Returns the first match in table order, should several chapters name the same princess. Pass a
// real id: chapterInfoTip() treats 0 as a chapter without a princess, and 0 would match such a
// chapter here.
std::shared_ptr<QXChapterTemplate> QXToolTipManager::chapterOfPrincess(std::int32_t princessId) {
  if (!rowTables() || !rowTables()->chapterLoader) return nullptr;
  for (auto& row : rowTables()->chapterLoader->getValues())
    if (row->princess_id == princessId) return row;
  return nullptr;
}
