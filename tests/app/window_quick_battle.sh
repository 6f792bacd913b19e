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
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server
password_file "$work/password"
window_game quick --user 10001 --password-file "$work/password" --timeout-ms 120000 --quick-battle 1

if window_of_game && await "[ui]quick battle shown, limit 5" 60; then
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
stop_game
grep -qF "[ui]quick reward shown, silver 1200, 3 awards" "$out" || fail "the reward screen did not show the demo rewards"
grep -q '<- 20174.*count.*5' "$work/server.log" || fail "the server did not get a count of 5: $(grep 20174 "$work/server.log")"
grep -q "no window" "$err" && fail "the run went headless"
look_at quickbattle quickreward confirmed
cmp -s "$shots/quickreward.png" "$shots/confirmed.png" && fail "the reward screen stayed after its confirmation"
if [ "$failures" -ne 0 ]; then show quick; exit 1; fi
echo "ok: the count typed in the window was clamped to the limit, the server settled it and the reward was confirmed"
