#pragma once
// The guild panel's apply page (class "SociatyApplyPage" of "sociatyPanel"):
// the applicants with name, level, arena figure and VIP level; officials and
// above accept (20196) or refuse (20197) each. The list is asked for every
// time the page opens and redrawn on "updateApplyList".
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "ui/QXSubPanel.h"

class SociatyPager;

class QXSociatyApplyListSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "SociatyApplyPage";

  QXSociatyApplyListSubPanel();
  ~QXSociatyApplyListSubPanel() override;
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
