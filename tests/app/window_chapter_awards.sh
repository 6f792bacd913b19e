#!/usr/bin/env bash
# The chapter's awards in the game's window under a private Xvfb, driven with
# xdotool, against the dev server. The demo account with chapter 1 complete
# and its first medal tier ready opens chapter 1's map from btn_risk; the
# medal control opens the medal popup, whose ready tier is claimed (20066)
# and then shows as claimed; the chapter award control opens the princess's
# story award popup, whose claim (20028) leads to the princess's contract
# scene, which closes. Then the same road headless, through the stage
# script's clicks by name.
#   window_chapter_awards.sh DEVSERVER QXGAME APPDIR UPDATESERVER SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/awards.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    if "finishTollgates" in part: part["finishTollgates"] = {"$bytes": [224]}
    if "finishSmallTollgates" in part: part["finishSmallTollgates"] = [1, 1, 1]
    if "finishChapters" in part: part["finishChapters"] = {"$bytes": [128]}
    if "chapterAwardStateArray" in part: part["chapterAwardStateArray"] = [1, 0, 0]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY

# Places on the stage (content/bundles/MainScene.json, AdventureMainPanel.json, ChapterMedalAwardPanel.json,
# AdventureReward.json, IndenturePanel.json; popups are centred).
BTN_RISK="746 33" MEDAL_AWARD="580 403" CHAPTER_AWARD="705 403" TIER_1="595 165" MEDAL_CLOSE="630 98"
GET_AWARD="400 378" CONTRACT_OK="400 350"

server_road() {
  in_order "$work/server.log" "<- 20066 protected {index=1,chapterId=1," "-> 20066 {" "<- 20028 protected {chapterId=1," \
    "-> 20028 {" || return 1
  ! grep -F -- "!! 200" "$work/server.log"
}

start_server --updates "$UPDATES" --scenario "$work/awards.json"
password_file "$work/password"
window_game awards --user 10001 --password-file "$work/password" --timeout-ms 200000
if window_of_game && await "[ui]player bar 演示玩家" 60; then
  sleep 0.5
  click $BTN_RISK
  await "[ui]chapter 1 medals 9/9" 30 || fail "btn_risk did not open chapter 1's map"
  await "[ui]chapter award princess 6004" 30 || fail "no princess on the chapter award control"
  sleep 0.5
  shot chapter_map
  click $MEDAL_AWARD
  await "[ui]medal awards of chapter 1: 1,0,0" 30 || fail "the medal control opened no popup"
  sleep 0.5
  shot medals
  click $TIER_1
  await "[ui]medal awards of chapter 1: 2,0,0" 30 || fail "the ready tier was not claimed"
  sleep 0.5
  shot claimed
  click $MEDAL_CLOSE
  sleep 0.5
  click $CHAPTER_AWARD
  await "[ui]story award of chapter 1 shows 4 awards and a princess" 30 || fail "the chapter award control opened no popup"
  sleep 0.5
  shot story
  click $GET_AWARD
  await "[ui]contract popup 1 for chapter 1" 30 || fail "the claim led to no princess scene"
  sleep 1.5
  shot princess
  click $CONTRACT_OK
  await "[ui]contract popup closed" 10 || fail "the princess scene did not close"
  sleep 0.5
  shot after
else
  fail "no window or no main scene"
fi
stop_game
server_road || fail "the server's log of the road"
grep -q "no window" "$err" && fail "the run went headless"
look_at medals claimed story princess after
cmp -s "$shots/medals.png" "$shots/claimed.png" && fail "the claimed tier did not change"
if [ "$failures" -ne 0 ]; then show awards; exit 1; fi

cat >"$work/awards.script" <<'SCRIPT'
await [ui]player bar 演示玩家
click name btn_risk
await [ui]chapter 1 medals 9/9
click name mc_medalAward
await [ui]medal awards of chapter 1: 1,0,0
wait 300
click name btn_award
await [ui]medal awards of chapter 1: 2,0,0
click name btn_close
wait 300
click name btn_passChapterAward
await [ui]story award of chapter 1 shows 4 awards
wait 300
click name btn_getAward
await [ui]contract popup 1 for chapter 1
wait 1000
shoot princess
click name btn_indenture_close
await [ui]contract popup closed
SCRIPT
start_server --updates "$UPDATES" --scenario "$work/awards.json"
headless_game "$work/awards.script" --timeout-ms 120000
stop_server
headless_game_passed princess -- server_road
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a medal tier claimed and shown as claimed, the story award claimed, the princess's contract scene shown and closed"
