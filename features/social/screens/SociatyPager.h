#pragma once
// The paged rows of a guild screen over the manager's list of the moment:
// entries are the indices 0..count-1 of that list, so a refill after the
// list changed redraws the rows in place; the shown page stays, clamped to
// the new page count. An empty list shows one empty page.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/display/Group.h"

class QXPageController;

class SociatyPager {
 public:
  using DrawFn = std::function<void(runtime::display::Group& row, std::size_t index)>;

  // Nothing is paged when LIST is null (a skin without it).
  SociatyPager(runtime::display::Group* list, DrawFn draw);
  ~SociatyPager();

  void fill(std::size_t count);
  // The list index a row shows, or none.
  std::optional<std::size_t> indexOf(const runtime::display::Node* row) const;
  QXPageController* controller() const { return pager_.get(); }

 private:
  std::unique_ptr<QXPageController> pager_;
};
