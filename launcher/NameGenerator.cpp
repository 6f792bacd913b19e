#include "launcher/NameGenerator.h"

#include "core/QXRuntimeRandom.h"
#include "launcher/NameLists.h"
#include "runtime/numbers.h"

namespace {
template <class List>
std::string_view pick(const List& list, double draw) {
  const auto index = static_cast<std::size_t>(runtime::cutInt32(draw * static_cast<double>(list.size())));
  // A draw of 1 or more (never given by the generator) stays inside the list.
  return list[index < list.size() ? index : list.size() - 1];
}
}  // namespace

std::string NameGenerator::nameOf(double surnameDraw, double givenDraw) {
  std::string name(pick(namelists::surnames, surnameDraw));
  name += pick(namelists::givenNames, givenDraw);
  return name;
}

std::string NameGenerator::getOneName() {
  const double i = QXRuntimeRandom::random();
  const double j = QXRuntimeRandom::random();
  return nameOf(i, j);
}
