#!/usr/bin/env bash
# A new player's road into the first battle in the window under a private
# Xvfb, driven with xdotool, against the dev server on loopback: the player
# types the id and password and presses Enter; the game asks for tollgate 1
# by itself, the fight loading screen covers the window while the battle
# loads, the player clicks through the tollgate's start dialog and warrior
# prompt, then the battle runs on the stage: the player taps into the
# tutorial's hole over cell 8,8 and picks the ring's icon it points at, and the tower
# stands on that cell. Screenshots of the loading screen
# and of the first story line (the program's own moments), of the prompt (the
# test's), of the battle two seconds after its clock
# started, and one taken by the test four seconds after the player clicked
# start-now on the top bar, and one twelve seconds later (the first wave on
# its road); each must not be one colour, and the battle shots must differ. Kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_battle.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/new-player.json"
cat >"$work/locate.txt" <<'STEPS'
0 locate cell 8 8
6000 locate name TowerInScene
STEPS
window_game battle --timeout-ms 120000 --until-battle end --battle-input "$work/locate.txt"

if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[qxgame]screenshot $shots/fightloading.png" 60 || fail "no loading-screen screenshot"
  # The tollgate's story (content/bundles/dialog.json, BattleWarriorInstructPanel.json):
  # a click on the dialog shows the next line, the prompt's button starts the battle.
  await "[battle]dialog shown 1001" 60 || fail "no start dialog"
  click 400 240
  await "[battle]dialog shown 1002" 10 || fail "the dialog did not go on"
  click 400 240
  await "[battle]warrior prompt shown 12001" 10 || fail "no warrior prompt"
  shot prompt
  grep -qF "[startup]battle tick 1" "$out" && fail "the battle started before the prompt closed"
  click 400 356
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  # The tutorial: its hole over the empty cell 8,8 (10 pixels over the cell's top
  # corner, the diamond's middle 12 below it), then the ring's icon it points at.
  if await "[battle]guide step 2 shown at " 30; then
    shot tutorial
    set -- $(grep -F "[battle]guide step 2 shown at " "$out" | tail -1 | sed -E 's/.* at ([0-9-]+),([0-9-]+).*/\1 \2/')
    hole_x=$1 hole_y=$(($2 + 22))
    set -- $(at "0 locate cell 8 8")
    [ "${1:-x}" = "$hole_x" ] && [ "$((${2:-0} - hole_y))" -ge -1 ] && [ "$((${2:-0} - hole_y))" -le 1 ] ||
      fail "the tutorial's hole ($hole_x,$hole_y) is not on cell 8,8 (${1:-?},${2:-?})"
    click "$hole_x" "$hole_y"
    await "[battle]guide step 3 shown at " 10 || fail "the click into the hole opened no ring"
    shot tutorial-ring
    # The next hole is on the ring's icon of the tutorial's warrior.
    click $(grep -F "[battle]guide step 3 shown at " "$out" | tail -1 | sed -E 's/.* at ([0-9-]+),([0-9-]+).*/\1 \2/')
    await "[battle]guide step 4 shown at " 10 || fail "the ring's icon placed no warrior"
  else
    fail "no tutorial step over cell 8,8"
  fi
  # Start now: the wave controls of the top bar (content/bundles/battle.json).
  click 480 17
  sleep 4
  shot battle-later
  sleep 12
  shot battle-wave
else
  fail "no window or no login panel"
fi
stop_game
for step in "[startup]check password 10001" "[ui]fight loading shown" "[startup]module battle" "[battle]assets complete" \
            "[ui]fight loading removed" "[startup]battle tick 1"; do
  grep -qF -- "$step" "$out" || fail "missing: $step"
done
# The placed tower stands on the cell the tutorial named.
set -- $(at "6000 locate name TowerInScene") $(at "0 locate cell 8 8")
[ $# -eq 4 ] && [ $(($1 - $3)) -ge -24 ] && [ $(($1 - $3)) -le 24 ] || fail "the tower is not on cell 8,8 ($*)"
grep -qF "[startup]module mainscene" "$out" && fail "a new player went to the main scene instead of the battle"
grep -q "no window" "$err" && fail "the run went headless"
look_at fightloading dialog prompt battle tutorial tutorial-ring battle-later battle-wave
cmp -s "$shots/battle.png" "$shots/battle-later.png" && fail "the battle did not move between its two screenshots"
if [ "$failures" -ne 0 ]; then show battle; exit 1; fi
echo "ok: login typed, the first battle loaded behind its loading screen and ran in the window"
