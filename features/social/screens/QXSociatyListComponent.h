#pragma once
// The guild list ("componentSociatyList", skin "sociatyList"): every guild
// page by page with rank, name, level and members; for a player without a
// guild an apply or withdraw control per guild and the way to the create
// dialog. The membership is read once, when the list opens (a member who
// opened it from the guild panel sees neither control). Rows redraw in
// place on "updateSociatyList".
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/QXSociatyListInfo.h"
#include "ui/QXBaseComponent.h"

class SociatyPager;

class QXSociatyListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "sociatyList";
  static constexpr std::int32_t MAX_APPLY_COUNT = 5;

  // What a guild's apply control shows to a player without a guild: its
  // frame, and whether the apply button there takes a click. With the
  // applications used up, a guild not applied to offers a disabled apply
  // (never a withdrawal of an application that does not exist).
  struct ApplyView {
    std::string_view frame;
    bool applyEnabled = false;
    bool operator==(const ApplyView&) const = default;
  };
  static ApplyView applyView(const QXSociatyListInfo& guild, std::int32_t applyCount);

  QXSociatyListComponent();
  ~QXSociatyListComponent() override;
  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void fill();
  void drawRow(runtime::display::Group& row, std::size_t index);
  const QXSociatyListInfo* guildOfRow(const runtime::display::Node* row) const;

  bool isJoin_ = false;
  std::unique_ptr<SociatyPager> pager_;
  QXFunctionScope bus_;
};
