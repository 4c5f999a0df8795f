#include "reels/WinLine.h"

#include <array>
#include <cstdlib>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "display/Messages.h"
#include "reels/Reels.h"

namespace vn {

namespace {


constexpr int kSeven = 8;
constexpr int kBar = 6;
constexpr int kDoubleBar = 7;

// The trail count the trace last reported, so it reports changes only.
struct TracedPlayers {
    int16_t value = -1;
};

int32_t RungValue(int k) { return std::atoi(Fruit().lblWin[k].tag.c_str()); }

// The rung a line of three equal fruits pays: Cherry the bottom cash rung, the mixed
// bars sit in rung 2, so every other fruit is two rungs above its number.
int RungOfFruit(int fruit) { return fruit == 0 ? 1 : fruit + 2; }

bool IsBar(int fruit) { return fruit == kBar || fruit == kDoubleBar; }

void MoveAllReels(int32_t by) {
    auto& f = Fruit();
    for (int i = 0; i < kReels; ++i) {
        int32_t o = f.ReelOffset[size_t(i)] + by;
        if (o < 0) o += kBandPx;
        if (o > kBandPx) o -= kBandPx;
        f.ReelOffset[size_t(i)] = o;
    }
}

// A paying line takes the nudges away; the trace follows every change of the count.
void ClearNudges() {
    if (Mod().Nudges == 0) return;
    Mod().Nudges = 0;
    if (trace::On()) trace::Ev("nudges").Num("value", 0).Emit();
}

}  // namespace

void TracePlayersIfChanged() {
    int16_t& traced = M().Part<TracedPlayers>().value;
    if (Mod().Players == traced) return;
    traced = Mod().Players;
    if (trace::On()) trace::Ev("players").Num("value", Mod().Players).Emit();
}

void TraceReelsAtRest() {
    if (!trace::On()) return;
    const auto& f = Fruit();
    std::vector<int64_t> rows, codes;
    for (int i = 0; i < kReels; ++i) {
        const int r = LineRow(i);
        rows.push_back(r);
        codes.push_back(f.ReelStrip[size_t(i)][size_t(r)]);
    }
    trace::Ev("reels").Nums("rows", rows).Nums("codes", codes).Emit();
}

bool EvaluateLine(bool preview, bool checkOnly, bool offerGamble, bool bonusIsResult) {
    auto& f = Fruit();
    auto& m = Mod();

    f.GameBusy = true;
    // A check-only look gives the buttons back as it found them: left busy, they
    // would refuse Start for good once nothing else clears them (after a feature won
    // by a nudge, say).
    const std::string busyBefore = f.tmrFlashButtons.tag;
    f.tmrFlashButtons.tag = "1";
    f.tmrFlashButtons.SetEnabled(false);

    // A preview (and any mere check) counts the man symbols on a copy of the trail.
    const bool trailOnCopy = preview || checkOnly;
    int16_t trailCopy = m.Players;
    int16_t bonusCount = 0, ballCount = 0;
    std::array<int, kReels> fruit{};
    for (int i = 0; i < kReels; ++i) {
        const int c = f.ReelStrip[size_t(i)][size_t(LineRow(i))];
        if (IsBonusSymbol(c)) ++bonusCount;
        else if (IsBallSymbol(c)) ++ballCount;
        else if (IsManSymbol(c)) {
            if (trailOnCopy) ++trailCopy;
            else ++m.Players;
        }
        fruit[size_t(i)] = FruitOf(c);
    }
    if (!trailOnCopy) TracePlayersIfChanged();

    if (!checkOnly && !f.NudgeMode && !f.FeatureWon && M().gameHooks.displayFeature) M().gameHooks.displayFeature(true);
    const int16_t trail = trailOnCopy ? trailCopy : m.Players;

    int32_t prize = 0;
    bool jackpot = false, feature = false;
    if (fruit[0] == fruit[1] && fruit[1] == fruit[2]) {
        if (fruit[0] == kSeven) {
            jackpot = true;
            prize = RungValue(10);
            if (!checkOnly) {
                PlaySound("Yeah", snd::Async | snd::NoDefault);
                f.tmrDemo.SetEnabled(true);  // the lamp show celebrates the jackpot
                f.tmrFlashButtons.SetEnabled(false);
                f.tmrFlashWin.SetEnabled(false);
                f.imgLitWin[10].enabled = true;
            }
        } else {
            const int k = RungOfFruit(fruit[0]);
            prize = RungValue(k);
            if (!checkOnly) {
                f.tmrFlashWin.SetEnabled(true);
                f.imgLitWin[k].enabled = true;
            }
        }
    } else if (IsBar(fruit[0]) && IsBar(fruit[1]) && IsBar(fruit[2])) {
        prize = RungValue(2);
        if (!checkOnly) {
            f.tmrFlashWin.SetEnabled(true);
            f.imgLitWin[2].enabled = true;
        }
    } else if (m.Players >= kTrailLength || ballCount == 3) {
        // The trail itself decides, not the preview's copy: a man that would complete
        // it is signed by the evaluation (or the nudge) that follows, which lights the
        // fourteenth figure before the feature starts. At or past the end: two men can
        // carry it beyond fourteen, and the feature is still due then.
        feature = true;
        if (!checkOnly && M().gameHooks.awardFeature) M().gameHooks.awardFeature(0);
    }

    if (!preview && !checkOnly && m.Players == 7 && M().gameHooks.bonusSigning) M().gameHooks.bonusSigning();
    if (bonusCount == 3 && bonusIsResult) feature = true;
    if (!preview && !checkOnly && prize == 0 && bonusCount > 0 && M().gameHooks.bonusSelection) {
        int16_t count = bonusCount;
        M().gameHooks.bonusSelection(count);
    }

    if (checkOnly) {
        f.GameBusy = false;
        f.tmrFlashButtons.tag = busyBefore;
        const bool result = feature || prize > 0 || trail >= kTrailLength || ballCount == 3 ||
                            (bonusIsResult && bonusCount == 3);
        if (trace::On())
            trace::Ev("eval").Num("prize", prize).Num("paid", 0).Bool("feature", feature).Num("bonus", bonusCount)
                .Bool("checkonly", true).Emit();
        return result;
    }

    int32_t paid = 0;
    if (feature || prize > 0) {
        ClearNudges();
        for (int i = 0; i < kReels; ++i) {
            f.lblHold[i].enabled = false;
            f.imgNudgeButton[i].visible = false;
            f.lblNudge[i].enabled = false;
        }
        m.HoldSpinCount = 0;
        f.NudgeMode = false;
        for (int i = 0; i < 5; ++i) f.imgNudge[i].enabled = false;

        if (prize > 0 && !feature) {
            int32_t win = prize;
            bool pay = true;
            if (offerGamble && M().gameHooks.winGamble) {
                if (!jackpot) M().gameHooks.winGamble(win);
                if (win <= 0) {
                    pay = false;
                } else if (win == RungValue(10)) {
                    PlaySound("Yeah", snd::Async | snd::NoDefault);
                    f.tmrDemo.SetEnabled(true);
                    f.tmrFlashWin.SetEnabled(false);
                    f.tmrFlashButtons.SetEnabled(false);
                }
            } else {
                m.MessageCode = msg::Flash;
            }
            if (pay) {
                Pause(500);
                m.MessageCode = msg::Winner;
                Pause(1500);
                int32_t credit = m.Credit + win;
                DisplayCash(credit, true);
                paid = win;
                Pause(1500);
            }
        }

        f.tmrFlashWin.SetEnabled(false);
        for (int k = 0; k < 11; ++k) {
            f.imgLitWin[k].enabled = false;
            f.imgLitWin[k].visible = false;
        }
        f.imgLose->visible = false;
        if (jackpot) Pause(1000);
        f.tmrDemo.SetEnabled(false);
        f.imgLogo->visible = true;
        m.MessageCode = msg::SpinReels;
        ClearAllLights();
        if (M().gameHooks.displayFeature) M().gameHooks.displayFeature(false);
    }

    f.tmrFlashButtons.tag.clear();
    f.tmrFlashButtons.SetEnabled(true);
    if (trace::On())
        trace::Ev("eval").Num("prize", prize).Num("paid", paid).Bool("feature", feature).Num("bonus", bonusCount)
            .Bool("checkonly", false).Emit();
    return prize > 0 || feature;
}

bool CheckJumpDownWin() {
    // The row just above the line is the one a jump-down would bring onto it.
    MoveAllReels(-kRowPx);
    const bool r = EvaluateLine(true, true, false, true);
    MoveAllReels(kRowPx);
    return r;
}

}  // namespace vn
