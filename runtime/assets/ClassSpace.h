#pragma once
// Classes by name, as loaded bundles define them. A space may sit on a parent
// space (the battle's on the shared one): the parent's classes come first, and
// a class name that is already defined keeps its first definition.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/assets/Bundle.h"
#include "runtime/display/Node.h"

namespace runtime::assets {

class ClassSpace {
 public:
  explicit ClassSpace(const ClassSpace* parent = nullptr) : parent_(parent) {}
  ClassSpace(const ClassSpace&) = delete;
  ClassSpace& operator=(const ClassSpace&) = delete;

  // Takes in the bundle's classes; returns how many were new.
  std::size_t add(const Bundle& bundle);
  // Forgets this space's own classes (not the parent's) and the movies taken in.
  void clear() {
    classes_.clear();
    sources_.clear();
  }
  std::size_t size() const { return classes_.size(); }

  // Lookups never throw; a missing name gives null or false.
  std::shared_ptr<const Symbol> find(std::string_view className) const noexcept;
  bool hasClass(std::string_view className) const noexcept { return find(className) != nullptr; }
  bool isClip(std::string_view className) const noexcept;
  bool isPicture(std::string_view className) const noexcept;
  // A new display object of the class, or null.
  std::shared_ptr<display::Node> instantiate(std::string_view className) const;
  // The shared picture of a picture class, or null.
  display::PixmapHandle picture(std::string_view className) const noexcept;

  // The movies taken in, by the address they were read from, with their root
  // class ("" for none): a second load of an address finds its classes here
  // and need not read or add them again (its classes would all be kept from
  // the first anyway).
  void noteSource(std::string address, std::string rootClass) { sources_[std::move(address)] = std::move(rootClass); }
  const std::string* sourceRoot(std::string_view address) const noexcept {
    const auto it = sources_.find(address);
    return it != sources_.end() ? &it->second : nullptr;
  }

 private:
  const ClassSpace* parent_;
  std::map<std::string, std::shared_ptr<const Symbol>, std::less<>> classes_;
  std::map<std::string, std::string, std::less<>> sources_;
};

// The program's shared class space and the battle's, which sees the shared
// classes and is emptied when a battle closes.
struct ClassSpaces {
  ClassSpace shared;
  ClassSpace battle{&shared};
};

}  // namespace runtime::assets
