# Sourced by the bench scripts: a private virtual X display for the real window.
# Sets DISPLAY and xpid; the caller's EXIT trap kills $xpid.
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "needs $t (apt-get install xvfb xdotool)"; exit 2; }; done
# Xvfb picks a free display itself and writes its number to fd 5, so runs started at
# once (or by other users) never share one; it is ready once it has written it.
dfile=$(mktemp)
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$dfile" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 200); do [[ -s $dfile ]] && break; sleep 0.05; done
disp=":$(head -n1 "$dfile" | tr -dc 0-9)"; rm -f "$dfile"
[[ $disp != ":" ]] || { echo "the virtual display did not start"; exit 1; }
export DISPLAY=$disp SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
