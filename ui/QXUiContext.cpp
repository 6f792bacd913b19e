/*
 * Both functions go through the current QXContext on each call; stageOf throws instead of
 * dereferencing an empty stage pointer.
 */
#include "ui/QXUiContext.h"

#include <stdexcept>

#include "core/QXContext.h"
#include "runtime/display/Stage.h"

QXUiContext& QXUiContext::current() { return QXContext::current().slot<QXUiContext>(); }

runtime::display::Stage& QXUiContext::stageOf() {
  auto& ui = current();
  if (!ui.stage) throw std::logic_error("[QXUiContext] no stage: the interface is used before start-up set it");
  return *ui.stage;
}
