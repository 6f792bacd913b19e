#!/usr/bin/env bash
# The warehouse in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback. The demo account holds card stacks
# (an experience card 3001, a summon card 3004, three gift cards 3003, a
# warrior card 3006, an empty silver-card stack 3005), souls 2001 and 2101,
# loots 1, 2 and 10, and two free pieces (1001 with a soul inlaid, 1002).
# btn_warehouse opens tab 0; each of the six tabs lists what the login
# filled, in its order (loots by id as numbers: 1, 2, 10). On the gift-card
# tab a row's option menu offers the merge, which is refused for three cards
# ("数量不足，不能合成!", nothing sent); a click elsewhere hides the menu. The
# GM command "equip 2001" makes the server push a new piece (30018), which the
# equipment tab then lists first (the higher need level). Then the same road
# headless, through the stage script's clicks by name.
#   window_warehouse.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/demo.json"
window_game warehouse --timeout-ms 200000

# Places on the stage (content/bundles/MainScene.json: the bottom row's first
# button; WarehouseTabPanel.json at (10,10), its tab i at 65 + 93 i; the page
# WarehouseSubPanel.json at (20,86): row 0 at (30,96), its option menu beside it
# at (200,96), buttons 30 px apart; GMPanel.json).
BTN_WAREHOUSE="715 437" PANEL_CLOSE="760 31" ROW_0="115 136" MENU_MERGE="255 174" EMPTY_SPOT="600 400"
BTN_GM="298 30" GM_ORDER="350 163" GM_OK="570 162" GM_CLOSE="600 115"
tab() { click $((65 + 93 * $1)) 66; }
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_WAREHOUSE
  await "[ui]warehouse shown tab 0" 30 || fail "btn_warehouse opened no warehouse"
  await "[ui]warehouse tab 0 lists 2 [3001,3004]" 20 || fail "tab 0 did not list the experience and summon cards"
  sleep 1
  shot tab0
  tab 1
  await "[ui]warehouse tab 1 lists 2 [1,2]" 20 || fail "tab 1 did not list the two free pieces"
  sleep 1
  shot tab1
  tab 2
  await "[ui]warehouse tab 2 lists 3 [1,2,10]" 20 || fail "tab 2 did not list loots 1, 2, 10"
  sleep 1
  shot tab2
  tab 3
  await "[ui]warehouse tab 3 lists 2 [2001,2101]" 20 || fail "tab 3 did not list the souls"
  sleep 1
  shot tab3
  tab 5
  await "[ui]warehouse tab 5 lists 1 [3006]" 20 || fail "tab 5 did not list the warrior card"
  sleep 1
  shot tab5
  tab 4
  await "[ui]warehouse tab 4 lists 1 [3003]" 20 || fail "tab 4 did not list the gift cards"
  sleep 1
  click $ROW_0
  sleep 0.8
  shot option-menu
  click $MENU_MERGE
  await "[ui]warehouse option btn_mergeCard: refused 数量不足，不能合成!" 20 || fail "the merge of three gift cards was not refused"
  sleep 0.3
  shot refused
  click $EMPTY_SPOT
  sleep 0.5
  shot menu-hidden
  click $PANEL_CLOSE
  sleep 0.5
  click $BTN_GM
  await "[ui]gm console shown" 20 || fail "btn_command opened no console"
  sleep 0.5
  click $GM_ORDER
  "$XDOTOOL" type --delay 40 "equip 2001"
  click $GM_OK
  await "[ui]gm answer ok: equip 2001 granted" 20 || fail "the GM command granted no piece"
  wait_until 'grep -qF "[items]equipment pushed, 3 pieces" "$err"' 20 || fail "the pushed piece did not reach the store"
  click $GM_CLOSE
  sleep 0.5
  click $BTN_WAREHOUSE
  await "[ui]warehouse tab 0 lists 2 [3001,3004]" 30 || fail "the warehouse did not open again"
  sleep 0.5
  tab 1
  await "[ui]warehouse tab 1 lists 3 [3,1,2]" 20 || fail "tab 1 did not list the pushed piece first"
  sleep 1
  shot pushed
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20001 " "-> 30018 " || fail "the server did not log the GM command and its push"
grep -qF -- "<- 20180 " "$work/server.log" && fail "a refused merge reached the server"
grep -q "no window" "$err" && fail "the run went headless"
look_at tab0 tab1 tab2 tab3 tab5 option-menu refused menu-hidden pushed
if [ "$failures" -ne 0 ]; then show warehouse; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/warehouse.script" <<'SCRIPT'
await [ui]player bar
click name btn_warehouse
await [ui]warehouse tab 0 lists
click name btn_menu4
await [ui]warehouse tab 4 lists 1 [3003]
click name mc_list_item_0
click name btn_mergeCard
await [ui]warehouse option btn_mergeCard: refused
shoot refused
SCRIPT
password_file "$work/password"
headless_game "$work/warehouse.script"
stop_server
headless_game_passed refused
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: the warehouse's six tabs list what the login filled; the gift-card merge is refused from the option menu; a pushed piece shows in tab 1"
