#include "game/GameCycle.h"

#include <cctype>
#include <string>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "display/Messages.h"
#include "game/Trail.h"
#include "reels/Nudges.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"

namespace vn {

namespace {


constexpr int kCoinFlashMs = 350;

enum class Next { Step1, Pump, Restart };

int HeldCount() {
    const auto& f = Fruit();
    return int(f.ReelHeld[0]) + int(f.ReelHeld[1]) + int(f.ReelHeld[2]);
}

bool Busy() { return Fruit().tmrFlashButtons.tag == "1"; }

void SetHoldsOffered(bool on) {
    if (Mod().HoldsOffered == on) return;
    Mod().HoldsOffered = on;
    if (trace::On()) trace::Ev("holds").Bool("offered", on).Emit();
}

void ClearNudges() {
    if (Mod().Nudges == 0) return;
    Mod().Nudges = 0;
    if (trace::On()) trace::Ev("nudges").Num("value", 0).Emit();
}

void StopClip() {
    auto& f = Fruit();
    if (M().gameHooks.attractClipStop) M().gameHooks.attractClipStop();
    f.ccrpAnimation1->visible = false;
    f.ClipPlaying = false;
}

void ClearScreen() {
    auto& f = Fruit();
    f.picScreen->picture.clear();
    if (f.picScreen->surface) {
        f.picScreen->surface->Clear();
        f.picScreen->surface->Touch();
    }
}

// The machine afresh: at start-up and after Reset.
void Restart() {
    auto& f = Fruit();
    auto& m = Mod();
    // The slot takes coins only while the machine waits for them: a coin taken now
    // would be wiped by the meter's reset below.
    f.lblInsertCoins->enabled = false;
    f.GameLoaded = false;
    f.tmrDemo.SetEnabled(true);
    StopClip();
    f.ForcedCode = -1;
    m.CupRound = 0;
    SetHoldsOffered(false);
    // Holds taken before the reset go with the offer: held over a jump-down win, the
    // calibration spin would otherwise pay it into the fresh machine.
    f.ReelHeld.fill(false);
    int32_t zero = 0;
    DisplayCash(zero, false);
    m.Players = 0;
    TracePlayersIfChanged();
    if (M().gameHooks.featureHoldChance) M().gameHooks.featureHoldChance();

    f.lblStart->enabled = false;
    f.tmrFlashButtons.SetEnabled(false);
    f.NudgeMode = false;
    ClearNudges();
    for (int i = 0; i < 5; ++i) f.imgNudge[i].enabled = false;
    f.lblCancel->enabled = false;
    for (int i = 0; i < kReels; ++i) {
        f.lblNudge[i].enabled = false;
        f.lblNudge[i].visible = false;
        f.lblHold[i].enabled = false;
        f.lblHold[i].visible = false;
    }

    f.imgStart->visible = false;
    for (int i = 0; i < 5; ++i) f.imgNudge[i].visible = false;
    for (int i = 0; i < kReels; ++i) f.imgNudgeButton[i].visible = false;
    f.imgCancel->visible = false;
    f.imgCollect->visible = false;
    f.imgLose->visible = false;
    // A fresh machine has nothing to collect and no rung won: its lamps start dark
    // and disarmed, or the first win would flash the whole ladder.
    f.imgCollect->enabled = false;
    for (int k = 0; k < 11; ++k) {
        f.imgLitWin[k].visible = false;
        f.imgLitWin[k].enabled = false;
    }

    f.ReelTarget[2] = f.ReelTarget[1] = f.ReelTarget[0] = 2;
    m.TakenNudgeWin = -1;

    std::string up = m.CommandLine;
    for (char& c : up) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (up.find(".VNB") != std::string::npos && M().gameHooks.openCommandLineGame) M().gameHooks.openCommandLineGame();

    CalibrateSpin();
    ChooseTargets();
    f.lblInsertCoins->visible = true;
}

// Waits with the attract show until a coin arrives (or nudges come on offer).
Next WaitForCoin() {
    auto& f = Fruit();
    auto& m = Mod();
    f.tmrDemo.SetEnabled(true);
    for (;;) {
        if (m.ResetRequested) {
            m.ResetRequested = false;
            return Next::Restart;
        }
        f.lblInsertCoins->enabled = true;
        m.MessageCode = msg::None;
        ClearScreen();
        if (m.MessageCode == msg::None && !f.ClipPlaying && M().gameHooks.attractClipPlay) {
            f.ccrpAnimation1->visible = true;
            // A clip that cannot play is tried again on the next pass.
            if (M().gameHooks.attractClipPlay()) f.ClipPlaying = true;
        }
        if (f.imgInsertCoins->enabled) f.imgInsertCoins->visible = !f.imgInsertCoins->visible;
        else f.imgInsertCoins->visible = true;
        TimedWait(kCoinFlashMs);
        if (m.Credit > 0 || f.NudgeMode) break;
    }

    for (int j = 1; j <= kTrailLength; ++j) f.imgMan[j - 1].visible = j <= m.Players;

    if (!f.NudgeMode) {
        f.imgInsertCoins->enabled = true;
        m.ButtonLampsLive = false;
        for (int i = 0; i < kReels; ++i) {
            f.lblNudge[i].visible = false;
            f.lblNudge[i].enabled = false;
        }
        return Next::Step1;
    }
    f.imgInsertCoins->enabled = false;
    m.ButtonLampsLive = true;
    f.tmrFlashButtons.SetEnabled(true);
    f.lblCancel->enabled = true;
    f.lblCancel->visible = true;
    f.imgCancel->enabled = false;
    for (int i = 0; i < kReels; ++i) {
        f.lblNudge[i].visible = true;
        f.lblNudge[i].enabled = true;
    }
    return Next::Pump;
}

void PlayGame() {
    auto& f = Fruit();
    auto& m = Mod();
    f.StartPressed = false;
    m.ButtonLampsLive = false;
    if (M().gameHooks.displayFeature) M().gameHooks.displayFeature(true);

    int32_t spinTime = 0;
    if (f.GameLoaded) {
        // The first Start after a load spins, paid, to the stops that were saved.
        f.GameLoaded = false;
        for (int i = 2; i >= 0; --i) f.ReelTarget[size_t(i)] = f.LoadedTarget[size_t(i)];
        SpinReels(false, -1, false, spinTime, true);
    } else {
        const bool heldPairAgain = HeldCount() >= 2 && m.HoldSpinCount >= 2;
        SpinReels(false, -1, false, spinTime, true);
        // The forced third held spin can still miss (the held fruits differ): nudges
        // make up for it.
        if (!EvaluateLine(true, true, true, true) && heldPairAgain && M().gameHooks.awardNudges) M().gameHooks.awardNudges();
    }

    ChooseTargets();
    if (f.LineDone) return;  // a jump-down has paid its own line

    if (EvaluateLine(true, false, true, false)) return;
    const bool w = EvaluateLine(false, false, false, false);
    if (M().gameHooks.featureHoldChance) M().gameHooks.featureHoldChance();
    if (w) return;

    // The secret code is keyed on the hold buttons, which nudge while nudges are on
    // offer (a bonus may just have given some): the code could never be entered and
    // the machine would wait for it for ever, so the chance passes by then.
    if (rnd::Int(100) == 1 && M().gameHooks.secretBonus && !f.NudgeMode) {
        M().gameHooks.secretBonus();
        return;
    }
    if (f.NudgeMode || f.FeatureWon || m.RepeatRunning) return;
    // A bonus that spins at once (RESPIN, FREESPIN) has already asked for the next
    // spin: nudges given now would stand on the meter with no offer to spend them,
    // and with an empty credit they would keep the coin slot shut while every spin
    // went by without a stake.
    if (!f.StartPressed && NudgeOffer()) return;
    if (HoldOffer(false)) return;
    m.MessageCode = msg::SpinReels;
}

// One restart and the main loop after it; returns when a reset asks for a restart.
void RunMachine() {
    auto& f = Fruit();
    auto& m = Mod();
    Restart();
    for (;;) {
        bool toPump = false;
        if (m.ResetRequested) {
            m.ResetRequested = false;
            return;
        }
        if (m.TakenNudgeWin == -1 && m.RepeatHeld) {
            f.StartPressed = false;
            const bool won = M().gameHooks.repeatGamble && M().gameHooks.repeatGamble(f);
            if (won && M().gameHooks.awardFeature) M().gameHooks.awardFeature(0);
            else m.RepeatHeld = false;
            toPump = true;
        } else if (m.TakenNudgeWin != -1) {
            // A win taken as nudges on the feature board is nudged in here.
            DoAutoNudges(m.TakenNudgeWin, 75, true, false);
            f.StartPressed = false;
            toPump = true;
        } else if (m.Credit <= 0 && m.Nudges <= 0) {
            const Next n = WaitForCoin();
            if (n == Next::Restart) return;
            if (n == Next::Step1) continue;
            toPump = true;
        }

        if (!toPump) {
            if (m.Nudges > 0) {
                m.MessageCode = msg::NudgeNow;
            } else if (!m.HoldsOffered) {
                for (int i = 0; i < kReels; ++i) {
                    f.lblHold[i].enabled = false;
                    f.imgNudgeButton[i].visible = false;
                }
            }
            f.FeatureWon = false;
            f.GameBusy = false;
            m.ButtonLampsLive = true;
            if (!(f.lblHold[0].enabled || f.lblCancel->enabled || m.Nudges > 0)) m.MessageCode = msg::SpinReels;
        }

        // The loop's only wait: it sleeps until input or the next timer, since the
        // machine's state can only change inside the pump.
        PumpWait();
        if (f.StartPressed) PlayGame();
        if (!f.lblStart->enabled && !f.lblNudge[0].enabled) {
            f.lblStart->enabled = true;
            f.tmrFlashButtons.SetEnabled(true);
            f.tmrFlashButtons.tag.clear();
        }
        f.LineDone = false;
    }
}

}  // namespace

void MainHandler() {
    auto& f = Fruit();
    if (M().gameHooks.attractClipOpen) M().gameHooks.attractClipOpen();
    f.ReelOffset.fill(2);
    CalibrationCount() = 0;
    for (;;) RunMachine();
}

bool HoldOffer(bool blnForce) {
    auto& f = Fruit();
    auto& m = Mod();
    if (f.NudgeMode || m.Nudges != 0) return false;
    const float r = rnd::RSingle();
    if (r > 0.3f && !blnForce) {
        for (int i = 0; i < kReels; ++i) f.lblHold[i].enabled = false;
        SetHoldsOffered(false);
        f.imgCancel->enabled = false;
        return false;
    }
    // A hint that these holds are worth taking: the logo flickers.
    if (CheckJumpDownWin() || m.HoldSpinCount > 1 || f.ForcedCode != -1) {
        f.tmrFlashWin.SetEnabled(false);
        f.imgLogo->visible = false;
        for (int k = 0; k < 5; ++k) {
            TimedWait(50);
            f.imgLogo->visible = !f.imgLogo->visible;
        }
        f.imgLogo->visible = true;
    }
    for (int k = 0; k < 11; ++k) {
        f.imgLitWin[k].visible = false;
        f.imgLitWin[k].enabled = false;
    }
    f.tmrFlashButtons.tag.clear();
    f.tmrFlashButtons.SetEnabled(true);
    SetHoldsOffered(true);
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = true;
        f.lblHold[i].visible = true;
    }
    m.MessageCode = msg::HoldSpin;
    f.imgCancel->enabled = true;
    f.lblCancel->enabled = true;
    f.lblCancel->visible = true;
    return true;
}

bool NudgeOffer() {
    auto& f = Fruit();
    if (Mod().HoldsOffered) return false;
    const float r = rnd::RSingle();
    if (r <= 0.1f && M().gameHooks.awardNudges) {
        M().gameHooks.awardNudges();
        return true;
    }
    for (int i = 0; i < kReels; ++i) f.lblNudge[i].enabled = false;
    f.NudgeMode = false;
    return false;
}

void HideButtons() {
    auto& f = Fruit();
    for (int i = 0; i < 5; ++i) f.imgNudge[i].enabled = false;
    for (int i = 0; i < kReels; ++i) f.imgNudgeButton[i].visible = false;
    f.imgStart->visible = false;
    f.imgCancel->visible = false;
    f.imgCollect->visible = false;
}

void CoinSlotDown(MouseButton b) {
    auto& f = Fruit();
    if (Mod().Credit > 0) return;
    if (b != MouseButton::Left) return;  // the shell has popped the menu for the right button
    for (int k = 0; k < 11; ++k) {
        f.imgLitWin[k].visible = false;
        f.lblWin[k].visible = false;
    }
    f.tmrDemo.SetEnabled(false);
    f.imgLogo->visible = true;
    ClearAllLights();
    StopClip();
    Mod().LastKey = 0;
    f.StartPressed = false;
    f.lblInsertCoins->enabled = false;
    f.imgInsertCoins->visible = true;
    int32_t coin = kCoin;
    DisplayCash(coin, false);
    PlaySound("Insert Coin", snd::Async | snd::NoDefault);
}

void StartClick() {
    auto& f = Fruit();
    f.tmrDemo.SetEnabled(false);
    PlaySound("Click", snd::Sync | snd::NoDefault);
    if (Busy() || f.GameBusy) return;
    if (!f.tmrScreen.Enabled()) f.tmrScreen.SetEnabled(true);
    f.StartPressed = true;
    f.lblStart->enabled = false;
}

void CollectClick() {
    PlaySound("Click", snd::Async | snd::NoDefault);
    Fruit().CollectPressed = true;
}

void CancelClick() {
    auto& f = Fruit();
    if (f.NudgeMode) return;
    PlaySound("Click", snd::Async | snd::NoDefault);
    f.CancelPressed = true;
    if (Busy()) return;  // the running routine sees CancelPressed
    ShakeReels(3);
    f.ReelHeld.fill(false);
    f.lblCancel->enabled = false;
}

void HoldClick(int i) {
    auto& f = Fruit();
    PlaySound("Click", snd::Async | snd::NoDefault);
    if (f.HoldToggleMode) {
        f.HoldChoice = int16_t(i);
        f.ReelHeld[size_t(i)] = !f.ReelHeld[size_t(i)];
        if (f.ReelHeld[size_t(i)]) ShakeReels(i);
        f.lblCancel->enabled = f.ReelHeld[0] || f.ReelHeld[1] || f.ReelHeld[2];
        return;
    }
    if (Busy() || f.ReelHeld[size_t(i)]) return;
    ShakeReels(i);
    f.ReelHeld[size_t(i)] = true;
    f.lblCancel->enabled = true;
}

void InstallGameCycle() {
    auto& f = Fruit();
    f.onMouseDown["lblInsertCoins"] = CoinSlotDown;
    // Only the left button lights a pressed button: a right press opens the menu,
    // which takes the release, and the lamp would stay lit.
    f.onMouseDown["lblStart"] = [](MouseButton b) {
        if (b == MouseButton::Left) Fruit().imgStart->visible = true;
    };
    f.onMouseUp["lblStart"] = [](MouseButton) { Fruit().imgStart->visible = false; };
    f.onClick["lblStart"] = StartClick;
    f.onClick["lblCollect"] = CollectClick;
    f.onMouseDown["lblCancel"] = [](MouseButton b) {
        if (b != MouseButton::Left) return;
        Fruit().imgCancel->tag = "1";
        Fruit().imgCancel->visible = true;
    };
    f.onMouseUp["lblCancel"] = [](MouseButton) {
        Fruit().imgCancel->visible = false;
        Fruit().imgCancel->tag.clear();
    };
    f.onClick["lblCancel"] = CancelClick;
    for (int i = 0; i < kReels; ++i) f.onClick[f.lblHold[i].name] = [i] { HoldClick(i); };
    f.testKeys['H'] = [] { HoldOffer(true); };
    f.testKeys['J'] = [] { JumpDown(); };
}

}  // namespace vn
