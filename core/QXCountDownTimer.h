#pragma once
// Whole seconds counted down in real time and shown as text on a text field;
// every instance is served by one shared 200 ms timer. A growing cool-down
// takes added time until its ceiling and is then locked (a red inner glow)
// until it has run out.
#include <any>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Filters.h"

namespace runtime {
class Loop;
}
namespace runtime::display {
class TextBox;
}

class QXCountDownTimer : public std::enable_shared_from_this<QXCountDownTimer> {
 public:
  static constexpr int PERIOD_MS = 200;
  using CompleteFn = std::function<void(const std::any&)>;  // an empty any: called without a value
  using SecondFn = std::function<void(int)>;

  // The loop whose clock and timers the count-downs use, once per context.
  static void init(runtime::Loop& loop);

  // Made counting (the constructor's work; shared, as the running list holds it).
  // The only way to make one: a count-down that is not counting cannot exist.
  static std::shared_ptr<QXCountDownTimer> create(int seconds, int ceiling = INT_MAX, bool status = true,
                                                  CompleteFn onComplete = nullptr, std::any completeParam = {},
                                                  SecondFn onSecond = nullptr);

  // Opens the constructor to create() alone (make_shared needs it public).
  class Made {
    friend class QXCountDownTimer;
    Made() = default;
  };
  QXCountDownTimer(Made, int seconds, int ceiling, bool status, CompleteFn onComplete, std::any completeParam,
                   SecondFn onSecond);

  int interval() const { return _interval; }
  void setInterval(int seconds);
  bool addSecond(int n);
  bool timeStatus() const { return _timeStatus; }
  void setTimeStatus(bool open) { _timeStatus = open; }
  void setFormat(std::string pattern) { _format = std::move(pattern); }
  void setShowObject(std::shared_ptr<runtime::display::TextBox> display);
  const std::shared_ptr<runtime::display::TextBox>& getShowObject() const { return _display; }
  void setOnComplete(CompleteFn fn, std::any value = {});
  void setOnSecond(SecondFn fn) { _onSecond = std::move(fn); }
  std::string currentText();
  void clear();
  void close();
  void closeNotCall();
  void removeRelation();

  // The locked look: an inner glow of 0xFF3732.
  static runtime::display::GlowFilter lockGlow();
  // Instances that are counting, in the order they joined.
  static std::vector<std::shared_ptr<QXCountDownTimer>> runningObjects();
  static bool timerRunning();

 private:
  struct Shared;
  static Shared& shared();
  static void onPeriod();
  void startCounting();
  void joinRunning();
  void applyGlow();
  void redraw();

  int _interval;
  int _maxInterval;
  bool _timeStatus;
  std::shared_ptr<runtime::display::TextBox> _display;
  std::vector<runtime::display::Filter> oldFilters;
  std::string _format = "hh:mm:ss";
  CompleteFn _onComplete;
  std::any _completeParam;
  SecondFn _onSecond;
  std::int64_t lastTime = 0;
};
