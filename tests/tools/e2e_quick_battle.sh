#!/usr/bin/env bash
# End to end on loopback: from the main scene the demo account opens the
# quick-battle screen of tollgate 1, types a count above its limit, presses
# the button; the dev server settles the battles and pays the demo rewards;
# the reward screen shows them and is confirmed.
#   e2e_quick_battle.sh DEVSERVER QXGAME APPDIR
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3
work=$(mktemp -d)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
# shellcheck source=../support/devserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/devserver.sh"

app="$work/app"
cp -r "$APPDIR" "$app"
start_server
sed -i -e "s:<port>[0-9]*</port>:<port>$port</port>:g" -e "s#127.0.0.1:[0-9]*/#127.0.0.1:$port/#g" \
  "$app/config/config.xml" "$app/config/serviceList.xml"
(umask 077; printf 'demo2026\n' >"$work/password")
mkdir -p "$work/shots"
# The demo account has 56 energy: a limit of 5, so the typed 9 becomes 5.
"$QXGAME" --app-dir "$app" --storage "$work/storage" --user 10001 --password-file "$work/password" --headless \
  --timeout-ms 60000 --quick-battle 1 --quick-battle-count 9 --screenshot-dir "$work/shots" \
  >"$work/game.out" 2>"$work/game.err"
status=$?
stop_server
if [ "$status" -eq 0 ] &&
   in_order "$work/game.out" "[startup]module mainscene" "[ui]quick battle shown, limit 5" \
     "[ui]quick reward shown, silver 1200, 3 awards" "[qxgame]exit 0 quick battle rewarded" &&
   in_order "$work/server.log" "<- 20174" "-> 20174" &&
   grep -q '<- 20174.*count.*5' "$work/server.log"; then
  pass "quick battle: the count clamped to the limit reached the server and its reward was shown and confirmed"
else
  fail "quick battle"; echo "--- qxgame (exit $status)"; cat "$work/game.out"; tail -20 "$work/game.err"
  echo "--- server"; tail -30 "$work/server.log"
fi
for shot in quickbattle quickreward; do
  [ -s "$work/shots/$shot.png" ] || fail "no $shot.png"
  [ -n "${QX_SHOT_DIR:-}" ] && cp "$work/shots/$shot.png" "$QX_SHOT_DIR/"
done
grep -q "AddressSanitizer\|runtime error" "$work/game.err" && fail "sanitizer report in the quick-battle run"
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
