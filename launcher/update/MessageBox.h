#pragma once
// The update phase's question and error box, on the skin "MsgBoxAsset":
// "txt_title", "txt_content", "btn_yes", "btn_no" (both always shown).
// Open boxes are held until hidden.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Subscription.h"
#include "runtime/display/Group.h"

namespace runtime::assets {
class ClassSpace;
}

class MessageBox : public runtime::display::Group {
 public:
  static constexpr const char* SKIN_CLASS = "MsgBoxAsset";

  // A box with the texts, added to parent and centred in the game area.
  // Throws std::runtime_error when the skins have no such class.
  static std::shared_ptr<MessageBox> show(const runtime::assets::ClassSpace& skins, const std::string& title,
                                          const std::string& content, runtime::display::Group& parent);
  // Removes the box from its parent and forgets it; nothing when not open.
  static void hide(const std::shared_ptr<MessageBox>& box);
  static std::size_t openCount();

  std::string title() const;
  std::string content() const;

  // Events "YesClick" and "NoClick".
  std::function<void()> yesClick;
  std::function<void()> noClick;

  explicit MessageBox(std::shared_ptr<runtime::display::Node> skin);

 private:
  std::shared_ptr<runtime::display::Node> skin_;
  runtime::Subscription yes_;
  runtime::Subscription no_;
};
