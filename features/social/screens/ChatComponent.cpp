/*
 * Feeds received chat lines into two text fields and hands typed lines to ChatProxy. A line
 * arrives through the proxy's listener or its cache, showLine picks the views, and addToView
 * stores the entry and rebuilds that view's HTML. View numbers start at 1 while views_, the tabs
 * and the scroll bars count from 0, so the code converts between them. initializeView must find
 * the input and message area before it listens for lines, and closeComponent gives up both the
 * listener and the rate limit.
 */
#include "features/social/screens/ChatComponent.h"

#include <algorithm>

#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/hud/SimpleChatMsgBox.h"
#include "features/social/ChatProxy.h"
#include "features/social/ChatType.h"
#include "features/social/QXTimeDurationManager.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::TextBox;

namespace {
constexpr double kFontSize = 16;
constexpr double kLeading = 5;

// An empty string counts as blank too, because all_of is true for an empty range; send() relies on
// this to drop both empty and whitespace-only input.
bool blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}
}  // namespace

ChatComponent::ChatComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

std::string ChatComponent::viewText(const std::deque<Entry>& entries, std::size_t visibleLines) {
  std::string html;
  // Start of the newest entries that fit: 51 entries with room for 10 start at 41. The comparison
  // comes first because the subtraction is unsigned and would wrap with fewer entries than lines.
  const std::size_t first = entries.size() > visibleLines ? entries.size() - visibleLines : 0;
  for (std::size_t i = first; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    // The markup goes in as it is, so an entry must already hold the HTML it wants shown.
    html += "<p>" + (entry.vipLvl > 0 ? SimpleChatMsgBox::withBadge(entry.markup, entry.vipLvl) : entry.markup) + "</p>";
  }
  return html;
}

void ChatComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  Group* area = skin ? SkinParts::group(*skin, "mc_chatArea") : nullptr;
  Group* bar = area ? SkinParts::group(*area, "mc_msg_input_bar") : nullptr;
  Group* messages = area ? SkinParts::group(*area, "mc_msg_area") : nullptr;
  input_ = bar ? SkinParts::field(*bar, "txt_msg_input") : nullptr;
  // Both parts are looked up inside area, so passing this check also proves area non-null for the
  // loop below. Returning here leaves the screen without fields, listener or rate limit.
  if (input_ == nullptr || messages == nullptr) {
    runtime::trace(runtime::LogLevel::Error, "[ui]ChatPanel lacks its input or message area");
    return;
  }
  input_->setInput(true);
  input_->setMaxChars(MAXCHARS);
  for (int i = 0; i < 2; ++i) {
    // A view exists only where the skin has its scroll bar; otherwise views_[i] stays null, which
    // selectView and addToView allow for.
    if (area->childByName("mc_scrollBar_" + std::to_string(i)) == nullptr) continue;
    auto view = std::make_shared<TextBox>();
    view->setName("txt_msg_" + std::to_string(i));
    view->setPosition(0, 2);
    view->setWidth(messages->width());
    view->setHeight(messages->height());
    view->setMultiline(true);
    view->setWordWrap(true);
    view->setSelectable(true);
    view->setFont("Courier New");
    view->setFormat(kFontSize, 0xFFFFFF, true);
    // Name links do nothing here.
    SkinParts::quiet(view.get());
    messages->addChild(view);
    views_[i] = std::move(view);
  }
  if (data().isArray() && data().size() > 0)
    runtime::trace(runtime::LogLevel::Info, "[ui]chat opened for a friend: the all view is shown");
  selectView(VIEW_ALL);
  ChatProxy& proxy = ChatProxy::getInstance();
  // The callback captures this, so the subscription must end with the screen; closeComponent
  // resets it. The fields are built by now, so each line can be drawn as it comes.
  listening_ = proxy.addReceivedListener([this](const ChatMessage& line) { showLine(line); });
  if (const auto* cached = proxy.getMessageCache()->getCacheMessages(ChatType::SUMMARIZE))
    for (const auto& line : *cached) showLine(*line);
  // send() asks this key before each line and records a time point after it; closeComponent
  // unregisters it.
  QXTimeDurationManager::registerTimeDuration(LIMIT_KEY, SEND_INTERVAL_MS, 1);
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]world chat opened");
}

void ChatComponent::selectView(int view) {
  view_ = view;
  const auto& skin = mainClip();
  Group* menu = skin ? SkinParts::group(*skin, "mc_view_menu") : nullptr;
  for (int i = 0; i < 2; ++i) {
    // Child 0 belongs to view 1 and child 1 to view 2.
    const bool selected = i + 1 == view;
    if (auto* tab = menu ? dynamic_cast<Clip*>(menu->childByName("btn_chat_" + std::to_string(i))) : nullptr) {
      tab->gotoAndStop(selected ? std::string_view("frame_disabled") : std::string_view("frame_normal"));
      // With its children out of the mouse's way, a click targets the tab itself, whose name
      // onMouseClick compares.
      tab->setMouseChildren(false);
    }
    if (views_[i]) views_[i]->setVisible(selected);
    Group* area = skin ? SkinParts::group(*skin, "mc_chatArea") : nullptr;
    if (auto* scroll = area ? area->childByName("mc_scrollBar_" + std::to_string(i)) : nullptr) scroll->setVisible(selected);
  }
}

void ChatComponent::showLine(const ChatMessage& line) {
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]chat shows ") + (line.type == ChatType::WORLD ? "world" : "system") +
                                              " " + runtime::display::htmlToPlainText(line.msgBody));
  // A world line is stored twice, once per view, each with its own copy. A system line carries
  // level 0 and so gets no badge. Other types appear in neither view.
  if (line.type == ChatType::WORLD) {
    addToView(VIEW_WORLD, {line.msgBody, line.vipLvl});
    addToView(VIEW_ALL, {line.msgBody, line.vipLvl});
  } else if (line.type == ChatType::SYSTEM) {
    addToView(VIEW_ALL, {line.msgBody, 0});
  }
}

void ChatComponent::addToView(int view, Entry entry) {
  std::deque<Entry>& entries = view == VIEW_ALL ? all_ : world_;
  // Dropping the oldest entry before adding keeps the size at VIEW_ENTRIES at most.
  if (entries.size() >= VIEW_ENTRIES) entries.pop_front();
  entries.push_back(std::move(entry));
  const auto& field = views_[view - 1];
  if (!field) return;
  // One line takes 16 + 5 = 21 units, so a field 210 high shows 10 entries. The lower bound of 1
  // keeps the newest entry visible in a very low field.
  const auto visible = static_cast<std::size_t>(std::max(1.0, field->height() / (kFontSize + kLeading)));
  field->setHtmlText(viewText(entries, visible));
}

void ChatComponent::send() {
  if (input_ == nullptr) return;
  const std::string typed = input_->text();
  if (blank(typed)) return;
  // A held-back line records no time point, so repeated tries do not lengthen the wait, and the
  // return comes before the input is cleared.
  if (!QXTimeDurationManager::canGoToNext(LIMIT_KEY)) {
    const std::string later = "<font color=\"#ff0000\">" + QXCoreServices::localMessage("sendLater") + "</font>";
    addToView(VIEW_ALL, {later, 0});
    addToView(VIEW_WORLD, {later, 0});
    runtime::trace(runtime::LogLevel::Info, "[ui]world line held back: sendLater");
    return;
  }
  ChatMessage line;
  line.sender = QXSession::localUserID().value_or("");
  line.type = ChatType::WORLD;
  line.msgBody = typed;
  ChatProxy::getInstance().sendMessage(std::move(line));
  QXTimeDurationManager::addTimePoint(LIMIT_KEY);
  input_->setText("");
  runtime::trace(runtime::LogLevel::Info, "[ui]world line sent");
}

void ChatComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_chat_0") {
    selectView(VIEW_ALL);
  } else if (name == "btn_chat_1") {
    selectView(VIEW_WORLD);
  } else if (name == "btn_send") {
    send();
  }
}

// Clearing input_ turns a later send() into a no-op, and dropping the subscription stops callbacks
// into this object.
void ChatComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  QXTimeDurationManager::unRegisterTimeDuration(LIMIT_KEY);
  listening_.reset();
  input_ = nullptr;
}
