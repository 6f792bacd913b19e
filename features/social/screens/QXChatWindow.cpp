/*
 * Runs the chat window on a clip it is given: lines from four chat kinds go into five text views,
 * and typed text goes out through the selected pipe. A received line becomes an Entry in lineEntry
 * and is stored both in its kind's view and in the all view. Clicking a name or picking a friend
 * sets privateId_ and privateName_, which the private pipe, the name menu and the detail screen
 * share. Listeners are set up in the constructor; leaveStage drops those tied to the stage, the
 * bus and the chat manager, and dispose drops the rest.
 */
#include "features/social/screens/QXChatWindow.h"

#include <array>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/hud/SimpleChatMsgBox.h"
#include "features/account/screens/QXPlayerDetailComponent.h"
#include "features/social/QXChatMsgManager.h"
#include "features/social/QXTimeDurationManager.h"
#include "features/social/friends/QXFriendBaseInfo.h"
#include "features/social/screens/QXFriendListComponent.h"
#include "features/social/screens/QXTextScrollBar.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/render/TextEngine.h"

using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::TextBox;
using Kind = QXChatMsgManager::Kind;

namespace {
constexpr double kChatFontSize = 12;
// Two separate objects whose addresses identify the bus registrations; their values are not used.
const char kNotExist = 0;
const char kFriend = 0;

// Ties a chat kind to its view and to the text key of its prefix. The constructor registers one
// listener per row and lineEntry looks the label up here, so a new kind needs a row for both.
struct KindView {
  Kind kind;
  int view;
  std::string_view labelKey;
};
constexpr std::array<KindView, 4> kKinds{{{Kind::CHANNEL, QXChatWindow::VIEW_CHANNEL, "hall"},
                                          {Kind::TEAM, QXChatWindow::VIEW_TEAM, "team"},
                                          {Kind::PRIVATE, QXChatWindow::VIEW_PRIVATE, "privateChat"},
                                          {Kind::CLASS, QXChatWindow::VIEW_CLASS, "legion"}}};

// Inserts html unescaped, so callers must escape plain text first.
std::string font(std::string_view colour, const std::string& html) {
  return "<font color=\"" + std::string(colour) + "\">" + html + "</font>";
}

// Accepts a null parent, so lookups can be chained and a missing group simply makes everything
// below it null.
Group* groupIn(const Group* parent, std::string_view name) {
  return parent ? dynamic_cast<Group*>(TeamSkin::find(*parent, name)) : nullptr;
}
}  // namespace

// The order matters: findParts fills area_ and label_, buildViews needs area_, and the two state
// calls need the fields and the label. Chat lines are registered after that, so the first one
// finds its view ready.
QXChatWindow::QXChatWindow(std::shared_ptr<Group> view) : clip_(std::move(view)) {
  listen();
  bus_.registerFunction(QXGlobaldef::USER_NOT_EXIST, QXFunctionId{this, &kNotExist}, [this](const QXFunctionArgs&) {
    // View constants start at 1 and notice() takes an index from 0, hence the - 1.
    notice(VIEW_PRIVATE - 1, "userNotExist");
    notice(VIEW_ALL - 1, "userNotExist");
  });
  bus_.registerFunction(QXGlobaldef::FRIEND_INFO_SELECTED, QXFunctionId{this, &kFriend}, [this](const QXFunctionArgs& args) {
    // Checks the argument's type before reading it; the pointer itself may still be null and is
    // tested next.
    if (!args.holds<std::shared_ptr<QXFriendBaseInfo>>(0)) return;
    if (const auto& picked = args.get<std::shared_ptr<QXFriendBaseInfo>>(0))
      setPrivateChatInfo(picked->friendId.value_or(""), picked->friendName.value_or(""));
  });
  findParts();
  buildViews();
  setChatViewState(VIEW_ALL);
  setChatChannelState(PIPE_CHANNEL, QXCoreServices::localMessage("hall"));
  for (const KindView& kind : kKinds)
    chatListeners_.emplace_back(static_cast<int>(kind.kind),
                                QXChatMsgManager::registerChat(kind.kind, [this, view = kind.view](const QXChatMessage& line) {
                                  showLine(view, line);
                                }));
  // The team pipe gets an allowance of 10 where the other two get 2, all over LIMIT_MS. The
  // private pipe has no key and is not limited.
  QXTimeDurationManager::registerTimeDuration(KEY_CHAN, LIMIT_MS, 2);
  QXTimeDurationManager::registerTimeDuration(KEY_TEAM, LIMIT_MS, 10);
  QXTimeDurationManager::registerTimeDuration(KEY_CLASS, LIMIT_MS, 2);
}

QXChatWindow::~QXChatWindow() { dispose(); }

// The key listener sits on the stage, which can only be reached while the clip is on it. So enter
// runs on AddedToStage and once directly, in case the clip is already there.
void QXChatWindow::listen() {
  const auto enter = [this] {
    // Without the enterKey_ test, a second run would register the key again while the first
    // listener is still held.
    if (enterKey_ || clip_->stage() == nullptr) return;
    enterKey_ = clip_->stage()->on(EventType::KeyDown, [this](Event& event) {
      // pipe_ is read when the key is pressed, so Enter follows the latest channel choice.
      if (event.keyCode() == ENTER_KEY) sendMsg(pipe_);
    });
  };
  clipListeners_.push_back(clip_->on(EventType::AddedToStage, [enter](Event&) { enter(); }));
  clipListeners_.push_back(clip_->on(EventType::RemovedFromStage, [this](Event&) { leaveStage(); }));
  clipListeners_.push_back(clip_->on(EventType::Click, [this](Event& event) { onClick(event); }));
  enter();
}

void QXChatWindow::findParts() {
  Group& clip = *clip_;
  menu_ = groupIn(&clip, "mc_view_menu");
  area_ = groupIn(&clip, "mc_chatArea");
  Group* bar = groupIn(area_, "mc_msg_input_bar");
  // Parts the skin lacks stay null, and the methods that use them test for that; msgEmpty() also
  // treats a missing input as empty.
  input_ = bar ? dynamic_cast<TextBox*>(TeamSkin::find(*bar, "txt_msg_input")) : nullptr;
  if (input_ != nullptr) {
    input_->setInput(true);
    input_->setMaxChars(MAXCHARS);
  }
  Group* selector = groupIn(bar, "mc_chan_selector");
  pipeList_ = groupIn(selector, "mc_chan_list");
  if (Group* button = groupIn(selector, "mc_chan_btn")) {
    label_ = dynamic_cast<TextBox*>(TeamSkin::find(*button, "txt_channel"));
    if (label_ != nullptr) label_->setSelectable(false);
    // The label lies over btn_chn_choice, which takes its clicks.
    button->setMouseEnabled(false);
    button->setMouseChildren(false);
  }
  if (pipeList_ != nullptr)
    if (auto* friends = pipeList_->childByName("btn_2")) {
      // With this entry hidden, the list offers no private pipe; that one is set by the name menu
      // or by a picked friend.
      friends->setVisible(false);
      if (auto* button = dynamic_cast<runtime::display::Button*>(friends)) button->setEnabled(false);
    }
  showPipeList(false);
  nameMenu_ = groupIn(area_, "mc_start_private");
  showNameMenu(false);
  if (!input_ || !area_) runtime::trace(runtime::LogLevel::Error, "[ui]chat window lacks its input or message area");
}

void QXChatWindow::buildViews() {
  Group* holder = groupIn(area_, "mc_msg_area");
  Group* background = groupIn(area_, "mc_bg");
  if (holder == nullptr || background == nullptr) return;
  // One field per tab, all laid over each other in the same holder; setChatViewState keeps one of
  // them visible.
  for (int i = 0; i < 5; ++i) {
    auto* barNode = dynamic_cast<Group*>(background->childByName("mc_scrollBar_" + std::to_string(i)));
    // Without its scroll bar a view gets no field, but setMsgAreaText still collects its entries.
    if (barNode == nullptr) continue;
    auto field = std::make_shared<TextBox>();
    field->setName("txt_msg_" + std::to_string(i));
    field->setWidth(holder->width());
    field->setHeight(holder->height());
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setSelectable(true);
    field->setFont("Courier New");
    field->setFormat(kChatFontSize, 0xFFFFFF, false);
    // Lines, scrolling and the name links under the pointer as the renderer lays them out.
    field->setMeasurer(&runtime::render::TextEngine::shared());
    holder->addChild(field);
    clipListeners_.push_back(field->on(EventType::Link, [this](Event& event) {
      // Keeps the link event from travelling on to the field's parents once it is handled here.
      event.stopPropagation();
      onNameLink(event.text());
    }));
    const auto* road = barNode->childByName("mc_scrollRoad");
    // Must come before field is moved into views_ below, since a moved-from shared_ptr is null.
    // Without a road the bar gets height 0.
    views_[i].bar = std::make_unique<QXTextScrollBar>(
        field, std::static_pointer_cast<Group>(barNode->shared_from_this()), road ? road->height() : 0);
    views_[i].field = std::move(field);
  }
}

void QXChatWindow::setChatViewState(int view) {
  // An unknown number changes nothing, so the current view stays; onClick relies on this for odd
  // tab names.
  if (view < VIEW_ALL || view > VIEW_CLASS) return;
  view_ = view;
  Group* background = groupIn(area_, "mc_bg");
  for (int i = 0; i < 5; ++i) {
    // Index 2 belongs to view 3.
    const bool selected = i + 1 == view;
    if (auto* tab = menu_ ? dynamic_cast<Clip*>(menu_->childByName("btn_chat_" + std::to_string(i))) : nullptr) {
      tab->gotoAndStop(selected ? std::string_view("frame_disabled") : std::string_view("frame_normal"));
      tab->setMouseChildren(false);
    }
    if (views_[i].field) views_[i].field->setVisible(selected);
    if (auto* bar = background ? background->childByName("mc_scrollBar_" + std::to_string(i)) : nullptr)
      bar->setVisible(selected);
  }
}

void QXChatWindow::setChatChannelState(int pipe, const std::string& label) {
  if (label_ != nullptr) label_->setText(label.empty() ? QXCoreServices::localMessage("hall") : label);
  // A pipe outside the range leaves the current one in force.
  if (pipe >= PIPE_CHANNEL && pipe <= PIPE_CLASS) pipe_ = pipe;
  showPipeList(false);
  // Selects the text already typed, so that new typing replaces it.
  if (input_ != nullptr) input_->selectAll();
}

// The id decides where private lines go, while the name is only for display, in the label and in
// the user's own lines.
void QXChatWindow::setPrivateChatInfo(const std::string& userId, const std::string& userName) {
  privateId_ = userId;
  privateName_ = userName;
  setChatChannelState(PIPE_PRIVATE, userName);
}

void QXChatWindow::showPipeList(bool shown) {
  if (pipeList_ != nullptr) pipeList_->setVisible(shown);
}

void QXChatWindow::showNameMenu(bool shown) {
  if (nameMenu_ != nullptr) nameMenu_->setVisible(shown);
}

bool QXChatWindow::nameMenuShown() const { return nameMenu_ != nullptr && nameMenu_->visible(); }

// Takes apart the link text built by lineEntry: user id, name and prefix, joined by semicolons.
// Links that cannot be split and names from legion lines close the menu again and leave the
// private partner unchanged.
void QXChatWindow::onNameLink(const std::string& target) {
  showNameMenu(true);
  // The id leads and the prefix ends; a name may itself hold a ';'.
  const std::size_t first = target.find(';');
  // For 17;a;b;[hall] the first semicolon is at 2 and the last at 6, so the id is 17, the name has
  // 6 - 2 - 1 = 3 characters, a;b, and the prefix is [hall].
  const std::size_t last = target.rfind(';');
  // True for fewer than two semicolons: with none, first is npos; with one, both searches find the
  // same place.
  if (first == std::string::npos || first == last) {
    showNameMenu(false);
    return;
  }
  const std::string prefix = target.substr(last + 1);
  if (prefix == "[" + QXCoreServices::localMessage("legion") + "]") {
    showNameMenu(false);
    runtime::trace(runtime::LogLevel::Info, "[ui]chat window class name opens no menu");
    return;
  }
  // Kept for the menu's buttons: btn_start_private and btn_check_info act on this person later,
  // with no link at hand.
  privateId_ = target.substr(0, first);
  privateName_ = target.substr(first + 1, last - first - 1);
  runtime::trace(runtime::LogLevel::Info, "[ui]chat window name menu for " + privateId_ + " " + privateName_);
}

// A missing input counts as empty, which lets sendMsg use input_ without a check of its own.
bool QXChatWindow::msgEmpty() const { return input_ == nullptr || input_->text().empty(); }

// Writes a localised red line into a single view, so a notice meant for two views takes two calls.
void QXChatWindow::notice(int viewIndex, std::string_view key) {
  setMsgAreaText(viewIndex, {font("#ff0000", QXGlobalFunction::escapeHtml(QXCoreServices::localMessage(key)))});
  runtime::trace(runtime::LogLevel::Info, "[ui]chat window notice " + std::string(key));
}

// Sends through say only if the key's limit allows it, and records the time point only after
// sending, so refused tries do not count. The result tells sendMsg whether it may clear the input.
bool QXChatWindow::sayLimited(std::int32_t key, void (*say)(std::string_view), const std::string& text) {
  if (!QXTimeDurationManager::canGoToNext(key)) {
    notice(VIEW_ALL - 1, "sendLater");
    return false;
  }
  say(text);
  QXTimeDurationManager::addTimePoint(key);
  return true;
}

void QXChatWindow::sendMsg(int pipe) {
  if (msgEmpty()) return;
  const std::string text = input_->text();
  // Checked before the connection and the limit. This refusal clears the text, while the ones
  // below keep it for another try.
  if (pipe == PIPE_TEAM && !isInTeam_) {
    notice(VIEW_TEAM - 1, "pleaseJoinTeam");
    input_->setText("");
    return;
  }
  if (!QXChatMsgManager::connected()) {
    // The manager would drop the line: keep the text for another try.
    notice(VIEW_ALL - 1, "chatNotConnected");
    return;
  }
  bool said = false;
  if (pipe == PIPE_CLASS) {
    said = sayLimited(KEY_CLASS, QXChatMsgManager::classSay, text);
  } else if (pipe == PIPE_CHANNEL) {
    said = sayLimited(KEY_CHAN, QXChatMsgManager::channelSay, text);
  } else if (pipe == PIPE_TEAM) {
    said = sayLimited(KEY_TEAM, QXChatMsgManager::teamSay, text);
  } else if (pipe == PIPE_PRIVATE) {
    // Private lines go by id, not by name, and skip sayLimited.
    QXChatMsgManager::privateSay(text, privateId_);
    said = true;
  }
  if (said) input_->setText("");
}

// Builds the line's HTML and notes in markAt the offset right after the prefix, where viewText
// later inserts the badge. Name and content come as plain text and are escaped here.
QXChatWindow::Entry QXChatWindow::lineEntry(int view, const QXChatMessage& line) const {
  std::string_view labelKey;
  for (const KindView& kind : kKinds)
    if (kind.view == view) labelKey = kind.labelKey;
  const std::string prefix = "[" + QXGlobalFunction::escapeHtml(QXCoreServices::localMessage(labelKey)) + "]";
  const std::string content = QXGlobalFunction::escapeHtml(line.content);
  Entry entry;
  entry.vipLvl = line.vipLvl;
  // The user's own lines carry no name link. With no local id the comparison is against an empty
  // string.
  if (line.userId == QXSession::localUserID().value_or("")) {
    const std::string me = QXCoreServices::localMessage("me");
    // In the private view the speaker text also names the partner, taken from privateName_ at the
    // time the line is shown.
    const std::string speaker =
        view == VIEW_PRIVATE ? QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("say"),
                                                                   std::array<std::string, 2>{me, privateName_})
                             : me + "：";
    const std::string head = "<font color=\"#fdd782\">" + prefix;
    // The opening font tag has 22 characters, so a prefix of 6 puts the badge at offset 28.
    entry.markAt = head.size();
    entry.markup = head + QXGlobalFunction::escapeHtml(speaker) + content + "</font>";
    return entry;
  }
  // Id and name are escaped for use inside the attribute; prefix is already escaped and is added
  // afterwards, so it is not escaped twice. The semicolons are the ones onNameLink searches for.
  const std::string target = QXGlobalFunction::escapeHtml(line.userId + ";" + line.name + ";") + prefix;
  const std::string head = "<font color=\"#acf274\"><a href=\"event:" + target + "\">" + prefix;
  // head ends inside the link, so the badge lands between prefix and name and becomes part of the
  // clickable text.
  entry.markAt = head.size();
  entry.markup = head + "<u>" + QXGlobalFunction::escapeHtml(line.name) + "</u></a>：" + content + "</font>";
  return entry;
}

void QXChatWindow::showLine(int view, const QXChatMessage& line) {
  const Entry entry = lineEntry(view, line);
  setMsgAreaText(view - 1, entry);
  // The all view keeps its own copy, so each view drops old lines at its own pace.
  setMsgAreaText(VIEW_ALL - 1, entry);
  runtime::trace(runtime::LogLevel::Info, "[ui]chat window view " + std::to_string(view) + " shows " +
                                              runtime::display::htmlToPlainText(entry.markup));
}

std::string QXChatWindow::viewText(const std::deque<Entry>& entries) {
  std::string html;
  for (const Entry& entry : entries) {
    // Works on a copy: the stored markup stays without a badge, so rebuilding the view never
    // inserts a second one.
    std::string shown = entry.markup;
    // Levels of 0 or above MAX_BADGE show no badge. The min keeps the insert position within the
    // string, where insert would otherwise throw.
    if (entry.vipLvl > 0 && entry.vipLvl <= SimpleChatMsgBox::MAX_BADGE)
      shown.insert(std::min(entry.markAt, shown.size()), SimpleChatMsgBox::badgeMarkup(entry.vipLvl));
    html += "<p>" + shown + "</p>";
  }
  return html;
}

void QXChatWindow::setMsgAreaText(int viewIndex, Entry entry) {
  if (viewIndex < 0 || viewIndex > 4) return;
  View& view = views_[viewIndex];
  // Makes room first, so a view never holds more than VIEW_ENTRIES.
  if (view.entries.size() >= VIEW_ENTRIES) view.entries.pop_front();
  view.entries.push_back(std::move(entry));
  if (!view.field) return;
  // The whole view is rebuilt for each new line, which also removes the dropped entry from the
  // field.
  view.field->setHtmlText(viewText(view.entries));
  // Comes after the text is set, because the last scroll position depends on the new content.
  view.field->setScrollV(view.field->maxScrollV());
}

void QXChatWindow::onClick(Event& event) {
  // A click without a target gives an empty name, which matches no branch.
  const std::string_view name = event.target() ? std::string_view(event.target()->name()) : std::string_view();
  // The prefix has 9 characters, so a size of 10 leaves exactly one. For btn_chat_2 that gives 2 +
  // 1 = view 3; a character that is no digit lands outside the range and is ignored by
  // setChatViewState.
  if (name.starts_with("btn_chat_") && name.size() == 10) {
    setChatViewState(name[9] - '0' + 1);
  } else if (name == "btn_chn_choice") {
    showPipeList(pipeList_ != nullptr && !pipeList_->visible());
  } else if (name == "btn_0") {
    setChatChannelState(PIPE_CHANNEL, QXCoreServices::localMessage("hall"));
  } else if (name == "btn_1") {
    setChatChannelState(PIPE_TEAM, QXCoreServices::localMessage("team"));
  } else if (name == "btn_3") {
    setChatChannelState(PIPE_CLASS, QXCoreServices::localMessage("legion"));
  } else if (name == "btn_2") {
    QXCoreServices::ui().openComponent(QXFriendListComponent::ID, "QXFriendListComponent",
                                       runtime::amf::Value::null(), true, "parent");
  } else if (name == "btn_send") {
    sendMsg(pipe_);
  } else if (name == "btn_start_private") {
    // onNameLink has already stored the id, so just the pipe and the label change here.
    setChatChannelState(PIPE_PRIVATE, privateName_);
    showNameMenu(false);
    runtime::trace(runtime::LogLevel::Info, "[ui]chat window private pipe to " + privateName_);
  } else if (name == "btn_check_info") {
    QXPlayerDetailComponent::showCurrentPlayerDetailInfo(privateId_, true);
    showNameMenu(false);
  }
}

// Runs when the clip leaves the stage and again from dispose; the second run finds the chat list
// empty and the key listener gone. The callbacks dropped here capture this, so they must not
// outlive the window.
void QXChatWindow::leaveStage() {
  for (const auto& [kind, id] : chatListeners_) QXChatMsgManager::unRegisterChat(static_cast<Kind>(kind), id);
  chatListeners_.clear();
  bus_.close();
  enterKey_.reset();
}

// Also called by the destructor. Clearing clipListeners_ matters because the clip is shared and
// may live longer than this object, which its handlers capture.
void QXChatWindow::dispose() {
  leaveStage();
  clipListeners_.clear();
  for (View& view : views_) {
    view.bar.reset();
    view.entries.clear();
  }
}
