// The bonus games: the signings and the feature award, the bonus selection with its
// pick tables, the reel bonuses with their decided spins, the skill and secret
// bonuses, and the test keys that start them.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Trace.h"
#include "display/Messages.h"
#include "feature/FeatureBoard.h"
#include "game/Bonus.h"
#include "game/Trail.h"
#include "reels/Nudges.h"
#include "reels/Reels.h"
#include "reels/WinLine.h"
#include "support/Fixture.h"

namespace vn::test {
namespace {

class BonusTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        mod.TakenNudgeWin = -1;
        fruit->lblInsertCoins->enabled = false;
        // Space must reach the bonus alone, not start a game as well.
        fruit->lblStart->enabled = false;
        TraceToFile("bonus");
        plat.StopAt(30 * 60 * 1000);
    }

    // The feature award is recorded instead of played.
    void RecordAwards() {
        M().gameHooks.awardFeature = [this](int16_t v) { awards.push_back(v); };
    }
    // The win gamble hands the prize back untouched, as a collect at once would.
    void NoGamble() {
        M().gameHooks.winGamble = [](int32_t&) {};
    }

    // Features opened and closed: one start and one end line each.
    size_t FeatureOpenings() const {
        size_t starts = 0, ends = 0;
        for (const std::string& l : TraceLines("feature")) {
            starts += l.find("\"phase\":\"start\"") != std::string::npos;
            ends += l.find("\"phase\":\"end\"") != std::string::npos;
        }
        return starts == ends ? starts : size_t(-1);
    }
    // Names of the bonuses started, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const std::string& l : TraceLines("bonus")) {
            if (l.find("\"phase\":\"start\"") == std::string::npos) continue;
            const auto b = l.find("\"name\":\"") + 8;
            out.push_back(l.substr(b, l.find('"', b) - b));
        }
        return out;
    }
    std::vector<int> PlayersTraced() const {
        std::vector<int> out;
        for (const std::string& l : TraceLines("players")) out.push_back(std::stoi(l.substr(l.find("\"value\":") + 8)));
        return out;
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (auto& s : plat.sounds) n += s.name == sound;
        return n;
    }
    std::array<int, 3> LineCodes() const {
        std::array<int, 3> c{};
        for (int i = 0; i < 3; ++i) c[size_t(i)] = fruit->ReelStrip[size_t(i)][size_t(LineRow(i))];
        return c;
    }
    void SpaceWhen(std::function<bool()> cond) {
        plat.When(std::move(cond), [this] { plat.DeliverKey(*fruit, key::Space); });
    }

    // The secret bonus waits for its code: the hold buttons are live outside hold-toggle mode.
    bool SecretWaiting() const {
        return fruit->lblHold[0].enabled && fruit->lblHold[0].visible && !fruit->HoldToggleMode &&
               fruit->tmrFlashButtons.tag.empty() && !Started().empty() && Started().back() == "SECRET";
    }

    std::vector<int16_t> awards;
    int presses = 0;
};

// --- signings and the feature award ---

// RandomSigning with 13 players can only land on the last figure: stopping it signs
// the fourteenth and awards the feature.
TEST_F(BonusTest, RandomSigningFromThirteenAwardsTheFeature) {
    RecordAwards();
    mod.Players = 13;
    plat.Key(*fruit, key::Space, 400);
    ASSERT_TRUE(Run(RandomSigning));
    EXPECT_EQ(awards, std::vector<int16_t>{0});
    const auto p = PlayersTraced();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), 14);
}

// Stopped on the large seventh figure, RandomSigning runs BonusSigning, which signs on
// from there.
TEST_F(BonusTest, RandomSigningOnTheLargeFigureRunsBonusSigning) {
    RecordAwards();
    SpaceWhen([this] { return fruit->imgMan[6].visible && Count("Tick") > 1; });
    ASSERT_TRUE(Run(RandomSigning));
    EXPECT_EQ(Started(), (std::vector<std::string>{"RANDOMSIGNING", "BONUSSIGNING"}));
    const auto p = PlayersTraced();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0], 7);
    EXPECT_GE(p[1], 8);
}

// BonusSigning runs the trail on to a drawn target, Players + 1 .. 14; a run from 7
// can never stop on 7, and a run from below that stops on 7 runs again.
struct SigningCase {
    const char* name;
    int16_t from;
    std::vector<double> draws;  // targets and the hold chances after them
    int16_t stops;              // where the trail ends
    int runs;                   // BonusSigning runs, the first included
    int awards;
};
class BonusSigningCases : public BonusTest, public testing::WithParamInterface<SigningCase> {};

TEST_P(BonusSigningCases, StopsOnTheDrawnTarget) {
    const SigningCase& c = GetParam();
    RecordAwards();
    mod.Players = c.from;
    rnd::Force(std::initializer_list<double>{});
    for (double d : c.draws) machine->random.forced.push_back(d);
    ASSERT_TRUE(Run(BonusSigning));
    EXPECT_EQ(mod.Players, c.stops);
    EXPECT_EQ(int(Started().size()), c.runs);
    EXPECT_EQ(int(awards.size()), c.awards);
    for (int p : PlayersTraced()) EXPECT_TRUE(c.from != 7 || p != 7) << "a run from 7 passed 7 again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BonusSigningCases,
    testing::Values(SigningCase{"FromSevenLowestDraw", 7, {0.0, 0.0}, 8, 1, 0},
                    SigningCase{"FromSevenMiddle", 7, {0.5, 0.0}, 11, 1, 0},
                    SigningCase{"FromSevenToTheEnd", 7, {0.999}, 14, 1, 1},
                    SigningCase{"FromZeroOne", 0, {0.0, 0.0}, 1, 1, 0},
                    SigningCase{"FromZeroStopsOnSevenRunsAgain", 0, {6.5 / 14, 0.0, 0.0, 0.0}, 8, 2, 0},
                    SigningCase{"FullTrailStaysFull", 14, {0.5}, 14, 1, 1}),
    [](const auto& i) { return std::string(i.param.name); });

// AwardFeature(80) carries the gambled 80p into the board as its pot, with three
// nudges (80p is the third rung); the base window hides while the board is up and
// comes back with the trail, the nudges and the nudge offer cleared.
TEST_F(BonusTest, AwardFeatureCarriesThePotAndNudgesIntoTheBoard) {
    int32_t boardCash = -1;
    int16_t boardNudges = -1;
    bool fruitHidden = false;
    std::string caption;
    plat.When([] { return CurrentFeatureBoard() && CurrentFeatureBoard()->visible; }, [&] {
        boardCash = Mod().FeatureCash;
        boardNudges = Mod().Nudges;
        fruitHidden = !fruit->visible;
        caption = CurrentFeatureBoard()->caption;
    });
    // The pot is taken from the cash panel as soon as the board waits.
    plat.When([] { return CurrentFeatureBoard() && CurrentFeatureBoard()->WaitingForKey(); },
              [this] { plat.DeliverClick(*CurrentFeatureBoard(), "imgCash"); });
    mod.Players = 5;
    fruit->visible = true;
    const size_t windows = plat.WindowCount();
    ASSERT_TRUE(Run([] { AwardFeature(80); }));
    EXPECT_EQ(mod.Credit, 80);
    EXPECT_EQ(boardCash, 80);
    EXPECT_EQ(boardNudges, 3);
    EXPECT_TRUE(fruitHidden);
    EXPECT_EQ(caption, WindowCaption() + " - Feature");
    EXPECT_TRUE(fruit->visible);
    EXPECT_EQ(plat.WindowCount(), windows);  // the board is unloaded again
    EXPECT_EQ(mod.Players, 0);
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_EQ(mod.FeatureCash, 0);
    EXPECT_TRUE(mod.FeatureOver);
    EXPECT_TRUE(fruit->lblStart->enabled);
    EXPECT_FALSE(fruit->GameBusy);
    EXPECT_EQ(fruit->tmrFlashButtons.tag, "");
    EXPECT_EQ(FeatureOpenings(), 1u);
}

// A nudge that completes the trail awards the feature while nudges are still on
// offer: the award ends the offer, so the machine does not come back with nudge
// buttons and nothing to spend, Start dark and Cancel ignored.
TEST_F(BonusTest, AwardFromANudgeEndsTheNudgeOffer) {
    // Reel 0 nudged down brings a man symbol onto the line; the other reels keep the
    // line from paying.
    int manRow = -1;
    for (int r = 0; r < 25 && manRow < 0; ++r)
        if (IsManSymbol(fruit->ReelStrip[0][size_t(r)])) manRow = r;
    ASSERT_GE(manRow, 0);
    bool found = false;
    for (int a = 0; a < 25 && !found; ++a)
        for (int b = 0; b < 25 && !found; ++b) {
            fruit->ReelOffset[0] = 48 * ((manRow + 24) % 25);
            fruit->ReelOffset[1] = 48 * ((a + 24) % 25);
            fruit->ReelOffset[2] = 48 * ((b + 24) % 25);
            const auto c = LineCodes();
            if (IsBonusSymbol(c[1]) || IsBonusSymbol(c[2]) || IsManSymbol(c[1]) || IsManSymbol(c[2])) continue;
            if (!EvaluateLine(true, true, false, true)) found = true;
        }
    ASSERT_TRUE(found);
    fruit->ReelOffset[0] = (fruit->ReelOffset[0] + 48) % 1200;  // one row above: the nudge brings the man down
    mod.Players = 13;
    mod.Nudges = 2;
    fruit->NudgeMode = true;
    fruit->GameBusy = false;
    fruit->tmrFlashButtons.tag.clear();
    for (int i = 0; i < 3; ++i) fruit->lblNudge[i].enabled = fruit->lblNudge[i].visible = true;
    PlayFeaturesWithSpace();
    ASSERT_TRUE(Run([] { NudgeClick(0); }));
    EXPECT_EQ(FeatureOpenings(), 1u);
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_FALSE(fruit->NudgeMode);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fruit->lblNudge[i].enabled);
    EXPECT_TRUE(fruit->lblStart->enabled);
}

// A full trail is a feature that is really awarded: the trail empties, so the next
// line is not declared a feature again (before, every later game ended as a feature
// with no award until Reset).
TEST_F(BonusTest, FullTrailIsAwardedAndDoesNotLockTheMachine) {
    for (int i = 0; i < 3; ++i) fruit->ReelOffset[size_t(i)] = 48 * std::array{5, 0, 3}[size_t(i)];
    mod.Players = 14;
    PlayFeaturesWithSpace();
    ASSERT_TRUE(Run([] { EvaluateLine(false, false, false, false); }));
    EXPECT_EQ(FeatureOpenings(), 1u);
    EXPECT_EQ(mod.Players, 0);
    bool result = true;
    ASSERT_TRUE(Run([&] { result = EvaluateLine(true, true, true, true); }));
    EXPECT_FALSE(result);
}

// The REPEAT gamble is a fair coin: whatever the panel shows when Space stops it,
// about half the repeats are won.
TEST_F(BonusTest, RepeatGambleIsWonAboutHalfTheTimeWhateverThePanelShows) {
    rnd::Seed(777);
    for (const char* showing : {"", "REPEATYES", "REPEATNO"}) {
        int won = 0;
        const int n = 300;
        for (int k = 0; k < n; ++k) {
            const int turn = Count("Gamble");
            const std::string want = showing;
            SpaceWhen([this, turn, want] {
                return Count("Gamble") > turn && mod.LastKey == 0 &&
                       (want.empty() || fruit->picScreen->picture == want);
            });
            bool r = false;
            ASSERT_TRUE(Run([&] { r = RepeatGamble(*fruit); }));
            won += r;
            EXPECT_FALSE(mod.RepeatRunning);
        }
        EXPECT_NEAR(double(won) / n, 0.5, 0.1) << "panel showing " << showing;
    }
    const auto g = TraceLines("gamble");
    ASSERT_FALSE(g.empty());
    EXPECT_NE(g.front().find("\"kind\":\"repeat\""), std::string::npos);
}

// --- the bonus selection ---

// The pick tables as the machine states them, index by index.
std::vector<std::string> Expand(const std::vector<std::pair<int, const char*>>& runs) {
    std::vector<std::string> t;
    for (const auto& [n, name] : runs) t.insert(t.end(), size_t(n), name);
    return t;
}
const std::vector<std::string>& StatedTable(int count) {
    static const auto one = Expand({{4, "BONUSSIGNING"}, {2, "RANDOMWIN"},  {3, "RANDOMSIGNING"}, {2, "FEATURE"},
                                    {1, "NUDGES"},       {1, "CHOOSETEAM"}, {3, "FREESPIN"},      {1, "STOPWIN"},
                                    {1, "CHOOSETEAM"},   {3, "RESPIN"},     {3, "NUDGES"},        {3, "STOPWIN"},
                                    {4, "SKILLSIGNING"}, {2, "PICKREEL"},   {3, "STOPREEL"},      {2, "CHOOSETEAM"},
                                    {2, "REELSTEPPER"},  {2, "TEAMSWAPWIN"}});
    static const auto two = Expand({{4, "BONUSSIGNING"}, {2, "RANDOMWIN"},    {3, "RANDOMSIGNING"}, {2, "FEATURE"},
                                    {3, "FREESPIN"},     {1, "NUDGES"},       {2, "SKILLSIGNING"},  {1, "CHOOSETEAM"},
                                    {3, "RESPIN"},       {3, "NUDGES"},       {3, "STOPWIN"},       {2, "RANDOMWIN"},
                                    {2, "FEATURE"},      {1, "STOPWIN"},      {3, "SKILLSIGNING"},  {2, "PICKREEL"},
                                    {3, "STOPREEL"},     {3, "CHOOSETEAM"},   {3, "REELSTEPPER"},   {2, ""}});
    static const auto three = Expand({{1, "BONUSSIGNING"}, {3, "RANDOMWIN"}, {1, "RANDOMSIGNING"}, {3, "FEATURE"},
                                      {1, "FREESPIN"},     {1, "RESPIN"},    {2, "NUDGES"},        {1, "STOPWIN"},
                                      {2, "SKILLSIGNING"}, {2, "PICKREEL"},  {1, "STOPREEL"},      {3, "CHOOSETEAM"},
                                      {2, "REELSTEPPER"},  {2, "TEAMSWAPWIN"}});
    return count == 2 ? two : count == 3 ? three : one;
}

// Every index of every table names the stated pick.
TEST_F(BonusTest, PickTablesNameTheStatedPickAtEveryIndex) {
    for (int count = 1; count <= 3; ++count) {
        const auto& t = StatedTable(count);
        ASSERT_EQ(BonusTableTop(count) + 1, int(t.size())) << count;
        for (int i = 0; i < int(t.size()); ++i) EXPECT_EQ(BonusPickName(count, i), t[size_t(i)]) << count << "/" << i;
    }
}

// The per-turn pick frequencies follow the tables under the draw r × N rounded half
// to even (the two end indexes half as likely): a chi-square over many turns with a
// fixed seed, strict enough that an index slipped by one, or a plain truncated draw,
// fails. The stated headline percentages come out too.
TEST_F(BonusTest, PickFrequenciesFollowTheTables) {
    rnd::Seed(20261212);
    const int turns = 400000;
    const std::map<int, std::map<std::string, double>> headline = {
        {1, {{"FEATURE", 4.9}, {"RANDOMWIN", 4.9}, {"CHOOSETEAM", 9.8}, {"TEAMSWAPWIN", 3.7}, {"BONUSSIGNING", 8.5}}},
        {2, {{"FEATURE", 8.5}, {"RANDOMWIN", 8.5}, {"CHOOSETEAM", 8.5}, {"TEAMSWAPWIN", 0.0}, {"BONUSSIGNING", 7.4}}},
        {3, {{"FEATURE", 12.5}, {"RANDOMWIN", 12.5}, {"CHOOSETEAM", 12.5}, {"TEAMSWAPWIN", 6.2}, {"BONUSSIGNING", 2.1}}},
    };
    for (int count = 1; count <= 3; ++count) {
        const auto& t = StatedTable(count);
        const int n = int(t.size()) - 1;
        std::map<std::string, double> expected;
        for (int i = 0; i <= n; ++i) expected[t[size_t(i)]] += (i == 0 || i == n) ? 0.5 / n : 1.0 / n;
        std::map<std::string, int> seen;
        for (int k = 0; k < turns; ++k) ++seen[BonusPickName(count, DrawBonusIndex(count))];
        double chi2 = 0;
        for (const auto& [name, p] : expected) {
            const double e = p * turns;
            chi2 += (seen[name] - e) * (seen[name] - e) / e;
        }
        // df is at most 17; 45 lies beyond its 0.1 % point.
        EXPECT_LT(chi2, 45.0) << "bonus count " << count;
        for (const auto& [name, pct] : headline.at(count))
            EXPECT_NEAR(100.0 * seen[name] / turns, pct, 0.3) << count << " " << name;
    }
}

// Selection edge cases on the virtual clock: Space before the first turn ends it
// with nothing; without a key it stops after 50 turns on the 50th turn's pick; with
// two symbols the top two indexes keep the pick before them; FREESPIN and RESPIN
// make the next spin cost nothing or the normal stake.
struct SelectionCase {
    const char* name;
    int16_t count;
    int32_t credit;
    std::vector<double> draws;  // one per turn
    bool spaceFirst;
    std::string pick;           // "" none
    int16_t lastIndex;
    int32_t creditAfter;
};
class SelectionCases : public BonusTest, public testing::WithParamInterface<SelectionCase> {};

std::vector<double> Turns(std::vector<double> first, double rest, int total = 50) {
    while (int(first.size()) < total) first.push_back(rest);
    return first;
}

TEST_P(SelectionCases, EndsOnTheRightPick) {
    const SelectionCase& c = GetParam();
    mod.Credit = c.credit;
    fruit->BonusPick = -5;
    if (c.count != 2 && c.count != 3) machine->random.forced.push_back(0.0);  // the one-symbol pace draw
    for (double d : c.draws) machine->random.forced.push_back(d);
    if (c.spaceFirst) SpaceWhen([this] { return !fruit->tmrScreen.Enabled() && mod.LastKey == 0; });
    int16_t count = c.count;
    const int64_t t0 = plat.Tick();
    ASSERT_TRUE(Run([&] { BonusSelection(count); }));
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(fruit->BonusPick, c.lastIndex);
    const auto picks = TraceLines("bonus");
    ASSERT_FALSE(picks.empty());
    EXPECT_NE(picks.front().find("\"name\":\"" + (c.pick.empty() ? std::string("NONE") : c.pick) + "\""),
              std::string::npos)
        << picks.front();
    EXPECT_EQ(mod.Credit, c.creditAfter);
    EXPECT_EQ(fruit->StartPressed, c.pick == "FREESPIN" || c.pick == "RESPIN");
    EXPECT_FALSE(fruit->GameBusy);
    if (!c.spaceFirst) {
        const int turnMs = c.count == 3 ? 850 : c.count == 2 ? 500 : 150;
        EXPECT_GE(plat.Tick() - t0, 2000 + 49 * turnMs);  // fifty turns at the pace of the count
        EXPECT_LT(plat.Tick() - t0, 2000 + 51 * turnMs + 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionCases,
    testing::Values(
        SelectionCase{"SpaceBeforeTheFirstTurn", 1, 100, {}, true, "", -5, 100},
        SelectionCase{"TwoSymbolsTopIndexesKeepThePick", 2, 0, Turns({11.0 / 47}, 46.6 / 47), false, "FREESPIN", 47,
                      10},
        SelectionCase{"FreeSpinShowsTenMore", 2, 0, Turns(Turns({}, 0.0, 49), 11.0 / 47), false, "FREESPIN", 11, 10},
        SelectionCase{"RespinWithCreditIsPaid", 3, 50, Turns({}, 9.0 / 24), false, "RESPIN", 9, 50},
        SelectionCase{"RespinWithoutCreditIsFree", 3, 0, Turns({}, 9.0 / 24), false, "RESPIN", 9, 10},
        SelectionCase{"CountOutsideOneToThreePlaysAsOne", 7, 0, Turns({}, 13.0 / 41), false, "FREESPIN", 13, 10}),
    [](const auto& i) { return std::string(i.param.name); });

// --- reel bonuses ---

// RandomWin lands the rung its lamp stopped on: rung 2 the mixed bars (Bar, Bar,
// Double Bar) for 40p, rung 0 three ball symbols and the feature.
TEST_F(BonusTest, RandomWinOnRungTwoLandsMixedBarsAndPaysForty) {
    RecordAwards();
    NoGamble();
    SpaceWhen([this] { return fruit->imgLitWin[2].visible; });
    ASSERT_TRUE(Run(RandomWin));
    const auto c = LineCodes();
    EXPECT_EQ((std::array{FruitOf(c[0]), FruitOf(c[1]), FruitOf(c[2])}), (std::array{6, 6, 7}));
    EXPECT_EQ(mod.Credit, 40);
    EXPECT_TRUE(awards.empty());
    EXPECT_EQ(mod.MessageCode, msg::SpinReels);
}

TEST_F(BonusTest, RandomWinOnTheFeatureRungLandsThreeBallsAndAwardsTheFeature) {
    RecordAwards();
    SpaceWhen([this] { return fruit->imgLitWin[0].visible; });
    ASSERT_TRUE(Run(RandomWin));
    for (int c : LineCodes()) EXPECT_TRUE(IsBallSymbol(c)) << c;
    EXPECT_EQ(awards, std::vector<int16_t>{0});
    EXPECT_EQ(mod.Credit, 0);
}

// TeamSwapWin trades the trail for rungs: nobody to swap pays 20p; twelve players
// swap nine (the most it takes), leave three and land three Sevens.
struct SwapCase {
    const char* name;
    int16_t players;
    int leftAfterSwap;
    int fruit;
    int32_t paid;
};
class TeamSwapCases : public BonusTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(TeamSwapCases, SwapsPlayersForRungs) {
    const SwapCase& c = GetParam();
    RecordAwards();
    mod.Players = c.players;
    ASSERT_TRUE(Run(TeamSwapWin));
    const auto p = PlayersTraced();
    if (c.players != c.leftAfterSwap) {
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p.front(), c.leftAfterSwap);
    }
    for (int code : LineCodes()) EXPECT_EQ(FruitOf(code), c.fruit);
    EXPECT_EQ(mod.Credit, c.paid);
    EXPECT_EQ(Count("Gamble"), 0);  // paid straight, no gamble
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamSwapCases,
                         testing::Values(SwapCase{"NoPlayers", 0, 0, 0, 20}, SwapCase{"ThreePlayers", 3, 0, 2, 120},
                                         SwapCase{"TwelvePlayers", 12, 3, 8, 800}),
                         [](const auto& i) { return std::string(i.param.name); });

// ReelStepper: a reel held before the first step is evaluated at the row it started
// on; the free reels swing until they too are held.
TEST_F(BonusTest, ReelStepperKeepsAReelHeldBeforeItsFirstStep) {
    NoGamble();
    RecordAwards();
    const int32_t start0 = fruit->ReelOffset[0];
    plat.At(500, [this] { fruit->CallClick("lblHold(0)"); });
    plat.At(4200, [this] { fruit->CallClick("lblHold(1)"); });
    plat.At(6300, [this] { fruit->CallClick("lblHold(2)"); });
    ASSERT_TRUE(Run(ReelStepper));
    EXPECT_EQ(fruit->ReelOffset[0], start0);
    EXPECT_EQ(fruit->ReelOffset[1] % 48, start0 % 48);
    EXPECT_FALSE(fruit->HoldToggleMode);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fruit->ReelHeld[size_t(i)]);
    EXPECT_EQ(TraceLines("eval").size(), 1u);
    EXPECT_EQ(Count("Spin"), 0);  // no spin: the stopped line is evaluated
}

// StopWin stops reel 2 on a row and lands three of its fruit; StopReel and PickReel
// hold the reel they chose and land three of its fruit.
TEST_F(BonusTest, StopWinLandsThreeOfTheStoppedFruit) {
    NoGamble();
    RecordAwards();
    plat.Key(*fruit, key::Space, 1500);
    ASSERT_TRUE(Run(StopWin));
    EXPECT_EQ(fruit->ReelOffset[2] % 48, 0);
    const auto c = LineCodes();
    EXPECT_EQ(FruitOf(c[0]), FruitOf(c[2]));
    EXPECT_EQ(FruitOf(c[1]), FruitOf(c[2]));
    EXPECT_GT(mod.Credit, 0);
}

TEST_F(BonusTest, PickReelLandsThreeOfThePickedReelsFruit) {
    NoGamble();
    RecordAwards();
    const int picked = FruitOf(fruit->ReelStrip[1][size_t(LineRow(1))]);
    plat.At(700, [this] { fruit->CallClick("lblHold(1)"); });
    ASSERT_TRUE(Run(PickReel));
    for (int code : LineCodes()) EXPECT_EQ(FruitOf(code), picked);
    EXPECT_FALSE(fruit->HoldToggleMode);
}

// A decided spin lands the bonus's win once: the next paid spin goes to the stops
// drawn at random after the last game, not to the bonus's aimed stops.
TEST_F(BonusTest, TheNextPaidSpinKeepsItsDrawnStopsAfterADecidedSpin) {
    NoGamble();
    RecordAwards();
    const std::array<int32_t, 3> drawn{3, 9, 17};
    fruit->ReelTarget = drawn;
    plat.Key(*fruit, key::Space, 1500);
    ASSERT_TRUE(Run(StopWin));
    EXPECT_EQ(fruit->ReelTarget, drawn) << "StopWin";
    fruit->ReelTarget = drawn;
    plat.At(plat.Tick() + 700, [this] { fruit->CallClick("lblHold(0)"); });
    ASSERT_TRUE(Run(PickReel));
    EXPECT_EQ(fruit->ReelTarget, drawn) << "PickReel";
}

// --- skill and secret bonuses ---

// SkillSigning stopped with the seventh figure lit gives 7 players and starts the
// secret bonus (here answered left, left, left: a signing run).
TEST_F(BonusTest, SkillSigningOnTheSixthStepStartsTheSecretBonus) {
    RecordAwards();
    SpaceWhen([this] { return fruit->imgMan[6].visible && !fruit->imgMan[7].visible && Count("Skill") >= 1; });
    // Once the code is asked for: left, left, left, a press every 200 ms.
    plat.When([this] { return SecretWaiting(); }, [this] {
        for (int k = 1; k <= 3; ++k) plat.At(plat.Tick() + 200 * k, [this] { fruit->CallClick("lblHold(0)"); });
    });
    ASSERT_TRUE(Run(SkillSigning));
    const auto s = Started();
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(s.begin(), s.begin() + 3)),
              (std::vector<std::string>{"SKILLSIGNING", "SECRET", "BONUSSIGNING"}));
    const auto p = PlayersTraced();
    ASSERT_GE(p.size(), 1u);
    EXPECT_EQ(p[std::min<size_t>(1, p.size() - 1)], 7);
}

// ChooseTeam with 13 players can only choose the last figure: 14 and the feature.
TEST_F(BonusTest, ChooseTeamFromThirteenAwardsTheFeature) {
    RecordAwards();
    mod.Players = 13;
    plat.Key(*fruit, key::Space, 450);
    ASSERT_TRUE(Run(ChooseTeam));
    EXPECT_EQ(awards, std::vector<int16_t>{0});
    EXPECT_FALSE(fruit->lblCancel->enabled);
    EXPECT_EQ(fruit->tmrFlashButtons.tag, "");
}

// WinShots: three misses on the first rung end the game with nothing cleared: no
// spin and no evaluation. Clearing all ten rungs lands three Sevens.
TEST_F(BonusTest, WinShotsMissedThreeTimesOnRungOneEndsWithoutASpin) {
    for (int k = 1; k <= 3; ++k)
        SpaceWhen([this, k] { return Count("Gamble") == k && !fruit->imgLitWin[1].visible && mod.LastKey == 0; });
    ASSERT_TRUE(Run(WinShots));
    EXPECT_EQ(Count("Down"), 3);
    EXPECT_EQ(Count("Spin"), 0);
    EXPECT_TRUE(TraceLines("eval").empty());
    EXPECT_EQ(mod.Credit, 0);
}

TEST_F(BonusTest, WinShotsAllTenClearedLandThreeSevens) {
    RecordAwards();
    for (int j = 1; j <= 10; ++j)
        SpaceWhen([this, j] { return Count("Gamble") == j && fruit->imgLitWin[j].visible && mod.LastKey == 0; });
    ASSERT_TRUE(Run(WinShots));
    EXPECT_EQ(Count("Up"), 10);
    for (int code : LineCodes()) EXPECT_EQ(FruitOf(code), 8);
    EXPECT_EQ(mod.Credit, 800);
}

// SecretBonus: a Cancel press after one or two presses starts the code again, so
// what counts is the three presses after it.
struct SecretCase {
    const char* name;
    std::vector<int> presses;  // 1..3 a hold button, 0 Cancel
    bool feature;
    const char* then;          // the bonus it starts, "" none
};
class SecretCases : public BonusTest, public testing::WithParamInterface<SecretCase> {};

TEST_P(SecretCases, PlaysThePrizeOfTheCode) {
    const SecretCase& c = GetParam();
    RecordAwards();
    // A press every 200 ms, each well after the jolt of the one before.
    for (size_t k = 0; k < c.presses.size(); ++k) {
        const int press = c.presses[k];
        plat.At(200 * int64_t(k + 1), [this, press] {
            ++presses;
            if (press == 0) fruit->CallClick("lblCancel");
            else fruit->CallClick("lblHold(" + std::to_string(press - 1) + ")");
        });
    }
    ASSERT_TRUE(Run(SecretBonus));
    EXPECT_EQ(presses, int(c.presses.size()));
    EXPECT_EQ(!awards.empty(), c.feature);
    const auto s = Started();
    EXPECT_EQ(s.size() > 1 ? s[1] : "", std::string(c.then));
    EXPECT_FALSE(fruit->lblHold[0].enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecretCases,
    testing::Values(SecretCase{"MiddleLeftRightIsTheFeature", {2, 1, 3}, true, ""},
                    SecretCase{"CancelAfterOnePress", {1, 0, 2, 1, 3}, true, ""},
                    SecretCase{"CancelAfterTwoPresses", {2, 1, 0, 2, 1, 3}, true, ""},
                    SecretCase{"LeftLeftLeftSigns", {1, 1, 1}, false, "BONUSSIGNING"},
                    SecretCase{"AnyOtherSigns", {3, 3, 2}, false, "BONUSSIGNING"}),
    [](const auto& i) { return std::string(i.param.name); });

// In test mode 'S' slows the running lamps and figures for the rest of the bonus:
// RandomWin and RandomSigning step about every 1050 ms instead of 50.
struct SlowCase {
    const char* name;
    void (*bonus)();
};
class SlowKey : public BonusTest, public testing::WithParamInterface<SlowCase> {};

TEST_P(SlowKey, SlowsEveryLaterStep) {
    RecordAwards();
    NoGamble();
    mod.TestMode = true;
    plat.Key(*fruit, key::S, 300);
    plat.Key(*fruit, key::Space, 6000);
    ASSERT_TRUE(Run(GetParam().bonus));
    std::vector<int64_t> ticks;
    for (const auto& snd : plat.sounds)
        if (snd.name == "Tick") ticks.push_back(snd.t);
    ASSERT_GE(ticks.size(), 6u);
    EXPECT_LE(ticks[1] - ticks[0], 60);  // before the key, the quick pace
    const int64_t last = ticks[ticks.size() - 1] - ticks[ticks.size() - 2];
    EXPECT_GE(last, 1040);
    EXPECT_LE(last, 1070);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowKey,
                         testing::Values(SlowCase{"RandomWin", RandomWin}, SlowCase{"RandomSigning", RandomSigning}),
                         [](const auto& i) { return std::string(i.param.name); });

// The bonus selection slowed by 'S' takes 1150 ms a turn.
TEST_F(BonusTest, SlowKeySlowsEveryLaterSelectionTurn) {
    mod.TestMode = true;
    machine->random.forced.push_back(0.0);  // the one-symbol pace: quick
    for (int k = 0; k < 50; ++k) machine->random.forced.push_back(13.0 / 41);  // FREESPIN every turn
    plat.When([this] { return !fruit->tmrScreen.Enabled() && mod.LastKey == 0; },
              [this] { plat.DeliverKey(*fruit, key::S); });
    int16_t count = 1;
    const int64_t t0 = plat.Tick();
    ASSERT_TRUE(Run([&] { BonusSelection(count); }));
    // Two pauses of a second, fifty slow turns, the pause of two seconds after them.
    EXPECT_GE(plat.Tick() - t0, 2000 + 49 * 1150 + 2000);
    EXPECT_LE(plat.Tick() - t0, 2000 + 50 * 1150 + 2000 + 100);
}

// --- test keys ---

// In test mode each bonus key starts its bonus at once, whatever the machine does.
struct KeyCase {
    int key;
    const char* trace;  // what the trace shows first
};
class TestKeys : public BonusTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(TestKeys, StartTheirBonus) {
    const KeyCase& c = GetParam();
    mod.TestMode = true;
    plat.Key(*fruit, c.key, 100);
    plat.StopAt(12000);
    EXPECT_FALSE(Run([] {
        for (;;) PumpWait();
    }));
    std::ifstream in(tracePath);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find(c.trace), std::string::npos) << all.str();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TestKeys,
    testing::Values(KeyCase{'B', "\"phase\":\"pick\""},
                    KeyCase{'C', "\"name\":\"CHOOSETEAM\""}, KeyCase{'F', "\"ev\":\"feature\""},
                    KeyCase{'K', "\"name\":\"SKILLSIGNING\""}, KeyCase{'P', "\"name\":\"PICKREEL\""},
                    KeyCase{'R', "\"name\":\"RANDOMSIGNING\""}, KeyCase{'T', "\"name\":\"TEAMSWAPWIN\""},
                    KeyCase{'W', "\"name\":\"WINSHOTS\""}),
    [](const auto& i) { return std::string(1, char(i.param.key)); });

// Outside test mode the bonus keys do nothing.
TEST_F(BonusTest, BonusKeysNeedTestMode) {
    mod.TestMode = false;
    for (int k : {'B', 'C', 'F', 'K', 'P', 'R', 'T', 'W'}) plat.Key(*fruit, k, 100);
    plat.StopAt(3000);
    EXPECT_FALSE(Run([] {
        for (;;) PumpWait();
    }));
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(TraceLines("feature").empty());
}

}  // namespace
}  // namespace vn::test
