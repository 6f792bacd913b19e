/*
 * Adapts a page controller to rows that carry only a list index. fill() hands over the indices,
 * the controller calls the draw function for a row, and indexOf() turns a clicked row back into
 * its index.
 */
#include "features/social/screens/SociatyPager.h"

#include <vector>

#include "ui/QXPageController.h"

using runtime::amf::Value;
using runtime::display::Group;

SociatyPager::SociatyPager(Group* list, DrawFn draw) {
  if (list == nullptr) return;
  // shared_from_this() needs a list that a shared_ptr already owns.
  pager_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                              [draw = std::move(draw)](runtime::display::Node& item, const Value& entry) {
                                                auto* row = dynamic_cast<Group*>(&item);
                                                if (row != nullptr && entry.isNumber())
                                                  draw(*row, static_cast<std::size_t>(entry.toInt()));
                                              });
}

// Defined here because the header only declares QXPageController, and unique_ptr needs the full
// type to delete it.
SociatyPager::~SociatyPager() {
  if (pager_) pager_->destroy();
}

// A count of 3 gives the entries 0, 1 and 2.
void SociatyPager::fill(std::size_t count) {
  if (!pager_) return;
  std::vector<Value> entries;
  for (std::size_t i = 0; i < count; ++i) entries.emplace_back(static_cast<std::int32_t>(i));
  // The controller keeps the shown page, clamped to the new count.
  pager_->update(entries);
}

std::optional<std::size_t> SociatyPager::indexOf(const runtime::display::Node* row) const {
  if (row == nullptr || !pager_) return std::nullopt;
  const Value entry = pager_->getItemData(*row);
  if (!entry.isNumber()) return std::nullopt;
  return static_cast<std::size_t>(entry.toInt());
}
