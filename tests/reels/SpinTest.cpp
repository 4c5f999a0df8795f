// Spinning and stopping the reels: targets, arming, stop order, holds, the forced
// wins and the calibration, all on the virtual clock.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

class SpinTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        // The gamble waits for the player; these tests are about the reels.
        M().gameHooks.winGamble = nullptr;
    }

    // Put reel i at rest with strip row `row` on the win line.
    void LineAt(int i, int row) { fruit->ReelOffset[size_t(i)] = ((row - 1 + kStops) % kStops) * kRowPx; }

    int Code(int i) { return fruit->ReelStrip[size_t(i)][size_t(LineRow(i))]; }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : plat.sounds) n += s.name == name;
        return n;
    }

    // A spin with every pass taking exactly 5 virtual ms, so the time to reel 0's stop
    // counts its passes.
    int32_t TimedSpin(bool doWin = false, int16_t allStop = -1, bool free = true) {
        fruit->SpinPacing = 0;
        int32_t t = 0;
        SpinReels(doWin, allStop, free, t, true);
        return t;
    }
};

// Passes reel 0 needs from `offset` to stop on `target` when it must pass it once:
// down to the first arrival, a full turn of 300 passes, and the stopping pass.
int PassesToStop(int offset, int target) {
    const int d = ((offset - target * kRowPx) % kBandPx + kBandPx) % kBandPx;
    return d / 4 + 301;
}

}  // namespace

// With no holds reel 0 turns past its target once and stops at the second arrival.
TEST_F(SpinTest, ReelZeroPassesItsTargetOnceBeforeStopping) {
    struct Case { int offset, target; } cases[] = {
        {480, 5},   // 60 passes to the first arrival
        {240, 0},   // stop 0 is reached at offset 1200
        {480, 10},  // already on its target: a whole turn
        {96, 20},   // comes round the end of the band first
    };
    for (const auto& c : cases) {
        fruit->ReelOffset = {c.offset, 0, 0};
        fruit->ReelTarget = {c.target, 3, 9};
        const int32_t t = TimedSpin();
        EXPECT_EQ(t, 5 * PassesToStop(c.offset, c.target)) << "offset " << c.offset << " target " << c.target;
        EXPECT_EQ(fruit->ReelOffset[0] % kBandPx, c.target * kRowPx % kBandPx);
    }
}

// Every spinning reel comes to rest exactly on its target, with the stops heard in order.
TEST_F(SpinTest, ReelsStopLeftToRightOnTheirTargets) {
    fruit->ReelOffset = {2, 2, 2};  // the start offset, off the 4-px grid
    fruit->ReelTarget = {7, 13, 21};
    TimedSpin();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fruit->ReelOffset[size_t(i)] % kBandPx, fruit->ReelTarget[size_t(i)] * kRowPx);
    std::vector<std::string> stops;
    std::vector<int64_t> times;
    for (const auto& s : plat.sounds)
        if (s.name.rfind("Stop", 0) == 0) {
            stops.push_back(s.name);
            times.push_back(s.t);
        }
    EXPECT_EQ(stops, (std::vector<std::string>{"Stop1", "Stop2", "Stop3"}));
    EXPECT_LT(times[0], times[1]);
    EXPECT_LT(times[1], times[2]);
    EXPECT_EQ(plat.sounds.front().name, "Spin");
    EXPECT_EQ(plat.sounds.front().flags, snd::Async | snd::NoDefault | snd::Loop);
    EXPECT_EQ(mod.MessageCode, 1);
}

// The stop overshoots by 8 px, falls 8 px short four passes later, and rests after five more.
TEST_F(SpinTest, AStoppedReelSettlesWithABounce) {
    fruit->ReelOffset = {480, 480, 480};
    fruit->ReelTarget = {5, 5, 5};
    fruit->SpinPacing = 0;
    std::vector<int32_t> seen;
    // Sample reel 0 after every pass (each pass waits 5 ms).
    std::function<void(int64_t)> sample = [&](int64_t t) {
        plat.At(t, [&, t] {
            seen.push_back(fruit->ReelOffset[0]);
            if (t < 5 * 400) sample(t + 5);
        });
    };
    sample(5);
    int32_t t = 0;
    SpinReels(false, -1, true, t, false);
    const int stop = PassesToStop(480, 5);  // the pass that stops reel 0
    ASSERT_GT(int(seen.size()), stop + 10);
    EXPECT_EQ(seen[size_t(stop - 1)], 240 - 8);  // past the rest position at once
    EXPECT_EQ(seen[size_t(stop + 3)], 240 + 8);  // short of it four passes later
    EXPECT_EQ(seen[size_t(stop + 8)], 240);      // at rest five passes after that
}

// The three ordinary stops are always pairwise different.
TEST_F(SpinTest, ChosenTargetsArePairwiseDifferent) {
    for (int k = 0; k < 2000; ++k) {
        ChooseTargets();
        const auto& t = fruit->ReelTarget;
        ASSERT_NE(t[0], t[1]);
        ASSERT_NE(t[1], t[2]);
        ASSERT_NE(t[0], t[2]);
        for (int v : t) ASSERT_TRUE(v >= 0 && v <= 24);
    }
}

// Targets are r × 24 rounded half to even: 0 and 24 come up half as often as the rest.
TEST_F(SpinTest, ChosenTargetsFavourNeitherEndOfTheStrip) {
    rnd::Seed(20261212);
    constexpr int kDraws = 96000;
    std::array<std::array<int, 25>, 3> hits{};
    for (int k = 0; k < kDraws; ++k) {
        ChooseTargets();
        for (int i = 0; i < 3; ++i) ++hits[size_t(i)][size_t(fruit->ReelTarget[size_t(i)])];
    }
    // Reel 2 is drawn first and unconditioned: chi-square against 1/48, 1/24 ... 1/24, 1/48.
    double chi = 0;
    for (int v = 0; v <= 24; ++v) {
        const double p = (v == 0 || v == 24) ? 1.0 / 48 : 1.0 / 24;
        const double e = kDraws * p;
        chi += (hits[2][size_t(v)] - e) * (hits[2][size_t(v)] - e) / e;
    }
    EXPECT_LT(chi, 51.2) << "24 degrees of freedom, p = 0.001";
    // On every reel the ends are about half as likely as a middle stop.
    for (int i = 0; i < 3; ++i) {
        double middle = 0;
        for (int v = 1; v <= 23; ++v) middle += hits[size_t(i)][size_t(v)];
        middle /= 23;
        for (int v : {0, 24}) EXPECT_NEAR(hits[size_t(i)][size_t(v)] / middle, 0.5, 0.06) << "reel " << i << " stop " << v;
    }
}

// FindStop puts the first matching row of each strip on the win line.
TEST_F(SpinTest, FindStopAimsAtTheFirstMatchingRow) {
    struct Case { int want; std::array<int32_t, 3> targets; } cases[] = {
        {25, {24, 24, 7}},  // any ball symbol: rows 0, 0 and 8
        {8, {1, 0, 20}},    // Seven, marks ignored: rows 2, 1 and 21
        {0, {0, 2, 0}},     // Cherry: rows 1, 3 and 1
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) FindStop(i, c.want);
        EXPECT_EQ(fruit->ReelTarget, c.targets) << "want " << c.want;
    }
}

// The mixed-bar aim picks reel 2's bar unlike the one reel 1 will show, whatever it is.
TEST_F(SpinTest, MixedBarAimNeverLandsThreeEqualBars) {
    for (int t1 = 0; t1 < kStops; ++t1) {
        fruit->ReelTarget[1] = t1;
        FindStop(2, 50);
        const int row2 = (fruit->ReelTarget[2] + 1) % kStops;
        const int fruit2 = FruitOf(fruit->ReelStrip[2][size_t(row2)]);
        const int fruit1 = FruitOf(fruit->ReelStrip[1][size_t((t1 + 1) % kStops)]);
        EXPECT_TRUE(fruit2 == 6 || fruit2 == 7);
        EXPECT_NE(fruit2, fruit1) << "reel 1 target " << t1;
    }
    // The full decided spin: Bar, Bar, Double Bar.
    fruit->ReelOffset = {0, 0, 0};
    TimedSpin(true, 50);
    EXPECT_EQ((std::array<int, 3>{LineFruit(0), LineFruit(1), LineFruit(2)}), (std::array<int, 3>{6, 6, 7}));
}

// All three held without a jump-down win: nothing moves and nothing spins, but the stake goes.
TEST_F(SpinTest, AllHeldWithoutJumpDownOnlyTakesTheStake) {
    mod.Credit = 100;
    LineAt(0, 6);
    LineAt(1, 6);
    LineAt(2, 6);  // the row above: Double Bar bonus, Lemon man, Cherry man
    ASSERT_FALSE(CheckJumpDownWin());
    const auto before = fruit->ReelOffset;
    fruit->ReelHeld = {true, true, true};
    fruit->SpinPacing = 0;  // wait after every pass, so the one pass is seen
    bool spinning = false;
    plat.When([this] { return mod.MessageCode == 4; }, [&] { spinning = true; });
    int32_t t = 0;
    SpinReels(false, -1, false, t, true);
    EXPECT_TRUE(spinning) << "SPINNING shows while the held reels 'spin'";
    EXPECT_EQ(fruit->ReelOffset, before);
    EXPECT_EQ(mod.Credit, 90);
    EXPECT_EQ(Count("Spin"), 0);
    EXPECT_EQ(t, 0);  // reel 0 was held: no spin time
    EXPECT_EQ(mod.MessageCode, 1);
    EXPECT_EQ(fruit->ReelHeld, (std::array<bool, 3>{false, false, false}));
}

// All three held over a winning row: the reels jump down one row together and the line pays.
TEST_F(SpinTest, AllHeldOverAWinJumpsDownAndPays) {
    mod.Credit = 100;
    // Cherries one row above the line on every reel.
    LineAt(0, 2);
    LineAt(1, 4);
    LineAt(2, 10);
    fruit->ReelHeld = {true, true, true};
    int32_t t = 0;
    SpinReels(false, -1, false, t, true);
    EXPECT_EQ((std::array<int, 3>{LineRow(0), LineRow(1), LineRow(2)}), (std::array<int, 3>{1, 3, 9}));
    EXPECT_EQ(mod.Credit, 90 + 20);
    EXPECT_TRUE(fruit->LineDone);
    ASSERT_EQ(Count("Spin"), 1);
    for (const auto& s : plat.sounds) {
        if (s.name == "Spin") {
            EXPECT_EQ(s.flags, snd::Async | snd::NoDefault);  // not looped
        }
    }
}

// Reel 0 held: reel 1 passes its target once, then reel 2 does after reel 1 stops.
TEST_F(SpinTest, AHeldLeftReelMakesTheOthersTurnOnce) {
    fruit->ReelOffset = {480, 480, 480};
    fruit->ReelTarget = {0, 5, 5};
    fruit->ReelHeld = {true, false, false};
    fruit->SpinPacing = 0;
    int64_t stop2 = -1, stop3 = -1;
    int32_t t = 0;
    SpinReels(false, -1, true, t, true);
    for (const auto& s : plat.sounds) {
        if (s.name == "Stop2") stop2 = s.t;
        if (s.name == "Stop3") stop3 = s.t;
    }
    // Reel 1: 60 passes, a full turn, then the stopping pass. Reel 2 arrives with it
    // the first time (not yet armed) and needs one more full turn.
    EXPECT_EQ(stop2, 5 * (361 - 1));
    EXPECT_EQ(stop3, 5 * (661 - 1));
    EXPECT_EQ(fruit->ReelOffset[0], 480);
    EXPECT_EQ(Count("Stop1"), 0);
}

// The third spin in a row with two reels held lands three of the rightmost held fruit.
TEST_F(SpinTest, ThirdConsecutiveSpinWithTwoHoldsWins) {
    LineAt(0, 1);  // Cherry
    LineAt(1, 3);  // Cherry
    LineAt(2, 4);  // Plum
    for (int spin = 1; spin <= 3; ++spin) {
        fruit->ReelTarget[2] = 3;  // Plum again, unless the spin is forced
        fruit->ReelHeld = {true, true, false};
        int32_t t = 0;
        SpinReels(false, -1, true, t, false);
        if (spin < 3) {
            EXPECT_EQ(mod.HoldSpinCount, spin);
            EXPECT_EQ(LineFruit(2), 1);
        }
    }
    EXPECT_EQ(mod.HoldSpinCount, 0);
    EXPECT_EQ(LineFruit(2), 0);
    EXPECT_TRUE(EvaluateLine(true, true, false, false));
}

// A spin with fewer than two holds breaks the run of held spins.
TEST_F(SpinTest, ASpinWithOneHoldClearsTheHeldSpinCount) {
    mod.HoldSpinCount = 2;
    fruit->ReelHeld = {true, false, false};
    fruit->ReelTarget = {0, 4, 9};
    int32_t t = 0;
    SpinReels(false, -1, true, t, false);
    EXPECT_EQ(mod.HoldSpinCount, 0);
}

// A ball symbol nudged on earlier forces the feature on the next spin with holds offered.
TEST_F(SpinTest, ForcedBallCodeStopsEveryReelOnABall) {
    fruit->ForcedCode = 20;
    mod.HoldsOffered = true;
    fruit->ReelTarget = {3, 9, 14};
    TimedSpin();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsBallSymbol(Code(i))) << "reel " << i;
    EXPECT_EQ(fruit->ReelTarget, (std::array<int32_t, 3>{24, 24, 7}));
    EXPECT_EQ(fruit->ForcedCode, -1);
    EXPECT_FALSE(mod.HoldsOffered);
}

// The forced symbol is a promise for the very next spin only: a spin without holds on
// offer uses it up, and holds offered later bring no forced win.
TEST_F(SpinTest, ForcedCodeIsUsedUpByTheNextSpinWithOrWithoutHolds) {
    fruit->ForcedCode = 12;
    fruit->ReelTarget = {3, 9, 14};
    TimedSpin();
    EXPECT_EQ(fruit->ForcedCode, -1);
    EXPECT_EQ(fruit->ReelTarget, (std::array<int32_t, 3>{3, 9, 14}));
    mod.HoldsOffered = true;
    TimedSpin();
    EXPECT_EQ(fruit->ReelTarget, (std::array<int32_t, 3>{3, 9, 14})) << "no win forced any more";
    EXPECT_FALSE(mod.HoldsOffered);
}

// With holds offered before the next spin, that spin lands the forced fruit.
TEST_F(SpinTest, ForcedCodeLandsOnTheNextSpinWhenHoldsAreOffered) {
    fruit->ForcedCode = 12;
    fruit->ReelTarget = {3, 9, 14};
    mod.HoldsOffered = true;
    TimedSpin();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LineFruit(i), 3) << "Orange on reel " << i;
    EXPECT_EQ(fruit->ForcedCode, -1);
}

// A paid spin takes 10p; the meter clamps at 0 when less is left.
TEST_F(SpinTest, StakeIsTakenUnlessTheSpinIsFree) {
    struct Case { int32_t credit; bool free; int32_t after; } cases[] = {
        {200, false, 190}, {5, false, 0}, {200, true, 200}};
    for (const auto& c : cases) {
        mod.Credit = c.credit;
        fruit->ReelTarget = {1, 2, 3};
        int32_t t = 0;
        SpinReels(false, -1, c.free, t, false);
        EXPECT_EQ(mod.Credit, c.after);
    }
}

// A stop outside the strip (a damaged saved game) is taken round the strip: the spin
// still ends, on the same place, instead of turning for ever.
TEST_F(SpinTest, AStopOutsideTheStripIsTakenRoundIt) {
    plat.StopAt(10 * 60 * 1000);
    struct Case { int32_t target; int32_t rest; } cases[] = {
        {25, 0},      // offset 1200: the same place as stop 0
        {30, 5 * kRowPx},
        {-3, 22 * kRowPx},
    };
    for (const auto& c : cases) {
        fruit->ReelOffset = {480, 480, 480};
        fruit->ReelTarget = {c.target, c.target, c.target};
        EXPECT_TRUE(Run([&] { TimedSpin(); })) << c.target;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fruit->ReelOffset[size_t(i)] % kBandPx, c.rest) << c.target;
    }
}

// The calibration settles the pacing so that reel 0 stops 1.45 to 3.2 s after the start.
TEST_F(SpinTest, CalibrationSettlesThePacing) {
    fruit->ReelOffset = {2, 2, 2};
    fruit->ReelTarget = {2, 2, 2};
    CalibrationCount() = 0;
    CalibrateSpin();
    EXPECT_GE(CalibrationCount(), 2);
    EXPECT_LE(CalibrationCount(), 4);
    fruit->ReelTarget = {12, 3, 20};
    int32_t t = 0;
    SpinReels(false, -1, true, t, false);
    EXPECT_GE(t, 1450);
    EXPECT_LE(t, 3200);
    // A later calibration (after a restart) makes one spin.
    const int16_t n = CalibrationCount();
    CalibrateSpin();
    EXPECT_EQ(CalibrationCount(), n + 1);
}

}  // namespace vn::test
