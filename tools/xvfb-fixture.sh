#!/usr/bin/env bash
# xvfb-fixture.sh start|stop DISPLAY_NUMBER PREFIX
# The X display of the tests that need Wine's notification area: "start" runs Xvfb on
# :DISPLAY_NUMBER (detached, its id kept in PREFIX-x11.xvfb); "stop" ends the Wine processes
# of the X11 prefix (PREFIX-x11, see wine-run.sh) and then that Xvfb.
set -uo pipefail
action=$1 display=$2
prefix=$(realpath -m "$3")
pidfile="$prefix-x11.xvfb"

case "$action" in
  start)
    if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
      echo "Xvfb :$display already runs ($(cat "$pidfile"))"
      exit 0
    fi
    if [ -e "/tmp/.X$display-lock" ]; then
      echo "display :$display is taken by another X server"
      exit 1
    fi
    setsid Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 100); do
      [ -S "/tmp/.X11-unix/X$display" ] && break
      kill -0 "$(cat "$pidfile")" 2>/dev/null || break
      sleep 0.1
    done
    if [ ! -S "/tmp/.X11-unix/X$display" ]; then
      echo "Xvfb :$display did not start"
      exit 1
    fi
    # The prefix, made on first use, and a Wine server kept running between the tests.
    QV_WINE_X11=":$display" "$(dirname "$0")/wine-run.sh" --server "$prefix"
    exit 0
    ;;
  stop)
    [ -d "$prefix-x11" ] && QV_WINE_X11=":$display" "$(dirname "$0")/wine-run.sh" --stop "$prefix"
    if [ -f "$pidfile" ]; then
      pid=$(cat "$pidfile")
      kill "$pid" 2>/dev/null
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      rm -f "$pidfile"
    fi
    exit 0
    ;;
esac
echo "usage: xvfb-fixture.sh start|stop DISPLAY_NUMBER PREFIX"
exit 2
