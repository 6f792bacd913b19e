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
#   window_battle.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
XVFB=$(command -v Xvfb) || { echo "Xvfb is not installed"; exit 77; }
XDOTOOL=$(command -v xdotool) || { echo "xdotool is not installed"; exit 77; }
work=$(mktemp -d)
xvfb_pid= server_pid= game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=../support/devserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/devserver.sh"
# shellcheck source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
start_xvfb
start_server

app="$work/app" out="$work/game.out" shots="$work/shots"
cp -r "$APPDIR" "$app"
sed -i -e "s:<port>18001</port>:<port>$port</port>:g" -e "s#127.0.0.1:18001/#127.0.0.1:$port/#g" "$app/config/config.xml" "$app/config/serviceList.xml"
mkdir -p "$shots"
cat >"$work/locate.txt" <<'STEPS'
0 locate free-cell
0 locate name btn_startImmediate
3000 locate name btn_tower
4500 locate name btn_delete
6000 locate name PrincessInScene
STEPS
# X11's libraries, loaded and unloaded by SDL, leave allocations that the
# leak checker cannot attribute; the headless end-to-end test checks qxgame's own.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
  "$QXGAME" --window --app-dir "$app" --storage "$work/storage" --timeout-ms 240000 --until-battle end \
  --tollgate 1 --story skip --battle-input "$work/locate.txt" --answer-alerts yes \
  --screenshot-dir "$shots" >"$out" 2>"$work/game.err" &
game_pid=$!
await() {
  local text=$1 cap=$((${2:-30} * 4))
  wait_until 'grep -qF -- "$text" "$out" || ! kill -0 "$game_pid" 2>/dev/null' "$cap"
  grep -qF -- "$text" "$out"
}
click() { "$XDOTOOL" mousemove --window "$wid" "$1" "$2" click 1; sleep 0.2; }
shot() {  # shot LABEL: the window as it is now
  local before path
  before=$(grep -c "^\[qxgame\]screenshot .*shot-" "$out")
  kill -USR1 "$game_pid"
  wait_until '[ "$(grep -c "^\[qxgame\]screenshot .*shot-" "$out")" -gt "$before" ]'
  path=$(grep "^\[qxgame\]screenshot .*shot-" "$out" | tail -1 | cut -d' ' -f2)
  cp "$path" "$shots/$1.png" 2>/dev/null
}
show() { echo "--- qxgame"; cat "$out"; tail -30 "$work/game.err"; echo "--- server"; tail -20 "$work/server.log"; }
# at STEP: the stage point the game located for the step, as "X Y" (empty when skipped).
at() {
  await "[battle]input $1 " 30 || return 1
  grep -F -- "[battle]input $1 at " "$out" | tail -1 | sed -E 's/.* at ([0-9-]+),([0-9-]+) .*/\1 \2/'
}
# tap STEP [DY]: a click where the step's target is (DY pixels lower).
tap() {
  local xy
  xy=$(at "$1") || { fail "no place for: $1"; return; }
  [ -n "$xy" ] || { fail "nothing to click for: $1"; return; }
  set -- "$1" "${2:-0}" $xy
  click "$3" $(($4 + $2))
}

wid=$("$XDOTOOL" search --sync --onlyvisible --pid "$game_pid" --name '^qxgame$' | head -1)
[ -n "$wid" ] && "$XDOTOOL" windowfocus --sync "$wid" 2>/dev/null
if [ -n "$wid" ] && await "[ui]login servers" 60; then
  # The login panel's fields (content/bundles/LoginPanel.json).
  click 427 186
  "$XDOTOOL" type --delay 40 10001
  click 427 236
  "$XDOTOOL" type --delay 40 demo2026
  "$XDOTOOL" key Return
  await "[qxgame]screenshot $shots/fightloading.png" 60 || fail "no loading-screen screenshot"
  await "[qxgame]screenshot $shots/battle.png" 60 || fail "no battle screenshot"
  # A free tower cell opens the ring; its first icon stands 70 pixels above
  # the tapped point (content/bundles/battle.json, WarriorCircle).
  xy=$(at "0 locate free-cell")
  if [ -n "$xy" ]; then
    set -- $xy
    click "$1" "$2"
    shot ring
    click "$1" $(($2 - 70))
  else
    fail "no free tower cell on screen"
  fi
  tap "0 locate name btn_startImmediate"
  sleep 1
  shot battle-later
  # The tower's bottom-list entry: one star up, and the tower is selected.
  tap "3000 locate name btn_tower"
  sleep 1
  shot levelled
  # The sell button shown for the selected tower.
  tap "4500 locate name btn_delete"
  sleep 1
  shot sold
  tap "6000 locate name PrincessInScene"
  sleep 2
  shot princess
  await "[startup]battle end " 200 || fail "the battle did not end"
else
  fail "no window or no login panel"
fi
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=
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
grep -q "no window" "$work/game.err" && fail "the run went headless"
for f in fightloading battle ring battle-later levelled sold princess; do
  [ -s "$shots/$f.png" ] || { fail "no $f.png"; continue; }
  python3 "$PNG_VARIES" "$shots/$f.png" || fail "$f.png is one colour"
  [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$shots/$f.png" "$QX_KEEP_SCREENSHOTS/battle-$f.png"
done
cmp -s "$shots/battle.png" "$shots/battle-later.png" && fail "the battle did not move between its two screenshots"
if [ "$failures" -ne 0 ]; then show; exit 1; fi
echo "ok: login typed, tollgate 1 loaded; a tower placed by clicks, levelled, sold, the princess asked, start now, played to its end"
