#pragma once
// The princess list ("compnentPrincessList", skin and class
// "PrincessListPanel"): one row for every princess of the table, the
// player's own with level, impression and a fight/rest button, the unmet
// ones as dark placeholders naming the chapter that gives them. The buttons
// change only the working flags (tempReady, at most two); the list sends
// that ready set whenever it closes, by its close button or because the
// training screen closed it, so a choice is never lost. A row's picture
// opens the training screen on its princess (not the announced one, id 8).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "features/princess/screens/PrincessScreenServices.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXPageController.h"

class QXPrincessInfo;

class QXPrincessListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "PrincessListPanel";
  // The rows of the princess table; the last is announced for later.
  static constexpr std::int32_t PRINCESS_COUNT = 8;

  explicit QXPrincessListComponent(PrincessScreenServices services);

  // Own records, then placeholders, by template id.
  const std::vector<std::shared_ptr<QXPrincessInfo>>& entries() const { return entries_; }
  QXPageController* pager() const { return pager_.get(); }
  // The frame a row's button shows for an entry.
  std::string_view buttonFrame(const QXPrincessInfo& entry) const;
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void paintRow(runtime::display::Node& row, const runtime::amf::Value& entry);
  std::shared_ptr<QXPrincessInfo> entryOfRow(const Node* inside) const;
  void mark(const Node* inside, bool ready);
  void sendReadySet();

  PrincessScreenServices services_;
  std::vector<std::shared_ptr<QXPrincessInfo>> entries_;
  std::unique_ptr<QXPageController> pager_;
  bool sent_ = false;
};
