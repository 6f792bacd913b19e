#!/usr/bin/env bash
# Chapter 2's pack, in the game's window under a private Xvfb, driven with
# xdotool, against the dev server as game, update and chapter server:
# tollgate 3 (the last of chapter 1) is won by the towers of
# tollgate3-win.json; the reward screen's btn_continue offers chapter 2's pack
# (共0.35M); Yes fetches it (signed, unpacked into storage, its version
# recorded); btn_continue again opens tollgate 4, which plays on the map and
# grid that only the pack brought.
#   window_chapter.sh DEVSERVER QXGAME APPDIR UPDATESERVER PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

# The award panel's btn_continue (content/bundles/PullCard.json, centred) and the dialog's Yes (alert.json).
CONTINUE="436 352" DIALOG_YES="330 300"
[ -e "$APPDIR/rsc/res/map/map_824.png" ] && { fail "map 824 is installed: it must come with the pack only"; }
start_server --updates "$UPDATES"
password_file "$work/password"
window_game chapter --user 10001 --password-file "$work/password" --tollgate 3 \
  --record-battle "$work/tollgate3.json" --battle-script "$(dirname "${BASH_SOURCE[0]}")/tollgate3-win.json" \
  --story skip --timeout-ms 240000
ok=1
if window_of_game && await "[reward]ready" 120; then
  shot reward
  click $CONTINUE
  if await "[ui]alert mc_systemDialog|友情提示|您需要下载本章相关资源才能继续游戏！(共0.35M)" 30; then
    shot offer
    click $DIALOG_YES
    wait_until 'grep -qF "[chapter]chapter 2 stored: 2 files" "$err"' 60 || { ok=0; echo "chapter 2 not stored"; }
    for f in rsc/res/map/map_824.png rsc/res/map/grid_824.txt; do
      [ -f "$work/storage-chapter/$f" ] || { ok=0; echo "not in storage: $f"; }
    done
    grep -q '<chapter id="2" world="1" version="1"' "$work/storage-chapter/config/chapterUpdate.xml" ||
      { ok=0; echo "chapter 2's version not recorded"; }
    shot fetched
    click $CONTINUE
    # The game's own battle.png, two seconds into tollgate 4 (the second one of the run).
    if await "[battle]tollgate 4 type 1" 60 &&
      wait_until '[ "$(grep -c "^\[qxgame\]screenshot .*/battle.png" "$out")" -ge 2 ]' 120; then
      shot tollgate4
    else
      ok=0
      echo "tollgate 4 did not start"
    fi
  else
    ok=0
    echo "no offer of chapter 2's pack"
  fi
  look_at reward offer fetched tollgate4
else
  ok=0
  echo "tollgate 3 was not won"
fi
[ "$ok" -eq 1 ] && pass "btn_continue offers chapter 2, Yes fetches it, tollgate 4 plays on its map" ||
  { fail "chapter 2"; show chapter; }
stop_game
stop_server
summary
