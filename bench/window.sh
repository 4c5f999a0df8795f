#!/usr/bin/env bash
# Measures the real window: time from launch to the window being shown, and the CPU
# the idle machine uses (attract show running, no input) over a few seconds.
# usage: bench/window.sh [path/to/varnock] [seconds]
set -euo pipefail
bin=${1:-build/varnock}
secs=${2:-10}
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "needs $t (apt-get install xvfb xdotool)"; exit 2; }; done
disp=:$(( 150 + RANDOM % 50 ))
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $app $xpid 2>/dev/null || true' EXIT
sleep 0.5
export DISPLAY=$disp SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
t0=$(date +%s%N)
"$bin" >/dev/null 2>&1 &
app=$!
xdotool search --sync --onlyvisible --name "Varnock v" >/dev/null
t1=$(date +%s%N)
echo "launch to window shown: $(( (t1 - t0) / 1000000 )) ms"
sleep 2
hz=$(getconf CLK_TCK)
c0=$(awk '{print $14+$15}' /proc/$app/stat)
sleep "$secs"
c1=$(awk '{print $14+$15}' /proc/$app/stat)
awk -v a="$c0" -v b="$c1" -v hz="$hz" -v s="$secs" \
  'BEGIN{printf "idle CPU: %.1f%% of one core over %ss\n", 100*(b-a)/hz/s, s}'
