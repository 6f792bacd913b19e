#pragma once
// The system-mail tab of the mail window (class "SystemEmailPage" of
// "EmailPanel"): rows show "systemEmail", the title and the sending time.
// Opening an unread mail without attachments sends the read request; one with
// attachments is read only by "btn_receive", shown while the open mail is
// unread, whose answer grants the attachments. The open view lists the
// attachments in "mc_items" ("mc_item_N": "txt_num", "txt_name", "mc_loader").
#include <optional>
#include <string_view>

#include "features/social/screens/EmailBoxSubPanel.h"

class QXSystemEmailSubPanel : public EmailBoxSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "SystemEmailPage";

  // The mail shown in the open view, if any.
  const std::optional<EmailInfo>& openMail() const { return openMail_; }

 protected:
  const std::vector<EmailInfo>& mails() const override;
  std::int32_t boxType() const override;
  std::string_view boxName() const override { return "system"; }
  std::string senderText(const EmailInfo& mail) const override;
  std::string contentText(const EmailInfo& mail) const override { return mail.title; }
  void showOpenMail(const EmailInfo& mail) override;
  std::string_view reloadKey() const override;
  std::string_view redrawKey() const override;
  void onOtherClick(std::string_view name, Event& event) override;
  void afterRedraw() override;

 private:
  void showAttachments(const EmailInfo& mail);
  void updateReceiveButton();

  std::optional<EmailInfo> openMail_;
};
