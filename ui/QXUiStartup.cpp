#include "ui/QXUiStartup.h"

#include "core/QXContext.h"
#include "runtime/display/Stage.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiPlayerNotice.h"

void QXUiStartup::install(QXContext& context, std::shared_ptr<runtime::display::Stage> stage, runtime::Loop* loop) {
  auto& ui = context.slot<QXUiContext>();
  ui.stage = std::move(stage);
  ui.loop = loop;
  QXScrollMessage::init(*ui.stage);
  context.setPlayerNotice(std::make_shared<QXUiPlayerNotice>());
}
