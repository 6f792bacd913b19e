#pragma once
// The main scene's one-line world chat preview: a translucent strip showing
// the latest world line, hidden at creation (the scene decides when it may
// show). It listens to the world chat from its creation until it leaves the
// stage. Names, ids and contents from other players are escaped, so a line
// can neither make a tag nor a picture. A VIP speaker's line carries the
// badge of the level (1 to 10; none above) right behind the line's tag.
// Pointer input is off: the link of a speaker's name cannot be pressed here.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "network/QXChatMessage.h"
#include "runtime/Subscription.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

class SimpleChatMsgBox : public runtime::display::Group {
 public:
  static constexpr double WIDTH = 550;
  static constexpr std::int32_t MAX_BADGE = 10;

  SimpleChatMsgBox();
  ~SimpleChatMsgBox() override;

  void appendText(const QXChatMessage& message);
  void setMsgAreaText(const std::string& line, bool vip = false, std::int32_t vipLvl = 0);
  // The last line (HTML), empty before any.
  const std::string& chatMsg() const { return chatMsg_; }
  const std::shared_ptr<runtime::display::TextBox>& field() const { return field_; }

  // The HTML line of a message, as appendText builds it.
  static std::string buildLine(const QXChatMessage& message);
  // Where the badge goes, in UTF-16 units of the line's plain text: after
  // its last "]", counted from its last "["; the end when outside the line.
  static std::size_t badgePosition(std::string_view plainText);
  // The badge of a VIP level (1 to MAX_BADGE).
  static std::string badgeMarkup(std::int32_t vipLvl);
  // The HTML with the badge inserted at that plain-text position.
  static std::string withBadge(const std::string& html, std::int32_t vipLvl);

 private:
  void leave();

  std::shared_ptr<runtime::display::TextBox> field_;
  std::string chatMsg_;
  int listener_ = 0;
  runtime::Subscription removed_;
};
