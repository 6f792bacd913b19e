#!/usr/bin/env bash
# The tutorial of tollgate 2 shows where the monsters go: the end-point
# animation plays over the field at the start of the fight and leaves when it
# has played, which completes its step (kind 18). The demo player has not won
# tollgate 2, so the tutorial runs; a screenshot while it plays.
#   window_battle_end_point.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server

window_game endpoint --timeout-ms 120000 --until-battle end --tollgate 2 --story skip --answer-alerts yes
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  if await "[battle]guide step 8 kind 18" 90; then
    sleep 0.4
    shot playing
    await "[battle]guide step 8 done" 30 || fail "the end-point animation never ended its step"
    sleep 0.3
    shot after
  else
    fail "the end-point step was not shown"
  fi
else
  fail "no window or no login panel"
fi
stop_game
grep -q "no window" "$err" && fail "the run went headless"
look_at playing after
if [ "$failures" -ne 0 ]; then show endpoint; exit 1; fi
echo "ok: tollgate 2's tutorial played the end-point animation and went on"
