#include "templates/QXRewardCardInfo.h"

#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/RegistryLookup.h"

QXRewardCardInfo QXRewardCardInfo::fromValue(const runtime::amf::Value& object) {
  QXRewardCardInfo card;
  card.ct = object["ct"].toInt();
  card.id = object["id"].toInt();
  card.value = object["value"].toInt();
  return card;
}

std::shared_ptr<QXLootTemplate> QXRewardCardInfo::getLoot() const {
  return ct == LOOT ? tables::lookup(&QXTemplateDataManager::lootLoader, value) : nullptr;
}

std::shared_ptr<QXWarriorPreferTemplate> QXRewardCardInfo::getPreference() const {
  return ct == PREFERENCE ? tables::lookup(&QXTemplateDataManager::warriorPreferLoader, value) : nullptr;
}

std::shared_ptr<QXItemSundryInfoTemplate> QXRewardCardInfo::getWarriorPresents() const {
  return ct == WARRIOR_PRESENTS ? tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, value)
                                : nullptr;
}
