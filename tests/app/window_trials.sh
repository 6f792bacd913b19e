#!/usr/bin/env bash
# The endless trials in the window under a private Xvfb, driven with xdotool,
# against the dev server. The demo account at manor level 20 (the trials'
# open level) with one run left, best wave 12 and no gift collected:
#   1. the title menu's trial button opens the trials screen: next start
#      wave 7, the wheel from frame_run_0 over waves 7-16 with the mark on 10;
#      a gift waits, so the gift button stands where the start control does;
#   2. the gift popup collects gift 1 (20145: 1000 silver, 10 gold); the
#      screen then shows its start control;
#   3. start (20113) takes the run: the trials battle from wave 7; a warrior
#      placed, the waves begin (20114 at each); the player quits through the
#      exit button and its confirmation, which ends the run (20115);
#   4. the result popup shows the wave reached and the silver, score and
#      honour; its return button leads back to the main scene.
# Then the trials screen headless after a second login: no run left, VIP 1's
# one purchase offered for 20 gold, the best wave kept.
#   window_trials.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

python3 - "$SCENARIOS/demo.json" "$work/trials.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    if "manorLvl" in part:
        part["manorLvl"] = 20
    if part.get("part") == 4:
        part.update({"trialsCount": 1, "trialsMaxBatch": 12, "trialsScore": 40, "todayBuyTrialsCount": 0,
                     "trialsAwardIndex": 0})
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/trials.json"
cat >"$work/locate.txt" <<'STEPS'
0 locate free-cell
0 locate name btn_startImmediate
0 locate name btn_exitBattle
STEPS
window_game trials --timeout-ms 300000 --battle-input "$work/locate.txt" --story skip

# Places on the stage (content/bundles/MainScene.json: the trial icon beside
# the daily-task icon; DevildomFightPanel.json centred at (90,50), its gift
# button and start control at (330,350); TrialsGiftPanel.json at (220,100);
# DevildomFightResultPanel.json at (210,95); alert.json's yes button).
BTN_TRIAL="436 30" GIFT_OR_START="400 370" RECEIVE="400 334" GIFT_CLOSE="552 123" RESULT_RETURN="400 347"
ALERT_YES="330 300"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 20" 60 || fail "no main scene at level 20"
  sleep 1.5
  shot main
  click $BTN_TRIAL
  await "[ui]trials screen: runs left 1, best 12, next start 7, wheel frame_run_0" 20 || fail "btn_trial opened no trials screen"
  await "[ui]trials wheel 7-16, marks [10]" 10 || fail "the wheel did not show waves 7-16 with the mark on 10"
  sleep 1
  shot trials-screen
  click $GIFT_OR_START
  await "[ui]trials gift popup: received 0, pending 1" 20 || fail "the gift button opened no gift popup"
  sleep 0.5
  shot gift
  click $RECEIVE
  await "[ui]trials gift collected, index 1" 20 || fail "the gift was not collected"
  await "[ui]trials gift popup: received 1, pending 0" 20 || fail "the gift popup did not redraw"
  sleep 0.5
  shot gift-collected
  click $GIFT_CLOSE
  sleep 0.5
  shot start-shown
  click $GIFT_OR_START
  await "[ui]trials start at wave 7, tollgate 4001" 20 || fail "start sent no 20113 or its reply was not applied"
  await "[startup]battle tick 1" 60 || fail "the trials battle did not start"
  place_by_ring "0 locate free-cell"
  tap "0 locate name btn_startImmediate" || fail "no start button in the trials battle"
  wait_until '[ "$(grep -cF -- "<- 20114 " "$work/server.log")" -ge 2 ]' 150 || fail "the waves sent no two 20114"
  sleep 0.5
  shot battle
  tap "0 locate name btn_exitBattle" || fail "no exit button in the trials battle"
  sleep 0.8
  shot exit-question
  click $ALERT_YES
  await "[ui]trials result wave " 60 || fail "quitting the run opened no result popup"
  sleep 1
  shot result
  mains=$(grep -cF "[startup]module mainscene" "$out")
  click $RESULT_RETURN
  wait_until '[ "$(grep -cF "[startup]module mainscene" "$out")" -gt "$mains" ]' 60 ||
    fail "the result popup's return did not lead to the main scene"
  sleep 1
  shot back-main
  look_at main trials-screen gift gift-collected start-shown battle exit-question result back-main
  stop_game
else
  fail "no window or no login panel"
  stop_game
fi
in_order "$work/server.log" "<- 20145 " "<- 20113 " "<- 20114 " "<- 20115 " ||
  fail "the server did not see 20145, 20113, 20114, 20115 in that order"

# A second login: the run is spent, VIP 1's one purchase is offered; the best wave kept.
cat >"$work/again.script" <<'SCRIPT'
await [ui]player bar
wait 1500
click name btn_trial
await [ui]trials screen: runs left 0
wait 500
shoot again
SCRIPT
password_file "$work/password"
headless_game "$work/again.script"
name=headless shots="$work/shots-headless"
if [ "$status" -eq 0 ] && grep -qE "\[ui\]trials screen: runs left 0, best ([2-9][0-9]|1[2-9])" "$work/game-headless.out"; then
  look_at again
else
  fail "the second login's trials screen did not show the spent run"; show headless
fi
stop_server
summary
