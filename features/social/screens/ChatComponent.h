#pragma once
// The world chat ("componentChat", skin "ChatPanel"): two views, all (world
// and system lines) and world, over the chat proxy's lines, and an input
// line (45 characters) sent with btn_send as one world line, at most one
// send per SEND_INTERVAL_MS (faster, "sendLater" shows in both views and the
// text stays). The screen shows nothing of a sent line itself: the server's
// push brings it back. Each view keeps its latest 51 entries and shows the
// newest that fit. Opened from the friend list with a friend's record, the
// screen shows the all view (it has no private view).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "features/social/ChatMessage.h"
#include "runtime/Subscription.h"
#include "ui/QXBaseComponent.h"

namespace runtime::display {
class TextBox;
}

class ChatComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "ChatPanel";
  static constexpr int MAXCHARS = 45;
  static constexpr int VIEW_ALL = 1;
  static constexpr int VIEW_WORLD = 2;
  static constexpr std::size_t VIEW_ENTRIES = 51;
  // The screen's own limiter key (the chat window's are 1, 2 and 3).
  static constexpr std::int32_t LIMIT_KEY = 14;
  static constexpr std::int64_t SEND_INTERVAL_MS = 5000;

  struct Entry {
    std::string markup;
    std::int32_t vipLvl = 0;  // 0: no mark
  };

  ChatComponent();
  void closeComponent() override;

  int selectedView() const { return view_; }
  const std::deque<Entry>& entries(int view) const { return view == VIEW_ALL ? all_ : world_; }
  // The HTML a view's text field holds for its entries.
  static std::string viewText(const std::deque<Entry>& entries, std::size_t visibleLines);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void selectView(int view);
  void showLine(const ChatMessage& line);
  void addToView(int view, Entry entry);
  void send();

  int view_ = VIEW_ALL;
  std::deque<Entry> all_;
  std::deque<Entry> world_;
  runtime::display::TextBox* input_ = nullptr;
  std::shared_ptr<runtime::display::TextBox> views_[2];
  runtime::Subscription listening_;
};
