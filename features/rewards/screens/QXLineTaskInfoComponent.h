#pragma once
// The line task dialog ("componentLineTaskInfo", skin "TaskNPCDialog" /
// "TaskInfoPanel"): one task line, either as its task (frame "frame_info":
// picture, objective, description) or as its award list ("frame_award").
// It is opened with [line as the push carries it, frame label]. Each of its
// three buttons closes it and announces AWARD_OR_CLOSE_EXECUTED; the award
// button first asks for the line's award. TASK_VIEW_OPEN announces the
// shown line to the beginner guide.
#include <memory>
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXSingleTaskLineInfo;

class QXLineTaskInfoComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_MOVIE = "TaskNPCDialog";
  static constexpr std::string_view SKIN_CLASS = "TaskInfoPanel";
  static constexpr std::string_view FRAME_INFO = "frame_info";
  static constexpr std::string_view FRAME_AWARD = "frame_award";
  // Bus keys; the argument is the dialog's line record.
  static constexpr std::string_view TASK_VIEW_OPEN = "taskViewOpen";
  static constexpr std::string_view AWARD_OR_CLOSE_EXECUTED = "awardOrCloseExecuted";

  QXLineTaskInfoComponent();

  const std::shared_ptr<QXSingleTaskLineInfo>& line() const { return line_; }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void showInfo();
  void showAwards();
  // Closes the dialog and tells the guide.
  void closeAndAnnounce();

  std::shared_ptr<QXSingleTaskLineInfo> line_;
};
