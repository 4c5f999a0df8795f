// The nudge buttons, the search for nudge wins, and the automatic nudges.
#include <array>
#include <vector>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "reels/Nudges.h"
#include "reels/Reels.h"
#include "support/Fixture.h"

namespace vn::test {
namespace {

using Rows = std::array<int, 3>;

class NudgeTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        fruit->lblInsertCoins->enabled = false;
        // The base game's own routines are stood in for, so each test sees exactly
        // which of them the nudges call.
        M().gameHooks.displayFeature = [this](bool) { ++trailShows; };
        M().gameHooks.featureHoldChance = [this] { ++holdChances; };
        M().gameHooks.bonusSelection = [this](int16_t& c) { selections.push_back({c, nudgeSounds()}); };
        M().gameHooks.bonusSigning = [this] { ++signings; };
        M().gameHooks.awardFeature = [this](int16_t v) { features.push_back(v); };
        M().gameHooks.winGamble = [](int32_t&) {};  // pay the line as it stands
        plat.StopAt(600000);
    }

    // Put strip row `r[i]` of every reel on the win line.
    void Place(Rows r) {
        for (int i = 0; i < 3; ++i) fruit->ReelOffset[size_t(i)] = 48 * ((r[size_t(i)] + 24) % 25);
    }
    Rows Line() { return {LineRow(0), LineRow(1), LineRow(2)}; }

    // Nudges on offer, as the nudge award leaves them.
    void Offer(int n) {
        mod.Nudges = int16_t(n);
        fruit->NudgeMode = true;
        fruit->lblCancel->enabled = true;
        fruit->ForcedCode = -1;
        for (int i = 0; i < 3; ++i) {
            fruit->lblNudge[i].enabled = true;
            fruit->lblNudge[i].visible = true;
        }
        for (int i = 0; i <= n && i < 5; ++i) fruit->imgNudge[i].enabled = true;
    }

    int nudgeSounds() const {
        int n = 0;
        for (auto& s : plat.sounds) n += s.name == "Nudge";
        return n;
    }
    int count(const std::string& sound) const {
        int n = 0;
        for (auto& s : plat.sounds) n += s.name == sound;
        return n;
    }

    struct Selection {
        int count;
        int afterNudges;
    };
    int trailShows = 0, holdChances = 0, signings = 0;
    std::vector<Selection> selections;
    std::vector<int> features;
};

// The first nudge of a reel goes up when Cancel is held down, down otherwise; every
// later nudge of that reel keeps that way until the next spin, held or not.
TEST_F(NudgeTest, FirstNudgeOfAReelFixesItsDirection) {
    struct Step {
        int reel;
        bool cancelHeld;
        Rows after;
        int16_t way;  // ReelNudgeWay of the reel afterwards: 1 down, 2 up
    };
    const Step steps[] = {
        {0, true, {8, 10, 7}, 2},   // up: the symbol below comes onto the line
        {0, false, {9, 10, 7}, 2},  // still up without Cancel
        {1, false, {9, 9, 7}, 1},   // down
        {1, true, {9, 8, 7}, 1},    // still down with Cancel held
    };
    Place({7, 10, 7});
    Offer(4);
    int64_t t = 10;
    for (const Step& s : steps) {
        // Cancel held down with the mouse while the reel's key is pressed.
        if (s.cancelHeld) {
            plat.Down(*fruit, "lblCancel", MouseButton::Left, t);
            plat.Key(*fruit, key::D1 + s.reel, t + 1);
            plat.Up(*fruit, "lblCancel", MouseButton::Left, t + 2);
        } else {
            plat.Click(*fruit, "lblNudge(" + std::to_string(s.reel) + ")", t + 1);
        }
        t += 1000;
    }
    std::vector<Rows> seen;
    std::vector<int16_t> ways;
    for (int k = 0; k < 4; ++k)
        plat.At(1000 * (k + 1), [&, k] {
            seen.push_back(Line());
            ways.push_back(fruit->ReelNudgeWay[size_t(steps[k].reel)]);
        });
    EXPECT_TRUE(Run([&] { TimedWait(4500); }));

    ASSERT_EQ(seen.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[size_t(k)], steps[k].after);
        EXPECT_EQ(ways[size_t(k)], steps[k].way);
    }
    EXPECT_EQ(nudgeSounds(), 4);
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_FALSE(fruit->NudgeMode);
    EXPECT_FALSE(fruit->lblNudge[0].enabled);
    EXPECT_EQ(mod.MessageCode, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fruit->ReelOffset[size_t(i)] % 48, 0);
    // The first losing nudge is remembered for the next spin, should holds be offered
    // before it: the Cherry with a man.
    EXPECT_EQ(fruit->ForcedCode, 9);
}

template <class Case>
class NudgeTable : public NudgeTest, public testing::WithParamInterface<Case> {};

struct BonusCase {
    const char* name;
    int nudges;
    std::vector<int> reels;  // nudged in turn, all down
    int selectedAfter;       // nudges spent when the selection ran
};
using BonusNudge = NudgeTable<BonusCase>;

// A bonus symbol nudged onto a losing line starts the bonus selection once the last
// nudge is spent: at once with one nudge held, after the others with more.
TEST_P(BonusNudge, LosingBonusNudgeWaitsForTheLastNudge) {
    const BonusCase& c = GetParam();
    // Lemon, Seven, Cherry; the Double Bar BONUS sits above the left reel's line.
    Place({6, 1, 14});
    Offer(c.nudges);
    EXPECT_TRUE(Run([&] {
        for (int r : c.reels) {
            NudgeClick(r);
            EXPECT_FALSE(fruit->GameBusy);
        }
    }));
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].count, 1);
    EXPECT_EQ(selections[0].afterNudges, c.selectedAfter);
    EXPECT_FALSE(fruit->NudgedBonus);
    EXPECT_EQ(holdChances, 1);
    EXPECT_EQ(mod.Credit, 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, BonusNudge,
                         testing::Values(BonusCase{"OneNudgeHeld", 1, {0}, 1},
                                         BonusCase{"TwoNudgesHeld", 2, {0, 1}, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

struct ManCase {
    const char* name;
    Rows start;
    int players;
    int32_t credit;
};
using ManNudge = NudgeTable<ManCase>;

// A man symbol nudged onto the line signs a player only when the line loses; a
// winning nudge pays instead and leaves the trail alone.
TEST_P(ManNudge, ManSymbolSignsOnlyOnALosingNudge) {
    const ManCase& c = GetParam();
    Place(c.start);
    Offer(2);
    EXPECT_TRUE(Run([&] { NudgeClick(0); }));
    EXPECT_EQ(LineRow(0), 8);  // the Cherry with a man
    EXPECT_EQ(mod.Players, c.players);
    EXPECT_EQ(mod.Credit, c.credit);
}
INSTANTIATE_TEST_SUITE_P(Cases, ManNudge,
                         testing::Values(ManCase{"LosingLine", {9, 1, 9}, 1, 0},       // Cherry-man, Seven, Cherry
                                         ManCase{"ThreeCherries", {9, 3, 9}, 0, 20}),  // pays 20p
                         [](const auto& i) { return std::string(i.param.name); });

// The nudge wins are searched downwards only, within the nudges held; a win already on
// the line is not a nudge win.
TEST_F(NudgeTest, CheckForNudgeWin) {
    struct Case {
        Rows rows;
        int16_t nudges, fruit;
        bool expected;
    };
    const Case cases[] = {
        {{16, 3, 9}, 4, 0, false},   // three Cherries already on the line
        {{17, 3, 9}, 1, 0, true},    // a Cherry one row above the left reel's line
        {{17, 3, 9}, 0, 0, false},   // ... but no nudge to bring it
        {{1, 3, 2}, 1, -1, false},   // the nearest left bar is two rows up
        {{2, 2, 10}, 5, 18, false},  // ball symbols need six nudges
        {{2, 2, 10}, 6, 18, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows[0] << "," << c.rows[1] << "," << c.rows[2] << " n=" << c.nudges
                                        << " f=" << c.fruit);
        Place(c.rows);
        EXPECT_EQ(CheckForNudgeWin(c.nudges, c.fruit), c.expected);
    }
}

// Only the best fruit win is lit, plus the mixed bars (when nothing better than
// Cherry) and the feature; three Cherries are shown without flashing.
TEST_F(NudgeTest, CheckForAllNudgeWinsLightsTheBestWin) {
    struct Case {
        Rows rows;
        int nudges;
        bool featureCheck;
        int16_t result;
        std::vector<int> shown, armed;
    };
    const Case cases[] = {
        {{1, 3, 2}, 1, true, 1, {1}, {}},  // Cherry only: shown, not flashing
        {{6, 7, 4}, 4, true, -1, {2}, {2}},
        {{7, 10, 7}, 3, true, 3, {3}, {3}},
        {{0, 0, 10}, 3, true, 18, {0, 7}, {0, 7}},
        {{0, 0, 10}, 3, false, 7, {7}, {7}},
        {{16, 3, 9}, 4, false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows[0] << "," << c.rows[1] << "," << c.rows[2] << " n=" << c.nudges);
        for (int k = 0; k <= 10; ++k) {
            fruit->imgLitWin[k].visible = true;  // stale lamps are put out first
            fruit->imgLitWin[k].enabled = false;
            fruit->lblWin[k].enabled = false;
        }
        Place(c.rows);
        mod.Nudges = int16_t(c.nudges);
        EXPECT_EQ(CheckForAllNudgeWins(c.featureCheck), c.result);
        std::vector<int> shown, armed;
        for (int k = 0; k <= 10; ++k) {
            if (fruit->imgLitWin[k].visible) shown.push_back(k);
            if (fruit->imgLitWin[k].enabled) armed.push_back(k);
            if (fruit->imgLitWin[k].visible) {
                EXPECT_TRUE(fruit->lblWin[k].enabled && fruit->lblWin[k].visible);
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(armed, c.armed);
    }
}

struct AutoCase {
    const char* name;
    int16_t rung;
    bool anyDirection;
    Rows start, end;
    int autoNudgeSounds;  // one per look at the line
};
using AutoNudge = NudgeTable<AutoCase>;

// The automatic nudges bring the rung's symbol onto every reel's line, reel by reel,
// downwards unless any direction is allowed (then the nearer way).
TEST_P(AutoNudge, DoAutoNudgesLandsTheRung) {
    const AutoCase& c = GetParam();
    Place(c.start);
    Offer(4);
    mod.TakenNudgeWin = 3;
    EXPECT_TRUE(Run([&] { DoAutoNudges(c.rung, 75, false, c.anyDirection); }));
    EXPECT_EQ(Line(), c.end);
    EXPECT_EQ(count("AutoNudge"), c.autoNudgeSounds);
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_EQ(mod.TakenNudgeWin, -1);
    EXPECT_FALSE(fruit->lblNudge[0].enabled);
    EXPECT_FALSE(fruit->imgNudge[0].enabled);
    EXPECT_FALSE(fruit->NudgeMode);  // no offer is left standing without nudges
    EXPECT_EQ(mod.Credit, 0);        // shown, not paid
}
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoNudge,
    testing::Values(AutoCase{"FeatureRungDownToBallSymbols", 0, false, {2, 2, 10}, {0, 0, 8}, 9},
                    AutoCase{"CherryRungEitherWay", 1, true, {2, 2, 10}, {1, 3, 9}, 6}),  // as test key A
    [](const auto& i) { return std::string(i.param.name); });

// A lit rung double-clicked while nudges are held is nudged in and paid; a second
// double-click while the first is still nudging does not pay it again.
TEST_F(NudgeTest, DoubleClickOnALitRungTakesTheWinOnce) {
    Place({1, 3, 2});
    Offer(1);
    ASSERT_EQ(CheckForAllNudgeWins(true), 1);
    plat.DblClick(*fruit, "lblWin(1)", 100);
    plat.DblClick(*fruit, "lblWin(1)", 600);  // impatient: during the AUTONUDGE pause
    plat.Key(*fruit, key::Enter, 700);        // Enter takes the highest lit rung too
    EXPECT_TRUE(Run([&] { TimedWait(20000); }));
    EXPECT_EQ(Line(), (Rows{1, 3, 1}));
    EXPECT_EQ(mod.Credit, 20);
    EXPECT_EQ(mod.Nudges, 0);
    // The Cherry with a man came in on a paying line, counted once as the line paid.
    EXPECT_EQ(mod.Players, 1);
}

// While an evaluation or its bonus runs (GameBusy) the ladder's lamps belong to that
// game: neither a double-click nor Enter takes a lit rung, even with nudges held.
// Once the machine is idle again the same rung is taken.
TEST_F(NudgeTest, LitRungIsNotTakenWhileTheGameIsBusy) {
    Place({1, 3, 2});
    Offer(1);
    ASSERT_EQ(CheckForAllNudgeWins(true), 1);
    fruit->GameBusy = true;
    plat.DblClick(*fruit, "lblWin(1)", 100);
    plat.Key(*fruit, key::Enter, 200);
    int autoNudgesWhileBusy = -1;
    plat.At(3000, [&] {
        autoNudgesWhileBusy = count("AutoNudge");
        fruit->GameBusy = false;
    });
    plat.DblClick(*fruit, "lblWin(1)", 3100);
    EXPECT_TRUE(Run([&] { TimedWait(20000); }));
    EXPECT_EQ(autoNudgesWhileBusy, 0);
    EXPECT_EQ(Line(), (Rows{1, 3, 1}));
    EXPECT_EQ(mod.Credit, 20);
}

// More nudges than the ladder has lamps (the feature board can leave up to 99) are
// spent one by one without touching a lamp that does not exist; a rung that no
// symbol answers turns each reel once round and stops instead of turning for ever.
TEST_F(NudgeTest, CountsAndRungsBeyondTheLadderAreSafe) {
    Place({7, 10, 7});
    Offer(99);
    EXPECT_TRUE(Run([&] { NudgeClick(0); }));
    EXPECT_EQ(mod.Nudges, 98);
    EXPECT_TRUE(fruit->NudgeMode);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(fruit->imgNudge[i].enabled) << i;

    const Rows before = Line();
    EXPECT_TRUE(Run([&] { DoAutoNudges(11, 0, true, false); }));
    EXPECT_EQ(Line(), before);
    EXPECT_EQ(count("AutoNudge"), 3 * 25);  // one look and one nudge per row
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_FALSE(fruit->NudgeMode);
    EXPECT_EQ(mod.Credit, 0);
}

// With no nudges left (or a count gone below zero) a nudge button does nothing: no
// reel moves, no nudge is spent, nothing is heard.
TEST_F(NudgeTest, NoNudgeWithoutNudgesHeld) {
    for (int n : {0, -1}) {
        SCOPED_TRACE(n);
        Place({7, 10, 7});
        Offer(0);
        mod.Nudges = int16_t(n);
        const auto offsets = fruit->ReelOffset;
        const size_t sounds = plat.sounds.size();
        EXPECT_TRUE(Run([&] { NudgeClick(1); }));
        EXPECT_EQ(fruit->ReelOffset, offsets);
        EXPECT_EQ(mod.Nudges, n);
        EXPECT_EQ(plat.sounds.size(), sounds);
    }
}

// A nudge click while the previous nudge is still moving (a held-down key, a quick
// second click) is ignored, so one nudge is spent and the line is paid once.
TEST_F(NudgeTest, ClickDuringANudgeIsIgnored) {
    Place({9, 3, 9});  // one nudge of the left reel lands three Cherries
    Offer(2);
    plat.Key(*fruit, key::D1, 10);
    plat.Key(*fruit, key::D1, 20);
    plat.Key(*fruit, key::D1, 30);
    EXPECT_TRUE(Run([&] { TimedWait(20000); }));
    EXPECT_EQ(nudgeSounds(), 1);
    EXPECT_EQ(LineRow(0), 8);
    EXPECT_EQ(mod.Credit, 20);
}

// Test mode: keypad 1..3 give one nudge and spend it on that reel.
TEST_F(NudgeTest, KeypadTestKeysNudgeOnce) {
    mod.TestMode = true;
    Place({7, 10, 7});
    plat.Key(*fruit, key::Num3, 10);
    EXPECT_TRUE(Run([&] { TimedWait(2000); }));
    EXPECT_EQ(Line(), (Rows{7, 10, 6}));
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_EQ(holdChances, 1);
}

}  // namespace
}  // namespace vn::test
