/*
 * Keeps symbols by class name; adding, the kind checks, instantiate and picture all resolve names
 * through find, so they share its parent-first order.
 */
#include "runtime/assets/ClassSpace.h"

#include "runtime/Log.h"
#include "runtime/AskedNames.h"

namespace runtime::assets {

std::size_t ClassSpace::add(const Bundle& bundle) {
  std::size_t added = 0;
  for (const auto& [name, symbol] : bundle.symbols) {
    // find also looks in the parent, so a name the parent already holds is skipped here and not
    // counted. The same test drops a repeat within this space.
    if (find(name) != nullptr) {
      runtime::trace(LogLevel::Warn, "[ClassSpace] class defined again, first kept: " + name);
      continue;
    }
    classes_.emplace(name, symbol);
    ++added;
  }
  return added;
}

std::shared_ptr<const Symbol> ClassSpace::find(std::string_view className) const noexcept {
  if (parent_ != nullptr) {
    if (auto inherited = parent_->find(className)) return inherited;
  }
  auto it = classes_.find(className);
  return it == classes_.end() ? nullptr : it->second;
}

bool ClassSpace::isClip(std::string_view className) const noexcept {
  auto s = find(className);
  return s && s->kind() == SymbolKind::Clip;
}

bool ClassSpace::isPicture(std::string_view className) const noexcept {
  auto s = find(className);
  return s && s->kind() == SymbolKind::Picture;
}

std::shared_ptr<display::Node> ClassSpace::instantiate(std::string_view className) const {
  // Noted before the lookup, so names that turn out to be missing are noted too.
  asked::note(asked::Kind::SkinClass, className);
  auto s = find(className);
  return s ? s->create() : nullptr;
}

display::PixmapHandle ClassSpace::picture(std::string_view className) const noexcept {
  auto s = find(className);
  return s && s->kind() == SymbolKind::Picture ? s->picture() : nullptr;
}

}  // namespace runtime::assets
