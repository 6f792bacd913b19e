#!/usr/bin/env bash
# One golden battle, headless against the dev server on loopback.
#   golden_battle.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR replay BUNDLE [QXGAME_ARG...]
#       the bundle replays to the same digests, end tick and result (the
#       arguments go to the replaying qxgame, e.g. --battle-frame-ms);
#   golden_battle.sh ... perturb BUNDLE [later|drop-last]
#       the bundle's first player operation moved one tick later (later), or
#       its last one deleted (drop-last), must diverge at the first checkpoint
#       after the operation's recorded tick, or at the end tick when the
#       battle ends before one (and nowhere before);
#   golden_battle.sh ... record TOLLGATE SCRIPT|- OUT [SEED]
#       records a battle of the tollgate played by the script (the way the
#       bundles here were made), with the given seed (its 16 hex digits; a
#       case recorded again keeps its course), then replays it.
#   golden_battle.sh ... scripted TOLLGATE SCRIPT
#       records a battle of the tollgate played by the script and checks each
#       entry's fate: one with "runsAt" entered the queue at its own tick, to
#       run at that tick; one with "refused": true never entered it (and the
#       run says so); no operation ran late; then replays the recording.
#   golden_battle.sh ... record-team LEADER_SCRIPT MEMBER_SCRIPT OUT [LATE]
#       records the online fight of the team-fight scenario (a room of two by the stage script): the member
#       (10002) and the leader (10001) in lock step against one server, each
#       playing its script; both recordings must agree checkpoint by
#       checkpoint; the leader's is written to OUT and replayed. LATE
#       ("N:T") has the server stamp the fight's N-th operation T ticks
#       before its own tick, so that both players get it after its tick:
#       each must repair its battle, and still both agree.
#   golden_battle.sh ... record-pk OUT
#       records the replay of the demo player's first arena challenge (a
#       golden battle of kind "pk": the challenge reply and the replay's
#       events), then replays it; a pk BUNDLE replays by `replay` as any
#       other, and by `perturb` with one event's line changed (the first
#       drain's width), its last event deleted (drop-last), one event more
#       (extra-event) or the other winner (result) it must diverge at that
#       event (after the last one for the last two).
#   golden_battle.sh ... refused BUNDLE
#       files no replay can take, each with a verdict: a file of 300 MB is
#       refused unread (in little time and memory), a bundle of tollgate 0
#       or -1 names no tollgate, and one of tollgate 99999 (no row) diverges
#       at tick 0 for a battle that did not start.
# A recorded online fight replays alone, against a room of one seat.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 MODE=$5
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
# shellcheck source=../support/devserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/devserver.sh"
member_pid=
trap '[ -n "$member_pid" ] && kill "$member_pid" 2>/dev/null; cleanup' EXIT
password_file "$work/password-10001"
password_file "$work/password-10002" team2026

# player NAME USER [ARG...]: qxgame headless as USER against the running server, the battle to its end.
player() {
  local app="$work/app-$1"
  app_copy "$app"
  # Without the test platform's extra lives, which development builds alone grant: every build fights one battle.
  sed -i -e "s:<maxLossMonsterNum>[0-9]*</maxLossMonsterNum>:<maxLossMonsterNum>0</maxLossMonsterNum>:" "$app/config/config.xml"
  "$QXGAME" --app-dir "$app" --storage "$work/storage-$1" --user "$2" --password-file "$work/password-$2" \
    --headless --answer-alerts yes --timeout-ms 300000 --until-battle end "${@:3}" >"$work/$1.out" 2>"$work/$1.err"
}
sanitizer_check() { grep -q "AddressSanitizer\|runtime error" "$work/$1.err" && fail "sanitizer report in run $1"; }

# game NAME [ARG...]: the demo player's battle against a fresh server (an
# online fight's replay: the team-fight scenario with the leader's seat only).
game() {
  if [ "${online:-0}" = 1 ]; then
    python3 - "$SCENARIOS/team-fight.json" "$work/team-alone.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
scenario["fight"]["players"] = [scenario["fight"]["leader"]]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
    start_server --scenario "$work/team-alone.json"
  else
    start_server --scenario "$SCENARIOS/demo.json"
  fi
  started=$(date +%s%N)
  player "$1" 10001 "${@:2}"
  status=$?
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  stop_server
  sanitizer_check "$1"
}
show_run() { echo "--- qxgame $1 (exit $status)"; grep -v '^\[loading\]' "$work/$1.out" | tail -15; tail -15 "$work/$1.err"; }
verdict() { grep -F "[replay]" "$work/$1.out" | tail -1; }

# replays_again BUNDLE [ARG...]: the recording just made replays to a match.
replays_again() {
  game again --replay-battle "$@"
  if [ "$status" -eq 0 ] && verdict again | grep -q '^\[replay\]match '; then
    pass "its replay: $(verdict again | cut -c9-)"
  else
    fail "the fresh recording does not replay"; show_run again
  fi
}

# The extra arguments of an online fight's replay.
team_args=()
online_bundle() {
  online=$(python3 -c 'import json, sys; print(1 if json.load(open(sys.argv[1])).get("fightType") == 3 else 0)' "$1")
  team_args=()
  [ "$online" = 1 ] && team_args=(--stage-script "$TEAM_ROOM_ALONE")
  return 0
}

case "$MODE" in
  replay)
    bundle=$6
    online_bundle "$bundle"
    game replay --replay-battle "$bundle" "${team_args[@]}" "${@:7}"
    if [ "$status" -eq 0 ] && verdict replay | grep -q '^\[replay\]match '; then
      pass "$(basename "$bundle"): $(verdict replay | cut -c9-) in ${elapsed_ms} ms"
    else
      fail "$(basename "$bundle") does not replay"; show_run replay
    fi
    ;;
  perturb)
    bundle=$6 kind=${7:-later}
    if [ "$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("kind", ""))' "$bundle")" = pk ]; then
      # The event changed or deleted: the replay must part there.
      expected=$(python3 - "$bundle" "$work/perturbed.json" "$kind" <<'PY'
import json, sys
pk = json.load(open(sys.argv[1]))
events = pk["events"]
if sys.argv[3] == "drop-last":
    at = len(events) - 1
    events.pop()
elif sys.argv[3] == "extra-event":
    at = len(events)
    events.append(events[-1])
elif sys.argv[3] == "result":
    at = len(events)
    pk["result"] = "lost" if pk["result"] == "won" else "won"
else:
    at = next(i for i, e in enumerate(events) if " drain " in e)
    events[at] = events[at][:-1] + ("0" if events[at][-1] != "0" else "1")
json.dump(pk, open(sys.argv[2], "w"), indent=1, ensure_ascii=False)
print(at)
PY
)
      game perturbed --replay-battle "$work/perturbed.json"
      if [ "$status" -eq 7 ] && verdict perturbed | grep -q "^\[replay\]diverged at event $expected "; then
        pass "$(basename "$bundle") perturbed ($kind): $(verdict perturbed | cut -c9-)"
      else
        fail "the $kind-perturbed $(basename "$bundle") did not diverge at event $expected"; show_run perturbed
      fi
      summary
      exit
    fi
    # The operation moved or deleted; the tick the replay must part at.
    expected=$(python3 - "$bundle" "$work/perturbed.json" "$kind" <<'PY'
import json, sys
battle = json.load(open(sys.argv[1]))
inputs = [o for o in battle["operations"] if o["input"]]
op = inputs[0] if sys.argv[3] == "later" else inputs[-1]
recorded = op["queuedAt"]
if sys.argv[3] == "later":
    for key in ("queuedAt", "tickCount", "addToUserOperationTick"):
        op[key] += 1
else:
    battle["operations"].remove(op)
json.dump(battle, open(sys.argv[2], "w"), indent=1)
# The recorded operation is in the queue (or has run) at the first checkpoint after its tick.
step = 250
print(min((recorded // step + 1) * step, battle["endTick"]))
PY
)
    online_bundle "$bundle"
    game perturbed --replay-battle "$work/perturbed.json" "${team_args[@]}"
    if [ "$status" -eq 7 ] && verdict perturbed | grep -q "^\[replay\]diverged at tick $expected field [a-z]"; then
      pass "$(basename "$bundle") with its operation $kind: $(verdict perturbed | cut -c9-)"
    else
      fail "the $kind-perturbed $(basename "$bundle") did not diverge at tick $expected"; show_run perturbed
    fi
    ;;
  scripted)
    tollgate=$6 script=$7
    game scripted --tollgate "$tollgate" --record-battle "$work/scripted.json" --battle-script "$script"
    if [ "$status" -ne 0 ] || ! verdict scripted | grep -q '^\[replay\]recorded '; then
      fail "tollgate $tollgate was not recorded"; show_run scripted
    elif cat "$work/scripted.out" "$work/scripted.err" >"$work/scripted.log" &&
         fates=$(python3 - "$script" "$work/scripted.json" "$work/scripted.log" 2>&1 <<'PY'
import json, sys
script, battle = (json.load(open(p)) for p in sys.argv[1:3])
log = open(sys.argv[3], encoding="utf-8", errors="replace").read()
queued = [o for o in battle["operations"] if o["input"]]
faults = []
for entry in script:
    mine = [o for o in queued if o["queuedAt"] == entry["tick"] and o["type"] == entry["type"]]
    refusal = "[replay]scripted operation %d at tick %d was refused" % (entry["type"], entry["tick"])
    if entry.get("refused"):
        if mine or refusal not in log:
            faults.append("operation %d at tick %d was not refused" % (entry["type"], entry["tick"]))
    elif len(mine) != 1 or mine[0]["tickCount"] != entry["runsAt"]:
        faults.append("operation %d at tick %d: queued %s, to run at %d" %
                      (entry["type"], entry["tick"], [(o["queuedAt"], o["tickCount"]) for o in mine], entry["runsAt"]))
late = [line for line in log.splitlines() if "found at tick" in line]
if late:
    faults.append("an operation ran late: " + late[0])
if faults:
    sys.exit("; ".join(faults))
print("%d entries: %d queued at their ticks, %d refused" %
      (len(script), sum(1 for e in script if not e.get("refused")), sum(1 for e in script if e.get("refused"))))
PY
); then
      pass "tollgate $tollgate: $fates"
      replays_again "$work/scripted.json"
    else
      fail "$fates"; show_run scripted
    fi
    ;;
  record)
    tollgate=$6 script=$7 out=$8 seed=${9:-}
    args=(--tollgate "$tollgate" --record-battle "$out")
    [ "$script" != - ] && args+=(--battle-script "$script")
    [ -n "$seed" ] && args+=(--battle-seed "$seed")
    game record "${args[@]}"
    if [ "$status" -eq 0 ] && verdict record | grep -q '^\[replay\]recorded '; then
      pass "tollgate $tollgate: $(verdict record | cut -c9-)"
      replays_again "$out"
    else
      fail "tollgate $tollgate was not recorded"; show_run record
    fi
    ;;
  record-pk)
    out=$6
    game record --stage-script "$(dirname "${BASH_SOURCE[0]}")/scripts/arena-challenge.script" --record-battle "$out"
    if [ "$status" -eq 0 ] && verdict record | grep -q '^\[replay\]recorded .*: pk '; then
      pass "the arena challenge: $(verdict record | cut -c9-)"
      grep -qF -- "-> 20159 " "$work/server.log" || fail "the server fought no challenge"
      replays_again "$out"
    else
      fail "the arena challenge was not recorded"; show_run record
    fi
    ;;
  record-team)
    leader_script=$6 member_script=$7 out=$8 late=${9:-}
    scenario=$SCENARIOS/team-fight.json
    if [ -n "$late" ]; then
      python3 - "$scenario" "$work/team-late.json" "$late" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
index, ticks = sys.argv[3].split(":")
scenario["fight"]["lateOperation"] = {"index": int(index), "ticks": int(ticks)}
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
      scenario=$work/team-late.json
    fi
    start_server --scenario "$scenario"
    # Both into the first channel's hall; the leader makes a room of tollgate 3001, the member joins it and is
    # ready, the leader begins (coordinates as in team-room-alone.script). The last awaits hold the scripts open.
    printf '%s\n' "await [ui]bottom menu" "click name mc_island_2" "await [ui]team channels shown" "click 225 307" \
      "await [ui]team hall opened" "await 1 rooms" "click name btn_join" "await [ui]team room 101 opened" \
      "click name btn_ready" "await [never]" >"$work/member.script"
    printf '%s\n' "await [ui]bottom menu" "click name mc_island_2" "await [ui]team channels shown" "click 225 307" \
      "await [ui]team hall opened" "click name btn_create_team_room" "await [ui]create room opened" \
      "click name btn_create_team" "await ready 2 of 2" "click name btn_begin_adventure" "await [never]" \
      >"$work/leader.script"
    player member 10002 --stage-script "$work/member.script" --record-battle "$work/member.json" \
      --battle-script "$member_script" &
    member_pid=$!
    if ! wait_until 'grep -qsF "[ui]team hall opened" "$work/member.out"' 120; then
      fail "the member never reached the team hall"; kill "$member_pid" 2>/dev/null
    fi
    player leader 10001 --stage-script "$work/leader.script" --record-battle "$out" --battle-script "$leader_script"
    status=$?
    wait "$member_pid"
    member_status=$?
    member_pid=
    stop_server
    sanitizer_check leader; sanitizer_check member
    if [ "$status" -ne 0 ] || [ "$member_status" -ne 0 ] || ! verdict leader | grep -q '^\[replay\]recorded ' ||
       ! verdict member | grep -q '^\[replay\]recorded '; then
      fail "the online fight was not recorded (leader exit $status, member exit $member_status)"
      show_run leader; status=$member_status; show_run member
      grep -F "fight:" "$work/server.log" | tail -10
    elif agreement=$(python3 - "$out" "$work/member.json" 2>&1 <<'PY'
import json, sys
leader, member = (json.load(open(p)) for p in sys.argv[1:3])
for key in ("endTick", "result", "seed", "fieldNames", "checkpoints", "endState"):
    if leader[key] != member[key]:
        for a, b in zip(leader["checkpoints"], member["checkpoints"]):
            if a != b:
                sys.exit("the players part at tick %d" % a["tick"])
        sys.exit("the players part in %s" % key)
print("%d checkpoints, %s at tick %d, %d and %d operations" % (len(leader["checkpoints"]), leader["result"],
      leader["endTick"], len(leader["operations"]), len(member["operations"])))
PY
); then
      pass "both players recorded the same fight: $agreement"
      if [ -n "$late" ]; then
        for who in leader member; do
          if grep -qF "[battle]repair: complete" "$work/$who.out" "$work/$who.err"; then
            pass "the $who repaired the battle: $(grep -hF "[battle]repair: from" "$work/$who.out" "$work/$who.err" | head -1)"
          else
            fail "the $who never repaired the battle"; show_run "$who"; grep -F "fight:" "$work/server.log" | tail -5
          fi
        done
      fi
      online=1
      replays_again "$out" --stage-script "$TEAM_ROOM_ALONE"
    else
      fail "$agreement"
    fi
    ;;
  refused)
    bundle=$6
    # Sparse: the file is 300 MB long and takes no disk.
    truncate -s 300M "$work/huge.json"
    # peak FILE: sets peak_kb, the most memory qxgame held replaying FILE (a sanitizer build holds some 300 MB of its own).
    peak() {
      /usr/bin/time -f "%M" -o "$work/peak" "$QXGAME" --app-dir "$APPDIR" --headless --replay-battle "$1" \
        >"$work/refused.out" 2>"$work/refused.err"
      status=$?
      peak_kb=$(tail -1 "$work/peak")
    }
    peak "$work/no-such.json"
    baseline_kb=$peak_kb
    peak "$work/huge.json"
    huge_kb=$peak_kb
    if [ "$status" -eq 2 ] && grep -qF "too large (314572800 bytes)" "$work/refused.err" &&
       [ $((huge_kb - baseline_kb)) -lt 32768 ]; then
      pass "a 300 MB file: refused unread ($(( (huge_kb - baseline_kb) / 1024 )) MB more than for a missing file)"
    else
      fail "a 300 MB file (exit $status, $huge_kb kB against $baseline_kb kB)"; cat "$work/refused.err"
    fi
    for tollgate in 0 -1 99999; do
      python3 - "$bundle" "$work/tollgate$tollgate.json" "$tollgate" <<'PY'
import json, sys
battle = json.load(open(sys.argv[1]))
battle["tollgate"] = int(sys.argv[3])
json.dump(battle, open(sys.argv[2], "w"), indent=1)
PY
      game "tollgate$tollgate" --replay-battle "$work/tollgate$tollgate.json"
      if [ "$tollgate" -le 0 ]; then
        grep -qF "battle: tollgate $tollgate names no tollgate" "$work/tollgate$tollgate.err" && [ "$status" -eq 2 ] &&
          pass "tollgate $tollgate: $(tail -1 "$work/tollgate$tollgate.err")" ||
          { fail "tollgate $tollgate gave no verdict"; show_run "tollgate$tollgate"; }
      else
        verdict "tollgate$tollgate" | grep -qF "[replay]diverged at tick 0 field start (the battle did not start: no tollgate row $tollgate" &&
          [ "$status" -eq 7 ] && pass "tollgate $tollgate: $(verdict "tollgate$tollgate" | cut -c9-) in ${elapsed_ms} ms" ||
          { fail "tollgate $tollgate gave no verdict"; show_run "tollgate$tollgate"; }
      fi
    done
    ;;
  *) echo "unknown mode $MODE"; exit 2 ;;
esac
summary
