#!/usr/bin/env bash
# Game hints, the silver levy and the activities in the window under a
# private Xvfb, driven with xdotool, against the dev server on loopback. The
# demo account's main line has reached step 11 with its task finished; loot 1
# (type 0) is enshrined, loot 10 owned, and the task's award brings loot 2
# (type 1, not yet on the altar); the server pushes the festival flags 0xA0.
#   1. the task icon takes the award: the new loot raises the enshrine hint,
#      whose button puts it on the altar (20024);
#   2. btn_impose opens the levy: VIP 1's cap of 15, 210 silver a levy; the
#      seat channel's push (30005) moves the seat counter; a free enforced
#      levy hits a seat and adds the silver;
#   3. btn_good_act lists the two activities on now (of four rows).
# The server log holds the requests in order. Then the same road headless.
#   window_rewards_hints.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/rewards.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
account = scenario["account"]
account["taskLines"] = [{"lineId": 1, "nowStep": 11, "taskComplete": -16, "taskId": 1, "value": 0}]
for part in scenario["login"]:
    if "loots" in part:
        part["loots"] = [l for l in part["loots"] if l["lootId"] != 2]
        for loot in part["loots"]:
            if loot["lootId"] == 1: loot["pos"] = 0
        part["awardLoots"] = [{"lootId": 2, "lvl": 1, "star": 0, "pos": -1, "failureCount": 0, "countToMerge": 0}]
        part["festInfo"] = {"$bytes": [160]}
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/rewards.json"

# Places on the stage (content/bundles: MainScene's task tip, levy icon and
# activity button; the hint panel of uiPictures in the bottom right corner;
# the centred Impose and ActivityPanel screens).
TASK_TIP="98 198" HINT_BUTTON="740 460" BTN_IMPOSE_ICON="570 437" LEVY="315 360" LEVY_CLOSE="600 105"
BTN_GOOD_ACT="623 30" ACTIVITY_SECOND="353 251" ACTIVITY_CLOSE="682 81"

window_game rewards --timeout-ms 240000
if window_of_game && await "[ui]login servers" 60 && type_login 10001 demo2026 &&
  await "[ui]player bar 演示玩家 level 12" 60; then
  await "[ui]festival flags 8" 10 || fail "the festival push was not read"
  sleep 0.5
  click $TASK_TIP
  await "[ui]hint 1 供奉圣物" 20 || fail "the new loot raised no enshrine hint"
  sleep 1.5
  shot hint
  click $HINT_BUTTON
  await "[ui]hint of loots enshrined" 20 || fail "the hint's button did not enshrine the loot"
  sleep 0.5
  shot enshrined
  click $BTN_IMPOSE_ICON
  await "[ui]levy screen shown" 20 || fail "btn_impose opened no levy screen"
  await "[ui]levy enforced 0/15 silver 210" 5 || fail "not VIP 1's cap and silver"
  sleep 0.5
  shot levy-1
  wait_until 'grep -qF -- "-> 30005" "$work/server.log"' 30 || fail "no seat push while the levy screen was open"
  shot levy-2
  click $LEVY
  await "[ui]levy silver 5710 levies left 5 enforced 1 seat" 20 || fail "the enforced levy's answer did not come"
  sleep 0.5
  shot levy-done
  click $LEVY_CLOSE
  sleep 0.5
  click $BTN_GOOD_ACT
  await "[ui]activities listed 2 first 充值活动" 20 || fail "btn_good_act did not list the two activities on now"
  sleep 0.8
  shot activities
  click $ACTIVITY_SECOND
  await "[ui]activity shown 冒险周" 10 || fail "the second activity's button did not show its content"
  click $ACTIVITY_CLOSE
  sleep 0.3
else
  fail "no window, no login panel or no main scene"
fi
stop_game
in_order "$work/server.log" "-> 30009" "<- 20047" "<- 20024" "<- 20060" "-> 30005" "<- 20014" "<- 20061" ||
  fail "the server did not log the festival push, the award, the enshrining and the levy in order"
grep -q "no window" "$err" && fail "the run went headless"
look_at hint enshrined levy-1 levy-2 levy-done activities
cmp -s "$shots/levy-1.png" "$shots/levy-2.png" && fail "the seat counter did not move"
if [ "$failures" -ne 0 ]; then show rewards; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/rewards.script" <<'SCRIPT'
await [ui]player bar 演示玩家 level 12
click name mc_task_tip
await [ui]hint 1 供奉圣物
wait 800
click name btn_func
await [ui]hint of loots enshrined
click name btn_impose
await [ui]levy screen shown
click name btn_enforceImpose
await [ui]levy silver 5710 levies left 5 enforced 1
click name btn_close
click name btn_good_act
await [ui]activities listed 2
shoot activities
SCRIPT
stop_server
start_server --scenario "$work/rewards.json"
password_file "$work/password"
headless_game "$work/rewards.script"
stop_server
headless_game_passed activities -- in_order "$work/server.log" "-> 30009" "<- 20047" "<- 20024" "<- 20060" "<- 20014"
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a new loot's enshrine hint and its button (20024), the levy's VIP cap, seat push and enforced levy, the activities on now"
