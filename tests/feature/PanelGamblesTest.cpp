// The panel gambles on the virtual clock: each memo outcome (SACKED saved by a held
// contract extension included), the transfers' sells and buys at the edges of the
// squad and the pot, their once-per-landing rule and their pace, and the sponsors'
// prizes paid into the credit.
#include <algorithm>
#include <vector>

#include "feature/SideGameFixture.h"

namespace vn::test {
namespace {

// Draws that light a light: the memo and the transfers draw 2 × Rnd + 1 rounded,
// the sponsors Rnd × 6 + 1 rounded.
double OfThree(int lit) { return lit == 1 ? 0.1 : lit == 2 ? 0.5 : 0.9; }
double OfSeven(int lit) { return lit == 7 ? 0.99 : lit == 1 ? 0.01 : (lit - 1 + 0.02) / 6.0; }

int Shown(const ControlArray& a) {
    for (int i = 1; i < a.Count(); ++i)
        if (a[i].visible) return i;
    return 0;
}

// --- the memo -------------------------------------------------------------------

struct MemoCase {
    const char* name;
    int lit;
    const char* sound;
    int32_t potAfter;  // from 30p
    bool over;
};

class MemoTest : public SideGameTest, public testing::WithParamInterface<MemoCase> {};

// SACKED ends the feature, VOTE OF CONFIDENCE puts £1 in the pot, PLEASE IMPROVE
// changes nothing; the panel goes dark either way.
TEST_P(MemoTest, EachOutcomeDoesWhatItsLightSays) {
    const MemoCase& c = GetParam();
    mod.FeatureCash = 30;
    Draws({OfThree(c.lit)});
    SpaceWhen([this] { return board->picMemo[0].visible; });
    ASSERT_TRUE(Run([&] { board->PlayMemo(); }));
    EXPECT_EQ(mod.FeatureCash, c.potAfter);
    EXPECT_EQ(bool(mod.FeatureOver), c.over);
    EXPECT_EQ(Count(c.sound), 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(board->picMemo[i].visible);
    const auto panels = TraceLines("panel");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(Field(panels[0], "lit"), c.lit);
    EXPECT_EQ(mod.Credit, 0);  // the memo only ever touches the pot
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MemoTest,
                         testing::Values(MemoCase{"Sacked", 1, "Lose", 30, true},
                                         MemoCase{"VoteOfConfidence", 2, "Up", 130, false},
                                         MemoCase{"PleaseImprove", 3, "Gamble", 30, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Played from the board: EXTEND CONTRACT held, then the memo's SACKED turns into
// CONTRACT EXTENDED and play goes on, until the next losing end ends the feature.
TEST_F(SideGameTest, MemoSackedWithAHeldContractPlaysOn) {
    mod.TestMode = true;
    FrmFeature* b = board.get();
    // The keys, each pressed when the board waits for one: 11 to EXTEND CONTRACT,
    // 6 to the memo (its draw forced first: SACKED), 11 to CONTRACT OVER.
    auto keys = std::make_shared<std::vector<int>>(std::vector<int>{key::Num1, '6', key::Num1});
    auto step = std::make_shared<std::function<void()>>();
    // The step holds itself weakly: a strong hold would keep it alive for ever.
    *step = [this, b, keys, self = std::weak_ptr<std::function<void()>>(step)] {
        plat.When([b, keys] { return !keys->empty() && b->WaitingForKey() && Mod().LastKey == 0; },
                  [this, b, keys, step = self.lock()] {
                      const int k = keys->front();
                      keys->erase(keys->begin());
                      if (k == '6') Draws({OfThree(1)});
                      plat.DeliverKey(*b, k);
                      (*step)();
                  });
    };
    (*step)();
    SpaceWhen([b] { return b->picMemo[0].visible; });
    ASSERT_TRUE(Run([b] { b->MainHandler(); }));
    // Land on 11, 17, then 28 after the extension; the feature ends there.
    std::vector<long> lands;
    for (const auto& l : TraceLines("feature"))
        if (Has(l, "\"phase\":\"land\"")) lands.push_back(Field(l, "square"));
    EXPECT_EQ(lands, (std::vector<long>{11, 17, 28}));
    bool extended = false;
    for (const auto& l : TraceLines("message"))
        extended = extended || (Has(l, "\"window\":\"feature\"") && Field(l, "code") == fmsg::ContractExtended);
    EXPECT_TRUE(extended);
    EXPECT_EQ(Count("Lose"), 2);  // the memo's SACKED and CONTRACT OVER
    EXPECT_FALSE(mod.ContractHeld);
}

// --- the transfers --------------------------------------------------------------

struct TransferCase {
    const char* name;
    int16_t players;
    int32_t pot;
    int lit;  // 1 SELL, 2 BUY, then DONE
    int16_t playersAfter;
    int32_t potAfter;
    int downs;
};

class TransfersTest : public SideGameTest, public testing::WithParamInterface<TransferCase> {};

// A sell earns 50p and loses a figure, but with no players only "Down"; a buy costs
// 10p when the pot holds it and adds a figure, up to fourteen.
TEST_P(TransfersTest, SellsAndBuysAtTheEdges) {
    const TransferCase& c = GetParam();
    mod.Players = c.players;
    mod.FeatureCash = c.pot;
    board->ShowAllPlayers();
    board->PlayersShown = c.players;
    Draws({OfThree(c.lit), OfThree(3)});
    SpaceWhen([this] { return board->picTransfer[0].visible; });
    ASSERT_TRUE(Run([&] { board->PlayTransfers(); }));
    EXPECT_EQ(mod.Players, c.playersAfter);
    EXPECT_EQ(mod.FeatureCash, c.potAfter);
    EXPECT_EQ(Count("Down"), c.downs);
    int figures = 0;
    for (int i = 0; i < kTeam; ++i) figures += board->imgMan[i].visible;
    EXPECT_EQ(figures, c.playersAfter);
    EXPECT_TRUE(board->TransfersDone);
    EXPECT_FALSE(mod.FeatureOver);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(board->picTransfer[i].visible);
}

INSTANTIATE_TEST_SUITE_P(Edges, TransfersTest,
                         testing::Values(TransferCase{"SellWithNoPlayers", 0, 30, 1, 0, 30, 1},
                                         TransferCase{"SellOne", 3, 0, 1, 2, 50, 0},
                                         TransferCase{"BuyIntoAFullTeam", 14, 50, 2, 14, 40, 0},
                                         TransferCase{"BuyWithLessThanTenPence", 3, 5, 2, 4, 5, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// Taken twice on one landing, the transfers play once (and a held contract stays);
// the next landing on the square offers them again.
TEST_F(SideGameTest, TransfersTakenTwiceOnOneLandingPlayOnce) {
    mod.Players = 3;
    mod.FeatureCash = 50;
    mod.ContractHeld = true;
    board->BallSquare = 24;
    SpaceWhen([this] { return board->picTransfer[0].visible; });
    ASSERT_TRUE(Run([&] { board->LandOnSquare(24); }));
    Draws({OfThree(2), OfThree(3)});
    ASSERT_TRUE(Run([&] {
        board->CollectSquare(24);
        board->CollectSquare(24);
    }));
    EXPECT_EQ(mod.Players, 4);
    EXPECT_EQ(mod.FeatureCash, 40);
    EXPECT_TRUE(mod.ContractHeld);
    EXPECT_FALSE(mod.FeatureOver);
    EXPECT_EQ(TraceLines("panel").size(), 2u);  // the buy and DONE

    Draws({OfThree(3)});
    ASSERT_TRUE(Run([&] {
        board->LandOnSquare(24);
        board->CollectSquare(24);
    }));
    EXPECT_EQ(TraceLines("panel").size(), 3u);
}

// The bigger the squad, the faster the transfer lights run.
class TransferPaceTest : public SideGameTest, public testing::WithParamInterface<std::pair<int16_t, int>> {};

TEST_P(TransferPaceTest, StepFollowsTheSquad) {
    const auto [players, step] = GetParam();
    mod.Players = players;
    board->ShowAllPlayers();
    Draws({OfThree(1), OfThree(2), OfThree(1), OfThree(2), OfThree(3)});
    SpaceWhen([this] { return board->picTransfer[3].visible; });
    ASSERT_TRUE(Run([&] { board->PlayTransfers(); }));
    std::vector<int64_t> ticks;
    for (const auto& s : plat.sounds)
        if (s.name == "Tick") ticks.push_back(s.t);
    ASSERT_EQ(ticks.size(), 5u);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], step) << i;
}

INSTANTIATE_TEST_SUITE_P(Squads, TransferPaceTest,
                         testing::Values(std::pair<int16_t, int>{0, 400}, std::pair<int16_t, int>{4, 400},
                                         std::pair<int16_t, int>{5, 300}, std::pair<int16_t, int>{10, 300},
                                         std::pair<int16_t, int>{11, 100}, std::pair<int16_t, int>{14, 100}));

// --- the sponsors ---------------------------------------------------------------

struct SponsorCase {
    const char* name;
    std::vector<int> lights;  // stopped on, in order; the last lights DONE
    int32_t paid;
};

class SponsorsTest : public SideGameTest, public testing::WithParamInterface<SponsorCase> {};

// Taken with Enter, the sponsors give up the pot, pay each prize stopped on until
// DONE, pay it all into the credit and end the feature.
TEST_P(SponsorsTest, PrizesUntilDoneArePaidIntoTheCredit) {
    const SponsorCase& c = GetParam();
    mod.Credit = 10;
    mod.FeatureCash = 70;
    mod.ContractHeld = true;
    board->BallSquare = 13;
    for (int lit : c.lights) Draws({OfSeven(lit)});
    SpaceWhen([this] { return board->picSponsors[0].visible; });
    ASSERT_TRUE(Run([&] { board->CollectSquare(13); }));
    EXPECT_EQ(mod.Credit, 10 + c.paid);
    EXPECT_EQ(mod.FeatureCash, 0);
    EXPECT_TRUE(mod.FeatureOver);
    EXPECT_FALSE(mod.ContractHeld);
    EXPECT_EQ(Count("Down"), 1);
    const auto squares = TraceLines("square");
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_TRUE(Has(squares[0], "\"collect\":\"sponsors\""));
    EXPECT_EQ(Field(squares[0], "paid"), c.paid);
    std::vector<long> lit;
    for (const auto& l : TraceLines("panel")) lit.push_back(Field(l, "lit"));
    EXPECT_EQ(lit, std::vector<long>(c.lights.begin(), c.lights.end()));
    EXPECT_EQ(Shown(board->picSponsors), 0);
    EXPECT_FALSE(board->picSponsors[0].visible);
}

INSTANTIATE_TEST_SUITE_P(Stops, SponsorsTest,
                         testing::Values(SponsorCase{"DoneAtOnce", {1}, 0},
                                         SponsorCase{"FortyThenOneSixtyThenDone", {2, 5, 1}, 200},
                                         SponsorCase{"EveryPrizeThenTheSeventhDraw", {2, 3, 4, 5, 7}, 400},
                                         SponsorCase{"TheSixthDrawIsDone", {4, 6}, 120}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vn::test
