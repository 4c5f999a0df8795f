// The dot-matrix message player: frame order, pace, loops and once-messages on both
// panels.
#include <memory>
#include <string>
#include <vector>

#include "display/Display.h"
#include "display/Messages.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

struct Shown {
    int64_t t;
    std::string picture;
    int32_t code;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << "{" << s.t << ", " << s.picture << ", " << s.code << "}";
}

class MessagePlayerTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        plat.onlyOverrides = true;
        // Frames exist exactly as the tables count them; nothing else is on disk.
        for (const MessageEntry& m : BaseMessages()) AddFrames(m.base, BaseCount(m.code));
        AddFrames("20P", 1);
        AddFrames("STOPASQUARE", 9);
        // Record the panel after every tick of the base player.
        fruit->tmrScreen.onTick = [this] {
            ScreenTick();
            base.push_back({Tick(), fruit->picScreen->picture, mod.MessageCode});
        };
    }
    void AddFrames(const std::string& name, int n) {
        for (int i = 1; i <= n; ++i) plat.bitmaps[name + std::to_string(i)] = std::make_shared<Surface>(230, 30);
    }
    static int BaseCount(int code) {
        static const std::map<int, int> counts = {
            {1, 3}, {2, 2}, {3, 2}, {4, 3}, {5, 2}, {6, 7}, {7, 18}, {8, 17}, {9, 17}, {11, 4},
            {12, 8}, {13, 4}, {14, 11}, {15, 19}, {16, 1}, {17, 2}, {18, 11}, {19, 12}, {20, 7},
            {21, 7}, {22, 7}, {23, 31}, {24, 8}, {25, 9}, {26, 21}, {27, 18}, {28, 2}, {30, 10}, {31, 2}};
        return counts.at(code);
    }
    // Let the machine idle (timers only) until virtual time `t`.
    void IdleUntil(int64_t t) {
        plat.StopAt(t);
        Run([] { for (;;) PumpWait(); });
        plat.StopAt(INT64_MAX);
    }
    std::vector<Shown> base;
};

}  // namespace

TEST_F(MessagePlayerTest, TimerStartsAt200msEnabled) {
    EXPECT_TRUE(fruit->tmrScreen.Enabled());
    EXPECT_EQ(fruit->tmrScreen.Interval(), 200);
    EXPECT_TRUE(fruit->tmrFlashButtons.Enabled());
    EXPECT_EQ(fruit->tmrFlashButtons.Interval(), 250);
    EXPECT_FALSE(fruit->tmrFlashWin.Enabled());
    EXPECT_EQ(fruit->tmrFlashWin.Interval(), 100);
}

TEST_F(MessagePlayerTest, LoopingMessageCyclesItsFrames) {
    mod.MessageCode = 1;
    IdleUntil(1001);
    const std::vector<Shown> want = {{200, "SPINREELS1", 1}, {400, "SPINREELS2", 1}, {600, "SPINREELS3", 1},
                                     {800, "SPINREELS1", 1}, {1000, "SPINREELS2", 1}};
    EXPECT_EQ(base, want);
}

TEST_F(MessagePlayerTest, OnceMessageEndsOnItsLastFrame) {
    mod.MessageCode = 7;
    IdleUntil(701);
    // First frame at the next tick of the start interval, then 25 ms a frame.
    ASSERT_GE(base.size(), 19u);
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(base[size_t(n - 1)], (Shown{200 + 25 * (n - 1), "FEATURE" + std::to_string(n), 7}));
    // One interval after the last frame the code returns to 0 and the frame stays.
    EXPECT_EQ(base[18], (Shown{650, "FEATURE18", 0}));
    EXPECT_EQ(base.back().picture, "FEATURE18");
    EXPECT_EQ(mod.MessageCode, 0);

    // Written again after it ended, it starts from frame 1.
    base.clear();
    mod.MessageCode = 7;
    IdleUntil(776);
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(base.front().picture, "FEATURE1");
}

TEST_F(MessagePlayerTest, StillFrameRepeatsEveryTick) {
    mod.MessageCode = 16;
    IdleUntil(276);
    const std::vector<Shown> want = {{200, "AUTONUDGE1", 16}, {225, "AUTONUDGE1", 16}, {250, "AUTONUDGE1", 16},
                                     {275, "AUTONUDGE1", 16}};
    EXPECT_EQ(base, want);
}

TEST_F(MessagePlayerTest, WritingCodesWhilePlaying) {
    mod.MessageCode = 1;
    IdleUntil(450);
    mod.MessageCode = 1;  // the same code: no restart
    IdleUntil(650);
    EXPECT_EQ(base.back(), (Shown{600, "SPINREELS3", 1}));
    mod.MessageCode = 2;  // another code: frame 1 at the next tick
    IdleUntil(850);
    EXPECT_EQ(base.back(), (Shown{800, "NUDGENOW1", 2}));
    mod.MessageCode = 0;  // stop: the frame stays
    IdleUntil(1500);
    EXPECT_EQ(fruit->picScreen->picture, "NUDGENOW1");
    EXPECT_EQ(base.back().picture, "NUDGENOW1");
}

TEST_F(MessagePlayerTest, UnknownCodeChangesNothingAndStaysSet) {
    fruit->picScreen->picture = "REPEAT1";  // put there by a routine that paused the player
    mod.MessageCode = 40;
    IdleUntil(1000);
    EXPECT_EQ(mod.MessageCode, 40);
    EXPECT_EQ(fruit->picScreen->picture, "REPEAT1");
    EXPECT_EQ(fruit->tmrScreen.Interval(), 200);
}

TEST_F(MessagePlayerTest, PacesFollowTheTable) {
    struct Case { int code; const char* frame2; int64_t at; };
    const Case cases[] = {
        {8, "2XBONUS2", 350}, {12, "FLASH2", 250}, {17, "GAMBLE2", 450}, {23, "REELSTEPPER2", 250},
        {24, "TEAMSWAPWIN2", 300}, {30, "SKILLNUDGE2", 250},
    };
    for (const Case& c : cases) {
        // Each row starts from the start interval, as on a fresh machine.
        Timer& t = fruit->tmrScreen;
        t.SetEnabled(false);
        t.SetInterval(200);
        t.SetEnabled(true);
        const int64_t t0 = Tick();
        mod.MessageCode = c.code;
        IdleUntil(t0 + c.at + 1);
        ASSERT_FALSE(base.empty());
        EXPECT_EQ(base.back(), (Shown{t0 + c.at, c.frame2, c.code})) << "code " << c.code;
    }
}

// The feature board's panel: its own code, table and timer.
class FeaturePanelTest : public MessagePlayerTest {
protected:
    void SetUp() override {
        MessagePlayerTest::SetUp();
        panel.name = "picScreen";
        timer.name = "tmrScreen";
        timer.onTick = [this] {
            FeatureScreenTick(code, state, timer, panel);
            feature.push_back({Tick(), panel.picture, code});
        };
        timer.SetInterval(200);
        timer.SetEnabled(true);
        win.timers.push_back(&timer);
        RegisterTimers(win);
    }
    void TearDown() override {
        UnregisterTimers(win);
        MessagePlayerTest::TearDown();
    }
    Window win;
    Timer timer;
    Control panel;
    MessagePlayerState state;
    int16_t code = 0;
    std::vector<Shown> feature;
};

TEST_F(FeaturePanelTest, SingleFrameShowsForItsIntervalThenEnds) {
    code = 22;
    IdleUntil(1000);
    const std::vector<Shown> want = {{200, "20P1", 22}, {700, "20P1", 0}};
    EXPECT_EQ(feature, want);
}

TEST_F(FeaturePanelTest, ShootingHasNoFramesAndEndsAtOnce) {
    panel.picture = "MOVEON1";
    code = 17;
    IdleUntil(201);
    const std::vector<Shown> want = {{200, "MOVEON1", 0}};
    EXPECT_EQ(feature, want);
}

TEST_F(FeaturePanelTest, MessagesPlayOnce) {
    code = 3;
    IdleUntil(200 + 9 * 150 + 1);
    ASSERT_EQ(feature.size(), 10u);
    EXPECT_EQ(feature[8], (Shown{200 + 8 * 150, "STOPASQUARE9", 3}));
    EXPECT_EQ(feature[9], (Shown{200 + 9 * 150, "STOPASQUARE9", 0}));
    EXPECT_TRUE(mod.MessageCode == 0);  // the base panel is not involved
}

}  // namespace vn::test
