#!/usr/bin/env bash
# Treasure boxes of a random fight in the window under a private Xvfb against
# the dev server: the server grants tollgate 1 as a random fight with box
# monsters (gold 2, silver 2, copper 3, its fight data's boxArray). The fight
# starts at once; the HUD shows the box counters; a
# tower placed through the ring kills box monsters, each kill counted on the
# HUD with its effect; the award asked at the end carries kills within the
# granted limits, which the server accepts.
#   window_battle_boxes.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/boxes.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
scenario["fightKeys"]["1"]["isRandom"] = True
scenario["replies"]["20005"][0]["boxArray"] = [2, 2, 3]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/boxes.json"
cat >"$work/locate.txt" <<'STEPS'
0 locate free-cell
0 locate name btn_startImmediate
STEPS
window_game boxes --timeout-ms 240000 --until-battle back --reward-button btn_exit --tollgate 1 --story skip \
  --battle-input "$work/locate.txt" --answer-alerts yes

if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  place_by_ring "0 locate free-cell"
  tap "0 locate name btn_startImmediate"
  if await "[battle]treasure box " 200; then
    sleep 0.3
    shot box-killed
  else
    fail "no treasure-box monster was killed"
  fi
  await "[startup]battle end " 200 || fail "the battle did not end"
  # The reward screen asks the award (20016) with the box kills, then leaves for the main scene.
  wait_until '[ "$(grep -cF "[startup]module mainscene" "$out")" -ge 2 ]' 60 ||
    fail "the reward screen did not lead back to the main scene"
else
  fail "no window or no login panel"
fi
stop_game
grep -qF -- "[startup]battle tick 1" "$out" || fail "the random fight did not start"
# Every kill within its kind's limit, and the award that carries them accepted.
last=$(grep -F "[battle]treasure box " "$out" | tail -1)
read -r gold silver copper <<<"$(echo "$last" | sed -E 's/.*gold ([0-9]+) silver ([0-9]+) copper ([0-9]+).*/\1 \2 \3/')"
[ "${gold:-9}" -le 2 ] && [ "${silver:-9}" -le 2 ] && [ "${copper:-9}" -le 3 ] ||
  fail "more box kills than granted: $last"
grep -F -- "<- 20016 " "$work/server.log" | grep -qF "boxArray" || fail "the award request carried no box kills"
grep -qF -- "-> 20016 " "$work/server.log" && ! grep -qF -- "!! 20016" "$work/server.log" ||
  fail "the server did not accept the award with its box kills"
grep -q "no window" "$err" && fail "the run went headless"
look_at battle box-killed
if [ "$failures" -ne 0 ]; then show boxes; exit 1; fi
summary
