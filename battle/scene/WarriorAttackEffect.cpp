/*
 * Counts hits into the current BattleContext and turns them into a combo display and a score. The
 * static calls add to the counters as hits happen; `update`, run by the clock the constructor
 * registers with, closes each window, judges it and moves its count into `lastAttackCount`. The
 * counters live apart from the meter, so counting and scoring work without one, but only a meter's
 * `update` awards cool or perfect windows and ends a combo.
 */
#include "battle/scene/WarriorAttackEffect.h"

#include <string>

#include "battle/scene/BattleContext.h"
#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTickClocks.h"
#include "runtime/numbers.h"

namespace {

// A combo above 9999 shows only its last four digits: 12345 reads 2345.
constexpr int DIGITS = 4;

// The one meter of the context (none before init and after dispose).
struct AttackEffectSlot {
  std::unique_ptr<WarriorAttackEffect> meter;
};

AttackEffectSlot* slot() {
  if (!QXContext::hasCurrent()) return nullptr;
  return &QXContext::current().slot<AttackEffectSlot>();
}

// The slot if init made it: what only reads the meter makes none.
AttackEffectSlot* madeSlot() {
  return QXContext::hasCurrent() ? QXContext::current().findSlot<AttackEffectSlot>() : nullptr;
}

// A child that is missing and one that is not a Clip both end as null here and are logged alike; a
// null parent returns silently.
runtime::display::Clip* childClip(runtime::display::Group* parent, const std::string& name) {
  if (parent == nullptr) return nullptr;
  auto* child = dynamic_cast<runtime::display::Clip*>(parent->childByName(name));
  if (child == nullptr) LOGGER_INFO("[WarriorAttackEffect]no clip ", name);
  return child;
}

}  // namespace

WarriorAttackEffect::WarriorAttackEffect(std::shared_ptr<runtime::display::Clip> clip) : clip_(std::move(clip)) {
  QXProxyTimerManager::defaultInstance().addTask(*this);
  if (clip_) clip_->setMouseEnabled(false);
  showCount(0);
  showJudgement("empty");
}

WarriorAttackEffect::~WarriorAttackEffect() {
  // The clocks outlive the context's slots, so the meter can always leave its own.
  if (auto& clock = QXContext::current().tickClocks().defaultInstance) clock->removeTask(*this);
}

void WarriorAttackEffect::init(std::shared_ptr<runtime::display::Clip> clip) {
  AttackEffectSlot* s = slot();
  if (s == nullptr) return;
  // The old meter goes first so that it has left the clock before the new one joins; assignment
  // alone would build the new one while the old was still registered.
  s->meter.reset();
  s->meter = std::make_unique<WarriorAttackEffect>(std::move(clip));
}

void WarriorAttackEffect::dispose() {
  if (AttackEffectSlot* s = madeSlot()) s->meter.reset();
  if (BattleContext* b = BattleContext::find()) {
    b->attackCount = b->lastAttackCount = b->accumulateAttackCount = b->maxAccumulateAttackCount = 0;
    b->comboCount = b->perfectCount = b->coolCount = b->leftLife = b->maxLife = 0;
  }
}

runtime::display::Clip* WarriorAttackEffect::clip() {
  AttackEffectSlot* s = madeSlot();
  return s && s->meter ? s->meter->clip_.get() : nullptr;
}

void WarriorAttackEffect::addAttackCount() {
  BattleContext* b = BattleContext::find();
  if (b == nullptr) return;
  ++b->attackCount;
  ++b->accumulateAttackCount;
  // The peak is kept apart because `update` clears the running combo, while the score needs the
  // best one.
  if (b->accumulateAttackCount > b->maxAccumulateAttackCount) b->maxAccumulateAttackCount = b->accumulateAttackCount;
  if (AttackEffectSlot* s = madeSlot(); s && s->meter) s->meter->showCount(b->accumulateAttackCount);
}

void WarriorAttackEffect::addComboCount() {
  if (BattleContext* b = BattleContext::find()) ++b->comboCount;
}

void WarriorAttackEffect::setTollgateLift(std::int32_t left, std::int32_t max) {
  BattleContext* b = BattleContext::find();
  if (b == nullptr) return;
  b->leftLife = left < 0 ? 0 : left;
  b->maxLife = max;
}

std::int32_t WarriorAttackEffect::attackCount() {
  BattleContext* b = BattleContext::find();
  return b ? b->attackCount : 0;
}

std::int32_t WarriorAttackEffect::getAttackEffect() {
  BattleContext* b = BattleContext::find();
  // `maxLife` is 0 until `setTollgateLift` is called, and it is the divisor below.
  if (b == nullptr || b->maxLife == 0) return 0;
  // The product is a double from its first factor on, so the lives ratio is not cut to 0. Best
  // combo 50, 10 combos, 2 perfect, 4 cool and 15 of 20 lives give 50 x 1.1 x 1.02 x 1.02 x 15 /
  // 20 = 42.9, so 42.
  const double score = b->maxAccumulateAttackCount * (1 + b->comboCount / 100.0) * (1 + b->perfectCount / 100.0) *
                       (1 + b->coolCount / 200.0) * b->leftLife / b->maxLife;
  return runtime::cutInt32(score);
}

std::string_view WarriorAttackEffect::judge(std::int32_t p, std::int32_t c) {
  // Without this, any count after an empty window, even 0, would pass the test for "perfect".
  if (p == 0) return "empty";
  // In doubles: 1.2 p of a large p must not wrap.
  const double previous = p, current = c;
  // After 10 hits, 11 is "empty", 12 to 19 "cool" and 20 "perfect".
  if (current >= 1.2 * previous && current < 2 * previous) return "cool";
  if (current >= 2 * previous) return "perfect";
  return "empty";
}

void WarriorAttackEffect::update(int tick) {
  // A tick counts as 40 ms, so the window closes once 30 ticks have passed.
  if (static_cast<double>(tick - lastPlayTick_) * 40 < WINDOW_MS) return;
  lastPlayTick_ = tick;
  BattleContext* b = BattleContext::find();
  if (b == nullptr) return;
  const std::int32_t c = b->attackCount;
  const std::string_view judgement = judge(b->lastAttackCount, c);
  if (judgement == "cool") ++b->coolCount;
  else if (judgement == "perfect") ++b->perfectCount;
  showJudgement(judgement);
  b->lastAttackCount = c;
  // Only the running combo ends here; the peak stays for the score.
  if (c == 0) {
    b->accumulateAttackCount = 0;
    showCount(0);
  }
  b->attackCount = 0;
}

void WarriorAttackEffect::showCount(std::int32_t n) {
  if (!clip_) return;
  clip_->setVisible(n > 0);
  auto* count = childClip(clip_.get(), "mc_count");
  if (count == nullptr) return;
  const std::string digits = std::to_string(n < 0 ? 0 : n);
  for (int i = 0; i < DIGITS; ++i) {
    auto* digit = childClip(count, "mc_count_" + std::to_string(i));
    if (digit == nullptr) continue;
    // Index 3 is the units: digit i holds the (DIGITS - i)-th character from the right.
    const int fromRight = DIGITS - 1 - i;
    if (fromRight < static_cast<int>(digits.size())) {
      digit->setVisible(true);
      // Frames start at 1, hence the + 1. For 42, digit 3 goes to frame 3, digit 2 to frame 5, and
      // digits 0 and 1 are hidden.
      digit->gotoAndStop(digits[digits.size() - 1 - fromRight] - '0' + 1);
    } else {
      digit->setVisible(false);
      digit->gotoAndStop(1);
    }
  }
}

void WarriorAttackEffect::showJudgement(std::string_view judgement) {
  if (!clip_) return;
  if (auto* commen = childClip(clip_.get(), "mc_commen")) commen->gotoAndStop("frame_" + std::string(judgement));
}
