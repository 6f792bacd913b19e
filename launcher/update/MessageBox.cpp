/*
 * Shows a skinned box with a title, a text and two buttons. show() builds it, adds it to the
 * parent and records it in a shared set that keeps it alive; hide() undoes both. A click only runs
 * yesClick or noClick, so the box stays open until someone calls hide().
 */
#include "launcher/update/MessageBox.h"

#include <set>
#include <stdexcept>

#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"

using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {

// The open boxes: a box lives while it is shown, whoever else lets it go.
std::set<std::shared_ptr<MessageBox>>& openBoxes() {
  static std::set<std::shared_ptr<MessageBox>> boxes;
  return boxes;
}

// Null when the skin is no group, has no such child or the child is no text box; callers then skip
// the text or answer "".
TextBox* field(const std::shared_ptr<Node>& skin, std::string_view name) {
  return skin && skin->asGroup() ? dynamic_cast<TextBox*>(skin->asGroup()->childByName(name)) : nullptr;
}

}  // namespace

MessageBox::MessageBox(std::shared_ptr<Node> skin) : skin_(std::move(skin)) {
  addChild(skin_);
  const auto hook = [this](std::string_view name, bool yes) {
    Node* button = skin_->asGroup() ? skin_->asGroup()->childByName(name) : nullptr;
    // A skin may lack a button; its subscription then stays empty.
    if (button == nullptr) return runtime::Subscription{};
    return button->on(EventType::Click, [this, yes](Event&) {
      // Copied so that the handler may replace itself or hide the box while it runs.
      auto keep = yes ? yesClick : noClick;
      if (keep) keep();
    });
  };
  yes_ = hook("btn_yes", true);
  no_ = hook("btn_no", false);
}

std::shared_ptr<MessageBox> MessageBox::show(const runtime::assets::ClassSpace& skins, const std::string& title,
                                             const std::string& content, runtime::display::Group& parent) {
  std::shared_ptr<Node> skin = skins.instantiate(SKIN_CLASS);
  if (!skin) throw std::runtime_error(std::string("the launcher skins have no ") + SKIN_CLASS);
  auto box = std::make_shared<MessageBox>(std::move(skin));
  if (TextBox* t = field(box->skin_, "txt_title")) t->setText(title);
  if (TextBox* t = field(box->skin_, "txt_content")) t->setText(content);
  openBoxes().insert(box);
  parent.addChild(box);
  // Centres the box after its texts are set: 300 wide in a width of 800 would give x = 250.
  box->setPosition((runtime::display::kAppWidth - box->width()) / 2,
                   (runtime::display::kAppHeight - box->height()) / 2);
  return box;
}

void MessageBox::hide(const std::shared_ptr<MessageBox>& box) {
  // A null box, one already hidden or one not opened through show() is ignored, so hiding twice
  // does no harm.
  if (!box || openBoxes().erase(box) == 0) return;
  if (runtime::display::Group* parent = box->parent()) parent->removeChild(*box);
}

std::size_t MessageBox::openCount() { return openBoxes().size(); }

std::string MessageBox::title() const {
  const TextBox* t = field(skin_, "txt_title");
  return t ? t->text() : std::string();
}
std::string MessageBox::content() const {
  const TextBox* t = field(skin_, "txt_content");
  return t ? t->text() : std::string();
}
