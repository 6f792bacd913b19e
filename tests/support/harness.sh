# Sourced first by the end-to-end and window scripts: a private work
# directory, the tally of the cases and the clean-up on exit.
# Sets work; fail TEXT and pass TEXT count a case and say it; summary says
# the tally and returns non-zero when a case failed. On exit whatever of
# game_pid, server_pid and xvfb_pid is set is ended, in that order, and the
# work directory goes (KEEP_WORK=1 keeps it, with the runs' logs, for a look).
# QX_ASKED_NAMES_FILE (set by CTest) is emptied: the runs append to it.
work=$(mktemp -d)
# A test's record of the names its runs ask for starts empty with each run of the test.
if [ -n "${QX_ASKED_NAMES_FILE:-}" ]; then : >"$QX_ASKED_NAMES_FILE"; fi
game_pid= server_pid= xvfb_pid=
failures=0 passes=0
cleanup() {
  local pid
  for pid in "$game_pid" "$server_pid" "$xvfb_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null; done
  if [ -n "${KEEP_WORK:-}" ]; then echo "work kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
summary() { echo "$passes passed, $failures failed"; [ "$failures" -eq 0 ]; }
