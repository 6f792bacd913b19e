#!/usr/bin/env bash
# The controls of the battle HUD of tollgate 1, used with the mouse in the
# window under a private Xvfb against the dev server: a tower placed through
# the ring on a cell down the road (the monsters walk on screen before they
# reach it), start now (the button then leaves for next wave), focus on a
# live monster (the button, then the monster), the warrior tip of the
# placed tower's bottom-list entry under the pointer, pause (the battle
# clock stands) and play in its place, a princess skill from its bar button, the
# player card, the kill-statistics drawer opened and closed, next wave; the
# tower's parts: the star-up tip under the pointer, the sale from its remove
# button, and a tower placed again on the freed cell, whose beam is shot
# while it is on screen; then the battle is played to its end. Where to
# click is read from the game's own "locate" lines (qxgame --battle-input).
# Screenshots after each step; none may be one colour.
#   window_battle_hud.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server

# Cell 16,14 of map 821 lies beside the road half way down the screen, with
# room for the tower's parts above and below it.
{
  echo "0 locate cell 16 14"
  echo "0 locate name btn_startImmediate"
  echo "0 locate name btn_focusMonster"
  cat <<'STEPS'
4000 locate name btn_tower
5000 locate name btn_pause
7000 locate name btn_princess_skill0
9000 locate name btn_player
10000 locate name btn_monsterKillStatisticalOpenUp
12000 locate name btn_monsterKillStatisticalShutDown
STEPS
  # The first monsters come on screen some 15 s after the start.
  for ms in $(seq 15000 500 26000); do echo "$ms locate monster"; done
  cat <<'STEPS'
27000 locate name btn_nextBatch
29000 locate name btn_starLevelUp
31000 locate name btn_remove
33000 locate cell 16 14
STEPS
  # The warrior placed again shoots beams once the monsters come into its range.
  for ms in $(seq 34000 500 60000); do echo "$ms locate beam"; done
} >"$work/locate.txt"
window_game hud --timeout-ms 240000 --until-battle end --tollgate 1 --story skip \
  --battle-input "$work/locate.txt" --answer-alerts yes

# towers_at STEP: the tower count the game logged with a located step.
towers_at() { grep -F -- "[battle]input $1 at " "$out" | tail -1 | sed -E 's/.*\(towers ([0-9]+)\).*/\1/'; }

# The close button of the player card (content/bundles/playerDetailPanel.json, centred).
CARD_CLOSE="592 95"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  place_by_ring "0 locate cell 16 14"
  tap "0 locate name btn_startImmediate"
  sleep 1
  shot started
  # The bottom list's entry of the placed warrior: its tip with the picture.
  entry_xy=$(at "4000 locate name btn_tower")
  if [ -n "$entry_xy" ]; then
    "$XDOTOOL" mousemove --window "$wid" $entry_xy
    sleep 1
    shot warrior-tip
  else
    fail "the placed warrior has no bottom-list entry"
  fi
  # Play takes the pause button's place while the battle stands.
  pause_xy=$(at "5000 locate name btn_pause")
  tap "5000 locate name btn_pause"
  sleep 1
  shot paused
  [ -n "$pause_xy" ] && click $pause_xy
  tap "7000 locate name btn_princess_skill0"
  sleep 1
  shot princess
  # While the skill's pictures play the field takes no tap but pause and play
  # (on a loaded machine its frames come late, so it can outlast the sleep).
  await "[battle]princess skill over" 10 || fail "the princess skill never ended"
  tap "9000 locate name btn_player"
  # The player's own card (25006) over the field; its close button lets the battle be played on.
  await "[ui]player card 10001 " 15 && sleep 0.5 && shot card
  click $CARD_CLOSE
  tap "10000 locate name btn_monsterKillStatisticalOpenUp"
  sleep 1
  shot drawer
  tap "12000 locate name btn_monsterKillStatisticalShutDown"
  # Focus: the button arms the next tap, which must land within 40 px of a
  # live monster; the first one located below the top bar is taken.
  focused=
  for ms in $(seq 15000 500 26000); do
    # (at fails on a skipped step too: no monster on screen then.)
    xy=$(at "$ms locate monster")
    kill -0 "$game_pid" 2>/dev/null || break
    # A later place is there already: this one is stale.
    grep -qF -- "[battle]input $((ms + 500)) locate monster" "$out" && continue
    set -- $xy
    [ -n "$xy" ] && [ "$2" -ge 45 ] || continue
    tap "0 locate name btn_focusMonster"
    click "$1" "$2"
    await "[battle]focus monster " 10 && { focused=yes; break; }
  done
  [ -n "$focused" ] || fail "no monster focused"
  shot focus
  tap "27000 locate name btn_nextBatch"
  # The tower's parts: a tap on it shows them; the pointer over the star-up
  # button shows its tip; the remove button sells the tower.
  tap "0 locate cell 16 14"
  star_xy=$(at "29000 locate name btn_starLevelUp")
  if [ -n "$star_xy" ]; then
    "$XDOTOOL" mousemove --window "$wid" $star_xy
    sleep 1
    shot tip
  else
    fail "the tower's parts were not shown"
  fi
  sold_before=$(towers_at "29000 locate name btn_starLevelUp")
  tap "31000 locate name btn_remove"
  at "33000 locate cell 16 14" >/dev/null
  sold_after=$(towers_at "33000 locate cell 16 14")
  [ -n "$sold_before" ] && [ "${sold_after:-x}" = "$((sold_before - 1))" ] ||
    fail "the remove button sold no tower (towers $sold_before, then $sold_after)"
  shot sold
  place_by_ring "33000 locate cell 16 14"
  # A beam located while the test looks (a later step's line there already:
  # this one is stale) is shot; a beam lasts some ticks only, so the next
  # one is tried until a shot shows the line's blue edge (tower_10002's clip)
  # at the located middle.
  beamed=
  for ms in $(seq 34000 500 60000); do
    xy=$(at "$ms locate beam")
    kill -0 "$game_pid" 2>/dev/null || break
    grep -qF -- "[battle]input $((ms + 500)) locate beam" "$out" && continue
    [ -n "$xy" ] || continue
    shot beam
    set -- $xy
    python3 "$PNG_VARIES" "$shots/beam.png" $(($1 - 12)) $(($2 - 12)) 24 24 9fe6ff 4 >/dev/null &&
      { beamed=yes; break; }
  done
  [ -n "$beamed" ] || fail "no shot showed a beam where one was located"
  await "[startup]battle end " 200 || fail "the battle did not end"
else
  fail "no window or no login panel"
fi
stop_game
for step in "[startup]module battle" "[startup]battle tick 1" "[battle]princess button 0" "[battle]princess skill over" \
            "[ui]player card 10001 " "[startup]battle end "; do
  grep -qF -- "$step" "$out" "$err" || fail "missing: $step"
done
grep -q "no window" "$err" && fail "the run went headless"
look_at battle ring started warrior-tip focus paused princess card drawer tip sold beam
if [ "$failures" -ne 0 ]; then show hud; exit 1; fi
echo "ok: tollgate 1 played with the HUD: start now, the warrior tip, focus, pause and play, princess, card, drawer, next wave, star-up tip, remove, a beam"
