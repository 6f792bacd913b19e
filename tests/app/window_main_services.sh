#!/usr/bin/env bash
# The main scene's services in the window under a private Xvfb, driven with
# xdotool, against the dev server on loopback. The demo account is a game
# master whose main line has reached the levy (step 11) with its task
# finished. A typed GM command "notice ..." reaches the server (20001), its
# answer shows in the console, and the server's notice push (30033) crosses
# the ticker. The settings mute all sound; the screen opened again shows it,
# and so does a new run over the same storage. The levy screen joins the seat
# channel: its counter moves and the server's seat push (30005) comes; a levy
# changes the bar's silver. The task icon's press takes the task's award:
# reward tips and the new gold on the bar. Then the same road headless.
#   window_main_services.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/services.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
scenario["account"]["gameMaster"] = True
scenario["account"]["taskLines"] = [{"lineId": 1, "nowStep": 11, "taskComplete": -16, "taskId": 1, "value": 0}]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/services.json"

# Places on the stage (content/bundles: MainScene, GMPanel, SystemSettings, Impose; screens are centred).
BTN_GM="298 30" BTN_SETTINGS="760 375" BTN_IMPOSE_ICON="570 437" TASK_TIP="98 198"
GM_ORDER="350 163" GM_OK="570 162" GM_CLOSE="600 115"
SOUND_OFF="540 174" SETTINGS_CLOSE="580 115"
LEVY="315 360" LEVY_CLOSE="600 105"

# main_scene TIMEOUT_MS: a run in the window over the one storage, logged in; fails without its main scene.
main_scene() {
  window_game services --timeout-ms "$1"
  window_of_game && await "[ui]login servers" 60 && type_login 10001 demo2026 &&
    await "[ui]player bar 演示玩家 level 12" 60 && sleep 0.5
}

if main_scene 240000; then
  await "[ui]player bar 演示玩家 level 12 gold 500 silver 5000" 10 || fail "not the login's gold and silver"
  click $BTN_GM
  await "[ui]gm console shown" 20 || fail "btn_command opened no console"
  sleep 0.3
  click $GM_ORDER
  "$XDOTOOL" type --delay 40 "notice Welcome <b>all</b>"
  click $GM_OK
  await "[ui]gm answer ok: notice sent" 20 || fail "the GM command's answer did not show"
  sleep 0.3
  shot gm
  click $GM_CLOSE
  await "[ui]notice scrolls Welcome &lt;b&gt;all&lt;/b&gt;" 20 || fail "the pushed notice did not reach the ticker"
  waits=$(grep -cF "[ui]notice ticker waits" "$out")
  sleep 1
  shot notice-start
  sleep 3
  shot notice-later
  # Scrolled off: the ticker waits again.
  wait_until '[ "$(grep -cF "[ui]notice ticker waits" "$out")" -gt "$waits" ]' 60 || fail "the notice did not cross the ticker"

  click $BTN_SETTINGS
  await "[ui]settings shown sound on music on" 20 || fail "no settings screen"
  sleep 0.3
  click $SOUND_OFF
  await "[ui]settings btn_sound sound muted music muted" 10 || fail "btn_sound did not mute"
  sleep 0.3
  shot settings-muted
  click $SETTINGS_CLOSE
  sleep 0.5
  click $BTN_SETTINGS
  await "[ui]settings shown sound muted music muted" 20 || fail "the reopened settings lost the mute"
  sleep 0.3
  shot settings-reopened
  click $SETTINGS_CLOSE
  sleep 0.5

  click $BTN_IMPOSE_ICON
  await "[ui]levy screen shown" 20 || fail "btn_impose opened no levy screen"
  sleep 0.5
  shot levy-seat-1
  wait_until 'grep -qF -- "-> 30005" "$work/server.log"' 30 || fail "no seat push while the levy screen was open"
  shot levy-seat-2
  click $LEVY
  await "[ui]levy silver 5210 levies left 5 enforced 1" 20 || fail "the levy's answer did not come"
  await "[ui]player bar shows gold 500 silver 5210" 10 || fail "the bar's silver did not change with the levy"
  sleep 0.5
  shot levy-done
  click $LEVY_CLOSE
  sleep 0.5
  click $TASK_TIP
  await "[ui]award tip 金币×10" 20 || fail "the task's award showed no tips"
  await "[ui]player bar shows gold 510 silver 5710" 10 || fail "the bar did not show the award's gold"
  sleep 0.8
  shot award
else
  fail "no window, no login panel or no main scene"
fi
stop_game
in_order "$work/server.log" "<- 20001" "-> 20001" "-> 30033" "<- 20060" "-> 30005" "<- 20014" "<- 20061" "<- 20047" ||
  fail "the server did not log the GM command, the notice, the seat channel, the levy and the award in order"
grep -q "no window" "$err" && fail "the run went headless"
look_at gm notice-start notice-later settings-muted settings-reopened levy-seat-1 levy-seat-2 levy-done award
cmp -s "$shots/notice-start.png" "$shots/notice-later.png" && fail "the notice did not move"
cmp -s "$shots/levy-seat-1.png" "$shots/levy-seat-2.png" && fail "the seat counter did not move"

# A new run over the same storage keeps the mute.
if main_scene 120000; then
  click $BTN_SETTINGS
  await "[ui]settings shown sound muted music muted" 20 || fail "the new run lost the mute"
  sleep 0.3
  shot settings-new-run
else
  fail "no main scene in the new run"
fi
stop_game
stop_server
look_at settings-new-run
if [ "$failures" -ne 0 ]; then show services; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/services.script" <<'SCRIPT'
await [ui]player bar 演示玩家 level 12 gold 500 silver 5000
click name btn_command
await [ui]gm console shown
click name txt_order
type notice 今晚维护
click name btn_ok
await [ui]gm answer ok: notice sent
click name btn_close
await [ui]notice scrolls 今晚维护
click name btn_settings
await [ui]settings shown sound on music on
click name btn_sound
await [ui]settings btn_sound sound muted music muted
click name btn_close
click name btn_impose
await [ui]levy screen shown
click name btn_enforceImpose
await [ui]player bar shows gold 500 silver 5210
click name btn_close
click name mc_task_tip
await [ui]player bar shows gold 510 silver 5710
shoot award
SCRIPT
start_server --scenario "$work/services.json"
password_file "$work/password"
headless_game "$work/services.script"
stop_server
headless_game_passed award -- in_order "$work/server.log" "<- 20001" "-> 30033" "<- 20060" "<- 20014" "<- 20047"
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a GM command and its answer, a pushed notice across the ticker, mute kept across reopen and a new run, the levy's seat counter and silver, a task award's tips and gold"
