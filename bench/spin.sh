#!/usr/bin/env bash
# Measures the real spin: plays paid spins on the real window under a virtual display
# and reports, from the diagnostic trace, the calibration spins (time to reel 0's stop
# and the pacing chosen after each) and the time from Start to reel 0's stop of every
# paid spin, with the CPU used while the reels turn.
# usage: bench/spin.sh [path/to/varnock] [spins]
set -euo pipefail
bin=$(realpath "${1:-build/varnock}")
spins=${2:-8}
trace=$(mktemp /tmp/varnock-spin.XXXXXX.jsonl)
app=""; xpid=""
trap 'kill $app $xpid 2>/dev/null || true; rm -f "$trace"' EXIT
source "$(dirname "$0")/xvfb.sh"
VARNOCK_TRACE=$trace VARNOCK_SEED=${VARNOCK_SEED:-1} "$bin" >/dev/null 2>&1 &
app=$!
win=$(xdotool search --sync --onlyvisible --name "Varnock v" | tail -1)
# The calibration is over once no calibration spin has been reported for 4 s.
last=-1; quiet=0
while [[ $quiet -lt 40 ]]; do
  n=$(grep -c '"ev":"calibrate"' "$trace" || true)
  if [[ $n -ne $last || $n -eq 0 ]]; then last=$n; quiet=0; else quiet=$((quiet + 1)); fi
  sleep 0.1
done
xdotool mousemove --window "$win" 493 66 click 1
sleep 1
hz=$(getconf CLK_TCK)
busy=0
for n in $(seq "$spins"); do
  before=$(grep -c '"ev":"spin"' "$trace" || true)  # a press that starts no spin times out below
  xdotool key --window "$win" space
  c0=$(awk '{print $14+$15}' /proc/$app/stat)
  for _ in $(seq 100); do [[ $(grep -c '"ev":"spin"' "$trace") -gt $before ]] && break; sleep 0.1; done
  c1=$(awk '{print $14+$15}' /proc/$app/stat)
  busy=$((busy + c1 - c0))
  # Let the game finish (a win pays out, a gamble is left to collect itself by Enter).
  sleep 3; xdotool key --window "$win" Return; sleep 2
done
echo "calibration:"
grep '"ev":"calibrate"' "$trace" | sed -E 's/.*"n":([0-9]+),"time":([0-9]+),"pacing":(-?[0-9]+).*/  spin \1: reel 0 stopped after \2 ms, pacing now \3/'
# The calibration spins are free; keep the paid ones.
grep '"ev":"spin"' "$trace" | grep '"free":false' > "$trace.spins" || true
trap 'kill $app $xpid 2>/dev/null || true; rm -f "$trace" "$trace.spins"' EXIT
echo "paid spins (start of the spin to reel 0's stop):"
sed -E 's/.*"time":([0-9]+),"pacing":(-?[0-9]+).*/  \1 ms (pacing \2)/' "$trace.spins"
sed -E 's/.*"time":([0-9]+).*/\1/' "$trace.spins" |
  awk '{s+=$1; if(min==""||$1<min)min=$1; if($1>max)max=$1} END{if(NR) printf "  %d spins: min %d, mean %.0f, max %d ms\n", NR, min, s/NR, max}'
sed -E 's/.*"time":([0-9]+).*/\1/' "$trace.spins" | awk -v c="$busy" -v hz="$hz" \
  '{s+=$1} END{if(s) printf "  CPU while spinning: %.0f%% of one core\n", 100*c/hz/(s/1000)}'
