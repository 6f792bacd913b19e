#include "ui/QXUiStartup.h"

#include "core/QXContext.h"
#include "core/QXCountDownTimer.h"
#include "runtime/display/Stage.h"
#include "ui/ConsumTipComponent.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiPlayerNotice.h"

void QXUiStartup::install(QXContext& context, std::shared_ptr<runtime::display::Stage> stage, runtime::Loop* loop) {
  auto& ui = context.slot<QXUiContext>();
  ui.stage = std::move(stage);
  ui.loop = loop;
  QXScrollMessage::init(*ui.stage);
  QXToolTip::init(*ui.stage);
  ui.showTextTip = [](const std::string& text) { QXToolTip::showSimpleTextTip(text); };
  ui.hideTip = [] { QXToolTip::hide(); };
  // The count-downs of tips and screens share the loop's 200 ms timer.
  if (loop != nullptr) QXCountDownTimer::init(*loop);
  // The framework's own screens, opened by class name like every feature's.
  QXComponentClasses::instance().registerClass<ConsumTipComponent>("ConsumTipComponent");
  context.setPlayerNotice(std::make_shared<QXUiPlayerNotice>());
}
