#include "game/Gambles.h"

#include <algorithm>
#include <cstdlib>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Messages.h"
#include "reels/Nudges.h"

namespace vn {

namespace {

constexpr int kTopRung = 10;

// A rung's prize is its tag read as a number; the FEATURE rung reads as 0.
int32_t RungValue(int n) { return std::atoi(Fruit().lblWin[n].tag.c_str()); }

void SetNudges(int v) {
    const bool changed = Mod().Nudges != v;
    Mod().Nudges = int16_t(v);
    if (changed && trace::On()) trace::Ev("nudges").Num("value", v).Emit();
}

void TraceGamble(const char* kind, int64_t result, const char* end) {
    if (trace::On()) trace::Ev("gamble").Str("kind", kind).Num("result", result).Str("end", end).Emit();
}

// The flash steps are timed from their own start, whatever the step did meanwhile.
void WaitUntil(int64_t deadline) { TimedWait(int(std::max<int64_t>(0, deadline - Tick()))); }

// A rung lit as the gamble's outcome: flashing, its click area shown.
void LightRung(int n) {
    auto& f = Fruit();
    f.imgLitWin[n].enabled = true;
    f.lblWin[n].visible = true;
    f.tmrFlashWin.SetEnabled(true);
}

void Hide(Control& c) {
    c.visible = false;
    c.enabled = false;
}

// The nudge gamble: stop the light on the rung above to gain a nudge, on the one
// below to lose one; one nudge stands over LOSE. False when every nudge was lost.
bool NudgeGamble(bool slow) {
    auto& f = Fruit();
    auto& m = Mod();
    auto stepWait = [&](int ms) { TimedWait(ms + ((slow && f.imgCancel->tag == "1") ? 500 : 0)); };
    m.MessageCode = msg::GambleNudge;
    bool lowerLit = false;
    for (;;) {
        CheckForAllNudgeWins(true);
        PlaySound("Gamble", snd::Async | snd::Loop | snd::NoDefault);
        f.CollectPressed = false;
        m.LastKey = 0;
        f.imgNudge[m.Nudges].visible = true;
        f.imgNudge[m.Nudges].enabled = true;
        const bool loseTurn = m.Nudges == 1;
        bool collect = false;
        for (;;) {
            lowerLit = !lowerLit;
            if (loseTurn) {
                f.imgLose->visible = lowerLit;
            } else {
                f.imgNudge[m.Nudges - 1].visible = lowerLit;
                f.imgNudge[m.Nudges - 1].enabled = false;
            }
            // Four is the top of the ladder: nothing left to gamble for.
            if (m.Nudges == 4) {
                collect = true;
                break;
            }
            f.imgNudge[m.Nudges + 1].visible = !lowerLit;
            f.imgNudge[m.Nudges + 1].enabled = false;
            stepWait(100);
            if (m.LastKey == key::Space || f.CollectPressed || f.CancelPressed) break;
        }
        m.LastKey = 0;
        if (f.CancelPressed) {
            f.CancelPressed = false;
            collect = true;
        }
        if (f.CollectPressed) collect = true;
        Hide(f.imgNudge[m.Nudges]);
        if (collect) {
            PlaySound("Up", snd::Async | snd::NoDefault);
            TraceGamble("nudge", m.Nudges, "collect");
            return true;
        }
        if (!lowerLit) {
            SetNudges(m.Nudges + 1);
            PlaySound("Up", snd::Async | snd::NoDefault);
            continue;
        }
        SetNudges(m.Nudges - 1);
        if (loseTurn) {
            PlaySound("Lose", snd::Async | snd::NoDefault);
            m.MessageCode = msg::SpinReels;
            SetNudges(0);
            f.lblStart->enabled = true;
            f.tmrFlashButtons.tag.clear();
            f.tmrFlashButtons.SetEnabled(true);
            TraceGamble("nudge", 0, "lose");
            return false;
        }
        PlaySound("Down", snd::Async | snd::NoDefault);
        TraceGamble("nudge", m.Nudges, "down");
        return true;
    }
}

// The nudge skill: a light runs up the nudge ladder and Space keeps where it stands.
void NudgeSkill(bool slow) {
    auto& f = Fruit();
    auto& m = Mod();
    m.MessageCode = msg::SkillNudge;
    PlaySound("Skill", snd::Async | snd::Loop | snd::NoDefault);
    m.LastKey = 0;
    m.Nudges = int16_t(rnd::Int(4));
    for (;;) {
        f.imgNudge[m.Nudges].visible = false;
        ++m.Nudges;
        if (m.Nudges > 4) m.Nudges = 1;
        f.imgNudge[m.Nudges].visible = true;
        TimedWait(75 + ((slow && f.imgCancel->tag == "1") ? 500 : 0));
        if (m.LastKey == key::Space) {
            m.LastKey = 0;
            PlaySound("Up", snd::Async | snd::NoDefault);
            break;
        }
    }
    // The light ran over the ladder; what counts is where Space left it.
    if (trace::On()) trace::Ev("nudges").Num("value", m.Nudges).Emit();
    TraceGamble("skill", m.Nudges, "stop");
}

}  // namespace

void WinGamble(int32_t& prize) {
    auto& f = Fruit();
    auto& m = Mod();

    f.tmrFlashWin.SetEnabled(false);
    f.tmrFlashButtons.tag.clear();
    f.tmrFlashButtons.SetEnabled(true);
    m.ButtonLampsLive = true;
    f.lblStart->enabled = false;
    f.lblCollect->visible = true;
    f.lblCollect->enabled = true;
    f.imgCollect->enabled = true;

    int n = 0;
    for (int k = 0; k <= kTopRung; ++k) {
        if (RungValue(k) == prize) {
            n = k;
            break;
        }
    }
    const int a = n <= 8 ? 3 : 0;
    // Cancel trades the prize for the feature, from rung `a` up. A Cancel button left
    // live by an earlier offer must not trade a smaller prize, and without the
    // feature there is nothing to trade for.
    const bool canExchange = bool(M().gameHooks.awardFeature);
    auto offerCancel = [&] {
        if (canExchange && n >= a) {
            f.lblCancel->visible = true;
            f.lblCancel->enabled = true;
        }
    };
    if (!canExchange || n < a) Hide(*f.lblCancel);
    offerCancel();

    const int missLimit = rnd::Round(4);
    int misses = 0;
    f.imgLitWin[n].enabled = false;
    f.CancelPressed = false;
    f.CollectPressed = false;
    bool lowerLit = false;
    bool loseTurn = false;
    bool collect = n >= kTopRung;  // the top prize is never gambled
    bool cancel = false;
    int extra = 0;

    while (!collect) {
        PlaySound("Gamble", snd::Async | snd::Loop | snd::NoDefault);
        m.MessageCode = msg::Gamble;
        m.LastKey = 0;
        f.CollectPressed = false;
        f.imgLitWin[n].visible = true;
        // Below the first cash rung stands LOSE.
        loseTurn = n <= 1;
        for (;;) {
            const int64_t t0 = Tick();
            lowerLit = !lowerLit;
            if (loseTurn) f.imgLose->visible = lowerLit;
            else f.imgLitWin[n - 1].visible = lowerLit;
            f.imgLitWin[n + 1].visible = !lowerLit;
            if (m.TestMode && m.LastKey == key::S) {
                extra = 500;
                m.LastKey = 0;
            }
            WaitUntil(t0 + (lowerLit ? 105 : 65) + extra);
            if (m.LastKey == key::Space || f.CollectPressed || f.CancelPressed) break;
        }
        f.imgLitWin[n].visible = false;
        collect = f.CollectPressed;
        cancel = f.CancelPressed;
        if (!collect && !cancel) {
            if (!lowerLit) {
                PlaySound("Up", snd::Async | snd::NoDefault);
                Pause(500);
                DoAutoNudges(int16_t(n + 1), 0, false, true);
                ++n;
            } else {
                ++misses;
                bool lost = loseTurn;
                if (misses < missLimit) {
                    --n;
                    if (n < 1) {
                        lost = true;
                    } else {
                        m.MessageCode = msg::TryAgain;
                        PlaySound("Up", snd::Async | snd::NoDefault);
                        Pause(500);
                    }
                }
                if (lost) {
                    PlaySound("Lose", snd::Async | snd::NoDefault);
                    break;
                }
                PlaySound("Down", snd::Async | snd::NoDefault);
                Pause(1000);
            }
        }
        if (n >= kTopRung) collect = true;
        offerCancel();
        // A gamble reached from a nudge win taken on the feature board ends only by
        // the player's choice or a loss, never by the miss limit.
        if (collect || cancel || (misses >= missLimit && m.TakenNudgeWin == -1)) break;
    }

    Hide(*f.lblCollect);
    Hide(*f.imgCollect);
    Hide(*f.lblCancel);
    f.imgCancel->enabled = false;

    // Cancel stays on offer after a fall and trades the rung the gamble stands on;
    // but a turn over LOSE that Collect did not end is lost, whatever else ended it.
    const char* end = "limit";
    if (loseTurn && !collect) {
        m.MessageCode = msg::Lose;
        prize = 0;
        for (int k = 0; k < 16; ++k) {
            f.imgLose->visible = !f.imgLose->visible;
            TimedWait(50);
        }
        Pause(2000);
        f.imgLose->visible = true;
        end = "lose";
    } else if (cancel && canExchange) {
        prize = 0;
        f.CancelPressed = false;
        f.imgLitWin[0].enabled = true;
        f.lblWin[0].visible = false;
        f.tmrFlashWin.SetEnabled(true);
        end = "feature";
        TraceGamble("win", RungValue(n), end);
        M().gameHooks.awardFeature(int16_t(RungValue(n)));
        end = nullptr;
    } else if (collect || cancel) {
        PlaySound("Up", snd::Async | snd::NoDefault);
        LightRung(n);
        prize = RungValue(n);
        end = "collect";
    } else {
        const int lower = std::max(n - 1, 0);
        prize = RungValue(lower);
        LightRung(lower);
    }
    if (end) TraceGamble("win", prize, end);

    f.CancelPressed = false;
    f.CollectPressed = false;
    f.imgStart->enabled = true;
    for (int k = 0; k <= kTopRung; ++k) Hide(f.imgLitWin[k]);
}

void AwardNudges() {
    auto& f = Fruit();
    auto& m = Mod();

    f.ReelNudgeWay.fill(0);
    f.tmrFlashButtons.tag = "1";
    m.ButtonLampsLive = false;
    f.imgCancel->enabled = false;
    f.lblCancel->enabled = true;
    f.lblCancel->visible = true;
    for (int i = 0; i < 3; ++i) f.lblHold[i].visible = false;
    f.tmrFlashButtons.SetEnabled(false);

    const int k = rnd::Round(10);
    SetNudges(k >= 9 ? 4 : k >= 7 ? 3 : k >= 4 ? 2 : 1);
    const bool slow = rnd::Int(7) == 1;
    f.CollectPressed = false;

    const int c = rnd::Int(10);
    if (c == 1) {
        if (!NudgeGamble(slow)) return;
    } else if (c == 2) {
        NudgeSkill(slow);
    } else if (m.TestMode) {
        SetNudges(4);
        PlaySound("Up", snd::Async | snd::NoDefault);
    }

    f.NudgeMode = true;
    f.CollectPressed = false;
    f.tmrFlashButtons.tag.clear();
    f.tmrFlashButtons.SetEnabled(true);
    f.tmrScreen.SetEnabled(true);
    m.MessageCode = msg::NudgeNow;
    for (int i = 0; i <= std::min<int>(m.Nudges, f.imgNudge.Count() - 1); ++i) f.imgNudge[i].enabled = true;
    CheckForAllNudgeWins(true);
    for (int i = 0; i < 3; ++i) {
        f.lblNudge[i].enabled = true;
        f.lblNudge[i].visible = true;
        f.lblHold[i].enabled = false;
        f.lblHold[i].visible = false;
    }
    m.MessageCode = msg::NudgeNow;
    f.lblStart->enabled = false;
}

void InstallGambles() {
    auto& f = Fruit();
    f.testKeys[78] = [] { AwardNudges(); };
    // Double-clicking the nudge lamp the gamble stands on collects it.
    for (int i = 0; i < f.imgNudge.Count(); ++i)
        f.onDblClick[f.imgNudge[i].name] = [i] {
            if (i == Mod().Nudges) Fruit().CollectPressed = true;
        };
    InstallNudges();
}

}  // namespace vn
