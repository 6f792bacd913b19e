#!/usr/bin/env bash
# The warehouse's item actions in the window under a private Xvfb, driven
# with xdotool, against the dev server on loopback (scenario items.json: the
# demo player with experience cards 3001 x2, energy cards 3007 x3, warrior
# cards 3006 x3, liking cards 3008 x2, gift cards 3101 x9, souls 2001 x7,
# 2101 x2 and 2012 x3, crystal experience 0 of 1000). An experience card is
# used through the ceiling question (1200 would pass 1000; the server gives
# 1000); the free piece 2 is sold; the warrior cards are resolved into
# pieces; the soul option opens the enhancement screen's soul page, where
# seven souls 2001 merge twice into 2002. Then headless: the energy cards are
# used and the gift cards merged twice.
#   window_items.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/items.json"
window_game items --timeout-ms 300000

# Places on the stage: WarehouseTabPanel.json at (10,10), tab i at 65 + 93 i;
# WarehouseSubPanel.json's rows from (30,96), 180 apart, 170 wide, the option
# menu at a row's right edge, its buttons 30 apart; the popups of
# WarehousePanel.json centred (use and sell 400x240 at (200,120), resolve
# 400x270 at (200,105)); alert.json's dialog; LootTabPanel.json's page at
# (20,86) with LootSoulMergeSubPanel.json's soul rows from (30,108), 92 apart.
BTN_WAREHOUSE="715 437" PANEL_CLOSE="760 31" ROW_0="115 136" ROW_1="295 136"
MENU_0_FIRST="255 114" MENU_0_SECOND="255 144" MENU_0_THIRD="255 174" MENU_1_FIRST="435 114"
USE_MAX="457 264" USE_SEND="400 322" DIALOG_YES="330 300" SELL_AFFIRM="315 320"
RESOLVE_MAX="457 243" RESOLVE_SEND="400 337" SOUL_ROW_2="258 163" SOUL_MERGE="560 406"
tab() { click $((65 + 93 * $1)) 66; }
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_WAREHOUSE
  await "[ui]warehouse tab 0 lists 3 [3001,3007,3008]" 30 || fail "btn_warehouse did not list the three cards"
  sleep 0.5
  # An experience card past the ceiling: asked first, then sent.
  click $ROW_0
  sleep 0.5
  click $MENU_0_FIRST
  await "[ui]use item 3001 of 2" 20 || fail "the option 使用 opened no use popup"
  sleep 0.8
  shot use-popup
  click $USE_SEND
  sleep 0.8
  shot exp-question
  click $DIALOG_YES
  wait_until 'grep -qF -- "[items]item used: exp +1000 silver +0 energy +0" "$err"' 20 || fail "the experience card was not used"
  await "[ui]warehouse tab 0 lists 3 [3001,3007,3008]" 20 || fail "the warehouse did not list its cards again"
  sleep 1
  shot used
  # The free piece sold.
  tab 1
  await "[ui]warehouse tab 1 lists 2 [1,2]" 20 || fail "tab 1 did not list the two pieces"
  sleep 0.5
  click $ROW_1
  sleep 0.5
  click $MENU_1_FIRST
  await "[ui]sell " 20 || fail "the option 出售 opened no sell popup"
  sleep 0.8
  shot sell-popup
  click $SELL_AFFIRM
  wait_until 'grep -qF -- "[items]sold type 105" "$err"' 20 || fail "the piece was not sold"
  await "[ui]warehouse tab 1 lists 1 [1]" 20 || fail "the sold piece is still listed"
  sleep 0.8
  shot sold
  # The warrior cards resolved.
  tab 5
  await "[ui]warehouse tab 5 lists 1 [3006]" 20 || fail "tab 5 did not list the warrior cards"
  sleep 0.5
  click $ROW_0
  sleep 0.5
  click $MENU_0_THIRD
  await "[ui]resolve card 3006 of 3, 10 pieces each" 20 || fail "the option 分解 opened no resolve popup"
  sleep 0.5
  click $RESOLVE_MAX
  sleep 0.8
  shot resolve-popup
  click $RESOLVE_SEND
  wait_until 'grep -qF -- "[items]warrior cards resolved into 30 pieces, 30 held" "$err"' 20 || fail "the cards were not resolved"
  await "[ui]warehouse tab 5 lists 0 []" 20 || fail "the resolved cards are still listed"
  sleep 1
  shot resolved
  # The soul option opens the soul page; seven souls merge twice.
  tab 3
  await "[ui]warehouse tab 3 lists 3" 20 || fail "tab 3 did not list the souls"
  sleep 0.5
  click $ROW_0
  sleep 0.5
  click $MENU_0_SECOND
  await "[ui]soul merge lists [2012x3,2101x2,2001x7]" 30 || fail "the option 合成 opened no soul page"
  sleep 1
  click $SOUL_ROW_2
  await "[ui]soul merge selected 2001 x7 times 2" 20 || fail "the souls 2001 were not selected"
  sleep 0.5
  shot soul-selected
  click $SOUL_MERGE
  wait_until 'grep -qF -- "[items]souls merged: 2001 x1, 2002 x2" "$err"' 20 || fail "the souls were not merged"
  await "[ui]soul merge lists [2012x3,2002x2,2101x2,2001x1] selected 2001" 20 || fail "the page did not list the souls again"
  sleep 1
  shot merged
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20099 " "<- 20101 " "<- 20223 " "<- 20092 " || fail "the server did not log the four requests in order"
grep -q "no window" "$err" && fail "the run went headless"
look_at use-popup exp-question used sell-popup sold resolve-popup resolved soul-selected merged
if [ "$failures" -ne 0 ]; then show items; exit 1; fi

# Headless: the energy cards used whole, the gift cards merged twice.
cat >"$work/items.script" <<'SCRIPT'
await [ui]player bar
click name btn_warehouse
await [ui]warehouse tab 0 lists 3 [3001,3007,3008]
click name mc_list_item_1
click name btn_useMagicCard
await [ui]use item 3007 of 3
click name btn_maxNum
click name btn_useItem
await [ui]warehouse tab 0 lists 2 [3001,3008]
shoot used
click name btn_menu4
await [ui]warehouse tab 4 lists 1 [3101]
click name mc_list_item_0
click name btn_mergeCard
await [ui]gift card merge 3101 of 9, at most 2
click name btn_max
click name btn_merge
await [ui]warehouse tab 4 lists 2 [3101,3102]
shoot merged
SCRIPT
password_file "$work/password"
headless_game "$work/items.script"
stop_server
name=headless shots="$work/shots-headless"
headless_game_passed used merged
in_order "$work/server.log" "<- 20099 " "<- 20210 " || fail "the server did not log the headless use and merge"
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a card used through the ceiling question, a piece sold, warrior cards resolved, souls merged; headless cards used and gift cards merged"
