#pragma once
// Base of the main scene's menus: a container that takes named children out
// of the manor clip into itself, hears the clicks of all of them in one
// handler by the clicked object's instance name, and gives them back to
// nothing at dispose (the manor clip is rebuilt with every scene).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"

class HudMenu : public runtime::display::Group {
 public:
  virtual void initialize(runtime::display::Group& manor) = 0;
  // Takes every child out and stops hearing clicks; a subclass drops its own
  // keys and timers first.
  virtual void dispose();

  // The child of `from` named `name` moved into this menu (at x, y when
  // given), or null when the manor clip lacks it.
  std::shared_ptr<runtime::display::Node> take(runtime::display::Group& from, std::string_view name,
                                               std::optional<double> x = std::nullopt,
                                               std::optional<double> y = std::nullopt);

  // Opens a screen through the one screen registry, modal, with data; a
  // class no feature has registered yet is named in a warning instead.
  static void openScreen(std::string_view id, std::string_view className,
                         runtime::amf::Value data = runtime::amf::Value::null());
  // A child clip of a group by name, or null.
  static std::shared_ptr<runtime::display::Clip> clipIn(const runtime::display::Group& parent, std::string_view name);
  // Offers the names from `target` up to (not including) `top` to `handle` until it takes one.
  static void offerNames(const runtime::display::Node* target, const runtime::display::Node* top,
                         const std::function<bool(std::string_view)>& handle);

 protected:
  // Starts hearing clicks on this menu's children: onClick is asked for the
  // clicked object's name, then for each of its parents' up to the menu,
  // until one is handled (a clip used as a button is pressed on its drawing).
  void listenToClicks();
  virtual bool onClick(std::string_view /*name*/) { return false; }

 private:
  runtime::Subscription click_;
};
