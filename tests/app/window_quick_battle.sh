#!/usr/bin/env bash
# The quick battle in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback: the demo account logs in, the
# quick-battle screen of tollgate 1 opens over the main scene (--quick-battle,
# where the tollgate screen's button will), the player types 9 into the count
# field, which the limit of 56 energy turns into 5, and presses the button;
# the server settles five battles and the reward screen shows the demo
# rewards; the player confirms it. Screenshots of both screens, each not one
# colour, kept in $QX_KEEP_SCREENSHOTS when set.
#   window_quick_battle.sh DEVSERVER QXGAME APPDIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 PNG_VARIES=$4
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
(umask 077; printf 'demo2026\n' >"$work/password")
mkdir -p "$shots"
# X11's libraries, loaded and unloaded by SDL, leave allocations that the
# leak checker cannot attribute; the headless end-to-end test checks qxgame's own.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
  "$QXGAME" --window --app-dir "$app" --storage "$work/storage" --user 10001 --password-file "$work/password" \
  --timeout-ms 120000 --quick-battle 1 --screenshot-dir "$shots" >"$out" 2>"$work/game.err" &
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
if [ -n "$wid" ] && await "[ui]quick battle shown, limit 5" 60; then
  sleep 0.5
  # The count field holds the focus with its "1" selected: the typed digit replaces it.
  "$XDOTOOL" type --delay 40 9
  sleep 0.5
  shot quickbattle
  # The button of the screen, centred on the stage (content/bundles/QuickBattle.json).
  click 400 327
  if await "[ui]quick reward shown" 30; then
    sleep 0.5
    shot quickreward
    click 400 356
    sleep 1
    shot confirmed
  else
    fail "no reward screen after the button"
  fi
else
  fail "no window or no quick-battle screen"
fi
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=
grep -qF "[ui]quick reward shown, silver 1200, 3 awards" "$out" || fail "the reward screen did not show the demo rewards"
grep -q '<- 20174.*count.*5' "$work/server.log" || fail "the server did not get a count of 5: $(grep 20174 "$work/server.log")"
grep -q "no window" "$work/game.err" && fail "the run went headless"
for f in quickbattle quickreward confirmed; do
  [ -s "$shots/$f.png" ] || { fail "no $f.png"; continue; }
  python3 "$PNG_VARIES" "$shots/$f.png" || fail "$f.png is one colour"
  [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$shots/$f.png" "$QX_KEEP_SCREENSHOTS/window-$f.png"
done
cmp -s "$shots/quickreward.png" "$shots/confirmed.png" && fail "the reward screen stayed after its confirmation"
if [ "$failures" -ne 0 ]; then show; exit 1; fi
echo "ok: the count typed in the window was clamped to the limit, the server settled it and the reward was confirmed"
