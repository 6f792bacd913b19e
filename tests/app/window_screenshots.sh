#!/usr/bin/env bash
# qxgame --window under a private Xvfb, against the dev server on loopback:
# the run reaches the main scene module with the same stdout as headless, and
# its window screenshots of the loading screen and of the login module exist
# and are not one colour.
#   window_screenshots.sh DEVSERVER QXGAME APPDIR PNG_VARIES
# Exits 77 (skipped) when Xvfb is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 PNG_VARIES=$4
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
start_xvfb
start_server
password_file "$work/password"
window_game start --user 10001 --password-file "$work/password" --until-module mainscene --timeout-ms 120000
wait "$game_pid"
status=$?
game_pid=

[ "$status" -eq 0 ] || fail "qxgame exit $status"
[ "$(tail -1 "$out")" = "[qxgame]exit 0 module mainscene" ] || fail "last line: $(tail -1 "$out")"
grep -q "no window" "$err" && fail "the run went headless"
for f in loading login; do
  grep -qxF "[qxgame]screenshot $shots/$f.png" "$out" || fail "no screenshot line for $f"
done
look_at loading login
if [ "$failures" -ne 0 ]; then show start; exit 1; fi
echo "ok: window run to the main scene module, two window screenshots"
