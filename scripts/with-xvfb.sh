#!/usr/bin/env bash
# Runs a command against a private virtual X display, so window tests need no screen:
#   scripts/with-xvfb.sh COMMAND [ARGS...]
# Xvfb picks a free display number itself (-displayfd); the command sees DISPLAY, the x11 video
# driver and the dummy audio driver. The server is stopped afterwards; the command's exit code
# is returned. A command that only lists a test program's tests runs without a display.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi
# Listing a test program's tests (ctest's discovery) opens no window, so it needs no display:
# the unit tests stay runnable on a machine without Xvfb, and only the window tests say why not.
for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb: Xvfb is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!

display=""
for _ in $(seq 1 100); do
  display=$(tr -d '[:space:]' <"$tmp/display" 2>/dev/null || true)
  [ -n "$display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "with-xvfb: Xvfb did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not report a display in time" >&2
  exit 1
fi

export DISPLAY=":$display"
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
set +e
"$@"
rc=$?
set -e
exit $rc
