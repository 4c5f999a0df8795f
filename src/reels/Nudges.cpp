#include "reels/Nudges.h"

#include <array>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Messages.h"
#include "reels/Reels.h"
#include "reels/WinLine.h"

namespace vn {

namespace {

// A nudge button's nudge is on its way. The animation pumps events, so a held-down
// key or a quick second click would otherwise start a second nudge inside the
// first, and both would evaluate (and pay) the same line.
struct NudgeRun {
    bool nudging = false;
    bool autoNudging = false;
};
bool& Nudging() { return M().Part<NudgeRun>().nudging; }
// DoAutoNudges is running: the ladder's double-click and the nudge buttons wait for
// it, or a second take of the same win would be paid twice.
bool& AutoNudging() { return M().Part<NudgeRun>().autoNudging; }

struct Flag {
    bool& f;
    bool was;
    explicit Flag(bool& flag) : f(flag), was(flag) { f = true; }
    ~Flag() { f = was; }
};

void SetNudges(int v) {
    const bool changed = Mod().Nudges != v;
    Mod().Nudges = int16_t(v);
    if (changed && trace::On()) trace::Ev("nudges").Num("value", v).Emit();
}

// Strip row k rows above (k > 0) or below (k < 0) the win line of reel i.
int RowFromLine(int i, int k) { return ((LineRow(i) - k) % kStops + kStops) % kStops; }
int CodeFromLine(int i, int k) { return Fruit().ReelStrip[size_t(i)][size_t(RowFromLine(i, k))]; }

bool IsBar(int code) { return FruitOf(code) == 6 || FruitOf(code) == 7; }

// intFruitNumber of CheckForNudgeWin: a fruit, -1 any bar, 18..26 any ball symbol.
bool MatchesWin(int code, int want) {
    if (want == -1) return IsBar(code);
    if (want >= 18 && want <= 26) return IsBallSymbol(code);
    return FruitOf(code) == want;
}

// The symbol a rung of the ladder wants on every reel.
bool MatchesRung(int code, int rung) {
    if (rung == 0) return IsBallSymbol(code);
    if (rung == 2) return IsBar(code);
    if (rung == 1) return FruitOf(code) == 0;
    return FruitOf(code) == rung - 2;
}

void LampOff(Control& c) {
    c.visible = false;
    c.enabled = false;
}

// Light a rung as a nudge win: lamp shown (and armed when `arm`), its click area live.
void LightRung(int k, bool arm) {
    auto& f = Fruit();
    f.imgLitWin[k].visible = true;
    if (arm) f.imgLitWin[k].enabled = true;
    f.lblWin[k].enabled = true;
    f.lblWin[k].visible = true;
}

}  // namespace

void NudgeClick(int i) {
    auto& f = Fruit();
    auto& m = Mod();
    // While the busy mark stands a routine owns the nudge count (the nudge gamble
    // counts the lamps it flashes by it), so nudges wait for it.
    if (f.GameBusy || Nudging() || AutoNudging() || f.tmrFlashButtons.tag == "1") return;
    // The buttons are live only while nudges are held; a count below zero would
    // mean a nudge that was never won.
    if (m.Nudges <= 0) return;
    Flag busy(Nudging());

    PlaySound("Nudge", snd::Async | snd::NoDefault);
    for (int k = 0; k <= 10; ++k) LampOff(f.imgLitWin[k]);
    f.imgLose->visible = false;

    // The feature board can leave more nudges than the ladder has lamps.
    if (m.Nudges >= 0 && m.Nudges < f.imgNudge.Count()) f.imgNudge[m.Nudges].enabled = false;
    SetNudges(m.Nudges - 1);

    if (m.Nudges == 0) {
        f.NudgeMode = false;
        m.MessageCode = msg::SpinReels;
        for (int k = 0; k < 3; ++k) f.lblNudge[k].enabled = false;
        for (int k = 0; k < f.imgNudge.Count(); ++k) f.imgNudge[k].enabled = false;
        for (int k = 0; k < 3; ++k) f.imgNudgeButton[k].visible = false;
        for (int k = 0; k <= 10; ++k) f.imgLitWin[k].visible = false;
        f.imgLose->visible = false;
        f.tmrFlashButtons.tag.clear();
        f.tmrFlashButtons.SetEnabled(true);
        f.lblCancel->enabled = false;
        f.imgCancel->enabled = true;
    }

    int16_t& way = f.ReelNudgeWay[size_t(i)];
    const bool down = way == 1 || (way == 0 && f.imgCancel->tag.empty());
    int32_t& o = f.ReelOffset[size_t(i)];
    for (int step = 1; step <= 6; ++step) {
        o += down ? -8 : 8;
        if (o >= kBandPx) o -= kBandPx;
        if (o < 1) o += kBandPx;
        DrawReel(i);
        TimedWait(5);
        if (step == 6 && way == 0) way = down ? 1 : 2;
    }
    ShakeReels(i);
    TraceReelsAtRest();

    const bool won = EvaluateLine(true, false, true, false);
    if (!won) {
        const int c = f.ReelStrip[size_t(i)][size_t(LineRow(i))];
        if (f.ForcedCode == -1) f.ForcedCode = int16_t(c);
        if (IsManSymbol(c)) {
            ++m.Players;
            TracePlayersIfChanged();
            if (M().gameHooks.displayFeature) M().gameHooks.displayFeature(true);
        }
        if (m.Players == kTrailLength) {
            if (M().gameHooks.awardFeature) M().gameHooks.awardFeature(0);
        } else if (m.Players == 7) {
            if (M().gameHooks.bonusSigning) M().gameHooks.bonusSigning();
        } else {
            int16_t count = 0;
            for (int r = 0; r < kReels; ++r) {
                if (!IsBonusSymbol(f.ReelStrip[size_t(r)][size_t(LineRow(r))])) continue;
                ++count;
                if (r == i) f.NudgedBonus = true;
            }
            if (count == 3) {
                f.NudgedBonus = false;
                if (M().gameHooks.bonusSelection) M().gameHooks.bonusSelection(count);
            } else if (m.Nudges > 0) {
                // The bonus waits for the last nudge, which may still land a win.
                f.GameBusy = false;
                return;
            } else if (count > 0 && f.NudgedBonus) {
                f.NudgedBonus = false;
                if (M().gameHooks.bonusSelection) M().gameHooks.bonusSelection(count);
            }
            if (m.Nudges == 0 && M().gameHooks.featureHoldChance) M().gameHooks.featureHoldChance();
        }
    }
    f.GameBusy = false;
}

bool CheckForNudgeWin(int16_t intNumberOfNudges, int16_t intFruitNumber) {
    int total = 0;
    for (int i = 0; i < kReels; ++i) {
        int k = 0;
        for (;; ++k) {
            if (total + k > intNumberOfNudges) return false;
            // Every reel carries every fruit and ball symbols, so a whole turn finds
            // any wanted symbol; anything else can never be nudged in.
            if (k >= kStops) return false;
            if (MatchesWin(CodeFromLine(i, k), intFruitNumber)) break;
        }
        total += k;
    }
    return total >= 1;
}

int16_t CheckForAllNudgeWins(bool blnDoFeatureCheck) {
    auto& f = Fruit();
    const int16_t n = Mod().Nudges;
    for (int k = 0; k <= 10; ++k) f.imgLitWin[k].visible = false;

    int16_t result = 0;
    for (int fruit = 8; fruit >= 0; --fruit) {
        if (!CheckForNudgeWin(n, int16_t(fruit))) continue;
        if (fruit >= 1) {
            LightRung(fruit + 2, true);
            result = int16_t(fruit + 2);
        } else {
            // Three cherries: shown steadily, not flashed.
            LightRung(1, false);
            result = 1;
        }
        break;
    }
    if (result < 2 && CheckForNudgeWin(n, -1)) {
        LightRung(2, true);
        result = -1;
    }
    if (blnDoFeatureCheck && CheckForNudgeWin(n, 18)) {
        LightRung(0, true);
        result = 18;
    }
    return result;
}

void DoAutoNudges(int16_t intWinFruit, int16_t intNudgeSpeed, bool blnDoWin, bool blnAnyDirection) {
    auto& f = Fruit();
    auto& m = Mod();
    Flag running(AutoNudging());

    m.MessageCode = msg::AutoNudge;
    Pause(1000);
    for (int k = 0; k < 3; ++k) {
        LampOff(f.imgNudgeButton[k]);
        f.lblNudge[k].enabled = false;
    }

    std::array<bool, kReels> down{true, true, true};
    if (blnAnyDirection) {
        // Which way is nearer. The search for the feature rung looks for a cherry,
        // and for the mixed bars the right reel skips the bar the middle one found.
        auto wanted = [intWinFruit](int code, int reel, int lastFruitReel1) {
            if (intWinFruit == 0) return FruitOf(code) == 0;
            if (intWinFruit == 2) return IsBar(code) && !(reel == 2 && FruitOf(code) == lastFruitReel1);
            return MatchesRung(code, intWinFruit);
        };
        int lastExamined = -1, lastFruitReel1 = -1;
        for (int i = 0; i < kReels; ++i) {
            auto search = [&](int dir) {
                for (int k = 0; k < kStops; ++k) {
                    const int code = CodeFromLine(i, dir * k);
                    lastExamined = FruitOf(code);
                    if (wanted(code, i, lastFruitReel1)) return k;
                }
                return kStops;
            };
            const int d = search(1);
            const int u = search(-1);
            down[size_t(i)] = d < u;
            if (i == 1) lastFruitReel1 = lastExamined;
        }
    }

    for (int i = 0; i < kReels; ++i) {
        int32_t& o = f.ReelOffset[size_t(i)];
        // A full turn passes every symbol of the strip; a rung no symbol answers
        // must not keep the reel turning for ever.
        for (int nudge = 0; nudge < kStops; ++nudge) {
            PlaySound("AutoNudge", snd::Async | snd::NoDefault);
            const bool match = MatchesRung(f.ReelStrip[size_t(i)][size_t(LineRow(i))], intWinFruit);
            if (!match) {
                for (int step = 0; step < 6; ++step) {
                    o += down[size_t(i)] ? -8 : 8;
                    if (o > kBandPx) o -= kBandPx;
                    if (o < 0) o += kBandPx;
                    DrawReel(i);
                    TimedWait(25);
                }
            }
            if (intNudgeSpeed > 0) TimedWait(intNudgeSpeed);
            if (match) break;
        }
    }
    TraceReelsAtRest();

    SetNudges(0);
    for (int k = 0; k < 3; ++k) f.lblNudge[k].enabled = false;
    for (int k = 0; k < f.imgNudge.Count(); ++k) f.imgNudge[k].enabled = false;
    if (blnDoWin) EvaluateLine(false, false, true, false);
    // The nudges are spent whatever the line did; an offer left standing would bring
    // the nudge buttons back with nothing to spend and keep Start from coming back.
    f.NudgeMode = false;
    m.TakenNudgeWin = -1;
}

void InstallNudges() {
    auto& f = Fruit();
    for (int i = 0; i < 3; ++i) f.onClick[f.lblNudge[i].name] = [i] { NudgeClick(i); };
    for (int k = 0; k <= 10; ++k) {
        f.onDblClick[f.lblWin[k].name] = [k] {
            // Only nudges on offer can be spent: during the nudge gamble the ladder
            // shows what its count could reach, but the count is still in play. A
            // bonus running inside an evaluation (GameBusy) may light the ladder for
            // its own game while nudges are still held; those lamps are not wins.
            if (AutoNudging() || !Fruit().NudgeMode || Fruit().GameBusy) return;
            if (Mod().Nudges > 0 && Fruit().imgLitWin[k].visible) DoAutoNudges(int16_t(k), 75, true, false);
        };
    }
    f.testKeys[key::A] = [] { DoAutoNudges(1, 75, true, true); };
    for (int i = 0; i < 3; ++i) {
        f.testKeys[key::Num1 + i] = [i] {
            SetNudges(1);
            auto& fr = Fruit();
            fr.CallClick(fr.lblNudge[i].name);
        };
    }
}

}  // namespace vn
