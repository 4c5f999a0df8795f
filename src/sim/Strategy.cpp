// The players. Every strategy is one row of answers, one per decision point, so how
// a player behaves can be read in one place.
#include <algorithm>

#include <cstring>

#include "core/State.h"
#include "feature/FeatureBoard.h"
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
    // A lamp that does not come on within two seconds is not coming.
    return armed && v.waitedMs < 2000 ? Nothing() : Now(key::D1);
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

// --- bonus games ---

bool Running(const View& v, const char* name) { return std::strcmp(v.bonus, name) == 0; }

// Space when the light stands where it pays most: the whole trail (the feature) for
// the signings, the top rung for the skill win, the flashing lamp of the win shots as
// it comes on; a light no player can aim (the random win's, the stop win's reel) is
// stopped at once.
Press AimedStop(View& v) {
    if (Running(v, "SKILLSIGNING") || Running(v, "CHOOSETEAM"))
        return v.f.imgMan[kTrailLength - 1].visible ? Now(key::Space) : Nothing();
    if (Running(v, "SKILLWIN")) return v.f.imgLitWin[10].visible ? Now(key::Space) : Nothing();
    if (Running(v, "WINSHOTS")) {
        int lit = 0;
        for (int k = 1; k <= 10; ++k) lit += v.f.imgLitWin[k].visible ? 1 : 0;
        // The memory holds the lamps lit at the last look, plus one so 0 means none yet.
        const bool cameOn = *v.memo != 0 && lit > *v.memo - 1;
        *v.memo = lit + 1;
        return cameOn ? Now(key::Space) : Nothing();
    }
    return Now(key::Space);
}
// The bonus selection stopped on a pick worth the wait: the feature or a random win
// (the selection stops by itself after fifty turns on whatever it shows).
Press AimedPick(View& v) {
    const std::string& p = v.f.picScreen->picture;
    return p == "FEATURE1" || p == "RANDOMWIN1" ? Now(key::Space) : Nothing();
}
// Space at a moment chosen by nobody: somewhere in the next second.
Press StopWhenever(View& v) { return {key::Space, v.RandomDelay(1000)}; }

// The hold button of the first reel not held yet: pick a reel, or hold the stepper.
Press HoldFirstFree(View& v) {
    for (int i = 0; i < kReels; ++i)
        if (!v.f.ReelHeld[size_t(i)]) return Now(ClickHold(i));
    return Nothing();
}

// The secret bonus's code, pressed in order: each player knows one.
Press Code(View& v, const int (&code)[3]) { return Now(ClickHold(code[v.pressesThisOffer % 3] - 1)); }
Press LeftThreeTimes(View& v) { return Code(v, {1, 1, 1}); }  // any code: a bonus signing
Press WinShotsCode(View& v) { return Code(v, {1, 2, 3}); }
// Every code the player has heard of, one chosen afresh for each secret bonus: the
// win shots, the skill win, nudges, the feature.
Press AnyKnownCode(View& v) {
    static constexpr int kCodes[4][3] = {{1, 2, 3}, {2, 3, 1}, {1, 2, 1}, {2, 1, 3}};
    if (*v.memo == 0) *v.memo = 1 + int(v.dice() % 4);
    return Code(v, kCodes[*v.memo - 1]);
}

// --- the feature board ---

// Space rolls the dice on, whatever the square offers.
Press RollOn(View&) { return Now(key::Space); }

// Enter takes what the ball's square offers: the pot on a cash square, the nudge win
// on a nudge square, the team on a sell-players square. `pot` and `team` are the
// least worth taking.
Press TakeSquare(View& v, int32_t pot, int team) {
    if (!v.board) return Now(key::Space);
    const int s = v.board->BallSquare;
    switch (BoardSquares()[size_t(s)].group) {
        case SquareGroup::Cash:
            if (v.m.FeatureCash >= pot && v.m.FeatureCash > 0) return Now(key::Enter);
            break;
        case SquareGroup::Nudge:
            if (v.board->NudgeWinOffer != 0) return Now(key::Enter);
            break;
        default:
            if ((s == 8 || s == 31) && v.m.Players >= team && v.m.Players > 0) return Now(key::Enter);
            break;
    }
    return Now(key::Space);
}
Press TakeGoodSquares(View& v) { return TakeSquare(v, 100, 5); }
Press TakeEverySquare(View& v) { return TakeSquare(v, 1, 1); }
// A side game on offer (the match, training ...): Enter plays it, once; back on the
// same square after it (or if the square would not take it) Space rolls on.
Press PlayIt(View& v) { return Now(v.pressesThisOffer == 0 ? key::Enter : key::Space); }
// Training and the sponsors give up the pot, and the transfers risk it: worth it while
// the pot is under the pound this player would collect.
Press PlayUnlessPotIsGood(View& v) { return v.m.FeatureCash < 100 ? PlayIt(v) : Now(key::Space); }

// Whatever else waits on the board (a light, the arrow walk, a panel gamble, the
// match's dice) gets its Space after a moment.
Press ChaseQuick(View& v) { return {key::Space, v.RandomDelay(200)}; }
Press ChaseSlow(View& v) { return {key::Space, v.RandomDelay(600)}; }

// Nudges left on the meter with no offer to spend them (a spin a bonus started at
// once took over the offer): the nudge buttons are dark and Start is lit, so after
// a moment's puzzlement a person presses Start.
Press SpinOnAfterAWhile(View&) { return {key::Space, 2000}; }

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
Press RandomReels(View& v) {
    int keys[3];
    int n = 0;
    for (int i = 0; i < kReels; ++i)
        if (!v.f.ReelHeld[size_t(i)]) keys[n++] = ClickHold(i);
    if (!n) return Nothing();
    return {keys[v.dice() % uint64_t(n)], v.RandomDelay(500)};
}
Press RandomCode(View& v) { return Pick(v, {ClickHold(0), ClickHold(1), ClickHold(2)}); }
Press RandomBoard(View& v) { return v.pressesThisOffer < 3 ? Pick(v, {key::Space, key::Enter}) : Now(key::Space); }
// The nudge buttons are dark: only Start does anything.
Press RandomStart(View& v) { return {key::Space, v.RandomDelay(2000)}; }

// One row per player, one answer per decision, in the order of Decision:
//   Coin, Start, HoldOffer, Nudges, WinGamble, NudgeGamble, NudgeSkill,
//   BonusSelection, BonusGame, BonusReels, SecretCode, Repeat,
//   BoardOffer, Match, SideGame, BoardChase, StrandedNudges.
std::vector<Strategy> MakeStrategies() {
    return {
    {"passive",
     "never holds, gambles or takes an offer it can decline; spends nudges on reel 1; stops every light at once; "
     "rolls on across the whole board",
     {InsertCoin, SpinNow, SpinNow, NudgeFirstReel, Collect, KeepNudges, SpaceAtOnce,
      SpaceAtOnce, SpaceAtOnce, HoldFirstFree, LeftThreeTimes, SpaceAtOnce,
      RollOn, RollOn, RollOn, ChaseQuick, SpinOnAfterAWhile}},
    {"sensible",
     "holds pairs, takes the highest lit nudge win, collects gambles, aims the skill stops, takes a pot of 1 pound, "
     "a nudge win or five players on the board, plays the match, and training, the sponsors and the transfers while "
     "its pot is under a pound",
     {InsertCoin, SpinNow, SensibleHolds, TakeNudgeWin, Collect, KeepNudges, StopOnTop,
      AimedPick, AimedStop, HoldFirstFree, WinShotsCode, ChaseQuick,
      TakeGoodSquares, PlayIt, PlayUnlessPotIsGood, ChaseQuick, SpinOnAfterAWhile}},
    {"gambler",
     "gambles every win and every nudge award once, takes every hold offer, stops lights whenever, "
     "keys any secret code it has heard of, takes the first thing the board offers, plays every side game",
     {InsertCoin, SpinNow, TakeHolds, TakeNudgeWin, GambleOnceThenCollect, GambleNudgesOnce, StopOnTop,
      StopWhenever, StopWhenever, HoldFirstFree, AnyKnownCode, StopWhenever,
      TakeEverySquare, PlayIt, PlayIt, ChaseSlow, SpinOnAfterAWhile}},
    {"random", "uniform over the legal inputs at every decision, after a random delay",
     {RandomCoin, RandomSpace, RandomHolds, RandomNudges, RandomGamble, RandomNudgeGamble, RandomSpace,
      RandomSpace, RandomSpace, RandomReels, RandomCode, RandomSpace,
      RandomBoard, RandomBoard, RandomBoard, RandomSpace, RandomStart}},
    };
}

}  // namespace

const char* DecisionName(Decision d) {
    static const char* kNames[kDecisions] = {
        "coin",      "start",      "hold offer",  "nudges",      "win gamble", "nudge gamble",
        "nudge skill", "bonus selection", "bonus game", "bonus reels", "secret code", "repeat gamble",
        "board offer", "match",   "side game",   "board chase", "nudges left standing"};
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
