#!/usr/bin/env bash
# The boss stage 6002 in the window under a private Xvfb against the dev
# server: a tower placed through the ring, start now; the boss's hypnosis
# pollen stuns the tower, and the player presses on it and swipes across it
# five times with the mouse, which wakes it. Where the stunned tower stands
# is read from the game's own "locate" lines (qxgame --battle-input).
# Screenshots before and after the swipe; none may be one colour.
#   window_boss_wake_up.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server

# The boss comes 3 s into the wave and casts every 6 s: asked for the stunned tower twice.
cat >"$work/locate.txt" <<'STEPS'
0 locate free-cell
0 locate name btn_startImmediate
16000 locate stunned-tower
24000 locate stunned-tower
STEPS
window_game boss --timeout-ms 240000 --tollgate 6002 --story skip --battle-input "$work/locate.txt" --answer-alerts yes

# swipe X Y: a press on the point, five passes 40 px to either side, the release.
swipe() {
  "$XDOTOOL" mousemove --window "$wid" "$1" "$2" mousedown 1
  sleep 0.2
  local dx
  for dx in -40 40 -40 40 -40; do
    "$XDOTOOL" mousemove --window "$wid" $(($1 + dx)) "$2"
    sleep 0.15
  done
  "$XDOTOOL" mouseup 1
  sleep 0.3
}

stunned_at() {
  local xy
  for step in "16000 locate stunned-tower" "24000 locate stunned-tower"; do
    xy=$(at "$step") || continue
    [ -n "$xy" ] || continue  # skipped: no tower stunned yet
    echo "$xy"
    return 0
  done
  return 1
}

if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  place_by_ring "0 locate free-cell"
  tap "0 locate name btn_startImmediate"
  if xy=$(stunned_at); then
    shot stunned
    swipe $xy
    await "[battle]tower woken" 10 || fail "the swipe woke no tower"
    shot woken
  else
    fail "no tower was stunned"
  fi
else
  fail "no window or no login panel"
fi
stop_game
for step in "[startup]module battle" "[battle]tollgate 6002 type 6" "[startup]battle tick 1"; do
  grep -qF -- "$step" "$out" "$err" || fail "missing: $step"
done
grep -q "no window" "$err" && fail "the run went headless"
look_at battle ring stunned woken
if [ "$failures" -ne 0 ]; then show boss; exit 1; fi
echo "ok: tollgate 6002: the pollen stunned the tower, a swipe with the mouse woke it"
