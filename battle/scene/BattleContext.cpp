#include "battle/scene/BattleContext.h"

#include <stdexcept>

#include "battle/objects/NumberRollEffect.h"
#include "battle/objects/QXSceneObjectBitmapColorChange.h"
#include "core/QXContext.h"
#include "core/QXSession.h"
#include "security/QXRandomSeed.h"

namespace {
constexpr int kBlinksAhead = 16;

// The context slot: empty while no battle lives.
struct BattleContextSlot {
  std::unique_ptr<BattleContext> battle;
};
}  // namespace

BattleContext::BattleContext(std::shared_ptr<QXScene> scene, std::shared_ptr<QXRandomSeed> seed)
    : scene_(std::move(scene)), seed_(seed ? std::move(seed) : std::make_shared<QXRandomSeed>(0)) {
  // Room for the blinks of a late wave's hits, so that hits do not grow the
  // lists mid-battle, and the blinks of the first hits at once made ahead.
  blinks_.reserve(256);
  spareBlinks_.reserve(256);
  for (int i = 0; i < kBlinksAhead; ++i) spareBlinks_.push_back(std::make_shared<QXSceneObjectBitmapColorChange>());
}

BattleContext::~BattleContext() {
  // Blinks and the roll leave the battle clock before their state goes.
  auto blinks = std::move(blinks_);
  for (const auto& blink : blinks) blink->detach();
  for (const auto& blink : spareBlinks_) blink->detach();
  if (rollEffect_) rollEffect_->stop();
}

BattleContext& BattleContext::open(std::shared_ptr<QXScene> scene, std::shared_ptr<QXRandomSeed> seed) {
  auto& slot = QXContext::current().slot<BattleContextSlot>();
  if (slot.battle) throw std::logic_error("BattleContext: a battle is already open");
  slot.battle = std::make_unique<BattleContext>(std::move(scene), std::move(seed));
  QXSession::currentScene() = slot.battle->scene_;
  QXSession::fightRandomSeed() = slot.battle->seed_;
  QXSession::battleEnd() = false;
  return *slot.battle;
}

void BattleContext::close() {
  auto* slot = QXContext::current().findSlot<BattleContextSlot>();
  if (!slot || !slot->battle) return;
  auto battle = std::move(slot->battle);
  QXSession::currentScene() = nullptr;
  QXSession::fightRandomSeed() = nullptr;
  battle.reset();
}

BattleContext* BattleContext::find() {
  if (!QXContext::hasCurrent()) return nullptr;
  auto* slot = QXContext::current().findSlot<BattleContextSlot>();
  return slot ? slot->battle.get() : nullptr;
}

BattleContext& BattleContext::current() {
  if (BattleContext* battle = find()) return *battle;
  throw std::logic_error("BattleContext: no battle is open");
}
