#!/usr/bin/env bash
# Measures the real window: time from launch to the window being shown, and the CPU
# the idle machine uses over a few seconds: first in the attract show (no coin), then
# with credit and no key pressed (a coin put in through the coin slot).
# usage: bench/window.sh [path/to/varnock] [seconds]
set -euo pipefail
bin=${1:-build/varnock}
secs=${2:-10}
app=""; xpid=""
cfg=$(mktemp -d)
trap 'kill $app $xpid 2>/dev/null || true; rm -rf "$cfg"' EXIT
source "$(dirname "$0")/xvfb.sh"
# A settings folder of its own: the design size, sound and video on, whatever the
# player's own settings say.
export XDG_CONFIG_HOME=$cfg
t0=$(date +%s%N)
"$bin" >/dev/null 2>"$cfg/stderr" &
app=$!
# Polled every few milliseconds: `xdotool search --sync` looks only twice a second,
# which would hide anything under half a second.
win=""
until win=$(xdotool search --onlyvisible --name "Varnock v" 2>/dev/null | head -1) && [[ -n $win ]]; do
  kill -0 "$app" 2>/dev/null || { echo "the program ended before its window showed:"; cat "$cfg/stderr"; exit 1; }
  sleep 0.005
done
t1=$(date +%s%N)
echo "launch to window shown: $(( (t1 - t0) / 1000000 )) ms"
hz=$(getconf CLK_TCK)
cpu() {  # $1 = label: CPU of the program over $secs seconds
  local c0 c1
  c0=$(awk '{print $14+$15}' /proc/$app/stat)
  sleep "$secs"
  c1=$(awk '{print $14+$15}' /proc/$app/stat)
  awk -v a="$c0" -v b="$c1" -v hz="$hz" -v s="$secs" -v l="$1" \
    'BEGIN{printf "idle CPU, %s: %.2f%% of one core over %ss\n", l, 100*(b-a)/hz/s, s}'
}
sleep 4  # past the start-up calibration spins, into the attract show
cpu "attract show"
# The coin slot, right of the credit meter (493,66 in the window at its design size).
xdotool mousemove --window "$win" 493 66 click 1
sleep 2
xdotool mousemove --window "$win" 5 370  # off the controls, as a player's hand would be
sleep 1
cpu "credit, no key"
