#!/usr/bin/env bash
# The practice tollgate 8105, where most kinds meet, in the window under a
# private Xvfb against the dev server: its own fight data brings warriors of
# the summoning kinds and three princesses. Four towers are placed through the
# ring (the summoner, the fire nova, the fan thrower and the rider: icons 1, 3,
# 4 and 6 of its eight), start now, and, once the monsters are on the field,
# the first princess's active skill from her bar button (the meteor shower).
# Screenshots: the towers, summons on the field, the princess's skill
# and the monsters' skills as the waves go on; none may be one colour. Where to
# click is read from the game's own "locate" lines (qxgame --battle-input).
#   window_practice_kinds.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server

# Tower cells of map 822 beside the road's bend (row 13), in sight at the start.
cat >"$work/locate.txt" <<'STEPS'
0 locate cell 13 5
0 locate cell 13 7
0 locate cell 13 9
0 locate cell 13 11
0 locate name btn_startImmediate
14000 locate name btn_princess_skill0
STEPS
window_game kinds --timeout-ms 240000 --tollgate 8105 --story skip --battle-input "$work/locate.txt" --answer-alerts yes

if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  place_by_ring "0 locate cell 13 5" 1
  place_by_ring "0 locate cell 13 7" 3
  place_by_ring "0 locate cell 13 9" 4
  place_by_ring "0 locate cell 13 11" 6
  shot towers
  tap "0 locate name btn_startImmediate"
  sleep 8
  shot summons
  tap "14000 locate name btn_princess_skill0"
  sleep 1.5
  shot princess
  sleep 10
  shot monster_skills
  sleep 10
  shot later
else
  fail "no window or no login panel"
fi
stop_game
for step in "[startup]module battle" "[battle]tollgate 8105 type 1" "[startup]battle tick 1"; do
  grep -qF -- "$step" "$out" "$err" || fail "missing: $step"
done
towers=$(grep -c "^\[battle\]tower stands: " "$out")
[ "$towers" -ge 4 ] || fail "$towers towers stood, not 4"
grep -q "no window" "$err" && fail "the run went headless"
look_at towers summons princess monster_skills later
if [ "$failures" -ne 0 ]; then show kinds; exit 1; fi
echo "ok: tollgate 8105: four towers of the summoning kinds, a princess's active skill, the monsters' skills"
