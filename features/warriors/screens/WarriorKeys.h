#pragma once
// The warrior pages' bus keys whose first argument is a warrior record: the
// handler runs with the record, and a call without one is ignored.
#include <memory>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/warriors/QXWarriorInfo.h"

namespace WarriorKeys {

// PAGE's HANDLER for KEY, owned by (PAGE, OWNER) in BUS.
template <class Page>
void listen(QXFunctionScope& bus, std::string_view key, Page* page, const char* owner,
            void (Page::*handler)(const std::shared_ptr<QXWarriorInfo>&)) {
  bus.registerFunction(std::string(key), QXFunctionId{page, owner}, [page, handler](const QXFunctionArgs& args) {
    if (args.holds<std::shared_ptr<QXWarriorInfo>>(0)) (page->*handler)(args.get<std::shared_ptr<QXWarriorInfo>>(0));
  });
}

}  // namespace WarriorKeys
