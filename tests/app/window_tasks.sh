#!/usr/bin/env bash
# The task lines in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback. The account's main line runs task 1
# at step 2 and a branch line's task is finished. After the login the bottom
# menu shows what step 2 opens (warehouse, princess, task); the guide of
# task 1 points at btn_task, and the click there opens the task screen and
# moves the arrow to the screen's first entry. The screen lists both lines;
# the branch line picked shows its award button, whose press sends 20047:
# the gift's gold reaches the bar and the branch's next task is shown. The
# title menu's daily button opens today's tasks (activity 60: boxes 1 and 2
# open); box 1 opens its dialog on princess 1, whose button sends 20050 and
# the screen shows the box opened. Then
# the same road headless through the stage script's clicks by name.
# Screenshots at each step, each not one colour, kept in $QX_KEEP_SCREENSHOTS
# when set.
#   window_tasks.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/tasks.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
scenario["account"]["taskLines"] = [{"lineId": 1, "nowStep": 2, "taskComplete": 0, "taskId": 1, "value": 0},
                                    {"lineId": 2, "nowStep": 0, "taskComplete": -16, "taskId": 20, "value": 0}]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/tasks.json"
window_game tasks --timeout-ms 150000

# Places on the stage (content/bundles/MainScene.json, TaskPanel.json, the panel centred at 100,50;
# content/rsc/settings/base_data/guide_info.txt row 1).
BTN_TASK="565 437" ITEM_1="216 166" BTN_AWARD="506 395" SCREEN_CLOSE="506 395"
# PrincessTask.json and PrincessAwardPanel.json, centred at 210,50 and 140,70; the title menu's daily button.
BTN_DAILY="548 30" BOX_1="338 386" BOX_AWARD="510 359"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家" 60 || fail "no main scene"
  await "[ui]bottom menu btn_warehouse,btn_princess,btn_task" 20 || fail "the bottom menu did not open step 2's buttons"
  await "[ui]guide step 0 at 530,402 70x70 down" 20 || fail "the guide did not point at btn_task"
  sleep 1
  shot guide
  click $BTN_TASK
  await "[ui]task screen 2 lines" 20 || fail "btn_task opened no task screen"
  await "[ui]guide step 1 at 116,100 200x40 left" 10 || fail "the click on btn_task did not move the guide on"
  sleep 1
  shot task-screen
  click $ITEM_1
  await "[ui]task screen line 2 task 20 claimable" 10 || fail "the branch line's entry showed no award"
  sleep 0.5
  shot claimable
  click $BTN_AWARD
  wait_until 'grep -qF -- "<- 20047 " "$work/server.log"' 20 || fail "the award button sent no 20047"
  await "[ui]task screen line 2 task 21 running" 20 || fail "the branch's next task was not shown"
  await "[ui]player bar shows gold 510" 10 || fail "the bar did not show the award's gold"
  sleep 0.8
  shot claimed
  click $SCREEN_CLOSE
  sleep 1
  click $BTN_DAILY
  await "[ui]daily tasks activity 60 boxes opened enable enable disabled disabled" 20 || fail "the daily button showed no day"
  sleep 0.5
  shot daily
  click $BOX_1
  await "[ui]daily box 2 for princess 1" 20 || fail "box 1 opened no dialog on princess 1"
  sleep 0.5
  shot box
  click $BOX_AWARD
  wait_until 'grep -qF -- "<- 20050 " "$work/server.log"' 20 || fail "the box's button sent no 20050"
  await "[ui]daily tasks activity 60 boxes opened opened enable disabled disabled" 20 || fail "the box was not shown opened"
  sleep 0.5
  shot box-opened
else
  fail "no window or no login panel"
fi
stop_game
grep -qF "no window" "$err" && fail "the run went headless"
in_order "$work/server.log" "<- 20047 " "-> 20047 " "-> 30002 " || fail "the server did not answer 20047 and push 30002"
grep -F -- "<- 20047 " "$work/server.log" | grep -qF "lineId=2" || fail "20047 did not name line 2"
grep -F -- "<- 20050 " "$work/server.log" | grep -qF "dailyAwardId=2" || fail "20050 did not name box 2"
look_at guide task-screen claimable claimed daily box box-opened
cmp -s "$shots/claimable.png" "$shots/claimed.png" && fail "the award changed nothing on screen"
if [ "$failures" -ne 0 ]; then show tasks; exit 1; fi

# The same road headless, against a fresh server: by name, the main line's finished task claimed on the screen.
cat >"$work/tasks.script" <<'SCRIPT'
await [ui]player bar
wait 500
click name btn_task
await [ui]task screen 2 lines
click name mc_task_item_1
await [ui]task screen line 2 task 20 claimable
click name btn_award
await [ui]task screen line 2 task 21 running
shoot claimed
SCRIPT
start_server --scenario "$work/tasks.json"
password_file "$work/password"
headless_game "$work/tasks.script"
stop_server
headless_game_passed claimed -- in_order "$work/server.log" "<- 20047 " "-> 30002 "
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: step 2's bottom buttons, the guide on btn_task moved on by its click, a finished branch task claimed (20047) with its gold and the next task shown, a daily box opened for a princess (20050)"
