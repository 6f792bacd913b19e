#!/usr/bin/env bash
# One golden battle, headless against the dev server on loopback.
#   golden_battle.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR replay BUNDLE
#       the bundle replays to the same digests, end tick and result;
#   golden_battle.sh ... perturb BUNDLE
#       the bundle's first player operation moved one tick later must diverge
#       at the first checkpoint after it (and nowhere before);
#   golden_battle.sh ... record TOLLGATE SCRIPT|- OUT
#       records a battle of the tollgate played by the script (the way the
#       bundles here were made), then replays it.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 MODE=$5
work=$(mktemp -d)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
# shellcheck source=../support/devserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/devserver.sh"

# game NAME [ARG...]: qxgame headless, the battle to its end, against a fresh server.
game() {
  start_server --scenario "$SCENARIOS/demo.json"
  local app="$work/app-$1"
  [ -d "$app" ] || cp -r "$APPDIR" "$app"
  # Without the test platform's extra lives, which development builds alone grant: every build fights one battle.
  sed -i -e "s:<port>[0-9]*</port>:<port>$port</port>:g" -e "s#127.0.0.1:[0-9]*/#127.0.0.1:$port/#g" \
    -e "s:<maxLossMonsterNum>[0-9]*</maxLossMonsterNum>:<maxLossMonsterNum>0</maxLossMonsterNum>:" \
    "$app/config/config.xml" "$app/config/serviceList.xml"
  (umask 077; printf 'demo2026\n' >"$work/password")
  started=$(date +%s%N)
  "$QXGAME" --app-dir "$app" --storage "$work/storage-$1" --user 10001 --password-file "$work/password" \
    --headless --answer-alerts yes --timeout-ms 300000 --until-battle end "${@:2}" >"$work/$1.out" 2>"$work/$1.err"
  status=$?
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  stop_server
  grep -q "AddressSanitizer\|runtime error" "$work/$1.err" && fail "sanitizer report in run $1"
}
show() { echo "--- qxgame $1 (exit $status)"; grep -v '^\[loading\]' "$work/$1.out" | tail -15; tail -15 "$work/$1.err"; }
verdict() { grep -F "[replay]" "$work/$1.out" | tail -1; }

case "$MODE" in
  replay)
    bundle=$6
    game replay --replay-battle "$bundle"
    if [ "$status" -eq 0 ] && verdict replay | grep -q '^\[replay\]match '; then
      pass "$(basename "$bundle"): $(verdict replay | cut -c9-) in ${elapsed_ms} ms"
    else
      fail "$(basename "$bundle") does not replay"; show replay
    fi
    ;;
  perturb)
    bundle=$6
    # The first player operation one tick later, queued and run as the player's own would be.
    expected=$(python3 - "$bundle" "$work/perturbed.json" <<'PY'
import json, sys
battle = json.load(open(sys.argv[1]))
op = next(o for o in battle["operations"] if o["input"])
for key in ("queuedAt", "tickCount", "addToUserOperationTick"):
    op[key] += 1
json.dump(battle, open(sys.argv[2], "w"), indent=1)
step = 250
print((op["queuedAt"] // step + 1) * step)
PY
)
    game perturbed --replay-battle "$work/perturbed.json"
    if [ "$status" -eq 7 ] && verdict perturbed | grep -q "^\[replay\]diverged at tick $expected field [a-z]"; then
      pass "$(basename "$bundle") with its first operation one tick later: $(verdict perturbed | cut -c9-)"
    else
      fail "the perturbed $(basename "$bundle") did not diverge at tick $expected"; show perturbed
    fi
    ;;
  record)
    tollgate=$6 script=$7 out=$8
    args=(--tollgate "$tollgate" --record-battle "$out")
    [ "$script" != - ] && args+=(--battle-script "$script")
    game record "${args[@]}"
    if [ "$status" -eq 0 ] && verdict record | grep -q '^\[replay\]recorded '; then
      pass "tollgate $tollgate: $(verdict record | cut -c9-)"
      game again --replay-battle "$out"
      if [ "$status" -eq 0 ] && verdict again | grep -q '^\[replay\]match '; then
        pass "its replay: $(verdict again | cut -c9-)"
      else
        fail "the fresh recording does not replay"; show again
      fi
    else
      fail "tollgate $tollgate was not recorded"; show record
    fi
    ;;
  *) echo "unknown mode $MODE"; exit 2 ;;
esac
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
