#!/usr/bin/env bash
# A new player's road into the first battle in the window under a private
# Xvfb, driven with xdotool, against the dev server on loopback: the player
# types the id and password and presses Enter; the game asks for tollgate 1
# by itself, the fight loading screen covers the window while the battle
# loads, the player clicks through the tollgate's start dialog and warrior
# prompt, then the battle runs on the stage. Screenshots of the loading screen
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
start_server --scenario "$SCENARIOS/new-player.json"

app="$work/app" out="$work/game.out" shots="$work/shots"
cp -r "$APPDIR" "$app"
sed -i -e "s:<port>18001</port>:<port>$port</port>:g" -e "s#127.0.0.1:18001/#127.0.0.1:$port/#g" "$app/config/config.xml" "$app/config/serviceList.xml"
mkdir -p "$shots"
# X11's libraries, loaded and unloaded by SDL, leave allocations that the
# leak checker cannot attribute; the headless end-to-end test checks qxgame's own.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
  "$QXGAME" --window --app-dir "$app" --storage "$work/storage" --timeout-ms 120000 --until-battle end \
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
  # Start now: the wave controls of the top bar (content/bundles/battle.json).
  click 480 17
  sleep 4
  shot battle-later
  sleep 12
  shot battle-wave
else
  fail "no window or no login panel"
fi
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=
for step in "[startup]check password 10001" "[ui]fight loading shown" "[startup]module battle" "[battle]assets complete" \
            "[ui]fight loading removed" "[startup]battle tick 1"; do
  grep -qF -- "$step" "$out" || fail "missing: $step"
done
grep -qF "[startup]module mainscene" "$out" && fail "a new player went to the main scene instead of the battle"
grep -q "no window" "$work/game.err" && fail "the run went headless"
for f in fightloading dialog prompt battle battle-later battle-wave; do
  [ -s "$shots/$f.png" ] || { fail "no $f.png"; continue; }
  python3 "$PNG_VARIES" "$shots/$f.png" || fail "$f.png is one colour"
  [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$shots/$f.png" "$QX_KEEP_SCREENSHOTS/battle-$f.png"
done
cmp -s "$shots/battle.png" "$shots/battle-later.png" && fail "the battle did not move between its two screenshots"
if [ "$failures" -ne 0 ]; then show; exit 1; fi
echo "ok: login typed, the first battle loaded behind its loading screen and ran in the window"
