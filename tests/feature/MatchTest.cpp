// The match on the virtual clock: the money of kick-off, goals and cards, the pitch
// dice and ball, the cup's extra time and shoot-out, the set pieces and penalties, the
// TV clips, and many whole matches played from their seeds.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "core/Trace.h"
#include "feature/FeatureBoard.h"
#include "reels/Reels.h"
#include "feature/BoardFixture.h"

namespace vn::test {
namespace {

class MatchTest : public BoardFixture {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        mod.TestMode = true;
        mod.VideoOn = false;  // no clip draws unless a test asks for the TV
        mod.Players = 14;
        TraceToFile("match");
        plat.StopAt(4 * 60 * 60 * 1000);
    }

    // The board as a running match has it, for the cell routines alone.
    FrmFeature& Pitch() {
        FrmFeature& b = Board();
        b.picPlayGame->visible = true;
        b.MatchActive = true;
        return b;
    }

    std::vector<long> Credits() const {
        std::vector<long> v;
        for (const auto& l : TraceLines("credit")) v.push_back(Field(l, "value"));
        return v;
    }

    // Keys given one by one whenever a match turn waits for one.
    void PressWhenWaiting(std::shared_ptr<std::vector<int>> queue) {
        plat.When([this, queue] { return !queue->empty() && board && board->MatchWaitingForKey && Mod().LastKey == 0; },
                  [this, queue] {
                      plat.DeliverKey(*board, queue->back());
                      queue->pop_back();
                      PressWhenWaiting(queue);
                  });
    }
    // Our penalties are stopped with Space on the light named (GOAL or MISS).
    void StopOurPenaltiesOn(const std::string& light) {
        plat.When(
            [this, light] {
                return board && board->picPGPenalty->visible && board->picPGPenalty->picture == light &&
                       Mod().LastKey == 0;
            },
            [this, light] {
                plat.DeliverKey(*board, key::Space);
                StopOurPenaltiesOn(light);
            });
    }
    // A restless player: Space every so often, whatever is running.
    void PressSpaceNowAndThen(int64_t every) {
        plat.At(plat.Tick() + every, [this, every] {
            if (board && board->visible && Mod().LastKey == 0) plat.DeliverKey(*board, key::Space);
            PressSpaceNowAndThen(every);
        });
    }
    bool PlayMatch(bool cup, std::vector<int> keys, int64_t limitMs = 30 * 60 * 1000) {
        FrmFeature& b = Board();
        b.visible = true;
        std::reverse(keys.begin(), keys.end());
        PressWhenWaiting(std::make_shared<std::vector<int>>(std::move(keys)));
        plat.StopAt(plat.Tick() + limitMs);
        return Run([&b, cup] { b.PlayMatch(cup); });
    }

};

// Test keys that walk the ball to FULL TIME from a cell over quiet cells only (no
// draws, no set pieces, no money).
const std::vector<int> kQuietFrom0 = {'4', '6', '5', '4', '5', '4', '3', '3', '4', '3'};   // 4 10 15 19 24 28 31 34 38 41
const std::vector<int> kQuietFrom9 = {'1', '5', '4', '5', '4', '3', '3', '4', '3'};        // 10 15 19 24 28 31 34 38 41
const std::vector<int> kQuietFrom7 = {'3', '5', '4', '5', '4', '3', '3', '4', '3'};        // 10 ...

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- whole matches: the money from kick-off to the result ----------------------

// The money of a match runs in the credit: kick-off adds the starting sum, a goal for
// 100p, a goal against takes 50p, and the result bonus comes last. The total is kept
// in full above £327.67, and a side with no players left ends the match at once.
TEST_F(MatchTest, MatchMoneyRunsInTheCreditFromKickOffToTheResult) {
    struct Case {
        const char* rule;
        int32_t credit;
        int16_t players;
        std::vector<int> keys;
        std::vector<long> credits;  // every value the credit took, in order
        int16_t ours, theirs;
    };
    const Case cases[] = {
        {"500p: 700p at kick-off, a goal for 800p, a goal against 750p, a draw +50p", 500, 14,
         Join({'6', '1', '2'}, kQuietFrom9), {700, 800, 750, 800}, 1, 1},
        {"a league match lost pays no bonus: the credit keeps the running total", 500, 14,
         Join({'6', '3'}, kQuietFrom9), {700, 650}, 0, 1},
        {"a league match won pays 100p more", 500, 14, Join({'6', '1'}, kQuietFrom7), {700, 800, 900}, 1, 0},
        {"a credit above 32767p at kick-off still counts right", 40000, 14, Join({'6', '1'}, kQuietFrom7),
         {40200, 40300, 40400}, 1, 0},
        {"one player left and SENT OFF ends the match at once with the draw of that moment", 500, 1, {'3'},
         {700, 670, 720}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        RestartTrace();
        board.reset();
        mod.Credit = c.credit;
        mod.Players = c.players;
        mod.FeatureOver = false;
        ASSERT_TRUE(PlayMatch(false, c.keys));
        EXPECT_EQ(Credits(), c.credits);
        EXPECT_EQ(board->OurGoals, c.ours);
        EXPECT_EQ(board->TheirGoals, c.theirs);
        EXPECT_TRUE(mod.FeatureOver);
        EXPECT_FALSE(board->MatchActive);
        const auto square = TraceLines("square");
        ASSERT_EQ(square.size(), 1u);
        EXPECT_EQ(Field(square[0], "paid"), mod.Credit - c.credit);
        board->Unload();
    }
}

// The cup: each round starts with its own sum and pays its own bonus; a win keeps the
// round, a loss ends the run; a draw plays extra time, then the shoot-out.
TEST_F(MatchTest, CupRoundsStartPayAndCarryTheRun) {
    struct Case {
        const char* rule;
        int16_t roundBefore;
        std::vector<int> keys;
        int32_t kickOff;   // over the credit of 500p
        int32_t final;     // over the credit of 500p
        int16_t roundAfter;
    };
    const Case cases[] = {
        {"round 1 won: 650p at kick-off, a goal, 200p bonus, the run goes on", 0, Join({'6', '1'}, kQuietFrom7), 650,
         650 + 100 + 200, 1},
        {"round 3 lost: the run ends", 2, Join({'6', '3'}, kQuietFrom9), 1350, 1350 - 50, 0},
        {"after a won final the next cup match is round 0: 300p, no bonus", 3, Join({'6', '1'}, kQuietFrom7), 300,
         300 + 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        board.reset();
        mod.Credit = 500;
        mod.CupRound = c.roundBefore;
        mod.FeatureOver = false;
        plat.sounds.clear();
        RestartTrace();
        ASSERT_TRUE(PlayMatch(true, c.keys));
        ASSERT_FALSE(Credits().empty());
        EXPECT_EQ(Credits().front(), 500 + c.kickOff);
        EXPECT_EQ(mod.Credit, 500 + c.final);
        EXPECT_EQ(mod.CupRound, c.roundAfter);
        EXPECT_FALSE(board->ExtraTimePlayed);
        board->Unload();
    }
}

// Cup round 2 drawn after extra time with the shoot-out lost pays 150p on the match
// total (less the shoot-out goals against) and resets the cup run.
TEST_F(MatchTest, CupDrawGoesToExtraTimeAndALostShootOutPaysAndEndsTheRun) {
    mod.Credit = 500;
    mod.CupRound = 1;
    StopOurPenaltiesOn("picPGPenaltyMiss");  // every kick of ours misses
    ASSERT_TRUE(PlayMatch(true, Join(kQuietFrom0, kQuietFrom0)));
    EXPECT_TRUE(board->ExtraTimePlayed);
    EXPECT_EQ(board->OurGoals, 0);
    ASSERT_GT(board->TheirGoals, 0);
    EXPECT_EQ(mod.Credit, 500 + 1000 - 50 * board->TheirGoals + 150);
    EXPECT_EQ(mod.CupRound, 0);
    // The extra time restarted from KICKOFF: two FULL TIMEs.
    int fullTimes = 0;
    for (const auto& l : TraceLines("match")) fullTimes += l.find("\"fulltime\"") != std::string::npos;
    EXPECT_EQ(fullTimes, 2);
}

// A shoot-out takes five pairs whatever the score: 4-2 after four pairs, beyond
// catching, still takes the fifth; level after five, sudden-death pairs follow until
// a pair parts the sides. Won, the cup round stays and pays its win.
TEST_F(MatchTest, AShootOutTakesFivePairsThenSuddenDeathAndAWinPays) {
    struct Case {
        const char* rule;
        std::vector<double> theirs;  // their kicks' draws, pair by pair (< 0.25 misses)
        int kicks;                   // kicks each side took
        int16_t theirGoals;
    };
    StopOurPenaltiesOn("picPGPenaltyScore");  // every kick of ours goes in
    const Case cases[] = {
        {"4-2 after four pairs still takes the fifth", {0.1, 0.1, 0.9, 0.9, 0.1}, 5, 2},
        {"5-5 after five pairs: sudden death until they miss", {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.1}, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        board.reset();
        RestartTrace();
        mod.Credit = 500;
        mod.CupRound = 0;
        mod.FeatureOver = false;
        FrmFeature& b = Board();
        auto live = std::make_shared<bool>(true);
        // Once extra time is over: the turn's crowd draw, then ours and theirs pair by pair.
        plat.When([&, live] { return !*live || (b.ExtraTimePlayed && mod.FeatureOver && !b.picPlayGame->visible); },
                  [&, live] {
                      if (!*live) return;
                      rnd::Force({0.0});
                      for (double d : c.theirs) rnd::Force({0.9, d});
                  });
        ASSERT_TRUE(PlayMatch(true, Join(kQuietFrom0, kQuietFrom0)));
        *live = false;
        int ours = 0, theirs = 0;
        for (const auto& l : TraceLines("match"))
            if (l.find("\"penalty\"") != std::string::npos) (l.find("\"against\":true") != std::string::npos ? theirs : ours)++;
        EXPECT_EQ(ours, c.kicks);
        EXPECT_EQ(theirs, c.kicks);
        EXPECT_EQ(b.OurGoals, c.kicks);
        EXPECT_EQ(b.TheirGoals, c.theirGoals);
        EXPECT_EQ(mod.CupRound, 1);
        EXPECT_EQ(mod.Credit, 500 + 650 + 100 * c.kicks - 50 * c.theirGoals + 200);
        b.Unload();
    }
}

// A cup match drawn when the last player is sent off plays no extra time without a
// side: it goes straight to the shoot-out.
TEST_F(MatchTest, ACupDrawWithNoPlayersLeftGoesStraightToTheShootOut) {
    mod.Credit = 500;
    mod.CupRound = 0;
    mod.Players = 1;
    StopOurPenaltiesOn("picPGPenaltyScore");
    ASSERT_TRUE(PlayMatch(true, {'3'}));
    EXPECT_EQ(mod.Players, 0);
    int fullTimes = 0, penalties = 0;
    for (const auto& l : TraceLines("match")) {
        fullTimes += l.find("\"fulltime\"") != std::string::npos;
        penalties += l.find("\"penalty\"") != std::string::npos;
    }
    EXPECT_EQ(fullTimes, 0);
    EXPECT_GE(penalties, 10);
    EXPECT_GT(board->OurGoals, board->TheirGoals);
    EXPECT_EQ(mod.CupRound, 1);
}

// --- cells ------------------------------------------------------------------------

// Bookings and fouls: a yellow card costs 10p, a red 30p; a second yellow shows the red
// card and costs a player; a SUB between clears the first yellow; a FOUL's red card
// costs 30p but no player.
TEST_F(MatchTest, CardsCostMoneyAndSecondYellowsCostAPlayer) {
    struct Case {
        const char* rule;
        std::vector<int16_t> cells;
        std::vector<double> draws;
        int32_t cash;       // the match total's change
        int16_t players;    // players left of 14
        bool yellowHeld;
        int reds;           // red cards shown
    };
    const Case cases[] = {
        {"two yellow bookings: the second shows the red card and costs a player", {1, 14}, {0.5, 0.5}, -20, 13, false, 1},
        {"a SUB between clears the first yellow", {1, 22, 14}, {0.5, 0.5}, -20, 14, true, 0},
        {"a straight red booking (1 in 6) costs 30p and a player", {20}, {0.0}, -30, 13, false, 1},
        {"a FOUL's red card costs 30p but no player", {8}, {0.0, 0.0}, -30, 14, false, 1},
        {"a FOUL's yellow card costs 10p and is not held", {26}, {0.0, 0.5}, -10, 14, false, 0},
        {"a FOUL without a card costs nothing", {8}, {0.9}, 0, 14, false, 0},
        {"SENT OFF costs 30p and a player", {25}, {}, -30, 13, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        board.reset();
        RestartTrace();
        mod.Players = 14;
        mod.FeatureCash = 1000;
        FrmFeature& b = Pitch();
        rnd::ClearForced();
        for (double d : c.draws) rnd::Force({d});
        ASSERT_TRUE(Run([&] {
            for (int16_t cell : c.cells) b.LandOnCell(cell);
        }));
        EXPECT_EQ(mod.FeatureCash, 1000 + c.cash);
        EXPECT_EQ(mod.Players, c.players);
        EXPECT_EQ(b.YellowCardHeld, c.yellowHeld);
        int reds = 0;
        for (const auto& l : TraceLines("match")) reds += l.find("\"red\"") != std::string::npos;
        EXPECT_EQ(reds, c.reds);
        EXPECT_FALSE(mod.FeatureOver);
        b.Unload();
    }
}

// A throw past the last cell stops on FULL TIME and the match ends there.
TEST_F(MatchTest, AThrowOfFiveFrom39StopsOnFullTime) {
    FrmFeature& b = Pitch();
    b.PitchCell = 39;
    ASSERT_TRUE(Run([&] {
        b.RollPitchDice(true, 5);
        b.LandOnCell(b.PitchCell);
    }));
    EXPECT_EQ(b.PitchCell, 41);
    EXPECT_TRUE(b.picPG[41].visible);
    EXPECT_FALSE(b.picPG[40].visible);
    EXPECT_TRUE(mod.FeatureOver);
    EXPECT_FALSE(b.picPlayGame->visible);
}

// The pitch dice shows the value it threw: the band stops on the value's row.
TEST_F(MatchTest, PitchDiceStopsOnTheRowOfItsValue) {
    FrmFeature& b = Pitch();
    for (int v = 1; v <= 6; ++v) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(Run([&] { b.RollPitchDice(false, int16_t(v)); }));
        int c = v - 2;
        if (c < 1) c += 6;
        EXPECT_EQ(b.DiceOffset, 38 * c + 38 - 5);
    }
}

// --- set pieces and penalties -------------------------------------------------------

// A free kick from 11 on "1101" runs 11 -> 1 -> 11 and on; caught on 1 it plays a
// BOOKING. Past a path's end the ball stays on its last cell, never on KICKOFF.
TEST_F(MatchTest, FreeKickRunsItsPathAndPlaysTheCellItIsCaughtOn) {
    FrmFeature& b = Pitch();
    b.PitchCell = 11;
    mod.FeatureCash = 1000;
    // Path "1101" (draw 0.0), target position 1 (0.3 of 4 paths), then the booking's card draw.
    rnd::Force({0.0, 0.3, 0.5});
    // Catch the ball the first time it reaches cell 1.
    plat.When([&] { return b.picPG[1].visible; }, [&] { plat.DeliverKey(b, key::Space); });
    ASSERT_TRUE(Run([&] { b.PlayFreeKick(11); }));
    EXPECT_EQ(b.PitchCell, 1);
    EXPECT_EQ(mod.FeatureCash, 990);
    EXPECT_TRUE(b.YellowCardHeld);
    EXPECT_TRUE(b.tmrFlashSquare.tag.empty());
    EXPECT_TRUE(b.tmrFlashSquare.Enabled());
}

TEST_F(MatchTest, SetPiecesNeverLeaveTheirPaths) {
    struct Case {
        int16_t cell;
        void (FrmFeature::*play)(int16_t);
        std::vector<int> allowed;  // every cell of every path from it
    };
    const Case cases[] = {
        {29, &FrmFeature::PlayThrowIn, {29, 30, 41, 31, 39, 28, 27, 19, 15, 18, 17}},
        {35, &FrmFeature::PlayThrowIn, {35, 36, 37, 34, 33, 25, 21, 24, 23}},
        {5, &FrmFeature::PlayCorner, {5, 6, 17, 18, 7, 15, 21, 4, 3, 2}},
        {36, &FrmFeature::PlayCorner, {36, 35, 24, 23, 34, 26, 20, 37, 38, 39}},
        {11, &FrmFeature::PlayFreeKick, {11, 1, 10, 9, 13, 21, 12, 23}},
        {27, &FrmFeature::PlayFreeKick, {27, 28, 29, 31, 41, 32, 39, 33, 37, 26, 25, 21, 13, 20, 15, 19, 17}},
    };
    PressSpaceNowAndThen(30000);  // whatever it lands on may start more play
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        board.reset();
        FrmFeature& b = Pitch();
        auto watching = std::make_shared<bool>(true);
        bool strayed = false;
        plat.When(
            [&, watching] {
                if (!*watching) return true;
                for (int i = 0; i < 42; ++i)
                    if (b.picPG[i].visible && std::find(c.allowed.begin(), c.allowed.end(), i) == c.allowed.end())
                        strayed = true;
                return false;
            },
            [] {});
        // Let it run a while, then catch the ball.
        plat.At(plat.Tick() + 20000, [&, watching] {
            *watching = false;
            plat.DeliverKey(b, key::Space);
        });
        plat.StopAt(plat.Tick() + 20 * 60 * 1000);
        mod.Players = 14;
        mod.FeatureOver = false;
        Run([&] { (b.*c.play)(c.cell); });
        EXPECT_FALSE(*watching);
        EXPECT_FALSE(strayed);
        b.Unload();
    }
}

// A penalty against decides by its draw: scoring, it ends on GOAL after 12 light steps;
// missing, on MISS after 11. The money and score follow.
TEST_F(MatchTest, PenaltyAgainstEndsOnItsDrawnLight) {
    struct Case {
        double draw;
        bool goal;
        int steps;
    };
    for (const Case c : {Case{0.5, true, 12}, Case{0.1, false, 11}}) {
        SCOPED_TRACE(c.goal);
        board.reset();
        FrmFeature& b = Pitch();
        mod.FeatureCash = 1000;
        int lights = 0;
        std::string last;
        auto live = std::make_shared<bool>(true);
        plat.When(
            [&, live] {
                if (!*live) return true;
                const std::string& p = b.picPGPenalty->picture;
                if (b.picPGPenalty->visible && p != "picPGPenaltyBG" && p != last) ++lights;
                last = p;
                return false;
            },
            [] {});
        rnd::ClearForced();
        rnd::Force({c.draw});
        ASSERT_TRUE(Run([&] { b.TakePenalty(1, true); }));
        EXPECT_EQ(lights, c.steps);
        EXPECT_EQ(b.TheirGoals, c.goal ? 1 : 0);
        EXPECT_EQ(mod.FeatureCash, c.goal ? 950 : 1000);
        EXPECT_FALSE(b.picPGPenalty->visible);
        *live = false;
        b.Unload();
    }
}

// --- the TV ---------------------------------------------------------------------------

// With the video on a goal plays its clip and the GOAL flash with a cheer; with the
// video off nothing shows and nothing cheers, but the score and money still change.
TEST_F(MatchTest, GoalClipsPlayOnlyWithTheVideoOn) {
    for (bool video : {true, false}) {
        SCOPED_TRACE(video);
        board.reset();
        plat.sounds.clear();
        mod.VideoOn = video;
        mod.FeatureCash = 500;
        FrmFeature& b = Pitch();
        std::vector<std::string> frames;
        auto live = std::make_shared<bool>(true);
        plat.When(
            [&, live] {
                if (!*live) return true;
                if (frames.empty() || frames.back() != b.picRef->picture) frames.push_back(b.picRef->picture);
                return false;
            },
            [] {});
        ASSERT_TRUE(Run([&] { b.LandOnCell(7); }));
        EXPECT_EQ(b.OurGoals, 1);
        EXPECT_EQ(mod.FeatureCash, 600);
        const auto sounds = SoundNames();
        const bool cheered = std::count(sounds.begin(), sounds.end(), "Yeah") > 0;
        const bool goalShown = std::any_of(frames.begin(), frames.end(), [](const std::string& f) {
            return f.rfind("GoalA", 0) == 0 || f.rfind("GoalB", 0) == 0;
        });
        const bool flashShown = std::find(frames.begin(), frames.end(), "GOAL18") != frames.end();
        EXPECT_EQ(cheered, video);
        EXPECT_EQ(goalShown, video);
        EXPECT_EQ(flashShown, video);
        EXPECT_EQ(b.picRef->picture, video ? "TVON0" : "");
        *live = false;
        b.Unload();
    }
}

// The clip player stops at the first missing frame and leaves the last one shown.
TEST_F(MatchTest, ClipStopsAtTheFirstMissingFrame) {
    mod.VideoOn = true;
    plat.onlyOverrides = true;
    auto frame = std::make_shared<Surface>(116, 70);
    for (const char* n : {"FreeKickA1", "FreeKickA2", "FreeKickA3", "FreeKickA5"}) plat.bitmaps[n] = frame;
    FrmFeature& b = Pitch();
    const int64_t t0 = plat.Tick();
    ASSERT_TRUE(Run([&] { b.PlayClip(21); }));
    EXPECT_EQ(b.picRef->picture, "FreeKickA3");
    EXPECT_EQ(plat.Tick() - t0, 4 * 50);
}

// Space during a clip skips it and every further clip of that turn, leaving the
// screen blank; the next turn's clips run again.
TEST_F(MatchTest, SpaceSkipsTheClipsOfTheTurn) {
    mod.VideoOn = true;
    FrmFeature& b = Pitch();
    plat.When([&] { return b.picRef->picture == "TVON3"; }, [&] { plat.DeliverKey(b, key::Space); });
    int64_t t0 = 0, t1 = 0;
    ASSERT_TRUE(Run([&] {
        b.TvOn();
        t0 = plat.Tick();
        b.PlayReferee(2);
        b.TvOff();
        t1 = plat.Tick();
    }));
    EXPECT_TRUE(b.SkipClips);
    EXPECT_EQ(b.picRef->picture, "");
    EXPECT_EQ(t1, t0);  // nothing more ran that turn
    b.SkipClips = false;
    mod.LastKey = 0;
    ASSERT_TRUE(Run([&] { b.TvOn(); }));
    EXPECT_EQ(b.picRef->picture, "TVON12");
}

// --- collects during the match ------------------------------------------------------

// The pot holds the match total, already in the credit: a collect on the cash panel
// during the match is ignored rather than paying it twice.
TEST_F(MatchTest, CollectsDuringAMatchAreIgnored) {
    mod.Credit = 500;
    FrmFeature& b = Board();
    bool tried = false;
    plat.When([&] { return b.MatchWaitingForKey && b.PitchCell == 10; }, [&] {
        tried = true;
        plat.DeliverClick(b, "imgCash");
        plat.DeliverDblClick(b, "picSquare(2)");
        b.CollectSquare(sq::CashPanel);
    });
    ASSERT_TRUE(PlayMatch(false, kQuietFrom0));
    EXPECT_TRUE(tried);
    EXPECT_EQ(mod.Credit, 700 + 50);  // the match total and a draw's bonus, once
    const auto squares = TraceLines("square");
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_NE(squares[0].find("playgame"), std::string::npos);
}

// --- many whole matches ------------------------------------------------------------------

// Whole matches from many seeds, with the video on and off, played by a restless
// player: each ends; the credit holds what the trace says the match paid; players
// never go negative; the cup round stays in 0..3.
TEST_F(MatchTest, ManyWholeMatchesEndWithHonestMoney) {
    int played = 0, cupDraws = 0;
    bool broken = false;
    plat.When(
        [&] {
            if (mod.Players < 0 || mod.CupRound < 0 || mod.CupRound > 3 || mod.Credit < 0) broken = true;
            return false;
        },
        [] {});
    PressSpaceNowAndThen(400);
    for (uint64_t seed = 1; seed <= 48; ++seed) {
        SCOPED_TRACE(seed);
        board.reset();
        RestartTrace();
        rnd::Seed(seed);
        rnd::ClearForced();
        mod.VideoOn = seed % 3 == 0;
        mod.Credit = int32_t(seed * 37 % 600);
        mod.Players = int16_t(11 + seed % 4);
        mod.CupRound = int16_t(seed % 4);
        mod.FeatureOver = false;
        const bool cup = seed % 2 == 0;
        const int32_t before = mod.Credit;
        FrmFeature& b = Board();
        b.visible = true;
        plat.StopAt(plat.Tick() + 60 * 60 * 1000);
        ASSERT_TRUE(Run([&] { b.PlayMatch(cup); })) << "the match never ended";
        ++played;
        cupDraws += b.ExtraTimePlayed;
        EXPECT_FALSE(broken);
        EXPECT_TRUE(mod.FeatureOver);
        EXPECT_GE(mod.CupRound, 0);
        EXPECT_LE(mod.CupRound, 3);
        const auto squares = TraceLines("square");
        ASSERT_EQ(squares.size(), 1u);
        EXPECT_EQ(Field(squares[0], "paid"), mod.Credit - before);
        const auto credits = Credits();
        ASSERT_FALSE(credits.empty());
        EXPECT_EQ(credits.back(), mod.Credit);
        // The credit is the match total (never below nothing) plus the bonus of the result.
        long bonus = 0;
        for (const auto& l : TraceLines("match"))
            if (l.find("\"money\"") != std::string::npos) bonus += Field(l, "bonus");
        EXPECT_EQ(mod.Credit, std::max<int32_t>(0, mod.FeatureCash + int32_t(bonus)));
        b.Unload();
        board.reset();
    }
    EXPECT_EQ(played, 48);
    std::printf("48 matches, %d cup draws went to extra time\n", cupDraws);
}

}  // namespace
}  // namespace vn::test
