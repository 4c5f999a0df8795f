/*
 * Runs the base machine's lamp flashing from two timer ticks and clears every lamp at once.
 * FlashButtonsTick flips one shared phase and shows each armed button lamp with it. FlashWinTick
 * flips the win-ladder phase and chases the trail figures. The phases live in LampState, so they
 * resume from their last value.
 */
#include "display/Lamps.h"

#include "core/Machine.h"
#include "core/State.h"
#include "display/Display.h"

namespace vn {

LampState& Lamps() { return M().Part<LampState>(); }

void FlashButtonsTick() {
    auto& f = Fruit();
    auto& m = Mod();
    // Returning early also leaves the phase unflipped, so flashing picks up where it stopped.
    if (m.RepeatRunning || !m.ButtonLampsLive) return;
    LampState& s = Lamps();
    s.ButtonFlashPhase = !s.ButtonFlashPhase;
    const bool on = s.ButtonFlashPhase;
    if (f.lblStart->enabled) f.imgStart->visible = on;
    // A held reel's button stays lit while the unheld ones flash.
    if (f.lblNudge[0].enabled || f.lblHold[0].enabled)
        for (int i = 0; i < kReels; ++i) f.imgNudgeButton[i].visible = f.ReelHeld[size_t(i)] ? true : on;
    // A held-down cancel button keeps its lamp lit until it is released.
    if (f.imgCancel->tag.empty()) f.imgCancel->visible = (f.lblCancel->enabled && f.imgCancel->enabled) ? on : false;
    f.imgCollect->visible = f.imgCollect->enabled ? on : false;
    for (int i = 0; i < 5; ++i) f.imgNudge[i].visible = f.imgNudge[i].enabled ? on : false;
}

void FlashWinTick() {
    auto& f = Fruit();
    LampState& s = Lamps();
    // The step cycles 1, 2, 1: from 0 the first tick gives 1 (even figures on), the next 2 (odd
    // figures on), then 3 wraps to 1.
    if (Mod().Players >= kTrailLength) {
        if (++s.TrailChaseStep >= 3) s.TrailChaseStep = 1;
        const bool evenOn = s.TrailChaseStep == 1;
        for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = (i % 2 == 0) == evenOn;
    }
    s.WinFlashPhase = !s.WinFlashPhase;
    // Rungs 0 to 10 flash together, and only those whose lamp is enabled.
    for (int i = 0; i <= 10; ++i) f.imgLitWin[i].visible = f.imgLitWin[i].enabled ? s.WinFlashPhase : false;
    f.imgLose->visible = false;
}

void ClearAllLights() {
    auto& f = Fruit();
    for (int i = 0; i <= 10; ++i) f.imgLitWin[i].visible = false;
    for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = false;
    for (int i = 0; i < 5; ++i) f.imgNudge[i].visible = false;
    f.imgCancel->visible = false;
    for (int i = 0; i < kReels; ++i) f.imgNudgeButton[i].visible = false;
    f.imgCollect->visible = false;
    f.imgStart->visible = false;
}

}  // namespace vn
