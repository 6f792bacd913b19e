#pragma once
// The write tab of the mail window (class "WriteEmailPage" of "EmailPanel"):
// the recipient's name "txt_name" and the text "txt_content" (at most 200
// characters), "btn_friends" (the select-friend popup, whose choice arrives
// by "getFriendInfo"), "btn_send" and "btn_clear" (the text only). The page
// data may be a recipient record (a reply, the friend panel's mail button).
// A send carries the chosen recipient's id only while the name field still
// holds that recipient's name: a name typed over the choice goes without it.
#include <optional>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/QXAddUserInfo.h"
#include "runtime/display/TextBox.h"
#include "ui/QXSubPanel.h"

class QXWriteEmailSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "WriteEmailPage";
  static constexpr int MAX_CONTENT_CHARS = 200;

  const std::optional<QXAddUserInfo>& recipient() const { return recipient_; }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void choose(QXAddUserInfo chosen);
  void send();
  void emptyFields();

  runtime::display::TextBox* name_ = nullptr;
  runtime::display::TextBox* content_ = nullptr;
  std::optional<QXAddUserInfo> recipient_;
  QXFunctionScope bus_;
};
