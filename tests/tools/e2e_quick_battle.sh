#!/usr/bin/env bash
# End to end on loopback: from the main scene the demo account opens the
# quick-battle screen of tollgate 1, types a count above its limit, presses
# the button; the dev server settles the battles and pays the demo rewards;
# the reward screen shows them and is confirmed. Its two screenshots are kept
# in $QX_KEEP_SCREENSHOTS when set, as the window tests keep theirs.
#   e2e_quick_battle.sh DEVSERVER QXGAME APPDIR
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/harness.sh
source "$here/../support/harness.sh"
# shellcheck source=../support/devserver.sh
source "$here/../support/devserver.sh"

app="$work/app"
start_server
app_copy "$app"
password_file "$work/password"
mkdir -p "$work/shots"
# The demo account has 56 energy: a limit of 5, so the typed 9 becomes 5.
"$QXGAME" --app-dir "$app" --storage "$work/storage" --user 10001 --password-file "$work/password" --headless \
  --timeout-ms 60000 --quick-battle 1 --quick-battle-count 9 --screenshot-dir "$work/shots" \
  >"$work/game-quick.out" 2>"$work/game-quick.err"
status=$?
stop_server
if [ "$status" -eq 0 ] &&
   in_order "$work/game-quick.out" "[startup]module mainscene" "[ui]quick battle shown, limit 5" \
     "[ui]quick reward shown, silver 1200, 3 awards" "[qxgame]exit 0 quick battle rewarded" &&
   in_order "$work/server.log" "<- 20174" "-> 20174" &&
   grep -q '<- 20174.*count.*5' "$work/server.log"; then
  pass "quick battle: the count clamped to the limit reached the server and its reward was shown and confirmed"
else
  fail "quick battle"; show quick
fi
for shot in quickbattle quickreward; do
  [ -s "$work/shots/$shot.png" ] || fail "no $shot.png"
  [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$work/shots/$shot.png" "$QX_KEEP_SCREENSHOTS/headless-$shot.png"
done
grep -q "AddressSanitizer\|runtime error" "$work/game-quick.err" && fail "sanitizer report in the quick-battle run"
summary
