# Sourced by the bench scripts: a private virtual X display for the real window.
# Sets DISPLAY and xpid; the caller's EXIT trap kills $xpid.
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "needs $t (apt-get install xvfb xdotool)"; exit 2; }; done
disp=:$(( 150 + RANDOM % 50 ))
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 0.5
export DISPLAY=$disp SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
