/*
 * Keeps the full friend list in source_ and shows all or part of it through list_. The rows come
 * from the friend cache when the screen is built, or later over the bus after a request to the
 * proxy. Each search filters source_ afresh, and a clicked row is announced on the bus before the
 * screen closes.
 */
#include "features/social/screens/QXFriendListComponent.h"

#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/social/friends/QXFriendInfoManager.h"
#include "features/social/friends/QXFriendInfoProxy.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "ui/QXCompomentManager.h"

using runtime::display::Group;

namespace {
// Only the address counts: together with the component's own pointer it identifies the
// registration.
const char kFinish = 0;
// Kept in the current context rather than in a component, so the proxy can be set before a screen
// exists. The pointer does not own the proxy.
struct FriendListSlot {
  QXFriendInfoProxy* proxy = nullptr;
};
}  // namespace

QXFriendListComponent::QXFriendListComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

QXFriendListComponent::~QXFriendListComponent() = default;

void QXFriendListComponent::setProxy(QXFriendInfoProxy* proxy) { QXContext::current().slot<FriendListSlot>().proxy = proxy; }

// Compares bytes, so case matters: for "An" among "Anna", "Dan" and "An", SUBSTRING keeps "Anna"
// and "An", EXACT only "An". Rows without a name drop out once there is a text, while an empty
// text returns the source unchanged.
QXFriendInfoList::Rows QXFriendListComponent::search(const QXFriendInfoList::Rows& source, std::string_view text, Match match) {
  if (text.empty()) return source;
  QXFriendInfoList::Rows found;
  for (const auto& row : source) {
    if (!row || !row->friendName) continue;
    const std::string& name = *row->friendName;
    if (match == Match::EXACT ? name == text : name.find(text) != std::string::npos) found.push_back(row);
  }
  return found;
}

void QXFriendListComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::FRIENDS_INFO_FINISH, QXFunctionId{this, &kFinish}, [this](const QXFunctionArgs& args) {
    // A payload of another type is ignored and the rows on screen stay.
    if (args.holds<QXFriendInfoList::Rows>(0)) setSource(args.get<QXFriendInfoList::Rows>(0));
  });
}

void QXFriendListComponent::removeCallBacks() { bus_.close(); }

void QXFriendListComponent::initializeView() {
  const auto& skin = mainClip();
  auto* view = skin ? sociatyfields::groupIn(*skin, "mc_view") : nullptr;
  if (view != nullptr) {
    // The view alone shows of the skin.
    for (std::size_t i = 0; i < skin->numChildren(); ++i)
      if (Node* part = skin->childAt(i); part != nullptr && part != view) part->setVisible(false);
    if (Group* rows = sociatyfields::groupIn(*view, "mc_all_list"))
      list_ = std::make_unique<QXFriendInfoList>(std::static_pointer_cast<Group>(rows->shared_from_this()),
                                                 [](const std::shared_ptr<QXFriendBaseInfo>& row) {
                                                   runtime::trace(runtime::LogLevel::Info,
                                                                  "[ui]friend list chose " + row->friendId.value_or(""));
                                                   // Runs before the close because row refers into the
                                                   // list's own rows, which closeComponent drops.
                                                   QXFunctionManager::instance().executeFunction(QXGlobaldef::FRIEND_INFO_SELECTED, row);
                                                   QXCompomentManager::close(ID);
                                                 });
    input_ = dynamic_cast<runtime::display::TextBox*>(view->childByName("txt_inputName"));
  }
  if (input_ != nullptr) {
    input_->setInput(true);
    // Cleared before the listener is attached, so this reset cannot start a search.
    input_->setText("");
    change_ = input_->on(runtime::display::EventType::Change, [this](runtime::display::Event&) { runSearch(Match::SUBSTRING); });
  }
  const QXFriendInfoManager* cache = QXFriendInfoManager::current();
  const auto* known = cache ? cache->getFriendList(QXSession::localUserID().value_or("")) : nullptr;
  // A cached list counts as known even when it is empty, and then nothing is requested. Otherwise
  // the list starts empty and source_ stays unset until the finish callback fills it.
  if (known != nullptr) {
    setSource(*known);
  } else {
    if (list_) list_->setRows({});
    if (FriendListSlot* slot = QXContext::current().findSlot<FriendListSlot>(); slot != nullptr && slot->proxy != nullptr)
      slot->proxy->requestFriendsInfo();
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]friend list of " + std::to_string(source_ ? source_->size() : 0));
}

void QXFriendListComponent::setSource(QXFriendInfoList::Rows rows) {
  // Stored even without a list clip; the rows given to the list are a copy, so filtering never
  // shrinks the source.
  source_ = std::move(rows);
  if (list_) list_->setRows(*source_);
}

void QXFriendListComponent::runSearch(Match match) {
  if (!list_) return;
  const std::string text = input_ ? input_->text() : std::string();
  // Before any friends have arrived, a search shows an empty list.
  list_->setRows(source_ ? search(*source_, text, match) : QXFriendInfoList::Rows{});
  runtime::trace(runtime::LogLevel::Info, "[ui]friend list search " + text + " shows " + std::to_string(list_->rows().size()));
}

void QXFriendListComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") QXCompomentManager::close(ID);
  else if (name == "btn_searchFriend") runSearch(Match::EXACT);
}

void QXFriendListComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  change_.reset();
  // Ends the finish callback, so an answer that arrives after the close no longer reaches this
  // screen. The input pointer is cleared because the text box belongs to the skin.
  bus_.close();
  list_.reset();
  input_ = nullptr;
}
