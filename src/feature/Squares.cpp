// What each square of the board does when the ball comes to rest on it, and the two
// steps of GO FOR A WALK: the direction arrow and the walk along one side.
#include <cmath>
#include <memory>
#include <string>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Trace.h"
#include "feature/BoardCommon.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

void Up() { PlaySound("Up", snd::Async | snd::NoDefault); }

// Composer for the arrow's surface. It draws the background first, then cuts arrow number `arrow`
// from a strip of 80-pixel cells, so arrow 3 takes the cell at x = 160. SpinArrow installs it and
// shows the values 1..8.
void ComposeArrow(Surface& s, int64_t arrow) {
    s.Clear();
    if (BitmapPtr bg = board::Bitmap("picBGArrow")) s.Draw(*bg, 0, 0);
    BitmapPtr pic = board::Bitmap("picArrows");
    BitmapPtr mask = board::Bitmap("picArrowsMask");
    // Without the strip or its mask, or for an arrow of 0 or below, only the background (if there
    // is one) is left.
    if (!pic || !mask || arrow < 1) return;
    const int x = 80 * int(arrow - 1);
    // The mask is ANDed in before the picture is ORed, which clears the arrow's pixels first. In
    // the other order, the picture's colours would mix with whatever lay under them.
    s.Copy(*mask, x, 0, 80, 80, 8, 8, CopyOp::And);
    s.Copy(*pic, x, 0, 80, 80, 8, 8, CopyOp::Or);
}

}  // namespace

// Applies the square the ball has come to rest on. Square 25 rolls the dice, and squares 4 and 20
// spin the arrow and walk the ball, so they call this method again recursively on the new
// BallSquare.
void FrmFeature::LandOnSquare(int16_t s) {
    TransfersDone = false;
    if (trace::On() && s >= 0 && s < kSquares)
        trace::Ev("feature").Str("phase", "land").Num("square", s).Str("name", BoardSquares()[size_t(s)].label)
            .Emit();
    // The trace only needs an index that is valid in BoardSquares. Squares outside 1..33 get the
    // reset and the trace but no effect.
    if (s < 1 || s > 33) return;
    auto& m = Mod();
    auto flash = [this] { FastFlash = true; };
    auto team = [](int n, int flags) { PlaySound("Team" + std::to_string(n), flags | snd::NoDefault); };
    switch (s) {
        case 1:
        case 27:
            Up();
            flash();
            SetNudges(m.Nudges + 1);
            ShowNudges(false);
            break;
        case 2: Up(); flash(); DisplayFeatureCash(20, true); break;
        case 9: Up(); flash(); DisplayFeatureCash(40, true); break;
        case 16: Up(); flash(); DisplayFeatureCash(60, true); break;
        case 22: Up(); flash(); DisplayFeatureCash(80, true); break;
        case 29: Up(); flash(); DisplayFeatureCash(100, true); break;
        case 3:
        case 21:
            Up();
            FeatureMessageCode = fmsg::PlayGame;
            break;
        case 4:
        case 20:
            // A d of 0 makes SpinArrow draw the direction at random.
            Pause(500);
            SpinArrow(0);
            break;
        case 5: PotCut(0.4); break;
        case 19: PotCut(0.1); break;
        case 30: PotCut(0.8); break;
        case 6:
            flash();
            SetPlayers(m.Players + 1);
            // This runs after SetPlayers, so it plays the sound numbered by whatever m.Players
            // holds by then.
            team(m.Players, snd::Async);
            ShowPlayers();
            break;
        case 7:
            Up();
            flash();
            m.RepeatHeld = true;
            break;
        case 8:
        case 31:
            Up();
            // SELL PLAYERS is offered only when there is someone to sell. With no players the
            // square gives only the sound.
            if (m.Players > 0) FeatureMessageCode = fmsg::SellPlayers;
            break;
        case 10:
            Pause(500);
            ExtraFixture();
            break;
        case 11:
            Up();
            flash();
            m.ContractHeld = true;
            break;
        case 12:
        case 32:
            Up();
            FeatureMessageCode = fmsg::Training;
            break;
        case 13:
            Up();
            FeatureMessageCode = fmsg::Sponsors;
            break;
        case 14:
            FeatureMessageCode = fmsg::Sacked;
            // Sync, so the losing sound finishes before the pause and before the feature is marked
            // over.
            PlaySound("Lose", snd::Sync | snd::NoDefault);
            Pause(500);
            m.FeatureOver = true;
            break;
        case 15:
        case 23:
            PlaySound("Team6", snd::Sync | snd::NoDefault);
            PlaySound("Team7", snd::Async | snd::NoDefault);
            flash();
            SetNudges(m.Nudges + 2);
            ShowNudges(false);
            break;
        case 17:
            PlaySound("Down", snd::Sync | snd::NoDefault);
            flash();
            PlayMemo();
            break;
        case 18: {
            flash();
            // n is read before SetPlayers, so the sounds are Team(n+1) and Team(n+2), one per new
            // player. For example, 4 players gives Team5 then Team6.
            const int n = m.Players;
            SetPlayers(n + 2);
            team(n + 1, snd::Sync);
            ShowPlayers();
            team(n + 2, snd::Async);
            break;
        }
        case 24:
            Up();
            FeatureMessageCode = fmsg::Transfers;
            break;
        case 25:
            Up();
            flash();
            Pause(500);
            RollDice(true, 0);
            // RollDice comes first, so this lands on whatever BallSquare holds after the roll. A
            // chain of such squares nests deeper each time.
            LandOnSquare(BallSquare);
            break;
        case 26: {
            flash();
            const int n = m.Players;
            SetPlayers(n + 3);
            for (int k = 1; k <= 3; ++k) team(n + k, snd::Async);
            ShowPlayers();
            break;
        }
        case 28: LosingEnd(fmsg::ContractOver); break;
        case 33: LosingEnd(fmsg::Relegated); break;
        default: break;
    }
}

// Losing end used by squares 28 and 33 and by an empty pot. It sets the message and FeatureOver,
// then waits a second.
void FrmFeature::LosingEnd(int16_t msg) {
    PlaySound("Lose", snd::Async | snd::NoDefault);
    Mod().FeatureOver = true;
    FeatureMessageCode = msg;
    Pause(1000);
}

// Keeps the fraction f of the pot, rounded half to even and then cut down to a multiple of 10, and
// takes the rest away. Pot 130 with f 0.4 gives 52, so 50 is kept and 80 is taken.
void FrmFeature::PotCut(double f) {
    const int32_t pot = Mod().FeatureCash;
    // An empty pot can't be cut, so landing here with nothing ends the feature.
    if (pot == 0) {
        LosingEnd(fmsg::NoMoney);
        return;
    }
    PlaySound("Down", snd::Async | snd::NoDefault);
    const int64_t x = rnd::RoundHalfEven(double(pot) * f);
    // The kept amount is x with its last digit written as 0.
    const int32_t kept = int32_t(x / 10 * 10);
    DisplayFeatureCash(-(pot - kept), true);
}

// Ticks off one open fixture, drawn at random among fixtures 1..8. A tag of "0" marks a fixture
// already ticked; any other tag holds the number passed to TickFixture.
void FrmFeature::ExtraFixture() {
    int open = 0;
    for (int tries = 0;;) {
        ++tries;
        // Round(7) gives 0..7, so j is 1..8. On the fifteenth pass the draw is made but not used.
        const int j = rnd::Round(7) + 1;
        if (tries >= 15) {
            // After fourteen draws that all found ticked-off fixtures, tick off the rest.
            for (int i = 1; i <= kFixtures; ++i) {
                const std::string tag = picFixture[i].tag;
                if (tag == "0") continue;
                TickFixture(int16_t(std::atoi(tag.c_str())));
                picFixture[i].tag = "0";
            }
            break;
        }
        if (picFixture[j].tag != "0") {
            open = j;
            break;
        }
    }
    // open stays 0 when the sweep ran, so nothing is ticked twice.
    if (open) {
        TickFixture(int16_t(std::atoi(picFixture[open].tag.c_str())));
        picFixture[open].tag = "0";
    }
}

// Spins the direction arrow, then walks the ball along the side it points to. A d of 0 redraws
// 1..7 until the result is odd. Only 1, 3 and 5 have their own side; any other value walks 7..17.
// The tag of tmrFlashSquare is "1" for the whole spin.
void FrmFeature::SpinArrow(int16_t d) {
    tmrFlashSquare.tag = "1";
    if (d == 0) {
        do d = int16_t(rnd::Int(7) + 1);
        while (d != 1 && d != 3 && d != 5 && d != 7);
    }
    PlaySound("Spin", snd::Async | snd::Loop | snd::NoDefault);
    FeatureMessageCode = fmsg::StopASquare;
    // The composing surface is made once and reused. Clearing picture makes the surface what
    // shows.
    if (!picArrow->surface || !picArrow->surface->HasComposer()) {
        picArrow->surface = std::make_shared<Surface>(picArrow->w, picArrow->h);
        picArrow->surface->SetComposer(ComposeArrow);
    }
    picArrow->picture.clear();
    // i runs 1..8 round and round, and turns counts the completed laps. For d = 3 the five laps
    // take 40 frames, then 1, 2, 3 follow: 43 frames at 25 ms.
    for (int i = 0, turns = 0;;) {
        if (++i > 8) {
            i = 1;
            ++turns;
        }
        arrowShown = i;
        picArrow->surface->Show(i);
        TimedWait(25);
        if (turns >= 5 && i == d) break;
    }
    PlaySound("Tick", snd::Async | snd::NoDefault);
    picSquare[BallSquare].visible = false;
    Pause(500);
    FeatureMessageCode = fmsg::StopASquare;
    switch (d) {
        case 1: WalkSide(17, 24); break;
        // This is the one side where b < a, so WalkSide wraps it past 32.
        case 3: WalkSide(24, 0); break;
        case 5: WalkSide(0, 7); break;
        default: WalkSide(7, 17); break;
    }
    tmrFlashSquare.tag.clear();
}

// The ball jumps at random among squares a..b every 50 ms until Space. The square showing then
// becomes BallSquare and is landed on, which can start another spin or roll.
void FrmFeature::WalkSide(int16_t a, int16_t b) {
    auto& m = Mod();
    // Cleared so that a Space from before doesn't stop the walk after its first jump.
    m.LastKey = 0;
    int cur = BallSquare;
    do {
        const int64_t t0 = Tick();
        PlaySound("Tick", snd::Async | snd::NoDefault);
        int e;
        if (b < a) {
            // The right column wraps: from 24 down the side straight on to START,
            // passing RELEGATED by.
            int g = 0;
            // g counts the steps from a to b, with 32 followed by 0. For a = 24 and b = 0, g is 9,
            // so e is 24..33 and 33 folds to 0. The ball lands on 24..32 or 0, never on 33.
            for (int f = a; f != b; f = f + 1 > 32 ? f - 32 : f + 1) ++g;
            e = a + int(rnd::RoundHalfEven(rnd::R() * g));
            if (e > 32) e -= 33;
        } else {
            // Inclusive of both ends, e.g. 17..24.
            e = a + rnd::Round(b - a);
        }
        picSquare[cur].visible = false;
        cur = e;
        picSquare[e].visible = true;
        // Paced from the jump's start, so drawing and sound don't lengthen the step.
        board::WaitUntil(t0 + 50);
    } while (m.LastKey != key::Space);
    BallSquare = int16_t(cur);
    LandOnSquare(int16_t(cur));
}

}  // namespace vn
