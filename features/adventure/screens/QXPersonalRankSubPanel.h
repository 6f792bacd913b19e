#pragma once
// The ranking screen's page: one of the three rankings at a time (curIndex,
// chosen by btn_level, btn_adventure, btn_win_rank), five rows a page over
// the list clip "rank_<type>" (its pager "mc_ranking_<type>"), the player's
// place, a jump to the page holding it, and the count-down to the next daily
// refresh. A list not cached is asked for and drawn when UPDATE_RANK_INFO
// comes. Closing the page drops the manager's cached lists.
#include <cstdint>
#include <memory>

#include "core/QXFunctionScope.h"
#include "ui/QXPageController.h"
#include "ui/QXSubPanel.h"

class QXCountDownTimer;
class QXRankingListManager;

class QXPersonalRankSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "PersonalRankSubPanel";
  static constexpr int ROWS_PER_PAGE = 5;
  static constexpr const char* OWN_COLOUR = "#009900";
  static constexpr const char* OTHER_COLOUR = "#804626";

  QXPersonalRankSubPanel();
  ~QXPersonalRankSubPanel() override;

  void closeComponent() override;

  std::int32_t curIndex() const { return curIndex_; }
  const QXPageController* pageController() const { return pager_.get(); }
  // The page that holds PLACE at five rows a page (place 5 on page 1, 6 on page 2).
  static int pageOfPlace(std::int32_t place);

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showType(std::int32_t type);
  void showMyRank();
  void fillList();
  void onUpdateRankInfo();
  void drawRow(runtime::display::Node& item, const runtime::amf::Value& entry) const;

  QXRankingListManager* manager_ = nullptr;
  std::int32_t curIndex_ = 0;
  std::int32_t myRank_ = 0;
  std::shared_ptr<runtime::display::Node> listClip_;
  std::unique_ptr<QXPageController> pager_;
  std::shared_ptr<QXCountDownTimer> refresh_;
  QXFunctionScope bus_;
};
