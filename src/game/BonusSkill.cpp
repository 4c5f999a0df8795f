// The skill and secret bonuses: a figure or a lamp runs up and down and Space stops
// it, a shooting gallery up the ladder, and a three-press code on the hold buttons.
#include <algorithm>
#include <array>
#include <vector>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "display/Messages.h"
#include "game/Bonus.h"
#include "game/BonusCommon.h"
#include "game/Gambles.h"
#include "game/Trail.h"
#include "reels/WinLine.h"

namespace vn {

namespace {

// Empties the trail before a skill run: the player count goes to zero, listeners are told and the
// feature display is redrawn.
void EmptyTrail() {
    Mod().Players = 0;
    bonus::PlayersChanged();
    DisplayFeature(true);
}

// A light runs up and down `lamps` (0..top) one step every `stepMs` until Space:
// going up it lights the next, going down it puts out the top one. Returns where it
// stood. `atBottom` runs each time it comes back to the start.
template <class Lamps, class AtBottom>
int RunUpAndDown(Lamps& lamps, int top, int stepMs, AtBottom atBottom) {
    // Once the slow key has been seen, every later step waits an extra second, because extra is
    // never set back to zero.
    auto& m = Mod();
    int n = 0, extra = 0;
    bool up = true;
    int64_t last = Tick();
    for (;;) {
        // Lamp 0 is never put out. Going down only lights lamps[n-1], which is already lit. With
        // top 2 the light goes 1, 2, 1, 0, and atBottom runs on reaching 0.
        if (m.LastKey != key::Space) {
            if (up) {
                ++n;
                lamps[n].visible = true;
            } else {
                lamps[n].visible = false;
                --n;
                lamps[n].visible = true;
            }
            if (n == top || n == 0) {
                up = !up;
                if (n == 0) atBottom();
            }
        }
        if (bonus::SlowKey()) extra = 1000;
        // The wait is timed from the previous step's tick, so the work done within a step does not
        // lengthen the period.
        bonus::WaitUntil(last + stepMs + extra);
        last = Tick();
        // Space is read after the wait, so the returned index is the lamp that stood lit while the
        // player pressed.
        if (m.LastKey == key::Space) return n;
    }
}

// Hands control back to the base game: the spin message, the screen and button-flash timers, and a
// live Start button.
void BackToSpinReels() {
    auto& f = Fruit();
    Mod().MessageCode = msg::SpinReels;
    f.tmrScreen.SetEnabled(true);
    f.tmrFlashButtons.SetEnabled(true);
    f.lblStart->enabled = true;
}

// Each pass toggles the lamp and waits 50 ms. Ten passes take about half a second and leave the
// lamp as it began.
void FlashLamp(Control& c, int times) {
    for (int t = 0; t < times; ++t) {
        c.visible = !c.visible;
        TimedWait(50);
    }
}

}  // namespace

void SkillSigning() {
    bonus::Run run("SKILLSIGNING");
    auto& f = Fruit();
    auto& m = Mod();
    EmptyTrail();
    f.tmrScreen.SetEnabled(true);
    m.MessageCode = msg::SkillSigning;
    m.LastKey = 0;
    // Only the first figure starts lit, which matches RunUpAndDown starting at index 0.
    for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = i == 0;
    PlaySound("Skill", snd::Async | snd::NoDefault);

    const int n = RunUpAndDown(f.imgMan, kTrailLength - 1, 35,
                               [] { PlaySound("Skill", snd::Async | snd::NoDefault); });

    PlaySound("Up", snd::Sync | snd::NoDefault);
    m.LastKey = 0;
    // The index is zero-based. Stopping on index 6 gives 7 players, which leads to the secret
    // bonus.
    m.Players = int16_t(n + 1);
    bonus::PlayersChanged();
    DisplayFeature(true);
    // A full trail waits a second and then awards the feature. Any count other than full or seven
    // hides the feature and offers the hold chance.
    if (m.Players == kTrailLength) {
        Pause(1000);
        bonus::AwardFeature(0);
    } else if (m.Players == 7) {
        SecretBonus();
    } else {
        DisplayFeature(false);
        FeatureHoldChance();
    }
}

void ChooseTeam() {
    bonus::Run run("CHOOSETEAM");
    auto& f = Fruit();
    auto& m = Mod();
    f.tmrFlashButtons.tag = "1";
    m.ButtonLampsLive = false;
    f.lblCancel->enabled = true;
    f.lblCancel->visible = true;
    m.MessageCode = msg::ChooseTeam;
    f.tmrScreen.SetEnabled(true);
    // A full trail has no figure beyond it to choose.
    const int c = std::clamp<int>(m.Players, 0, kTrailLength - 1);
    m.LastKey = 0;

    int shown = c;
    // The run stops on Space or after 50 turns, and the last figure shown is kept.
    for (int turn = 0; turn < 50 && m.LastKey != key::Space; ++turn) {
        const double r = rnd::R();
        // This spreads c up to 13 by r. For example, c = 4 and r = 0.5 give 8.5, which rounds
        // half-even to 8.
        shown = int(rnd::RoundHalfEven(double(13 - c) * r + double(c)));
        for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = i <= shown;
        // Holding the cancel button down slows the run, to help the player.
        TimedWait(f.imgCancel->tag == "1" ? 750 : 100);
    }

    PlaySound("Up", snd::Sync | snd::NoDefault);
    m.LastKey = 0;
    m.Players = int16_t(shown + 1);
    bonus::PlayersChanged();
    DisplayFeature(true);
    // BonusSigning runs first, and the full-trail test afterwards reads Players as it then stands.
    if (m.Players == 7) BonusSigning();
    if (m.Players == kTrailLength) bonus::AwardFeature(0);
    else FeatureHoldChance();

    // These lines undo the button setup made on entry, so the flash timer and the button lamps
    // work normally again.
    f.tmrFlashButtons.tag.clear();
    f.imgCancel->tag.clear();
    f.lblCancel->enabled = false;
    m.ButtonLampsLive = true;
}

void SkillWin() {
    bonus::Run run("SKILLWIN");
    auto& f = Fruit();
    auto& m = Mod();
    EmptyTrail();
    f.tmrScreen.SetEnabled(true);
    m.MessageCode = msg::SkillWin;
    m.LastKey = 0;
    for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = i == 0;
    PlaySound("Skill", snd::Async | snd::Loop | snd::NoDefault);

    // The light runs over win rungs 0 to 10 in 20 ms steps. Nothing happens when it returns to the
    // bottom.
    const int n = RunUpAndDown(f.imgLitWin, 10, 20, [] {});

    PlaySound("Up", snd::Async | snd::NoDefault);
    m.LastKey = 0;
    // The rung where the light stopped chooses the decided spin, and the evaluation that follows
    // pays its line.
    bonus::DecidedSpin(WantOfRung(n));
    f.tmrScreen.SetEnabled(true);
    EvaluateLine(true, false, false, false);
    BackToSpinReels();
}

void WinShots() {
    bonus::Run run("WINSHOTS");
    auto& f = Fruit();
    auto& m = Mod();
    m.MessageCode = msg::WinShots;
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = false;
        f.lblHold[i].visible = false;
        f.imgNudgeButton[i].visible = false;
    }
    f.lblCancel->enabled = false;
    f.imgCancel->visible = false;

    int misses = 0, cleared = 0;
    bool outOfShots = false;
    // The shots climb rungs 1 to 10 in turn. A rung is only left behind once it has been hit.
    for (int j = 1; j <= 10 && !outOfShots; ++j) {
        for (;;) {
            PlaySound("Gamble", snd::Async | snd::Loop | snd::NoDefault);
            m.LastKey = 0;
            int extra = 0;
            Control& lamp = f.imgLitWin[j];
            lamp.visible = false;
            int64_t next = Tick() + 100;
            bool hit = false;
            for (;;) {
                PumpWait(next);
                if (bonus::SlowKey()) extra = 1000;
                if (m.LastKey == key::Space) {
                    // A press counts as a hit only if the blinking lamp is lit at that moment.
                    hit = lamp.visible;
                    break;
                }
                if (Tick() >= next) {
                    lamp.visible = !lamp.visible;
                    // The next toggle is timed from now, so a slow-key delay takes effect from the
                    // following blink.
                    next = Tick() + 100 + extra;
                }
            }
            PlaySound(hit ? "Up" : "Down", snd::Sync | snd::NoDefault);
            Pause(500);
            if (hit) {
                lamp.visible = true;
                cleared = j;
                // Clearing all ten rungs blanks the ladder and flashes the top lamp.
                if (j == 10) {
                    for (int k = 1; k <= 10; ++k) f.imgLitWin[k].visible = false;
                    FlashLamp(f.imgLitWin[10], 10);
                }
                break;
            }
            lamp.visible = false;
            // Misses are shared across all rungs and never reset, so three misses in total end the
            // game.
            if (++misses >= 3) {
                outOfShots = true;
                break;
            }
        }
    }
    // Each cleared rung flashes and goes dark in turn before the prize is decided. For example,
    // hits on rungs 1 to 3 followed by three misses give cleared = 3.
    if (outOfShots) {
        for (int k = 1; k <= cleared; ++k) {
            FlashLamp(f.imgLitWin[k], 10);
            f.imgLitWin[k].visible = false;
        }
    }
    for (int k = 0; k <= 10; ++k) f.imgLitWin[k].visible = false;

    // With no rung cleared there is no decided spin and no evaluation, and the game only returns
    // to spinning.
    if (cleared >= 1) bonus::DecidedSpin(WantOfRung(cleared));
    f.tmrScreen.SetEnabled(true);
    if (cleared >= 1) EvaluateLine(true, false, false, false);
    BackToSpinReels();
}

void SecretBonus() {
    bonus::Run run("SECRET");
    auto& f = Fruit();
    auto& m = Mod();
    m.MessageCode = msg::Secret;
    f.tmrFlashButtons.tag.clear();
    f.tmrFlashButtons.SetEnabled(true);
    m.ButtonLampsLive = true;
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = true;
        f.lblHold[i].visible = true;
    }

    // Presses are stored as reel numbers starting from 1.
    std::vector<int> presses;
    while (presses.size() < 3) {
        auto held = [&f] { return f.ReelHeld[0] || f.ReelHeld[1] || f.ReelHeld[2]; };
        while (!held() && !f.CancelPressed) PumpWait();
        if (f.CancelPressed) {
            presses.clear();
        } else {
            // Only the lowest held reel is taken, and its hold is cleared. A second hold that is
            // still down is read on the next pass.
            for (int i = 0; i < kReels; ++i) {
                if (!f.ReelHeld[size_t(i)]) continue;
                presses.push_back(i + 1);
                f.ReelHeld[size_t(i)] = false;
                break;
            }
        }
        f.CancelPressed = false;
    }

    f.tmrFlashButtons.tag = "1";
    f.tmrFlashButtons.SetEnabled(false);
    m.ButtonLampsLive = false;
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = false;
        f.lblHold[i].visible = false;
    }
    f.lblCancel->enabled = false;
    f.imgCancel->visible = false;
    // Clears every hold so that none carries over into the bonus or the next spin.
    f.ReelHeld.fill(false);

    using Code = std::vector<int>;
    if (presses == Code{1, 2, 3}) {
        WinShots();
    } else if (presses == Code{2, 3, 1}) {
        SkillWin();
    } else if (presses == Code{1, 2, 1}) {
        AwardNudges();
    } else if (presses == Code{2, 1, 3}) {
        // This code fills the trail and awards the feature straight away.
        m.Players = kTrailLength;
        bonus::PlayersChanged();
        DisplayFeature(true);
        bonus::AwardFeature(0);
    } else {
        BonusSigning();  // left, left, left, and every other code
    }

    // The flash timer and button lamps turned off for the code entry are turned back on after the
    // chosen bonus.
    f.tmrFlashButtons.tag.clear();
    f.tmrFlashButtons.SetEnabled(true);
    m.ButtonLampsLive = true;
}

// Maps test-mode letter keys onto the bonus routines so each one can be started directly.
void InstallBonuses() {
    auto& f = Fruit();
    f.testKeys['B'] = [] {
        int16_t count = 0;  // plays as one bonus symbol
        BonusSelection(count);
    };
    f.testKeys['C'] = ChooseTeam;
    f.testKeys['K'] = SkillSigning;
    f.testKeys['P'] = PickReel;
    f.testKeys['R'] = RandomSigning;
    f.testKeys['T'] = TeamSwapWin;
    f.testKeys['W'] = WinShots;
}

}  // namespace vn
