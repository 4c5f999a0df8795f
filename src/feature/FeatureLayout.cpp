// The feature board's geometry in one place: the squares and every control of the
// window, in twips as the board is laid out (pixels are twips / 15), in z-order from
// the bottom. Pictures placed at x of 9165 twips or more are off-screen work pictures.
#include <string>

#include "core/State.h"
#include "display/Messages.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

constexpr int Px(int twips) { return twips / 15; }

using G = SquareGroup;
const std::array<SquareInfo, kSquares> kBoard = {{
    {"START", 7545, 5880, G::None},
    {"1 EXTRA NUDGE", 6540, 5880, G::Nudge},
    {"20p", 5535, 5880, G::Cash},
    {"PLAY GAME", 4530, 5880, G::TakeFeature},
    {"GO FOR A WALK", 3525, 5880, G::None},
    {"BILLS", 2520, 5880, G::None},
    {"1 EXTRA PLAYER", 1515, 5880, G::None},
    {"REPEAT CHANCE", 510, 5880, G::None},
    {"SELL PLAYERS", 510, 5310, G::TakeFeature},
    {"40p", 510, 4740, G::Cash},
    {"1 EXTRA FIXTURE", 510, 4170, G::None},
    {"EXTEND CONTRACT", 510, 3600, G::None},
    {"TRAINING", 510, 3030, G::TakeFeature},
    {"SPONSORS", 510, 2460, G::TakeFeature},
    {"SACKED", 510, 1890, G::None},
    {"2 EXTRA NUDGES", 510, 1320, G::Nudge},
    {"60p", 510, 750, G::Cash},
    {"MEMO FROM DIRECTORS", 510, 180, G::MoveOnAtOnce},
    {"2 EXTRA PLAYERS", 1515, 180, G::None},
    {"FINED", 2520, 180, G::None},
    {"GO FOR A WALK", 3525, 180, G::MoveOnAtOnce},
    {"PLAY GAME", 4530, 180, G::TakeFeature},
    {"80p", 5535, 180, G::Cash},
    {"2 EXTRA NUDGES", 6540, 180, G::Nudge},
    {"TRANSFERS", 7545, 180, G::TakeFeature},
    {"ADD AGAIN", 7545, 750, G::None},
    {"3 EXTRA PLAYERS", 7545, 1320, G::None},
    {"1 EXTRA NUDGE", 7545, 1890, G::Nudge},
    {"CONTRACT OVER", 7545, 2460, G::None},
    {"\xC2\xA3" "1", 7545, 3030, G::Cash},
    {"TAXED", 7545, 3600, G::None},
    {"SELL PLAYERS", 7545, 4170, G::TakeFeature},
    {"TRAINING", 7545, 4740, G::TakeFeature},
    {"RELEGATED", 7545, 5310, G::None},
}};

// The eight fixture balls, paired 1 v 2, 3 v 4, 5 v 6, 7 v 8.
constexpr int kFixtureAt[kFixtures][2] = {{3495, 4920}, {4020, 4905}, {4770, 4905}, {5310, 4905},
                                          {3495, 5280}, {4020, 5280}, {4770, 5280}, {5295, 5280}};
constexpr int kManLeft[kTeam] = {945, 1365, 1800, 2220, 2655, 3105, 3345, 4095, 4530, 4980, 5430, 5895, 6345, 6795};

struct Row {
    const char* name;
    ControlKind kind;
    int x, y, w, h;  // twips
    bool visible;
    const char* picture;
};

// The window's single controls. The transparent hit areas lie under the picture
// boxes they surround, as image controls lie under windowed ones.
const Row kControls[] = {
    {"imgNudges", ControlKind::Label, 6045, 2475, 1425, 1155, true, ""},
    {"imgCash", ControlKind::Label, 3570, 870, 1905, 1155, true, ""},
    {"picBallHolder", ControlKind::Picture, 1650, 4080, 1470, 1440, true, "picBGBall"},
    {"picNudges", ControlKind::Picture, 6120, 2775, 1275, 795, true, ""},
    {"picCash", ControlKind::Picture, 3930, 1560, 1200, 195, true, ""},
    {"picFixture(0)", ControlKind::Picture, 3480, 4575, 2115, 1245, false, "picFixture0"},
    {"picScreen", ControlKind::Picture, 2730, 7665, 3450, 450, true, ""},
    {"pic7SegDisplayG", ControlKind::Picture, 6660, 7800, 1200, 195, true, ""},
    {"picArrow", ControlKind::Picture, 6060, 4065, 1425, 1455, true, "picBGArrow"},
    // Off-screen work pictures.
    {"pic7SegG", ControlKind::Picture, 9600, 300, 1410, 330, false, ""},
    {"picDigitsG", ControlKind::Picture, 9600, 700, 1815, 255, false, "picDigitsG"},
    {"picStatic", ControlKind::Picture, 9600, 1000, 570, 7980, false, "picStatic"},
    {"picStaticMask", ControlKind::Picture, 10200, 1000, 570, 7980, false, "picStaticMask"},
    {"picBGBall", ControlKind::Picture, 10800, 1000, 1470, 1440, false, "picBGBall"},
    {"picBGBallMask", ControlKind::Picture, 10800, 2500, 1470, 1440, false, "picBGBallMask"},
    {"picBGBallMidCut", ControlKind::Picture, 10800, 4000, 1470, 1440, false, "picBGBallMidCut"},
    {"picBGArrow", ControlKind::Picture, 12300, 1000, 1425, 1455, false, "picBGArrow"},
    {"picArrows", ControlKind::Picture, 9600, 9000, 9600, 1200, false, "picArrows"},
    {"picArrowsMask", ControlKind::Picture, 9600, 10200, 9600, 1200, false, "picArrowsMask"},
    {"picFixtureBalls", ControlKind::Picture, 12300, 2500, 3600, 600, false, "picFixtureBalls"},
};

}  // namespace

const std::array<SquareInfo, kSquares>& BoardSquares() { return kBoard; }

FrmFeature::FrmFeature() {
    name = "frmFeature";
    background = "frmFeature";
    for (int i = 0; i < kSquares; ++i) {
        Control& c = Add(Indexed("picSquare", i), ControlKind::Picture, Px(kBoard[size_t(i)].left),
                         Px(kBoard[size_t(i)].top), Px(1020), Px(585), false);
        picSquare.items.push_back(&c);
    }
    for (const Row& r : kControls) {
        Control& c = Add(r.name, r.kind, Px(r.x), Px(r.y), Px(r.w), Px(r.h), r.visible);
        c.picture = r.picture;
    }
    picFixture.items.push_back(Find("picFixture(0)"));
    for (int i = 1; i <= kFixtures; ++i) {
        Control& c = Add(Indexed("picFixture", i), ControlKind::Picture, Px(kFixtureAt[i - 1][0]),
                         Px(kFixtureAt[i - 1][1]), Px(300), Px(300), false);
        picFixture.items.push_back(&c);
    }
    for (int i = 0; i < kTeam; ++i) {
        Control& c = Add(Indexed("imgMan", i), ControlKind::Image, Px(kManLeft[i]), Px(6750),
                         Px(i == 6 ? 720 : 210), Px(600), false);
        c.picture = "FeatureMan" + std::to_string(i);
        imgMan.items.push_back(&c);
    }
    picBallHolder = Find("picBallHolder");
    picNudges = Find("picNudges");
    imgNudges = Find("imgNudges");
    picCash = Find("picCash");
    imgCash = Find("imgCash");
    picScreen = Find("picScreen");
    pic7SegDisplayG = Find("pic7SegDisplayG");
    pic7SegG = Find("pic7SegG");
    picArrow = Find("picArrow");

    tmrScreen.name = "tmrScreen";
    tmrScreen.SetInterval(200);
    tmrScreen.SetEnabled(true);
    tmrFlashSquare.name = "tmrFlashSquare";
    tmrFlashSquare.SetInterval(250);
    tmrFlashSquare.SetEnabled(true);
    timers = {&tmrScreen, &tmrFlashSquare};
    tmrScreen.onTick = [this] { FeatureScreenTick(FeatureMessageCode, screen, tmrScreen, *picScreen); };
    tmrFlashSquare.onTick = [this] { FlashSquareTick(); };
    WireInput();
}

}  // namespace vn
