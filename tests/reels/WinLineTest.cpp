// Reading and paying the win line: the pay table, the marks, the feature and the
// bonus counts, the four flags and the jump-down check.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Trace.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

class WinLineTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        M().gameHooks.winGamble = nullptr;
        M().gameHooks.awardFeature = [this](int16_t v) { awards.push_back(v); };
        M().gameHooks.bonusSelection = [this](int16_t& n) { selections.push_back(n); };
        M().gameHooks.bonusSigning = [this] { ++signings; };
        // As the game cycle leaves them at a restart: no rung armed.
        for (int k = 0; k < 11; ++k) fruit->imgLitWin[k].enabled = false;
    }

    // Put strip rows r0, r1, r2 on the win line.
    void Line(int r0, int r1, int r2) {
        const int rows[3] = {r0, r1, r2};
        for (int i = 0; i < 3; ++i) fruit->ReelOffset[size_t(i)] = ((rows[i] - 1 + kStops) % kStops) * kRowPx;
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : plat.sounds) n += s.name == name;
        return n;
    }

    std::vector<int16_t> awards, selections;
    int signings = 0;
};

}  // namespace

// Each line pays the prize of its rung and lights that rung; only fruits are compared.
TEST_F(WinLineTest, PayTable) {
    struct Case { const char* line; int r0, r1, r2; int32_t prize; int rung; } cases[] = {
        {"Cherry/man, Cherry/ball, Cherry", 8, 17, 9, 20, 1},
        {"Bar, Double Bar, Bar", 19, 13, 0, 40, 2},
        {"Plum, Plum/man, Plum", 4, 15, 4, 80, 3},
        {"Bar x 3", 19, 6, 0, 300, 8},
        {"Double Bar x 3", 24, 13, 2, 400, 9},
        {"Lemon, Seven, Plum (no win)", 6, 1, 4, 0, -1},
    };
    for (const auto& c : cases) {
        mod.Credit = 100;
        Line(c.r0, c.r1, c.r2);
        int lit = -1;
        // Catch the lamp while the pay-out pauses: the evaluation puts it out at the end.
        plat.When([&] { return fruit->GameBusy && fruit->tmrFlashWin.Enabled(); }, [&] {
            for (int k = 0; k < 11; ++k)
                if (fruit->imgLitWin[k].enabled) lit = k;
        });
        const bool won = EvaluateLine(true, false, false, false);
        EXPECT_EQ(won, c.prize > 0) << c.line;
        EXPECT_EQ(mod.Credit, 100 + c.prize) << c.line;
        if (c.rung >= 0) {
            EXPECT_EQ(lit, c.rung) << c.line;
        }
        for (int k = 0; k < 11; ++k) EXPECT_FALSE(fruit->imgLitWin[k].visible || fruit->imgLitWin[k].enabled);
    }
}

// A paying line takes away every offer standing (nudges, holds, the held-spin run),
// and the trace sees the nudges go.
TEST_F(WinLineTest, APayingLineClearsTheOffers) {
    const std::string path = testing::TempDir() + "winline-trace.jsonl";
    std::remove(path.c_str());
    trace::Init(path);
    mod.Nudges = 3;
    fruit->NudgeMode = true;
    mod.HoldSpinCount = 2;
    for (int i = 0; i < 3; ++i) {
        fruit->lblNudge[i].enabled = fruit->lblHold[i].enabled = true;
        fruit->imgNudgeButton[i].visible = true;
    }
    for (int k = 0; k < 5; ++k) fruit->imgNudge[k].enabled = true;
    Line(19, 13, 0);  // 40p
    EXPECT_TRUE(EvaluateLine(true, false, false, false));
    trace::Close();
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_FALSE(fruit->NudgeMode);
    EXPECT_EQ(mod.HoldSpinCount, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(fruit->lblNudge[i].enabled || fruit->lblHold[i].enabled || fruit->imgNudgeButton[i].visible);
    }
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(fruit->imgNudge[k].enabled);
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find(R"("ev":"nudges","value":0)"), std::string::npos) << all.str();
}

// A paid line is counted up on the meter after FLASH, WINNER and the pauses.
TEST_F(WinLineTest, APaidWinCountsUpOnTheMeter) {
    mod.Credit = 100;
    Line(19, 13, 0);  // 40p
    std::vector<int32_t> messages;
    const int64_t t0 = Tick();
    plat.At(t0 + 100, [&] { messages.push_back(mod.MessageCode); });
    plat.At(t0 + 1000, [&] { messages.push_back(mod.MessageCode); });
    EvaluateLine(true, false, false, false);
    EXPECT_EQ(mod.Credit, 140);
    EXPECT_EQ(messages, (std::vector<int32_t>{12, 3}));  // FLASH, then WINNER
    EXPECT_GE(Tick() - t0, 500 + 1500 + 1500);
    EXPECT_EQ(mod.MessageCode, 1);
    EXPECT_TRUE(fruit->tmrFlashButtons.Enabled());
    EXPECT_EQ(fruit->tmrFlashButtons.tag, "");
    EXPECT_TRUE(fruit->GameBusy);  // the caller clears it
}

// Man symbols move the trail on in a normal evaluation, never in a preview.
TEST_F(WinLineTest, ManSymbolsMoveTheTrailOnlyOutsideAPreview) {
    Line(8, 17, 9);  // Cherry/man, Cherry/ball, Cherry: pays 20
    mod.Credit = 0;
    EvaluateLine(true, false, false, false);
    EXPECT_EQ(mod.Players, 0);
    EXPECT_EQ(mod.Credit, 20);
    EvaluateLine(false, false, false, false);
    EXPECT_EQ(mod.Players, 1);
    EXPECT_EQ(mod.Credit, 40);
    // The pay-out puts every lamp out; the trail is drawn again after it.
    EXPECT_TRUE(fruit->imgMan[0].visible);
    EXPECT_FALSE(fruit->imgMan[1].visible);
    EXPECT_GE(Count("Team1"), 1);
}

// Three ball symbols award the feature unless their fruits match, which pays the fruit.
TEST_F(WinLineTest, ThreeBallSymbols) {
    Line(0, 0, 8);  // Orange/ball, Bell/ball, Lemon/ball
    mod.Credit = 0;
    EXPECT_TRUE(EvaluateLine(true, false, false, false));
    EXPECT_EQ(awards, (std::vector<int16_t>{0}));
    EXPECT_EQ(mod.Credit, 0);

    // No strip carries one fruit's ball on all three reels; put Orange/ball on each.
    for (int i = 0; i < 3; ++i) fruit->ReelStrip[size_t(i)][1] = 21;
    Line(1, 1, 1);
    awards.clear();
    EXPECT_TRUE(EvaluateLine(true, false, false, false));
    EXPECT_TRUE(awards.empty());
    EXPECT_EQ(mod.Credit, 180);
}

// The jackpot is never gambled: "Yeah" at the win and again before payment, then a
// second's pause after it.
TEST_F(WinLineTest, JackpotPlaysYeahTwiceAndIsNotGambled) {
    int gambles = 0;
    M().gameHooks.winGamble = [&](int32_t&) { ++gambles; };
    Line(12, 1, 21);  // Seven, Seven, Seven/ball
    mod.Credit = 10;
    int64_t paidAt = -1;
    plat.When([&] { return mod.Credit == 810; }, [&] { paidAt = Tick(); });
    EXPECT_TRUE(EvaluateLine(true, false, true, false));
    EXPECT_EQ(gambles, 0);
    EXPECT_EQ(Count("Yeah"), 2);
    EXPECT_EQ(mod.Credit, 810);
    ASSERT_GE(paidAt, 0);
    EXPECT_GE(Tick() - paidAt, 1500 + 1000);
    EXPECT_FALSE(fruit->tmrDemo.Enabled());
    EXPECT_TRUE(fruit->imgLogo->visible);
}

// A gamble that loses the prize pays nothing and still puts the ladder out.
TEST_F(WinLineTest, LostGambleLeavesTheCreditAlone) {
    M().gameHooks.winGamble = [](int32_t& p) { p = 0; };
    Line(19, 13, 0);
    mod.Credit = 50;
    EXPECT_TRUE(EvaluateLine(true, false, true, false));
    EXPECT_EQ(mod.Credit, 50);
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(fruit->imgLitWin[k].enabled);
    EXPECT_FALSE(fruit->tmrFlashWin.Enabled());
}

// A gamble that climbs to the top pays 800 with the jackpot's cheer.
TEST_F(WinLineTest, GambledWinPaysWhatTheGambleReturns) {
    M().gameHooks.winGamble = [](int32_t& p) { p = 800; };
    Line(19, 13, 0);
    mod.Credit = 0;
    EvaluateLine(true, false, true, false);
    EXPECT_EQ(mod.Credit, 800);
    EXPECT_EQ(Count("Yeah"), 1);
}

// Bonus symbols start the bonus selection only on a line without a prize, and only
// outside a preview.
TEST_F(WinLineTest, BonusSymbolsStartTheSelectionWithoutAPrize) {
    Line(5, 9, 4);  // Double Bar/bonus, Bell/bonus, Plum
    EXPECT_FALSE(EvaluateLine(true, false, false, false));
    EXPECT_TRUE(selections.empty());
    EXPECT_FALSE(EvaluateLine(false, false, false, false));
    EXPECT_EQ(selections, (std::vector<int16_t>{2}));

    selections.clear();
    Line(5, 13, 15);  // Double Bar/bonus, Double Bar, Bar/bonus: the mixed bars pay
    EXPECT_TRUE(EvaluateLine(false, false, false, false));
    EXPECT_TRUE(selections.empty());
}

// A check answers without changing anything: three bonus symbols count only when asked.
TEST_F(WinLineTest, CheckOnlyAnswersWithoutSideEffects) {
    Line(5, 9, 3);  // three bonus symbols, no prize
    mod.Credit = 30;
    EXPECT_FALSE(EvaluateLine(true, true, false, false));
    EXPECT_TRUE(EvaluateLine(true, true, false, true));
    EXPECT_TRUE(selections.empty());
    EXPECT_FALSE(fruit->GameBusy);
    // The buttons are as free as before: left busy, Start would be refused for good.
    EXPECT_EQ(fruit->tmrFlashButtons.tag, "");

    Line(12, 1, 21);  // the jackpot line, only checked
    EXPECT_TRUE(EvaluateLine(true, true, true, true));
    EXPECT_EQ(Count("Yeah"), 0);
    EXPECT_EQ(mod.Credit, 30);
    EXPECT_FALSE(fruit->imgLitWin[10].enabled);
    EXPECT_FALSE(fruit->tmrFlashWin.Enabled());

    // Two man symbols would fill a trail of 12: a result, but the trail is untouched.
    Line(8, 5, 4);  // Cherry/man, Lemon/man, Plum
    mod.Players = 11;
    EXPECT_FALSE(EvaluateLine(true, true, false, false));
    mod.Players = 12;
    EXPECT_TRUE(EvaluateLine(true, true, false, false));
    EXPECT_EQ(mod.Players, 12);
}

// The trail reaching fourteen awards the feature; passing it does too.
TEST_F(WinLineTest, AFullTrailAwardsTheFeature) {
    struct Case { int16_t players; int r0, r1, r2; bool feature; } cases[] = {
        {13, 8, 6, 4, true},   // one man: 14
        {13, 8, 5, 1, true},   // three men: 16, pulled back to 14
        {12, 8, 6, 4, false},  // one man: 13
    };
    for (const auto& c : cases) {
        awards.clear();
        mod.Players = c.players;
        fruit->screen.trailShown = c.players;
        Line(c.r0, c.r1, c.r2);
        fruit->NudgeMode = true;  // no trail refresh: the count itself must decide
        EvaluateLine(false, false, false, false);
        fruit->NudgeMode = false;
        EXPECT_EQ(!awards.empty(), c.feature) << c.players;
    }
}

// A man that would complete the trail is not signed by a preview, so the preview awards
// nothing; the normal evaluation signs him, lights the fourteenth figure, then awards.
TEST_F(WinLineTest, AManCompletingTheTrailIsSignedBeforeTheFeature) {
    struct Case { bool preview; bool feature; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        awards.clear();
        plat.sounds.clear();
        mod.Players = 13;
        fruit->screen.trailShown = 13;
        for (int i = 0; i < 14; ++i) fruit->imgMan[i].visible = i < 13;
        bool fullTrailShown = false;
        M().gameHooks.awardFeature = [&](int16_t v) {
            awards.push_back(v);
            fullTrailShown = fruit->imgMan[13].visible && Count("Team15") == 1;
        };
        Line(8, 6, 4);  // Cherry/man, Lemon, Plum
        EXPECT_EQ(EvaluateLine(c.preview, false, false, false), c.feature) << c.preview;
        EXPECT_EQ(awards, c.feature ? std::vector<int16_t>{0} : std::vector<int16_t>{}) << c.preview;
        EXPECT_EQ(mod.Players, c.feature ? 14 : 13) << c.preview;
        EXPECT_EQ(fullTrailShown, c.feature) << c.preview;
    }
}

// Seven players on the trail run the half-way signing bonus.
TEST_F(WinLineTest, SevenPlayersRunBonusSigning) {
    mod.Players = 6;
    Line(8, 6, 4);  // Cherry/man, Lemon, Plum
    EvaluateLine(true, false, false, false);
    EXPECT_EQ(signings, 0);
    EvaluateLine(false, false, false, false);
    EXPECT_EQ(mod.Players, 7);
    EXPECT_EQ(signings, 1);
}

// The jump-down check looks at the row above the line and leaves the reels where they were.
TEST_F(WinLineTest, JumpDownCheckReadsTheRowAbove) {
    struct Case { std::array<int32_t, 3> offsets; bool win; } cases[] = {
        {{48, 144, 432}, true},     // Cherries above the line
        {{240, 240, 240}, false},   // Double Bar/bonus, Lemon/man, Cherry/man above
    };
    for (const auto& c : cases) {
        fruit->ReelOffset = c.offsets;
        EXPECT_EQ(CheckJumpDownWin(), c.win);
        EXPECT_EQ(fruit->ReelOffset, c.offsets);
    }
    // A reel resting at offset 0 is checked on its row 0.
    for (int i = 0; i < 3; ++i) fruit->ReelStrip[size_t(i)][0] = 5;  // Bells
    fruit->ReelOffset = {0, 0, 0};
    EXPECT_TRUE(CheckJumpDownWin());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LineRow(i), 1);
}

}  // namespace vn::test
