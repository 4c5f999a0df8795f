#include "reels/Spin.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "display/Messages.h"
#include "reels/Reels.h"
#include "reels/WinLine.h"

namespace vn {

namespace {

// Message codes this file asks the panel for.

// Decided wins that are not a single fruit.
constexpr int kWantFeature = 25;   // any ball symbol on every reel
constexpr int kWantMixedBars = 50; // plain bars, not all the same

constexpr int kSpinPx = 4;       // a spinning reel moves this far per pass
constexpr int kSettleKick = 8;   // the stop overshoots, then falls short, by this much
constexpr int kSettleDone = 10;  // passes a stopped reel takes to come to rest

struct Calibration {
    int16_t count = 0;  // calibration spins made so far
};

bool AtTarget(const FrmFruit& f, int i) {
    const int32_t o = f.ReelOffset[size_t(i)];
    const int32_t t = f.ReelTarget[size_t(i)];
    return o == kRowPx * t || (t == 0 && o == kBandPx);
}

// Wrap used by the spin's own movement: a reel at 0 or below comes round to the
// end of the band, which also pulls an off-grid start offset onto the 4-px grid.
int32_t WrapSpin(int32_t o) {
    if (o > kBandPx) o -= kBandPx;
    if (o <= 0) o = kBandPx;
    return o;
}

// Wrap used by every other movement.
int32_t WrapMove(int32_t o) {
    if (o > kBandPx) o -= kBandPx;
    if (o < 0) o += kBandPx;
    return o;
}

// The fruit a forced symbol code asks the spin to land; a ball symbol asks for the feature.
int16_t ForcedWin(int16_t code) {
    if (code >= 27) return int16_t(code - 27);
    if (code >= 18) return kWantFeature;
    if (code >= 9) return int16_t(code - 9);
    return code;
}

void WaitUntil(int64_t deadline) {
    while (Tick() < deadline) PumpWait(deadline);
}

void SetHoldsOffered(bool on) {
    if (Mod().HoldsOffered == on) return;
    Mod().HoldsOffered = on;
    if (trace::On()) trace::Ev("holds").Bool("offered", on).Emit();
}

}  // namespace

int16_t& CalibrationCount() { return M().Part<Calibration>().count; }

void SpinReels(bool blnDoWin, int16_t intAllStopFruit, bool blnFreeSpin, int32_t& lngSpinTime, bool blnSpinSound) {
    auto& f = Fruit();
    auto& m = Mod();

    f.tmrFlashWin.SetEnabled(false);
    for (int k = 0; k < 11; ++k) f.imgLitWin[k].visible = false;
    f.ReelNudgeWay.fill(0);

    // A symbol nudged on without a win comes back as a win only if holds are offered
    // before the very next spin; any spin uses the promise up, as it ends the offer.
    if (m.HoldsOffered && f.ForcedCode != -1) {
        blnDoWin = true;
        intAllStopFruit = ForcedWin(f.ForcedCode);
    }
    f.ForcedCode = -1;
    SetHoldsOffered(false);

    f.tmrFlashButtons.tag = "1";

    int held = 0;
    for (int i = 0; i < kReels; ++i)
        if (f.ReelHeld[size_t(i)]) ++held;
    // Marks the start of every spin, so that a paid spin can be matched to its stake.
    if (trace::On()) trace::Ev("spinstart").Bool("free", blnFreeSpin).Num("held", held).Emit();
    if (held >= 2) ++m.HoldSpinCount;
    if (m.HoldSpinCount > 2) {
        // The third spin in a row with two or more holds always wins.
        m.HoldSpinCount = 0;
        blnDoWin = true;
    }

    f.StartPressed = false;
    f.tmrFlashButtons.SetEnabled(false);
    m.MessageCode = 0;
    f.lblCancel->enabled = false;
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = false;
        f.lblHold[i].visible = false;
        f.lblNudge[i].enabled = false;
        f.lblNudge[i].visible = false;
        f.imgNudgeButton[i].visible = f.ReelHeld[size_t(i)];
    }
    f.NudgeMode = false;
    for (int i = 0; i < 5; ++i) f.imgNudge[i].visible = false;
    f.imgCancel->visible = false;

    if (!blnFreeSpin) {
        int32_t credit = m.Credit - kStake;
        DisplayCash(credit, false);
    }

    const bool timing = lngSpinTime == 0;
    bool jumped = false;
    if (held == kReels && CheckJumpDownWin()) {
        JumpDown();
        jumped = true;
    } else {
        if (held < kReels && blnSpinSound) PlaySound("Spin", snd::Async | snd::NoDefault | snd::Loop);

        m.MessageCode = msg::Spinning;
        std::array<bool, kReels> stopped{}, armed{}, soundDone{};
        std::array<int16_t, kReels> settle{};
        // Reel 0 always turns past its target once; the others only when a reel to
        // their left is held, so a held spin still looks like a spin.
        armed[0] = false;
        if (held == 0) armed[1] = armed[2] = true;
        for (int i = 0; i < kReels; ++i) f.ReelStep[size_t(i)] = f.chkReelDir[i].checked ? kSpinPx : -kSpinPx;

        if (blnDoWin) {
            // With every reel held nothing moves; aiming only matters when a pair
            // could be completed, and then the held reels decide the fruit.
            bool aim = true;
            if (held == kReels) {
                const int a = LineFruit(0), b = LineFruit(1), c = LineFruit(2);
                aim = a == b || b == c || a == c;
            }
            if (aim) {
                int want = intAllStopFruit;
                for (int i = kReels - 1; i >= 0; --i)
                    if (f.ReelHeld[size_t(i)]) {
                        want = LineFruit(i);
                        break;
                    }
                for (int i = 0; i < kReels; ++i)
                    if (!f.ReelHeld[size_t(i)]) FindStop(i, want);
            }
        }

        // A reel stops only on an exact match, so a stop outside the strip (a damaged
        // saved game) would turn it for ever: take it round the strip instead. Stop 25
        // becomes 0, which is the same place.
        for (int i = 0; i < kReels; ++i) {
            int32_t& t = f.ReelTarget[size_t(i)];
            t = (t % kStops + kStops) % kStops;
        }

        if (held < kReels && blnSpinSound) PlaySound("Spin", snd::Async | snd::NoDefault | snd::Loop);

        const int64_t start = Tick();
        int16_t passes = 0;
        for (;;) {
            const int64_t passStart = Tick();
            for (int i = 0; i < kReels; ++i) {
                const bool isHeld = f.ReelHeld[size_t(i)];
                bool stoppedNow = false;
                if (AtTarget(f, i)) {
                    const bool leftDone =
                        i == 0 || (i == 1 && (f.ReelHeld[0] || stopped[0])) ||
                        (i == 2 && (f.ReelHeld[0] || stopped[0]) && (f.ReelHeld[1] || stopped[1]));
                    if (leftDone) {
                        if (isHeld || !armed[size_t(i)]) {
                            armed[size_t(i)] = true;
                        } else {
                            stopped[size_t(i)] = true;
                            stoppedNow = true;
                            if (!soundDone[size_t(i)]) {
                                soundDone[size_t(i)] = true;
                                if (blnSpinSound)
                                    PlaySound("Stop" + std::to_string(i + 1), snd::Async | snd::NoDefault);
                            }
                        }
                    }
                }
                if (!stoppedNow) {
                    if (isHeld) {
                        settle[size_t(i)] = kSettleDone;  // a held reel is never drawn
                        continue;
                    }
                    if (!stopped[size_t(i)])
                        f.ReelOffset[size_t(i)] = WrapSpin(f.ReelOffset[size_t(i)] + f.ReelStep[size_t(i)]);
                }
                int32_t& o = f.ReelOffset[size_t(i)];
                if (stopped[size_t(i)]) {
                    ++settle[size_t(i)];
                    if (settle[size_t(i)] == 1 || settle[size_t(i)] == kSettleDone) {
                        o = WrapMove(o - kSettleKick);
                        DrawReel(i);
                    } else if (settle[size_t(i)] == 5) {
                        o = WrapMove(o + 2 * kSettleKick);
                        DrawReel(i);
                    }
                } else {
                    DrawReel(i);
                }
            }

            ++passes;
            if (passes > f.SpinPacing) {
                passes = 0;
                WaitUntil(passStart + 5);
            }
            if (lngSpinTime == 0 && stopped[0]) {
                lngSpinTime = int32_t(std::llabs(start - Tick()));
                DoEvents();
            }

            bool done = true;
            for (int i = 0; i < kReels; ++i)
                if (!(f.ReelHeld[size_t(i)] || stopped[size_t(i)]) || settle[size_t(i)] < kSettleDone) done = false;
            if (done) break;
        }

        if (!f.ReelHeld[2]) ShakeReels(2);
    }

    f.ReelHeld.fill(false);
    for (int i = 0; i < kReels; ++i) f.imgNudgeButton[i].visible = false;
    f.imgCancel->visible = false;
    m.MessageCode = msg::SpinReels;
    f.tmrFlashButtons.tag.clear();
    if (held < 2) m.HoldSpinCount = 0;
    if (!jumped) TraceReelsAtRest();
    if (timing && lngSpinTime != 0 && trace::On())
        trace::Ev("spin").Num("time", lngSpinTime).Num("pacing", f.SpinPacing).Bool("free", blnFreeSpin).Emit();
}

void FindStop(int reel, int want) {
    auto& f = Fruit();
    const auto& strip = f.ReelStrip[size_t(reel)];
    for (int d = 0; d < kStops; ++d) {
        const int c = strip[size_t(d)];
        bool match;
        if (want == kWantFeature) {
            match = IsBallSymbol(c);
        } else if (want == kWantMixedBars) {
            match = c == 6 || c == 7;
            if (match && reel == 2) {
                // The third bar must differ from the one reel 1 will show.
                const int middle = f.ReelHeld[1]
                                       ? LineFruit(1)
                                       : FruitOf(f.ReelStrip[1][size_t(((f.ReelTarget[1] + 1) % kStops + kStops) % kStops)]);
                if (FruitOf(c) == middle) match = false;
            }
        } else {
            match = FruitOf(c) == want;
        }
        if (match) {
            f.ReelTarget[size_t(reel)] = d == 0 ? kStops - 1 : d - 1;
            return;
        }
    }
}

void ChooseTargets() {
    auto& f = Fruit();
    const int r2 = rnd::Round(24);
    int r1;
    do r1 = rnd::Round(24);
    while (r1 == r2);
    int r0;
    do r0 = rnd::Round(24);
    while (r0 == r1 || r0 == r2);
    f.ReelTarget[2] = r2;
    f.ReelTarget[1] = r1;
    f.ReelTarget[0] = r0;
}

void JumpDown() {
    auto& f = Fruit();
    Mod().MessageCode = msg::JumpDown;
    Pause(2500);
    PlaySound("Spin", snd::Async | snd::NoDefault);
    for (int step = 0; step < 6; ++step) {
        for (int i = 0; i < kReels; ++i) {
            f.ReelOffset[size_t(i)] = WrapMove(f.ReelOffset[size_t(i)] - 8);
            DrawReel(i);
        }
        TimedWait(25);
    }
    ShakeReels(3);
    TraceReelsAtRest();
    EvaluateLine(false, false, true, false);
    f.LineDone = true;
}

void CalibrateSpin() {
    auto& f = Fruit();
    f.SpinPacing = 3;
    DoEvents();
    for (;;) {
        int16_t& n = CalibrationCount();
        ++n;
        int32_t t = 0;
        SpinReels(false, 0, true, t, false);
        f.LineDone = true;
        bool settled = false;
        if (t > 4500) f.SpinPacing = int16_t(f.SpinPacing + 2);
        else if (t > 3200) f.SpinPacing = int16_t(f.SpinPacing + 1);
        else if (t >= 1450) settled = n != 1;
        else if (t >= 600) f.SpinPacing = int16_t(f.SpinPacing - 1);
        else f.SpinPacing = int16_t(f.SpinPacing - 2);
        if (trace::On()) trace::Ev("calibrate").Num("n", n).Num("time", t).Num("pacing", f.SpinPacing).Emit();
        if (settled || n >= 4) break;
    }
}

}  // namespace vn
