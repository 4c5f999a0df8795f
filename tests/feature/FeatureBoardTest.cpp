// The feature board on the virtual clock: the board loop and its offers, the dice,
// the squares' landings, the collects, and whole features played from the award to
// the base machine's return.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Trace.h"
#include "feature/FeatureBoard.h"
#include "game/GameCycle.h"
#include "game/Gambles.h"
#include "reels/Nudges.h"
#include "reels/Reels.h"
#include "feature/BoardFixture.h"

namespace vn::test {
namespace {

class BoardTest : public BoardFixture {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        mod.TakenNudgeWin = -1;
        mod.TestMode = true;
        TraceToFile("board");
        plat.StopAt(4 * 60 * 60 * 1000);
    }


    // Codes the board's panel was given, in order, without the returns to 0.
    std::vector<long> FeatureMessages() const {
        std::vector<long> v;
        for (const std::string& l : TraceLines("message"))
            if (l.find("\"window\":\"feature\"") != std::string::npos && Field(l, "code") != 0)
                v.push_back(Field(l, "code"));
        return v;
    }
    std::vector<long> Landings() const {
        std::vector<long> v;
        for (const std::string& l : TraceLines("feature"))
            if (l.find("\"phase\":\"land\"") != std::string::npos) v.push_back(Field(l, "square"));
        return v;
    }
    size_t Rolls() const {
        size_t n = 0;
        for (const std::string& l : TraceLines("feature")) n += l.find("\"phase\":\"roll\"") != std::string::npos;
        return n;
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : plat.sounds) n += s.name == sound;
        return n;
    }

    // Run the whole board loop (as the award does after loading it), the keys given
    // being pressed one by one each time the board waits for one; returns whether
    // the loop ended by itself before `limitMs` of virtual time.
    bool PlayBoard(std::vector<int> keys, int64_t limitMs = 10 * 60 * 1000) {
        FrmFeature& b = Board();
        auto queue = std::make_shared<std::vector<int>>(std::move(keys));
        std::reverse(queue->begin(), queue->end());
        PressWhenWaiting(queue);
        plat.StopAt(plat.Tick() + limitMs);
        return Run([&b] { b.MainHandler(); });
    }
    void PressWhenWaiting(std::shared_ptr<std::vector<int>> queue) {
        FrmFeature* b = &Board();
        plat.When([b, queue] { return !queue->empty() && b->WaitingForKey() && Mod().LastKey == 0; },
                  [this, b, queue] {
                      const int k = queue->back();
                      queue->pop_back();
                      if (k >= 0) plat.DeliverKey(*b, k);
                      else actions[size_t(-k - 1)]();
                      PressWhenWaiting(queue);
                  });
    }
    // A pointer action or check played in place of a key: Act(i) in a key list.
    std::vector<std::function<void()>> actions;
    int Act(std::function<void()> f) {
        actions.push_back(std::move(f));
        return -int(actions.size());
    }

    // Press `k` for a roll that reaches the directors' memo, stopped on PLEASE
    // IMPROVE, which changes nothing (its draw forced, Space for its chase).
    int KeyToAHarmlessMemo(int k) {
        return Act([this, k] {
            rnd::Force({0.9});
            plat.When([this] { return board->picMemo[0].visible && Mod().LastKey == 0; },
                      [this] { plat.DeliverKey(*board, key::Space); });
            plat.DeliverKey(*board, k);
        });
    }

};

// --- the board loop -------------------------------------------------------------

// With nothing to take and the ball on an ordinary square the panel says MOVE ON
// once and then rests: no offer cycles.
TEST_F(BoardTest, NothingToTakeShowsMoveOnOnceAndRests) {
    mod.FeatureCash = 0;
    mod.Nudges = 0;
    EXPECT_FALSE(PlayBoard({}, 30000));
    const auto codes = FeatureMessages();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), fmsg::MoveOn);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), long(fmsg::MoveOn)), 1);
    EXPECT_EQ(board->FeatureMessageCode, 0);
    EXPECT_EQ(board->picScreen->picture, "MOVEON1");
}

// Cash in the pot: the panel cycles MOVE ON, COLLECT CASH and the nudge verdict; the
// tooltips of the cash panel offer the pot in the house's words.
TEST_F(BoardTest, APotCyclesItsCollectOfferWithItsTooltip) {
    struct Case {
        int32_t pot;
        const char* tip;
    };
    for (const Case c : {Case{60, "  Double-click for 60p  "}, Case{120, "  Double-click for \xC2\xA3" "1.20  "}}) {
        SCOPED_TRACE(c.pot);
        board.reset();
        mod.FeatureCash = c.pot;
        EXPECT_FALSE(PlayBoard({}, 10000));
        const auto codes = FeatureMessages();
        EXPECT_GE(std::count(codes.begin(), codes.end(), long(fmsg::CollectCash)), 2);
        EXPECT_EQ(board->picCash->tooltip, c.tip);
        EXPECT_EQ(board->imgCash->tooltip, c.tip);
        board->Unload();
    }
}

// With every fixture ticked off the cup joins the idle cycle.
TEST_F(BoardTest, AllFixturesTickedBringsPlayCupGame) {
    mod.FeatureCash = 20;  // something to offer, so the panel cycles
    EXPECT_FALSE(PlayBoard({Act([this] {
                                for (int i = 1; i <= kFixtures; ++i) board->picFixture[i].tag = "0";
                            })},
                           20000));
    const auto codes = FeatureMessages();
    EXPECT_NE(std::find(codes.begin(), codes.end(), long(fmsg::PlayCupGame)), codes.end());
}

// The ball's square at START does nothing: no sound, no state.
TEST_F(BoardTest, LandingOnStartDoesNothing) {
    FrmFeature& b = Board();
    b.TransfersDone = true;
    const ModFruit before = mod;
    plat.sounds.clear();
    ASSERT_TRUE(Run([&] { b.LandOnSquare(0); }));
    EXPECT_TRUE(plat.sounds.empty());
    EXPECT_FALSE(b.TransfersDone);
    EXPECT_EQ(mod, before);
}

// Test keys roll what they name: 5 rolls a 5, keypad 2 a 12 (the band centres 12),
// and N turns the nudge counter back to nothing.
TEST_F(BoardTest, TestKeysRollTheirNumbersAndNClearsTheNudges) {
    mod.Nudges = 2;
    mod.FeatureCash = 200;  // BILLS then keeps 80p and the feature goes on
    EXPECT_FALSE(PlayBoard({'5', KeyToAHarmlessMemo(key::Num2), 'N'}, 60000));
    EXPECT_EQ(Landings(), (std::vector<long>{5, 17}));
    EXPECT_EQ(mod.FeatureCash, 80);
    EXPECT_EQ(board->DiceOffset, 38 * 11 - 5);
    EXPECT_EQ(mod.Nudges, 0);
}

// A held contract turns SACKED into CONTRACT EXTENDED: the marker goes dark, the
// ball stays on SACKED and play goes on; the next losing end ends the feature.
TEST_F(BoardTest, HeldContractExtendsOnceThenTheNextLosingEndEnds) {
    bool litAfter = true;
    int16_t squareAfter = -1;
    bool overAfter = true;
    EXPECT_TRUE(PlayBoard({key::Num1, '3', Act([&] {
                               litAfter = board->picSquare[sq::ExtendContract].visible;
                               squareAfter = board->BallSquare;
                               overAfter = mod.FeatureOver;
                           }),
                           KeyToAHarmlessMemo('3'), '2'}));
    // 11 reaches EXTEND CONTRACT, 3 more SACKED; 3 more is 17 (the memo), 2 more FINED
    // with an empty pot.
    EXPECT_EQ(Landings(), (std::vector<long>{11, 14, 17, 19}));
    const auto codes = FeatureMessages();
    EXPECT_NE(std::find(codes.begin(), codes.end(), long(fmsg::ContractExtended)), codes.end());
    EXPECT_FALSE(litAfter);
    EXPECT_EQ(squareAfter, 14);
    EXPECT_FALSE(overAfter);
    EXPECT_TRUE(mod.FeatureOver);
    EXPECT_FALSE(mod.ContractHeld);
    EXPECT_EQ(codes.back(), fmsg::NoMoney);
}

// Nudges taken while REPEAT CHANCE is held: the board closes with the repeat still
// held and the nudge win named; the repeat is the base machine's to play.
TEST_F(BoardTest, NudgesTakenWithRepeatHeldLeaveTheRepeatToTheBase) {
    mod.Nudges = 13;  // 99 on the counter: every win is in reach
    int repeatGambles = 0;
    M().gameHooks.repeatGamble = [&](Window&) { return ++repeatGambles, true; };
    EXPECT_TRUE(PlayBoard({'7', Act([this] { plat.DeliverDblClick(*board, "imgNudges"); })}));
    EXPECT_TRUE(mod.RepeatHeld);
    EXPECT_EQ(mod.TakenNudgeWin, 10);
    EXPECT_EQ(repeatGambles, 0);
    EXPECT_FALSE(board->visible);
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_EQ(mod.FeatureCash, 0);
}

// A won repeat: REPEAT AWARDED, a fresh board with new fixtures and the same
// players; a lost one ends the feature with the repeat dropped.
TEST_F(BoardTest, AWonRepeatStartsAFreshBoardWithTheSamePlayers) {
    mod.Players = 4;
    int gambles = 0;
    std::vector<std::string> fixturesAtGamble, fixturesAfter;
    auto tags = [this] {
        std::vector<std::string> t;
        for (int i = 1; i <= kFixtures; ++i) t.push_back(board->picFixture[i].tag);
        return t;
    };
    M().gameHooks.repeatGamble = [&](Window& w) {
        EXPECT_EQ(&w, static_cast<Window*>(board.get()));
        fixturesAtGamble = tags();
        return ++gambles == 1;
    };
    // 7 holds the repeat, 7 more is SACKED; the second board: 4 players' worth is
    // checked, then 5 is BILLS with an empty pot.
    EXPECT_TRUE(PlayBoard({'7', '7', Act([&] {
                               fixturesAfter = tags();
                               EXPECT_EQ(board->BallSquare, 0);
                               EXPECT_EQ(mod.Players, 4);
                               EXPECT_FALSE(mod.RepeatHeld);
                           }),
                           '5'}));
    EXPECT_EQ(gambles, 1);
    const auto codes = FeatureMessages();
    EXPECT_NE(std::find(codes.begin(), codes.end(), long(fmsg::RepeatAwarded)), codes.end());
    EXPECT_NE(fixturesAfter, fixturesAtGamble);
    EXPECT_FALSE(mod.RepeatHeld);
    EXPECT_EQ(mod.TakenNudgeWin, -1);
}

// The nudge win offered on a board is not offered again on the fresh board a won
// repeat starts, where there are no nudges to take it with.
TEST_F(BoardTest, AWonRepeatOffersNoNudgeWinOfTheBoardBefore) {
    mod.Nudges = 13;
    int gambles = 0;
    M().gameHooks.repeatGamble = [&](Window&) { return ++gambles == 1; };
    int16_t offerBefore = 0;
    size_t messagesAtRepeat = 0;
    std::string tipAfter;
    // On the fresh board: let the panel run for a while, then 5 is BILLS with an
    // empty pot, the end.
    plat.When([&] { return gambles == 1 && board->WaitingForKey(); }, [&] {
        messagesAtRepeat = FeatureMessages().size();
        plat.At(plat.Tick() + 8000, [&] {
            tipAfter = board->picNudges->tooltip;
            plat.DeliverKey(*board, '5');
        });
    });
    // 7 holds the repeat; once the board has offered its nudge win, 7 more is SACKED.
    EXPECT_TRUE(PlayBoard({'7', Act([&] {
                               plat.At(plat.Tick() + 8000, [&] {
                                   offerBefore = board->NudgeWinOffer;
                                   plat.DeliverKey(*board, '7');
                               });
                           })}));
    EXPECT_EQ(gambles, 1);
    EXPECT_NE(offerBefore, 0);
    EXPECT_EQ(tipAfter, "  No Nudge Win  ");
    const auto codes = FeatureMessages();
    for (size_t k = messagesAtRepeat; k < codes.size(); ++k) {
        EXPECT_NE(codes[k], fmsg::TakeNudges);
        EXPECT_NE(codes[k], fmsg::Or);
        EXPECT_FALSE(codes[k] >= 22 && codes[k] <= 31) << codes[k];  // no nudge win named
    }
}

// --- the squares ----------------------------------------------------------------

struct CutCase {
    const char* name;
    int16_t square;
    int32_t pot, kept;
    bool over;
    int16_t message;
};
class PotCutTest : public BoardTest, public testing::WithParamInterface<CutCase> {};

// BILLS keeps 40 %, FINED 10 %, TAXED 80 % of the pot, each rounded down to 10p; an
// empty pot is NO MONEY and the end of the feature.
TEST_P(PotCutTest, CutsThePotOrEndsTheFeature) {
    const CutCase c = GetParam();
    FrmFeature& b = Board();
    mod.FeatureCash = c.pot;
    ASSERT_TRUE(Run([&] { b.LandOnSquare(c.square); }));
    EXPECT_EQ(mod.FeatureCash, c.kept);
    EXPECT_EQ(mod.FeatureOver, c.over);
    const auto codes = FeatureMessages();
    if (c.message) EXPECT_NE(std::find(codes.begin(), codes.end(), long(c.message)), codes.end());
    else EXPECT_TRUE(codes.empty() || codes.back() == fmsg::Rolling);
}
INSTANTIATE_TEST_SUITE_P(
    Board, PotCutTest,
    testing::Values(CutCase{"BillsOn130Keeps50", 5, 130, 50, false, 0},  // x = 52
                    CutCase{"FinedOn40KeepsNothingButGoesOn", 19, 40, 0, false, 0},  // x = 4
                    CutCase{"TaxedOnAnEmptyPotEnds", 30, 0, 0, true, fmsg::NoMoney},
                    CutCase{"TaxedOn125Keeps100", 30, 125, 100, false, 0},
                    CutCase{"BillsOnAnEmptyPotEnds", 5, 0, 0, true, fmsg::NoMoney}),
    [](const auto& i) { return std::string(i.param.name); });

// 3 EXTRA PLAYERS at 13: the chimes for 14, 15 and 16 are asked for, and the team is
// clamped to the fourteen figures there are.
TEST_F(BoardTest, ThreeExtraPlayersAtThirteenClampToFourteen) {
    FrmFeature& b = Board();
    mod.Players = 13;
    ASSERT_TRUE(Run([&] { b.LandOnSquare(26); }));
    EXPECT_EQ(mod.Players, 14);
    for (const char* s : {"Team14", "Team15", "Team16"}) EXPECT_EQ(Count(s), 1) << s;
    for (int i = 0; i < kTeam; ++i) EXPECT_TRUE(b.imgMan[i].visible) << i;
}

// The walk down the right column wraps from 32 to START and never stops on
// RELEGATED; wherever Space stops it, that square's landing follows.
TEST_F(BoardTest, RightColumnWalkNeverStopsOnRelegated) {
    FrmFeature& b = Board();
    std::set<long> stops;
    for (int k = 0; k < 200; ++k) {
        RestartTrace();
        b.BallSquare = 24;
        mod.FeatureOver = false;
        plat.At(plat.Tick() + 50 * (1 + k % 7), [&] { mod.LastKey = key::Space; });
        ASSERT_TRUE(Run([&] { b.WalkSide(24, 0); }));
        const auto land = Landings();
        ASSERT_FALSE(land.empty());
        stops.insert(land.front());
    }
    EXPECT_EQ(stops.count(33), 0u);
    EXPECT_EQ(stops.count(0), 1u);
    EXPECT_EQ(stops.count(32), 1u);
    for (long s : stops) EXPECT_TRUE(s == 0 || (s >= 24 && s <= 32)) << s;
}

// ADD AGAIN rolls once more at once and plays the square that roll reaches; a walk
// that stops on ADD AGAIN chains into that roll too.
TEST_F(BoardTest, AddAgainRollsAndLandsAgain) {
    FrmFeature& b = Board();
    b.BallSquare = 25;
    rnd::Force({3.0 / 11 + 0.01});  // Int(r × 11) + 1 = 4: on to £1
    ASSERT_TRUE(Run([&] { b.LandOnSquare(25); }));
    EXPECT_EQ(Landings(), (std::vector<long>{25, 29}));
    EXPECT_EQ(b.BallSquare, 29);
    EXPECT_EQ(mod.FeatureCash, 100);
    // From 24 the walk's draw 1/9 of the way (1/18 .. 3/18) stops on ADD AGAIN, whose
    // roll of 4 then reaches 29, £1.
    RestartTrace();
    b.BallSquare = 24;
    mod.FeatureCash = 0;
    rnd::Force({2.0 / 18, 3.0 / 11 + 0.01});
    plat.At(plat.Tick() + 50, [&] { mod.LastKey = key::Space; });
    ASSERT_TRUE(Run([&] { b.WalkSide(24, 0); }));
    EXPECT_EQ(Landings(), (std::vector<long>{25, 29}));
    EXPECT_EQ(mod.FeatureCash, 100);
}

// The extra fixture ticks off one open fixture; with all ticked it changes nothing.
TEST_F(BoardTest, ExtraFixtureTicksOneOpenFixture) {
    FrmFeature& b = Board();
    auto open = [&] {
        int n = 0;
        for (int i = 1; i <= kFixtures; ++i) n += b.picFixture[i].tag != "0";
        return n;
    };
    ASSERT_EQ(open(), 8);
    ASSERT_TRUE(Run([&] { b.LandOnSquare(10); }));
    EXPECT_EQ(open(), 7);
    for (int k = 0; k < 7; ++k) ASSERT_TRUE(Run([&] { b.LandOnSquare(10); }));
    EXPECT_EQ(open(), 0);
    EXPECT_TRUE(b.picFixture[0].visible);
    ASSERT_TRUE(Run([&] { b.LandOnSquare(10); }));
    EXPECT_EQ(open(), 0);
}

// --- collecting -----------------------------------------------------------------

// Enter on a cash square with an empty pot does nothing and the feature goes on;
// with cash, the pot goes to the credit and the feature ends.
TEST_F(BoardTest, CashCollectPaysThePotOnlyWhenThereIsOne) {
    FrmFeature& b = Board();
    mod.Credit = 30;
    mod.ContractHeld = true;
    ASSERT_TRUE(Run([&] { b.CollectSquare(2); }));
    EXPECT_FALSE(mod.FeatureOver);
    EXPECT_TRUE(mod.ContractHeld);
    EXPECT_EQ(mod.Credit, 30);
    mod.FeatureCash = 140;
    ASSERT_TRUE(Run([&] { b.CollectSquare(sq::CashPanel); }));
    EXPECT_TRUE(mod.FeatureOver);
    EXPECT_FALSE(mod.ContractHeld);
    EXPECT_EQ(mod.Credit, 170);
    EXPECT_EQ(mod.FeatureCash, 0);
}

// SELL PLAYERS: with nobody to sell only NOT ENOUGH PLAYERS; fourteen sell for 20p
// each plus the 120p bonus, 400p to the credit, and the pot held before is lost.
TEST_F(BoardTest, SellPlayersPaysTwentyEachAndTheFullTeamBonus) {
    FrmFeature& b = Board();
    mod.Players = 0;
    ASSERT_TRUE(Run([&] { b.LandOnSquare(8); }));
    EXPECT_EQ(b.FeatureMessageCode, 0);  // no offer when there is nobody to sell
    ASSERT_TRUE(Run([&] { b.CollectSquare(8); }));
    EXPECT_EQ(b.FeatureMessageCode, fmsg::NotEnoughPlayers);
    EXPECT_FALSE(mod.FeatureOver);

    mod.Players = 14;
    b.ShowAllPlayers();
    mod.FeatureCash = 70;
    mod.Credit = 10;
    ASSERT_TRUE(Run([&] { b.CollectSquare(31); }));
    EXPECT_EQ(mod.Credit, 410);
    EXPECT_EQ(mod.Players, 0);
    EXPECT_EQ(mod.FeatureCash, 0);
    EXPECT_TRUE(mod.FeatureOver);
    for (int i = 0; i < kTeam; ++i) EXPECT_FALSE(b.imgMan[i].visible);
}

// Reels where three nudges reach both three Cherries (20p) and the mixed bars (40p)
// but nothing higher: the board offers 40p and taking it names rung 2.
TEST_F(BoardTest, ThreeNudgesReachingTwentyAndFortyOfferForty) {
    bool found = false;
    for (int a = 0; a < 25 && !found; ++a)
        for (int b = 0; b < 25 && !found; ++b)
            for (int c = 0; c < 25 && !found; ++c) {
                fruit->ReelOffset = {48 * a, 48 * b, 48 * c};
                bool higher = false;
                for (int f = 1; f <= 8; ++f) higher = higher || CheckForNudgeWin(3, int16_t(f));
                found = !higher && CheckForNudgeWin(3, 0) && CheckForNudgeWin(3, -1);
            }
    ASSERT_TRUE(found);
    mod.Nudges = 3;
    std::string tip;
    EXPECT_TRUE(PlayBoard({Act([&] {
        // Let the panel run through its offers before taking one.
        plat.At(plat.Tick() + 6000, [&] {
            tip = board->picNudges->tooltip;
            plat.DeliverDblClick(*board, "imgNudges");
        });
    })}));
    EXPECT_EQ(tip, "  Double-click for 40p  ");
    const auto codes = FeatureMessages();
    EXPECT_NE(std::find(codes.begin(), codes.end(), 23L), codes.end());  // 40P
    EXPECT_EQ(mod.TakenNudgeWin, 2);
}

// With nudges but no win, taking them does nothing and a held contract stays.
TEST_F(BoardTest, NudgesWithoutAWinCannotBeTaken) {
    FrmFeature& b = Board();
    mod.Nudges = 0;
    mod.ContractHeld = true;
    ASSERT_TRUE(Run([&] { b.CollectSquare(sq::NudgePanel); }));
    EXPECT_FALSE(mod.FeatureOver);
    EXPECT_TRUE(mod.ContractHeld);
    EXPECT_EQ(mod.TakenNudgeWin, -1);
}

// Squares with nothing to take: the held markers' double-clicks, TRANSFERS already
// played on this landing, START.
TEST_F(BoardTest, SquaresWithNothingToTakeIgnoreTheCollect) {
    FrmFeature& b = Board();
    mod.RepeatHeld = true;
    mod.ContractHeld = true;
    b.picSquare[sq::RepeatChance].visible = true;
    b.picSquare[sq::ExtendContract].visible = true;
    b.BallSquare = 24;
    mod.FeatureCash = 50;
    mod.Nudges = 13;
    b.TransfersDone = true;
    ASSERT_TRUE(Run([&] {
        plat.DeliverDblClick(b, "picSquare(7)");
        plat.DeliverDblClick(b, "picSquare(11)");
        b.CollectSquare(24);
        b.CollectSquare(24);
        b.CollectSquare(0);
    }));
    EXPECT_FALSE(mod.FeatureOver);
    EXPECT_TRUE(mod.RepeatHeld);
    EXPECT_TRUE(mod.ContractHeld);
    EXPECT_EQ(mod.FeatureCash, 50);
    EXPECT_EQ(mod.TakenNudgeWin, -1);
}

// The ball holder's double-click rolls as Space does, but not inside a running roll;
// a second pointer collect inside a running one is ignored.
TEST_F(BoardTest, PointerRollsAndCollectsDoNotNest) {
    PlayBoard({'3', Act([&] { plat.DeliverDblClick(*board, "picBallHolder"); })}, 60000);
    EXPECT_EQ(Rolls(), 2u);
    EXPECT_GE(Landings().size(), 2u);
    EXPECT_EQ(Landings().front(), 3);

    // A double-click during a keyed roll is ignored.
    board.reset();
    RestartTrace();
    plat.When([this] { return board && board->RollBusy; }, [this] { plat.DeliverDblClick(*board, "picBallHolder"); });
    EXPECT_FALSE(PlayBoard({'2'}, 30000));
    EXPECT_EQ(Rolls(), 1u);
    board->Unload();

    // A cash-panel click while fourteen players are being sold changes nothing: the
    // sale pays 400p once.
    board.reset();
    RestartTrace();
    FrmFeature& b = Board();
    plat.StopAt(INT64_MAX);
    mod.Players = 14;
    mod.Credit = 0;
    plat.When([&] { return mod.Players == 7; }, [&] { plat.DeliverClick(b, "imgCash"); });
    ASSERT_TRUE(Run([&] { b.CollectSquare(8); }));
    EXPECT_EQ(mod.Credit, 400);
    EXPECT_EQ(TraceLines("square").size(), 1u);
}

// --- instruments ----------------------------------------------------------------

// Rolling the same value twice still turns the band a full cycle, and the band
// comes to rest 5 pixels past its target each time.
TEST_F(BoardTest, DiceRestsFivePastItsTargetEvenForARepeatedValue) {
    FrmFeature& b = Board();
    for (int v : {3, 3, 1, 2, 12}) {
        const int64_t t0 = plat.Tick();
        ASSERT_TRUE(Run([&] { b.RollDice(false, int16_t(v)); }));
        int c = v - 2;
        if (c < 1) c += 12;
        EXPECT_EQ(b.DiceOffset, 38 * c + 38 - 5) << v;
        EXPECT_GE(plat.Tick() - t0, 1000) << v;  // three passes of the band
    }
}

// Thirteen or more nudges show the 99 ball and the counter stops; the first turn to
// 0 after a reset runs backwards, a later one forwards.
TEST_F(BoardTest, NudgeCounterRunsTheShortWayToZeroAndStopsAtNinetyNine) {
    FrmFeature& b = Board();
    mod.Nudges = 0;
    ASSERT_TRUE(Run([&] { b.ShowNudges(true); }));
    EXPECT_EQ(b.NudgeBandOffset, 38 * 13 - 1);  // arrived running backwards
    mod.Nudges = 2;
    ASSERT_TRUE(Run([&] { b.ShowNudges(false); }));
    EXPECT_EQ(b.NudgeBandOffset, 38 + 1);
    mod.Nudges = 0;
    ASSERT_TRUE(Run([&] { b.ShowNudges(false); }));
    EXPECT_EQ(b.NudgeBandOffset, 38 * 13 + 1);  // forwards this time
    mod.Nudges = 20;
    ASSERT_TRUE(Run([&] { b.ShowNudges(false); }));
    EXPECT_EQ(mod.Nudges, 13);
    EXPECT_EQ(b.NudgesShown, 13);
    const int32_t shown = b.NudgeBandOffset;
    mod.Nudges = 1;
    ASSERT_TRUE(Run([&] { b.ShowNudges(true); }));
    EXPECT_EQ(b.NudgeBandOffset, shown);
}

// ShowPlayers with 16 players clamps to 14 and shows them all.
TEST_F(BoardTest, ShowPlayersClampsSixteenToFourteen) {
    FrmFeature& b = Board();
    mod.Players = 16;
    b.ShowPlayers();
    EXPECT_EQ(mod.Players, 14);
    for (int i = 0; i < kTeam; ++i) EXPECT_TRUE(b.imgMan[i].visible);
}

// Hovering the ball's square stops its flashing with it lit; moving onto the board
// starts the flasher again.
TEST_F(BoardTest, HoverHoldsTheBallsSquareLit) {
    FrmFeature& b = Board();
    b.BallSquare = 3;
    b.picSquare[3].visible = true;
    plat.DeliverMove(b, "picSquare(3)");
    EXPECT_FALSE(b.tmrFlashSquare.Enabled());
    EXPECT_TRUE(b.picSquare[3].visible);
    b.handlers.mouseMove(nullptr, 5, 5);
    EXPECT_TRUE(b.tmrFlashSquare.Enabled());
}

// --- whole features -------------------------------------------------------------

// The win gamble's Cancel trades the prize for the feature: the board opens with it
// as its pot and as many nudges as its rung, and taking the pot there pays it.
TEST_F(BoardTest, WinGambleCancelCarriesThePrizeIntoTheBoard) {
    fruit->lblInsertCoins->enabled = false;
    rnd::Force({0.5});
    plat.When([this] { return fruit->lblCancel->visible && fruit->lblCancel->enabled; },
              [this] { plat.DeliverKey(*fruit, key::Esc); });
    int32_t pot = -1;
    int16_t nudges = -1;
    plat.When([] { return CurrentFeatureBoard() && CurrentFeatureBoard()->WaitingForKey(); }, [&] {
        pot = mod.FeatureCash;
        nudges = mod.Nudges;
        plat.DeliverClick(*CurrentFeatureBoard(), "imgCash");
    });
    int32_t prize = 80;
    mod.Credit = 0;
    ASSERT_TRUE(Run([&] { WinGamble(prize); }));
    EXPECT_EQ(prize, 0);
    EXPECT_EQ(pot, 80);
    EXPECT_EQ(nudges, 3);
    EXPECT_EQ(mod.Credit, 80);
    EXPECT_EQ(CurrentFeatureBoard(), nullptr);
}

// The round trip through the game cycle: a coin, the feature (test key F), the
// nudges taken on the board; back on the cabinet the cycle nudges that win in and
// pays it.
TEST_F(BoardTest, NudgesTakenOnTheBoardAreNudgedInByTheBaseMachine) {
    plat.At(4000, [this] { plat.DeliverKey(*fruit, key::Enter); });
    fruit->visible = true;
    plat.When([this] { return mod.Credit == 200; }, [this] { plat.DeliverKey(*fruit, 'F'); });
    plat.When([] { return CurrentFeatureBoard() && CurrentFeatureBoard()->WaitingForKey(); }, [this] {
        mod.Nudges = 13;  // 99 on the board's counter: the sevens are in reach
        plat.DeliverDblClick(*CurrentFeatureBoard(), "imgNudges");
    });
    plat.StopWhen([this] { return mod.Credit > 200; });
    EXPECT_FALSE(Run([] { vn::MainHandler(); }));
    EXPECT_EQ(mod.Credit, 1000);  // 800p for three sevens
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LineFruit(i), 8);
    EXPECT_TRUE(fruit->visible);
    EXPECT_EQ(CurrentFeatureBoard(), nullptr);
}

// Whole features from the award to the base machine's return, for many seeds, played
// by a player who mostly rolls and now and then takes something: the feature always
// ends, the base machine comes back, the pot is emptied, every penny that reached the
// credit came from a traced collect, and nothing of the board is left registered.
TEST_F(BoardTest, WholeFeaturesAlwaysEndAndGiveBackOnlyWhatWasTaken) {
    fruit->visible = true;
    const size_t windows = plat.WindowCount();
    const size_t timers = M().timers.size();
    int endedByTaking = 0, nudgeWins = 0;
    size_t rolls = 0;
    // The player: Space mostly, sometimes Enter, the cash panel or the nudges; Space
    // also stops the walk and the board's repeat gamble.
    // A key at most every 150 ms, as a hand presses them.
    auto player = std::make_shared<std::function<void()>>();
    int64_t lastPress = -1000;
    unsigned presses = 0;
    *player = [this, &lastPress, &presses, weak = std::weak_ptr<std::function<void()>>(player)] {
        plat.When([this, &lastPress] {
                      return CurrentFeatureBoard() && CurrentFeatureBoard()->visible && Mod().LastKey == 0 &&
                             plat.Tick() >= lastPress + 150;
                  },
                  [this, weak, &lastPress, &presses] {
                      FrmFeature& b = *CurrentFeatureBoard();
                      lastPress = plat.Tick();
                      // On again first: a double-click on the ball holder plays its roll
                      // inside the delivery, and a walk there waits for the next Space.
                      if (auto p = weak.lock()) (*p)();
                      const int pick = int(++presses * 7919u % 23u);
                      if (b.WaitingForKey() && pick == 0) plat.DeliverKey(b, key::Enter);
                      else if (b.WaitingForKey() && pick == 1) plat.DeliverClick(b, "imgCash");
                      else if (b.WaitingForKey() && pick == 2) plat.DeliverDblClick(b, "imgNudges");
                      else if (b.WaitingForKey() && pick == 3) plat.DeliverDblClick(b, "picBallHolder");
                      else plat.DeliverKey(b, key::Space);
                  });
    };
    (*player)();
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        rnd::Seed(uint64_t(seed));
        RestartTrace();
        mod.Credit = 100 * seed;
        mod.Players = int16_t(seed % 15);
        mod.TakenNudgeWin = -1;
        mod.RepeatHeld = false;
        const int32_t creditBefore = mod.Credit;
        const int16_t carried = std::array<int16_t, 4>{0, 80, 120, 300}[size_t(seed % 4)];
        plat.StopAt(plat.Tick() + 6 * 60 * 60 * 1000);
        ASSERT_TRUE(Run([carried] { AwardFeature(carried); }))
            << "the feature did not end: " << (CurrentFeatureBoard() ? CurrentFeatureBoard()->BallSquare : -1) << " "
            << mod.LastKey << " " << plat.Tick() << " " << TraceLines("feature").size() << " "
            << (TraceLines("feature").empty() ? "" : TraceLines("feature").back());
        EXPECT_TRUE(fruit->visible);
        EXPECT_EQ(CurrentFeatureBoard(), nullptr);
        EXPECT_EQ(plat.WindowCount(), windows);
        EXPECT_EQ(M().timers.size(), timers);
        EXPECT_EQ(mod.FeatureCash, 0);
        EXPECT_EQ(mod.Nudges, 0);
        int32_t paid = 0;
        for (const std::string& l : TraceLines("square")) paid += int32_t(Field(l, "paid"));
        EXPECT_EQ(mod.Credit - creditBefore, paid);
        const auto credits = TraceLines("credit");
        if (mod.Credit != creditBefore) {
            ASSERT_FALSE(credits.empty());
            EXPECT_EQ(Field(credits.back(), "value"), mod.Credit);
        }
        endedByTaking += !TraceLines("square").empty();
        rolls += Rolls();
        nudgeWins += mod.TakenNudgeWin > 0;
        const auto ret = TraceLines("feature");
        ASSERT_FALSE(ret.empty());
        EXPECT_NE(ret.back().find("\"phase\":\"end\""), std::string::npos);
        // The base game nudges a taken win in; it is not the board's to keep.
        mod.TakenNudgeWin = -1;
        mod.RepeatHeld = false;
        plat.StopAt(INT64_MAX);
    }
    EXPECT_GT(endedByTaking, 0);
    EXPECT_GT(nudgeWins, 0);
    EXPECT_GT(rolls, 120u);  // features of several rolls, not ended at once
}

}  // namespace
}  // namespace vn::test
