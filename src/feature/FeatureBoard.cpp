// The feature board loop: the start of each pass, the offers the panel cycles
// through while the board waits for a key, the keys, the contract extension, the
// repeat, and what the board hands back to the base machine.
#include "feature/FeatureBoard.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Platform.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Meter.h"
#include "reels/Nudges.h"
#include "reels/WinLine.h"

namespace vn {

namespace {

const char* const kNoNudgeWin = "  No Nudge Win  ";
const char* const kNoCashWin = "  No Cash Win  ";

void ShowBoard(FrmFeature& w, bool show) {
    if (CurrentPlatform()) CurrentPlatform()->ShowWindow(w, show);
    w.visible = show;
    if (trace::On()) trace::Ev("window").Str("name", "frmFeature").Bool("visible", show).Emit();
}

// The nudge win on offer, by CheckForAllNudgeWins' answer: its message and its text.
struct NudgeOffer {
    int16_t offer;
    int16_t message;
    const char* amount;
};
constexpr NudgeOffer kNudgeOffers[] = {
    {1, 22, "20p"},    {-1, 23, "40p"},   {3, 24, "80p"},    {4, 25, "\xC2\xA3" "1.20"},
    {5, 26, "\xC2\xA3" "1.80"}, {6, 27, "\xC2\xA3" "2.00"}, {7, 28, "\xC2\xA3" "2.40"},
    {8, 29, "\xC2\xA3" "3.00"}, {9, 30, "\xC2\xA3" "4.00"}, {10, 31, "JACKPOT"},
};

// "£##.00" of a pot in pence: whole pounds, two places.
std::string Pounds(int32_t pence) {
    char b[32];
    std::snprintf(b, sizeof b, "\xC2\xA3%d.%02d", pence / 100, pence % 100);
    return b;
}

}  // namespace

void FrmFeature::FormLoad() {
    caption = WindowCaption() + " - Feature";
    w = 9195 / 15;
    h = 8730 / 15;
    if (CurrentPlatform()) CurrentPlatform()->CenterWindow(*this);
    TrimSystemMenu(*this, false, false, false, false, false, true, true);
}

void FrmFeature::LoadSquares() {
    for (int i = 0; i < kSquares; ++i) picSquare[i].picture = "SQUARE" + std::to_string(i);
    Mod().RepeatHeld = false;
    Mod().ContractHeld = false;
}

void FrmFeature::DisplayFeatureCash(int32_t delta, bool ramp) {
    if (!pic7SegG->surface) pic7SegG->surface = std::make_shared<Surface>(meter::WorkW, meter::WorkH);
    vn::DisplayFeatureCash(delta, ramp, *pic7SegG->surface, *picCash);
}

void FrmFeature::CopyCreditMeter() {
    const Control* base = Fruit().pic7SegDisplayG;
    if (!base->surface) return;
    base->surface->Realise();
    pic7SegDisplayG->surface = std::make_shared<Surface>(*base->surface);
}

void FrmFeature::SetNudges(int v) {
    if (Mod().Nudges == v) return;
    Mod().Nudges = int16_t(v);
    if (trace::On()) trace::Ev("nudges").Num("value", v).Emit();
}

void FrmFeature::SetPlayers(int v) {
    Mod().Players = int16_t(v);
    TracePlayersIfChanged();
}

void FrmFeature::SetOfferTips(const std::string& tip, bool nudges) {
    if (nudges) {
        picNudges->tooltip = tip;
        imgNudges->tooltip = tip;
    } else {
        picCash->tooltip = tip;
        imgCash->tooltip = tip;
    }
}

void FrmFeature::IdleStep(int& p, int16_t squareMessage) {
    auto& m = Mod();
    ++p;
    switch (p) {
        case 1: FeatureMessageCode = fmsg::MoveOn; break;
        case 2:
            if (m.FeatureCash > 0) {
                SetOfferTips("  Double-click for " +
                                 (m.FeatureCash >= 100 ? Pounds(m.FeatureCash) + "  "
                                                       : std::to_string(m.FeatureCash) + "p  "),
                             false);
                FeatureMessageCode = fmsg::CollectCash;
            } else {
                SetOfferTips(kNoCashWin, false);
            }
            break;
        case 3:
            if (m.Nudges > 0) {
                if (m.Nudges > 12) SetNudges(99);
                NudgeWinOffer = CheckForAllNudgeWins(false);
                if (NudgeWinOffer != 0) FeatureMessageCode = fmsg::TakeNudges;
            }
            break;
        case 4:
            if (NudgeWinOffer == 0) {
                if (m.Nudges > 0) FeatureMessageCode = fmsg::NoNudgeWin;
                SetOfferTips(kNoNudgeWin, true);
            } else {
                for (const NudgeOffer& o : kNudgeOffers) {
                    if (o.offer != NudgeWinOffer) continue;
                    FeatureMessageCode = o.message;
                    SetOfferTips(std::string("  Double-click for ") + o.amount + "  ", true);
                }
            }
            break;
        case 5:
            if (OnFeatureSquare) FeatureMessageCode = fmsg::CollectFeature;
            break;
        case 6: FeatureMessageCode = squareMessage; break;
        case 7:
            if (AllFixturesTicked()) FeatureMessageCode = fmsg::PlayCupGame;
            break;
        case 8:
            if (NudgeWinOffer != 0) FeatureMessageCode = fmsg::Or;
            break;
        default: p = 0; break;
    }
}

void FrmFeature::ActOnKey(int k) {
    auto& m = Mod();
    if (k == key::Space) {
        RollDice(true, 0);
        LandOnSquare(BallSquare);
        return;
    }
    if (k == key::Enter) {
        CollectSquare(BallSquare);
        return;
    }
    if (!m.TestMode) return;
    if (k == 'N') {
        SetNudges(0);
        NudgeWinOffer = 0;  // nothing left to offer
        ShowNudges(true);
    } else if (k >= '1' && k <= '9') {
        RollDice(true, int16_t(k - 48));
        LandOnSquare(BallSquare);
    } else if (k >= key::Num0 && k <= key::Num2) {
        RollDice(true, int16_t(k - 86));
        LandOnSquare(BallSquare);
    } else if (k == key::Up) {
        SpinArrow(1);
    } else if (k == key::Down) {
        SpinArrow(5);
    } else if (k == key::Left) {
        SpinArrow(7);
    } else if (k == key::Right) {
        SpinArrow(3);
    } else if (k == 'P') {
        PlayMatch(false);
    } else if (k == 'C') {
        PlayMatch(true);
    }
}

void FrmFeature::MainHandler() {
    auto& m = Mod();
    NudgeWinOffer = 0;
    for (;;) {
        SetOfferTips(kNoNudgeWin, true);
        SetOfferTips(kNoCashWin, false);
        if (m.RepeatHeld) {
            FeatureMessageCode = fmsg::RepeatAwarded;
            Pause(1000);
        } else {
            FeatureMessageCode = 0;
        }
        BallSquare = 0;
        for (int i = 0; i < kSquares; ++i) picSquare[i].visible = false;
        m.LastKey = 0;
        // A fresh board has no nudges: a win offered on the board before a repeat
        // must not be offered again on the new one.
        NudgeWinOffer = 0;
        DiceOffset = 0;
        NudgeBandOffset = 0;
        FastFlash = false;
        picCash->surface.reset();
        DisplayFeatureCash(0, false);
        m.FeatureOver = false;
        m.ContractHeld = false;
        m.RepeatHeld = false;
        ShowNudges(true);
        LoadSquares();
        ShowAllPlayers();
        DrawFixtures();
        m.TakenNudgeWin = -1;
        CopyCreditMeter();
        if (!visible) ShowBoard(*this, true);
        FeatureMessageCode = fmsg::MoveOn;

        int p = 0;
        for (;;) {
            RollBusy = false;
            m.LastKey = 0;
            int16_t squareMessage = 0;
            OnFeatureSquare = false;
            const SquareGroup g = BoardSquares()[size_t(BallSquare)].group;
            if (g == SquareGroup::Cash) {
                p = 1;
            } else if (g == SquareGroup::Nudge) {
                p = 2;
            } else if (g == SquareGroup::TakeFeature) {
                p = 4;
                squareMessage = FeatureMessageCode;
                OnFeatureSquare = true;
            } else if (g == SquareGroup::MoveOnAtOnce) {
                FeatureMessageCode = fmsg::MoveOn;
            } else {
                p = 0;
            }
            // Between keys the panel cycles through what is on offer. A step that
            // sets no message leads straight to the next one.
            waitingForKey_ = true;
            while (m.LastKey == 0 && !m.FeatureOver && !pointerRolled_) {
                const bool offers = m.FeatureCash > 0 || m.Nudges > 0 || OnFeatureSquare || NudgeWinOffer != 0;
                if (FeatureMessageCode == 0 && offers) {
                    IdleStep(p, squareMessage);
                    if (FeatureMessageCode == 0) {
                        DoEvents();
                        continue;
                    }
                }
                PumpWait();
            }
            waitingForKey_ = false;
            if (pointerRolled_) {
                // The roll and its landing ran from the pointer: the next turn starts
                // from the square it reached.
                pointerRolled_ = false;
            } else if (!m.FeatureOver) {
                ActOnKey(m.LastKey);
            }
            if (!m.FeatureOver) continue;
            if (!m.ContractHeld) break;
            // One held contract extension turns a losing end into play on.
            PlaySound("Up", snd::Async | snd::NoDefault);
            FeatureMessageCode = fmsg::ContractExtended;
            Pause(1000);
            picSquare[sq::ExtendContract].visible = false;
            m.ContractHeld = false;
            m.FeatureOver = false;
        }

        if (m.FeatureCash != 0) {
            m.FeatureCash = 0;
            if (trace::On()) trace::Ev("featurecash").Num("value", 0).Emit();
        }
        SetNudges(0);
        if (!m.RepeatHeld || m.TakenNudgeWin != -1) break;

        BallSquare = 0;
        for (int i = 0; i < kSquares; ++i) picSquare[i].visible = false;
        // The gamble has the panel to itself: a message still running would draw over it.
        FeatureMessageCode = 0;
        const bool won = M().gameHooks.repeatGamble && M().gameHooks.repeatGamble(*this);
        if (!won) {
            m.RepeatHeld = false;
            break;
        }
        picSquare[sq::RepeatChance].visible = false;
        m.FeatureOver = false;
        FeatureMessageCode = fmsg::RepeatAwarded;
        Pause(1000);
    }
    if (trace::On())
        trace::Ev("feature").Str("phase", "return").Num("nudgewin", m.TakenNudgeWin).Bool("repeat", m.RepeatHeld)
            .Num("credit", m.Credit).Num("players", m.Players).Num("cupround", m.CupRound).Emit();
    ShowBoard(*this, false);
}

void FrmFeature::WireInput() {
    // Every key only tells the board loop what was pressed.
    handlers.keyDown = [](int k) { Mod().LastKey = int16_t(k); };
    // The player cannot close the board while the feature runs.
    handlers.closeRequest = [](bool) { return Mod().FeatureOver; };
    // Over the board itself the square flashes again, unless an animation holds it.
    handlers.mouseMove = [this](Control* c, int, int) {
        if (c) {
            CallMouseMove(c->name);
        } else if (tmrFlashSquare.tag.empty()) {
            tmrFlashSquare.SetEnabled(true);
        }
    };
    for (int i = 0; i < kSquares; ++i) {
        onDblClick[picSquare[i].name] = [this, i] { CollectSquare(int16_t(i)); };
        onMouseMove[picSquare[i].name] = [this, i] {
            if (i != BallSquare) return;
            tmrFlashSquare.SetEnabled(false);
            picSquare[i].visible = true;
        };
    }
    onDblClick["imgNudges"] = [this] { CollectSquare(sq::NudgePanel); };
    onDblClick["picNudges"] = [this] {
        if (Mod().Nudges > 0) CollectSquare(sq::NudgePanel);
    };
    onMouseMove["picPlayGame"] = [this] {
        if (tmrFlashSquare.tag.empty()) tmrFlashSquare.SetEnabled(true);
    };
    onDblClick["picCash"] = [this] { CollectSquare(sq::CashPanel); };
    onClick["imgCash"] = [this] { CollectSquare(sq::CashPanel); };
    // The ball holder rolls as Space does, while the board waits for a key. A roll
    // asked for while one (or a collect) runs is ignored: a second roll inside the
    // first would move the ball under a landing still being played.
    onDblClick["picBallHolder"] = [this] {
        if (!waitingForKey_ || RollBusy || Collecting || Mod().FeatureOver) return;
        waitingForKey_ = false;
        RollDice(true, 0);
        LandOnSquare(BallSquare);
        // The roll is over: the turn ends here, so Enter and the offers that follow
        // are those of the square it reached.
        pointerRolled_ = true;
    };
}

}  // namespace vn
