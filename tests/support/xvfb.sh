# Sourced by the window tests: a private Xvfb on a display it picks itself
# (other runs on this machine may start theirs at the same moment). Needs
# XVFB and work (a private directory) set. start_xvfb [WxH] sets xvfb_pid and
# exports DISPLAY; it exits 77 (skipped) when Xvfb does not start.
# The keyboard repeats a key only after it has been down for 10 s: a test's
# key presses are single presses, and on a loaded machine a release that
# reaches the server late must not turn one into several.
start_xvfb() {
  "$XVFB" -ardelay 10000 -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1200); do [ -s "$work/display" ] && break; sleep 0.05; done
  local display
  display=$(head -1 "$work/display" 2>/dev/null)
  [ -n "$display" ] && kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 77; }
  export DISPLAY=":$display"
}
