#!/usr/bin/env bash
# The controls of the battle HUD of tollgate 1, used with the mouse in the
# window under a private Xvfb against the dev server: a tower placed through
# the ring, start now (the button then leaves for next wave), pause (the
# battle clock stands) and play in its place, a princess skill from its bar
# button, the player card, the kill-statistics drawer opened and closed, and
# next wave; then the battle is played to its end. Where to click is read
# from the game's own "locate" lines (qxgame --battle-input). Screenshots
# after each step; none may be one colour.
#   window_battle_hud.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server

cat >"$work/locate.txt" <<'STEPS'
0 locate free-cell
0 locate name btn_startImmediate
14000 locate name btn_pause
16000 locate name btn_princess_skill0
18000 locate name btn_player
19000 locate name btn_monsterKillStatisticalOpenUp
22000 locate name btn_monsterKillStatisticalShutDown
23000 locate name btn_nextBatch
STEPS
window_game hud --timeout-ms 240000 --until-battle end --tollgate 1 --story skip \
  --battle-input "$work/locate.txt" --answer-alerts yes


# The close button of the player card (content/bundles/playerDetailPanel.json, centred).
CARD_CLOSE="592 95"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  place_by_ring "0 locate free-cell"
  tap "0 locate name btn_startImmediate"
  sleep 1
  shot started
  # Play takes the pause button's place while the battle stands.
  pause_xy=$(at "14000 locate name btn_pause")
  tap "14000 locate name btn_pause"
  sleep 1
  shot paused
  [ -n "$pause_xy" ] && click $pause_xy
  tap "16000 locate name btn_princess_skill0"
  sleep 1
  shot princess
  tap "18000 locate name btn_player"
  # The player's own card (25006) over the field; its close button lets the battle be played on.
  await "[ui]player card 10001 " 15 && sleep 0.5 && shot card
  click $CARD_CLOSE
  tap "19000 locate name btn_monsterKillStatisticalOpenUp"
  sleep 1
  shot drawer
  tap "22000 locate name btn_monsterKillStatisticalShutDown"
  tap "23000 locate name btn_nextBatch"
  await "[startup]battle end " 200 || fail "the battle did not end"
else
  fail "no window or no login panel"
fi
stop_game
for step in "[startup]module battle" "[startup]battle tick 1" "[battle]princess button 0" \
            "[ui]player card 10001 " "[startup]battle end "; do
  grep -qF -- "$step" "$out" "$err" || fail "missing: $step"
done
grep -q "no window" "$err" && fail "the run went headless"
look_at battle ring started paused princess card drawer
if [ "$failures" -ne 0 ]; then show hud; exit 1; fi
echo "ok: tollgate 1 played with the HUD: start now, pause and play, princess, card, drawer, next wave"
