// The win-ladder gamble and the nudge award with its nudge gamble and nudge skill.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "core/Trace.h"

#include "core/GameHooks.h"
#include "game/Gambles.h"
#include "reels/Nudges.h"
#include "reels/Reels.h"
#include "support/Fixture.h"

namespace vn::test {
namespace {

class GambleTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        // Three Cherries on the line, as a 20p win leaves them.
        for (int i = 0; i < 3; ++i) fruit->ReelOffset[size_t(i)] = 48 * ((kCherries[i] + 24) % 25);
        fruit->lblInsertCoins->enabled = false;  // Enter collects rather than inserting a coin
        // As the game cycle's restart leaves them.
        mod.TakenNudgeWin = -1;
        for (int i = 0; i <= 4; ++i) fruit->imgNudge[i].enabled = false;
        M().gameHooks.awardFeature = [this](int16_t v) { features.push_back(v); };
        plat.StopAt(600000);
    }

    int Count(const std::string& sound) const {
        int n = 0;
        for (auto& s : plat.sounds) n += s.name == sound;
        return n;
    }
    int Turns() const { return Count("Gamble"); }

    static constexpr int kCherries[3] = {16, 3, 9};
    std::vector<int> features;
};

// --- the win gamble ---

enum class Stop { Upper, Lower, Collect, Cancel };
struct Answer {
    Stop stop;
    int rung;            // where the gamble stands on that turn
    bool cancelOffered;  // the Cancel button is live on that turn
};
struct WinCase {
    const char* name;
    int32_t prize;
    double missDraw;  // r of the miss limit, r × 4 rounded
    std::vector<Answer> answers;
    int32_t paid;
    int feature;      // cash pot the feature was awarded with, -1 none
    int line;         // the win shown on the reels afterwards: 8 Sevens, 50 mixed bars, -1 not checked
};

class WinGamble : public GambleTest, public testing::WithParamInterface<WinCase> {
protected:
    // The player answers each turn of the gamble in order: Space when the wanted
    // lamp of that turn is lit, Enter to collect, Esc to cancel.
    void Script(const std::vector<Answer>& answers) {
        for (size_t j = 0; j < answers.size(); ++j) {
            const Answer a = answers[j];
            plat.When([this, j, a] { return Turns() == int(j) + 1 && Lit(a); },
                      [this, a] {
                          offered.push_back(fruit->lblCancel->enabled && fruit->lblCancel->visible);
                          plat.DeliverKey(*fruit, a.stop == Stop::Collect  ? key::Enter
                                                  : a.stop == Stop::Cancel ? key::Esc
                                                                           : key::Space);
                      });
        }
    }
    bool Lit(const Answer& a) {
        if (a.stop == Stop::Upper) return fruit->imgLitWin[a.rung + 1].visible;
        if (a.stop == Stop::Lower) return a.rung == 1 ? fruit->imgLose->visible : fruit->imgLitWin[a.rung - 1].visible;
        return true;
    }
    std::vector<bool> offered;
};

// Each row: a prize, the hidden miss limit, the player's stops, and what is paid.
TEST_P(WinGamble, PlaysTheLadder) {
    const WinCase& c = GetParam();
    rnd::Force({c.missDraw});
    Script(c.answers);
    int32_t prize = c.prize;
    EXPECT_TRUE(Run([&] { vn::WinGamble(prize); }));

    EXPECT_EQ(prize, c.paid);
    ASSERT_EQ(offered.size(), c.answers.size()) << "the gamble ended before every answer was given";
    for (size_t j = 0; j < offered.size(); ++j) EXPECT_EQ(offered[j], c.answers[j].cancelOffered) << "turn " << j;
    EXPECT_EQ(Turns(), int(c.answers.size()));
    if (c.feature >= 0) {
        EXPECT_EQ(features, std::vector<int>{c.feature});
    } else {
        EXPECT_TRUE(features.empty());
    }
    if (c.paid == 0 && c.feature < 0) {
        EXPECT_EQ(mod.MessageCode, 18);  // LOSE
    }

    if (c.line == 8) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(LineFruit(i), 8);
    } else if (c.line == 50) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(LineFruit(i) == 6 || LineFruit(i) == 7);
        EXPECT_FALSE(LineFruit(0) == LineFruit(1) && LineFruit(1) == LineFruit(2));
    }

    // Whatever the outcome, the buttons of the gamble are gone and the ladder is dark.
    EXPECT_FALSE(fruit->lblCollect->enabled || fruit->lblCollect->visible);
    EXPECT_FALSE(fruit->lblCancel->enabled || fruit->lblCancel->visible);
    EXPECT_FALSE(fruit->CancelPressed || fruit->CollectPressed);
    for (int k = 0; k <= 10; ++k) EXPECT_FALSE(fruit->imgLitWin[k].visible || fruit->imgLitWin[k].enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinGamble,
    testing::Values(
        // 20p: below it stands LOSE.
        WinCase{"TwentyStoppedOnLose", 20, 0.5, {{Stop::Lower, 1, false}}, 0, -1, -1},
        WinCase{"TwentyClimbsToForty", 20, 0.5, {{Stop::Upper, 1, false}, {Stop::Collect, 2, false}}, 40, -1, 50},
        WinCase{"CollectOverLosePays", 20, 0.5, {{Stop::Collect, 1, false}}, 20, -1, -1},
        // Cancel trades the prize for the feature from 80p up.
        WinCase{"EightyCancelFromTheStart", 80, 0.5, {{Stop::Cancel, 3, true}}, 0, 80, -1},
        WinCase{"FortyOffersCancelAtEighty", 40, 0.99, {{Stop::Upper, 2, false}, {Stop::Cancel, 3, true}}, 0, 80, -1},
        // The top of the ladder ends the gamble and pays.
        WinCase{"FourHundredClimbsToTheTop", 400, 0.5, {{Stop::Upper, 9, true}}, 800, -1, 8},
        // A miss limit of 0: the first stop ends it, one rung lower than it looks.
        WinCase{"LimitZeroUpperPaysTheStart", 80, 0.0, {{Stop::Upper, 3, true}}, 80, -1, -1},
        WinCase{"LimitZeroLowerPaysTheRungBelow", 80, 0.0, {{Stop::Lower, 3, true}}, 40, -1, -1},
        WinCase{"LimitZeroAtTwentyLoses", 20, 0.0, {{Stop::Upper, 1, false}}, 0, -1, -1},
        // Misses under the limit are tries again one rung down; the limit pays the rung below.
        WinCase{"TryAgainDropsARung", 120, 0.99, {{Stop::Lower, 4, true}, {Stop::Collect, 3, true}}, 80, -1, -1},
        WinCase{"MissLimitPaysTheRungBelow", 120, 0.25, {{Stop::Lower, 4, true}}, 80, -1, -1},
        // Cancel stays on offer after a fall and trades the rung reached for the
        // feature; taken over LOSE it is too late: a lose turn only Collect can end.
        WinCase{"CancelAfterAFallTradesTheRungReached", 80, 0.99,
                {{Stop::Lower, 3, true}, {Stop::Cancel, 2, true}}, 0, 40, -1},
        WinCase{"CancelOverLoseAfterAFallLoses", 80, 0.99,
                {{Stop::Lower, 3, true}, {Stop::Lower, 2, true}, {Stop::Cancel, 1, true}}, 0, -1, -1}),
    [](const auto& i) { return std::string(i.param.name); });

// A Cancel button left live by an earlier offer does not let a small prize be traded.
TEST_F(GambleTest, SmallPrizeWithdrawsAStaleCancel) {
    fruit->lblCancel->enabled = true;
    rnd::Force({0.5});
    bool offered = true;
    plat.When([this] { return Turns() == 1; },
              [&] {
                  offered = fruit->lblCancel->enabled;
                  plat.DeliverKey(*fruit, key::Esc);
                  plat.DeliverKey(*fruit, key::Enter);
              });
    int32_t prize = 20;
    EXPECT_TRUE(Run([&] { vn::WinGamble(prize); }));
    EXPECT_FALSE(offered);
    EXPECT_EQ(prize, 20);
    EXPECT_TRUE(features.empty());
}

// A Cancel click left standing from before (nobody polled it) is cleared when the
// gamble starts: it neither stops the first flash step nor trades the prize.
TEST_F(GambleTest, EarlierCancelClickDoesNotTradeTheWin) {
    fruit->CancelPressed = true;
    rnd::Force({0.5});
    plat.When([this] { return Turns() == 1 && fruit->imgLitWin[4].visible; },
              [this] { plat.DeliverKey(*fruit, key::Enter); });
    int32_t prize = 80;
    EXPECT_TRUE(Run([&] { vn::WinGamble(prize); }));
    EXPECT_EQ(prize, 80);
    EXPECT_TRUE(features.empty());
    EXPECT_FALSE(fruit->CancelPressed);
}

// After a nudge win taken on the feature board the miss limit does not end the
// gamble: the player's Collect does.
TEST_F(GambleTest, TakenNudgeWinGambleEndsByCollect) {
    mod.TakenNudgeWin = 3;
    rnd::Force({0.0});  // miss limit 0
    plat.When([this] { return Turns() == 1 && fruit->imgLitWin[2].visible; },
              [this] { plat.DeliverKey(*fruit, key::Space); });
    plat.When([this] { return Turns() == 2; }, [this] { plat.DeliverKey(*fruit, key::Enter); });
    int32_t prize = 80;
    EXPECT_TRUE(Run([&] { vn::WinGamble(prize); }));
    EXPECT_EQ(Turns(), 2);
    EXPECT_EQ(prize, 80);  // the miss stays on its rung once the limit is spent
}

// --- the nudge award ---

struct AwardCase {
    const char* name;
    std::vector<double> draws;  // count (r × 10 rounded), slow (Int 7), kind (Int 10), ...
    int16_t nudges;
};
using NudgeAward = GambleTest;
class PlainAward : public GambleTest, public testing::WithParamInterface<AwardCase> {};

// Without a gamble the award gives 1..4 nudges by its draw and offers them.
TEST_P(PlainAward, OffersTheDrawnNudges) {
    const AwardCase& c = GetParam();
    rnd::Force(std::initializer_list<double>{c.draws[0], c.draws[1], c.draws[2]});
    EXPECT_TRUE(Run([] { AwardNudges(); }));
    EXPECT_EQ(mod.Nudges, c.nudges);
    EXPECT_TRUE(fruit->NudgeMode);
    EXPECT_EQ(mod.MessageCode, 2);  // NUDGENOW
    EXPECT_FALSE(fruit->lblStart->enabled);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(fruit->lblNudge[i].enabled && fruit->lblNudge[i].visible);
        EXPECT_FALSE(fruit->lblHold[i].enabled || fruit->lblHold[i].visible);
        EXPECT_EQ(fruit->ReelNudgeWay[size_t(i)], 0);
    }
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(fruit->imgNudge[i].enabled, i <= c.nudges) << i;
    EXPECT_TRUE(fruit->tmrFlashButtons.Enabled());
    EXPECT_EQ(fruit->tmrFlashButtons.tag, "");
    EXPECT_EQ(Turns(), 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, PlainAward,
                         testing::Values(AwardCase{"One", {0.3, 0, 0.5}, 1}, AwardCase{"Two", {0.4, 0, 0.5}, 2},
                                         AwardCase{"Three", {0.7, 0, 0.5}, 3},
                                         AwardCase{"Four", {0.95, 0, 0.5}, 4}),
                         [](const auto& i) { return std::string(i.param.name); });

// The count's edges: k = r x 10 rounded gives 1 below 4, 2 from 4, 3 from 7, 4 from 9.
INSTANTIATE_TEST_SUITE_P(Edges, PlainAward,
                         testing::Values(AwardCase{"K3", {0.3, 0, 0.5}, 1}, AwardCase{"K4", {0.4, 0, 0.5}, 2},
                                         AwardCase{"K6", {0.6, 0, 0.5}, 2}, AwardCase{"K7", {0.7, 0, 0.5}, 3},
                                         AwardCase{"K8", {0.8, 0, 0.5}, 3}, AwardCase{"K9", {0.9, 0, 0.5}, 4},
                                         AwardCase{"K0", {0.0, 0, 0.5}, 1}, AwardCase{"K10", {1.0, 0, 0.5}, 4}),
                         [](const auto& i) { return std::string(i.param.name); });

struct NudgeGambleCase {
    const char* name;
    double countDraw;
    bool cancelLeftSet;     // a Cancel click made before, nobody polled it
    int spaceOnLamp;        // first turn: Space while this nudge lamp is lit (0 LOSE, -1 none)
    bool dblClickTopLamp;   // second turn: double-click the lamp the gamble stands on
    int16_t nudges;
    bool offered;
    const char* lastSound;
    int64_t maxTime;        // virtual ms the gamble may take
};
class NudgeGamble : public GambleTest, public testing::WithParamInterface<NudgeGambleCase> {};

TEST_P(NudgeGamble, PlaysTheNudgeLadder) {
    const NudgeGambleCase& c = GetParam();
    rnd::Force({c.countDraw, 0.0, 0.1});  // the nudge gamble, not slow
    fruit->CancelPressed = c.cancelLeftSet;
    if (c.spaceOnLamp >= 0)
        plat.When(
            [&] {
                return Turns() == 1 &&
                       (c.spaceOnLamp == 0 ? fruit->imgLose->visible : fruit->imgNudge[c.spaceOnLamp].visible);
            },
            [&] { plat.DeliverKey(*fruit, key::Space); });
    if (c.dblClickTopLamp)
        plat.When([&] { return Turns() == 2; },
                  [&] { plat.DeliverDblClick(*fruit, "imgNudge(" + std::to_string(mod.Nudges) + ")"); });
    const int64_t t0 = plat.Tick();
    EXPECT_TRUE(Run([] { AwardNudges(); }));
    EXPECT_EQ(mod.Nudges, c.nudges);
    EXPECT_EQ(fruit->NudgeMode, c.offered);
    EXPECT_FALSE(fruit->CancelPressed);
    ASSERT_FALSE(plat.sounds.empty());
    EXPECT_EQ(plat.sounds.back().name, c.lastSound);
    EXPECT_LE(plat.Tick() - t0, c.maxTime);
    if (!c.offered) {
        EXPECT_TRUE(fruit->lblStart->enabled);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, NudgeGamble,
    testing::Values(
        // Four nudges are the top of the ladder: collected at once.
        NudgeGambleCase{"FourCollectedAtOnce", 0.95, false, -1, false, 4, true, "Up", 0},
        // An old Cancel click stops the first flash step and collects.
        NudgeGambleCase{"EarlierCancelCollects", 0.5, true, -1, false, 2, true, "Up", 100},
        NudgeGambleCase{"UpThenCollectByDoubleClick", 0.5, false, 3, true, 3, true, "Up", 1000},
        NudgeGambleCase{"DownFromTwo", 0.5, false, 1, false, 1, true, "Down", 1000},
        NudgeGambleCase{"LoseFromOne", 0.3, false, 0, false, 0, false, "Lose", 1000}),
    [](const auto& i) { return std::string(i.param.name); });

// In one award in seven, holding the Cancel button down makes every flash step of the
// nudge gamble 500 ms longer: Space at 150 ms then still finds the first (lower) lamp
// lit, otherwise the second (upper) one.
TEST_F(NudgeAward, CancelHeldSlowsTheNudgeGambleInOneAwardInSeven) {
    struct Case {
        bool slow, cancelHeld;
        int16_t nudges;
    };
    const Case cases[] = {{false, false, 3}, {false, true, 3}, {true, false, 3}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slow " << c.slow << " held " << c.cancelHeld);
        plat.sounds.clear();
        fruit->imgCancel->tag = c.cancelHeld ? "1" : "";
        rnd::Force({0.5, c.slow ? 0.15 : 0.0, 0.1});  // two nudges, gambled
        plat.Key(*fruit, key::Space, plat.Tick() + 150);
        plat.When([this] { return Turns() == 2; }, [this] { plat.DeliverDblClick(*fruit, "imgNudge(3)"); });
        EXPECT_TRUE(Run([] { AwardNudges(); }));
        EXPECT_EQ(mod.Nudges, c.nudges);
    }
}

// The nudge gamble lights the wins its count could reach; double-clicking one takes
// nothing until the nudges are on offer, and the gamble plays on.
TEST_F(NudgeAward, LitWinCannotBeTakenDuringTheNudgeGamble) {
    // Cherry, Cherry, Double Bar: one nudge of the right reel brings three Cherries.
    const int rows[3] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) fruit->ReelOffset[size_t(i)] = 48 * ((rows[i] + 24) % 25);
    rnd::Force({0.5, 0.0, 0.1});  // two nudges, gambled
    for (int i = 0; i < 3; ++i) fruit->lblNudge[i].enabled = true;  // left live by an earlier offer
    plat.When([this] { return Turns() == 1 && fruit->imgLitWin[1].visible; },
              [this] {
                  plat.DeliverDblClick(*fruit, "lblWin(1)");
                  plat.DeliverKey(*fruit, key::D3);
              });
    plat.When([this] { return Turns() == 1 && fruit->imgNudge[3].visible; },
              [this] { plat.DeliverKey(*fruit, key::Space); });
    plat.When([this] { return Turns() == 2; }, [this] { plat.DeliverDblClick(*fruit, "imgNudge(3)"); });
    EXPECT_TRUE(Run([] { AwardNudges(); }));
    EXPECT_EQ(mod.Nudges, 3);
    EXPECT_TRUE(fruit->NudgeMode);
    EXPECT_EQ(Count("AutoNudge"), 0);
    EXPECT_EQ(Count("Nudge"), 0);
    EXPECT_EQ(mod.Credit, 0);
}

struct SkillCase {
    const char* name;
    double startDraw;  // the light starts one above Int(r × 4)
    bool slow, cancelHeld;
    int spaceAt;       // ms after the start
    int16_t nudges;
};
class NudgeSkill : public GambleTest, public testing::WithParamInterface<SkillCase> {};

// The light climbs every 75 ms (four wraps to one); Space keeps where it stands. In one
// award in seven, holding Cancel makes every step 500 ms longer.
TEST_P(NudgeSkill, SpaceKeepsTheLitNudges) {
    const SkillCase& c = GetParam();
    rnd::Force({0.0, c.slow ? 0.15 : 0.0, 0.2, c.startDraw});
    if (c.cancelHeld) fruit->imgCancel->tag = "1";
    plat.Key(*fruit, key::Space, plat.Tick() + c.spaceAt);
    EXPECT_TRUE(Run([] { AwardNudges(); }));
    EXPECT_EQ(mod.Nudges, c.nudges);
    EXPECT_TRUE(fruit->NudgeMode);
    EXPECT_EQ(Count("Skill"), 1);
    EXPECT_EQ(plat.sounds.back().name, "Up");
}
INSTANTIATE_TEST_SUITE_P(Cases, NudgeSkill,
                         testing::Values(SkillCase{"FirstStep", 0.5, false, false, 10, 3},
                                         SkillCase{"SecondStep", 0.5, false, false, 80, 4},
                                         SkillCase{"WrapsToOne", 0.75, false, false, 80, 1},
                                         SkillCase{"CancelHeldWithoutSlow", 0.5, false, true, 260, 2},
                                         SkillCase{"SlowWithoutCancel", 0.5, true, false, 260, 2},
                                         SkillCase{"SlowWithCancelHeld", 0.5, true, true, 260, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

// Test mode: 'N' awards nudges; without a gamble it gives the full four.
TEST_F(NudgeAward, TestKeyNGivesFourNudges) {
    mod.TestMode = true;
    rnd::Force({0.0, 0.0, 0.5});
    plat.Key(*fruit, 78, 10);
    EXPECT_TRUE(Run([] { TimedWait(100); }));
    EXPECT_EQ(mod.Nudges, 4);
    EXPECT_TRUE(fruit->NudgeMode);
    EXPECT_EQ(plat.sounds.back().name, "Up");
}

// The trace follows the nudge count, the reels after each nudge and the gambles' ends.
TEST_F(NudgeAward, TraceFollowsNudgesAndGambles) {
    const std::string path = testing::TempDir() + "nudge-trace.jsonl";
    std::remove(path.c_str());
    trace::Init(path);
    rnd::Force({0.4, 0.0, 0.5, 0.5});  // two nudges, no gamble; then a miss limit of 2
    plat.When([this] { return Turns() == 1; }, [this] { plat.DeliverKey(*fruit, key::Enter); });
    int32_t prize = 80;
    EXPECT_TRUE(Run([&] {
        AwardNudges();
        NudgeClick(2);
        fruit->NudgeMode = false;  // as a paying line leaves it before its gamble
        vn::WinGamble(prize);
    }));
    trace::Close();
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    const std::string t = all.str();
    for (const char* want : {R"("ev":"nudges","value":2)", R"("ev":"nudges","value":1)",
                             R"("ev":"reels","rows":[16,3,8],"codes":[0,0,20])",
                             R"("ev":"gamble","kind":"win","result":80,"end":"collect")"})
        EXPECT_NE(t.find(want), std::string::npos) << want << "\n" << t;
}

}  // namespace
}  // namespace vn::test
