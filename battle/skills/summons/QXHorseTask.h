#pragma once
// One add-on of a horse: while active it adds its attack to the horse's;
// its one-shot timer (ceil(ms x 25 / 1000) ticks, only for ms > 0) takes the
// attack back when it fires. `destroy` takes it back at once and stops the timer.
#include <cstdint>
#include <memory>

class QXHorse;
class QXProxyTimer;

class QXHorseTask {
 public:
  QXHorseTask(QXHorse& horse, std::int32_t attack, std::int32_t ms);
  ~QXHorseTask();

  void active();
  void startTimer();
  void destroy();
  std::int32_t attack() const { return attack_; }

 private:
  void end();

  QXHorse* horse_;
  std::int32_t attack_;
  std::int32_t ms_;
  std::unique_ptr<QXProxyTimer> timer_;
};
