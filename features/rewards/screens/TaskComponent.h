#pragma once
// The task screen ("componentTask", skin and class "TaskPanel"): up to six
// of the player's task lines, the details of the current one (description,
// objective, the award bar of its gift) and either the award button (a
// finished task, sends TASK_AWARD) or the button that closes the screen.
// The list follows every task push. A line stays current through the
// rebuilds while it is listed, so the line the player picked (or claimed)
// keeps its details; otherwise the first line is current. Closing lets the
// bottom menu add what the main line opened meanwhile and marks every new
// line running.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"

class QXSingleTaskLineInfo;

class TaskComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "TaskPanel";
  static constexpr std::size_t ENTRIES = 6;

  TaskComponent();

  // The line whose details are shown, or null.
  const std::shared_ptr<QXSingleTaskLineInfo>& currentLine() const { return current_; }
  // The line entry k shows, or null when it is hidden.
  std::shared_ptr<QXSingleTaskLineInfo> entryLine(std::size_t k) const { return k < ENTRIES ? entries_[k].line : nullptr; }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  struct Entry {
    bool down = false;
    std::shared_ptr<QXSingleTaskLineInfo> line;
  };

  void rebuild();
  void showDetails();
  void select(std::size_t k);
  // The entry the node is inside of, or ENTRIES.
  std::size_t entryOf(const Node* node) const;
  runtime::display::Clip* item(std::size_t k) const;

  std::array<Entry, ENTRIES> entries_;
  std::shared_ptr<QXSingleTaskLineInfo> current_;
  QXFunctionScope bus_;
};
