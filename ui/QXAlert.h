#pragma once
// The modal question and message box. One call shows a dialog of a kind with a
// title and a text; a button answers with one result code to the caller's
// callback (once), and the dialog closes. Dialogs are pop-ups of their own,
// not registry screens; several may be open, the newest is tracked.
//
//   QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, title, text, [](int code) {
//     if (code == QXAlert::YES) ...
//   });
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/amf/Value.h"
#include "ui/QXComponent.h"

class QXAlert : public QXComponent {
 public:
  using Callback = std::function<void(int code)>;

  static constexpr int YES = 1;
  static constexpr int NO = 2;
  static constexpr int RECHARGE = 3;
  static constexpr int RECONNECT = 4;
  static constexpr int USER_HTTP_CONNECT = 5;
  static constexpr int CHECK_ACTIVITY = 6;

  static constexpr std::string_view SYSTEM_ALERT = "mc_systemAlert";
  static constexpr std::string_view SYSTEM_DIALOG = "mc_systemDialog";
  static constexpr std::string_view RECHARGE_DIALOG = "mc_rechargeDialog";
  static constexpr std::string_view GOLD_CONSUMPTION = "mc_goldConsumption";
  static constexpr std::string_view RECONNECT_DIALOG = "mc_reconnectDialog";

  // For the gold kind, extra[0] is the gold amount and extra[1] the prompt
  // object ({name, isNotPrompt, labelField}). A prompt already marked
  // "isNotPrompt" with a callback answers YES at once and shows nothing.
  // The dialog's box starts ticked; its state is stored under the prompt's
  // name only when the player answers btn_yes, never on any other answer.
  static void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                            Callback callback = {}, std::vector<runtime::amf::Value> extra = {});
  // Removes the tracked dialog; nothing when there is none.
  static void closeGameAlert();
  // The newest dialog still open, or null.
  static std::shared_ptr<QXAlert> lastShown();
  // Removes this dialog without an answer.
  void dismiss() { closeSelf(); }

  const std::string& kind() const { return kind_; }
  // The kind's clip once shown, or null.
  runtime::display::Group* kindClip() const { return kindClip_.get(); }

 protected:
  void loadCompleteHandler() override;
  // A skin that cannot load still answers the caller, as a close (NO).
  void loadErrorHandler() override;

 private:
  void fill();
  void onDialogClick(Event& event);
  void toggleCheckBox(runtime::display::Clip& box);
  void closeSelf();

  std::string kind_;
  std::string title_;
  std::string text_;
  Callback callback_;
  std::vector<runtime::amf::Value> extra_;
  std::shared_ptr<runtime::display::Group> kindClip_;
  runtime::Subscription clicks_;
};
