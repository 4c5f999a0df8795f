// TRAINING on the virtual clock: the chaser's choice, the five standalone kicks and
// their pay, the SHOOT letters with their bonus kicks and failed words, and the pot
// given up for it all.
#include <algorithm>
#include <vector>

#include "feature/SideGameFixture.h"

namespace vn::test {
namespace {

// Draws that stop the ball on a goal spot: Rnd × 6 rounded.
double Spot(int s) { return s == 6 ? 0.99 : s == 0 ? 0.01 : (s + 0.02) / 6.0; }
constexpr double kPenaltiesChase = 0.1, kShootChase = 0.9;

int Lit(const ControlArray& a, int from, int to) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += a[i].visible;
    return n;
}

class TrainingTest : public SideGameTest {};

// Training stopped on PENALTIES with the stops 3, 1, 2, 6, 4: £1 + 50p + saved +
// 20p + 50p = 220p reach the credit, 1500 ms after the goal goes dark. A pot held
// before is counted down to 0 first and none of it reaches the credit.
class TrainingPenaltiesTest : public SideGameTest, public testing::WithParamInterface<int32_t> {};

TEST_P(TrainingPenaltiesTest, FiveKicksPayTheirSpotsAfterAPauseAndThePotIsGivenUp) {
    mod.Credit = 10;
    mod.FeatureCash = GetParam();
    board->BallSquare = 12;
    Draws({kPenaltiesChase, Spot(3), Spot(1), Spot(2), Spot(6), Spot(4)});
    SpaceWhen([] { return true; });
    auto goals = Watch([&] { return Lit(board->picGoal, 0, 6); });
    auto credit = Watch([&] { return int(mod.Credit); });
    ASSERT_TRUE(Run([&] { board->CollectSquare(12); }));

    EXPECT_EQ(mod.Credit, 10 + 220);
    EXPECT_EQ(mod.FeatureCash, 0);
    EXPECT_TRUE(mod.FeatureOver);
    ASSERT_EQ(credit->size(), 2u);  // one payment, all of it at once
    const int64_t dark = goals->back().t;
    EXPECT_EQ(goals->back().value, 0);
    EXPECT_GE(credit->back().t - dark, 1500);
    EXPECT_LT(credit->back().t - dark, 1600);

    std::vector<long> spots;
    for (const auto& l : TraceLines("training"))
        if (Has(l, "\"phase\":\"kick\"")) spots.push_back(Field(l, "spot"));
    EXPECT_EQ(spots, (std::vector<long>{3, 1, 2, 6, 4}));
    const auto squares = TraceLines("square");
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_TRUE(Has(squares[0], "\"collect\":\"training\""));
    EXPECT_EQ(Field(squares[0], "paid"), 220);
    // The pot goes to 0 before the first kick and the board never pays it.
    const auto pots = TraceLines("featurecash");
    if (GetParam() > 0) {
        ASSERT_FALSE(pots.empty());
        EXPECT_EQ(Field(pots[0], "value"), 0);
    }
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(board->picGoal[i].visible);
    EXPECT_FALSE(board->picPenalties->visible);
}

INSTANTIATE_TEST_SUITE_P(Pots, TrainingPenaltiesTest, testing::Values(0, 150));

// SHOOT with every letter hit at its first try: three words, three bonus kicks whose
// prizes wait in the pot and reach the credit together at the end.
TEST_F(TrainingTest, ShootWithEveryLetterHitPaysThreeBonusKicksTogether) {
    mod.Credit = 0;
    board->BallSquare = 32;
    Draws({kShootChase, Spot(3), Spot(4), Spot(0)});
    // A letter chase starts dark and lights at its first step: a press then hits.
    SpaceWhen([] { return true; });
    auto credit = Watch([&] { return int(mod.Credit); });
    ASSERT_TRUE(Run([&] { board->CollectSquare(32); }));

    EXPECT_EQ(mod.Credit, 100 + 50 + 20);
    ASSERT_EQ(credit->size(), 2u);
    int letters = 0, kicks = 0;
    int64_t lastKick = 0;
    for (const auto& l : TraceLines("training")) {
        if (Has(l, "\"phase\":\"letter\"")) {
            ++letters;
            EXPECT_TRUE(Has(l, "\"hit\":true")) << l;
            EXPECT_EQ(Field(l, "try"), 1) << l;
        }
        if (Has(l, "\"phase\":\"kick\"")) {
            ++kicks;
            EXPECT_TRUE(Has(l, "\"standalone\":false"));
            lastKick = Field(l, "t");
        }
    }
    EXPECT_EQ(letters, 15);
    EXPECT_EQ(kicks, 3);
    EXPECT_GT(credit->back().t, lastKick);
    EXPECT_TRUE(mod.FeatureOver);
    EXPECT_EQ(Lit(board->picShoot, 0, 5), 0);
}

// The third miss on H fails the word: "Miss", then H and then S flash and go dark,
// and the next word starts again at S.
TEST_F(TrainingTest, ThirdMissOnHFlashesHAndSAndRestartsAtS) {
    board->BallSquare = 12;
    Draws({kShootChase, Spot(1), Spot(5)});
    // The plan of the letter presses (true: while lit), played on the letters as
    // they come; the training chase and the bonus kicks are stopped at once.
    struct Plan {
        std::vector<bool> presses;
        size_t next = 0;
        int letter = 1, tries = 0;
    };
    auto plan = std::make_shared<Plan>();
    plan->presses = {true, false, false, false};
    for (int i = 0; i < 10; ++i) plan->presses.push_back(true);
    FrmFeature* b = board.get();
    SpaceWhen([b, plan] {
        if (b->picPenalties->visible || b->picShoot[0].visible) return true;
        if (plan->next >= plan->presses.size()) return false;
        const bool wantLit = plan->presses[plan->next];
        if (b->picShoot[plan->letter].visible != wantLit) return false;
        ++plan->next;
        if (wantLit) {
            plan->letter = plan->letter % 5 + 1;
            plan->tries = 0;
        } else if (++plan->tries == 3) {
            plan->letter = 1;
            plan->tries = 0;
        }
        return true;
    });
    auto s = Watch([b] { return int(b->picShoot[1].visible); });
    auto h = Watch([b] { return int(b->picShoot[2].visible); });
    ASSERT_TRUE(Run([&] { board->CollectSquare(12); }));

    std::vector<std::string> letters;
    for (const auto& l : TraceLines("training"))
        if (Has(l, "\"phase\":\"letter\""))
            letters.push_back(std::to_string(Field(l, "word")) + ":" + std::to_string(Field(l, "letter")) +
                              (Has(l, "\"hit\":true") ? "+" : "-"));
    ASSERT_GE(letters.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(letters.begin(), letters.begin() + 5),
              (std::vector<std::string>{"1:1+", "1:2-", "1:2-", "1:2-", "2:1+"}));
    EXPECT_EQ(letters.size(), 14u);  // two whole words follow
    EXPECT_EQ(Count("Miss"), 1);

    const int64_t miss = FirstSoundAt("Miss");
    auto after = [miss](const std::vector<Change>& v) {
        std::vector<Change> out;
        for (const Change& c : v)
            if (c.t >= miss) out.push_back(c);
        return out;
    };
    // Until the next word's S lights: H toggles ten times from dark and stays dark,
    // then S toggles ten times from lit and goes dark.
    const auto hFlash = after(*h), sFlash = after(*s);
    ASSERT_GE(hFlash.size(), 10u);
    ASSERT_GE(sFlash.size(), 11u);
    EXPECT_EQ(hFlash[9].value, 0);
    EXPECT_EQ(sFlash[10].value, 0);
    EXPECT_LT(hFlash[9].t, sFlash[0].t);
    EXPECT_EQ(sFlash[9].value, 1);  // the tenth toggle lights it again; the hide follows
    EXPECT_EQ(sFlash[10].t - sFlash[9].t, 50);
    EXPECT_EQ(mod.Credit, 50);  // one bonus kick at the left post, one saved
}

}  // namespace
}  // namespace vn::test
