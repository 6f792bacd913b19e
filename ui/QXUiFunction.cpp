#include "ui/QXUiFunction.h"

#include "core/QXGlobaldef.h"
#include "runtime/display/Button.h"
#include "runtime/display/Filters.h"

void QXUiFunction::enabledButton(runtime::display::Node& object, bool enabled) {
  if (enabled) {
    object.setFilters({});
  } else {
    runtime::display::ColorMatrixFilter filter;
    filter.matrix = QXGlobaldef::BLACK_WHITE_FILTER;
    object.setFilters({filter});
  }
  if (auto* button = dynamic_cast<runtime::display::Button*>(&object)) button->setEnabled(enabled);
  object.setProperty("enabled", enabled);
}

int QXUiFunction::countNamed(const runtime::display::Group& parent, std::string_view prefix) {
  int count = 0;
  for (const auto& child : parent.children())
    if (child->name().rfind(prefix, 0) == 0) ++count;
  return count;
}
