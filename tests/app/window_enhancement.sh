#!/usr/bin/env bash
# The enhancement screen in the window under a private Xvfb, driven with
# xdotool, against the dev server on loopback. The account of the enhancement
# scenario (the demo's, its main task at 24310: the soul-merge tab stays
# hidden) has 20000 silver, 500 gold and 10 equipment pieces, the free pieces
# 1001 Lv3 (weapon) and 1002 Lv0 (helmet), and loots 1 (Lv3, two stars, two
# spare copies, one failure), 2, 10, 20 (on the altar) and 30.
# btn_enhance opens tab 0 on the sword; the helmet is strengthened with the
# gold option (20154), its defence growing. From the
# warehouse's loot menu, tab 1 upgrades loot 1 (20022) and cleans it up for
# gold through the gold question (20131, the whole refund); tab 2, chosen by
# its tab, refines it
# twice: the server's seeded draws give one success (20026) and one failure
# (error 17 with the new counters), after which the refine warns that no spare
# copy is left and sends nothing. Island 1 opens the altar (loot 20 in slot
# 3): loot 30 is refused (it opens at manor level 15), loot 1 is enshrined by
# a touch (20024); a press on slot 0 held past 300 ms and released inside the
# area puts the loot back unsent; a press on slot 3 dragged out of the area
# sends the slots without loot 20 (20024) before the release. Then the
# upgrade's road headless.
#   window_enhancement.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/enhancement.json"
window_game enhancement --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json; LootTabPanel.json at
# (10,10), its page at (20,86); EquipMakeSubPanel.json, LootUpgradeSubPanel.json,
# LootRefineSubPanel.json; LootCleanupConfirmPanel.json centred at (190,110);
# LootDecoratePanel.json at (10,10), its slots 85 px apart, its free loots 106 px apart;
# goldWithTipPanel.json; the warehouse as in window_warehouse.sh, its loot
# menu's first button at (255,114); the bottom row: the warehouse, then the
# enhance button 70 px to its left).
BTN_ENHANCE="645 437" PANEL_CLOSE="760 31" SLOT_ARMET="132 107" GOLD_OPTION="435 396" STRENGTHEN="690 396"
BTN_WAREHOUSE="715 437" WAREHOUSE_LOOTS="251 66" ROW_0="115 136" MENU_UPGRADE="255 114" TAB_REFINE="251 66"
ISLAND_1="135 228" ALTAR_LOOT_0="128 358" ALTAR_LOOT_3="446 358" SLOT_0="226 181" SLOT_3="481 181"
UPGRADE="500 398" CLEANUP="680 398" AD_CLEANUP="500 340" GOLD_YES="330 300" REFINE="500 398" AD_REFINE="680 398"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_ENHANCE
  await "[ui]enhancement shown tab 0 tabs 1110 main task 24310" 30 || fail "btn_enhance opened no enhancement screen"
  await "[ui]strengthen shows piece 1 Lv3 costs 2/9000 rate 90% attack 35->40" 20 || fail "the weapon slot did not show the sword"
  sleep 1
  shot strengthen
  click $SLOT_ARMET
  await "[ui]strengthen shows piece 2 Lv0 costs 5/16000 rate 90% defense 10->14 hp 0->0 can strengthen" 20 ||
    fail "the helmet slot did not show the helmet"
  click $GOLD_OPTION
  await "[ui]strengthen gold option on" 10 || fail "the gold option did not turn on"
  sleep 0.3
  click $STRENGTHEN
  await "[ui]strengthen answer piece 2 success Lv1" 20 || fail "the helmet was not strengthened"
  await "[ui]strengthen shows piece 2 Lv1 costs 1/4000 rate 90% defense 14->18 hp 0->0 can strengthen" 20 ||
    fail "the detail did not show the strengthened helmet"
  sleep 0.2
  shot strengthened
  sleep 1
  click $PANEL_CLOSE
  sleep 0.6

  click $BTN_WAREHOUSE
  await "[ui]warehouse shown tab" 20 || fail "btn_warehouse opened no warehouse"
  sleep 0.8
  click $WAREHOUSE_LOOTS
  await "[ui]warehouse tab 2 lists 5 [1,2,10,20,30]" 20 || fail "the warehouse did not list the loots"
  sleep 0.8
  click $ROW_0
  sleep 0.6
  click $MENU_UPGRADE
  await "[ui]enhancement shown tab 1" 20 || fail "the loot menu opened no upgrade page"
  await "[ui]loot upgrade shows 1 level 3 cost 300 upgrade on cleanup on" 20 || fail "the upgrade page did not show loot 1"
  sleep 1
  shot upgrade
  click $UPGRADE
  await "[ui]loot upgrade shows 1 level 4 cost 400 upgrade on cleanup on" 20 || fail "loot 1 was not upgraded"
  sleep 0.3
  shot upgraded
  sleep 1.5
  click $CLEANUP
  await "[ui]loot cleanup 1 level 4 refunds 360 / 600 for 20 gold" 20 || fail "the clean-up popup did not open"
  sleep 0.8
  shot cleanup
  click $AD_CLEANUP
  sleep 0.8
  shot gold-question
  click $GOLD_YES
  await "[ui]loot upgrade shows 1 level 1 cost 100 upgrade on cleanup off" 20 || fail "loot 1 was not cleaned up"
  wait_until 'grep -qF "[items]loot 1 cleaned up to level 1, silver +600" "$err"' 20 || fail "the clean-up refunded no 600 silver"
  sleep 1
  shot cleaned
  click $TAB_REFINE
  await "[ui]loot refine shows 1 star 2/5 spare 2 rate 45% gold 30 buttons on" 20 || fail "the refine page did not show loot 1"
  sleep 1
  shot refine
  click $REFINE
  await "[ui]loot refine shows 1 star 3/5 spare 1 rate 24.99% gold 40 buttons on" 20 || fail "the first refine did not succeed"
  sleep 1.5
  click $REFINE
  await "[ui]loot refine shows 1 star 3/5 spare 0 rate 35% gold 40 buttons on" 20 || fail "the second refine did not fail"
  sleep 0.3
  shot refine-failed
  sleep 1.5
  click $AD_REFINE
  await "[ui]loot refine refused: no spare copy" 20 || fail "a refine without a spare copy was not refused"
  sleep 0.3
  shot no-spare
  sleep 1
  click $PANEL_CLOSE  # the enhancement screen, then the warehouse below it
  sleep 0.6
  click $PANEL_CLOSE
  sleep 0.6

  click $ISLAND_1
  await "[ui]altar slots -1,-1,-1,20,-1" 20 || fail "island 1 opened no altar with loot 20 in slot 3"
  await "[ui]altar free loots [1,2,10,30]" 10 || fail "the altar did not list the free loots"
  sleep 1
  shot altar
  click $ALTAR_LOOT_3
  await "[ui]altar refused loot 30: level" 10 || fail "loot 30 was not refused for the manor level"
  sleep 0.5
  click $ALTAR_LOOT_0
  await "[ui]altar sends [1,-1,-1,20,-1]" 10 || fail "the touch did not enshrine loot 1"
  await "[ui]altar free loots [2,10,30]" 20 || fail "the answer did not list the free loots again"
  sleep 1.5
  shot enshrined
  "$XDOTOOL" mousemove --window "$wid" $SLOT_0 mousedown 1
  sleep 0.6
  "$XDOTOOL" mousemove --window "$wid" 240 200
  sleep 0.3
  "$XDOTOOL" mouseup 1
  await "[ui]altar drag put back loot 1" 10 || fail "a release inside the area did not put the loot back"
  sleep 0.5
  "$XDOTOOL" mousemove --window "$wid" $SLOT_3 mousedown 1
  sleep 0.6
  await "[ui]altar drag starts loot 20 from slot 3" 10 || fail "a held press started no drag"
  "$XDOTOOL" mousemove --window "$wid" 481 230
  sleep 0.3
  shot dragging
  "$XDOTOOL" mousemove --window "$wid" 481 330
  await "[ui]altar sends [1,-1,-1,-1,-1]" 10 || fail "leaving the area did not send the slot empty"
  "$XDOTOOL" mouseup 1
  await "[ui]altar free loots [2,10,20,30]" 20 || fail "loot 20 did not come back to the list"
  sleep 1
  shot dragged-out
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20154 " "-> 20154 " "<- 20022 " "-> 20022 " "<- 20131 " "-> 20131 " \
  "<- 20026 " "-> 20026 " "<- 20026 " "-> 20026 " "<- 20024 " "-> 20024 " "<- 20024 " "-> 20024 " ||
  fail "the server did not log the requests in order"
[ "$(grep -c -- "<- 20024 " "$work/server.log")" -eq 2 ] || fail "a put-back or a refused touch reached the server"
[ "$(grep -c -- "<- 20026 " "$work/server.log")" -eq 2 ] || fail "a refine without a spare copy reached the server"
grep -q "no window" "$err" && fail "the run went headless"
look_at strengthen strengthened upgrade upgraded cleanup gold-question cleaned refine refine-failed no-spare altar \
  enshrined dragging dragged-out
if [ "$failures" -ne 0 ]; then show enhancement; exit 1; fi

# The same road headless, through the stage script's clicks by name (the
# server's draws go on: the helmet's plain strengthening takes one).
cat >"$work/enhancement.script" <<'SCRIPT'
await [ui]player bar
click name btn_enhance
await [ui]strengthen shows piece 1
click name btn_armet
await [ui]strengthen shows piece 2
click name btn_upgrade
await [ui]strengthen answer piece 2
shoot strengthened
click name btn_close
click name btn_warehouse
await [ui]warehouse tab 0 lists
click name btn_menu2
await [ui]warehouse tab 2 lists
click name mc_list_item_0
click name btn_upLvLoot
await [ui]loot upgrade shows 1 level
click name btn_norm_upgrade
await [ui]loot upgrade shows 1 level 2
shoot upgraded
SCRIPT
password_file "$work/password"
headless_game "$work/enhancement.script"
stop_server
headless_game_passed strengthened upgraded
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a helmet strengthened for gold; loot 1 upgraded, cleaned up for gold and refined once well and once not; the altar enshrines by touch and takes out by drag"
