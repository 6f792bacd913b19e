#pragma once
// The "joined the game" ticker of the start-up loading screen: every 200 ms
// one more random name with "加入了游戏" at the end of a wrapped text field.
#include <memory>
#include <string>

#include "runtime/Subscription.h"
#include "runtime/display/Group.h"

namespace runtime {
class Loop;
class Timer;
namespace display {
class TextBox;
}
}  // namespace runtime

class JoinUsNameCanvas : public runtime::display::Group {
 public:
  static constexpr double TICK_MS = 200;

  explicit JoinUsNameCanvas(runtime::Loop& loop, std::string color = "#FFCCFF");
  ~JoinUsNameCanvas() override;

  void start();
  void stop();

  const runtime::display::TextBox& field() const { return *field_; }
  // The entries added so far.
  int entryCount() const { return entries_; }

 private:
  void addEntry();

  runtime::Loop& loop_;
  std::string color_;
  std::shared_ptr<runtime::display::TextBox> field_;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
  int entries_ = 0;
};
