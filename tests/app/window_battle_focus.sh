#!/usr/bin/env bash
# Leaving the game and coming back, in the window under a private Xvfb
# against the dev server. The demo account with only 小红帽 (501) ready:
# 白雪公主 (502) put ready on the warrior screen raises the combat power, and
# its notice shows. Then the battle of customs 2 is entered through the
# adventure; while it runs another window takes the focus: the fight pauses
# (the battle clock stands, the HUD offers play), and when the game's window
# has the focus again it plays on from the same tick. Then a tower is placed
# through the ring, tapped and sold from its remove button; while the
# sale waits for its tick the entry offers the warrior again, and a press on
# it dragged with the button held onto another free cell places it anew.
# The fight key started the account's fight cool-down (600 s here): after
# leaving the battle, customs 2 on the chapter map says it cools.
#   window_battle_focus.sh DEVSERVER QXGAME APPDIR UPDATE_DIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb, xdotool or xmessage is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
XMESSAGE=$(command -v xmessage) || { echo "xmessage is not installed"; exit 77; }
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/focus.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    for warrior in part.get("warriors", []):
        if warrior["userWarriorId"] == 502: warrior["isReady"] = False
# The main line far enough for the warrior button (menu_open_info step 3).
scenario["account"]["taskLines"] = [{"lineId": 1, "taskId": 1, "nowStep": 3, "state": "finish"}]
scenario["account"]["adventure"] = {"fightCoolSeconds": 600}
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --updates "$UPDATES" --scenario "$work/focus.json"
# Where the bottom list's first entry and a free cell are, again and again
# while the battle runs (the clock stands while the player is away).
for ms in $(seq 500 500 90000); do
  echo "$ms locate name btn_tower"; echo "$ms locate name btn_remove"; echo "$ms locate free-cell"
done >"$work/locate.txt"
window_game focus --timeout-ms 240000 --story skip --battle-input "$work/locate.txt" --answer-alerts yes

# Places on the stage (content/bundles/MainScene.json, WarriorTabPanel.json; AdventureMainPanel.json, adventure.json).
BTN_WARRIOR="565 437" BTN_READY="295 293" PANEL_CLOSE="760 31" BTN_RISK="746 33"
CUSTOMS_2="375 160" BEGIN_BATTLE="575 382"
# The battle HUD's exit (content/bundles/battle.json, mc_top).
BTN_EXIT_BATTLE="762 16"
# located_after LINE WHAT: where WHAT ("name btn_tower", "free-cell") was first located after line LINE.
located_after() {
  wait_until "tail -n +$(($1 + 1)) \"\$out\" | grep -qF \"locate $2 at \"" 60 || return 1
  tail -n +$(($1 + 1)) "$out" | grep -m1 -F "locate $2 at " | sed -E 's/.* at ([0-9-]+),([0-9-]+) .*/\1 \2/'
}
# tick_of WHAT: the battle tick the scene logged when the player WHAT (left or came back).
tick_of() { grep -F "[battle]application $1 at tick " "$out" | tail -1 | sed -E 's/.* at tick ([0-9]+),.*/\1/'; }
if window_of_game && await "[ui]login servers" 60; then
  game_wid=$wid
  type_login 10001 demo2026
  await "[ui]figures 1 warriors" 60 || fail "no main scene with its one ready warrior"
  sleep 0.5
  click $BTN_WARRIOR
  await "[ui]warrior card 502" 30 || fail "btn_warrior did not show the list's warrior"
  sleep 0.5
  click $BTN_READY
  await "[ui]warrior ready 502" 20 || fail "the ready answer did not come"
  await "[ui]combat power " 10 || fail "a second ready warrior raised no combat-power notice"
  sleep 0.5
  shot power
  click $PANEL_CLOSE
  sleep 0.5
  click $BTN_RISK
  await "[ui]chapter 1 medals" 30 || fail "btn_risk did not open the chapter map"
  sleep 1
  # The first click asks the customs' details, the second opens its popup.
  "$XDOTOOL" mousemove --window "$wid" $CUSTOMS_2 click --repeat 2 --delay 60 1
  await "[ui]tollgate info 2" 30 || fail "customs 2 opened no popup"
  sleep 0.5
  click $BEGIN_BATTLE
  await "[startup]battle tick 1" 60 || fail "the battle did not start"
  sleep 2
  # Another window takes the focus: the player has left the game.
  "$XMESSAGE" -geometry 200x80+900+600 "away" &
  other_pid=$!
  # (xmessage names no pid on its window; this display has no other.)
  wait_until '[ -n "$("$XDOTOOL" search --all --onlyvisible --classname xmessage 2>/dev/null)" ]' 20
  other=$("$XDOTOOL" search --all --onlyvisible --classname xmessage 2>/dev/null | head -1)
  [ -n "$other" ] && "$XDOTOOL" windowfocus --sync "$other" 2>/dev/null
  await "[battle]application left at tick " 20 || fail "losing the focus did not reach the battle"
  sleep 2
  shot away
  away_tick=$(tick_of left)
  grep -F "[battle]application left at tick " "$out" | tail -1 | grep -qF "paused true" || fail "leaving did not pause the fight"
  "$XDOTOOL" windowfocus --sync "$game_wid" 2>/dev/null
  await "[battle]application back at tick " 20 || fail "the focus coming back did not reach the battle"
  back_tick=$(tick_of back)
  grep -F "[battle]application back at tick " "$out" | tail -1 | grep -qF "paused false" || fail "coming back did not play the fight"
  [ -n "$away_tick" ] && [ "$away_tick" = "$back_tick" ] ||
    fail "the battle clock ran while the player was away (tick $away_tick, then $back_tick)"
  sleep 2
  shot back
  kill "$other_pid" 2>/dev/null
  wait "$other_pid" 2>/dev/null
  # A tower through the ring on a free cell.
  now=$(wc -l <"$out")
  first=$(located_after "$now" free-cell) || fail "no free cell was located"
  if [ -n "$first" ]; then
    set -- $first
    click "$1" "$2"
    sleep 0.5
    click "$1" $(($2 - 70))
  fi
  wait_until 'grep -qE "^\[battle\]input .*\(towers 1\)" "$out"' 60 || fail "the ring placed no tower"
  # Its kills pay for the warrior placed again below.
  sleep 8
  now=$(wc -l <"$out")
  entry=$(located_after "$now" "name btn_tower") || fail "the placed tower has no bottom-list entry"
  # A tap on the tower shows its parts, with the remove button.
  [ -n "$first" ] && click $first
  now=$(wc -l <"$out")
  sell=$(located_after "$now" "name btn_remove") || fail "the tapped tower shows no remove button"
  second=$(located_after "$now" free-cell) || fail "no second free cell was located"
  if [ -n "$entry" ] && [ -n "$sell" ] && [ -n "$second" ]; then
    set -- $sell $entry $second
    # Sold, and at once (the sale waits eight ticks) the entry pressed and held.
    "$XDOTOOL" mousemove --window "$wid" "$1" "$2" click 1 mousemove --window "$wid" "$3" "$4" mousedown 1
    sleep 0.3
    # In small steps, as a finger drags: the ghost follows under the pointer.
    for step in $(seq 1 40); do
      "$XDOTOOL" mousemove --window "$wid" $(($3 + ($5 - $3) * step / 40)) $(($4 + ($6 - $4) * step / 40))
      sleep 0.03
    done
    sleep 0.3
    shot dragging
    "$XDOTOOL" mouseup 1
    # The sale has run by now: a tower standing after the release is the dragged one.
    dropped=$(wc -l <"$out")
    wait_until "tail -n +$((dropped + 1)) \"\$out\" | grep -qE '^\[battle\]input .*\(towers 1\)'" 60 ||
      fail "the warrior dragged from the bottom list did not stand on the cell"
    sleep 1
    shot dropped
  fi
  # Out of the battle (its question answered yes) and back to the chapter map: customs 2 cools.
  click $BTN_EXIT_BATTLE
  wait_until '[ "$(grep -cF "[startup]module mainscene" "$out")" -ge 2 ]' 60 || fail "the exit did not lead to the main scene"
  sleep 1
  click $BTN_RISK
  wait_until '[ "$(grep -cF "[ui]chapter 1 medals" "$out")" -ge 2 ]' 30 || fail "btn_risk did not open the chapter map again"
  sleep 1
  click $CUSTOMS_2
  await "[ui]message 战斗冷却中" 20 || fail "the fight cool-down did not reach the account"
  sleep 0.5
  shot cooling
else
  fail "no window or no login panel"
fi
stop_game
grep -q "no window" "$err" && fail "the run went headless"
look_at power away back dragging dropped cooling
if [ "$failures" -ne 0 ]; then show focus; exit 1; fi
summary
