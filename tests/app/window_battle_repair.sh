#!/usr/bin/env bash
# The battle repair seen in the windows of a team fight of two players under
# one private Xvfb, against the dev server's team-fight scenario whose third
# operation is stamped 40 ticks behind the server's tick. By clicks the
# leader (10001) creates a room, the member (10002) joins it from the hall's
# row and is ready, the leader begins. The leader places a tower by the ring
# and starts at once (operations 1 and 2); later the member places one by the
# ring (3), whose broadcast comes to both after its tick: each battle is built
# again and fast-forwarded behind the cover "battleRepairPanel.BattleRepair"
# over a picture of the field. Screenshots of both windows are asked for at
# every frame while it lasts; the last one written inside the repair is the
# cover (its text at the panel's place). Then the member's tower stands on
# both fields, and both play on to the same end.
# Screenshots kept in $QX_KEEP_SCREENSHOTS when set.
#   window_battle_repair.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/team_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/team_window.sh"
python3 - "$SCENARIOS/team-fight.json" "$work/team-late.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
scenario["fight"]["lateOperation"] = {"index": 3, "ticks": 40}
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_team "$work/team-late.json"

# The hall's first room row's join button (content/bundles/ChannelPanel.json).
FIRST_ROW_JOIN="491 86"
# The repair panel's text (content/bundles/battleRepairPanel.json) and its colour.
COVER_TEXT="240 225 320 30 ffe9a8 40"
# cover_of ROLE: the last screenshot that game wrote between the repair's start and its end.
cover_of() {
  awk '/^\[battle\]repair: from /{on = 1; next} /^\[battle\]repair: complete/{exit}
       on && /^\[qx[a-z]*\]screenshot .*shot-/{path = $2} END{print path}' "$work/game-$1.out"
}

# Both locate a free cell (and count the towers) at 15 s, the member to place his tower there, and again at 25 s.
printf '1000 locate free-cell\n3000 locate name btn_startImmediate\n15000 locate free-cell\n25000 locate free-cell\n' \
  >"$work/leader.steps"
printf '15000 locate free-cell\n25000 locate free-cell\n' >"$work/member.steps"
team_player member 10002 850 --until-battle end --battle-input "$work/member.steps" &&
  team_player leader 10001 0 --until-battle end --battle-input "$work/leader.steps" || fail "the two windows did not come"
both_in_team_hall
create_team_room
as_player member
await "1 rooms" 15 || fail "the member's hall did not list the room"
sleep 0.5
click $FIRST_ROW_JOIN
await "[ui]team room 101 opened" 15 || fail "the member did not get into the room"
member_ready
if begin_team_fight; then
  leader_places_and_starts
  as_player member
  xy=$(at "15000 locate free-cell")
  if [ -n "$xy" ]; then
    set -- $xy
    click "$1" "$2"
    sleep 0.3
    # A screenshot of each window at every frame from before the placement until both repairs are over
    # (a repair lasts a few frames).
    (while :; do kill -USR1 "${pid_of[leader]}" "${pid_of[member]}" 2>/dev/null; sleep 0.02; done) &
    shooter=$!
    pid_of[shooter]=$shooter
    # The ring's first icon, above the tapped point: its broadcast comes late, and both repair.
    click "$1" $(($2 - 70))
    wait_until 'grep -qF "[battle]repair: complete" "$work/game-leader.out" &&
                grep -qF "[battle]repair: complete" "$work/game-member.out"' 30 || fail "the two repairs did not end"
    kill "$shooter"
    wait "$shooter" 2>/dev/null
    unset 'pid_of[shooter]'
    sleep 1
    for role in leader member; do
      as_player "$role"
      path=$(cover_of "$role")
      if [ -n "$path" ]; then cp "$path" "$shots/cover.png"; else fail "$role: no screenshot during the repair"; fi
      shot after
    done
  else
    fail "the member found no free cell"
  fi
  for role in leader member; do
    as_player "$role"
    await "[startup]battle end " 60 || fail "the $role's battle did not end"
  done
fi
stop_players leader member
for role in leader member; do
  as_player "$role"
  for step in "[battle]tollgate 3001 type 3" "[battle]repair: from tick 0 to " "[battle]repair: complete at tick " \
              "[battle]input 25000 locate free-cell at" "[startup]battle end won"; do
    grep -qsF -- "$step" "$out" "$err" || fail "$role: missing $step"
  done
  # Both towers on the repaired field: the leader's, and the member's whose record came late.
  grep -F "[battle]input 25000 locate free-cell at" "$out" | grep -qF "(towers 2)" ||
    fail "$role: the late tower is not on the repaired field"
  [ -s "$shots/cover.png" ] && { python3 "$PNG_VARIES" "$shots/cover.png" $COVER_TEXT ||
    fail "$role: the cover's text is not on the screenshot taken during the repair"; }
done
grep -qF "fight: operation 11001 stamped late" "$work/server.log" || fail "the server stamped no placement late"
ended_alike
for role in leader member; do
  as_player "$role"
  look_at cover after battle
done
exit_if_failed leader member
echo "ok: the member's late placement repaired both battles behind the cover ($(grep -hF "[battle]repair: from" \
  "$work/game-leader.out" | head -1)); both fields hold both towers and ended $(end_of leader)"
