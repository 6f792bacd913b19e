#pragma once
// The player-mail tab of the mail window (class "PlayerEmailPage" of
// "EmailPanel"): rows show the sender, the first 6 characters of the content
// and "...", and the sending time. Opening a mail sends the read request when
// it is unread and keeps its sender as the recipient of "btn_reply", which
// reopens the window on the write tab with that recipient.
#include <string_view>

#include "features/social/QXAddUserInfo.h"
#include "features/social/screens/EmailBoxSubPanel.h"

class QXPlayerEmailSubPanel : public EmailBoxSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "PlayerEmailPage";
  static constexpr std::size_t PREVIEW_UNITS = 6;

  // The first 6 characters (UTF-16 units, never half a pair) and "...".
  static std::string preview(std::string_view content);

 protected:
  const std::vector<EmailInfo>& mails() const override;
  std::int32_t boxType() const override;
  std::string_view boxName() const override { return "player"; }
  std::string senderText(const EmailInfo& mail) const override { return mail.sender; }
  std::string contentText(const EmailInfo& mail) const override { return preview(mail.content); }
  void showOpenMail(const EmailInfo& mail) override;
  std::string_view reloadKey() const override;
  std::string_view redrawKey() const override;
  void onOtherClick(std::string_view name, Event& event) override;

 private:
  QXAddUserInfo replyTo_;
};
