// The attract lamp show on tmrDemo: random patterns in four groups, the blinking
// logo, and the single light that chases round the cabinet.
#include <algorithm>
#include <string>
#include <vector>

#include "display/Attract.h"
#include "display/Display.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

class AttractShowTest : public MachineTest {
protected:
    // Every lamp the show drives, in chase order: ladder up, trail from figure 13 down,
    // nudge lamps from 4 down, then the buttons left to right.
    std::vector<Control*> ChaseOrder() {
        auto& f = *fruit;
        std::vector<Control*> v;
        for (int i = 0; i <= 10; ++i) v.push_back(&f.imgLitWin[i]);
        for (int i = 13; i >= 0; --i) v.push_back(&f.imgMan[i]);
        for (int i = 4; i >= 0; --i) v.push_back(&f.imgNudge[i]);
        v.insert(v.end(), {f.imgCancel, &f.imgNudgeButton[0], &f.imgNudgeButton[1], &f.imgNudgeButton[2],
                           f.imgCollect, f.imgStart});
        return v;
    }
    std::vector<int> LitIndexes() {
        std::vector<int> lit;
        auto all = ChaseOrder();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->visible) lit.push_back(int(i));
        return lit;
    }
    std::vector<bool> Visible(const ControlArray& a) {
        std::vector<bool> v;
        for (int i = 0; i < a.Count(); ++i) v.push_back(a[i].visible);
        return v;
    }
};

}  // namespace

TEST_F(AttractShowTest, FirstTickDrawsAPatternForEveryGroup) {
    EXPECT_FALSE(fruit->tmrDemo.Enabled());
    // Draws in group order: nudge pattern; trail pattern, polarity; button pattern,
    // polarity; ladder pattern, polarity.
    rnd::Force({0.1, 0.1, 0.9, 0.9, 0.1, 0.5, 0.9});
    const bool logo = fruit->imgLogo->visible;
    DemoTick();
    const auto& g = Show().groups;
    EXPECT_EQ(g[0].pattern, 0);
    EXPECT_EQ(g[1].pattern, 0);
    EXPECT_EQ(g[2].pattern, 1);
    EXPECT_EQ(g[3].pattern, 1);
    for (const LampGroup& x : g) EXPECT_EQ(x.step, 1);
    EXPECT_EQ(fruit->imgLogo->visible, !logo);
    EXPECT_EQ(Visible(fruit->imgNudge), std::vector<bool>(5, false));  // nudge pattern 0, step 1: none
    std::vector<bool> trail(14, false);
    trail[0] = true;  // growing bar, polarity true: figure 0 only
    EXPECT_EQ(Visible(fruit->imgMan), trail);
    // Running light, polarity false: cancel dark, the other five lit.
    EXPECT_FALSE(fruit->imgCancel->visible);
    EXPECT_TRUE(fruit->imgNudgeButton[0].visible && fruit->imgCollect->visible && fruit->imgStart->visible);
    std::vector<bool> ladder(11, false);
    ladder[1] = true;  // single light, polarity true: rung 1
    EXPECT_EQ(Visible(fruit->imgLitWin), ladder);
}

TEST_F(AttractShowTest, LogoBlinksEveryRandomTick) {
    fruit->tmrDemo.SetEnabled(true);
    std::vector<bool> logo;
    for (int k = 1; k <= 4; ++k) plat.At(150 * k + 1, [&] { logo.push_back(fruit->imgLogo->visible); });
    plat.StopAt(4 * 150 + 2);
    Run([] { for (;;) PumpWait(); });
    EXPECT_EQ(logo, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(fruit->tmrDemo.Interval(), 150);
}

TEST_F(AttractShowTest, RandomPeriodOf50TicksThenMaybeAChase) {
    for (int k = 1; k < 50; ++k) DemoTick();
    EXPECT_EQ(Show().ShowTicks, 49);
    rnd::Force({0.7});  // the 50th tick draws the next period: a chase
    DemoTick();
    EXPECT_EQ(Show().ChaseNext, 1);
    EXPECT_FALSE(Show().ChaseMode);
    rnd::ClearForced();
    DemoTick();
    EXPECT_TRUE(Show().ChaseMode);
    EXPECT_EQ(Show().ChaseStep, 1);
    EXPECT_EQ(fruit->tmrDemo.Interval(), 40);
}

TEST_F(AttractShowTest, ChaseRunsOneLightRoundTheCabinet) {
    AttractShow& s = Show();
    s.ChaseMode = true;
    s.ChaseNext = 1;
    for (Control* c : ChaseOrder()) c->visible = true;  // whatever the random period left
    std::vector<std::vector<int>> lit;
    for (int step = 1; step <= 36; ++step) {
        DemoTick();
        lit.push_back(LitIndexes());
    }
    for (int step = 1; step <= 36; ++step) {
        // The light itself, plus the buttons it has not reached yet: lamps a step does
        // not name keep their state.
        std::vector<int> want = {step - 1};
        for (int b = std::max(30, step); b <= 35; ++b) want.push_back(b);
        EXPECT_EQ(lit[size_t(step - 1)], want) << "step " << step;
    }

    rnd::Force({0.1});  // step 37: the chase ends
    DemoTick();
    EXPECT_TRUE(LitIndexes().empty());
    EXPECT_TRUE(fruit->imgLogo->visible);
    EXPECT_FALSE(s.ChaseMode);
    EXPECT_EQ(s.ChaseStep, 0);
    EXPECT_EQ(s.ShowTicks, 0);
    EXPECT_EQ(fruit->tmrDemo.Interval(), 40);  // the next tick, still 40 ms away, is random
    DemoTick();
    EXPECT_EQ(fruit->tmrDemo.Interval(), 150);
}

TEST_F(AttractShowTest, ChaseRunsAgainOnTheOtherHalf) {
    Show().ChaseMode = true;
    Show().ChaseNext = 1;
    for (int step = 1; step <= 36; ++step) DemoTick();
    rnd::Force({0.9});
    DemoTick();
    EXPECT_TRUE(Show().ChaseMode);
    DemoTick();
    EXPECT_EQ(Show().ChaseStep, 1);
    EXPECT_EQ(LitIndexes(), std::vector<int>{0});
}

TEST_F(AttractShowTest, LadderBarWithPolarityFalseLightsEveryRungAtStepZero) {
    AttractShow& s = Show();
    s.groups = {LampGroup{0, 3, false, false}, LampGroup{1, 5, false, false}, LampGroup{0, 3, false, false},
                LampGroup{0, -1, false, false}};
    DemoTick();
    EXPECT_EQ(s.groups[3].step, 0);
    EXPECT_EQ(Visible(fruit->imgLitWin), std::vector<bool>(11, true));
}

TEST_F(AttractShowTest, GroupsRunUpTurnAndComeBack) {
    // The button group's all-blink: on, off, on, flip at 4, then back down to 0.
    AttractShow& s = Show();
    std::vector<int> steps;
    std::vector<bool> start;
    rnd::Force({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1});  // every group its pattern 0
    for (int k = 0; k < 10; ++k) {
        DemoTick();
        steps.push_back(s.groups[2].step);
        start.push_back(fruit->imgStart->visible);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0, -1, 0}));
    // The flips at 4 and -1 change no lamp.
    EXPECT_EQ(start, (std::vector<bool>{true, false, true, true, true, false, true, false, false, false}));
}

}  // namespace vn::test
