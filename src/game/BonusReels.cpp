// The reel bonuses: the player stops a reel or a lamp, or trades players for rungs,
// and a free, aimed spin lands the win that was chosen.
#include <algorithm>
#include <array>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "display/Messages.h"
#include "game/Bonus.h"
#include "game/BonusCommon.h"
#include "game/Trail.h"
#include "reels/Reels.h"
#include "reels/WinLine.h"

namespace vn {

namespace {

// The want values WantOfRung gives for rung 0 and below and for rung 2.
constexpr int16_t kWantFeature = 25;
constexpr int16_t kWantMixedBars = 50;

// Turns off all eleven ladder lamps, 0..10, before a bonus lights its own.
void HideLadder() {
    auto& f = Fruit();
    for (int k = 0; k <= 10; ++k) f.imgLitWin[k].visible = false;
}

void HoldButtonsLive(bool live) {
    auto& f = Fruit();
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = live;
        f.lblHold[i].visible = live;
    }
}

}  // namespace

// Maps a ladder rung to the symbol a decided spin aims at: 1 gives 0, and 3..10 give rung − 2.
// Rungs above 10 count as 10, so rung 7 gives 5 and rung 12 gives 8.
int16_t WantOfRung(int rung) {
    if (rung <= 0) return kWantFeature;
    if (rung == 1) return 0;
    if (rung == 2) return kWantMixedBars;
    return int16_t(std::min(rung, 10) - 2);
}

// The player stops reel 2 by hand. That reel is then held, and a decided spin aims at the symbol
// it shows on the line; with more than 13 players the feature is awarded as well.
void StopWin() {
    bonus::Run run("STOPWIN");
    auto& f = Fruit();
    auto& m = Mod();
    m.MessageCode = msg::StopWin;
    f.tmrScreen.SetEnabled(true);
    Pause(1000);
    m.LastKey = 0;
    PlaySound("Spin", snd::Async | snd::Loop | snd::NoDefault);
    int32_t& o = f.ReelOffset[2];
    for (;;) {
        const int64_t t = Tick();
        // The offset drops by 4 px each step and stays in 1..kBandPx. Reaching 0 or below wraps it
        // to kBandPx, and an offset above kBandPx is reset, landing on kBandPx too.
        o -= 4;
        if (o > kBandPx) o = 0;
        if (o <= 0) o = kBandPx;
        DrawReel(2);
        bonus::WaitUntil(t + 5);
        DoEvents();
        // Space takes effect at the next row boundary, so the reel rests on a symbol.
        if (m.LastKey == key::Space && o % kRowPx == 0) break;
    }
    PlaySound("Stop3", snd::Async | snd::NoDefault);
    ShakeReels(2);

    f.ReelHeld[2] = true;
    m.HoldSpinCount = 3;
    // Read after the shake, so it is the symbol of the reel at rest.
    const int16_t want = int16_t(LineFruit(2));
    bonus::DecidedSpin(want);
    EvaluateLine(false, false, true, false);
    if (m.Players > 13) bonus::AwardFeature(0);
}

// Ladder lamps 0..10 light one at a time at random until Space. The lit lamp is the rung whose win
// the decided spin lands. S in test mode stretches each step to 1050 ms.
void RandomWin() {
    bonus::Run run("RANDOMWIN");
    auto& f = Fruit();
    auto& m = Mod();
    HideLadder();
    m.MessageCode = msg::RandomWin;
    f.tmrScreen.SetEnabled(true);
    m.LastKey = 0;
    int lamp = 0, extra = 0;
    int64_t last = 0;
    for (;;) {
        PlaySound("Tick", snd::Async | snd::NoDefault);
        if (bonus::SlowKey()) extra = 1000;
        // On the pass that sees Space the lamp isn't moved, so the lamp the player saw stays lit.
        if (m.LastKey != key::Space) {
            f.imgLitWin[lamp].visible = false;
            lamp = rnd::Round(10);
            f.imgLitWin[lamp].visible = true;
        }
        // last starts at 0, so the first deadline has already passed; WaitUntil still pumps once.
        bonus::WaitUntil(last + extra + 50);
        last = Tick();
        if (m.LastKey == key::Space) break;
    }
    PlaySound("Up", snd::Sync | snd::NoDefault);
    m.LastKey = 0;
    f.imgLitWin[lamp].visible = true;

    bonus::DecidedSpin(WantOfRung(lamp));
    f.tmrScreen.SetEnabled(true);
    EvaluateLine(false, false, true, false);

    // Fresh random stops, 0..24 per reel, for the next paid spin.
    f.ReelTarget[2] = rnd::Round(24);
    f.ReelTarget[1] = rnd::Round(24);
    f.ReelTarget[0] = rnd::Round(24);
    m.MessageCode = msg::SpinReels;
    f.tmrScreen.SetEnabled(true);
    f.tmrFlashButtons.SetEnabled(true);
    f.lblStart->enabled = true;
}

// A lamp runs over the three nudge buttons, 100 ms a step, until Space. The reel under the lamp is
// held, and the decided spin aims at its line symbol.
void StopReel() {
    bonus::Run run("STOPREEL");
    auto& f = Fruit();
    auto& m = Mod();
    m.MessageCode = msg::StopReel;
    m.LastKey = 0;
    int lamp = 0, extra = 0;
    for (;;) {
        f.imgNudgeButton[lamp].visible = false;
        lamp = rnd::Int(3);
        f.imgNudgeButton[lamp].visible = true;
        TimedWait(100 + extra);
        // LastKey is cleared so the S isn't seen again, but extra keeps the 500 ms for every later
        // step.
        if (bonus::SlowKey()) {
            m.LastKey = 0;
            extra = 500;
        }
        if (m.LastKey == key::Space) break;
    }
    f.ReelHeld[size_t(lamp)] = true;
    m.HoldSpinCount = 3;
    const int16_t want = int16_t(LineFruit(lamp));
    f.HoldChoice = -1;
    bonus::DecidedSpin(want);
    EvaluateLine(false, false, true, false);
}

void PickReel() {
    bonus::Run run("PICKREEL");
    auto& f = Fruit();
    auto& m = Mod();
    f.HoldToggleMode = true;
    f.tmrScreen.SetEnabled(true);
    f.tmrFlashButtons.SetEnabled(true);
    m.MessageCode = msg::PickReel;
    m.ButtonLampsLive = true;
    m.LastKey = 0;
    HoldButtonsLive(true);
    f.HoldChoice = -1;
    while (f.HoldChoice < 0 || f.HoldChoice > 2) TimedWait(200);

    const int reel = f.HoldChoice;
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = false;
        f.imgNudgeButton[i].enabled = false;
        f.lblHold[i].visible = false;
    }
    // Holds from before the bonus are dropped; only the chosen reel is held.
    f.ReelHeld.fill(false);
    f.ReelHeld[size_t(reel)] = true;
    m.HoldSpinCount = 3;
    const int16_t want = int16_t(LineFruit(reel));
    f.HoldChoice = -1;
    bonus::DecidedSpin(want);
    EvaluateLine(false, false, true, false);
    f.HoldToggleMode = false;
}

// Unheld reels rock to and fro once a second until the player has held all three. There is no
// decided spin; the reels are evaluated where they were held.
void ReelStepper() {
    bonus::Run run("REELSTEPPER");
    auto& f = Fruit();
    auto& m = Mod();
    HideLadder();
    f.lblStart->enabled = false;
    std::array<int, kReels> steps{};
    std::array<bool, kReels> goingDown{};

    f.HoldToggleMode = true;
    f.tmrScreen.SetEnabled(true);
    f.tmrFlashButtons.SetEnabled(true);
    m.MessageCode = msg::ReelStepper;
    m.ButtonLampsLive = true;
    m.LastKey = 0;
    HoldButtonsLive(true);
    f.lblCancel->enabled = false;
    f.lblCancel->visible = true;
    Pause(1500);

    auto allHeld = [&f] { return f.ReelHeld[0] && f.ReelHeld[1] && f.ReelHeld[2]; };
    while (!allHeld()) {
        for (int i = 0; i < kReels; ++i) {
            if (f.ReelHeld[size_t(i)]) continue;
            // steps swings between -2 and +2. From 0 it goes 1, 2, then turns: 1, 0, -1, -2, then
            // turns again.
            if (steps[size_t(i)] >= 2 || steps[size_t(i)] <= -2) goingDown[size_t(i)] = !goingDown[size_t(i)];
            steps[size_t(i)] += goingDown[size_t(i)] ? -1 : 1;
            int32_t& o = f.ReelOffset[size_t(i)];
            // One step is six 8 px moves, 48 px, with the offset wrapped into 0..kBandPx.
            for (int s = 0; s < 6; ++s) {
                o += goingDown[size_t(i)] ? -8 : 8;
                if (o > kBandPx) o -= kBandPx;
                if (o < 0) o += kBandPx;
                DrawReel(i);
                if (s < 5) TimedWait(5);
            }
        }
        TimedWait(1000);
    }

    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = false;
        f.imgNudgeButton[i].enabled = false;
        f.lblHold[i].visible = false;
    }
    f.ReelHeld.fill(false);
    f.lblCancel->enabled = false;
    f.lblCancel->visible = false;
    f.HoldToggleMode = false;
    TraceReelsAtRest();
    EvaluateLine(false, false, true, true);
}

// Each player is traded for one rung of the ladder, then a decided spin lands the win of the rung
// reached.
void TeamSwapWin() {
    bonus::Run run("TEAMSWAPWIN");
    auto& f = Fruit();
    auto& m = Mod();
    m.MessageCode = msg::TeamSwapWin;
    f.tmrScreen.SetEnabled(true);
    // Ten toggles leave rung 1's lamp as it was.
    for (int t = 0; t < 10; ++t) {
        f.imgLitWin[1].visible = !f.imgLitWin[1].visible;
        TimedWait(50);
    }

    // Nine players at most: one per rung above the bottom one.
    const int n = std::clamp<int>(m.Players, 0, kTrailLength);
    int k = 0;
    // Player a lights rung k + 1, and the pass with a = 0, or the tenth pass, ends the loop, so k
    // ends as the top rung lit. For example, 3 players light rungs 2, 3 and 4, leaving k = 4,
    // Players = 0 and WantOfRung(4) = 2.
    for (int a = n; a >= 0; --a) {
        if (++k == 10) break;
        if (a > 0) {
            Control& man = f.imgMan[a - 1];
            Control& rung = f.imgLitWin[k + 1];
            for (int t = 0; t < 10; ++t) {
                man.visible = !man.visible;
                rung.visible = !rung.visible;
                TimedWait(50);
            }
            man.visible = false;
            rung.visible = false;
        } else {
            for (int t = 0; t < 10; ++t) TimedWait(50);
        }
    }
    // k − 1 players were traded, since the pass with a = 0 takes nobody.
    m.Players = int16_t(n - (k - 1));
    bonus::PlayersChanged();
    DisplayFeature(false);

    bonus::DecidedSpin(WantOfRung(k));
    EvaluateLine(false, false, false, true);
    FeatureHoldChance();
    DisplayFeature(true);
}

}  // namespace vn
