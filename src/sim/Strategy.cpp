// The players. Every strategy is one row of answers, one per decision point, so how
// a player behaves can be read in one place.
#include <algorithm>

#include "core/State.h"
#include "reels/Reels.h"
#include "sim/Sim.h"

namespace vn::sim {

namespace {

Press Now(int k) { return {k, 0}; }
Press Nothing() { return {}; }

// --- answers shared by several players ---

Press InsertCoin(View&) { return Now(key::Enter); }
Press SpinNow(View&) { return Now(key::Space); }
Press Collect(View&) { return Now(key::Enter); }
// Cancel leaves the nudge gamble with the nudges it stands on.
Press KeepNudges(View&) { return Now(key::Esc); }
Press SpaceAtOnce(View&) { return Now(key::Space); }

// A skilled stop: Space while the light stands on the top lamp.
Press StopOnTop(View& v) { return v.m.Nudges == 4 ? Now(key::Space) : Nothing(); }

// Nudges cannot be declined; this player spends them on the first reel, unthinking.
Press NudgeFirstReel(View&) { return Now(key::D1); }

// The highest lit nudge win (Enter takes it); a flashing lamp that is dark just now
// is waited for; without one, the first reel.
Press TakeNudgeWin(View& v) {
    bool armed = false;
    for (int k = 0; k <= 10; ++k) {
        if (v.f.imgLitWin[k].visible) return Now(key::Enter);
        if (v.f.imgLitWin[k].enabled && v.f.lblWin[k].enabled) armed = true;
    }
    return armed ? Nothing() : Now(key::D1);
}

// Hold the two reels that show the same fruit on the line, then spin.
Press HoldPairs(View& v, bool always) {
    std::array<bool, 3> want{};
    const int a = LineFruit(0), b = LineFruit(1), c = LineFruit(2);
    if (a == b) want[0] = want[1] = true;
    if (b == c) want[1] = want[2] = true;
    if (a == c) want[0] = want[2] = true;
    if (always && !(want[0] || want[1] || want[2])) want[0] = true;
    for (int i = 0; i < kReels; ++i)
        if (want[size_t(i)] && !v.f.ReelHeld[size_t(i)]) return Now(key::D1 + i);
    return Now(key::Space);
}
Press SensibleHolds(View& v) { return HoldPairs(v, false); }
Press TakeHolds(View& v) { return HoldPairs(v, true); }

// Space once, at a moment a person could not time, then take what stands.
Press GambleOnceThenCollect(View& v) {
    return v.spacesThisOffer == 0 ? Press{key::Space, v.RandomDelay(400)} : Now(key::Enter);
}
Press GambleNudgesOnce(View& v) {
    return v.spacesThisOffer == 0 ? Press{key::Space, v.RandomDelay(400)} : Now(key::Esc);
}

// --- the restless player: uniform over the legal inputs, after a whim of a delay ---

Press Pick(View& v, std::initializer_list<int> keys) {
    const int n = int(keys.size());
    const int k = *(keys.begin() + int(v.dice() % uint64_t(n)));
    return {k, v.RandomDelay(500)};
}
Press RandomHolds(View& v) {
    int keys[4];
    int n = 0;
    for (int i = 0; i < kReels; ++i)
        if (!v.f.ReelHeld[size_t(i)]) keys[n++] = key::D1 + i;
    keys[n++] = key::Space;
    return {keys[v.dice() % uint64_t(n)], v.RandomDelay(500)};
}
Press RandomNudges(View& v) {
    bool lit = false;
    for (int k = 0; k <= 10; ++k) lit = lit || v.f.imgLitWin[k].visible;
    return lit ? Pick(v, {key::Enter, key::D1, key::D2, key::D3}) : Pick(v, {key::D1, key::D2, key::D3});
}
Press RandomGamble(View& v) { return Pick(v, {key::Space, key::Enter}); }
Press RandomNudgeGamble(View& v) { return Pick(v, {key::Space, key::Esc}); }
Press RandomSpace(View& v) { return Pick(v, {key::Space}); }
Press RandomCoin(View& v) { return Pick(v, {key::Enter}); }

// Order of the answers: Coin, Start, HoldOffer, Nudges, WinGamble, NudgeGamble,
// NudgeSkill, BonusSelection, BoardOffer, Match.
std::vector<Strategy> MakeStrategies() {
    return {
    {"passive", "never holds, gambles or takes an offer it can decline; spends nudges on reel 1",
     {InsertCoin, SpinNow, SpinNow, NudgeFirstReel, Collect, KeepNudges, SpaceAtOnce, SpaceAtOnce, SpaceAtOnce,
      SpaceAtOnce}},
    {"sensible", "holds pairs, takes the highest lit nudge win, collects gambles, stops the skill on top",
     {InsertCoin, SpinNow, SensibleHolds, TakeNudgeWin, Collect, KeepNudges, StopOnTop, SpaceAtOnce, SpaceAtOnce,
      SpaceAtOnce}},
    {"gambler", "gambles every win and every nudge award once, takes every hold offer",
     {InsertCoin, SpinNow, TakeHolds, TakeNudgeWin, GambleOnceThenCollect, GambleNudgesOnce, StopOnTop, SpaceAtOnce,
      SpaceAtOnce, SpaceAtOnce}},
    {"random", "uniform over the legal inputs at every decision, after a random delay",
     {RandomCoin, RandomSpace, RandomHolds, RandomNudges, RandomGamble, RandomNudgeGamble, RandomSpace, RandomSpace,
      RandomSpace, RandomSpace}},
    };
}

}  // namespace

const char* DecisionName(Decision d) {
    static const char* kNames[kDecisions] = {"coin",      "start",        "hold offer",  "nudges",
                                             "win gamble", "nudge gamble", "nudge skill", "bonus selection",
                                             "board offer", "match"};
    return kNames[int(d)];
}

// Made on first use, so players named from other files' static set-up find it.
const std::vector<Strategy>& Strategies() {
    static const std::vector<Strategy> all = MakeStrategies();
    return all;
}

const Strategy* FindStrategy(const std::string& name) {
    for (const Strategy& s : Strategies())
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace vn::sim
