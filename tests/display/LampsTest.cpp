// Lamp flashing: armed lamps follow the flash phases, held ones stay lit, the full
// trail chases, and ClearAllLights puts everything out.
#include <vector>

#include "display/Display.h"
#include "display/Lamps.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

class LampsTest : public MachineTest {
protected:
    // Arm every button lamp as the game would between spins.
    void ArmButtons() {
        mod.ButtonLampsLive = true;
        fruit->lblStart->enabled = true;
        fruit->lblHold[0].enabled = true;
        fruit->lblCancel->enabled = true;
        fruit->imgCancel->enabled = true;
        fruit->imgCollect->enabled = true;
        for (int i = 0; i < 5; ++i) fruit->imgNudge[i].enabled = true;
    }
    std::vector<bool> ButtonLamps() const {
        auto& f = *fruit;
        return {f.imgStart->visible, f.imgNudgeButton[0].visible, f.imgNudgeButton[1].visible,
                f.imgNudgeButton[2].visible, f.imgCancel->visible, f.imgCollect->visible,
                f.imgNudge[0].visible, f.imgNudge[4].visible};
    }
    std::vector<bool> Trail() const {
        std::vector<bool> v;
        for (int i = 0; i < 14; ++i) v.push_back(fruit->imgMan[i].visible);
        return v;
    }
    // Run the flash timers as the pump does, up to virtual time t.
    void IdleUntil(int64_t t) {
        plat.StopAt(t);
        Run([] { for (;;) PumpWait(); });
        plat.StopAt(INT64_MAX);
    }
};

const std::vector<bool> kAllOn(8, true), kAllOff(8, false);

}  // namespace

TEST_F(LampsTest, ButtonLampsFlashEvery250msWhenArmed) {
    ArmButtons();
    IdleUntil(251);
    EXPECT_EQ(ButtonLamps(), kAllOn);
    IdleUntil(501);
    EXPECT_EQ(ButtonLamps(), kAllOff);
    IdleUntil(751);
    EXPECT_EQ(ButtonLamps(), kAllOn);
}

TEST_F(LampsTest, NothingFlashesWhileButtonLampsAreNotLiveOrTheRepeatRuns) {
    for (bool repeat : {false, true}) {
        ArmButtons();
        mod.ButtonLampsLive = repeat;  // the repeat chance stops them even when live
        mod.RepeatRunning = repeat;
        fruit->imgStart->visible = true;  // one lit, the rest dark: none may change
        const std::vector<bool> before = ButtonLamps();
        const bool phase = Lamps().ButtonFlashPhase;
        for (int k = 0; k < 3; ++k) FlashButtonsTick();
        EXPECT_EQ(ButtonLamps(), before) << "repeat " << repeat;
        EXPECT_EQ(Lamps().ButtonFlashPhase, phase);
    }
}

TEST_F(LampsTest, UnarmedLampsAreLeftOrPutOut) {
    ArmButtons();
    FlashButtonsTick();
    ASSERT_EQ(ButtonLamps(), kAllOn);
    // Start and the holds are left as they are when their buttons are off; collect,
    // cancel and the nudge lamps go dark.
    fruit->lblStart->enabled = false;
    fruit->lblHold[0].enabled = false;
    fruit->imgCollect->enabled = false;
    fruit->imgCancel->enabled = false;
    fruit->imgNudge[4].enabled = false;
    FlashButtonsTick();
    EXPECT_EQ(ButtonLamps(), (std::vector<bool>{true, true, true, true, false, false, false, false}));
    // The nudge buttons also flash when only lblNudge(0) is enabled.
    fruit->lblNudge[0].enabled = true;
    for (int i = 0; i < 3; ++i) fruit->imgNudgeButton[i].visible = false;
    FlashButtonsTick();
    ASSERT_TRUE(Lamps().ButtonFlashPhase);
    EXPECT_EQ(ButtonLamps(), (std::vector<bool>{true, true, true, true, false, false, true, false}));
}

TEST_F(LampsTest, HeldReelKeepsItsButtonLit) {
    ArmButtons();
    fruit->ReelHeld[1] = true;
    for (int k = 0; k < 4; ++k) {
        FlashButtonsTick();
        const bool phase = Lamps().ButtonFlashPhase;
        EXPECT_TRUE(fruit->imgNudgeButton[1].visible);
        EXPECT_EQ(fruit->imgNudgeButton[0].visible, phase);
        EXPECT_EQ(fruit->imgNudgeButton[2].visible, phase);
    }
}

TEST_F(LampsTest, HeldCancelButtonStaysLitUntilReleased) {
    ArmButtons();
    fruit->imgCancel->visible = true;
    fruit->imgCancel->tag = "1";
    for (int k = 0; k < 3; ++k) {
        FlashButtonsTick();
        EXPECT_TRUE(fruit->imgCancel->visible);
    }
    fruit->imgCancel->tag.clear();  // released, still armed: flashes again
    FlashButtonsTick();
    EXPECT_EQ(fruit->imgCancel->visible, Lamps().ButtonFlashPhase);
    fruit->lblCancel->enabled = false;  // disarmed: dark at the next tick
    FlashButtonsTick();
    FlashButtonsTick();
    EXPECT_FALSE(fruit->imgCancel->visible);
}

TEST_F(LampsTest, LadderRungsFlashAndTheLoseLampGoesOut) {
    fruit->imgLitWin[0].enabled = true;
    fruit->imgLitWin[3].enabled = true;
    for (int i = 0; i <= 10; ++i)
        if (i != 0 && i != 3) fruit->imgLitWin[i].enabled = false;
    fruit->imgLitWin[7].visible = true;  // unarmed: goes dark
    fruit->imgLose->visible = true;
    fruit->tmrFlashWin.SetEnabled(true);
    IdleUntil(101);
    EXPECT_TRUE(fruit->imgLitWin[0].visible);
    EXPECT_TRUE(fruit->imgLitWin[3].visible);
    EXPECT_FALSE(fruit->imgLitWin[7].visible);
    EXPECT_FALSE(fruit->imgLose->visible);
    IdleUntil(201);
    EXPECT_FALSE(fruit->imgLitWin[0].visible);
    EXPECT_FALSE(fruit->imgLitWin[3].visible);
}

TEST_F(LampsTest, FullTrailChasesInTwoGroups) {
    const std::vector<bool> even = {true, false, true, false, true, false, true, false, true, false, true, false, true, false};
    std::vector<bool> odd(even.size());
    for (size_t i = 0; i < even.size(); ++i) odd[i] = !even[i];

    // Thirteen figures: the trail is left alone.
    mod.Players = 13;
    for (int i = 0; i < 13; ++i) fruit->imgMan[i].visible = true;
    const std::vector<bool> thirteen = Trail();
    FlashWinTick();
    EXPECT_EQ(Trail(), thirteen);

    mod.Players = 14;
    fruit->tmrFlashWin.SetEnabled(true);
    const int64_t t0 = Tick();
    std::vector<std::vector<bool>> seen;
    for (int k = 1; k <= 3; ++k) plat.At(t0 + 100 * k + 1, [&] { seen.push_back(Trail()); });
    IdleUntil(t0 + 302);
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{even, odd, even}));
}

TEST_F(LampsTest, ClearAllLightsPutsEverythingOutAndArmedLampsReturn) {
    ArmButtons();
    FlashButtonsTick();
    fruit->imgLitWin[2].visible = true;
    fruit->imgMan[5].visible = true;
    fruit->imgLose->visible = true;
    fruit->imgLogo->visible = true;
    ClearAllLights();
    EXPECT_EQ(ButtonLamps(), kAllOff);
    EXPECT_FALSE(fruit->imgLitWin[2].visible);
    EXPECT_FALSE(fruit->imgMan[5].visible);
    // Not lamps of the flashers: left alone.
    EXPECT_TRUE(fruit->imgLose->visible);
    EXPECT_TRUE(fruit->imgLogo->visible);
    // Nothing was disarmed: within a tick (two at most, by phase) they are back.
    FlashButtonsTick();
    FlashButtonsTick();
    EXPECT_EQ(ButtonLamps(), kAllOn);
}

}  // namespace vn::test
