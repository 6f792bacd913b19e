/*
 * Builds the manor's warrior and loot figures and replaces them whenever a bus key reports a
 * change. Both kinds are children of one layer and are told apart by their type, so clearing one
 * leaves the other. Construction draws nothing; figures come with the first update call or key. A
 * rebuild clears the old figures, then creates, places and adds each new one before starting it.
 */
#include "features/account/hud/UserWarriorDisplayer.h"

#include <string>

#include "features/warriors/QXWarriorInfo.h"
#include "runtime/Log.h"

using runtime::display::Node;

namespace {
const char kFire = 0, kRecruit = 0, kMerge = 0, kDecorate = 0;

// Runs from the last child down, since a removal shifts the indexes above it; an empty layer never
// enters the loop. The shape is disposed while the layer still holds it, as removal may end its
// life.
template <class Shape>
void removeAll(runtime::display::Group& layer) {
  for (std::size_t i = layer.numChildren(); i-- > 0;) {
    auto* shape = dynamic_cast<Shape*>(layer.childAt(i));
    if (shape == nullptr) continue;
    shape->dispose();
    layer.removeChild(*shape);
  }
}
}  // namespace

UserWarriorDisplayer::UserWarriorDisplayer(Services services) : services_(std::move(services)) {
  setMouseEnabled(false);
  setMouseChildren(false);
  auto warriors = [this](const QXFunctionArgs&) {
    if (services_.recruited) updateWarriors(services_.recruited());
  };
  auto loots = [this](const QXFunctionArgs&) {
    if (services_.decoratedLoots) updateLoots(services_.decoratedLoots());
  };
  bus_.registerFunction(FIRE_WARRIOR, QXFunctionId{this, &kFire}, warriors);
  bus_.registerFunction(RECRUIT_WARRIOR, QXFunctionId{this, &kRecruit}, warriors);
  bus_.registerFunction(LOOT_MERGE_COMPLETE, QXFunctionId{this, &kMerge}, loots);
  bus_.registerFunction(LOOT_DECORATE_COMPLETE, QXFunctionId{this, &kDecorate}, loots);
}

void UserWarriorDisplayer::updateWarriors(const std::vector<std::shared_ptr<QXWarriorInfo>>& list) {
  removeWarriors();
  // Six warriors give four figures, two give two, and an empty list only clears.
  const std::size_t count = std::min(list.size(), SLOTS.size());
  for (std::size_t i = 0; i < count; ++i) {
    auto shape = std::make_shared<WarriorShape>(list[i]->getAssetsID());
    shape->setPosition(SLOTS[i].x, SLOTS[i].y);
    addChild(shape);
    shape->start();
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]figures " + std::to_string(count) + " warriors");
}

void UserWarriorDisplayer::updateLoots(const std::vector<QXLootInfo>& list) {
  removeLootPack();
  const std::vector<QXLootInfo> decorated = services_.decoratedLoots ? services_.decoratedLoots() : list;
  auto pack = std::make_shared<LootPackShape>(list, decorated);
  // The old pack is already gone, so a pack that was not created leaves the layer without one.
  if (!pack->created()) return;
  pack->setPosition(PACK_POSITION.x, PACK_POSITION.y);
  addChild(pack);
  pack->start();
  runtime::trace(runtime::LogLevel::Info, "[ui]loot pack " + *pack->className());
}

void UserWarriorDisplayer::removeWarriors() { removeAll<WarriorShape>(*this); }

void UserWarriorDisplayer::removeLootPack() { removeAll<LootPackShape>(*this); }

void UserWarriorDisplayer::dispose() {
  bus_.close();
  removeWarriors();
  removeLootPack();
}

// The pointers are borrowed and must not be kept past the next rebuild.
std::vector<WarriorShape*> UserWarriorDisplayer::warriorShapes() const {
  std::vector<WarriorShape*> shapes;
  for (std::size_t i = 0; i < numChildren(); ++i)
    if (auto* shape = dynamic_cast<WarriorShape*>(childAt(i))) shapes.push_back(shape);
  return shapes;
}

LootPackShape* UserWarriorDisplayer::lootPack() const {
  for (std::size_t i = 0; i < numChildren(); ++i)
    if (auto* pack = dynamic_cast<LootPackShape*>(childAt(i))) return pack;
  return nullptr;
}
