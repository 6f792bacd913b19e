#!/usr/bin/env bash
# The demo player's road into tollgate 1 and through it in the window under a
# private Xvfb, driven with xdotool, against the dev server on loopback: the
# player types the id and password and presses Enter; the game asks for
# tollgate 1 from the main scene, the fight loading screen covers the window
# while the battle loads, then the battle runs on the stage. With the mouse the player
# taps a free tower cell (the ring of warrior icons opens) and the ring's
# first icon (the warrior is placed), starts the fight at once, presses the
# tower's bottom-list entry (one star up; the tower is selected), sells it
# with the sell button shown for the selection and taps the princess (her skill cools: the paid clearing is confirmed), and
# the battle is played to its end. Where to click is read from the game's
# own "locate" lines (qxgame --battle-input). Screenshots of the loading
# screen, the battle, and after each step; each must not be one colour, and
# the battle shots must differ. Kept in $QX_KEEP_SCREENSHOTS when set.
#   window_battle_input.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server

# The game locates by the run's own clock while the clicks here come when
# xdotool gets its turn, which on a loaded machine is seconds late: the
# tower's entry and its sell button are located again and again, and each
# click takes the first place located after the click before it took effect.
cat >"$work/locate.txt" <<'STEPS'
0 locate free-cell
0 locate name btn_startImmediate
3000 locate name btn_tower
6000 locate name btn_tower
9000 locate name btn_tower
12000 locate name btn_tower
4500 locate name btn_delete
7500 locate name btn_delete
10500 locate name btn_delete
13500 locate name btn_delete
16500 locate name btn_delete
18000 locate name PrincessInScene
STEPS
# tap_located_after LINE NAME: a click where NAME was first located after
# line LINE of the game's output; fails when it never was.
tap_located_after() {
  local xy
  wait_until "tail -n +$(($1 + 1)) \"\$out\" | grep -q \"locate name $2 at \"" 120 ||
    { fail "$2 was never located after line $1"; return 1; }
  xy=$(tail -n +$(($1 + 1)) "$out" | grep -m1 "locate name $2 at " | sed -E 's/.* at ([0-9-]+),([0-9-]+) .*/\1 \2/')
  click $xy
}
window_game battle --timeout-ms 240000 --until-battle end --tollgate 1 --story skip \
  --battle-input "$work/locate.txt" --answer-alerts yes

if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[qxgame]screenshot $shots/fightloading.png" 60 || fail "no loading-screen screenshot"
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  place_by_ring "0 locate free-cell"
  tap "0 locate name btn_startImmediate"
  sleep 1
  shot battle-later
  # The tower's bottom-list entry (there once the placement came back): one star up, and the tower is selected.
  placed=$(wc -l <"$out")
  wait_until 'grep -qE "^\[battle\]input .*\(towers [1-9]" "$out"' 120 || fail "the placed tower never stood"
  tap_located_after "$placed" btn_tower
  sleep 1
  shot levelled
  # The sell button shown for the selected tower.
  tap_located_after "$(wc -l <"$out")" btn_delete
  sleep 1
  shot sold
  tap "18000 locate name PrincessInScene"
  sleep 2
  shot princess
  await "[startup]battle end " 200 || fail "the battle did not end"
else
  fail "no window or no login panel"
fi
stop_game
for step in "[startup]check password 10001" "[ui]fight loading shown" "[startup]module battle" "[battle]assets complete" \
            "[ui]fight loading removed" "[startup]battle tick 1" "[startup]battle end "; do
  grep -qF -- "$step" "$out" || fail "missing: $step"
done
# A ready princess launches at once; one that cools is offered the paid clearing (20148).
if grep -qF "[battle]princess tapped: cooling" "$out"; then
  grep -qF "<- 20148" "$work/server.log" || fail "the paid princess clearing was not asked for"
else
  grep -qF "[battle]princess tapped: ready, skill launched" "$out" || fail "the princess tap did not reach her"
fi
grep -q "no window" "$err" && fail "the run went headless"
look_at fightloading battle ring battle-later levelled sold princess
cmp -s "$shots/battle.png" "$shots/battle-later.png" && fail "the battle did not move between its two screenshots"
if [ "$failures" -ne 0 ]; then show battle; exit 1; fi
echo "ok: login typed, tollgate 1 loaded; a tower placed by clicks, levelled, sold, the princess asked, start now, played to its end"
