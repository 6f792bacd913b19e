#include "runtime/storesdk/StageStoreSdkHost.h"

#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"

namespace runtime::storesdk {

using display::Event;
using display::EventType;

StageStoreSdkHost::StageStoreSdkHost(Loop& loop, std::shared_ptr<display::Stage> stage,
                                     std::shared_ptr<const assets::ClassSpace> skins)
    : loop_(loop), http_(loop), stage_(std::move(stage)), skins_(std::move(skins)) {}

StageStoreSdkHost::~StageStoreSdkHost() { closeDialog(); }

void StageStoreSdkHost::post(std::function<void()> fn) { loop_.post(std::move(fn)); }

void StageStoreSdkHost::get(const std::string& url, std::function<void(long, const std::string&)> done) {
  HttpOptions options;
  options.timeoutMs = 15000;
  options.maxBodyBytes = 64 * 1024;
  http_.get(
      url,
      [done = std::move(done)](const HttpResult& result) {
        if (!result.ok()) trace(LogLevel::Warn, "[store]" + result.error);
        done(result.ok() ? result.status : 0, result.text());
      },
      options);
}

void StageStoreSdkHost::showDialog(const Dialog& dialog, std::function<void(const std::string&)> answer) {
  closeDialog();
  std::shared_ptr<display::Node> skin = skins_ ? skins_->instantiate(dialog.skin) : nullptr;
  display::Group* group = skin ? skin->asGroup() : nullptr;
  if (group == nullptr) {
    // Without its skin the dialog cannot ask the player: its last button (the
    // refusing one where there are two) answers, so that nothing waits for ever.
    trace(LogLevel::Error, "[store]no dialog skin " + dialog.skin);
    if (!dialog.buttons.empty()) loop_.post([answer, button = dialog.buttons.back()] { answer(button); });
    return;
  }
  if (auto* title = dynamic_cast<display::TextBox*>(group->childByName("txt_title"))) title->setText(dialog.title);
  if (auto* content = dynamic_cast<display::TextBox*>(group->childByName("txt_content")))
    content->setText(dialog.content);
  auto once = std::make_shared<std::function<void(const std::string&)>>(std::move(answer));
  for (const std::string& name : dialog.buttons) {
    display::Node* button = group->childByName(name);
    if (button == nullptr) continue;
    buttons_.push_back(button->on(EventType::Click, [this, once, name](Event&) {
      auto fn = std::move(*once);
      *once = nullptr;
      const std::string pressed = name;
      // Closed before the answer, which may show the next dialog.
      closeDialog();
      if (fn) fn(pressed);
    }));
  }
  shown_ = skin;
  // Modal, as the store's own screens are: nothing under it takes a click meanwhile.
  stage_->popUpManager().addPopUp(skin, true);
  skin->setPosition((display::kAppWidth - skin->width()) / 2, (display::kAppHeight - skin->height()) / 2);
  trace(LogLevel::Info, "[store]dialog " + dialog.skin + " " + dialog.title);
}

void StageStoreSdkHost::closeDialog() {
  buttons_.clear();
  if (!shown_) return;
  // Released at the end of the event: its own button may be running.
  loop_.deferRelease(shown_);
  if (stage_->popUpManager().contains(*shown_)) stage_->popUpManager().removePopUp(*shown_);
  shown_.reset();
}

}  // namespace runtime::storesdk
