#!/usr/bin/env bash
# A player's run in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback, without --user:
#   1. click the id field, type the id, click the password field, type the
#      password, press Enter: the main scene opens; Escape asks
#      "您确定要退出游戏？" (read back from the alert's fields on the stage);
#      No: the game goes on; Escape, Yes: the run ends with status 0;
#   2. a wrong password: "密码不正确" in the login box, and the run stays;
#   3. the dev server killed mid-login: the fatal alert stays on the screen
#      until it is clicked, and the click ends the run (status 3).
# A screenshot at each step (kept in $QX_KEEP_SCREENSHOTS when set).
#   window_login.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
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
failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
# shellcheck source=../support/devserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/devserver.sh"
# shellcheck source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

start_xvfb


# game NAME: qxgame in its window, in the background, over a fresh copy of
# the application directory that names the running server's port.
game() {
  name=$1 app="$work/app-$1" out="$work/game-$1.out" shots="$work/shots-$1"
  cp -r "$APPDIR" "$app"
  sed -i -e "s:<port>18001</port>:<port>$port</port>:g" -e "s#127.0.0.1:18001/#127.0.0.1:$port/#g" "$app/config/config.xml" "$app/config/serviceList.xml"
  mkdir -p "$shots"
  # X11's libraries, loaded and unloaded by SDL, leave allocations that the
  # leak checker cannot attribute; the headless end-to-end test checks qxgame's own.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
    "$QXGAME" --window --app-dir "$app" --storage "$work/storage-$1" --timeout-ms 90000 \
    --screenshot-dir "$shots" >"$out" 2>"$work/game-$1.err" &
  game_pid=$!
}
# await TEXT [SECONDS]: waits for a line of qxgame's output that starts with
# TEXT, or for the run to end. SECONDS is what a sound run needs on a quiet
# machine; the cap is four times that (60 s at least), reached only when broken.
await() {
  local text=$1 cap=$((${2:-30} * 4))
  [ "$cap" -lt 60 ] && cap=60
  wait_until 'grep -qF -- "$text" "$out" || ! kill -0 "$game_pid" 2>/dev/null' "$cap"
  grep -qF -- "$text" "$out"
}
# finish: the run's exit status; a run that does not end is ended.
finish() {
  wait_until '! kill -0 "$game_pid" 2>/dev/null' 120 || { echo "qxgame did not end: killed"; kill "$game_pid"; }
  wait "$game_pid"
  status=$?
  game_pid=
}
# The window's own coordinates are the game's 800 x 480 (no letterbox at that size).
click() { "$XDOTOOL" mousemove --window "$wid" "$1" "$2" click 1; sleep 0.2; }
# shot LABEL: a screenshot of the window as it is now, looked at by the test
# (not one colour) and kept.
shot() {
  local before path
  before=$(grep -c "^\[qxgame\]screenshot .*shot-" "$out")
  kill -USR1 "$game_pid"
  wait_until '[ "$(grep -c "^\[qxgame\]screenshot .*shot-" "$out")" -gt "$before" ]'
  path=$(grep "^\[qxgame\]screenshot .*shot-" "$out" | tail -1 | cut -d' ' -f2)
  if [ -s "$path" ] && python3 "$PNG_VARIES" "$path"; then
    cp "$path" "$shots/$name-$1.png"
    [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$path" "$QX_KEEP_SCREENSHOTS/$name-$1.png"
  else
    fail "$name: no screenshot for $1"
  fi
}
keep() {  # keep NAME.png of the program's own moments
  local f
  for f in "$@"; do
    [ -s "$shots/$f" ] || { fail "$name: no $f"; continue; }
    [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$shots/$f" "$QX_KEEP_SCREENSHOTS/$name-$f"
  done
}
window_of_game() {
  wid=$("$XDOTOOL" search --sync --onlyvisible --pid "$game_pid" --name '^qxgame$' | head -1)
  [ -n "$wid" ] && "$XDOTOOL" windowfocus --sync "$wid" 2>/dev/null
  [ -n "$wid" ]
}
show() { echo "--- qxgame $name (exit ${status:-running})"; cat "$out"; tail -30 "$work/game-$name.err"; echo "--- server"; tail -20 "$work/server.log"; }
# The panel's parts, from content/bundles/LoginPanel.json and alert.json.
ID_FIELD="427 186" PASSWORD_FIELD="427 236" DIALOG_YES="330 300" DIALOG_NO="470 300" ALERT_YES="400 300"
login_as() {  # login_as ID PASSWORD: as a player types them
  click $ID_FIELD
  "$XDOTOOL" type --delay 40 "$1"
  shot id-typed
  click $PASSWORD_FIELD
  "$XDOTOOL" type --delay 40 "$2"
  shot password-typed
  # Tab focus is off: the key leaves the focus and the password as they are.
  "$XDOTOOL" key Tab
  "$XDOTOOL" key Return
}

# 1. The demo account, typed; then the back key twice.
start_server
game play
ok=1
if window_of_game && await "[ui]login servers" 60; then
  shot login
  login_as 10001 demo2026
  await "[startup]module mainscene" 60 || { ok=0; echo "the main scene did not open"; }
  await "[qxgame]screenshot $shots/mainscene.png" 5
  shot mainscene
  "$XDOTOOL" key Escape
  await "[ui]alert mc_systemDialog|系统提示|您确定要退出游戏？" 15 || { ok=0; echo "no quit question on the stage"; }
  shot quit-question
  click $DIALOG_NO
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || { ok=0; echo "No ended the run"; }
  [ "$(grep -c '^\[ui\]alert mc_systemDialog' "$out")" -eq 1 ] || { ok=0; echo "a second dialog"; }
  shot after-no
  "$XDOTOOL" key Escape
  wait_until '[ "$(grep -c "^\[ui\]alert mc_systemDialog" "$out")" -ge 2 ]' || { ok=0; echo "no second quit question"; }
  click $DIALOG_YES
  finish
  [ "$status" -eq 0 ] && [ "$(tail -1 "$out")" = "[qxgame]exit 0 quit" ] || { ok=0; echo "Yes: exit $status"; }
else
  ok=0
  echo "no window or no login panel"
fi
stop_server
grep -q "no window" "$work/game-play.err" && { ok=0; echo "the run went headless"; }
grep -q "check password 10001" "$out" || ok=0
keep login.png mainscene.png alert.png loading-1.png loading-3.png
if [ "$ok" -eq 1 ]; then pass "typed login to the main scene; Escape asks, No stays, Yes quits with 0"; else fail "typed login"; show; fi

# 2. A wrong password: the message, and the window stays.
start_server
game wrong
ok=1
if window_of_game && await "[ui]login servers" 60; then
  login_as 10001 wrongpass
  await "[login]密码不正确" 20 || { ok=0; echo "no refusal"; }
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || { ok=0; echo "the run ended"; }
  shot refused
  grep -qF "[startup]module mainscene" "$out" && { ok=0; echo "entered the game"; }
  kill "$game_pid" 2>/dev/null
  finish
else
  ok=0
fi
stop_server
if [ "$ok" -eq 1 ]; then pass "wrong password: 密码不正确 shown, the window stays"; else fail "wrong password"; show; fi

# 3. The dev server goes away after the LOGIN request: the fatal alert waits
#    for its click.
start_server --scenario "$SCENARIOS/login-held.json"
game stalled
ok=1
if window_of_game && await "[ui]login servers" 60; then
  login_as 10001 demo2026
  wait_until 'grep -q "login held" "$work/server.log"' || { ok=0; echo "the server never held the login"; }
  stop_server
  await "[ui]alert mc_systemAlert" 30 || { ok=0; echo "no fatal alert on the stage"; }
  sleep 2
  kill -0 "$game_pid" 2>/dev/null || { ok=0; echo "the alert did not wait"; }
  shot fatal-alert
  click $ALERT_YES
  finish
  [ "$status" -eq 3 ] || { ok=0; echo "exit $status after the click"; }
else
  ok=0
fi
stop_server
if [ "$ok" -eq 1 ]; then pass "server gone mid-login: the fatal alert stays until clicked"; else fail "server gone mid-login"; show; fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
