// A fight participant of any shape from the server: the bytes are read as
// one AMF3 value and taken as the participant object (its warriors, their
// equipment with the soul bytes, its princesses, the truth-tree and
// achievement bytes). Building the records and reading every number they
// compute must not fault; the formulas are a fake that sums its arguments.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "battle/module/QXBattleRecordSources.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightData.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/objects/QXRecordFormula.h"
#include "core/QXContext.h"
#include "runtime/amf/Amf3.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/RowTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  runtime::amf::Value participant;
  try {
    participant = runtime::amf::decode(input);
  } catch (const runtime::amf::DecodeError&) {
    return 0;
  }
  QXContext context;
  QXContext::Scope scope(context);
  QXTemplateDataManager::init();
  QXTemplateDataManager& r = *QXTemplateDataManager::instance();
  r.warriorLoader = testsupport::loadRows<QXWarriorTemplate>("10001\t小红帽\n");
  r.talentSkillLoader = testsupport::loadRows<QXWarriorTalentTemplate>("13\t勇气\t\t1\t0\t13\t13\t0\t5\n");
  r.equipmentInfoLoader = testsupport::loadRows<QXEquipInfoTemp>("1001\t木剑\t8001\t100\t0\t9\t1\t1\t1\t5,1,x\n");
  r.itemSoulInfoTemplateLoader = testsupport::loadRows<QXItemSoulInfoTemplate>("2001\t魂\t\t\t9001\t1\t8\t0.5\n");
  r.achievementLoader = testsupport::loadRows<QXAchievementTemplate>("1\n2\n");
  QXRecordFormula::setRunner([](std::string_view, std::span<const formula::Arg> args) {
    double sum = 0;
    for (const auto& a : args) sum += a.value;
    return sum;
  });

  QXFightDataManager fightData;
  QXFightPrincessInfoManager princesses;
  QXBattleWarriorInfoManager warriors;
  QXBattleWarriorSources::install(std::make_shared<QXBattleRecordSources>(fightData, princesses));
  auto fighter = std::make_shared<QXFightData>(participant);
  fightData.addFightData(fighter);
  princesses.addArray("u", fighter->princessArray);
  warriors.addArray("u", fighter->warriorsArray, fighter->equipments);
  for (int kind = 0; kind <= 11; ++kind) fighter->getTruthTreeBattleAddValue(kind);
  fighter->appellationAttack();
  for (const auto& w : warriors.getBattleWarriorInfoList("u")) {
    w->getTowerStarLevelAttack("u", 3, 1);
    w->getTowerShootSpeed("u", 1);
    w->getTowerShootRange("u", 1);
    w->getPowerCost(1, *fighter);
    w->getUpToTargetLevelCost(6, *fighter);
    w->appHp();
    w->appSkill();
    w->getAssetsID();
  }
  for (const auto& p : princesses.getPrincessInfoList("u")) {
    p->lastPoints();
    p->canAddNewSkill();
  }
  return 0;
}
