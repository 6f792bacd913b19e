#!/usr/bin/env bash
# The main scene in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback. The demo account, one level below the
# hall of team battles (14; island 3 opens at 15), types its login; the
# player bar shows the login's name, level, gold, silver and experience. A
# quick battle (--quick-battle, where the tollgate screen's button will)
# raises the level to 15. A press on island 3 warns that it opens at 15;
# btn_clear slides the menus out and back; btn_risk opens the adventure on
# chapter 1, whose customs 2 opens its popup, whose begin asks for tollgate 2
# (20010), which is played and rewarded, and the
# new main scene shows the level-up popup, after which island 3 plays its
# opening. The server pushes the task lines (30002) after the login.
# Screenshots at each step, each not one colour, kept in $QX_KEEP_SCREENSHOTS.
#   window_main_scene.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR UPDATESERVER PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 UPDATES=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
# The demo account at level 14, whose quick battle reaches level 15.
python3 - "$SCENARIOS/demo.json" "$work/main-scene.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    if "manorLvl" in part: part["manorLvl"] = 14
for answer in scenario["replies"]["20174"]:
    answer.update({"LevelUp": True, "manor_lv": 15, "exp": 10})
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/main-scene.json" --updates "$UPDATES"
window_game main --timeout-ms 240000 --quick-battle 1 --story skip --battle-speed 20 --reward-button btn_confirm

# Places on the stage (content/bundles/MainScene.json; the title menu sits at x -10).
ISLAND_3="485 160" BTN_CLEAR="776 450"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 14 gold 500 silver 5000 exp 40/10500 vip 1" 60 ||
    fail "the player bar did not show the login's values"
  await "[ui]quick battle shown" 30 || fail "no quick-battle screen"
  sleep 0.5
  click 400 327
  await "[ui]quick reward shown" 30 || fail "no quick reward"
  sleep 0.5
  click 400 356
  sleep 0.5
  click $ISLAND_3
  await "[ui]warn 组队大厅15级自动开放" 10 || fail "the closed island did not warn"
  shot island
  click $BTN_CLEAR
  await "[ui]menus out of view" 10 || fail "btn_clear did not slide the menus out"
  sleep 1
  shot menus-out
  click $BTN_CLEAR
  await "[ui]menus in view" 10 || fail "btn_clear did not bring the menus back"
  sleep 1
  shot menus-in
  enter_tollgate_2
  await "[startup]battle end" 120 || fail "the tollgate was not played"
  await "[ui]level-up popup shown" 60 || fail "no level-up popup on the new scene"
  sleep 0.3
  shot popup
  await "[ui]island 3 opened" 30 || fail "island 3 did not open after the popup"
  sleep 0.3
  shot opened
else
  fail "no window or no login panel"
fi
stop_game
in_order "$out" "[startup]module mainscene" "[ui]tollgate info begin 2" "[startup]module battle" \
  "[startup]battle end" "[startup]module mainscene" "[ui]level-up popup shown" "[ui]island 3 opened" ||
  fail "the steps came out of order"
in_order "$work/server.log" "-> 30002" "<- 20174" "<- 20010" || fail "the server did not log 30002, then 20010"
grep -q "no window" "$err" && fail "the run went headless"
look_at mainscene island menus-out menus-in popup opened
cmp -s "$shots/menus-out.png" "$shots/menus-in.png" && fail "the menus did not move"
cmp -s "$shots/popup.png" "$shots/opened.png" && fail "the island's opening changed nothing"
if [ "$failures" -ne 0 ]; then show main; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/main-scene.script" <<'SCRIPT'
await [ui]player bar 演示玩家 level 14 gold 500 silver 5000 exp 40/10500 vip 1
await [ui]quick battle shown
click name btn_quick_battle
await [ui]quick reward shown
click name btn_confirm
click name mc_island_2
await [ui]warn 组队大厅15级自动开放
click name btn_clear
await [ui]menus out of view
wait 700
shoot menus-out
click name btn_clear
await [ui]menus in view
wait 700
click name btn_risk
await [ui]chapter 1 medals
click name mc_tollgate_2
await [ui]tollgate info 2
click name btn_beginBattle
await [ui]tollgate info begin 2
await [startup]battle end
await [ui]level-up popup shown
shoot popup
await [ui]island 3 opened
shoot opened
SCRIPT
start_server --scenario "$work/main-scene.json" --updates "$UPDATES"
password_file "$work/password"
headless_game "$work/main-scene.script" --quick-battle 1 --battle-speed 50 --reward-button btn_confirm --timeout-ms 180000
stop_server
headless_log_agrees() {
  in_order "$work/game-headless.out" "[ui]script click name btn_clear" "[ui]menus out of view" \
    "[ui]script click name btn_risk" "[startup]module battle" "[ui]level-up popup shown" "[ui]island 3 opened" &&
  in_order "$work/server.log" "-> 30002" "<- 20174" "<- 20010"
}
headless_game_passed menus-out popup opened -- headless_log_agrees
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: logged in, the bar, a closed island, the sliding menus, the adventure's tollgate 2 and back, the level-up and the island's opening"
