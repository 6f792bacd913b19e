#pragma once
// The adventure main screen ("componentNewWorldMap", skin "WorldMapMainPanel"
// of "AdventureMainPanel"), opened with [tab index]: tab 0 the story page.
// Above the page, mc_func shows the energy (txt_energy "energy/max", the
// low-energy hint below 10, the recovery count-down, the price of the next
// point) with its purchase (btn_energyIcon: refused with "buyNumLimit" once
// the purchases reach the VIP limit "buy_energy_num", else the gold
// confirmation, then BUY_ENERGY 20032), and btn_coolTimerIcon clears the
// fight cool-down for "fight_cool_down" gold (FIGHT_COOL_DOWN 20033). The
// function bar shows only with the chapter map. Closing remembers the tab
// for the next opening and the battle's retry.
//
// Tab 1 is the random adventure's page, open once the first
// "limit_random_open_tollgate" tollgates are finished.
#include <cstdint>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "ui/QXTabPanel.h"

class QXUserInfo;

class QXNewWorldMapComponent : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN_FILE = "AdventureMainPanel";
  static constexpr std::string_view SKIN_CLASS = "WorldMapMainPanel";
  static constexpr std::string_view STORY_PAGE_CLASS = "SingleAdventurePage";
  static constexpr std::string_view CHANGE_WORLD_MAP_STATE = "changeWorldMapState";

  QXNewWorldMapComponent();

  // Whether BUY_NUM purchases made allow another at the VIP level's limit.
  static bool mayBuyEnergy(std::int32_t buyEnergyNum, std::int32_t limit) { return buyEnergyNum < limit; }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;
  void closeComponent() override;

 private:
  void clearRunOutCoolDown();
  void drawEnergy();
  void buyEnergy();
  void clearCoolDown();
  runtime::display::Group* functionBar() const;

  QXFunctionScope bus_;
  QXFunctionScope stateKey_;
};
