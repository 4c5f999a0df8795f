// The match's small games of their own: a penalty is a chaser of two lights, GOAL and
// MISS, that the player stops with Space (the opponents' kicks stop by themselves);
// the shoot-out is five penalties a side and then sudden death; a throw-in, corner or
// free kick sends the ball along a straight path until Space catches it on a cell.
#include <string>
#include <vector>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Trace.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

// SetPiece compares against these values: a throw-in plays no tick or Up sound, and each kind has
// its own target draw and outward limit.
enum SetPieceKind { kThrowIn = 0, kCorner = 1, kFreeKick = 2 };

// The straight paths from each set-piece cell, as runs of two-digit cell numbers
// starting at the set-piece cell.
const std::vector<std::string>& Paths(int16_t cell) {
    // Each string holds two-digit cells, and its first pair is the set-piece cell itself; for
    // example, "293041" is 29, 30, 41.
    static const std::vector<std::string> k29 = {"293041", "293139", "292827", "291915", "291817"};
    static const std::vector<std::string> k35 = {"3536", "3537", "353433", "352521", "352423"};
    static const std::vector<std::string> k5 = {"05061718", "05071521", "05040302"};
    static const std::vector<std::string> k36 = {"36352423", "36342620", "36373839"};
    static const std::vector<std::string> k11 = {"1101", "111009", "111321", "111223"};
    static const std::vector<std::string> k27 = {"272829", "273141", "273239", "273337",
                                                  "272625", "272113", "272015", "271917"};
    // Any other cell gets this empty list, and SetPiece then returns before touching the timer or
    // keys.
    static const std::vector<std::string> none;
    switch (cell) {
        case 29: return k29;
        case 35: return k35;
        case 5: return k5;
        case 36: return k36;
        case 11: return k11;
        case 27: return k27;
        default: return none;
    }
}

// The length must be even; for example, "3536" holds two cells.
int Cells(const std::string& path) { return int(path.size() / 2); }
// Reads the k-th pair, so k must be below Cells(path); for example, "352521" with k=2 reads "21",
// which gives 21.
int CellAt(const std::string& path, int k) { return std::stoi(path.substr(size_t(2 * k), 2)); }

}  // namespace

// Both the goals and the money go to the match totals, so penalties in play and in a shoot-out
// count in the result as well.
void FrmFeature::TakePenalty(int16_t kicks, bool against) {
    auto& m = Mod();
    for (int kick = 0; kick < kicks; ++kick) {
        picPGPenalty->picture = "picPGPenaltyBG";
        for (int i = 0; i < 10; ++i) {
            picPGPenalty->visible = !picPGPenalty->visible;
            TimedWait(100);
        }
        picPGPenalty->visible = true;
        // Only the opponents' kick uses this draw; the player's own result depends only on when
        // Space lands.
        const bool scores = rnd::Int(4) != 0;
        m.LastKey = 0;
        int n = 0, extra = 0;
        for (;;) {
            // In test mode an S slows every later step of this kick by 200 ms.
            if (m.LastKey == key::S && m.TestMode) {
                m.LastKey = 0;
                extra = 200;
            }
            // MISS on even steps, GOAL on odd ones.
            picPGPenalty->picture = n % 2 ? "picPGPenaltyScore" : "picPGPenaltyMiss";
            TimedWait(100 + extra);
            // Space is checked after the wait, so the light shown during that wait decides; Space
            // at n=3 means GOAL.
            if (!against && m.LastKey == key::Space) break;
            // The opponents' kick stops at n=11 (odd, GOAL) or n=10 (even, MISS), so the lights
            // run out visibly before the result.
            if (against && n == (scores ? 11 : 10)) break;
            ++n;
        }
        const bool goal = n % 2 == 1;
        m.LastKey = 0;
        Pause(500);
        TvOn();
        if (goal) {
            PlayClip(4);
            if (against) {
                ++TheirGoals;
                MatchCash(-50);
            } else {
                ++OurGoals;
                MatchCash(100);
            }
            DrawScoreboard();
        } else {
            PlayClip(3);
        }
        if (trace::On())
            trace::Ev("match").Str("phase", "penalty").Bool("against", against).Bool("goal", goal)
                .Num("ours", OurGoals).Num("theirs", TheirGoals).Num("cash", m.FeatureCash).Emit();
        PlayReferee(1);
        TvOff();
        picPGPenalty->visible = false;
    }
}

// The shoot-out keeps no tally of its own: it compares OurGoals with TheirGoals, which are level
// on entry after a drawn match.
bool FrmFeature::PlayShootOut() {
    bool firstPassDone = false;
    for (;;) {
        TvOn();
        PlayReferee(1);
        TvOff();
        picPlayGame->visible = true;
        int ours = 0, theirs = 0;
        // Each pass of this loop is one kick for each side, ours first.
        for (;;) {
            TakePenalty(1, false);
            ++ours;
            Pause(500);
            TakePenalty(1, true);
            ++theirs;
            Pause(500);
            // Five kicks each whatever the score, then sudden death.
            if (!firstPassDone ? ours == 5 && theirs == 5 : OurGoals != TheirGoals) break;
        }
        // If the first five kicks each leave the scores level, the outer loop whistles again and
        // starts sudden death: one kick each until the goals differ.
        if (OurGoals != TheirGoals) break;
        firstPassDone = true;
    }
    TvOn();
    PlayReferee(2);
    TvOff();
    picPlayGame->visible = false;
    return OurGoals > TheirGoals;
}

void FrmFeature::PlayThrowIn(int16_t cell) { SetPiece(kThrowIn, cell); }
void FrmFeature::PlayCorner(int16_t cell) { SetPiece(kCorner, cell); }
void FrmFeature::PlayFreeKick(int16_t cell) { SetPiece(kFreeKick, cell); }

// The ball runs out along a random path to a drawn target cell, turns back, and on reaching the
// set-piece cell again draws a new path. Space catches it, and the cell it stops on is then played
// through LandOnCell. For example, a corner from 5 on "05061718" with at=2 targets 17 and runs 5,
// 6, 17, 6, 5.
void FrmFeature::SetPiece(int kind, int16_t cell) {
    auto& m = Mod();
    const std::vector<std::string>& paths = Paths(cell);
    if (paths.empty()) return;
    const bool ticks = kind != kThrowIn;
    tmrFlashSquare.tag = "1";
    tmrFlashSquare.SetEnabled(false);
    m.LastKey = 0;
    int current = cell, target = cell, position = 0, extra = 0;
    bool goingBack = true;
    // This only makes the pointer valid; the first step always draws a path, because current
    // equals cell and goingBack starts true.
    const std::string* path = &paths.front();
    do {
        if (ticks) PlaySound("Tick", snd::Async | snd::NoDefault);
        const bool newPath = current == cell && goingBack;
        if (newPath) {
            path = &paths[size_t(rnd::Int(int(paths.size())))];
            position = 0;
            goingBack = false;
            const int n = Cells(*path);
            int at = 0;
            if (kind == kThrowIn) {
                // The throw-in's target is one of the first three cells, and index 0 is the
                // throw-in cell itself.
                do at = rnd::Int(3);
                while (at >= n);
            } else if (kind == kCorner) {
                at = rnd::Int(4);
            } else {
                // Any cell of the path but the free kick's own.
                do at = rnd::Int(int(paths.size()));
                while (at >= n || CellAt(*path, at) == cell);
            }
            target = CellAt(*path, std::min(at, n - 1));
        }
        // On the step that draws a throw-in path, the ball goes out even if its target is the
        // start cell.
        if ((kind != kThrowIn || !newPath) && current == target) goingBack = true;
        position += goingBack ? -1 : 1;
        const int n = Cells(*path);
        if (kind == kThrowIn && position > n) {
            position = n;
            goingBack = true;
        } else if (kind == kCorner && position > 2) {
            position = 3;
            goingBack = true;
        } else if (kind == kFreeKick && position >= n) {
            position = n;
            goingBack = true;
        }
        // Back at the start, goingBack stays true, so the next step draws a fresh path.
        if (position <= 0) {
            position = 0;
            goingBack = true;
        }
        picPG[current].visible = false;
        // Past the path's last cell the ball lingers where it is.
        if (position < n) current = CellAt(*path, position);
        picPG[current].visible = true;
        if (m.TestMode && m.LastKey == key::S) {
            m.LastKey = 0;
            extra = 400;
        }
        TimedWait(100 + extra);
    } while (m.LastKey != key::Space);
    m.LastKey = 0;
    if (ticks) PlaySound("Up", snd::Async | snd::NoDefault);
    // Later pitch dice rolls move on from this cell.
    PitchCell = int16_t(current);
    tmrFlashSquare.SetEnabled(true);
    tmrFlashSquare.tag.clear();
    if (trace::On())
        trace::Ev("match").Str("phase", "setpiece").Num("from", cell).Num("cell", current).Emit();
    // This can start another set piece if the ball is caught on a set-piece cell, for example 27
    // to 29.
    LandOnCell(PitchCell);
}

}  // namespace vn
