/*
 * Lends a horse extra attack and takes back exactly what it added, whether the timer or the horse
 * ends it.
 */
#include "battle/skills/summons/QXHorseTask.h"

#include "battle/skills/summons/QXHorse.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"

QXHorseTask::QXHorseTask(QXHorse& horse, std::int32_t attack, std::int32_t ms)
    : horse_(&horse), attack_(attack), ms_(ms) {}

QXHorseTask::~QXHorseTask() = default;

void QXHorseTask::active() {
  startTimer();
  horse_->addAttack(attack_);
}

void QXHorseTask::startTimer() {
  // Without a positive time no timer exists, and the attack stays until destroy.
  if (ms_ <= 0 || timer_) return;
  auto& clock = QXProxyTimerManager::defaultInstance();
  timer_ = std::make_unique<QXProxyTimer>(clock, clock.timeTransformTick(ms_), 1);
  // The horse owns its tasks and destroys them (and so this timer) before it goes.
  timer_->setOnTimer([this](QXProxyTimer&) { end(); });
  timer_->start();
}

void QXHorseTask::end() {
  horse_->addAttack(-attack_);
  // Zeroing makes a second end harmless: a task of 50 subtracts 50 on expiry and 0 on destroy.
  attack_ = 0;
}

void QXHorseTask::destroy() {
  if (timer_) timer_->stop();
  end();
}
