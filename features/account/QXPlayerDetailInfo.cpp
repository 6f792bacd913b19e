/*
 * Builds one player card from a server object, key by key. Texts go through textOf and lists
 * through elementsOf, so an absent one becomes empty, while warriors and princesses are built by
 * helpers of their own. Only an absent object as a whole gives no card.
 */
#include "features/account/QXPlayerDetailInfo.h"

#include "core/QXByteBlob.h"
#include "core/QXGlobalFunction.h"

using runtime::amf::Value;

namespace {
std::string textOf(const Value& value) { return value.isUndefined() || value.isNull() ? std::string() : value.toText(); }

// The empty list is static because a reference to it is returned; anything that is not an array
// reads as no elements.
const runtime::amf::Elements& elementsOf(const Value& value) {
  static const runtime::amf::Elements none;
  return value.isArray() ? value.elements() : none;
}

std::shared_ptr<QXWarriorInfo> warriorOf(const Value& object) {
  auto warrior = std::make_shared<QXWarriorInfo>();
  warrior->setWarriorID(object["warriorId"].toInt());
  warrior->setLvl(object["lvl"].toInt());
  warrior->setTalent1(object["talent1"].toInt());
  warrior->setTalent2(object["talent2"].toInt());
  warrior->setTalent3(object["talent3"].toInt());
  warrior->setTalent4(object["talent4"].toInt());
  auto equipments = std::make_shared<QXBaseWarriorInfo::EquipList>();
  for (const Value& piece : elementsOf(object["equipments"])) {
    auto equipment = std::make_shared<QXEquipmentInfo>();
    equipment->update(piece);
    equipments->push_back(std::move(equipment));
  }
  // Set even when there were no pieces, so the warrior holds an empty list made here.
  warrior->setEquipList(std::move(equipments));
  return warrior;
}

std::shared_ptr<QXPrincessInfo> princessOf(const Value& object) {
  auto princess = std::make_shared<QXPrincessInfo>();
  princess->setPrincessId(object["princessId"].toInt());
  princess->setLvl(object["lvl"].toInt());
  princess->setSkill1Point(object["skill1Point"].toInt());
  princess->setSkill2Point(object["skill2Point"].toInt());
  // The wire numbers all four skills, but the third and fourth are stored as the halo and talent
  // skill points.
  princess->setHaloSkillPoint(object["skill3Point"].toInt());
  princess->setTalentSkillPoint(object["skill4Point"].toInt());
  return princess;
}
}  // namespace

std::shared_ptr<QXPlayerDetailInfo> QXPlayerDetailInfo::create(const Value& object) {
  if (object.isUndefined() || object.isNull()) return nullptr;
  auto card = std::make_shared<QXPlayerDetailInfo>();
  card->playerID = textOf(object["userId"]);
  card->playerName = textOf(object["userName"]);
  card->playerLevel = object["lvl"].toInt();
  card->fightCapacity = object["fightCapacity"].toInt();
  card->figureUrl = textOf(object["figureUrl"]);
  const Value& tree = object["truthOfTree"];
  // An empty byte array has no first byte to read, so the level then stays 0. The cast keeps the
  // sign: a byte of 255 gives -1.
  if (tree.isByteArray() && !tree.bytes().empty())
    card->playerTruthTreeLevel = static_cast<std::int8_t>(tree.bytes().front());
  card->juiceId = object["juiceId"].toInt();
  // Any other type leaves the achievement list empty.
  if (const Value& achievements = object["achievementData"]; achievements.isByteArray()) {
    QXByteBlob blob(achievements.bytes());
    card->achievementList = QXGlobalFunction::readShortOnBytes(&blob);
  }
  for (const Value& loot : elementsOf(object["loots"])) card->lootInfoList.push_back(QXLootInfo::fromWire(loot));
  for (const Value& warrior : elementsOf(object["list"])) card->warriorInfoList.push_back(warriorOf(warrior));
  for (const Value& princess : elementsOf(object["princessInfos"])) card->princessInfoList.push_back(princessOf(princess));
  return card;
}
