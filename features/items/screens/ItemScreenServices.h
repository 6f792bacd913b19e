#pragma once
// What the item screens read, installed by the entry application when it
// registers them (screens are made by class name, without arguments). A null
// store leaves its tab empty.
class QXEquipmentInfoManager;
class QXItemInfoManager;
class QXLootInfoManager;
class QXWarriorInfoManager;

struct ItemScreenServices {
  QXItemInfoManager* items = nullptr;
  QXEquipmentInfoManager* equipments = nullptr;
  QXLootInfoManager* loots = nullptr;
  QXWarriorInfoManager* warriors = nullptr;

  // The services of the current context.
  static ItemScreenServices& current();
};
