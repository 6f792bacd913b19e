#pragma once
// The guild panel's member page (class "SociatyMemberPage" of the skin
// "sociatyPanel"): the members in server order, page by page, each with its
// position, name, level, arena figure, renown and last login; the confer
// button of a row leads to the member popup (request 20193). The list is
// asked for every time the page opens and redrawn on "updateMemberList".
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/QXSociatyMemberInfo.h"
#include "ui/QXSubPanel.h"

class SociatyPager;

class QXSociatyMemberListSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "SociatyMemberPage";

  // The viewer may act on the member: a higher position, OFFICIAL at least.
  static bool mayConfer(const QXSociatyMemberInfo& member);

  QXSociatyMemberListSubPanel();
  ~QXSociatyMemberListSubPanel() override;
  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void fill();
  void drawRow(runtime::display::Group& row, std::size_t index) const;

  std::unique_ptr<SociatyPager> pager_;
  QXFunctionScope bus_;
};
