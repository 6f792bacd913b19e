/*
 * Copies a participant object into typed fields and derives the bonus sums from its two byte blobs
 * when they are first asked for. The results are kept in mutable optionals, so the const getters
 * decode only once, and a blob replaced after that has no effect on them. Decoding works on
 * copies, which leaves the read positions of the stored blobs alone.
 */
#include "battle/module/QXFightData.h"

#include <exception>
#include <vector>

#include "core/LOGGER.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/RegistryLookup.h"

namespace {
// Keeps an empty string apart from a field that is not text, which becomes nullopt.
std::optional<std::string> textOf(const runtime::amf::Value& v) {
  if (v.isString()) return std::string(v.text());
  return std::nullopt;
}
}  // namespace

QXFightData::QXFightData(const runtime::amf::Value& p)
    : result(p["result"].toInt()),
      warriorsArray(p["warriors"]),
      princessArray(p["princess"]),
      equipments(p["equipments"]),
      randomTollagte(p["isRandom"].toBool()),
      userID(textOf(p["userId"])),
      figureUrl(textOf(p["figureUrl"])),
      userName(textOf(p["userName"])),
      recharge(p["recharge"].toInt()),
      truthOfTree(QXByteBlob::fromValue(p["truthOfTree"])),
      achievementData(QXByteBlob::fromValue(p["achievementData"])),
      hasBossBattleAdd(p["hasBossBattleAdd"].toBool()) {
  // These fields belong to the base class, so they cannot stand in the initializer list and are
  // assigned here.
  equipAttackIntensity = p["equipIntensity"].toInt();
  equipSpeedIntensity = p["equipSpeedIntensity"].toInt();
  equipWarriorEnergyGainIntesity = p["equipEnergyGainIntensity"].toInt();
  handbookAttack = p["handbookAttack"].toInt();
  equipWarriorSkillIntensity = p["equipSkillIntensity"].toInt();
  equipPrincessSkillIntensity = p["equipPrincessTriggerIntensity"].toInt();
  isPrivilege = p["isPrivilege"].toBool();
  // A level that is missing or not a number leaves the base class's default in place instead of
  // overwriting it with a converted value.
  if (p["manorLvl"].isNumber()) manorLvl = p["manorLvl"].toInt();
  if (achievementData) achievementData->setPosition(0);
}

std::int32_t QXFightData::getTruthTreeBattleAddValue(std::int32_t kind) const {
  if (!truthOfTree) return 0;
  if (!treeBonuses_) {
    QXByteBlob bytes = *truthOfTree;
    try {
      treeBonuses_ = QXGlobalFunction::getUserTreeAddProperties(bytes);
    } catch (const std::exception& e) {
      // A broken blob gives no bonus rather than ending the battle's event.
      LOGGER_WARN("[QXFightData.getTruthTreeBattleAddValue]", e.what());
      // Storing an empty result also keeps the broken blob from being decoded, and the warning
      // from being logged, on each later call.
      treeBonuses_ = QXTreeBonuses{};
    }
  }
  // The kind is used directly as the index, and a kind outside 1 to 10 gives 0.
  return kind >= 1 && kind <= 10 ? (*treeBonuses_)[static_cast<std::size_t>(kind)] : 0;
}

std::int32_t QXFightData::appellationAttack() const {
  return appellationSum(&QXAchievementTemplate::appellation_attck, appellationAttack_);
}

std::int32_t QXFightData::appellationSkill() const {
  return appellationSum(&QXAchievementTemplate::appellation_skill, appellationSkill_);
}

std::int32_t QXFightData::appellationPrincess() const {
  return appellationSum(&QXAchievementTemplate::appellation_princess, appellationPrincess_);
}

// The member pointer selects the title column and kept is that column's own cache. An optional
// tells a sum of 0 from one not yet worked out.
std::int32_t QXFightData::appellationSum(std::int32_t QXAchievementTemplate::*column,
                                         std::optional<std::int32_t>& kept) const {
  if (!kept) {
    if (achievementData) {
      QXByteBlob bytes = *achievementData;
      bytes.setPosition(0);
      kept = appellationSumOf(bytes, column);
    } else {
      kept = 0;
    }
  }
  return *kept;
}

std::int32_t QXFightData::appellationSumOf(QXByteBlob& blob, std::int32_t QXAchievementTemplate::*column) {
  // Reads 16-bit marks from the blob's current position to its end, so a caller has to rewind
  // first; a single odd byte at the end is ignored.
  std::vector<std::int16_t> marks;
  while (blob.bytesAvailable() >= 2) marks.push_back(blob.readShort());
  std::int32_t sum = 0;
  for (const auto& row : tables::allRows(&QXTemplateDataManager::achievementLoader)) {
    // A row out of use grants nothing, even when the list marks it finished.
    if (row->is_open != 1) continue;
    // Row ids count from 1 and marks from 0. With marks -1, 0, -1, the open rows 1 and 3 count,
    // and column values 5, 7, 9 give 14. A row beyond the list adds nothing, and the 64-bit step
    // keeps the subtraction from overflowing.
    const std::int64_t index = std::int64_t(row->id) - 1;
    if (index >= 0 && index < std::int64_t(marks.size()) && marks[std::size_t(index)] == ACHIEVEMENT_FINISH) {
      sum += (*row).*column;
    }
  }
  return sum;
}
