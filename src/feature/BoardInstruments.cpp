// The board's animated instruments: the dice ball and the ball's walk round the
// squares, the cup fixtures, the team figures and the nudge counter. The two number
// bands are composed when someone looks at them, from the offset the rules keep.
#include <algorithm>
#include <cstdlib>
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

// The middle cell of the three shown is the number, so offset 38*(n-1) shows n.
constexpr int kBandRows = 532;   // 14 cells of 38: 0..12, then 99
// Rolling down past row 38 jumps to 494, so the dice never show 0.
constexpr int kDiceWrap = 494;   // the dice band skips the 0 ball: row 494 on is row 38 on
constexpr int kShownRows = 114;  // three cells show through a ball's window
constexpr uint32_t kNudgeGround = 0xFFAA00AAu;

// `rows` rows of the number band from band row `from`, masked, with their top at
// (x, y) of `dst`.
void BandRows(Surface& dst, int from, int rows, int x, int y) {
    BitmapPtr band = board::Bitmap("picStatic");
    BitmapPtr mask = board::Bitmap("picStaticMask");
    // A missing band or mask, or a run of zero rows, draws nothing.
    if (!band || !mask || rows <= 0) return;
    // The mask is ANDed to clear the window, then the band is ORed into it.
    dst.Copy(*mask, 0, from, 38, rows, x, y, CopyOp::And);
    dst.Copy(*band, 0, from, 38, rows, x, y, CopyOp::Or);
}

void ComposeDice(Surface& s, int64_t offset) {
    s.Clear();
    if (BitmapPtr bg = board::Bitmap("picBGBall")) s.Draw(*bg, 0, 0);
    const int off = int(offset);
    // The shown rows split at the wrap: at offset 456, 38 rows come from 456 and the other 76 from
    // row 38.
    const int first = std::min(kShownRows, std::max(0, kDiceWrap - off));
    BandRows(s, off, first, 30, -14);
    BandRows(s, 38, kShownRows - first, 30, -14 + first);
    if (BitmapPtr cut = board::Bitmap("picBGBallMidCut")) board::Overlay(s, *cut, 0, 0);
}

void ComposeNudges(Surface& s, int64_t offset) {
    s.Clear(kNudgeGround);
    const int off = int(offset);
    // The nudge band wraps to row 0: at offset 500, 32 rows come from 500 and 82 from 0.
    const int first = std::min(kShownRows, std::max(0, kBandRows - off));
    BandRows(s, off, first, 23, -30);
    BandRows(s, 0, kShownRows - first, 23, -30 + first);
}

Surface& Composed(Control& c, void (*compose)(Surface&, int64_t)) {
    // A surface without a composer is replaced by a fresh one the size of the control.
    if (!c.surface || !c.surface->HasComposer()) {
        c.surface = std::make_shared<Surface>(c.w, c.h);
        c.surface->SetComposer(compose);
    }
    return *c.surface;
}

// A fixture ball shows its number bright (ticked off) or dim (open).
void DrawFixtureBall(Control& c, int number, bool bright) {
    // Ball n is column 20*(n-1) of the strip: top row bright, bottom row dim.
    auto s = std::make_shared<Surface>(20, 20);
    if (BitmapPtr strip = board::Bitmap("picFixtureBalls"))
        s->Copy(*strip, 20 * (number - 1), bright ? 0 : 20, 20, 20, 0, 0);
    // The picture is cleared so that the drawn surface is what shows.
    c.picture.clear();
    c.surface = s;
}

}  // namespace

void FrmFeature::RollDice(bool move, int16_t v) {
    PlaySound("Tick", snd::Sync | snd::NoDefault);
    PlaySound("Spin", snd::Async | snd::Loop | snd::NoDefault);
    RollBusy = true;
    // A value of 0 asks for a random roll.
    if (v == 0) v = int16_t(rnd::Int(11) + 1);
    FeatureMessageCode = fmsg::Rolling;
    if (trace::On()) trace::Ev("feature").Str("phase", "roll").Num("value", v).Emit();

    // The target puts v in the middle cell: v=5 gives c=3 and offset 152, whose middle cell is
    // rows 190 to 228 (cell 5); v=1 wraps to c=11 and offset 456.
    int c = v - 2;
    if (c < 1) c += 12;
    const int32_t target = 38 * c + 38;
    Surface& ball = Composed(*picBallHolder, ComposeDice);
    picBallHolder->picture.clear();
    int hits = 0;
    for (bool last = false; !last;) {
        const int64_t t0 = Tick();
        // Each tick moves the offset 5 rows down, so the ball circles until the third tick that
        // finds it within 5 rows of the target.
        if (std::abs(target - DiceOffset) < 5 && ++hits == 3) {
            DiceOffset = target;
            last = true;
        }
        DiceOffset -= 5;
        if (DiceOffset <= 38) DiceOffset = kDiceWrap;
        ball.Show(DiceOffset);
        // Each step lasts at least 10 ms, measured from its own start.
        board::WaitUntil(t0 + 10);
    }
    PlaySound("Stop1", snd::Async | snd::NoDefault);
    if (move) {
        // The fixture is ticked before the ball walks the same number of squares.
        TickFixture(v);
        MoveBall(v);
        Pause(500);
    }
}

void FrmFeature::MoveBall(int16_t n) {
    tmrFlashSquare.tag = "1";
    tmrFlashSquare.SetEnabled(false);
    // The walk wraps modulo kSquares; n=0 leaves the ball where it is.
    const int target = (BallSquare + n) % kSquares;
    while (BallSquare != target) {
        PlaySound("Tick", snd::Async | snd::NoDefault);
        TimedWait(100);
        // Hiding the square the ball leaves could hide the repeat or contract square, so those two
        // are redrawn from their held flags on each step.
        picSquare[BallSquare].visible = false;
        BallSquare = int16_t((BallSquare + 1) % kSquares);
        picSquare[BallSquare].visible = true;
        picSquare[sq::RepeatChance].visible = Mod().RepeatHeld;
        picSquare[sq::ExtendContract].visible = Mod().ContractHeld;
    }
    tmrFlashSquare.SetEnabled(true);
    tmrFlashSquare.tag.clear();
}

void FrmFeature::DrawFixtures() {
    // Numbers are redrawn until they differ from those already drawn, then sorted ascending.
    std::array<int, kFixtures> n{};
    for (int i = 0; i < kFixtures; ++i) {
        int k;
        do k = rnd::Round(11) + 1;
        while (std::find(n.begin(), n.begin() + i, k) != n.begin() + i);
        n[size_t(i)] = k;
    }
    std::sort(n.begin(), n.end());
    // A fresh set of fixtures is a cup still to be won.
    picFixture[0].visible = false;
    for (int i = 1; i <= kFixtures; ++i) {
        DrawFixtureBall(picFixture[i], n[size_t(i - 1)], false);
        picFixture[i].visible = true;
        // A ball's tag holds its number until it is ticked, and then "0".
        picFixture[i].tag = std::to_string(n[size_t(i - 1)]);
    }
}

bool FrmFeature::AllFixturesTicked() const {
    for (int i = 1; i <= kFixtures; ++i)
        if (picFixture[i].tag != "0") return false;
    return true;
}

bool FrmFeature::TickFixture(int16_t n) {
    const std::string want = std::to_string(n);
    for (int i = 1; i <= kFixtures; ++i) {
        Control& ball = picFixture[i];
        if (ball.tag != want) continue;
        // A roll of 0 would match ticked balls' "0" tags, so it ticks nothing.
        if (n == 0) return false;
        PlaySound("Gamble", snd::Async | snd::NoDefault);
        DrawFixtureBall(ball, n, true);
        ball.tag = "0";
        // Ten toggles of 50 ms make the ball blink for half a second.
        for (int k = 0; k < 10; ++k) {
            ball.visible = !ball.visible;
            TimedWait(50);
        }
        ball.visible = true;
    }
    // With all fixtures ticked, the balls are hidden, the cup flashes six times and the call
    // returns true.
    if (!AllFixturesTicked()) return false;
    PlaySound("Up", snd::Sync | snd::NoDefault);
    PlaySound("Up", snd::Async | snd::NoDefault);
    for (int i = 1; i <= kFixtures; ++i) picFixture[i].visible = false;
    for (int k = 0; k < 6; ++k) {
        picFixture[0].visible = !picFixture[0].visible;
        TimedWait(100);
    }
    picFixture[0].visible = true;
    return true;
}

void FrmFeature::ShowAllPlayers() {
    // Unlike ShowPlayers, this redraws every time and leaves PlayersShown alone.
    for (int i = 0; i < kTeam; ++i) imgMan[i].visible = i < Mod().Players;
}

void FrmFeature::ShowPlayers() {
    // Players is clamped to 0..kTeam before comparing, so figures are redrawn only when the shown
    // count changes.
    SetPlayers(std::clamp<int>(Mod().Players, 0, kTeam));
    if (Mod().Players == PlayersShown) return;
    for (int i = 0; i < kTeam; ++i) imgMan[i].visible = i <= Mod().Players - 1;
    PlayersShown = Mod().Players;
}

void FrmFeature::ShowNudges(bool reset) {
    // Once the counter shows 99 it no longer moves.
    if (NudgesShown >= 13) return;
    if (reset) NudgeZeroLatch = false;
    int step = 1;
    if (!NudgeZeroLatch && Mod().Nudges == 0) {
        step = -1;  // the first turn to 0 after a reset runs the short way
        NudgeZeroLatch = true;
    }
    // Nudges above 13 are capped at 13, which shows 99.
    if (Mod().Nudges > 13) SetNudges(13);
    int t = Mod().Nudges - 1;
    // A count of 0 wraps to cell 13's offset 494, whose middle cell is row 0's 0; 3 nudges give
    // offset 76, showing 3.
    if (t < 1) t += 14;
    const int32_t target = 38 * t;
    FeatureMessageCode = fmsg::Rolling;
    Surface& band = Composed(*picNudges, ComposeNudges);
    for (bool last = false; !last;) {
        const int64_t t0 = Tick();
        // The second test catches a forward step that reaches 532 just as 0 is wanted.
        if (std::abs(target - NudgeBandOffset) < 1 || (NudgeBandOffset == kBandRows && target == 0)) {
            NudgeBandOffset = target;
            last = true;
        }
        NudgeBandOffset += step;
        // The offset wraps between 0 and 532 in both directions.
        if (NudgeBandOffset > kBandRows) NudgeBandOffset = 0;
        if (NudgeBandOffset < 0) NudgeBandOffset = kBandRows;
        band.Show(NudgeBandOffset);
        board::WaitUntil(t0 + 10);
    }
    NudgesShown = Mod().Nudges;
}

}  // namespace vn
