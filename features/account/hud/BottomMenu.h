#pragma once
// The bottom-right row of the main scene, which grows as the main task line
// opens features. Six buttons wait in a pool; each menu_open_info row of the
// open list brings its button ("btn_" + the lower-case name) into the row at
// the row's position: at creation and on "mainMenuOpen" in place, on
// "mainMenuAdded" with an effect (the buttons behind slide left 6 px a frame
// for 12 frames while the new one grows from 0.04 by 0.08 a frame). Index 0
// is the far right; buttons overlap by 10 px.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/account/hud/HudMenu.h"

class QXMenuOpenTemplate;
class QXUserInfo;

class BottomMenu : public HudMenu {
 public:
  static constexpr double GAP = -10;
  static constexpr double MC_WIDTH = 80;
  static constexpr const char* NAMES[] = {"btn_impose", "btn_enhance", "btn_princess", "btn_warrior", "btn_warehouse", "btn_task"};

  explicit BottomMenu(const QXUserInfo& account);
  void initialize(runtime::display::Group& manor) override;
  void dispose() override;
  void bottomBtnEffect();

  using OpenList = std::vector<std::shared_ptr<QXMenuOpenTemplate>>;
  void addStatic(const OpenList& list);
  void addAnimated(const OpenList& list);
  // The row's button names, index 0 first.
  std::vector<std::string> rowNames() const;
  // Steps the running effect by one frame (the stage frame drives it).
  void effectFrame();
  bool effectRunning() const { return static_cast<bool>(effect_); }

 protected:
  bool onClick(std::string_view name) override;

 private:
  // The row's index of that button name, or -1.
  int indexOf(const std::string& name) const;
  std::shared_ptr<runtime::display::Clip> pooled(const std::string& name) const;
  // Inserts the row's button; its index, or -1 when it is in already or has no button.
  int insert(const QXMenuOpenTemplate& row);
  // Logs the row, its rightmost button first.
  void traceRow() const;
  void updateStaticPositions();
  void startEffect(int index);

  const QXUserInfo* account_;
  std::vector<std::shared_ptr<runtime::display::Clip>> allBtnList_;
  std::vector<std::shared_ptr<runtime::display::Clip>> addedBtnList_;
  struct Effect {
    int index = 0;
    double slid = 0;
  };
  std::optional<Effect> effect_;
  runtime::Subscription frame_;
  QXFunctionScope bus_;
};
