// The feature board's geometry in one place: the squares and every control of the
// window, in window pixels, in z-order from the bottom. Pictures placed at x = 611 or
// further right are off-screen work pictures.
#include <algorithm>
#include <string>

#include "core/State.h"
#include "display/Messages.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

using G = SquareGroup;
// Index is the square number: CollectSquare's cases, the sq constants (7 REPEAT CHANCE, 11 EXTEND
// CONTRACT) and MainHandler's BoardSquares()[BallSquare] lookup all rely on this order. The
// squares run round the board: from START at (503,392) left in steps of 67 to x 34 at square 7, up
// in steps of 38 to y 12 at square 17, right to x 503 at square 24, then down to 354 at square 33.
// The group picks the step MainHandler's offer cycle starts from.
const std::array<SquareInfo, kSquares> kBoard = {{
    {"START", 503, 392, G::None},
    {"1 EXTRA NUDGE", 436, 392, G::Nudge},
    {"20p", 369, 392, G::Cash},
    {"PLAY GAME", 302, 392, G::TakeFeature},
    {"GO FOR A WALK", 235, 392, G::None},
    {"BILLS", 168, 392, G::None},
    {"1 EXTRA PLAYER", 101, 392, G::None},
    {"REPEAT CHANCE", 34, 392, G::None},
    {"SELL PLAYERS", 34, 354, G::TakeFeature},
    {"40p", 34, 316, G::Cash},
    {"1 EXTRA FIXTURE", 34, 278, G::None},
    {"EXTEND CONTRACT", 34, 240, G::None},
    {"TRAINING", 34, 202, G::TakeFeature},
    {"SPONSORS", 34, 164, G::TakeFeature},
    {"SACKED", 34, 126, G::None},
    {"2 EXTRA NUDGES", 34, 88, G::Nudge},
    {"60p", 34, 50, G::Cash},
    {"MEMO FROM DIRECTORS", 34, 12, G::MoveOnAtOnce},
    {"2 EXTRA PLAYERS", 101, 12, G::None},
    {"FINED", 168, 12, G::None},
    {"GO FOR A WALK", 235, 12, G::MoveOnAtOnce},
    {"PLAY GAME", 302, 12, G::TakeFeature},
    {"80p", 369, 12, G::Cash},
    {"2 EXTRA NUDGES", 436, 12, G::Nudge},
    {"TRANSFERS", 503, 12, G::TakeFeature},
    {"ADD AGAIN", 503, 50, G::None},
    {"3 EXTRA PLAYERS", 503, 88, G::None},
    {"1 EXTRA NUDGE", 503, 126, G::Nudge},
    {"CONTRACT OVER", 503, 164, G::None},
    {"\xC2\xA3" "1", 503, 202, G::Cash},
    {"TAXED", 503, 240, G::None},
    {"SELL PLAYERS", 503, 278, G::TakeFeature},
    {"TRAINING", 503, 316, G::TakeFeature},
    {"RELEGATED", 503, 354, G::None},
}};

// The eight fixture balls, paired 1 v 2, 3 v 4, 5 v 6, 7 v 8.
constexpr int kFixtureAt[kFixtures][2] = {{233, 328}, {268, 327}, {318, 327}, {354, 327},
                                          {233, 352}, {268, 352}, {318, 352}, {353, 352}};
// Left edges of the fourteen team images, all at y 450. Image 6 is drawn 48 wide rather than 14,
// so the next one starts at 273 instead of following the 28 to 30 pixel spacing.
constexpr int kManLeft[kTeam] = {63, 91, 120, 148, 177, 207, 223, 273, 302, 332, 362, 393, 423, 453};

// One single control of the window; the constructor adds kControls in table order, so a row's
// place in the table is its place in the z-order.
struct Row {
    const char* name;
    ControlKind kind;
    int x, y, w, h;  // window pixels
    bool visible;
    const char* picture;
};

// The window's single controls. The transparent hit areas lie under the picture
// boxes they surround, as image controls lie under windowed ones.
const Row kControls[] = {
    {"imgNudges", ControlKind::Label, 403, 165, 95, 77, true, ""},
    {"imgCash", ControlKind::Label, 238, 58, 127, 77, true, ""},
    {"picBallHolder", ControlKind::Picture, 110, 272, 98, 96, true, "picBGBall"},
    {"picNudges", ControlKind::Picture, 408, 185, 85, 53, true, ""},
    {"picCash", ControlKind::Picture, 262, 104, 80, 13, true, ""},
    {"picFixture(0)", ControlKind::Picture, 232, 305, 141, 83, false, "picFixture0"},
    {"picScreen", ControlKind::Picture, 182, 511, 230, 30, true, ""},
    {"pic7SegDisplayG", ControlKind::Picture, 444, 520, 80, 13, true, ""},
    {"picArrow", ControlKind::Picture, 404, 271, 95, 97, true, "picBGArrow"},
    // Off-screen work pictures.
    {"pic7SegG", ControlKind::Picture, 640, 20, 94, 22, false, ""},
    {"picDigitsG", ControlKind::Picture, 640, 46, 121, 17, false, "picDigitsG"},
    {"picStatic", ControlKind::Picture, 640, 66, 38, 532, false, "picStatic"},
    {"picStaticMask", ControlKind::Picture, 680, 66, 38, 532, false, "picStaticMask"},
    {"picBGBall", ControlKind::Picture, 720, 66, 98, 96, false, "picBGBall"},
    {"picBGBallMask", ControlKind::Picture, 720, 166, 98, 96, false, "picBGBallMask"},
    {"picBGBallMidCut", ControlKind::Picture, 720, 266, 98, 96, false, "picBGBallMidCut"},
    {"picBGArrow", ControlKind::Picture, 820, 66, 95, 97, false, "picBGArrow"},
    {"picArrows", ControlKind::Picture, 640, 600, 640, 80, false, "picArrows"},
    {"picArrowsMask", ControlKind::Picture, 640, 680, 640, 80, false, "picArrowsMask"},
    {"picFixtureBalls", ControlKind::Picture, 820, 166, 240, 40, false, "picFixtureBalls"},
};


// Training's and the panel gambles' lamps, hidden until lit. A panel's lights sit
// inside it (their place is relative to the panel) and go out with it.
struct LampAt {
    // For a panel's lamp set, entry 0 is the panel in window pixels and the later entries are
    // relative to it.
    int x, y, w, h;
};
// Entry 0 spans 230 to 380 and covers the five narrow lamps that follow it; this set is not a
// panel, so every entry is in window pixels.
const LampAt kShoot[6] = {{230, 259, 150, 35}, {230, 259, 26, 35}, {259, 259, 27, 35},
                        {290, 260, 30, 34},  {323, 260, 30, 35}, {354, 260, 26, 34}};
const LampAt kPenaltiesTitle = {214, 140, 178, 21};
const LampAt kGoal[7] = {{209, 235, 34, 15}, {214, 201, 31, 20}, {239, 174, 70, 49}, {290, 169, 19, 24},
                       {343, 174, 23, 23}, {316, 201, 73, 35}, {358, 234, 33, 16}};
// The panel sits at (108,58), 93 by 101; its three lamps are offsets inside it and are 78 wide,
// within the panel's width.
const LampAt kMemo[4] = {{108, 58, 93, 101}, {7, 21, 78, 16}, {7, 43, 78, 25}, {7, 77, 78, 15}};
const LampAt kTransfer[4] = {{404, 57, 93, 100}, {11, 22, 72, 14}, {15, 50, 65, 15}, {11, 79, 67, 11}};
const LampAt kSponsors[6] = {{107, 166, 93, 75}, {24, 41, 40, 11}, {4, 20, 32, 19},
                           {54, 20, 32, 19},   {3, 55, 40, 16},  {50, 56, 40, 15}};

}  // namespace

// The table is static, so the reference stays valid; callers must index it with 0 to 33.
const std::array<SquareInfo, kSquares>& BoardSquares() { return kBoard; }

FrmFeature::FrmFeature() {
    name = "frmFeature";
    background = "frmFeature";
    // Squares are added first, so they lie at the bottom of the z-order; each is 68 by 39, one
    // pixel more than the 67 and 38 steps, so neighbours overlap by a pixel.
    for (int i = 0; i < kSquares; ++i) {
        Control& c = Add(Indexed("picSquare", i), ControlKind::Picture, kBoard[size_t(i)].left,
                         kBoard[size_t(i)].top, 68, 39, false);
        // picSquare[i] is square i, which the collect and mouse handlers WireInput installs depend
        // on.
        picSquare.items.push_back(&c);
    }
    for (const Row& r : kControls) {
        Control& c = Add(r.name, r.kind, r.x, r.y, r.w, r.h, r.visible);
        c.picture = r.picture;
    }
    // The fixture panel from kControls becomes element 0, and the balls 1 to 8 take kFixtureAt[i -
    // 1], so picFixture holds nine entries.
    picFixture.items.push_back(Find("picFixture(0)"));
    for (int i = 1; i <= kFixtures; ++i) {
        Control& c = Add(Indexed("picFixture", i), ControlKind::Picture, kFixtureAt[i - 1][0],
                         kFixtureAt[i - 1][1], 20, 20, false);
        picFixture.items.push_back(&c);
    }
    for (int i = 0; i < kTeam; ++i) {
        Control& c = Add(Indexed("imgMan", i), ControlKind::Image, kManLeft[i], 450,
                         i == 6 ? 48 : 14, 40, false);
        c.picture = "FeatureMan" + std::to_string(i);
        imgMan.items.push_back(&c);
    }
    // These lookups need the kControls loop above to have run, as they find its rows by name.
    picBallHolder = Find("picBallHolder");
    picNudges = Find("picNudges");
    imgNudges = Find("imgNudges");
    picCash = Find("picCash");
    imgCash = Find("imgCash");
    picScreen = Find("picScreen");
    pic7SegDisplayG = Find("pic7SegDisplayG");
    pic7SegG = Find("pic7SegG");
    picArrow = Find("picArrow");

    // Training and the panel gambles.
    auto lamps = [this](ControlArray& arr, const char* base, const LampAt* l, int n, bool panel) {
        // arr[0] is the first control pushed in this call only if arr starts empty; for a panel
        // set every later lamp takes it as parent, so it is hidden along with its panel.
        for (int i = 0; i < n; ++i) {
            Control& c = Add(Indexed(base, i), ControlKind::Picture, l[i].x, l[i].y, l[i].w, l[i].h, false);
            c.picture = std::string(base) + std::to_string(i);
            if (panel && i > 0) c.parent = IndexOf(arr[0]);
            arr.items.push_back(&c);
        }
    };
    // Shoot lamps, the penalties title and the goal lamps go in this order, which sets their
    // stacking.
    lamps(picShoot, "picShoot", kShoot, 6, false);
    picPenalties = &Add("picPenalties", ControlKind::Picture, kPenaltiesTitle.x, kPenaltiesTitle.y,
                        kPenaltiesTitle.w, kPenaltiesTitle.h, false);
    picPenalties->picture = "picPenalties";
    lamps(picGoal, "picGoal", kGoal, 7, false);
    lamps(picMemo, "picMemo", kMemo, 4, true);
    lamps(picTransfer, "picTransfer", kTransfer, 4, true);
    lamps(picSponsors, "picSponsors", kSponsors, 6, true);

    // The match's pitch panel, hidden on the board until a match is played; its
    // children in pixels from the panel's corner, above everything of the board.
    picPlayGame = &Add("picPlayGame", ControlKind::Picture, 102, 50, 401, 341, false);
    picPlayGame->picture = "picPlayGame";
    // The panel's index becomes the parent of every pitch control added below, so their
    // coordinates are relative to its corner at (102,50).
    const int pitch = IndexOf(*picPlayGame);
    auto pitchChild = [&](const std::string& n, int x, int y, int cw, int ch, bool shown) -> Control* {
        Control& c = Add(n, ControlKind::Picture, x, y, cw, ch, shown);
        c.parent = pitch;
        return &c;
    };
    for (int i = 0; i < 42; ++i) {
        // A snake of six cells a row from the bottom-right corner; the right-hand
        // column is cut by the panel's edge, as a child is by its container.
        const int fromBottom = i / 6, k = i % 6;
        // Rows alternate direction: row 0 runs right to left, row 1 left to right. For example,
        // cell 0 is column 5 at (335,228), cell 5 is column 0, cell 6 is column 0 one row up at y
        // 190, and cell 41 ends at (0,0).
        const int col = fromBottom % 2 ? k : 5 - k;
        const int x = 67 * col;
        // For column 5, x is 335 and 401 - 335 is 66, so the right-hand cells are two pixels
        // narrower than the others.
        Control* c = pitchChild(Indexed("picPG", i), x, 38 * (6 - fromBottom), std::min(68, 401 - x), 39, false);
        c->picture = "PG" + std::to_string(i);
        picPG.items.push_back(c);
    }
    // The score, referee and ball holder are visible, but only once the hidden pitch panel is
    // shown; the penalty picture stays hidden even then.
    picPGScore = pitchChild("picPGScore", 0, 266, 130, 74, true);
    picRef = pitchChild("picRef", 142, 269, 116, 70, true);
    picPGBallHolder = pitchChild("picPGBallHolder", 270, 267, 62, 74, true);
    picPGBallHolder->picture = "picPGBGBall";
    picPGPenalty = pitchChild("picPGPenalty", 333, 265, 68, 76, false);
    picPGPenalty->picture = "picPGPenaltyBG";

    tmrScreen.name = "tmrScreen";
    tmrScreen.SetInterval(200);
    tmrScreen.SetEnabled(true);
    tmrFlashSquare.name = "tmrFlashSquare";
    // 250 ms is the rate FlashSquareTick returns to after a fast flash, so the two values must
    // agree.
    tmrFlashSquare.SetInterval(250);
    tmrFlashSquare.SetEnabled(true);
    timers = {&tmrScreen, &tmrFlashSquare};
    // Every 200 ms the screen tick plays whatever FeatureMessageCode holds onto picScreen.
    tmrScreen.onTick = [this] { FeatureScreenTick(FeatureMessageCode, screen, tmrScreen, *picScreen); };
    tmrFlashSquare.onTick = [this] { FlashSquareTick(); };
    // Called last: the handlers it installs are keyed by the names of the squares and panels added
    // above.
    WireInput();
}

}  // namespace vn
