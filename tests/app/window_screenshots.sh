#!/usr/bin/env bash
# qxgame --window under a private Xvfb, against the dev server on loopback:
# the run reaches the main scene module with the same stdout as headless, and
# its window screenshots of the loading screen and of the login module exist
# and are not one colour.
#   window_screenshots.sh DEVSERVER QXGAME APPDIR PNG_VARIES
# Exits 77 (skipped) when Xvfb is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 PNG_VARIES=$4
XVFB=$(command -v Xvfb) || { echo "Xvfb is not installed"; exit 77; }
work=$(mktemp -d)
xvfb_pid= server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Waits until the command succeeds; the cap only ends a run that is broken,
# so a slow or loaded machine changes how soon, never whether.
wait_until() { local end=$((SECONDS + 60)); until eval "$1"; do [ "$SECONDS" -ge "$end" ] && return 1; sleep 0.05; done; }

# shellcheck source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
start_xvfb

"$DEVSERVER" --port 0 --content "$APPDIR" >"$work/port" 2>"$work/server.log" &
server_pid=$!
wait_until '[ -s "$work/port" ]'
port=$(head -1 "$work/port")
[ -n "$port" ] || { echo "FAIL: dev server printed no port"; cat "$work/server.log"; exit 1; }

cp -r "$APPDIR" "$work/app"
sed -i -e "s:<port>18001</port>:<port>$port</port>:g" -e "s#127.0.0.1:18001/#127.0.0.1:$port/#g" "$work/app/config/config.xml" "$work/app/config/serviceList.xml"
(umask 077; printf 'demo2026\n' >"$work/password")
mkdir "$work/shots"
# X11's libraries, loaded and unloaded by SDL, leave allocations that the leak
# checker cannot attribute; the headless end-to-end test checks qxgame's own.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
SDL_VIDEODRIVER=x11 "$QXGAME" --window --app-dir "$work/app" --storage "$work/storage" \
  --user 10001 --password-file "$work/password" --until-module mainscene --timeout-ms 120000 \
  --screenshot-dir "$work/shots" >"$work/game.out" 2>"$work/game.err"
status=$?

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$status" -eq 0 ] || fail "qxgame exit $status"
[ "$(tail -1 "$work/game.out")" = "[qxgame]exit 0 module mainscene" ] || fail "last line: $(tail -1 "$work/game.out")"
grep -q "no window" "$work/game.err" && fail "the run went headless"
for shot in loading login; do
  grep -qxF "[qxgame]screenshot $work/shots/$shot.png" "$work/game.out" || fail "no screenshot line for $shot"
  [ -s "$work/shots/$shot.png" ] || { fail "no $shot.png"; continue; }
  python3 "$PNG_VARIES" "$work/shots/$shot.png" || fail "$shot.png is one colour"
  [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$work/shots/$shot.png" "$QX_KEEP_SCREENSHOTS/"
done
if [ "$failures" -ne 0 ]; then
  echo "--- qxgame"; cat "$work/game.out"; tail -30 "$work/game.err"; echo "--- server"; tail -20 "$work/server.log"
  exit 1
fi
echo "ok: window run to the main scene module, two window screenshots"
