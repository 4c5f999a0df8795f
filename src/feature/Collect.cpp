// Taking what a square offers: the pot into the credit, the nudges back to the base
// machine as a nudge win, selling the players; and the flashing of the ball's square.
#include <string>

#include "core/Machine.h"
#include "core/Services.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "feature/BoardCommon.h"
#include "feature/FeatureBoard.h"
#include "reels/Nudges.h"

namespace vn {

namespace {

// The rung of the win ladder that `nudges` can reach: the same choice the board
// announces, so the player gets the win the offer named. 0 when there is none.
int16_t NudgeRung(int16_t nudges) {
    int16_t rung = 0;
    for (int f = 8; f >= 0; --f) {
        if (!CheckForNudgeWin(nudges, int16_t(f))) continue;
        rung = int16_t(f == 0 ? 1 : f + 2);
        break;
    }
    if (rung <= 1 && CheckForNudgeWin(nudges, -1)) rung = 2;
    return rung;
}

}  // namespace

void FrmFeature::CollectSquare(int16_t s) {
    // During a match the pot holds the match total, already in the credit: a collect
    // would pay it twice.
    if (RollBusy || Collecting || MatchActive) return;
    // A second pointer collect started inside the waits of this one is ignored.
    struct Guard {
        bool& b;
        explicit Guard(bool& x) : b(x) { b = true; }
        ~Guard() { b = false; }
    } guard(Collecting);
    auto& m = Mod();
    switch (s) {
        case 1:
        case 15:
        case 23:
        case 27:
        case sq::NudgePanel: {
            if (m.Nudges > 12) SetNudges(99);
            const int16_t rung = NudgeRung(m.Nudges);
            if (rung == 0) return;
            board::TraceCollect(s, "nudges", 0);
            PlaySound("Up", snd::Async | snd::NoDefault);
            m.ContractHeld = false;
            m.TakenNudgeWin = rung;
            m.FeatureOver = true;
            return;
        }
        case 2:
        case 9:
        case 16:
        case 22:
        case 29:
        case sq::CashPanel: {
            if (m.FeatureCash <= 0) return;
            board::TraceCollect(s, "cash", m.FeatureCash);
            m.ContractHeld = false;
            PlaySound("Up", snd::Async | snd::NoDefault);
            DisplayCashValue(m.Credit + m.FeatureCash, false);
            DisplayFeatureCash(-m.FeatureCash, true);
            CopyCreditMeter();
            Pause(500);
            m.FeatureOver = true;
            return;
        }
        case 8:
        case 31:
            PlaySound("Up", snd::Async | snd::NoDefault);
            if (m.Players <= 0) {
                FeatureMessageCode = fmsg::NotEnoughPlayers;
                return;
            }
            m.ContractHeld = false;
            {
                const int32_t before = m.Credit;
                SellPlayers();
                board::TraceCollect(s, "sellplayers", m.Credit - before);
            }
            return;
        case 3:
        case 21: {
            const bool cup = AllFixturesTicked();
            if (m.Players < 11 && !m.TestMode) {
                FeatureMessageCode = fmsg::NotEnoughPlayers;
                return;
            }
            m.ContractHeld = false;
            PlayMatch(cup);
            return;
        }
        case 12:
        case 32:
        case 13: {
            // Training and the sponsors give up the pot, pay their winnings into the
            // credit and end the feature.
            PlaySound("Up", snd::Async | snd::NoDefault);
            m.ContractHeld = false;
            const int32_t before = m.Credit;
            if (s == 13) PlaySponsors();
            else PlayTraining();
            board::TraceCollect(s, s == 13 ? "sponsors" : "training", m.Credit - before);
            return;
        }
        case 24:
            // Once per landing; the pot keeps what they make, and a held contract
            // extension stays, for the feature goes on.
            if (TransfersDone) return;
            PlaySound("Up", snd::Async | snd::NoDefault);
            PlayTransfers();
            return;
        default:
            // Every other square has nothing to take.
            return;
    }
}

void FrmFeature::SellPlayers() {
    auto& m = Mod();
    FeatureMessageCode = fmsg::SellPlayers;
    DisplayFeatureCash(-m.FeatureCash, true);
    Pause(500);
    while (m.Players > 0) {
        SetPlayers(m.Players - 1);
        if (m.Players < kTeam) imgMan[m.Players].visible = false;
        DisplayFeatureCash(20, false);
        TimedWait(400);
    }
    m.LastKey = 0;
    if (m.FeatureCash >= 280) {  // the whole team of fourteen
        FeatureMessageCode = fmsg::Bonus;
        DisplayFeatureCash(120, true);
        Pause(500);
    }
    DisplayCashValue(m.Credit + m.FeatureCash, false);
    DisplayFeatureCash(-m.FeatureCash, true);
    CopyCreditMeter();
    m.FeatureOver = true;
}

void FrmFeature::FlashSquareTick() {
    // During a match the match ball's cell flashes in place of the ball's square.
    ControlArray& elements = MatchActive ? picPG : picSquare;
    const int16_t at = MatchActive ? PitchCell : BallSquare;
    Control& shown = elements[at];
    if (tmrFlashSquare.tag == "1") {
        // The last one flashed may be of the other kind, just after a match began or ended.
        if (LastFlashed >= 0 && LastFlashed < elements.Count()) elements[LastFlashed].visible = false;
        return;
    }
    if (FastFlash) {
        ++FastFlashTicks;
        tmrFlashSquare.SetInterval(50);
    }
    if (!FastFlash || FastFlashTicks == 6 || FastFlashTicks == 0) {
        FastFlash = false;
        FastFlashTicks = 0;
        if (tmrFlashSquare.Interval() != 250) tmrFlashSquare.SetInterval(250);
    }
    FlashPhase = !FlashPhase;
    shown.visible = FlashPhase;
    if (at != LastFlashed) {
        LastFlashed = at;
        shown.visible = false;
    }
}

}  // namespace vn
