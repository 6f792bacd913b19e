/*
 * Shows the latest world chat message as one line of coloured HTML in a small box that ignores the
 * mouse. A message arrives through the listener registered in the constructor; buildLine turns it
 * into markup, and for VIP senders withBadge inserts a label. The insert position is counted in
 * visible UTF-16 units and then mapped back to a byte offset in the markup, so plainOf and
 * htmlOffsetOf must agree on what counts as one character.
 */
#include "features/account/hud/SimpleChatMsgBox.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXSession.h"
#include "features/social/QXChatMsgManager.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "runtime/numbers.h"

namespace {
constexpr double kHeight = 50;

std::string font(std::string_view colour, const std::string& html) {
  return "<font color=\"" + std::string(colour) + "\">" + html + "</font>";
}

// The plain text of an HTML line: tags left out, entities as one character.
std::string plainOf(std::string_view html) {
  // Bytes outside tags and entities are copied as they are, so the result stays UTF-8. An unclosed
  // tag or entity ends the text.
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (html[i] == '&') {
      const std::size_t end = html.find(';', i);
      // The placeholder's value does not matter, only its width: one unit, the same as
      // htmlOffsetOf counts for an entity.
      out += '?';
      if (end == std::string_view::npos) break;
      i = end;
    } else {
      out += html[i];
    }
  }
  return out;
}

// The byte offset in the HTML where `units` UTF-16 units of plain text have passed.
std::size_t htmlOffsetOf(std::string_view html, std::size_t units) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < html.size();) {
    // The test comes before tags are skipped, so the offset falls in front of a tag that follows
    // the last counted unit. For "<b>ab</b>" and 2 units the result is 5, just before "</b>".
    if (seen >= units) return i;
    if (html[i] == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string_view::npos) return html.size();
      i = end + 1;
      continue;
    }
    if (html[i] == '&') {
      const std::size_t end = html.find(';', i);
      if (end == std::string_view::npos) return html.size();
      i = end + 1;
      ++seen;
      continue;
    }
    const auto lead = static_cast<unsigned char>(html[i]);
    // The lead byte gives the length of the UTF-8 sequence, so i does not stop in the middle of a
    // character.
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Characters of four bytes lie above U+FFFF and take a surrogate pair in UTF-16, hence 2
    // units; shorter ones take 1.
    seen += bytes == 4 ? 2 : 1;
    i += bytes;
  }
  return html.size();
}

// Position of the last occurrence in UTF-16 units, or -1.
long lastUnitIndex(std::string_view text, char c) {
  const std::size_t at = text.rfind(c);
  // rfind gives a byte position; measuring the text before it converts that to units. With
  // three-byte characters the two differ: a match at byte 7 after "[" and two such characters is
  // unit 3.
  return at == std::string_view::npos ? -1 : static_cast<long>(runtime::utf16Length(text.substr(0, at)));
}
}  // namespace

SimpleChatMsgBox::SimpleChatMsgBox() {
  auto& g = graphics();
  g.beginFill(0x000000, 0.3);
  g.drawRoundRect(0, 0, WIDTH, kHeight, 10, 10);
  g.endFill();
  field_ = std::make_shared<runtime::display::TextBox>();
  field_->setPosition(0, 5);
  field_->setWidth(WIDTH);
  field_->setHeight(60);
  field_->setFont("Courier New");
  field_->setFormat(16, 0xFFFFFF, true);
  addChild(field_);
  setMouseEnabled(false);
  setMouseChildren(false);
  setVisible(false);
  // The callback holds a raw this, so the registration must not outlive the box; leave() ends it
  // both on removal from the stage and in the destructor.
  listener_ = QXChatMsgManager::registerWorldChat([this](const QXChatMessage& message) { appendText(message); });
  removed_ = on(runtime::display::EventType::RemovedFromStage, [this](runtime::display::Event&) { leave(); });
}

SimpleChatMsgBox::~SimpleChatMsgBox() { leave(); }

void SimpleChatMsgBox::leave() {
  removed_ = {};
  // 0 marks "not registered", so a second call does nothing. Only the constructor registers, so a
  // box that has left the stage receives no more messages even if it is added again.
  if (listener_ != 0) QXChatMsgManager::unRegisterWorldChat(listener_);
  listener_ = 0;
}

std::string SimpleChatMsgBox::buildLine(const QXChatMessage& message) {
  const std::string tag = "[" + QXCoreServices::localMessage("world") + "]";
  // Escaping happens before the markup is added, so a "<" typed by a player is shown as text and
  // is not taken for a tag by the functions that count characters.
  const std::string content = QXGlobalFunction::escapeHtml(message.content);
  // The system case is tested first, so a system message keeps its own style whoever its userId
  // names.
  if (message.isSystem)
    return font("#ff0000", "[" + QXCoreServices::localMessage("system") + "]:") + font("#F4DC3A", content);
  if (message.userId == QXSession::localUserID().value_or(""))
    return font("#F4DC3A", tag) + font("#ffffff", QXCoreServices::localMessage("me") + "：") + font("#F4DC3A", content);
  // For other players the tag and name form a link whose event text carries the sender's id; both
  // id and name are escaped, as they go into the markup.
  return font("#6CCC15", "<a href=\"event:" + QXGlobalFunction::escapeHtml(message.userId) + "\">" + tag + "<u>" +
                             font("#ffffff", QXGlobalFunction::escapeHtml(message.name)) + "</u></a>：" + content);
}

std::size_t SimpleChatMsgBox::badgePosition(std::string_view plainText) {
  // Positions are in UTF-16 units, with -1 for a missing bracket. For "[World]Bob" this is 6 - 0 +
  // 1 = 7, the place right after the tag.
  const long position = lastUnitIndex(plainText, ']') - lastUnitIndex(plainText, '[') + 1;
  const std::size_t length = runtime::utf16Length(plainText);
  // A negative result or one past the end becomes the text length, so the badge goes at the end.
  return position < 0 || static_cast<std::size_t>(position) > length ? length : static_cast<std::size_t>(position);
}

std::string SimpleChatMsgBox::withBadge(const std::string& html, std::int32_t vipLvl) {
  // Levels outside 1 to MAX_BADGE leave the line unchanged.
  if (vipLvl < 1 || vipLvl > MAX_BADGE) return html;
  const std::size_t at = htmlOffsetOf(html, badgePosition(plainOf(html)));
  return html.substr(0, at) + badgeMarkup(vipLvl) + html.substr(at);
}

std::string SimpleChatMsgBox::badgeMarkup(std::int32_t vipLvl) {
  return "<font color=\"#FFCC00\"><b>VIP" + std::to_string(vipLvl) + "</b></font>";
}

void SimpleChatMsgBox::appendText(const QXChatMessage& message) {
  const std::string line = buildLine(message);
  // The stored line has no badge; the badge is added only to the text handed to the field.
  chatMsg_ = line;
  setMsgAreaText(line, message.isVIP(), message.vipLvl);
  runtime::trace(runtime::LogLevel::Info, "[ui]world line of " + message.userId + ": " + message.content);
}

void SimpleChatMsgBox::setMsgAreaText(const std::string& line, bool vip, std::int32_t vipLvl) {
  field_->setHtmlText(vip ? withBadge(line, vipLvl) : line);
}
