/*
 * Pins constants whose exact values other code relies on: texts that are compared as they stand, a
 * few numbers, the grey colour matrix and the Enter key code. The key code is checked at compile
 * time, the rest when the tests run.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/QXGlobaldef.h"
#include "core/QXKeyboardCode.h"

namespace {

// Values that differ from their names: the bus and the cache compare these texts.
TEST(GlobaldefTest, MisspeltValuesStayAsTheyAre) {
  struct Case {
    std::string_view value;
    std::string_view expected;
  };
  // Correcting a spelling on one side only would stop the texts from matching, without any compile
  // error.
  const Case cases[] = {
      {QXGlobaldef::SHOW_PRELOADING_MESSAGE, "reconnectServer"},
      {QXGlobaldef::UPDATE_EXP_BAR_INFO, "upateExpBarInfo"},
      {QXGlobaldef::GAME_QUALITY, "gameGuality"},
      {QXGlobaldef::TEAM_UPDATE_MEMBER_LIST, "teamUpdateRemberData"},
      {QXGlobaldef::UPDATE_EQUIP_LIST_INFO, "updateDquipListInfo"},
      {QXGlobaldef::CLEARN_WISH_POOL, "ClearnWishPool"},
      {QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, "updatePlayerAchievmentInfo"},
      {QXGlobaldef::SHOW_ARENA_ICON, "showAreanIcon"},
      {QXGlobaldef::UPDATE_BUY_TEMA_COUNT, "updateBuyTeamCount"},
      {QXGlobaldef::TIMER_COMPLETE, "timerCDComplete"},
      {QXGlobaldef::SHOW_TEAM_VIEW, "show_team_view"},
      {QXGlobaldef::ENERGY_RECOVERY_COMPLETE, "ENERGY_RECOVERY_COMPLETE"},
      {QXGlobaldef::PIC_SMOOTH, "smooth"},
      {QXGlobaldef::SHARE_LOCAL_CACHE_SERVER_IP_TYPE, "connectIpType"},
      {QXGlobaldef::SELF, "scene_self"},
      {QXGlobaldef::GOLD_RECHARGE_TEXT, "您的金币不足，请充值！"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
}

TEST(GlobaldefTest, SharedAndSignedNumbers) {
  // The two names share one number, so a switch cannot have a case for each.
  EXPECT_EQ(QXGlobaldef::MENU_SOUL, QXGlobaldef::MENU_MAGIC_CARD);
  EXPECT_EQ(QXGlobaldef::ACHIEVEMENT_FINISH, -1);
  EXPECT_EQ(QXGlobaldef::SOCKET_CORRECT_RESULT, 888);
  EXPECT_EQ(QXGlobaldef::GAME_QUALITY_MIDDLE, 2);
}

TEST(GlobaldefTest, GreyFilterRowsKeepAlpha) {
  const auto& m = QXGlobaldef::BLACK_WHITE_FILTER;
  for (int row = 0; row < 3; ++row) {
    // Weights that sum to 1 keep white white and leave greys at their brightness. The zero in the
    // fourth column keeps alpha out of the colours.
    EXPECT_DOUBLE_EQ(m[row * 5] + m[row * 5 + 1] + m[row * 5 + 2], 1.0);
    EXPECT_EQ(m[row * 5 + 3], 0);
  }
  // Row 3, column 3 (3 * 5 + 3): alpha's own factor.
  EXPECT_EQ(m[18], 1);
}

}  // namespace

// The documented key code of Enter, the one the text-entry screens confirm on.
static_assert(QXKeyboardCode::ENTER_KEY == 13);
