#!/usr/bin/env bash
# The store on a device, in the windows under a private Xvfb, driven with
# xdotool, against the dev server (game server, update server and the
# store's pages) on loopback. The application names the store platform
# "vindel"; qxlauncher runs with --device arm, whose store is the SDK stand-in:
#   1. the launcher shows the store's login dialog; its button logs in and the
#      game program starts; the game logs in by the store session (the server
#      logs the store login) and opens the main scene;
#   2. btn_recharge shows the recharge options; buying 50 shows the store's
#      pay dialog; paying sends KERRO_PAY (20178, in the server log), the gold
#      rises by 500 and the first-recharge icon turns to its claim frame;
#   3. buying again and cancelling in the pay dialog shows "充值出错！";
#   4. Escape opens the store's exit dialog; "继续游戏" keeps the game,
#      Escape again and "退出" ends the launcher (exit 0).
#   5. headless, the same road scripted: the launcher answers the store's
#      login dialog, the game's stage script buys 50 and pays;
#   6. headless, the game started on its own (qxgame): buying shows
#      "充值出错！" at once, nobody serving the store there.
#   window_store.sh DEVSERVER QXLAUNCHER QXGAME APPDIR UPDATESERVER PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 QXSTANDALONE=$3 APPDIR=$4 UPDATES=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

# Buttons in window coordinates: the store's dialogs (420 x 220, centred;
# content/bundles/LauncherSkins.json), the main scene's recharge icon
# (content/bundles/MainScene.json), the recharge options (480 x 380, centred;
# content/bundles/RechargeListPanel.json, the buy button of the offer of 50 in
# its second slot).
STORE_LOGIN="400 303" STORE_PAY="315 303" STORE_CANCEL="485 303" STORE_EXIT="315 303" STORE_BACK="485 303"
RECHARGE="36 104" BUY_50="399 259" OPTIONS_CLOSE="610 75"

start_server --updates "$UPDATES"
# The packs once, as a first start off the device does, so that the device's
# start goes straight to the store.
app_copy "$work/app-store"
sed -i 's#<platform><name>test</name>#<platform><name>vindel</name>#' "$work/app-store/config/config.xml"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$QXGAME" --headless --answer-boxes yes \
  --app-dir "$work/app-store" --storage "$work/storage-store" --until-module mainscene --timeout-ms 60000 \
  >"$work/packs.out" 2>"$work/packs.err"
grep -qF "[update]list stored" "$work/packs.out" || { fail "the packs were not fetched"; cat "$work/packs.out"; }

gold() { grep -F "gold" "$work/server.log" | grep -F -- "-> 30020" | tail -1 | sed -E 's/.*gold[^0-9]*([0-9]+).*/\1/'; }
warned() { grep -cF "[ui]warn 充值出错！" "$out"; }

window_game store --device arm --timeout-ms 240000
ok=1
if window_named qxlauncher && await "[store]dialog StoreLoginDialog" 30; then
  shot login
  click $STORE_LOGIN
  await "[launcher]game program started" 30 || { ok=0; echo "the game program did not start"; }
  if window_of_game && await "[startup]module mainscene" 60; then
    grep -qF "store login vindel as 10001" "$work/server.log" || { ok=0; echo "the server saw no store login"; }
    sleep 1
    shot main
  else
    ok=0
    echo "no main scene"
  fi
else
  ok=0
  echo "no store login dialog"
fi
[ "$ok" -eq 1 ] && pass "the store's login dialog, then the game logs in by its session" || { fail "store login"; show store; }

ok=1
if [ -n "$wid" ] && kill -0 "$game_pid" 2>/dev/null; then
  click $RECHARGE
  await "[ui]recharge options 6" 30 || { ok=0; echo "no recharge options"; }
  sleep 0.5
  shot options
  click $BUY_50
  await "[store]dialog StorePayDialog" 30 || { ok=0; echo "no pay dialog"; }
  shot pay
  click $STORE_PAY
  wait_until 'grep -qF -- "-> 30020" "$work/server.log"' || { ok=0; echo "no gold push"; }
  in_order "$work/server.log" "<- 20178" "-> 30020" >/dev/null || { ok=0; echo "no KERRO_PAY before the push"; }
  [ "$(gold)" = "1000" ] || { ok=0; echo "gold $(gold), not 1000"; }
  sleep 1
  shot paid
  # The same order again is refused: the server credits it once.
  [ "$(grep -cF -- "-> 30020" "$work/server.log")" -eq 1 ] || { ok=0; echo "credited twice"; }
  look_at login main options pay paid
else
  ok=0
fi
[ "$ok" -eq 1 ] && pass "buy 50, pay: 20178 sent, gold 500 -> 1000, the first-recharge icon" || { fail "pay"; show store; }

ok=1
if [ -n "$wid" ] && kill -0 "$game_pid" 2>/dev/null; then
  before=$(warned)
  click $BUY_50
  await "[store]dialog StorePayDialog" 30
  wait_until '[ "$(grep -cF "[store]dialog StorePayDialog" "$out")" -ge 2 ]' || { ok=0; echo "no second pay dialog"; }
  click $STORE_CANCEL
  wait_until '[ "$(warned)" -gt "$before" ]' || { ok=0; echo "no 充值出错！ after the cancel"; }
  shot cancelled
  [ "$(grep -cF -- "<- 20178" "$work/server.log")" -eq 1 ] || { ok=0; echo "a cancel was reported to the server"; }
  click $OPTIONS_CLOSE
  look_at cancelled
else
  ok=0
fi
[ "$ok" -eq 1 ] && pass "a cancel shows 充值出错！ and reports nothing" || { fail "cancel"; show store; }

ok=1
if [ -n "$wid" ] && kill -0 "$game_pid" 2>/dev/null; then
  "$XDOTOOL" key --window "$wid" Escape
  await "[store]dialog StoreExitDialog" 30 || { ok=0; echo "no exit dialog"; }
  shot exit
  click $STORE_BACK
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || { ok=0; echo "继续游戏 ended the game"; }
  "$XDOTOOL" key --window "$wid" Escape
  wait_until '[ "$(grep -cF "[store]dialog StoreExitDialog" "$out")" -ge 2 ]' || { ok=0; echo "no second exit dialog"; }
  click $STORE_EXIT
  wait_until '! kill -0 "$game_pid" 2>/dev/null' || { ok=0; echo "退出 did not end the launcher"; stop_game; }
  wait "$game_pid"
  status=$?
  game_pid=
  [ "$status" -eq 0 ] || { ok=0; echo "exit $status, not 0"; }
  look_at exit
else
  ok=0
fi
[ "$ok" -eq 1 ] && pass "Escape opens the store's exit dialog; 退出 ends the launcher" || { fail "exit"; show store; }

# 5. Headless, scripted: the launcher logs in at the store's dialog, the
# game's stage script buys 50 and pays.
name=headless out="$work/game-headless.out"
printf '%s\n' "await [startup]module mainscene" "wait 1000" "click name btn_recharge" "await [ui]recharge options" \
  "click $BUY_50" "await [store]dialog StorePayDialog" "click name btn_store_pay" "await [pay]paid order" \
  "wait 1500" >"$work/headless.script"
pushes=$(grep -cF -- "-> 30020" "$work/server.log")
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$QXGAME" --headless --device arm --answer-boxes yes \
  --app-dir "$work/app-store" --storage "$work/storage-headless" --stage-script "$work/headless.script" \
  --timeout-ms 120000 >"$out" 2>"$work/game-headless.err"
status=$?
if [ "$status" -eq 0 ] && in_order "$out" "[store]dialog StoreLoginDialog" "[launcher]game program started" \
  "[startup]module mainscene" "[store]dialog StorePayDialog" "[pay]paid order" >/dev/null &&
  [ "$(grep -cF -- "-> 30020" "$work/server.log")" -gt "$pushes" ]; then
  pass "headless: the store login, then a paid order of 50 credited"
else
  fail "headless store run (exit $status)"
  tail -20 "$out"
fi

# 6. The game on its own (the test platform's login): nobody serves the store.
name=alone out="$work/game-alone.out"
app_copy "$work/app-alone"
password_file "$work/password"
printf '%s\n' "await [startup]module mainscene" "wait 1000" "click name btn_recharge" "await [ui]recharge options" \
  "click $BUY_50" "await [ui]warn" >"$work/alone.script"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$QXSTANDALONE" --headless --app-dir "$work/app-alone" \
  --storage "$work/storage-alone" --user 10001 --password-file "$work/password" --stage-script "$work/alone.script" \
  --timeout-ms 60000 >"$out" 2>"$work/game-alone.err"
status=$?
if in_order "$out" "[ui]recharge options 6" "[ui]warn 充值出错！" >/dev/null && ! grep -qF "[startup]failed" "$out"; then
  pass "headless, outside the launcher: 充值出错！ at once"
else
  fail "alone (exit $status)"
  tail -20 "$out"
fi
stop_server
summary
