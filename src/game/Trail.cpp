/*
 * Draws the feature trail and decides whether it survives a game. DisplayFeature first pulls
 * Players into range, then compares it with the count the screen last drew (screen.trailShown). It
 * steps a rise or fall figure by figure to the numbered "Team" chimes and stores the new count, so
 * the next call animates only the difference. FeatureHoldChance either keeps Players, flashing the
 * FEATURE HOLD lamp, or clears it.
 */
#include "game/Trail.h"

#include <algorithm>
#include <string>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "reels/WinLine.h"

namespace vn {

namespace {

// Pumps events until the virtual or real clock reaches the deadline, so timers and input keep
// running during the ramp.
void WaitUntil(int64_t deadline) {
    while (Tick() < deadline) PumpWait(deadline);
}

void Team(int n, int flags) { PlaySound("Team" + std::to_string(n), flags); }

}  // namespace

void DisplayFeature(bool blnRamp) {
    auto& f = Fruit();
    auto& m = Mod();
    if (m.Players > kTrailLength) m.Players = kTrailLength;
    if (m.Players < 0) m.Players = 0;
    TracePlayersIfChanged();

    int& shown = f.screen.trailShown;
    // A stale or corrupt count would index imgMan out of range below.
    if (shown < 0 || shown > kTrailLength) shown = 0;  // never index outside the trail
    if (m.Players == shown) {
        // Nothing to animate, but the figures may have been put out with the other
        // lamps (a paid win does that): light exactly the trail again.
        for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = i < shown;
        return;
    }

    const int players = m.Players;
    // Rise. Example: shown=2, players=4 gives figure 2 a short flicker and the Team4 chime, then
    // lights figures 2 and 3 in turn to Team3 and Team4. With blnRamp, each step is 300 ms after
    // the last. Figures from 4 upward stay off.
    if (shown < players) {
        Control& next = f.imgMan[shown];
        next.visible = false;
        if (blnRamp) TimedWait(350);
        next.visible = true;
        Team(players, snd::Async | snd::NoDefault);
        int64_t last = Tick();
        for (int i = shown; i < kTrailLength; ++i) {
            f.imgMan[i].visible = false;
            if (i <= players - 1) {
                Team(i + 1, snd::Async | snd::NoDefault);
                if (blnRamp) {
                    WaitUntil(last + 300);
                    last = Tick();
                }
                f.imgMan[i].visible = true;
            }
        }
    } else {
        // A fall always animates: the figures go out right to left.
        int64_t last = Tick();
        for (int i = kTrailLength - 1; i >= 0; --i) {
            if (i < players - 1) {
                f.imgMan[i].visible = true;
                continue;
            }
            f.imgMan[i].visible = false;
            if (i == 0) {
                Team(1, snd::Sync | snd::NoDefault);
            } else if (i < shown) {
                Team(i + 1, snd::Async | snd::NoDefault);
                WaitUntil(last + 60);
                last = Tick();
            }
        }
    }

    shown = players;
    // A full trail gets its own chime.
    if (players == kTrailLength) Team(15, snd::Async | snd::NoDefault);
    // Whatever the animation left, only the first `players` figures end up lit.
    for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = i < players;
}

void FeatureHoldChance() {
    auto& f = Fruit();
    auto& m = Mod();
    const float r = rnd::RSingle();
    // The trail survives only when r <= 0.6 and there is at least one figure to keep.
    if (r > 0.6f || m.Players <= 0) {
        m.Players = 0;
        TracePlayersIfChanged();
        f.imgFeatureHold->visible = false;
        return;
    }
    // Players is at least 1 here, so the index is never negative; min keeps it inside the trail.
    Control& last = f.imgMan[std::min<int>(m.Players, kTrailLength) - 1];
    for (int k = 0; k < 6; ++k) {
        f.imgFeatureHold->visible = !f.imgFeatureHold->visible;
        last.visible = !last.visible;
        TimedWait(50);
    }
    f.imgFeatureHold->visible = true;
    last.visible = true;
}


}  // namespace vn
