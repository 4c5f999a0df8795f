// In test mode the key S slows every chase of training and the panel gambles: once
// it has been read, each further step lasts a second longer. Without test mode the
// key does nothing.
#include <functional>
#include <vector>

#include "feature/SideGameFixture.h"

namespace vn::test {
namespace {

struct ChaseCase {
    const char* name;
    int normalMs;                            // one step of the chase
    std::vector<double> draws;               // alternate so that every step shows a change
    std::function<void(FrmFeature&)> play;   // the routine holding the chase
    std::function<int(FrmFeature&)> shown;   // what changes at every step
};

int LitOf(const ControlArray& a, int from) {
    for (int i = from; i < a.Count(); ++i)
        if (a[i].visible) return i;
    return -1;
}

std::vector<double> Alternate(double a, double b) {
    std::vector<double> v;
    for (int i = 0; i < 100; ++i) v.push_back(i % 2 ? b : a);
    return v;
}

const ChaseCase kChases[] = {
    {"TrainingChoice", 100, Alternate(0.1, 0.9), [](FrmFeature& b) { b.PlayTraining(); },
     [](FrmFeature& b) { return int(b.picPenalties->visible); }},
    {"ShootLetter", 100, {}, [](FrmFeature& b) { b.PlayShoot(3); },
     [](FrmFeature& b) { return int(b.picShoot[1].visible); }},
    {"PenaltyKick", 100, Alternate(0.5, 0.17), [](FrmFeature& b) { b.PlayPenalties(1, false); },
     [](FrmFeature& b) { return LitOf(b.picGoal, 0); }},
    {"Memo", 150, Alternate(0.1, 0.5), [](FrmFeature& b) { b.PlayMemo(); },
     [](FrmFeature& b) { return LitOf(b.picMemo, 1); }},
    {"Transfers", 100, Alternate(0.1, 0.5), [](FrmFeature& b) { b.PlayTransfers(); },
     [](FrmFeature& b) { return LitOf(b.picTransfer, 1); }},
    {"Sponsors", 100, Alternate(0.17, 0.5), [](FrmFeature& b) { b.PlaySponsors(); },
     [](FrmFeature& b) { return LitOf(b.picSponsors, 1); }},
};

class ChaseSlowDownTest : public SideGameTest, public testing::WithParamInterface<ChaseCase> {
protected:
    // The gaps between the steps of the chase that start after S is pressed, about
    // a second into the chase.
    std::vector<int64_t> GapsAfterS(bool testMode) {
        const ChaseCase& c = GetParam();
        mod.TestMode = testMode;
        mod.Players = 12;  // the transfers' fastest pace, 100 ms
        Draws(c.draws);
        FrmFeature* b = board.get();
        auto steps = Watch([b, c] { return c.shown(*b); });
        const int64_t sAt = 1537;  // inside a step, never on its edge
        plat.At(sAt, [this, b] { plat.DeliverKey(*b, key::S); });
        plat.StopAt(sAt + 4000);
        EXPECT_FALSE(Run([b, c] { c.play(*b); }));  // nothing stops the chase
        std::vector<int64_t> before, after;
        // From the chase's second step on: before it the panel may light its start.
        for (size_t i = 3; i < steps->size(); ++i) {
            const int64_t gap = (*steps)[i].t - (*steps)[i - 1].t;
            ((*steps)[i - 1].t < sAt ? before : after).push_back(gap);
        }
        EXPECT_FALSE(before.empty());
        for (int64_t g : before) EXPECT_EQ(g, c.normalMs);
        return after;
    }
};

TEST_P(ChaseSlowDownTest, SInTestModeAddsASecondToEveryLaterStep) {
    const auto after = GapsAfterS(true);
    // The step running when S came ends on time (it counts as before); every one
    // after it is a second longer.
    ASSERT_GE(after.size(), 3u);
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], GetParam().normalMs + 1000) << i;
}

TEST_P(ChaseSlowDownTest, SOutsideTestModeChangesNothing) {
    for (int64_t g : GapsAfterS(false)) EXPECT_EQ(g, GetParam().normalMs);
}

INSTANTIATE_TEST_SUITE_P(Chases, ChaseSlowDownTest, testing::ValuesIn(kChases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vn::test
