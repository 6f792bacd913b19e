#!/usr/bin/env bash
# The program a player starts, in its window under a private Xvfb, driven
# with xdotool, against the dev server as update server on loopback:
#   1. qxlauncher asks to update (共1.23M); Yes fetches three signed packs
#      (the bar counts 1/3, 2/3, 3/3 and fills), start opens the game
#      program, whose window reaches the login module; storage holds the
#      packs' files and the server's list;
#   2. the next start with that storage fetches nothing and goes straight on;
#   3. packs whose signatures do not match: the download error box, whose
#      button quits (status 3), and nothing of them is in storage;
#   4. headless, truncated packs: the same error box, answered by script.
#   window_launcher.sh DEVSERVER QXLAUNCHER APPDIR UPDATESERVER PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

# The boxes' and the bar's buttons, from content/bundles/LauncherSkins.json.
BOX_YES="325 308" START="400 243"
finish() {
  wait_until '! kill -0 "$game_pid" 2>/dev/null' 120 || { echo "qxlauncher did not end: killed"; kill "$game_pid"; }
  wait "$game_pid"
  status=$?
  game_pid=
}
STORED=(rsc/local_message/local-message-zh-cn.txt rsc/settings/game_data rsc/res/movie/alert.zip config/updates.xml)

# 1. Asked, Yes, three packs, start, login.
start_server --updates "$UPDATES"
window_game update --timeout-ms 90000
ok=1
if window_named qxlauncher && await "[update]box 更新|有新版本需要更新(共1.23M)，是否更新？" 30; then
  shot asked
  click $BOX_YES
  await "[launcher]start button shown" 30 || { ok=0; echo "no start button after the download"; }
  in_order "$out" "[update]bar 1/3 0%" "[update]bar 1/3 100%" "[update]bar 2/3 0%" "[update]bar 2/3 100%" \
    "[update]bar 3/3 0%" "[update]bar 3/3 100%" "[update]list stored" ||
    ok=0
  shot start
  click $START
  await "[launcher]game program started" 30 || { ok=0; echo "the game program did not start"; }
  if window_of_game && await "[ui]login servers" 60; then shot login; else ok=0; echo "no login in the game's window"; fi
  stop_game
  for f in "${STORED[@]}"; do [ -f "$work/storage-update/$f" ] || { ok=0; echo "not stored: $f"; }; done
  cmp -s <(grep -v '^<?xml' "$work/storage-update/config/updates.xml" | grep -c '<update ') \
    <(grep -c '<update ' "$UPDATES/update/updates.xml") || { ok=0; echo "the stored list is not the server's"; }
  look_at asked start login $(cd "$shots" && ls launcher-bar-*.png | sed 's/\.png$//')
else
  ok=0
  echo "no update question"
fi
[ "$ok" -eq 1 ] && pass "asked, three packs fetched, start reaches login" || { fail "update run"; show update; }

# 2. The same storage again: nothing to fetch, no box, the game at once.
mv "$work/game-update.out" "$work/game-update-1.out"
window_game update --until-module login --timeout-ms 90000
finish
if [ "$status" -eq 0 ] && ! grep -qF "[update]box" "$out" && grep -qF "[launcher]game program started" "$out"; then
  pass "the next start fetches nothing"
else
  fail "second start (exit $status)"
  show update
fi

# 3. Bad signatures: the download error box quits; nothing is written.
stop_server
start_server --updates "$UPDATES" --pack-fault bad-signature
window_game badsig --until-module login --timeout-ms 90000
ok=1
if window_named qxlauncher && await "[update]box 更新|" 30; then
  click $BOX_YES
  await "[update]box 错误|下载资源出错，请检查网络或者联系客服" 30 || { ok=0; echo "no download error box"; }
  shot error
  click $BOX_YES
  finish
  [ "$status" -eq 3 ] || { ok=0; echo "exit $status, not 3"; }
  for f in "${STORED[@]}"; do [ -e "$work/storage-badsig/$f" ] && { ok=0; echo "written: $f"; }; done
  grep -qF "[launcher]game program started" "$out" && { ok=0; echo "the game started"; }
  look_at error
else
  ok=0
fi
[ "$ok" -eq 1 ] && pass "a bad signature: the error box quits, nothing written" || { fail "bad signature"; show badsig; }

# 4. Headless, truncated packs, answered by script.
stop_server
start_server --updates "$UPDATES" --pack-fault truncated
name=truncated out="$work/game-truncated.out"
app_copy "$work/app-truncated"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$QXGAME" --headless --answer-boxes yes \
  --app-dir "$work/app-truncated" --storage "$work/storage-truncated" --timeout-ms 60000 >"$out" 2>"$work/game-truncated.err"
status=$?
if [ "$status" -eq 3 ] && in_order "$out" "[update]box 更新|" "[update]box 错误|下载资源出错，请检查网络或者联系客服" &&
  [ ! -e "$work/storage-truncated/config/updates.xml" ]; then
  pass "headless: a truncated pack ends in the download error box"
else
  fail "truncated pack (exit $status)"
  cat "$out"
fi
stop_server
summary
