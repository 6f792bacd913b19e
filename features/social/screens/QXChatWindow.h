#pragma once
// The chat panel of the team hall and the team room, built by its host over
// the skin's "mc_chat_view" and disposed when the host closes. Five views
// (all, channel, team, private, class), each of at most VIEW_ENTRIES lines
// with its own scroll bar, and an input line sent to one of four pipes
// through the chat message manager: channel 2, team 10 and class 2 lines per
// 5000 ms ("sendLater" in the all view, the text stays), private lines
// without limit. A team line outside a room ("isInTeam" false) shows
// "pleaseJoinTeam" in the team view. Not connected, nothing is sent and
// "chatNotConnected" shows in the all view while the text stays, so the
// player can send it again once the link is back.
//
// Lines come from the manager's listeners (a new window replays the
// histories at once): own lines in #fdd782, others' in #acf274 with the
// prefix and the escaped name as a link "event:<id>;<name>;<prefix>"; every
// name and text is escaped. A VIP speaker's mark follows the prefix.
// Clicking a speaker's name link opens the name menu "mc_start_private" with
// that speaker as the private target ("btn_start_private" selects the private
// pipe, "btn_check_info" opens his player card); a class line's name opens
// nothing. A friend picked in the friend list ("friendInfoSelected") becomes
// the private target at once.
// The Enter key anywhere on the stage sends while the clip is on it; the
// clip leaving the stage ends the listeners, the bus keys and the key.
// The limiter's records are never removed: send times carry over to the
// next window until the program ends.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "network/QXChatMessage.h"
#include "runtime/Subscription.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

class QXTextScrollBar;

class QXChatWindow {
 public:
  static constexpr int MAXCHARS = 28;
  static constexpr int ENTER_KEY = 13;
  static constexpr int VIEW_ALL = 1, VIEW_CHANNEL = 2, VIEW_TEAM = 3, VIEW_PRIVATE = 4, VIEW_CLASS = 5;
  static constexpr int PIPE_CHANNEL = 1, PIPE_TEAM = 2, PIPE_PRIVATE = 3, PIPE_CLASS = 4;
  static constexpr std::int32_t KEY_CHAN = 1, KEY_TEAM = 2, KEY_CLASS = 3;
  static constexpr std::int64_t LIMIT_MS = 5000;
  static constexpr std::size_t VIEW_ENTRIES = 51;

  struct Entry {
    std::string markup;
    // Where a VIP mark goes in the markup (after the prefix); npos: the end.
    std::size_t markAt = std::string::npos;
    std::int32_t vipLvl = 0;  // 0: no mark
  };

  explicit QXChatWindow(std::shared_ptr<runtime::display::Group> view);
  ~QXChatWindow();
  QXChatWindow(const QXChatWindow&) = delete;
  QXChatWindow& operator=(const QXChatWindow&) = delete;

  void setChatChannelState(int pipe = PIPE_CHANNEL, const std::string& label = {});
  void setChatViewState(int view = VIEW_ALL);
  void setPrivateChatInfo(const std::string& userId, const std::string& userName);
  bool isInTeam() const { return isInTeam_; }
  void setInTeam(bool inTeam) { isInTeam_ = inTeam; }
  void sendMsg(int pipe);
  void setMsgAreaText(int viewIndex, Entry entry);
  bool msgEmpty() const;
  void dispose();

  int currentChatChannel() const { return pipe_; }
  int currentView() const { return view_; }
  const std::deque<Entry>& entries(int view) const { return views_[static_cast<std::size_t>(view - 1)].entries; }
  const std::string& privateTargetId() const { return privateId_; }
  const std::string& privateTargetName() const { return privateName_; }
  bool nameMenuShown() const;
  runtime::display::TextBox* input() const { return input_; }
  const QXTextScrollBar* scrollBar(int view) const { return views_[static_cast<std::size_t>(view - 1)].bar.get(); }
  // The HTML a view shows for its entries.
  static std::string viewText(const std::deque<Entry>& entries);

 private:
  struct View {
    std::deque<Entry> entries;
    std::shared_ptr<runtime::display::TextBox> field;
    std::unique_ptr<QXTextScrollBar> bar;
  };
  void findParts();
  void buildViews();
  void listen();
  void leaveStage();
  void onClick(runtime::display::Event& event);
  // A name link's target "<id>;<name>;<prefix>".
  void onNameLink(const std::string& target);
  void showNameMenu(bool shown);
  void showLine(int view, const QXChatMessage& line);
  Entry lineEntry(int view, const QXChatMessage& line) const;
  void notice(int viewIndex, std::string_view key);
  // Says the text when the limiter lets the key pass; "sendLater" otherwise.
  bool sayLimited(std::int32_t key, void (*say)(std::string_view), const std::string& text);
  void showPipeList(bool shown);

  std::shared_ptr<runtime::display::Group> clip_;
  runtime::display::Group* area_ = nullptr;
  runtime::display::Group* menu_ = nullptr;
  runtime::display::Group* pipeList_ = nullptr;
  runtime::display::Group* nameMenu_ = nullptr;
  runtime::display::TextBox* input_ = nullptr;
  runtime::display::TextBox* label_ = nullptr;
  View views_[5];
  int view_ = VIEW_ALL;
  int pipe_ = PIPE_CHANNEL;
  bool isInTeam_ = false;
  std::string privateId_;
  std::string privateName_;
  std::vector<std::pair<int, int>> chatListeners_;  // kind, id
  std::vector<runtime::Subscription> clipListeners_;
  runtime::Subscription enterKey_;
  QXFunctionScope bus_;
};
