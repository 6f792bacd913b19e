#!/usr/bin/env bash
# The random adventure in the game's window under a private Xvfb, driven with
# xdotool, against the dev server. The demo account with ten customs passed
# and VIP 2 (500 recharged) opens the adventure from btn_risk and its tab 1:
# the offer arrives (20011 {}); a refresh goes through the gold confirmation
# (20011 {isGoldRefurbish}); a random fight is played and won (20010
# isRandom), and the award leads back to the random tab; then the auto fight
# is switched on and its fight (20010 autoRandom) settles without a battle,
# after which the reward screen asks for the offer again. Then the same road
# headless, through the stage script's clicks by name.
#   window_random_adventure.sh DEVSERVER QXGAME APPDIR UPDATESERVER SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/random.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
scenario["account"]["adventure"] = {"randomMaxStar": 10}
for part in scenario["login"]:
    if "finishTollgates" in part: part["finishTollgates"] = {"$bytes": [255, 192]}
    if "rechargeGold" in part: part["rechargeGold"] = 500
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY

# Places on the stage (content/bundles/MainScene.json, AdventureMainPanel.json, RandomAdventureSubPanel.json, alert.json).
BTN_RISK="746 33" TAB_RANDOM="191 30" REFRESH="615 91" BEGIN="635 365" AUTO_SWITCH="625 300" DIALOG_YES="330 300"

# The server's log holds the road's requests in order, with the documented bodies.
server_road() {
  in_order "$work/server.log" "<- 20011 protected {obstruct=***}" "<- 20011 protected {isGoldRefurbish=true," \
    "isRandom=true,autoRandom=false,obstruct=***}" " to play, fights left 2" "<- 20016" "<- 20018" "<- 20011" \
    "isRandom=true,autoRandom=true,obstruct=***}" " settled, fights left 1" "<- 20016" "<- 20018" "<- 20011" || return 1
  ! grep -F -- "!! 2001" "$work/server.log"
}

start_server --updates "$UPDATES" --scenario "$work/random.json"
password_file "$work/password"
window_game random --user 10001 --password-file "$work/password" --battle-speed 20 --story skip \
  --reward-button btn_tollgate --timeout-ms 240000
if window_of_game && await "[ui]player bar 演示玩家" 60; then
  sleep 0.5
  click $BTN_RISK
  await "[ui]adventure main screen shown" 30 || fail "btn_risk did not open the adventure"
  sleep 0.5
  click $TAB_RANDOM
  await "[ui]random offers 3 best star" 30 || fail "tab 1 showed no offer"
  sleep 0.5
  shot offers
  click $REFRESH
  await "[ui]alert mc_goldConsumption" 10 || fail "the refresh asked no gold confirmation"
  sleep 0.3
  shot confirm
  click $DIALOG_YES
  await "[ui]random refresh confirmed" 10 || fail "the refresh was not confirmed"
  wait_until '[ "$(grep -cF "[ui]random offers 3 best star" "$out")" -ge 2 ]' 10 || fail "no second offer arrived"
  sleep 0.3
  shot refreshed
  click $BEGIN
  await "[ui]random fight 70" 10 || fail "begin sent no random fight"
  await "[startup]battle end" 120 || fail "the random tollgate was not played"
  wait_until '[ "$(grep -cF "[ui]random adventure shown" "$out")" -ge 2 ]' 60 || fail "the award did not lead back to the random tab"
  await "[ui]random offers 3" 10
  sleep 0.5
  shot back
  click $AUTO_SWITCH
  await "[ui]random auto fight on" 10 || fail "the auto fight switch did not turn on at VIP 2"
  sleep 0.3
  shot auto-on
  click $BEGIN
  await "automatic" 10 || fail "begin sent no automatic fight"
  wait_until '[ "$(grep -cF "[ui]random offers 3" "$out")" -ge 4 ]' 60 || fail "the settled fight's award did not ask for the offer again"
  sleep 0.5
  shot settled
else
  fail "no window or no main scene"
fi
stop_game
[ "$(grep -cF "[startup]battle end" "$out")" -eq 1 ] || fail "the automatic fight started a battle"
server_road || fail "the server's log of the road"
grep -q "no window" "$err" && fail "the run went headless"
look_at offers confirm refreshed back auto-on settled
if [ "$failures" -ne 0 ]; then show random; exit 1; fi

cat >"$work/random.script" <<'SCRIPT'
await [ui]player bar 演示玩家
click name btn_risk
await [ui]adventure main screen shown
click name btn_menu1
await [ui]random offers 3 best star
click name btn_refresh
await [ui]alert mc_goldConsumption
wait 300
click name btn_yes
await [ui]random refresh confirmed
await [ui]random offers 3 best star 9
wait 300
click name btn_beginBattle
await [startup]battle end
await [ui]random adventure shown
wait 500
click name autoFightStateMC
await [ui]random auto fight on
click name btn_beginBattle
await automatic
wait 3000
shoot settled
SCRIPT
start_server --updates "$UPDATES" --scenario "$work/random.json"
headless_game "$work/random.script" --battle-speed 50 --reward-button btn_tollgate --timeout-ms 180000
stop_server
headless_game_passed settled -- grep -qF "settled" "$work/server.log"
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: the random tab's offer, a refresh through the gold confirmation, a random battle won and back, an automatic fight settled"
