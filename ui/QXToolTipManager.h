#pragma once
// The builders of the game's tooltips. Each reads a table row or a record,
// makes the entries of one skin of the tooltip movie (or the lines of a text
// tip) and hands them to QXToolTip, following the pointer. Screens call a
// builder when the pointer enters a control and hide() when it leaves.
//
// Every builder comes as a pair: `xxxTip(...)` makes the tip (nothing when
// there is nothing to show) and `showXxxTip(...)` shows it. The builders of
// records that live in higher layers (loots, warriors, princesses,
// equipment pieces, towers) are templates over the record type; they read
// the record's fields by their documented names, so the feature layers call
// them with their own records.
//
// Names and texts that come from other players are escaped before they go
// into the tip's HTML.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/IUserInfoSource.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXIslandTemplate.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/IUiPlayerItems.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiContext.h"

class QXToolTipManager {
 public:
  using Entries = QXToolTip::Entries;
  using Lines = std::vector<std::string>;

  // One skin tip: the skin class, its entries in order, a delay in ms.
  struct Tip {
    std::string skin;
    Entries entries;
    int delay = 0;
  };

  // A guest of the inn, as the manor keeps it.
  struct InnGuest {
    std::string guestName;     // another player's name
    std::int32_t remainSeconds = 0;  // of the guest's cool-down
  };

  static void show(const Tip& tip) { QXToolTip::show(tip.skin, tip.entries, false, std::nullopt, tip.delay); }
  static void show(const Lines& lines) { QXToolTip::showTextTip(lines, false); }
  static void hide() { QXToolTip::hide(); }

  // Items, achievements, the manor.
  static std::optional<Tip> preferenceTip(const QXWarriorPreferTemplate* row);
  // "Tip_fruit" with an item picture of "itemImages" and a name: a preference's, or a sundry item's.
  static Tip itemPictureTip(std::int32_t assetsId, const std::string& name);
  // The count is the player's first warehouse stack of the preference (0 without one).
  static Tip recruitPreferenceTip(const QXWarriorPreferTemplate& row);
  static Tip soulTip(const QXItemSoulInfoTemplate& row, const std::optional<std::string>& colour = std::nullopt);
  static Tip soulDataTip(const QXItemSoulInfoTemplate& row, const std::optional<std::string>& colour = std::nullopt);
  static Tip magicCardTip(const QXItemSundryInfoTemplate& row);
  static Tip itemSundryInfoTip(const QXItemSundryInfoTemplate& row, const std::string& quality);
  static Tip lootBaseTip(const QXLootTemplate& row);
  // The player's progress picks the icon; the row's sort gives the category name.
  static Tip achievementTip(const QXAchievementTemplate& row);
  static std::optional<Tip> islandTip(std::string_view elementName, std::int32_t count = 0);
  // `coolSeconds`: the remaining arena cool-down of the player.
  static std::optional<Tip> trainIslandTip(std::int32_t coolSeconds);
  static std::optional<Tip> castleIslandTip();
  static void showTrainIslandTip() { showIf(trainIslandTip(localArenaCoolSeconds())); }
  static Tip downTimeTip(const std::string& title, std::int32_t seconds, const std::string& text);
  static Tip innRoomInfoTip(const InnGuest& guest);

  // Chapters and skills.
  static std::optional<Tip> chapterInfoTip(const QXChapterTemplate& chapter);
  static Tip princessPositiveSkillTip(const QXPrincessSkillTemplate& row);
  static Tip princessSkillTip(const QXPrincessSkillTemplate& row, std::int32_t rank, const std::string& extra = "");
  static Tip fightMonsterTip() { return {"Tip_FightMonster", {}, 0}; }
  // These show nothing, as designed.
  static void showTollgateTip(const QXTollgateTemplate*) {}
  static void showFruitJuiceTip() {}
  static void showMonsterTip() {}

  static void showPreferenceTip(const QXWarriorPreferTemplate* row) { showIf(preferenceTip(row)); }
  static void showPreferenceTip(const QXItemSundryInfoTemplate& row) {
    show(itemPictureTip(row.assets_id, row.name.value_or("")));
  }
  static void showSoulTip(const QXItemSoulInfoTemplate& row, const std::optional<std::string>& c = std::nullopt) {
    show(soulTip(row, c));
  }
  static void showSoulDataTip(const QXItemSoulInfoTemplate& row, const std::optional<std::string>& c = std::nullopt) {
    show(soulDataTip(row, c));
  }
  static void showRecruitPreferenceTip(const QXWarriorPreferTemplate& row) { show(recruitPreferenceTip(row)); }
  static void showMagicCardTip(const QXItemSundryInfoTemplate& row) { show(magicCardTip(row)); }
  static void showAchievementTip(const QXAchievementTemplate& row) { show(achievementTip(row)); }
  static void showLootBaseTip(const QXLootTemplate& row) { show(lootBaseTip(row)); }
  static void showIslandTip(std::string_view elementName, std::int32_t count = 0) {
    showIf(islandTip(elementName, count));
  }
  static void showCastleIslandTip() { showIf(castleIslandTip()); }
  static void showDownTimeTip(const std::string& title, std::int32_t seconds, const std::string& text) {
    show(downTimeTip(title, seconds, text));
  }
  static void showInnRoomInfoTip(const InnGuest& guest) { show(innRoomInfoTip(guest)); }
  static void showChapterInfoTip(const QXChapterTemplate& chapter) { showIf(chapterInfoTip(chapter)); }
  static void showPrincessPositiveSkillTip(const QXPrincessSkillTemplate& row) { show(princessPositiveSkillTip(row)); }
  static void showPrincessSkillTip(const QXPrincessSkillTemplate& row, std::int32_t rank, const std::string& extra = "") {
    show(princessSkillTip(row, rank, extra));
  }
  static void showFightMonsterTip() { show(fightMonsterTip()); }

  // ---- Records of higher layers ----

  // A loot (`lvl`, `star`, `getTemplate`, the five strengths). `manorLvl`
  // and `userLoots` are the local player's, also for another player's loot.
  // More than three strengths: the first three pairs are shown (the skin
  // holds three), with a warning.
  template <class Loot>
  static std::optional<Tip> lootInfoTip(const Loot& loot, bool packageLoot, std::int32_t manorLvl,
                                        std::span<const QXAltarLoot> userLoots);
  // A warrior (`getTemplate`, `getAssetsID`, the potentials, the app* totals,
  // `skillTemplate`, `equipList`); `manorLvl` is the local player's.
  template <class Warrior>
  static std::optional<Tip> warriorTip(const Warrior& warrior, std::int32_t manorLvl);
  // A battle warrior of the running battle, with the numbers of the side of
  // `userId` (the local player's); its own level, not the manor's, turns the
  // level red.
  template <class BattleWarrior>
  static std::optional<Tip> battleWarriorTip(const BattleWarrior& warrior, std::string_view userId);
  // A princess (`princessId`, `lvl`, `getTemplate`, the skill rows and points).
  template <class Princess>
  static std::optional<Tip> princessTip(const Princess& princess);
  // An equipment piece (`baseData`, `lvl`, the six values, `soulList`, `totalCost`).
  template <class Piece>
  static Lines equipTip(const Piece& piece);
  // A tower in battle (`getBattleWarriorInfo`, the star level, costs and
  // attacks); the name is that of its battle warrior's row.
  template <class Tower>
  static Lines towerStarLevelTip(const Tower* tower);

  // The shows of the record builders; the manor level is the local player's.
  template <class Warrior>
  static void showWarriorTip(const Warrior& warrior) {
    showIf(warriorTip(warrior, localManorLvl()));
  }
  template <class Loot>
  static void showLootInfoTip(const Loot& loot, bool packageLoot = true) {
    showIf(lootInfoTip(loot, packageLoot, localManorLvl(), localLoots()));
  }
  // A battle warrior of the running battle, with the local player's numbers;
  // the fight data is not read.
  template <class BattleWarrior, class FightData>
  static void showBattleWarriorTip(const BattleWarrior& warrior, const FightData& /*fightData*/) {
    showIf(battleWarriorTip(warrior, QXSession::localUserID().value_or("")));
  }
  // A record tagged by its `type`: a loot ("QXLootInfo") shows its package
  // tip; any other record shows nothing.
  template <class Record>
  static void showCommonDecoTip(const Record& record) {
    if constexpr (requires { record.getTemplate()->package_id; }) {
      if (record.type == LOOT_RECORD_TYPE) showLootInfoTip(record, true);
    }
  }
  static constexpr std::string_view LOOT_RECORD_TYPE = "QXLootInfo";
  template <class Princess>
  static void showPrincessTip(const Princess& princess) {
    showIf(princessTip(princess));
  }
  template <class Piece>
  static void showEquipTip(const Piece& piece) {
    showLines(equipTip(piece));
  }
  // Nothing without a tower: the tip on show stays.
  template <class Tower>
  static void showTowerStarLevelTip(const Tower* tower) {
    showLines(towerStarLevelTip(tower));
  }

  // ---- Pieces the builders share ----
  static QXToolTipData text(std::string child, runtime::amf::Value value) {
    return QXToolTipData(QXToolTipData::TEXT, std::move(value), std::move(child));
  }
  static QXToolTipData picture(std::string_view directory, double assetId) {
    return QXToolTipData(QXToolTipData::PICTURE,
                         runtime::amf::Value(QXGlobalFunction::getDirectoryVersion(directory, assetId,
                                                                                   QXGlobaldef::ASSET_TYPE_GIF)),
                         "loader_pic");
  }
  static QXToolTipData time(std::string child, std::int32_t seconds) {
    return QXToolTipData(QXToolTipData::TIME,
                         runtime::amf::Value::object({{"time", seconds}, {"format", std::string("hh:mm:ss")}}),
                         std::move(child));
  }
  static std::string font(const std::string& text, std::string_view colour) {
    return "<font color=\"" + std::string(colour) + "\">" + text + "</font>";
  }
  static std::string M(std::string_view key) { return QXGlobalFunction::getLocalMessage(key); }
  static std::string num(double v) { return runtime::numberToText(v); }

 private:
  static void showIf(const std::optional<Tip>& tip) {
    if (tip) show(*tip);
  }
  static void showLines(const Lines& lines) {
    if (!lines.empty()) show(lines);
  }
  static std::int32_t localManorLvl() {
    const IUserInfoSource* user = IUserInfoSource::current();
    return user != nullptr ? user->manorLvl() : 0;
  }
  static std::int32_t localArenaCoolSeconds() {
    const IUserInfoSource* user = IUserInfoSource::current();
    return user != nullptr ? user->arenaCoolSeconds() : 0;
  }
  // The local player's loots; none until the item feature installs them.
  static std::vector<QXAltarLoot> localLoots() {
    const auto& items = QXUiContext::current().playerItems;
    return items ? items->getUserLoots() : std::vector<QXAltarLoot>{};
  }
  static std::string orEmpty(const std::optional<std::string>& s) { return s.value_or(""); }
  // What a warrior tip shows differently for a warrior and a battle warrior.
  struct WarriorFace {
    std::string name;
    std::int32_t attack, attackSpeed, range;
    std::shared_ptr<QXWarriorSkillTemplate> skill;
    bool levelShort;  // the level is shown in red
  };
  template <class Warrior>
  static Tip warriorSkin(const Warrior& warrior, const QXWarriorTemplate& row, const WarriorFace& face);
  static std::vector<std::shared_ptr<QXLootTemplate>> packageRows(std::int32_t packageId);
  static std::shared_ptr<QXChapterTemplate> chapterOfPrincess(std::int32_t princessId);
};

template <class Loot>
std::optional<QXToolTipManager::Tip> QXToolTipManager::lootInfoTip(const Loot& loot, bool packageLoot,
                                                                   std::int32_t manorLvl,
                                                                   std::span<const QXAltarLoot> userLoots) {
  const auto row = loot.getTemplate();
  if (!row) return std::nullopt;
  struct Strength {
    std::int32_t value;
    const char* key;
  };
  const Strength strengths[] = {{loot.speedStrength(), "attackRateincrease"},
                                {loot.skillStrength(), "skillIncrease"},
                                {loot.attackStrength(), "againstGrowth"},
                                {loot.princessSkillRate(), "princessGrowth"},
                                {loot.energyGain(), "summonenergySaving"}};
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const Strength& s : strengths) {
    if (s.value <= 0) continue;
    if (pairs.size() == 3) {
      runtime::trace(runtime::LogLevel::Warn, "property count of loot is more than 3");
      continue;
    }
    pairs.emplace_back(M(s.key) + ":", "+" + std::to_string(s.value));
  }
  Tip tip{packageLoot ? "Tip_LootInfo_Package" : "Tip_LootInfo", {}, 0};
  Entries& e = tip.entries;
  e.push_back(picture(QXGlobaldef::DECORATION_ASSETS_ID, row->assets_id));
  e.push_back(text("txt_0", orEmpty(row->name)));
  for (int i = 21; i <= 26; ++i) e.push_back(text("txt_" + std::to_string(i), std::string()));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    e.push_back(text("txt_" + std::to_string(21 + 2 * i), pairs[i].first));
    e.push_back(text("txt_" + std::to_string(22 + 2 * i), pairs[i].second));
  }
  e.push_back(text("txt_4", "LV" + std::to_string(loot.lvl())));
  e.emplace_back(QXToolTipData::NUM_STEPPER,
                 runtime::amf::Value::object(
                     {{"curValue", std::min(loot.star(), row->max_star)}, {"maxValue", row->max_star}}),
                 "mc_num_stepper");
  const std::string values[] = {std::to_string(row->open_lvl)};
  std::string requirement = QXGlobalFunction::replaceParameters(M("playerSrequirements"), values);
  if (manorLvl >= row->open_lvl) requirement = font(requirement, "#ACACAC");
  e.push_back(text("txt_11", requirement));
  if (packageLoot) {
    const auto members = packageRows(row->package_id);
    for (std::size_t i = 0; i < members.size() && i < 5; ++i) {
      std::string colour = "#ACACAC";
      for (const QXAltarLoot& own : userLoots) {
        if (own.lootId != members[i]->loot_id) continue;
        colour = own.pos != -1 ? "#FFFF99" : "#ACACAC";
        break;
      }
      e.push_back(text("txt_" + std::to_string(6 + i), font(orEmpty(members[i]->name), colour)));
    }
  }
  return tip;
}

template <class Warrior>
QXToolTipManager::Tip QXToolTipManager::warriorSkin(const Warrior& warrior, const QXWarriorTemplate& row,
                                                    const WarriorFace& face) {
  Tip tip{"Tip_WarriorInfo", {}, 0};
  Entries& e = tip.entries;
  e.push_back(picture(QXGlobaldef::WARRIORS_ASSETS_ID, warrior.getAssetsID()));
  e.push_back(text("txt_0", face.name));
  e.push_back(text("txt_gv_1", warrior.attackGrowthValue()));
  e.push_back(text("txt_gv_2", warrior.skillGrowthValue()));
  e.push_back(text("txt_gv_3", warrior.hpGrowthValue()));
  e.push_back(text("txt_gv_4", warrior.defenseGrowthValue()));
  e.push_back(text("txt_p_1", face.attack));
  e.push_back(text("txt_p_2", warrior.appSkill()));
  e.push_back(text("txt_p_3", face.attackSpeed));
  e.push_back(text("txt_p_4", warrior.appHp()));
  e.push_back(text("txt_p_5", warrior.appDefense()));
  e.push_back(text("txt_p_6", face.range));
  e.push_back(text("txt_skill_rate", std::to_string(std::lround(static_cast<double>(row.skill_probability) * 100)) + "%"));
  e.push_back(text("txt_skill_desc",
                   face.skill ? orEmpty(face.skill->name) + "：" + orEmpty(face.skill->description) : ""));
  e.push_back(text("txt_desc", orEmpty(row.description)));
  const std::string level = std::to_string(row.need_level);
  e.push_back(text("txt_11", "Lv<b>" + (face.levelShort ? font(level, "#ff0000") : level) + "</b>"));
  const auto& pieces = warrior.equipList();
  for (std::size_t i = 0; i < 6; ++i) {
    std::string slot = font(M("notEquip"), "#ACACAC");
    if (i < pieces.size() && pieces[i] && pieces[i]->baseData)
      slot = font(orEmpty(pieces[i]->baseData->name) + ":Lv" + std::to_string(pieces[i]->lvl), "#FFFF99");
    e.push_back(text("txt_soul_" + std::to_string(i), slot));
  }
  return tip;
}

template <class Warrior>
std::optional<QXToolTipManager::Tip> QXToolTipManager::warriorTip(const Warrior& warrior, std::int32_t manorLvl) {
  const auto row = warrior.getTemplate();
  if (!row) return std::nullopt;
  return warriorSkin(warrior, *row,
                     {font(orEmpty(row->name), row->qualityColor()), warrior.appAttack(),
                      runtime::cutInt32(warrior.appAttackSpeed()), warrior.appAttackRange(), warrior.skillTemplate(),
                      manorLvl < row->need_level});
}

template <class BattleWarrior>
std::optional<QXToolTipManager::Tip> QXToolTipManager::battleWarriorTip(const BattleWarrior& warrior,
                                                                        std::string_view userId) {
  const auto row = warrior.getTemplate();
  if (!row) return std::nullopt;
  const std::int32_t interval = warrior.getTowerShootSpeed(userId, 0, 0);
  // Shots per 1000 s from the interval in ms (1000 ms shows 1000, 400 ms 2500).
  const std::int32_t speed = interval > 0 ? runtime::cutInt32(1000 / (interval / 1000.0)) : 0;
  const auto skill = QXTemplateDataManager::instance() && QXTemplateDataManager::instance()->warriorSkillLoader
                         ? QXTemplateDataManager::instance()->warriorSkillLoader->getValue(row->skill_id)
                         : nullptr;
  return warriorSkin(warrior, *row,
                     {orEmpty(row->name), warrior.getTowerStarLevelAttack(userId, 1, 0, 0), speed,
                      warrior.getTowerShootRange(userId, 0), skill, warrior.lvl() < row->need_level});
}

template <class Princess>
std::optional<QXToolTipManager::Tip> QXToolTipManager::princessTip(const Princess& princess) {
  const auto row = princess.getTemplate();
  if (!row) return std::nullopt;
  const auto skillName = [](const auto& skill) { return skill ? skill->skill_name.value_or("") : std::string(); };
  Tip tip{"Tip_PrincessInfo", {}, 0};
  Entries& e = tip.entries;
  e.push_back(picture(QXGlobaldef::PRINCESS_ASSETS_ID, row->assets_id));
  e.push_back(text("txt_0", orEmpty(row->name)));
  e.push_back(text("txt_2", princess.lvl()));
  e.push_back(text("txt_4", skillName(princess.activeSkill())));
  e.push_back(text("txt_8", std::string()));
  e.push_back(text("txt_5", skillName(princess.passiveSkill1())));
  e.push_back(text("txt_9", princess.skill1Point()));
  e.push_back(text("txt_6", skillName(princess.passiveSkill2())));
  e.push_back(text("txt_10", princess.skill2Point()));
  e.push_back(text("txt_7", skillName(princess.haloSkill())));
  e.push_back(text("txt_11", princess.haloSkillPoint()));
  e.push_back(text("txt_14", skillName(princess.talentSkill())));
  e.push_back(text("txt_15", princess.talentSkillPoint()));
  // A princess that no chapter names shows her text without a chapter.
  if (const auto chapter = chapterOfPrincess(princess.princessId())) {
    const std::string values[] = {std::to_string(chapter->chapter_id), orEmpty(row->name)};
    e.push_back(text("txt_12", QXGlobalFunction::replaceParameters(M("completeSectionfor"), values)));
  } else {
    e.push_back(text("txt_12", std::string()));
  }
  e.push_back(text("txt_13", orEmpty(row->description)));
  return tip;
}

template <class Piece>
QXToolTipManager::Lines QXToolTipManager::equipTip(const Piece& piece) {
  Lines lines;
  const auto& row = piece.baseData;
  if (!row) return lines;
  const auto pair = [](const std::string& label, const std::string& value) {
    return font(label + "：", "#FFFFFF") + font(value, "#A9F849");
  };
  lines.push_back("<font size=\"14\" color=\"#FFFF99\"><b>" + orEmpty(row->name) + "</b></font>");
  lines.push_back(pair(M("type"), row->typeString().value_or("")));
  lines.push_back(pair(M("equipLvl"), std::to_string(row->need_level) + M("howManylevels")));
  lines.push_back(pair(M("enhanceLvl"), std::to_string(piece.lvl) + M("howManylevels")));
  const std::pair<double, const char*> values[] = {{piece.attack, "attacking"}, {piece.defense, "defense"},
                                                   {piece.speed, "attackSpeed"}, {piece.range, "range"},
                                                   {piece.hp, "hp"},         {piece.skill, "skill"}};
  for (const auto& [value, key] : values)
    if (value > 0) lines.push_back(font(M(key) + " +" + num(value), "#fff000"));
  if (!piece.soulList.empty()) {
    lines.emplace_back();
    lines.push_back("<font size=\"12\" color=\"#ffffff\">" + M("jewProperty") + "</font>");
    for (const auto& soul : piece.soulList)
      if (soul) lines.push_back(font(orEmpty(soul->name) + "：" + orEmpty(soul->warrior_description), "#8EFFFF"));
  }
  lines.emplace_back();
  lines.push_back(font(M("sellPrice") + "：" + std::to_string(piece.totalCost), "#FFFF99"));
  return lines;
}

template <class Tower>
QXToolTipManager::Lines QXToolTipManager::towerStarLevelTip(const Tower* tower) {
  if (tower == nullptr) return {};
  std::string name;
  if (const auto& record = tower->getBattleWarriorInfo())
    if (const auto row = record->getTemplate()) name = orEmpty(row->name);
  const std::int32_t s = tower->getCurrentStarLevel();
  const bool max = tower->isMaxLevel();
  const std::string white = "#FFFFFF";
  Lines lines;
  lines.push_back("<font size=\"14\" color=\"#FFFF99\"><b>" + name +
                  (max ? " MAX" : " lv" + std::to_string(s) + "→lv" + std::to_string(s + 1)) + "</b></font>");
  std::string damage = font(M("damage") + ":" + std::to_string(tower->getAttack()), white);
  if (!max) damage += font("→" + std::to_string(tower->getNextLevelAttack()), "#A9F849");
  lines.push_back("<font size=\"12\">" + damage + "</font>");
  lines.push_back("<font size=\"12\">" +
                  (max ? font(M("higheStstar"), white)
                       : font(M("upgraDeenergy") + "：", white) +
                             font(std::to_string(tower->getUpToTargetLevelCost()), "#FF3732")) +
                  "</font>");
  return lines;
}
