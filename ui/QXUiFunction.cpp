#include "ui/QXUiFunction.h"


int QXUiFunction::countNamed(const runtime::display::Group& parent, std::string_view prefix) {
  int count = 0;
  for (const auto& child : parent.children())
    if (child->name().rfind(prefix, 0) == 0) ++count;
  return count;
}
