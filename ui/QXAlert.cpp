/*
 * Shows a modal dialog whose skin loads after the pop-up is already on the stage, then turns
 * button clicks into one result code for the caller. The load handler picks the clip of the
 * requested kind, fills its fields and starts listening for clicks. The newest dialog is tracked
 * per context through a weak reference. Each path that answers empties the callback first, so that
 * no second answer can follow.
 */
#include "ui/QXAlert.h"

#include <array>
#include <utility>

#include "core/QXContext.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "ui/QXUiContext.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::TextBox;

namespace {

// Weak, so tracking a dialog does not keep it alive after it is removed.
struct AlertState {
  std::weak_ptr<QXAlert> tracked;
};

AlertState& alerts() { return QXContext::current().slot<AlertState>(); }

// Maps the name of a clicked skin part to the code the callback receives; a name outside this
// table answers nothing.
constexpr std::array<std::pair<std::string_view, int>, 6> kButtons{{{"btn_yes", QXAlert::YES},
                                                                    {"btn_no", QXAlert::NO},
                                                                    {"btn_recharge", QXAlert::RECHARGE},
                                                                    {"btn_reconnect", QXAlert::RECONNECT},
                                                                    {"btn_useHttp", QXAlert::USER_HTTP_CONNECT},
                                                                    {"btn_business_activity", QXAlert::CHECK_ACTIVITY}}};

// Limits which child names of the skin may be taken for a dialog, since the kind is used directly
// as a child name.
bool knownKind(std::string_view kind) {
  return kind == QXAlert::SYSTEM_ALERT || kind == QXAlert::SYSTEM_DIALOG || kind == QXAlert::RECHARGE_DIALOG ||
         kind == QXAlert::GOLD_CONSUMPTION || kind == QXAlert::RECONNECT_DIALOG;
}

void storePrompt(const Value& prompt) {
  if (auto cache = QXSession::localCache()) cache->setData(prompt["name"].toText(), prompt);
}

// Dropping the entry makes the kind ask again, as there is no stored flag left to skip the
// question.
void forgetPrompt(const Value& prompt) {
  if (auto cache = QXSession::localCache()) cache->removeData(prompt["name"].toText());
}

}  // namespace

void QXAlert::showGameAlert(std::string_view kind, const std::string& title, const std::string& text, Callback callback,
                            std::vector<Value> extra) {
  // Runs for whatever kind is given, not just the gold one. Without a callback there is nobody to
  // answer, so the dialog is shown even when the flag is set.
  if (extra.size() >= 2 && extra[1]["isNotPrompt"].toBool() && callback) {
    callback(YES);
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[alert]" + std::string(kind) + "|" + title + "|" + text);
  auto dialog = QXComponent::create<QXAlert>();
  dialog->setName("QXAlert");
  dialog->kind_ = std::string(kind);
  dialog->title_ = title;
  dialog->text_ = text;
  dialog->callback_ = std::move(callback);
  dialog->extra_ = std::move(extra);
  auto& popUps = QXUiContext::stageOf().popUpManager();
  popUps.addPopUp(dialog, true, runtime::display::PopUpChildList::PopUp);
  // Replaces the earlier tracked dialog without closing it; that one stays open but closeGameAlert
  // no longer reaches it.
  alerts().tracked = dialog;
  // The skin is not in place yet, so loadCompleteHandler sets the position again from the real
  // size.
  popUps.centerPopUp(*dialog);
  try {
    dialog->loadAsset("alert");
  } catch (const std::exception& e) {
    // No skin address: no empty modal dialog may stay behind, and the caller
    // still hears an answer, as a close, one event later.
    runtime::trace(runtime::LogLevel::Error, std::string("[QXAlert]no alert skin (") + e.what() + "); closed: " +
                                                 title + "|" + text);
    alerts().tracked.reset();
    popUps.removePopUp(*dialog);
    if (auto answer = std::exchange(dialog->callback_, nullptr)) {
      if (auto* loop = QXUiContext::current().loop) {
        // Posting lets showGameAlert return before the caller hears the answer. Without a loop the
        // answer comes at once, inside this call.
        loop->post([answer] { answer(NO); });
      } else {
        answer(NO);
      }
    }
  }
}

void QXAlert::closeGameAlert() {
  auto dialog = alerts().tracked.lock();
  alerts().tracked.reset();
  if (dialog) dialog->closeSelf();
}

std::shared_ptr<QXAlert> QXAlert::lastShown() { return alerts().tracked.lock(); }

void QXAlert::loadCompleteHandler() {
  auto skin = std::dynamic_pointer_cast<Group>(getObject("alert.GameAlert"));
  // An unknown kind, a missing skin and a missing child all end up as null here.
  Group* kindNode = knownKind(kind_) && skin ? dynamic_cast<Group*>(skin->childByName(kind_)) : nullptr;
  if (kindNode == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, "[QXAlert.loadCompleteHandler] no dialog of kind " + kind_);
    return;
  }
  // Shares ownership of the clip, so it stays valid once it is attached to this dialog.
  kindClip_ = std::static_pointer_cast<Group>(kindNode->shared_from_this());
  kindClip_->setPosition(0, 0);
  addChild(kindClip_);
  clicks_ = on(EventType::Click, [this](Event& e) {
    // The handler may close the dialog and so drop other references to it; this one holds it until
    // the handler returns.
    auto keep = shared_from_this();
    onDialogClick(e);
  });
  fill();
  // Centres the dialog by its filled size: a width 200 less than the application's gives x = 100.
  setPosition((runtime::display::kAppWidth - width()) / 2, (runtime::display::kAppHeight - height()) / 2);
  // What the player reads, from the fields themselves.
  const auto shown = [this](std::string_view name) {
    auto* t = SkinParts::field(*kindClip_, name);
    return t != nullptr ? t->text() : std::string();
  };
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]alert " + kind_ + "|" + shown("txt_title") + "|" + shown("txt_content"));
}

void QXAlert::loadErrorHandler() {
  runtime::trace(runtime::LogLevel::Error, "[QXAlert]the alert skin did not load; closed: " + title_ + "|" + text_);
  QXComponent::loadErrorHandler();
  auto keep = shared_from_this();
  // Answers before closing, while `keep` holds the dialog through whatever the callback does.
  if (auto callback = std::exchange(callback_, nullptr)) callback(NO);
  closeSelf();
}

void QXAlert::fill() {
  Group& clip = *kindClip_;
  // The recharge dialog shows the skin's own texts; title and text given by the caller are not put
  // into it.
  if (kind_ == RECHARGE_DIALOG) return;
  if (kind_ != GOLD_CONSUMPTION) {
    if (auto* t = SkinParts::field(clip, "txt_title")) t->setText(title_);
    if (auto* t = SkinParts::field(clip, "txt_content")) t->setText(text_);
    return;
  }
  // The title is set as HTML, so markup inside it takes effect, while the content below is plain
  // text.
  if (auto* t = SkinParts::field(clip, "txt_title")) t->setHtmlText("<b><font color=\"#B31616\">" + title_ + "</font></b>");
  if (auto* t = SkinParts::field(clip, "txt_content")) t->setText(text_);
  if (!extra_.empty()) {
    if (auto* t = SkinParts::field(clip, "txt_gold"))
      t->setHtmlText("<b><font color=\"#8E4F1B\" face=\"Arial\">" +
                     std::to_string(runtime::cutInt32(extra_[0].toNumber())) + "</font></b>");
  }
  if (auto* box = dynamic_cast<Clip*>(clip.childByName("mc_checkBox"))) {
    box->gotoAndStop(std::string_view("frame_selected"));
    // With its children deaf to the mouse, a click lands on the box itself, whose name and type
    // onDialogClick checks.
    box->setMouseChildren(false);
  }
  // The box starts ticked; the choice is kept only when the player pays (btn_yes).
  if (extra_.size() >= 2 && extra_[1].isObject()) extra_[1].set("isNotPrompt", true);
}

void QXAlert::onDialogClick(Event& event) {
  const std::string_view name = targetName(event);
  for (const auto& [button, code] : kButtons) {
    if (name != button) continue;
    // The choice is saved before the callback runs, so a purchase started there already finds the
    // new setting.
    if (code == YES && kind_ == GOLD_CONSUMPTION && extra_.size() >= 2 && extra_[1].isObject()) {
      if (extra_[1]["isNotPrompt"].toBool()) {
        storePrompt(extra_[1]);
      } else {
        forgetPrompt(extra_[1]);
      }
    }
    // A callback may open another alert, which then becomes the tracked one; closeSelf below
    // clears the tracking only if it still points at this dialog.
    if (auto callback = std::exchange(callback_, nullptr)) callback(code);
    closeSelf();
    return;
  }
  if (name == "mc_checkBox") {
    if (auto* box = dynamic_cast<Clip*>(event.target())) toggleCheckBox(*box);
  }
}

void QXAlert::toggleCheckBox(Clip& box) {
  // The new state is read from the frame on show: any label other than "frame_selected" turns into
  // ticked.
  const bool ticked = box.currentLabel() != "frame_selected";
  box.gotoAndStop(std::string_view(ticked ? "frame_selected" : "frame_unselected"));
  if (extra_.size() < 2 || !extra_[1].isObject()) return;
  extra_[1].set("isNotPrompt", ticked);
}

void QXAlert::closeSelf() {
  // Holds the dialog through the removal, which may drop the stage's reference to it.
  auto self = std::static_pointer_cast<QXAlert>(shared_from_this());
  if (alerts().tracked.lock() == self) alerts().tracked.reset();
  if (stage() != nullptr) stage()->popUpManager().removePopUp(*self);
  // Leaves a reference with the loop, so that the object need not be destroyed inside its own
  // click handler.
  if (auto* loop = QXUiContext::current().loop) loop->deferRelease(self);
}
