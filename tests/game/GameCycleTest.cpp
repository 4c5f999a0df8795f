// The game cycle end to end on the virtual clock: coins, paid spins, holds, Reset,
// and the buttons that only record the player's requests.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "game/GameCycle.h"
#include "game/Trail.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

// Stops that put Lemon, Seven and Plum on the line: a plain losing line.
constexpr std::array<int32_t, 3> kLosingStops = {5, 0, 3};

class GameCycleTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        // A run that goes astray ends here instead of playing on for ever.
        plat.StopAt(30 * 60 * 1000);
    }

    bool InCoinWait() const { return fruit->lblInsertCoins->enabled && fruit->lblInsertCoins->visible; }
    bool ReadyToStart() const {
        return fruit->lblStart->enabled && !fruit->GameBusy && fruit->tmrFlashButtons.tag != "1" &&
               !fruit->StartPressed;
    }

    // Queue the draws of one losing game after its spin: the next targets (the same
    // losing stops), the trail is dropped, no secret bonus, no nudges, no holds.
    static void ForceLosingGame() {
        rnd::Force({3.0 / 24, 0.0 / 24, 5.0 / 24, 0.9, 0.5, 0.9, 0.9});
    }

    // Insert a coin as soon as the machine waits for one.
    void CoinWhenWaiting() {
        plat.When([this] { return InCoinWait() && mod.Credit <= 0; }, [this] {
            fruit->ReelTarget = kLosingStops;
            plat.DeliverDown(*fruit, "lblInsertCoins", MouseButton::Left);
            plat.DeliverUp(*fruit, "lblInsertCoins", MouseButton::Left);
        });
    }

    // Press Space every time the machine is ready, up to `limit` games.
    void KeepPlaying(int limit, const std::function<void()>& before = nullptr) {
        plat.When([this, limit, before] { return ReadyToStart() && mod.Credit > 0 && starts < limit; },
                  [this, limit, before] {
                      ++starts;
                      creditsAtStart.push_back(mod.Credit);
                      if (before) before();
                      ForceLosingGame();
                      plat.DeliverKey(*fruit, key::Space);
                      KeepPlaying(limit, before);
                  });
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : plat.sounds) n += s.name == name;
        return n;
    }

    std::vector<uint32_t> Meter() const { return fruit->pic7SegDisplayG->surface->Pixels(); }

    int starts = 0;
    std::vector<int32_t> creditsAtStart;
};

}  // namespace

// One coin gives 200p and twenty losing paid spins; then the machine waits for a coin.
TEST_F(GameCycleTest, OneCoinPlaysTwentyLosingSpins) {
    CoinWhenWaiting();
    KeepPlaying(100);
    plat.StopWhen([this] { return starts > 0 && InCoinWait() && mod.Credit == 0; });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(starts, 20);
    std::vector<int32_t> expected;
    for (int32_t c = 200; c > 0; c -= 10) expected.push_back(c);
    EXPECT_EQ(creditsAtStart, expected);
    EXPECT_EQ(Count("Insert Coin"), 1);
    EXPECT_EQ(Count("Spin"), 2 * 20);  // started, then restarted after the aim
    EXPECT_EQ(Count("Stop1"), 20);
    EXPECT_EQ(mod.Players, 0);
}

// One losing game in a hundred ends with the secret bonus: when the draw after the
// game comes out 1 the panel asks for the code on the hold buttons.
TEST_F(GameCycleTest, ALosingGameCanEndWithTheSecretBonus) {
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [this] {
        // Next targets, the trail dropped, then the one-in-a-hundred draw.
        rnd::Force({3.0 / 24, 0.0 / 24, 5.0 / 24, 0.9, 0.015});
        plat.DeliverKey(*fruit, key::Space);
    });
    plat.StopWhen([this] { return mod.MessageCode == 25 && fruit->lblHold[0].enabled && fruit->lblHold[0].visible; });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(mod.MessageCode, 25);
    EXPECT_EQ(mod.Credit, 190);
}

// The code is keyed on the hold buttons, which nudge while nudges are on offer: with
// nudges just given (here by a stand-in for the bonus that gives them) the secret
// bonus's chance passes and the nudges are offered; the machine does not wait for a
// code that cannot be entered.
TEST_F(GameCycleTest, NoSecretBonusWhileNudgesAreOnOffer) {
    int secrets = 0;
    M().gameHooks.secretBonus = [&] { ++secrets; };
    M().gameHooks.featureHoldChance = [this] {
        mod.Nudges = 3;
        fruit->NudgeMode = true;
    };
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [this] {
        // The next targets, then the one-in-a-hundred draw (the stand-in draws nothing).
        rnd::Force({3.0 / 24, 0.0 / 24, 5.0 / 24, 0.015});
        ++starts;
        plat.DeliverKey(*fruit, key::Space);
    });
    plat.StopWhen([this] { return starts == 1 && !fruit->GameBusy && fruit->NudgeMode; });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(secrets, 0);
    EXPECT_TRUE(M().random.forced.empty());
}

// A bonus that spins at once has asked for the next spin already: no nudges are
// given before it, or they would stand on the meter with no offer to spend them.
TEST_F(GameCycleTest, NoNudgesBeforeASpinABonusAskedFor) {
    int awards = 0;
    M().gameHooks.awardNudges = [&] { ++awards; };
    M().gameHooks.featureHoldChance = [this] { fruit->StartPressed = true; };  // as RESPIN leaves it
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [this] {
        // The next targets, no secret bonus, then a nudge draw that would give nudges.
        rnd::Force({3.0 / 24, 0.0 / 24, 5.0 / 24, 0.5, 0.05});
        ++starts;
        plat.DeliverKey(*fruit, key::Space);
    });
    plat.StopWhen([this] { return starts == 1 && Count("Stop1") == 2; });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(awards, 0);
    EXPECT_EQ(mod.Nudges, 0);
}

// With 5p left a spin is still allowed; the meter then shows £0.00.
TEST_F(GameCycleTest, FivePenceStillSpinsAndTheMeterShowsZero) {
    CoinWhenWaiting();
    KeepPlaying(1, [this] { mod.Credit = 5; });
    plat.StopWhen([this] { return starts == 1 && InCoinWait(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(mod.Credit, 0);
    EXPECT_EQ(Count("Stop1"), 1);
    const auto shown = Meter();
    int32_t zero = 0;
    DisplayCash(zero, false);
    EXPECT_EQ(Meter(), shown) << "the meter shows what £0.00 looks like";
    int32_t five = 5;
    DisplayCash(five, false);
    EXPECT_NE(Meter(), shown);
}

// Reset restarts the machine: £0.00, an empty trail, no nudges (and the trace says
// so), and a single calibration spin.
TEST_F(GameCycleTest, ResetRestartsWithOneCalibrationSpin) {
    const std::string path = testing::TempDir() + "reset-trace.jsonl";
    std::remove(path.c_str());
    trace::Init(path);
    int16_t calibrations = -1;
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [&] {
        calibrations = CalibrationCount();
        mod.Players = 5;
        mod.Nudges = 2;
        MenuAction("mnuReset");
    });
    plat.StopWhen([&] { return calibrations >= 0 && InCoinWait(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    trace::Close();
    EXPECT_EQ(mod.Nudges, 0);
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find(R"("ev":"nudges","value":0)"), std::string::npos);
    EXPECT_GE(calibrations, 2);
    EXPECT_EQ(CalibrationCount(), calibrations + 1);
    EXPECT_EQ(mod.Credit, 0);
    EXPECT_EQ(mod.Players, 0);
    EXPECT_EQ(mod.TakenNudgeWin, -1);
    EXPECT_FALSE(mod.ResetRequested);
    // A fresh machine has no rung and no collect armed.
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(fruit->imgLitWin[k].enabled);
    EXPECT_FALSE(fruit->imgCollect->enabled);
    const auto shown = Meter();
    int32_t zero = 0;
    DisplayCash(zero, false);
    EXPECT_EQ(Meter(), shown);
}

// Holds taken before a reset do not survive it: the calibration spin must not jump
// down onto a win and pay it into the fresh machine.
TEST_F(GameCycleTest, ResetDropsHoldsTaken) {
    M().gameHooks.winGamble = nullptr;
    bool reset = false;
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [&] {
        // Cherries one row above the line, all three reels held.
        fruit->ReelOffset = {48, 144, 432};
        HoldOffer(true);
        for (int i = 0; i < 3; ++i) HoldClick(i);
        reset = true;
        MenuAction("mnuReset");
    });
    plat.StopWhen([&] { return reset && InCoinWait(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(mod.Credit, 0);
    EXPECT_EQ(Count("Spin"), 0) << "no jump-down";
}

// Holds offered (test key H) are taken with the keys 1 and 3; the held reels stay put
// while the middle one spins, and the stake is still taken.
TEST_F(GameCycleTest, HoldOfferTakenHoldsTheReels) {
    mod.TestMode = true;
    std::array<int32_t, 3> before{};
    bool offered = false;
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [&] {
        plat.DeliverKey(*fruit, 'H');
        offered = mod.HoldsOffered && fruit->lblHold[0].enabled && fruit->lblHold[0].visible &&
                  fruit->lblCancel->enabled && mod.MessageCode == 5;
        plat.DeliverKey(*fruit, '1');
        plat.DeliverKey(*fruit, '3');
        plat.DeliverKey(*fruit, '3');  // a second press on a held reel changes nothing
        before = fruit->ReelOffset;
        fruit->ReelTarget = {before[0] / kRowPx, (before[1] / kRowPx + 7) % kStops, before[2] / kRowPx};
        ForceLosingGame();
        ++starts;
        plat.DeliverKey(*fruit, key::Space);
    });
    // Stop at the first wait after the spin, whatever the line then brings.
    plat.StopWhen([&] { return starts == 1 && Count("Stop2") == 1 && !fruit->ReelHeld[0] && !fruit->ReelHeld[2]; });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_TRUE(offered);
    EXPECT_EQ(fruit->ReelOffset[0], before[0]);
    EXPECT_EQ(fruit->ReelOffset[2], before[2]);
    EXPECT_NE(fruit->ReelOffset[1], before[1]);
    EXPECT_EQ(mod.Credit, 190);
    EXPECT_EQ(Count("Stop1"), 0);
    EXPECT_EQ(Count("Stop3"), 0);
    EXPECT_FALSE(mod.HoldsOffered);
    EXPECT_EQ(fruit->ReelHeld, (std::array<bool, 3>{false, false, false}));
}

// The first Start after a game was loaded spins, paid, to the stops that were saved;
// the next game's stops are drawn afresh after it.
TEST_F(GameCycleTest, FirstStartAfterALoadSpinsToTheSavedStops) {
    CoinWhenWaiting();
    KeepPlaying(1, [this] {
        fruit->GameLoaded = true;
        fruit->LoadedTarget = {10, 4, 17};  // Orange/man, Lemon/man, Lemon: no prize
        fruit->ReelTarget = {1, 2, 3};      // the rows the load put back: not these
    });
    plat.StopWhen([this] { return starts == 1 && Count("Stop3") == 1 && ReadyToStart(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_FALSE(fruit->GameLoaded);
    EXPECT_EQ((std::array<int, 3>{LineRow(0), LineRow(1), LineRow(2)}), (std::array<int, 3>{11, 5, 18}));
    EXPECT_EQ(mod.Credit, 190);
    EXPECT_EQ(fruit->ReelTarget, kLosingStops);
}

// A winning game lights its rung, counts the prize up on the meter and plays on.
TEST_F(GameCycleTest, AWinningGamePaysItsPrize) {
    M().gameHooks.winGamble = nullptr;  // no gamble: the prize is paid as it stands
    CoinWhenWaiting();
    bool rungLit = false;
    plat.When([this] { return fruit->imgLitWin[1].enabled && fruit->tmrFlashWin.Enabled(); },
              [&] { rungLit = true; });
    KeepPlaying(1, [this] { fruit->ReelTarget = {0, 2, 8}; });  // Cherry, Cherry, Cherry
    plat.StopWhen([this] { return starts == 1 && ReadyToStart() && !fruit->StartPressed; });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_TRUE(rungLit);
    EXPECT_EQ(mod.Credit, 190 + 20);
    EXPECT_EQ(Count("Stop3"), 1);
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(fruit->imgLitWin[k].enabled);
}

// The third held spin in a row is forced; when the held fruits differ it cannot win,
// and nudges are awarded instead.
TEST_F(GameCycleTest, AForcedHeldSpinThatMissesAwardsNudges) {
    mod.TestMode = true;
    int awards = 0;
    M().gameHooks.awardNudges = [&] {
        ++awards;
        fruit->NudgeMode = true;  // as the award leaves it: the game ends with nudges on offer
    };
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [&] {
        plat.DeliverKey(*fruit, 'H');
        // Lemon and Plum held: no pair to complete.
        fruit->ReelOffset[0] = 5 * kRowPx;
        fruit->ReelOffset[1] = 9 * kRowPx;
        plat.DeliverKey(*fruit, '1');
        plat.DeliverKey(*fruit, '2');
        mod.HoldSpinCount = 2;
        ++starts;
        plat.DeliverKey(*fruit, key::Space);
    });
    plat.StopWhen([&] { return starts == 1 && Count("Stop3") == 1 && ReadyToStart(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(LineFruit(2), LineFruit(1)) << "reel 2 aimed at the rightmost held fruit";
    EXPECT_EQ(awards, 1);
    EXPECT_EQ(mod.HoldSpinCount, 0);
}

// Cancel drops the holds taken and jolts the reels; the offer itself stands.
TEST_F(GameCycleTest, CancelDropsTheHolds) {
    HoldOffer(true);
    HoldClick(0);
    HoldClick(1);
    ASSERT_EQ(fruit->ReelHeld, (std::array<bool, 3>{true, true, false}));
    const int64_t t0 = Tick();
    CancelClick();
    EXPECT_EQ(fruit->ReelHeld, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(fruit->lblCancel->enabled);
    EXPECT_TRUE(fruit->CancelPressed);
    EXPECT_GE(Tick() - t0, 75);  // the jolt
    EXPECT_TRUE(mod.HoldsOffered);
    EXPECT_TRUE(fruit->lblHold[2].enabled);
}

// Only the left button presses Cancel down: a right press opens the menu, which takes
// the release, and the pressed mark would stay behind.
TEST_F(GameCycleTest, RightPressOnCancelLeavesItUnpressed) {
    fruit->lblCancel->enabled = true;
    plat.DeliverDown(*fruit, "lblCancel", MouseButton::Right);
    EXPECT_EQ(fruit->imgCancel->tag, "");
    EXPECT_EQ(plat.menus.size(), 1u);
    plat.DeliverDown(*fruit, "lblCancel", MouseButton::Left);
    EXPECT_EQ(fruit->imgCancel->tag, "1");
    EXPECT_TRUE(fruit->imgCancel->visible);
    plat.DeliverUp(*fruit, "lblCancel", MouseButton::Left);
    EXPECT_EQ(fruit->imgCancel->tag, "");
}

// A forced hold offer is made whatever the draw; a random one only with r <= 0.3, and
// never while nudges are on offer.
TEST_F(GameCycleTest, HoldOfferChance) {
    struct Case { double r; bool force; int16_t nudges; bool offered; } cases[] = {
        {0.3, false, 0, true}, {0.31, false, 0, false}, {0.9, true, 0, true}, {0.1, true, 2, false}};
    for (const auto& c : cases) {
        mod.HoldsOffered = false;
        mod.Nudges = c.nudges;
        rnd::ClearForced();
        rnd::Force({c.r});
        EXPECT_EQ(HoldOffer(c.force), c.offered) << c.r;
        EXPECT_EQ(mod.HoldsOffered, c.offered) << c.r;
    }
}

// Buttons only record requests: Start while busy still clicks but asks for nothing.
TEST_F(GameCycleTest, StartIsIgnoredWhileBusy) {
    fruit->lblStart->enabled = true;
    fruit->tmrFlashButtons.tag = "1";
    fruit->tmrDemo.SetEnabled(true);
    StartClick();
    EXPECT_FALSE(fruit->StartPressed);
    EXPECT_EQ(Count("Click"), 1);
    EXPECT_FALSE(fruit->tmrDemo.Enabled());
    fruit->tmrFlashButtons.tag.clear();
    StartClick();
    EXPECT_TRUE(fruit->StartPressed);
    EXPECT_FALSE(fruit->lblStart->enabled);
}

// A coin is taken only from an empty machine.
TEST_F(GameCycleTest, CoinAcceptedOnlyWhenEmpty) {
    struct Case { int32_t credit; int32_t after; } cases[] = {{0, 200}, {50, 50}};
    for (const auto& c : cases) {
        mod.Credit = c.credit;
        CoinSlotDown(MouseButton::Left);
        EXPECT_EQ(mod.Credit, c.after);
    }
    EXPECT_EQ(Count("Insert Coin"), 1);
    mod.Credit = 0;
    CoinSlotDown(MouseButton::Right);  // the menu's business
    EXPECT_EQ(mod.Credit, 0);
}

// A coin offered at start-up, before the machine first waits for one, is not taken
// (the restart would wipe it off the meter); the first coin in the wait is.
TEST_F(GameCycleTest, ACoinBeforeTheGameCycleIsNotTaken) {
    plat.DeliverKey(*fruit, key::Enter);  // the window is up, the game cycle not yet
    EXPECT_EQ(mod.Credit, 0);
    EXPECT_EQ(Count("Insert Coin"), 0);
}

TEST_F(GameCycleTest, ACoinAtStartUpIsNotSwallowed) {
    plat.Key(*fruit, key::Enter, 0);
    std::vector<int32_t> creditSeen;
    int coinsHeard = -1;
    plat.When([this] { return InCoinWait(); }, [&] {
        creditSeen.push_back(mod.Credit);
        coinsHeard = Count("Insert Coin");
        plat.DeliverKey(*fruit, key::Enter);
    });
    plat.StopWhen([this] { return mod.Credit > 0 && !InCoinWait(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(creditSeen, (std::vector<int32_t>{0}));
    EXPECT_EQ(coinsHeard, 0) << "the early Enter took no coin";
    EXPECT_EQ(mod.Credit, 200);
    EXPECT_EQ(Count("Insert Coin"), 1);
}

// The same after a reset: the slot stays shut through the restart (its calibration
// spin included) and opens with the next wait.
TEST_F(GameCycleTest, ACoinDuringARestartIsNotTaken) {
    bool reset = false;
    int16_t calibrations = 0;
    int32_t creditAfterEarlyEnter = -1, creditSeen = -1;
    int coinsHeard = -1;
    plat.When([this] { return InCoinWait(); }, [&] {
        reset = true;
        calibrations = CalibrationCount();
        MenuAction("mnuReset");
    });
    plat.When([&] { return reset && CalibrationCount() > calibrations; }, [&] {
        ASSERT_EQ(mod.Credit, 0);  // the meter is cleared
        plat.DeliverKey(*fruit, key::Enter);
        creditAfterEarlyEnter = mod.Credit;
    });
    plat.When([&] { return reset && CalibrationCount() > calibrations && InCoinWait(); }, [&] {
        creditSeen = mod.Credit;
        coinsHeard = Count("Insert Coin");
        plat.DeliverKey(*fruit, key::Enter);
    });
    plat.StopWhen([&] { return coinsHeard >= 0 && mod.Credit > 0 && !InCoinWait(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    ASSERT_TRUE(reset);
    EXPECT_EQ(creditAfterEarlyEnter, 0);
    EXPECT_EQ(creditSeen, 0);
    EXPECT_EQ(coinsHeard, 0) << "the Enter during the restart took no coin";
    EXPECT_EQ(mod.Credit, 200);
    EXPECT_EQ(Count("Insert Coin"), 1);
}

// A jump-down pays its line once; the game that spun into it must not pay it again.
TEST_F(GameCycleTest, AJumpDownWinIsPaidOnce) {
    M().gameHooks.winGamble = nullptr;
    mod.TestMode = true;
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [&] {
        // Cherries on the row above the line on every reel.
        const int cherries[3] = {16, 3, 9};
        for (int i = 0; i < 3; ++i) fruit->ReelOffset[size_t(i)] = cherries[i] * kRowPx;
        ASSERT_TRUE(CheckJumpDownWin());
        plat.DeliverKey(*fruit, 'H');
        for (int k : {'1', '2', '3'}) plat.DeliverKey(*fruit, k);
        ASSERT_EQ(fruit->ReelHeld, (std::array<bool, 3>{true, true, true}));
        ++starts;
        plat.DeliverKey(*fruit, key::Space);
    });
    plat.StopWhen([&] { return starts == 1 && ReadyToStart(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LineFruit(i), LineFruit(0));
    EXPECT_EQ(mod.Credit, 200 - 10 + 20);
}

// What a losing game offers afterwards, each draw on both sides of its edge: the trail
// stays unless r > 0.6, the secret bonus comes when Int(r x 100) = 1, nudges when
// r <= 0.1, holds when r <= 0.3. A taken branch ends the game, leaving the later draws.
struct OfferCase {
    const char* name;
    double trail, secret, nudge, hold;
    bool trailKept, secretRun, nudgesAwarded, holdsOffered;
    size_t drawsLeft;
};
class LosingGameOffers : public GameCycleTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(LosingGameOffers, FollowTheirDraws) {
    const OfferCase& c = GetParam();
    int secrets = 0, awards = 0;
    // Neither routine is offered yet: stand-ins show whether the cycle reaches them.
    M().gameHooks.secretBonus = [&] { ++secrets; };
    M().gameHooks.awardNudges = [&] { ++awards; };
    CoinWhenWaiting();
    plat.When([this] { return mod.Credit == 200 && ReadyToStart(); }, [&, this] {
        mod.Players = 3;
        ++starts;
        // The next targets (a losing line again), then the four draws after the game.
        rnd::Force({3.0 / 24, 0.0 / 24, 5.0 / 24, c.trail, c.secret, c.nudge, c.hold});
        plat.DeliverKey(*fruit, key::Space);
    });
    plat.StopWhen([&] { return starts == 1 && ReadyToStart(); });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    EXPECT_EQ(mod.Credit, 190);
    EXPECT_EQ(mod.Players, c.trailKept ? 3 : 0);
    EXPECT_EQ(secrets, c.secretRun ? 1 : 0);
    EXPECT_EQ(awards, c.nudgesAwarded ? 1 : 0);
    EXPECT_EQ(mod.HoldsOffered, c.holdsOffered);
    EXPECT_EQ(M().random.forced.size(), c.drawsLeft);
}

const double kAbove06 = std::nextafter(0.6f, 1.0f), kAbove01 = std::nextafter(0.1f, 1.0f),
             kAbove03 = std::nextafter(0.3f, 1.0f);
INSTANTIATE_TEST_SUITE_P(
    Edges, LosingGameOffers,
    testing::Values(OfferCase{"TrailKeptAt06", 0.6, 0.5, 0.9, 0.9, true, false, false, false, 0},
                    OfferCase{"TrailDroppedAbove06", kAbove06, 0.5, 0.9, 0.9, false, false, false, false, 0},
                    OfferCase{"NoSecretBelow001", 0.9, 0.0099, 0.9, 0.9, false, false, false, false, 0},
                    OfferCase{"SecretAt001", 0.9, 0.01, 0.9, 0.9, false, true, false, false, 2},
                    OfferCase{"SecretBelow002", 0.9, 0.0199, 0.9, 0.9, false, true, false, false, 2},
                    OfferCase{"NoSecretAt002", 0.9, 0.02, 0.9, 0.9, false, false, false, false, 0},
                    OfferCase{"NudgesAt01", 0.9, 0.5, 0.1, 0.9, false, false, true, false, 1},
                    OfferCase{"NoNudgesAbove01", 0.9, 0.5, kAbove01, 0.9, false, false, false, false, 0},
                    OfferCase{"HoldsAt03", 0.9, 0.5, 0.9, 0.3, false, false, false, true, 0},
                    OfferCase{"NoHoldsAbove03", 0.9, 0.5, 0.9, kAbove03, false, false, false, false, 0}),
    [](const auto& i) { return std::string(i.param.name); });

// The logo hints at a forced win exactly while one is due: holds offered after a
// losing nudge promise it; once a spin has gone by, neither hint nor win remains.
TEST_F(GameCycleTest, LogoHintFollowsTheForcedWin) {
    auto losingLine = [this] {
        fruit->ReelTarget = kLosingStops;
        int32_t t = 0;
        SpinReels(false, -1, true, t, false);
    };
    auto hinted = [this] {
        const int64_t t0 = Tick();
        HoldOffer(true);
        return Tick() - t0 >= 250;  // five flickers of 50 ms
    };
    struct Case { bool spinBetween; bool hint; bool orange; } cases[] = {{false, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spinBetween);
        losingLine();
        ASSERT_FALSE(CheckJumpDownWin());
        fruit->ForcedCode = 12;  // an Orange nudged on without a win
        mod.HoldSpinCount = 0;
        if (c.spinBetween) {
            losingLine();
            EXPECT_EQ(fruit->ForcedCode, -1);
        }
        EXPECT_EQ(hinted(), c.hint);
        fruit->ReelTarget = kLosingStops;
        int32_t t = 0;
        SpinReels(false, -1, true, t, false);
        const bool orange = LineFruit(0) == 3 && LineFruit(1) == 3 && LineFruit(2) == 3;
        EXPECT_EQ(orange, c.orange);
        EXPECT_EQ(fruit->ForcedCode, -1);
    }
}

// After a game the trail stays with chance 0.6, flashing FEATURE HOLD and the last
// figure; otherwise it is dropped, though its figures stay lit until it is next drawn.
TEST_F(GameCycleTest, FeatureHoldChance) {
    struct Case { double r; int16_t players; bool kept; } cases[] = {
        {0.59, 5, true},
        {0.61, 5, false},
        {0.10, 0, false},  // no players: only the lamp goes out
    };
    for (const auto& c : cases) {
        mod.Players = c.players;
        for (int i = 0; i < 14; ++i) fruit->imgMan[i].visible = i < c.players;
        fruit->imgFeatureHold->visible = !c.kept;
        rnd::ClearForced();
        rnd::Force({c.r});
        const int64_t t0 = Tick();
        FeatureHoldChance();
        EXPECT_EQ(mod.Players, c.kept ? c.players : 0) << c.r;
        EXPECT_EQ(fruit->imgFeatureHold->visible, c.kept) << c.r;
        for (int i = 0; i < 14; ++i) EXPECT_EQ(fruit->imgMan[i].visible, i < c.players) << c.r;
        EXPECT_EQ(Tick() - t0 >= 6 * 50, c.kept) << c.r;
    }
}

// The trail rises figure by figure to the "Team" chimes and falls back the other way.
TEST_F(GameCycleTest, TrailRisesAndFalls) {
    mod.Players = 3;
    const int64_t t0 = Tick();
    DisplayFeature(true);
    EXPECT_GE(Tick() - t0, 350 + 3 * 300 - 300);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Team3", "Team1", "Team2", "Team3"}));
    for (int i = 0; i < 14; ++i) EXPECT_EQ(fruit->imgMan[i].visible, i < 3);

    plat.sounds.clear();
    mod.Players = 0;
    DisplayFeature(false);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Team3", "Team2", "Team1"}));
    for (int i = 0; i < 14; ++i) EXPECT_FALSE(fruit->imgMan[i].visible);

    plat.sounds.clear();
    mod.Players = 20;  // pulled back to a full trail
    DisplayFeature(false);
    EXPECT_EQ(mod.Players, 14);
    EXPECT_EQ(plat.sounds.back().name, "Team15");
}

}  // namespace vn::test
