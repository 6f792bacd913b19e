#!/usr/bin/env bash
# The story adventure in the game's window under a private Xvfb, driven with
# xdotool, against the dev server as game and chapter server. The demo
# account (customs 1 passed, energy 12) opens the adventure from the title
# menu's btn_risk on chapter 1's map; the world map's chapter 1 leads back
# to it; the locked customs 3 does nothing; a double click on customs 2 asks
# its details once (20020) and the popup opens; begin asks for its fight
# (20010), which is won; back on the chapter map customs 2 shows passed with
# its medals and customs 3 opens; with 2 energy left its click shows the
# low-energy line, and energy is bought through the gold confirmation
# (20032). Then the same road headless, through the stage script's clicks by name.
#   window_adventure.sh DEVSERVER QXGAME APPDIR UPDATESERVER SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/adventure.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    if "energy" in part: part["energy"] = 12
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY

# Places on the stage (content/bundles/MainScene.json, AdventureMainPanel.json, adventure.json, alert.json).
BTN_RISK="746 33" CUSTOMS_2="375 160" CUSTOMS_3="595 240" BACK_TO_WORLD="240 403" WORLD_CHAPTER_1="160 168"
BEGIN_BATTLE="575 382" ENERGY_PLUS="169 454" DIALOG_YES="330 300"
LOW_ENERGY="[ui]message 体力不足，请补充体力后再来挑战"

# The server's log holds the road's requests in order, with the documented bodies.
server_road() {
  in_order "$work/server.log" "<- 20020 protected {custom_Id=2," "<- 20010 protected {tollgateId=2,isRandom=false,autoRandom=false,obstruct=***}" \
    "<- 20018" "<- 20032" || return 1
  [ "$(grep -c -- "<- 20020 " "$work/server.log")" -eq 1 ] || { echo "20020 sent $(grep -c -- "<- 20020 " "$work/server.log") times"; return 1; }
  ! grep -E -- "<- 20010 .*(juiceId|moveToUserIdTeam)" "$work/server.log"
}

start_server --updates "$UPDATES" --scenario "$work/adventure.json"
password_file "$work/password"
window_game adventure --user 10001 --password-file "$work/password" --battle-speed 20 --story skip \
  --reward-button btn_tollgate --timeout-ms 240000
if window_of_game && await "[ui]player bar 演示玩家" 60; then
  sleep 0.5
  click $BTN_RISK
  await "[ui]chapter 1 medals 3/9" 30 || fail "btn_risk did not open chapter 1's map"
  sleep 0.5
  shot chapter
  click $BACK_TO_WORLD
  await "[ui]world map page 1" 10 || fail "btn_back_to_world did not show the world map"
  sleep 0.3
  shot world
  click $WORLD_CHAPTER_1
  wait_until '[ "$(grep -cF "[ui]chapter 1 medals 3/9" "$out")" -ge 2 ]' 10 ||
    fail "the world map's chapter 1 did not open it again with the same medals"
  sleep 0.3
  click $CUSTOMS_3
  await "[ui]customs mc_tollgate_3 locked" 10 || fail "the locked customs was not clicked"
  "$XDOTOOL" mousemove --window "$wid" $CUSTOMS_2 click --repeat 2 --delay 60 1
  await "[ui]tollgate info 2 passed 0/1" 30 || fail "customs 2 opened no popup"
  sleep 0.5
  shot popup
  click $BEGIN_BATTLE
  await "[startup]battle end" 120 || fail "the tollgate was not played"
  await "[ui]chapter 1 medals 6/9" 60 || fail "back on the chapter map customs 2 did not show passed"
  sleep 0.5
  shot passed
  click $CUSTOMS_3
  await "$LOW_ENERGY" 10 || fail "customs 3 with 2 energy showed no low-energy line"
  shot low-energy
  click $ENERGY_PLUS
  await "[ui]alert mc_goldConsumption" 10 || fail "the energy purchase asked no gold confirmation"
  sleep 0.3
  shot confirm
  click $DIALOG_YES
  await "[ui]adventure energy 22/240" 30 || fail "the bought energy was not drawn"
  await "[ui]player bar shows gold 480" 10 || fail "the purchase's gold did not reach the player bar"
  sleep 0.3
  shot bought
else
  fail "no window or no main scene"
fi
stop_game
grep -qF "[ui]customs 3 asks its details" "$out" && fail "the locked customs asked for its details"
server_road || fail "the server's log of the road"
grep -q "no window" "$err" && fail "the run went headless"
look_at chapter world popup passed low-energy confirm bought
cmp -s "$shots/chapter.png" "$shots/passed.png" && fail "the chapter map did not change after the win"
if [ "$failures" -ne 0 ]; then show adventure; exit 1; fi

cat >"$work/adventure.script" <<'SCRIPT'
await [ui]player bar 演示玩家
click name btn_risk
await [ui]chapter 1 medals 3/9
click name mc_tollgate_3
await [ui]customs mc_tollgate_3 locked
click name mc_tollgate_2
click name mc_tollgate_2
await [ui]tollgate info 2 passed 0/1
click name btn_beginBattle
await [startup]battle end
await [ui]chapter 1 medals 6/9
wait 500
shoot passed
click name mc_tollgate_3
await [ui]message 体力不足
click name btn_energyIcon
await [ui]alert mc_goldConsumption
wait 300
click name btn_yes
await [ui]adventure energy 22/240
shoot bought
SCRIPT
start_server --updates "$UPDATES" --scenario "$work/adventure.json"
headless_game "$work/adventure.script" --battle-speed 50 --reward-button btn_tollgate --timeout-ms 180000
stop_server
headless_game_passed passed bought -- server_road
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: btn_risk to chapter 1, the world map and back, a locked customs, one 20020 for a double click, the popup, the won battle's medals, the low-energy line, energy bought"
