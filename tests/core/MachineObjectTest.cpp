// One machine object: forms that load and unload without leaving anything behind,
// machines that share nothing, a restart that puts back what it should, and hooks
// that are installed or harmless.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "game/GameCycle.h"
#include "game/Gambles.h"
#include "machine/Install.h"
#include "headless/Headless.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"
#include "support/Fixture.h"

namespace vn::test {
namespace {

// A small form of its own: one button, one timer.
struct ToyForm : Form {
    Timer tmrToy;
    int clicks = 0, ticks = 0;
    ToyForm() {
        name = "frmToy";
        w = 100;
        h = 60;
        Add("lblPress", ControlKind::Label, 10, 10, 40, 20);
        tmrToy.name = "tmrToy";
        tmrToy.onTick = [this] { ++ticks; };
        timers.push_back(&tmrToy);
        onClick["lblPress"] = [this] { ++clicks; };
    }
};

using FormLifecycle = MachineTest;

// Loading and unloading a form a thousand times leaves the platform, the pump and
// the machine as they were; input half-given to an unloaded form reaches nobody.
TEST_F(FormLifecycle, LoadUnloadLeavesNothingBehind) {
    const size_t windows = plat.WindowCount(), timers = M().timers.size(), forms = M().forms.size();
    for (int i = 0; i < 1000; ++i) {
        auto form = std::make_unique<ToyForm>();
        form->Load();
        ASSERT_EQ(plat.WindowCount(), windows + 1);
        ASSERT_EQ(M().timers.size(), timers + 1);
        form->tmrToy.SetInterval(5);
        form->tmrToy.SetEnabled(true);
        // The left button goes down on the button, and the form goes before it comes up.
        plat.DeliverDown(*form, "lblPress", MouseButton::Left);
        plat.Click(*form, "lblPress", plat.Tick() + 1);  // scripted for after the unload
        if (i % 2) form->Unload();  // the other half unload by going away
        form.reset();
        ASSERT_EQ(plat.WindowCount(), windows);
        ASSERT_EQ(M().timers.size(), timers);
        ASSERT_EQ(M().forms.size(), forms);
    }
    plat.Advance(10);  // a pump with the scripted clicks due: nobody to deliver to
    EXPECT_TRUE(Run([] { DoEvents(); }));
}

TEST_F(FormLifecycle, AFormReloadedKeepsItsInputAndTimersAndForgetsItsPress) {
    ToyForm form;
    form.Load();
    form.tmrToy.SetInterval(10);
    form.tmrToy.SetEnabled(true);
    plat.Advance(25);
    EXPECT_EQ(form.ticks, 2);
    plat.DeliverDown(form, "lblPress", MouseButton::Left);
    form.Unload();
    EXPECT_FALSE(form.tmrToy.Enabled()) << "an unloaded form's timers stop";
    plat.Advance(50);
    EXPECT_EQ(form.ticks, 2);
    form.Load();
    // The press began before the unload: its release is no click.
    plat.DeliverUp(form, "lblPress", MouseButton::Left);
    EXPECT_EQ(form.clicks, 0);
    plat.DeliverClick(form, "lblPress");
    EXPECT_EQ(form.clicks, 1);
}

TEST_F(FormLifecycle, TheBaseWindowUnloadsAndReloadsLikeAnyForm) {
    const size_t timers = M().timers.size();
    fruit->Unload();
    EXPECT_EQ(plat.WindowCount(), 0u);
    EXPECT_EQ(M().timers.size(), 0u);
    fruit->Load();
    EXPECT_EQ(plat.WindowCount(), 1u);
    EXPECT_EQ(M().timers.size(), timers);
    Mod().Credit = 0;
    fruit->lblInsertCoins->visible = true;
    fruit->lblInsertCoins->enabled = true;  // as the game cycle leaves it while it waits for a coin
    plat.DeliverDown(*fruit, "lblInsertCoins", MouseButton::Left);
    EXPECT_EQ(Mod().Credit, 200) << "the coin slot still answers";
}

// What a few minutes of play leave behind, to compare runs.
struct Outcome {
    int32_t credit;
    std::array<int32_t, 3> offsets;
    size_t sounds;
    int64_t pumps;
    bool operator==(const Outcome&) const = default;
};

Outcome Play(uint64_t seed) {
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = NewMachine(plat);
    InstallMachine();
    rnd::Seed(seed);
    Mod().SoundOn = true;
    FrmFruit& f = *machine->fruit;
    plat.When([&] { return f.lblInsertCoins->enabled && f.lblInsertCoins->visible && Mod().Credit <= 0; },
              [&] { plat.DeliverDown(f, "lblInsertCoins", MouseButton::Left); });
    for (int i = 0; i < 60; ++i) plat.Key(f, key::Space, 5000 + i * 3000);
    plat.StopAt(200000);
    try {
        FruitLoad();
    } catch (const HeadlessStop&) {
    }
    return {Mod().Credit, f.ReelOffset, plat.sounds.size(), plat.pumps};
}

// Two machines in one process share nothing: each plays as it plays alone, whether
// they run one after the other, with another alive beside it, or on two threads.
TEST(MachineObject, MachinesShareNothing) {
    const Outcome a = Play(11), b = Play(22);
    EXPECT_NE(a, b) << "different seeds play differently";
    EXPECT_EQ(Play(11), a);

    // A machine left standing on this thread does not disturb the next one.
    HeadlessPlatform idle;
    auto standing = NewMachine(idle);
    Mod().Credit = 12345;
    rnd::Seed(99);
    EXPECT_EQ(Play(22), b);
    EXPECT_EQ(CurrentMachine(), nullptr) << "the finished machine leaves no current machine behind";
    standing->MakeCurrent();
    EXPECT_EQ(Mod().Credit, 12345);
    EXPECT_EQ(rnd::CurrentSeed(), 99u);

    Outcome ta{}, tb{};
    std::thread t1([&] { ta = Play(11); });
    std::thread t2([&] { tb = Play(22); });
    t1.join();
    t2.join();
    EXPECT_EQ(ta, a);
    EXPECT_EQ(tb, b);
}

TEST(MachineObject, ANewMachineStartsAtTheStartValues) {
    HeadlessPlatform plat;
    auto m = NewMachine(plat);
    EXPECT_EQ(m->mod, ModFruit{});
    const FrmFruit& f = *m->fruit;
    EXPECT_EQ(f.SpinPacing, 3);
    EXPECT_EQ(f.ForcedCode, -1);
    EXPECT_EQ(f.ReelTarget, (std::array<int32_t, 3>{2, 2, 2}));
    EXPECT_EQ(f.ReelHeld, (std::array<bool, 3>{}));
    EXPECT_FALSE(f.StartPressed || f.CollectPressed || f.CancelPressed || f.GameBusy || f.NudgeMode);
    EXPECT_TRUE(m->timers.size() == f.timers.size());
    EXPECT_FALSE(m->endRequested);
    EXPECT_EQ(m->PartCount(), 0u);
    for (const auto& item : m->menu) EXPECT_FALSE(item.checked) << item.name;
}

// The shipping machine offers exactly the routines that exist; every other hook is
// empty and calling it does nothing.
TEST(MachineObject, HooksAreInstalledOrHarmless) {
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto m = NewMachine(plat);
    InstallMachine();
    const std::set<std::string> offered = {"winGamble",     "awardNudges",     "displayFeature", "featureHoldChance",
                                           "attractClipPlay", "attractClipStop", "attractClipOpen", "setupReels",
                                           "mainHandler",   "stopClip",        "awardFeature",   "bonusSigning",
                                           "randomSigning", "bonusSelection",  "secretBonus",    "repeatGamble",
                                           "pickReel",      "teamSwapWin",     "skillSigning",   "chooseTeam",
                                           "winShots",      "menuLoad",        "menuSave",       "menuSaveAs",
                                           "deleteSavedGame", "openCommandLineGame"};
    auto all = m->gameHooks.Installed();
    for (auto& h : m->shellHooks.Installed()) all.push_back(h);
    for (const auto& [name, installed] : all) EXPECT_EQ(installed, offered.count(name) == 1) << name;

    GameHooks empty;
    int16_t n = 2;
    int32_t prize = 40;
    Window w;
    empty.awardFeature(0);
    empty.bonusSelection(n);
    empty.winGamble(prize);
    EXPECT_FALSE(empty.repeatGamble(w));
    EXPECT_FALSE(empty.attractClipPlay());
    EXPECT_EQ(prize, 40);
    EXPECT_EQ(n, 2);
}

// Reset: the restart column of the machine state comes back; what the restart keeps
// is kept.
using Restart = MachineTest;

TEST_F(Restart, PutsBackTheRestartValuesAndKeepsTheRest) {
    SetupReels();
    plat.StopAt(30 * 60 * 1000);
    bool reset = false;
    int16_t calibrations = 0;
    plat.When([this, &reset] { return fruit->lblInsertCoins->enabled && fruit->lblInsertCoins->visible && mod.Credit <= 0 && !reset; },
              [this, &reset, &calibrations] {
                  calibrations = CalibrationCount();
                  ModFruit& m = mod;
                  m.Nudges = 3;
                  m.Players = 9;
                  m.HoldSpinCount = 2;
                  m.CupRound = 2;
                  m.FeatureCash = 450;
                  m.FeatureOver = true;
                  m.RepeatHeld = true;
                  m.ContractHeld = true;
                  m.TakenNudgeWin = 4;
                  m.PortraitReels = true;
                  m.SavedGamePath = "/x/y.vnb";
                  m.SoundOn = false;
                  m.VideoOn = false;
                  m.TestMode = true;
                  fruit->ForcedCode = 5;
                  fruit->GameLoaded = true;
                  fruit->ReelHeld = {true, false, true};
                  reset = true;
                  MenuAction("mnuReset");
              });
    // Stopped as the restart's calibration spin starts: by then every restart value is
    // in place, and the spin has not yet ended the run of held spins.
    plat.StopWhen([&] { return reset && CalibrationCount() > calibrations; });
    EXPECT_FALSE(Run([] { MainHandler(); }));
    ASSERT_TRUE(reset);
    // The restart column.
    EXPECT_EQ(mod.Credit, 0);
    EXPECT_EQ(mod.Nudges, 0);
    EXPECT_EQ(mod.Players, 0);
    EXPECT_FALSE(mod.HoldsOffered);
    EXPECT_EQ(mod.CupRound, 0);
    EXPECT_EQ(mod.TakenNudgeWin, -1);
    EXPECT_FALSE(mod.ResetRequested);
    EXPECT_EQ(fruit->ForcedCode, -1);
    EXPECT_FALSE(fruit->GameLoaded);
    EXPECT_EQ(fruit->ReelHeld, (std::array<bool, 3>{}));
    EXPECT_FALSE(fruit->lblInsertCoins->enabled) << "no coin is taken until the machine waits for one";
    // Kept.
    EXPECT_EQ(mod.HoldSpinCount, 2);
    EXPECT_EQ(mod.FeatureCash, 450);
    EXPECT_TRUE(mod.FeatureOver);
    EXPECT_TRUE(mod.RepeatHeld);
    EXPECT_TRUE(mod.ContractHeld);
    EXPECT_TRUE(mod.PortraitReels);
    EXPECT_EQ(mod.SavedGamePath, "/x/y.vnb");
    EXPECT_FALSE(mod.SoundOn);
    EXPECT_FALSE(mod.VideoOn);
    EXPECT_TRUE(mod.TestMode);
}

}  // namespace
}  // namespace vn::test
