#!/usr/bin/env bash
# What a player sees when the server lies, in the window under a private
# Xvfb, against the dev server's team fight changed by two lies:
#   1. the match push is 4000 references to one member whose warriors are
#      4000 references to one warrior (about 12 KB on the wire): the game
#      refuses it at once, the battle's failed-start alert says so, and a
#      click takes the player back to the main scene, where the run ends as
#      a failed battle (exit 6) long before its --timeout-ms;
#   2. the fight room never sends its tick: the fight waits for it and says
#      "网络不稳定" on the stage every 10 s instead of standing still mutely.
# Screenshots of both, each not one colour, kept in $QX_KEEP_SCREENSHOTS when set.
#   window_hostile_server.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
password_file "$work/password"

# lie NAME PYTHON: the team fight's scenario, the leader alone in it, changed
# by the Python statements (on `fight` and `match`), as $work/NAME.json.
lie() {
  python3 - "$SCENARIOS/team-fight.json" "$work/$1.json" "$2" <<'EOF'
import json, sys
scenario = json.load(open(sys.argv[1], encoding="utf-8"))
fight = scenario["fight"]
match = fight["match"]
fight["players"] = ["10001"]
match["usersInfo"] = match["usersInfo"][:1]
exec(sys.argv[3])
json.dump(scenario, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
EOF
}
# The dialogs' buttons, from content/bundles/alert.json.
DIALOG_YES="330 300"
FAILED_START="[ui]alert mc_systemDialog|温馨提示|战斗资源加载失败，请返回主城后重试"

# 1. A match push of shared references.
lie shared-match '
member = match["usersInfo"][0]
member["warriors"] = {"$shared": 4000, "of": member["warriors"][0]}
match["usersInfo"] = {"$shared": 4000, "of": member}'
start_server --scenario "$work/shared-match.json"
window_game shared --user 10001 --password-file "$work/password" --stage-script "$TEAM_ROOM_ALONE" --timeout-ms 45000
ok=1
if window_of_game && await "$FAILED_START" 20; then
  sleep 0.5
  shot failed-start
  click $DIALOG_YES
  await "[startup]module mainscene" 15 || { ok=0; echo "the alert did not lead back to the main scene"; }
  grep -c "\[startup\]module mainscene" "$out" | grep -qx 2 || { ok=0; echo "the main scene was not entered again"; }
else
  ok=0
  echo "no failed-start alert"
fi
wait_until '! kill -0 "$game_pid" 2>/dev/null' 90 || { ok=0; echo "the run did not end"; }
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 6 ] || { ok=0; echo "the run ended with $status, not as a failed battle"; }
grep -qF "fight: match pushed to 1 of 1 players" "$work/server.log" || { ok=0; echo "the match was not pushed"; }
grep -qF "[startup]battle failed fight data refused: a match of 4000 members (at most 2)" "$out" ||
  { ok=0; echo "the start did not fail for the match's size"; }
look_at failed-start
if [ "$ok" -eq 1 ]; then
  pass "a match push of 4000 x 4000 references: refused at once, the failed-start alert, back to the main scene"
else
  fail "a match push of shared references"; show "$name"
fi

# 2. A fight room that never sends its tick.
lie silent-room 'fight["tickNoticeTicks"] = 10 ** 8'
start_server --scenario "$work/silent-room.json"
window_game silent --user 10001 --password-file "$work/password" --stage-script "$TEAM_ROOM_ALONE" --timeout-ms 120000
ok=1
if window_of_game && await "[startup]battle tick 1" 30 && await "[ui]message 网络不稳定" 30; then
  sleep 0.3
  shot unstable
  first=$(grep -n -m1 -F "[ui]message 网络不稳定" "$out" | cut -d: -f1)
  wait_until '[ "$(grep -c -F "[ui]message 网络不稳定" "$out")" -ge 2 ]' 60 ||
    { ok=0; echo "the message was not said again"; }
  [ -n "$first" ] || ok=0
else
  ok=0
  echo "no 网络不稳定 while the fight waits"
fi
grep -qF "[QXScene] still waiting for the server's tick" "$err" "$out" || { ok=0; echo "no wait logged"; }
stop_game
look_at unstable
if [ "$ok" -eq 1 ]; then pass "a room without its tick: 网络不稳定, again 10 s later"; else fail "a silent room"; show "$name"; fi
summary
