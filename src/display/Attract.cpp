/*
 * DemoTick runs once per tick of tmrDemo, and all state lives in the current machine's
 * AttractShow. In group mode, each of four lamp groups walks a step counter up and down by one
 * each tick. A group picks a random pattern only when it rests at step 0 going up, and each Show
 * function lights the lamps for the current step and reverses the direction at the pattern's ends.
 * In chase mode, ChaseStep instead moves one light round every group.
 */
#include "display/Attract.h"

#include <initializer_list>
#include <vector>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/State.h"

namespace vn {

AttractShow& Show() { return M().Part<AttractShow>(); }

void ResetAttractShow() { Show() = AttractShow{}; }

namespace {

enum Group { NudgeGroup, TrailGroup, ButtonGroup, LadderGroup };
// Pattern counts passed to rnd::Int. The Show functions handle pattern 0, pattern 1 and a default
// case.
constexpr int kPatterns[4] = {2, 3, 2, 3};
constexpr bool kUsesPolarity[4] = {false, true, true, true};

// Order matters: the button lamps are cancel, the three nudge buttons, collect, then start. The
// running light and the chase index them by that order.
std::vector<Control*> Lamps(Group g) {
    auto& f = Fruit();
    std::vector<Control*> v;
    switch (g) {
        case NudgeGroup: for (int i = 0; i < 5; ++i) v.push_back(&f.imgNudge[i]); break;
        case TrailGroup: for (int i = 0; i < kTrailLength; ++i) v.push_back(&f.imgMan[i]); break;
        case ButtonGroup:
            v = {f.imgCancel, &f.imgNudgeButton[0], &f.imgNudgeButton[1], &f.imgNudgeButton[2], f.imgCollect,
                 f.imgStart};
            break;
        case LadderGroup: for (int i = 0; i <= 10; ++i) v.push_back(&f.imgLitWin[i]); break;
    }
    return v;
}

void Flip(LampGroup& g) { g.descending = !g.descending; }

// Exactly the listed lamps on, the rest off.
void OnlyOn(const std::vector<Control*>& lamps, std::initializer_list<int> on) {
    for (Control* c : lamps) c->visible = false;
    for (int i : on) lamps[size_t(i)]->visible = true;
}

// Lamps whose index passes `lit` show the polarity, the others its inverse.
template <class Pred>
void Split(const std::vector<Control*>& lamps, bool b, Pred lit) {
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i]->visible = lit(int(i)) ? b : !b;
}

void Alternate(const std::vector<Control*>& lamps, bool oddOn) {
    // With oddOn true, lamps 1, 3, 5 and so on light.
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i]->visible = (i % 2 == 1) == oddOn;
}

void ShowNudgeGroup(LampGroup& g) {
    const auto lamps = Lamps(NudgeGroup);
    const int s = g.step;
    // Step 0 is reached only on the way down, here or from the start. Clearing descending lets
    // RunGroups draw a new pattern on the next tick.
    if (s == 0) {
        g.descending = false;
        return;
    }
    if (g.pattern == 0) {
        // Pattern 0: at step 1 all lamps are off, and steps 2 to 6 light lamps 0 to 4. The group
        // then runs back down through the same steps. Pattern 1 keeps lamp 0 lit while stepping
        // through fixed pairs up to 11.
        if (s == 1) OnlyOn(lamps, {});
        else if (s >= 2 && s <= 6) OnlyOn(lamps, {s - 2});
        if (s == 6) g.descending = true;
        return;
    }
    switch (s) {
        case 1: OnlyOn(lamps, {0, 1, 4}); break;
        case 2: OnlyOn(lamps, {0, 2, 3}); break;
        case 3: OnlyOn(lamps, {0}); break;
        case 4: case 8: OnlyOn(lamps, {0, 1}); break;
        case 5: case 9: OnlyOn(lamps, {0, 3}); break;
        case 6: case 10: OnlyOn(lamps, {0, 4}); break;
        case 7: OnlyOn(lamps, {0, 2}); break;
        case 11: OnlyOn(lamps, {0, 2}); g.descending = true; break;
        default: break;
    }
}

void ShowTrailGroup(LampGroup& g) {
    const auto lamps = Lamps(TrailGroup);
    const int s = g.step;
    const bool b = g.polarity;
    switch (g.pattern) {
        case 0:  // growing bar
            if (s == 0) {
                OnlyOn(lamps, {});
                g.descending = false;
            } else if (s >= 1 && s <= 15) {
                Split(lamps, b, [s](int i) { return i < s; });
                if (s == 15) g.descending = true;
            }
            break;
        case 1:  // single light
            // Patterns that flip at -1 go back up to step 0. They draw their next pattern one tick
            // later, when step 0 is met going up.
            if (s == -1 || s == 14) Flip(g);
            else if (s >= 0 && s <= 13) Split(lamps, b, [s](int i) { return i == s; });
            break;
        default:  // alternate
            if (s == -1 || s == 6) Flip(g);
            else if (s >= 0 && s <= 5) Alternate(lamps, s % 2 == 1);
            break;
    }
}

// Running light example: step 9 gives lit 12 - 9 = 3. Steps 0, 7 and 13 match no lamp, so all six
// show the inverse of the polarity.
void ShowButtonGroup(LampGroup& g) {
    const auto lamps = Lamps(ButtonGroup);
    const int s = g.step;
    const bool b = g.polarity;
    if (g.pattern == 0) {  // all blink
        if (s == -1 || s == 4) Flip(g);
        else if (s == 1 || s == 3) OnlyOn(lamps, {0, 1, 2, 3, 4, 5});
        else if (s == 0 || s == 2) OnlyOn(lamps, {});
        return;
    }
    // Running light: out along the row and back.
    if (s == -1 || s == 14) {
        Flip(g);
        return;
    }
    int lit = -1;
    if (s >= 1 && s <= 6) lit = s - 1;
    else if (s >= 8 && s <= 12) lit = 12 - s;
    if (lit >= 0 || s == 0 || s == 7 || s == 13) Split(lamps, b, [lit](int i) { return i == lit; });
}

void ShowLadderGroup(LampGroup& g) {
    const auto lamps = Lamps(LadderGroup);
    const int s = g.step;
    const bool b = g.polarity;
    switch (g.pattern) {
        case 0:  // growing bar
            // The ladder bar runs from step 0 to 11, so it turns at -1 rather than 0. Step 11
            // lights all eleven lamps 0 to 10.
            if (s == -1) {
                OnlyOn(lamps, {});
                g.descending = false;
            } else if (s >= 0 && s <= 11) {
                Split(lamps, b, [s](int i) { return i < s; });
                if (s == 11) g.descending = true;
            }
            break;
        case 1:  // single light
            if (s == -1 || s == 11) Flip(g);
            else if (s >= 0 && s <= 10) Split(lamps, b, [s](int i) { return i == s; });
            break;
        default:  // alternate
            if (s == -1 || s == 6) Flip(g);
            else if (s >= 0 && s <= 5) Alternate(lamps, s % 2 == 1);
            break;
    }
}

void RunGroups(AttractShow& show) {
    for (int i = 0; i < 4; ++i) {
        LampGroup& g = show.groups[size_t(i)];
        // Only a group at rest draws a new pattern. Polarity is drawn together with it, and the
        // nudge group never draws one.
        if (g.step != 0 || g.descending) continue;
        g.pattern = int16_t(rnd::Int(kPatterns[i]));
        if (kUsesPolarity[i]) g.polarity = rnd::Int(2) == 1;
    }
    // Every step advances before any group draws, so the Show functions see the new step.
    for (LampGroup& g : show.groups) g.step = int16_t(g.step + (g.descending ? -1 : 1));
    ShowNudgeGroup(show.groups[NudgeGroup]);
    ShowTrailGroup(show.groups[TrailGroup]);
    ShowButtonGroup(show.groups[ButtonGroup]);
    ShowLadderGroup(show.groups[LadderGroup]);
}

// One light round the cabinet: up the ladder, right to left along the trail, down the
// nudge lamps, then left to right along the buttons.
void ChaseStep(AttractShow& show) {
    auto& f = Fruit();
    // Example: step 20 lights trail lamp 25 - 20 = 5. Step 12 puts out ladder lamp 10 and starts
    // the trail at lamp 13.
    const int s = ++show.ChaseStep;
    const auto ladder = Lamps(LadderGroup), trail = Lamps(TrailGroup), nudge = Lamps(NudgeGroup);
    const auto buttons = Lamps(ButtonGroup);
    if (s <= 11) {
        OnlyOn(trail, {});
        OnlyOn(nudge, {});
        OnlyOn(ladder, {s - 1});
    } else if (s <= 25) {
        ladder[10]->visible = false;
        OnlyOn(trail, {25 - s});
        // DemoTick lights the logo before each chase step, so it is dark only during steps 25 and
        // 26.
        if (s == 25) f.imgLogo->visible = false;
    } else if (s == 26) {
        trail[0]->visible = false;
        f.imgLogo->visible = false;
        OnlyOn(nudge, {4});
    } else if (s <= 30) {
        OnlyOn(nudge, {30 - s});
    } else if (s <= 36) {
        // 31: cancel, 32..34: the holds, 35: collect, 36: start.
        const int k = s - 31;
        if (k == 0) nudge[0]->visible = false;
        else buttons[size_t(k - 1)]->visible = false;
        buttons[size_t(k)]->visible = true;
    } else {
        buttons[5]->visible = false;
        // A coin flip either ends chase mode or runs another round.
        show.ChaseStep = 0;
        if (rnd::Int(2) == 0) {
            show.ChaseMode = false;
            show.ShowTicks = 0;
            show.ChaseNext = 0;
        }
    }
}

}  // namespace

void DemoTick() {
    auto& f = Fruit();
    AttractShow& show = Show();
    // In chase mode the logo stays lit. Otherwise it toggles every tick, which makes it blink.
    if (show.ChaseMode) f.imgLogo->visible = true;
    else f.imgLogo->visible = !f.imgLogo->visible;

    ++show.ShowTicks;
    // Only group mode counts towards 50 ticks. That tick keeps the old mode, and the following
    // ticks apply ChaseNext. The interval is set again every tick, and on the running timer this
    // restarts its period from now.
    if (show.ShowTicks >= 50 && !show.ChaseMode) {
        show.ChaseNext = int16_t(rnd::Int(2));
        show.ShowTicks = 0;
    } else {
        show.ChaseMode = show.ChaseNext == 1;
        f.tmrDemo.SetInterval(show.ChaseNext == 1 ? 40 : 150);
    }
    if (show.ChaseMode) ChaseStep(show);
    else RunGroups(show);
}

}  // namespace vn
