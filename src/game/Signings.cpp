// The trail's own bonuses: the random signing, the signing run from the large
// figure, and the REPEAT gamble played when a feature with a repeat chance ends.
#include <algorithm>
#include <string>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Messages.h"
#include "game/Bonus.h"
#include "game/BonusCommon.h"
#include "game/Trail.h"

namespace vn {

namespace {

constexpr int kLargeFigure = 6;  // imgMan(6), the seventh player

void ShowOnly(int upTo) {
    auto& f = Fruit();
    for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = i <= upTo;
}

void SetPanel(Control* panel, const char* picture) {
    if (!panel) return;
    // A missing picture leaves the panel as it was; the gamble still runs.
    if (picture && CurrentPlatform() && !CurrentPlatform()->LoadBitmap(picture)) return;
    panel->picture = picture ? picture : "";
    if (!picture && panel->surface) {
        panel->surface->Clear();
        panel->surface->Touch();
    }
}

}  // namespace

void RandomSigning() {
    bonus::Run run("RANDOMSIGNING");
    auto& f = Fruit();
    auto& m = Mod();
    m.LastKey = 0;
    f.lblStart->enabled = false;
    // A full trail has no figure beyond it to run over.
    const int count = std::clamp<int>(m.Players, 0, kTrailLength - 1);
    ShowOnly(count);
    int a = count;
    int extra = 0;
    int64_t last = Tick();
    for (bool first = true;; first = false) {
        PlaySound("Tick", snd::Async | snd::NoDefault);
        if (bonus::SlowKey()) extra = 1000;
        if (m.LastKey != key::Space) {
            f.imgMan[a].visible = false;
            const float r = rnd::RSingle();
            a = int(rnd::RoundHalfEven(float(13 - count) * r + float(count)));
            f.imgMan[a].visible = true;
        }
        if (!first) {
            bonus::WaitUntil(last + 50 + extra);
            last = Tick();
        } else {
            DoEvents();
        }
        if (m.LastKey == key::Space) break;
    }
    m.LastKey = 0;
    f.lblStart->enabled = true;
    PlaySound("Up", snd::Async | snd::NoDefault);
    m.LastKey = 0;

    m.Players = int16_t(a + 1);
    bonus::PlayersChanged();
    Pause(1000);
    DisplayFeature(true);
    Pause(1000);

    if (m.Players == 7) BonusSigning();
    if (m.Players > 13) bonus::AwardFeature(0);
    FeatureHoldChance();
}

void BonusSigning() {
    bonus::Run run("BONUSSIGNING");
    auto& f = Fruit();
    auto& m = Mod();
    f.tmrScreen.SetEnabled(true);
    m.MessageCode = msg::BonusSigning;

    bool waitFirst = false;
    if (m.Players == 7) {
        for (int k = 0; k < 6; ++k) {
            f.imgMan[kLargeFigure].visible = !f.imgMan[kLargeFigure].visible;
            TimedWait(50);
        }
        f.imgMan[kLargeFigure].visible = true;
        waitFirst = true;
    }

    // A trail that is already full has nowhere to run: the target is its end, where
    // a run from below would stop too.
    const int players = std::clamp<int>(m.Players, 0, kTrailLength);
    const float r = rnd::RSingle();
    const int target = std::min(int(float(kTrailLength - players) * r) + players + 1, kTrailLength);

    int64_t last = Tick();
    do {
        m.Players = int16_t(m.Players + 1);
        bonus::PlayersChanged();
        DisplayFeature(true);
        if (waitFirst) bonus::WaitUntil(last + 750);
        waitFirst = true;
        last = Tick();
    } while (m.Players < target);

    if (m.Players == 7) BonusSigning();  // the run stopped on the large figure
    if (m.Players < kTrailLength) FeatureHoldChance();
    else bonus::AwardFeature(0);
}

bool RepeatGamble(Window& w) {
    auto& f = Fruit();
    auto& m = Mod();
    Control* panel = w.Find("picScreen");
    m.RepeatRunning = true;
    f.tmrScreen.SetEnabled(false);
    m.RepeatHeld = true;

    for (int k = 0; k < 6; ++k) {
        SetPanel(panel, k % 2 == 0 ? "REPEAT2" : "REPEAT1");
        TimedWait(150);
    }

    PlaySound("Gamble", snd::Async | snd::Loop | snd::NoDefault);
    m.LastKey = 0;
    int extra = 0;
    for (bool yes = false; m.LastKey != key::Space; yes = !yes) {
        if (bonus::SlowKey()) extra = 1000;
        SetPanel(panel, yes ? "REPEATYES" : "REPEATNO");
        TimedWait(150 + extra);
    }

    // The panel only entertains: the repeat is a fair coin whatever it showed.
    const bool won = rnd::Int(4) <= 1;
    for (int step = 0; step < 15; ++step) {
        if (step % 2 == 0) {
            PlaySound(won ? "Up" : "Down", snd::Async | snd::NoDefault);
            SetPanel(panel, won ? "REPEATYES" : "REPEATNO");
        } else {
            SetPanel(panel, nullptr);
        }
        TimedWait(50);
    }
    SetPanel(panel, nullptr);
    m.LastKey = 0;
    m.RepeatRunning = false;
    f.tmrScreen.SetEnabled(true);
    if (trace::On()) trace::Ev("gamble").Str("kind", "repeat").Num("result", won ? 1 : 0).Emit();
    return won;
}

}  // namespace vn
