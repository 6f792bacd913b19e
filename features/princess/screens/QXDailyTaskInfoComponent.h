#pragma once
// The daily task screen ("componentDailyTaskInfo", skin "PrincessTask",
// class "PrincessTaskInfoPanel"): today's tasks with their progress, the
// activity bar and points, and the five award boxes. It shows the daily
// data again on every "dailyInfoComplete"; nothing before the first daily
// push. An enabled box opens the box dialog on its award row.
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/princess/screens/PrincessScreenServices.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXPageController.h"

class QXDailyTaskInfoComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "PrincessTask";
  static constexpr std::string_view SKIN_CLASS = "PrincessTaskInfoPanel";

  explicit QXDailyTaskInfoComponent(PrincessScreenServices services);
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showDaily();
  void paintTask(runtime::display::Node& row, const runtime::amf::Value& index);

  PrincessScreenServices services_;
  std::unique_ptr<QXPageController> tasks_;
  QXFunctionScope bus_;
};
