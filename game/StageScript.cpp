#include "game/StageScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StagePointer.h"

namespace {

bool number(const std::string& word, long& out) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  return error == std::errc() && end == word.data() + word.size();
}

bool wellFormed(const StageScriptStep& step) {
  long n = 0;
  if (step.action == "await" || step.action == "type") return !step.rest.empty();
  if (step.action == "shoot") return step.words.size() == 1;
  if (step.action == "wait") return step.words.size() == 1 && number(step.words[0], n) && n >= 0;
  if (step.action == "click") {
    if (step.words.size() == 2 && step.words[0] == "name") return true;
    long y = 0;
    return step.words.size() == 2 && number(step.words[0], n) && number(step.words[1], y);
  }
  return false;
}

void log(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[ui]script " + text); }

}  // namespace

std::vector<StageScriptStep> StageScript::read(const std::string& text, std::string* error) {
  std::vector<StageScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    StageScriptStep step;
    step.text = line;
    const std::size_t space = line.find(' ');
    step.action = line.substr(0, space);
    step.rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    std::istringstream words(step.rest);
    for (std::string w; words >> w;) step.words.push_back(w);
    if (!wellFormed(step)) {
      if (error) *error = "line " + std::to_string(number) + ": " + line;
      return {};
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

StageScript::StageScript(runtime::Loop& loop, std::shared_ptr<runtime::display::Stage> stage,
                         std::vector<StageScriptStep> steps, Shoot shoot, Done done)
    : loop_(loop), stage_(stage), steps_(std::move(steps)), shoot_(std::move(shoot)), done_(std::move(done)) {}

void StageScript::start() {
  loop_.post([this] { runSteps(); });
}

void StageScript::onLogLine(std::string_view line) {
  if (next_ >= steps_.size() || line.starts_with("[ui]script ")) return;
  if (!awaiting_) {
    // A step's own effect may log what the next await looks for.
    seen_.emplace_back(line);
    return;
  }
  if (line.find(steps_[next_].rest) == std::string_view::npos) return;
  awaiting_ = false;
  log(steps_[next_].text);
  ++next_;
  // After the event that logged the line, so that what it shows is in place.
  loop_.post([this] { runSteps(); });
}

void StageScript::runSteps() {
  if (running_) return;
  running_ = true;
  while (next_ < steps_.size()) {
    const StageScriptStep& step = steps_[next_];
    if (step.action == "await") {
      const auto seen = std::find_if(seen_.begin(), seen_.end(),
                                     [&](const std::string& line) { return line.find(step.rest) != std::string::npos; });
      if (seen == seen_.end()) {
        seen_.clear();
        awaiting_ = true;
        break;
      }
      seen_.erase(seen_.begin(), seen + 1);
      log(step.text);
      ++next_;
      continue;
    }
    if (step.action == "wait") {
      long ms = 0;
      number(step.words[0], ms);
      log(step.text);
      // The step lasts its time: a last wait holds the run's end back that long.
      loop_.addTimer(ms, [this] {
        ++next_;
        runSteps();
      });
      break;
    }
    if (step.action == "click" && step.words[0] == "name") {
      // What a click names may be shown a moment later than the line awaited
      // before it (a loaded machine orders events differently): look again
      // for a while before the step is given up.
      const bool clicked = clickNamed(step.words[1]);
      if (!clicked && ++clickTries_ < kClickTries) {
        loop_.addTimer(kClickRetryMs, [this] { runSteps(); });
        break;
      }
      clickTries_ = 0;
      ++next_;
      log(step.text + (clicked ? "" : " skipped"));
      continue;
    }
    ++next_;
    perform(step);
  }
  running_ = false;
  if (next_ >= steps_.size() && done_) {
    // Once, after what the last step set off has had its event.
    loop_.post(std::exchange(done_, nullptr));
  }
}

bool StageScript::clickNamed(const std::string& name) {
  const auto stage = stage_.lock();
  return stage && (runtime::display::clickShown(*stage, stage->popUps(), name) ||
                   runtime::display::clickShown(*stage, stage->parentPopUps(), name) ||
                   runtime::display::clickShown(*stage, stage->application(), name) ||
                   // then what lies on the stage above the application: the game hints' panels
                   runtime::display::clickShown(*stage, *stage, name));
}

void StageScript::perform(const StageScriptStep& step) {
  const auto stage = stage_.lock();
  if (!stage) return;
  log(step.text);
  if (step.action == "click") {
    long x = 0, y = 0;
    number(step.words[0], x);
    number(step.words[1], y);
    runtime::display::clickAt(*stage, static_cast<double>(x), static_cast<double>(y));
  } else if (step.action == "type") {
    stage->textInput(step.rest);
  } else if (step.action == "shoot" && shoot_) {
    shoot_(step.words[0]);
  }
}
