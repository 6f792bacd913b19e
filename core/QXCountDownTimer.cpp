/*
 * Drives all count-downs of a context from one repeating timer. create(), setInterval() and
 * addSecond() enter an object in two lists: running owns it, subscribed refers to it weakly
 * together with the first period that may serve it. onPeriod() takes the whole elapsed seconds off
 * each count and closes an object whose count it finds at 0. close() takes the object out of both
 * lists, stops the timer after the last one and then runs the callbacks. init() must come first,
 * as startCounting() throws without a loop.
 */
#include "core/QXCountDownTimer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/QXContext.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"

// What all count-downs of a context share.
struct QXCountDownTimer::Shared {
  runtime::Loop* loop = nullptr;
  std::unique_ptr<runtime::Timer> timer;
  runtime::Subscription periods;
  // Owning list: a count-down nobody else holds stays alive here until close().
  std::vector<std::shared_ptr<QXCountDownTimer>> running;
  // Served once per period, in the order of their last start; `from` is the
  // first period that serves the entry.
  struct Entry {
    std::weak_ptr<QXCountDownTimer> timer;
    long long from;
  };
  std::vector<Entry> subscribed;
  long long period = 0;

  void unsubscribe(const QXCountDownTimer* t) {
    // Entries whose object has already been destroyed are dropped in the same sweep.
    std::erase_if(subscribed, [t](const Entry& e) {
      auto p = e.timer.lock();
      return !p || p.get() == t;
    });
  }
};

namespace {

// Decides whether close() hands over the stored value or an empty any. 0, 0.0, NaN (the one double
// unequal to itself), false and an empty std::string count as not set; a value of any other type
// counts as set.
bool valueIsSet(const std::any& v) {
  if (!v.has_value()) return false;
  if (const int* i = std::any_cast<int>(&v)) return *i != 0;
  if (const double* d = std::any_cast<double>(&v)) return *d != 0 && *d == *d;
  if (const bool* b = std::any_cast<bool>(&v)) return *b;
  if (const std::string* s = std::any_cast<std::string>(&v)) return !s->empty();
  return true;
}

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

void replaceFirst(std::string& text, std::string_view what, const std::string& by) {
  const auto at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), by);
}

}  // namespace

QXCountDownTimer::Shared& QXCountDownTimer::shared() { return QXContext::current().slot<Shared>(); }

void QXCountDownTimer::init(runtime::Loop& loop) {
  Shared& s = shared();
  // The old subscription is let go before the timer it came from is replaced.
  s.periods = {};
  s.timer = std::make_unique<runtime::Timer>(loop, PERIOD_MS);
  s.loop = &loop;
  s.periods = s.timer->onTimer([] { onPeriod(); });
}

std::shared_ptr<QXCountDownTimer> QXCountDownTimer::create(int seconds, int ceiling, bool status,
                                                           CompleteFn onComplete, std::any completeParam,
                                                           SecondFn onSecond) {
  auto t = std::make_shared<QXCountDownTimer>(Made{}, seconds, ceiling, status, std::move(onComplete),
                                              std::move(completeParam), std::move(onSecond));
  // Both steps need the shared_ptr that now owns the object (shared_from_this, weak_from_this), so
  // the constructor could not do them.
  t->joinRunning();
  t->startCounting();
  return t;
}

QXCountDownTimer::QXCountDownTimer(Made, int seconds, int ceiling, bool status, CompleteFn onComplete,
                                   std::any completeParam, SecondFn onSecond)
    : _interval(std::max(0, seconds)),
      _maxInterval(ceiling),
      _timeStatus(status),
      _onComplete(std::move(onComplete)),
      _completeParam(std::move(completeParam)),
      _onSecond(std::move(onSecond)) {}

std::vector<std::shared_ptr<QXCountDownTimer>> QXCountDownTimer::runningObjects() { return shared().running; }

bool QXCountDownTimer::timerRunning() {
  Shared& s = shared();
  return s.timer && s.timer->running();
}

runtime::display::GlowFilter QXCountDownTimer::lockGlow() {
  runtime::display::GlowFilter glow;
  glow.color = 0xFF3732;
  glow.alpha = 1;
  glow.blurX = 2;
  glow.blurY = 2;
  glow.strength = 10;
  glow.quality = 1;
  glow.inner = true;
  return glow;
}

void QXCountDownTimer::startCounting() {
  Shared& s = shared();
  if (s.loop == nullptr) throw std::logic_error("QXCountDownTimer: init was not called");
  if (!s.timer->running()) s.timer->start();
  // Measuring starts afresh, so a part of a second already elapsed is dropped on a restart.
  lastTime = s.loop->nowMs();
  s.unsubscribe(this);
  // A restarted object moves to the end of the order and waits for the next period: started during
  // period 7, it is served from 8.
  s.subscribed.push_back({weak_from_this(), s.period + 1});
}

void QXCountDownTimer::joinRunning() {
  Shared& s = shared();
  if (std::find(s.running.begin(), s.running.end(), shared_from_this()) == s.running.end())
    s.running.push_back(shared_from_this());
}

void QXCountDownTimer::onPeriod() {
  Shared& s = shared();
  const long long period = ++s.period;
  const auto entries = s.subscribed;  // callbacks may start and close others
  for (const auto& entry : entries) {
    auto t = entry.timer.lock();
    if (!t || entry.from > period) continue;
    // Checks the live list again, since an earlier callback of this pass may have closed the
    // object or restarted it; a restart gives it a later `from`, which leaves it to the next
    // period.
    const bool stillSubscribed = std::any_of(s.subscribed.begin(), s.subscribed.end(), [&](const auto& e) {
      return e.timer.lock() == t && e.from <= period;
    });
    if (!stillSubscribed) continue;
    if (t->_interval > 0) {
      const int secs = runtime::cutInt32(static_cast<double>(s.loop->nowMs() - t->lastTime) / 1000.0);
      // Advances by the seconds counted, not to the present time, so the remainder is kept: 1250
      // ms take off 1 second and leave 250 ms towards the next.
      t->lastTime += static_cast<std::int64_t>(secs) * 1000;
      // A long gap would take the count below 0; it stops at 0.
      t->_interval = std::max(0, t->_interval - secs);
      // Reports the new count, 0 included; close() reports 0 again one period later.
      if (secs >= 1 && t->_onSecond) t->_onSecond(t->_interval);
      t->redraw();
    } else {
      t->close();
    }
  }
}

// Also revives a closed object, as it joins both lists again. The lock state is left as it was.
void QXCountDownTimer::setInterval(int seconds) {
  _interval = std::max(0, seconds);
  applyGlow();
  redraw();
  startCounting();
  joinRunning();
}

bool QXCountDownTimer::addSecond(int n) {
  // setTimeStatus() does not touch the display, so the glow is brought up to date even when the
  // call is refused.
  applyGlow();
  if (!_timeStatus) return false;
  // Added in double, because the sum of two large ints could overflow. The ceiling does not cap
  // the sum, it only locks: with a ceiling of 600, 550 + 100 gives 650 and further calls return
  // false until the status is opened again.
  _interval = runtime::cutInt32(static_cast<double>(_interval) + n);
  _timeStatus = _interval < _maxInterval;
  applyGlow();
  redraw();
  startCounting();
  joinRunning();
  return true;
}

void QXCountDownTimer::setShowObject(std::shared_ptr<runtime::display::TextBox> display) {
  _display = std::move(display);
  // The filters found on the new display become its unlocked look, which applyGlow() and clear()
  // put back.
  oldFilters = _display ? _display->filters() : std::vector<runtime::display::Filter>{};
  applyGlow();
}

void QXCountDownTimer::setOnComplete(CompleteFn fn, std::any value) {
  _onComplete = std::move(fn);
  _completeParam = std::move(value);
}

void QXCountDownTimer::applyGlow() {
  if (!_display) return;
  if (_timeStatus) _display->setFilters(oldFilters);
  else _display->setFilters({lockGlow()});
}

// Fills the first hh, mm and ss of the pattern: 3725 gives 01:02:05. Hours are not wrapped, and a
// pattern without hh simply loses them. At 0 it also empties the display, not just the result.
std::string QXCountDownTimer::currentText() {
  if (_interval <= 0) {
    if (_display) _display->setText("");
    return "";
  }
  std::string text = _format;
  replaceFirst(text, "hh", twoDigits(_interval / 3600));
  replaceFirst(text, "mm", twoDigits(_interval % 3600 / 60));
  replaceFirst(text, "ss", twoDigits(_interval % 60));
  return text;
}

void QXCountDownTimer::redraw() {
  const std::string text = currentText();
  if (_display) _display->setText(text);
}

// Leaves both lists alone: called by itself on a counting object, it makes the next period that
// serves it call close(), callbacks included.
void QXCountDownTimer::clear() {
  _interval = 0;
  _timeStatus = true;
  if (_display) {
    _display->setText("");
    _display->setFilters(oldFilters);
  }
}

void QXCountDownTimer::close() {
  Shared& s = shared();
  const auto self = shared_from_this();  // stays alive through its callbacks
  auto it = std::find(s.running.begin(), s.running.end(), self);
  // An object that is not running is left as it is, so a second close() does not repeat the
  // callbacks.
  if (it == s.running.end()) return;
  s.unsubscribe(this);
  s.running.erase(it);
  clear();
  // Stopped before the callbacks run, so a count-down started by one of them finds the timer idle
  // and starts it again.
  if (s.running.empty() && s.timer) s.timer->stop();
  // Calls a copy, because the callback may replace or clear _onComplete while it runs. _onSecond
  // is read only afterwards, so a change made here already applies to it.
  if (auto fn = _onComplete) fn(valueIsSet(_completeParam) ? _completeParam : std::any{});
  if (auto fn = _onSecond) fn(0);
}

// The second callback still gets its 0, and the completion callback stays removed for later runs.
void QXCountDownTimer::closeNotCall() {
  _onComplete = nullptr;
  close();
}

// The object stays in both lists and counts on without display or callbacks until it runs out.
void QXCountDownTimer::removeRelation() {
  _onSecond = nullptr;
  _onComplete = nullptr;
  _completeParam.reset();
  _display.reset();
}
