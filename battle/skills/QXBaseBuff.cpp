#include "battle/skills/QXBaseBuff.h"

#include <cmath>
#include <vector>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/skills/QXPrincessHaloSkill.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXLogger.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "enum/BuffConst.h"
#include "enum/PrincessHaloSkillType.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXBuffInfoTemplate.h"

namespace {
constexpr double kExplodingBuffLastTime = 800;  // type 15 lives this long, whatever it is given

int ticksOf(double ms) {
  return QXProxyTimerManager::defaultInstance().timeTransformTick(runtime::cutInt32(ms));
}
}  // namespace

QXBaseBuff::QXBaseBuff(Row row, std::shared_ptr<BitmapClip> clip) : row_(row), clip_(std::move(clip)) {}

QXBaseBuff::QXBaseBuff(std::int32_t buffId, std::string user, const std::shared_ptr<QXSceneObject>& owner,
                       std::shared_ptr<BitmapClip> clip)
    : QXBaseBuff(rowOf(buffId), std::move(clip)) {
  userID = std::move(user);
  owner_ = owner;
}

QXBaseBuff::~QXBaseBuff() = default;

namespace {
// The buff table's rows found so far, by id, while that table is the one in
// use: a crowd of monsters makes buffs by the thousand, of a few ids. The
// table only grows (its file arrives once), so a row found stays; a row not
// found is looked up again. A row is held here, so it cannot go while kept;
// the weak pointer keeps a later table at the same address from being taken
// for this one.
struct BuffRows {
  using Table = QXTextLoader<QXBuffInfoTemplate>;
  static constexpr std::int32_t kMaxId = 4096;  // ids above are looked up every time
  std::weak_ptr<Table> table;
  const Table* tableAddress = nullptr;
  std::vector<std::shared_ptr<const QXBuffInfoTemplate>> byId;

  const QXBuffInfoTemplate* find(std::int32_t id) {
    QXTemplateDataManager* registry = QXTemplateDataManager::instance();
    if (registry == nullptr || !registry->buffInfoLoader) return nullptr;
    const auto& current = registry->buffInfoLoader;
    if (current.get() != tableAddress || table.expired()) {
      table = current;
      tableAddress = current.get();
      byId.clear();
    }
    const bool kept = id >= 0 && id < kMaxId;
    if (kept && static_cast<std::size_t>(id) < byId.size() && byId[static_cast<std::size_t>(id)] != nullptr)
      return byId[static_cast<std::size_t>(id)].get();
    std::shared_ptr<const QXBuffInfoTemplate> row = current->getValue(id);
    if (!row || !kept) return row.get();  // a row not kept is the table's, which lives on
    if (static_cast<std::size_t>(id) >= byId.size()) byId.resize(static_cast<std::size_t>(id) + 1);
    byId[static_cast<std::size_t>(id)] = std::move(row);
    return byId[static_cast<std::size_t>(id)].get();
  }
};
}  // namespace

QXBaseBuff::Row QXBaseBuff::rowOf(std::int32_t buffId) {
  thread_local BuffRows rows;
  const QXBuffInfoTemplate* row = rows.find(buffId);
  if (row == nullptr) {
    QXLogger::error("[QXBaseBuff]no buff_info row " + std::to_string(buffId));
    return Row{};
  }
  return Row{row->type, row->overlap_type, row->overlap_mode, row->weight, row->settlement_type, 0};
}

std::string QXBaseBuff::getOverlapKey() const {
  return std::to_string(row_.type) + "-" + std::to_string(row_.overlap_type);
}

void QXBaseBuff::setLastTime(double baseMs) {
  const double halo = userID.empty() ? 0
                                     : QXPrincessHaloSkill::getPrincessHaloSkillAdd(
                                           userID, PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_BUFF_EFFECT);
  const auto object = owner_.lock();
  const double ownerEffect = object ? getBuffLastTimeEffect(*object) : 0;
  const formula::Arg args[] = {
      {"base_time", baseMs}, {"princess_halo_skill_effect", halo}, {"scene_object_effect", ownerEffect}};
  double ms = runtime::cutInt32(QXRecordFormula::run("debuff_time_add", args));
  if (row_.type == BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT_AND_EXPLOD) ms = kExplodingBuffLastTime;
  // Timers take no negative delay: a negative duration ends at the first run, as 0 does.
  row_.last_time = ms < 0 ? 0 : ms;
}

void QXBaseBuff::startLastTimer() {
  if (lifeTimer_) return;
  auto& clock = QXProxyTimerManager::defaultInstance();
  const int ticks = ticksOf(row_.last_time);
  if (ticks <= 0) QXLogger::warn("[QXBaseBuff.startLastTimer]0 ticks of life, type " + std::to_string(row_.type));
  lifeTimer_.emplace(clock, ticks > 0 ? ticks : 0, 1);
  lifeTimer_->setTimerComplete([this](QXProxyTimer& timer) {
    timer.destroy();
    if (auto fn = std::move(onEnd_)) fn(*this);
    onEnd_ = nullptr;
    activity_ = false;
    if (auto object = owner_.lock()) {
      // The owner's removal disposes this buff; keep it alive through it.
      auto self = shared_from_this();
      object->removeBuff(self);
      // The timer still runs after this call: the buff goes at the end of the event.
      QXCoreServices::loop().deferRelease(std::move(self));
    }
  });
  lifeTimer_->start();
}

void QXBaseBuff::startSettlementTimer(std::int32_t periodMs) {
  if (periodMs <= 0 || settlementTimer_) return;  // a negative period would fire every tick
  const int ticks = ticksOf(periodMs);
  settlementTimer_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::defaultInstance(), ticks > 0 ? ticks : 0);
  settlementTimer_->setOnTimer([this](QXProxyTimer&) {
    // The settlement may end the buff's owner, and with it this buff and this
    // timer: both stay until the end of the event.
    auto self = shared_from_this();
    settling_ = true;
    onSettlementTimer();
    settling_ = false;
    QXCoreServices::loop().deferRelease(std::move(self));
  });
  settlementTimer_->start();
}

void QXBaseBuff::destroySettlementTimer() {
  if (!settlementTimer_) return;
  settlementTimer_->destroy();
  // Destroyed from inside its own firing, it must outlive that call.
  if (settling_) QXCoreServices::loop().deferRelease(std::shared_ptr<QXProxyTimer>(std::move(settlementTimer_)));
  settlementTimer_.reset();
}

std::int32_t QXBaseBuff::getHurtValue() const {
  if (settlementTime > 0)
    return runtime::cutInt32(static_cast<double>(effectValue) * settlementTime / 1000);
  return effectValue;
}

int QXBaseBuff::getInSceneObjectLayer() const { return QXGlobalFunction::getSkillFloorType(clip_.get()); }

const std::shared_ptr<BaseAnimation>& QXBaseBuff::showPicture() {
  if (clip_ && !picture_) picture_ = std::make_shared<BaseAnimation>(clip_);
  return picture_;
}

void QXBaseBuff::locateToSceneObject() {
  auto object = owner_.lock();
  if (!picture_ || !object) return;
  const auto at = QXGlobalFunction::getSkillPositionPoint(*object, clip_.get(), false);
  const auto gravity = picture_->getGravityPoint(false);
  picture_->setPosition(at.x - gravity.x, at.y - gravity.y);
}

void QXBaseBuff::effect(int flip) {
  effectStartTick_ = QXProxyTimerManager::defaultInstance().getCurrentTick();
  if (picture_) picture_->play(false, hasFlip_ ? flip : AbstractAnimation::TYPE_NONE);
}

void QXBaseBuff::disEffect() {
  const std::int32_t now = QXProxyTimerManager::defaultInstance().getCurrentTick();
  effectTickCount_ = now - effectStartTick_;
  effectStartTick_ = now;
  if (picture_) picture_->stop();
}

void QXBaseBuff::active(QXSceneObject* object) {
  if (object && object->activity()) onActive(*object);
}

void QXBaseBuff::disActive(QXSceneObject* object) {
  if (object && object->activity()) onDisActive(*object);
}

void QXBaseBuff::settlementBuff(QXSceneObject& /*object*/, int /*settlementType*/) {}

void QXBaseBuff::dispose() {
  if (lifeTimer_) lifeTimer_->destroy();
  destroySettlementTimer();
  activity_ = false;
  owner_.reset();
  onEnd_ = nullptr;
  if (picture_) picture_->dispose();
}
