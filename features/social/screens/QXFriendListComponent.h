#pragma once
// The platform friend list ("componentFriendList", skin "FriendListPanel"),
// which the chat window's hidden friend button would open: the skin's
// "mc_view" alone is shown; its rows list the cached platform friends (asked
// for when the cache has none, filled by "friendsInfoFinish"). Typing in
// "txt_inputName" keeps the friends whose name holds the text, the search
// button those whose name is the text; an empty text shows all. A row click
// executes "friendInfoSelected" with the friend and closes the screen.
#include <memory>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/screens/QXFriendInfoList.h"
#include "runtime/Subscription.h"
#include "runtime/display/TextBox.h"
#include "ui/QXBaseComponent.h"

class QXFriendInfoProxy;

class QXFriendListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view ID = "componentFriendList";
  static constexpr std::string_view SKIN = "FriendListPanel";

  enum class Match { SUBSTRING, EXACT };
  // The friends of SOURCE, in order, whose name holds (or is) TEXT; all for an empty text.
  static QXFriendInfoList::Rows search(const QXFriendInfoList::Rows& source, std::string_view text, Match match);

  QXFriendListComponent();
  ~QXFriendListComponent() override;
  // The friend proxy that asks for the list when the cache has none.
  static void setProxy(QXFriendInfoProxy* proxy);

  const QXFriendInfoList* list() const { return list_.get(); }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void setSource(QXFriendInfoList::Rows rows);
  void runSearch(Match match);

  std::unique_ptr<QXFriendInfoList> list_;
  std::optional<QXFriendInfoList::Rows> source_;
  runtime::display::TextBox* input_ = nullptr;
  runtime::Subscription change_;
  QXFunctionScope bus_;
};
