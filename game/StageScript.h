#pragma once
// A player's input played into the stage from a script, for the runs without
// a window (qxgame --stage-script FILE). One step a line, run in order:
//   await TEXT      waits for a line of the program's log that holds TEXT
//   click name NAME the centre of the shown node of that instance name: the
//                   pop-up layers first (the newest on top), then the application
//   click X Y       a stage point
//   type TEXT       text typed into the field that holds the focus
//   shoot NAME      a screenshot NAME.png, through the run's own screenshots
//   wait MS         waits that long (a last one holds `done` back as long)
// Empty lines and lines starting with "#" are skipped. Each step is logged as
// "[ui]script <line>" when it runs; a click on a name nobody shows is tried
// again every 50 ms for 5 s, then logged "[ui]script <line> skipped" and the
// script goes on. An await that the log never satisfies holds the rest back
// until the run ends. After the last step `done` is called once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {
class Loop;
namespace display {
class Stage;
}
}  // namespace runtime

struct StageScriptStep {
  std::string action;  // await, click, type, shoot, wait
  std::vector<std::string> words;
  std::string rest;    // the line after its action
  std::string text;    // the line as written
};

class StageScript {
 public:
  using Shoot = std::function<void(const std::string& name)>;
  using Done = std::function<void()>;

  // The steps of a script, or an error text naming the first bad line.
  static std::vector<StageScriptStep> read(const std::string& text, std::string* error);

  StageScript(runtime::Loop& loop, std::shared_ptr<runtime::display::Stage> stage, std::vector<StageScriptStep> steps,
              Shoot shoot, Done done = {});
  // Starts with the first step, as an event of its own.
  void start();
  // A line of the program's log; an await step waiting for it goes on.
  void onLogLine(std::string_view line);
  bool finished() const { return next_ >= steps_.size(); }

 private:
  void runSteps();
  void perform(const StageScriptStep& step);
  bool clickNamed(const std::string& name);

  static constexpr int kClickTries = 100;
  static constexpr long kClickRetryMs = 50;

  runtime::Loop& loop_;
  std::weak_ptr<runtime::display::Stage> stage_;
  std::vector<StageScriptStep> steps_;
  Shoot shoot_;
  Done done_;
  std::size_t next_ = 0;
  // Lines logged while no await waited, looked through by the next await.
  std::vector<std::string> seen_;
  bool awaiting_ = false;
  bool running_ = false;
  int clickTries_ = 0;
};
