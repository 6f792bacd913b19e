#pragma once
// What the player-mail and system-mail pages share: the paged list over
// "mc_email" (rows "mc_list_item_N" with the tick "mc_select", the look
// "mc_status" and the texts "txt_sender", "txt_content", "txt_date"), the
// select-all box "mc_all_select", "btn_delete" with its confirmation, and
// the open-mail view "mc_open_email" with "btn_back". A tick appends its
// mail's id to the selection and unticking removes every copy; select-all
// does the same for every row of the page; opening a mail appends its id, so
// that delete deletes the open mail; a page turn and "btn_back" empty the
// selection. The box is the mail manager's; the page redraws on its keys.
#include <memory>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/mail/EmailInfo.h"
#include "features/social/mail/MailSelection.h"
#include "runtime/display/Clip.h"
#include "ui/QXSubPanel.h"

class SociatyPager;

class EmailBoxSubPanel : public QXSubPanel {
 public:
  EmailBoxSubPanel();
  ~EmailBoxSubPanel() override;
  void closeComponent() override;

  const MailSelection& selection() const { return selection_; }

 protected:
  // The box the page lists, the delete request's type and the page's name in the log.
  virtual const std::vector<EmailInfo>& mails() const = 0;
  virtual std::int32_t boxType() const = 0;
  virtual std::string_view boxName() const = 0;
  // The row's sender and content texts, plain (they are escaped, and bold while unread).
  virtual std::string senderText(const EmailInfo& mail) const = 0;
  virtual std::string contentText(const EmailInfo& mail) const = 0;
  // Fills the open-mail view and sends the read request where the box's rule asks.
  virtual void showOpenMail(const EmailInfo& mail) = 0;
  // The two keys the manager executes for this box: reload the list, redraw the page.
  virtual std::string_view reloadKey() const = 0;
  virtual std::string_view redrawKey() const = 0;
  // Clicks that only one box knows.
  virtual void onOtherClick(std::string_view /*name*/, Event& /*event*/) {}
  virtual void afterRedraw() {}

  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

  runtime::display::Group* openView() const;
  void hideOpenView();
  void reload();
  void redraw();

 private:
  void drawRow(runtime::display::Group& row, std::size_t index) const;
  const EmailInfo* mailOfRow(const runtime::display::Node* inside) const;
  void toggleTick(runtime::display::Clip& tick, std::int32_t id);
  void toggleAll();
  void askDelete();
  std::vector<runtime::display::Group*> shownRows() const;

  std::unique_ptr<SociatyPager> pager_;
  MailSelection selection_;
  QXFunctionScope bus_;
};
