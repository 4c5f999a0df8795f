#include "core/State.h"

namespace vn {

std::string SplitAt(std::string& text, const std::string& delim) {
    if (delim.empty()) { std::string all = text; text.clear(); return all; }
    auto pos = text.find(delim);
    if (pos == std::string::npos) { std::string all = text; text.clear(); return all; }
    std::string head = text.substr(0, pos);
    text = text.substr(pos + delim.size());
    return head;
}

std::string Indexed(const std::string& base, int i) { return base + "(" + std::to_string(i) + ")"; }

std::string LampBitmapName(const std::string& n) {
    std::string out;
    for (char c : n)
        if (c != '(' && c != ')') out += c;
    return out;
}

namespace {
using K = ControlKind;

struct Rect { int x, y, w, h; };

ControlArray AddArray(Window& win, const std::string& base, K kind, std::initializer_list<Rect> r,
                      bool visible, bool enabled) {
    ControlArray a;
    int i = 0;
    for (const Rect& q : r) {
        Control& c = win.Add(Indexed(base, i), kind, q.x, q.y, q.w, q.h, visible, enabled);
        if (kind == K::Image) c.picture = LampBitmapName(c.name);
        a.items.push_back(&c);
        ++i;
    }
    return a;
}

Control* AddImage(Window& win, const std::string& n, Rect r, bool visible = false, bool enabled = true) {
    Control& c = win.Add(n, K::Image, r.x, r.y, r.w, r.h, visible, enabled);
    c.picture = n;
    return &c;
}
}  // namespace

// The cabinet's layout: every control of the base window in one table, in window
// pixels. Order is z-order: later controls lie on top.
FrmFruit::FrmFruit() {
    name = "frmFruit";
    w = 536;
    h = 377;
    background = "frmFruit";

    // Band pictures and developer controls, outside the visible area. The bands are
    // work pictures the reels copy from: hidden, so no edge of one ever shows on the
    // cabinet, wherever it is placed.
    picStatic = AddArray(*this, "picStatic", K::Picture,
                         {{532, 2, 52, 1204}, {583, 2, 52, 1204}, {634, 2, 52, 1204}}, false, true);
    for (int i = 0; i < 3; ++i) picStatic[i].surface = std::make_shared<Surface>(48, 1200, 0xFFFFFFFFu);
    picReel = AddArray(*this, "picReel", K::Picture, {{145, 115, 55, 144}, {215, 115, 55, 144}, {284, 115, 55, 144}},
                       true, true);
    for (int i = 0; i < 3; ++i) picReel[i].picture = "picReel" + std::to_string(i);
    // The drum's shading over each reel window: drawn over the symbols, disabled so
    // every click falls through to the reel beneath.
    for (Control* c : AddArray(*this, "imgReelShade", K::Image,
                               {{145, 115, 55, 144}, {215, 115, 55, 144}, {284, 115, 55, 144}}, true, false).items)
        c->picture = "imgReelShade";
    chkReelDir = AddArray(*this, "chkReelDir", K::Check, {{140, 323, 66, 24}, {207, 323, 66, 24}, {274, 323, 66, 24}},
                          false, true);
    for (int i = 0; i < 3; ++i) chkReelDir[i].caption = "Down";
    cmdTopBottom = &Add("cmdTopBottom", K::Button, 435, 370, 76, 21, false, true);
    cmdTopBottom->caption = "Bottom";
    picDigitsG = AddImage(*this, "picDigitsG", {540, 360, 117, 13}, false);

    // Instruments.
    picScreen = &Add("picScreen", K::Picture, 144, 51, 230, 30);  // shows its frames as named pictures
    ccrpAnimation1 = &Add("ccrpAnimation1", K::Anim, 144, 51, 230, 30, false, true);
    pic7SegDisplayG = &Add("pic7SegDisplayG", K::Picture, 382, 59, 80, 13);
    pic7SegDisplayG->surface = std::make_shared<Surface>(80, 13, 0xFF000000u);

    // Lamps: lit overlays of their own rectangle of the cabinet, all dark at load.
    imgLogo = AddImage(*this, "imgLogo", {15, 44, 120, 40}, true);
    imgInsertCoins = AddImage(*this, "imgInsertCoins", {477, 48, 33, 36}, true);
    imgFeatureHold = AddImage(*this, "imgFeatureHold", {436, 13, 55, 17});
    imgMan = AddArray(*this, "imgMan", K::Image,
                      {{94, 8, 11, 27}, {118, 8, 11, 27}, {142, 8, 11, 27}, {165, 8, 11, 27}, {189, 8, 11, 27},
                       {213, 8, 11, 27}, {227, 8, 39, 27}, {268, 8, 11, 27}, {292, 8, 11, 27}, {317, 8, 11, 27},
                       {342, 8, 11, 27}, {366, 8, 11, 27}, {391, 8, 11, 27}, {416, 8, 11, 27}},
                      false, true);
    imgLitWin = AddArray(*this, "imgLitWin", K::Image,
                         {{398, 247, 96, 14}, {398, 231, 84, 15}, {398, 217, 84, 15}, {398, 203, 84, 15},
                          {398, 188, 89, 15}, {398, 174, 89, 15}, {398, 160, 89, 15}, {398, 146, 89, 16},
                          {398, 132, 89, 15}, {398, 118, 89, 15}, {398, 105, 89, 14}},
                         false, true);
    imgLose = AddImage(*this, "imgLose", {409, 263, 19, 8});
    imgNudge = AddArray(*this, "imgNudge", K::Image,
                        {{50, 243, 60, 18}, {82, 192, 37, 49}, {37, 169, 45, 50}, {83, 139, 46, 50}, {39, 115, 45, 50}},
                        false, false);  // the nudge lamps start dark and disarmed
    imgStart = AddImage(*this, "imgStart", {434, 289, 71, 29});
    imgCollect = AddImage(*this, "imgCollect", {360, 289, 67, 29});
    imgCancel = AddImage(*this, "imgCancel", {21, 287, 72, 31});
    imgNudgeButton = AddArray(*this, "imgNudgeButton", K::Image,
                              {{129, 288, 69, 32}, {208, 289, 63, 29}, {285, 289, 64, 29}}, false, true);

    // Click areas: invisible labels over the artwork of their buttons.
    lblWin = AddArray(*this, "lblWin", K::Label,
                      {{398, 247, 96, 14}, {398, 231, 84, 15}, {398, 217, 84, 15}, {398, 203, 84, 15},
                       {398, 188, 89, 15}, {398, 174, 89, 15}, {398, 160, 89, 15}, {398, 146, 89, 16},
                       {398, 132, 89, 15}, {398, 118, 89, 15}, {398, 105, 89, 14}},
                      true, true);
    for (int i = 0; i < 11; ++i) lblWin[i].tag = kWinTags[size_t(i)];
    lblHold = AddArray(*this, "lblHold", K::Label, {{127, 285, 74, 38}, {203, 284, 74, 38}, {280, 285, 74, 38}},
                       true, true);
    lblNudge = AddArray(*this, "lblNudge", K::Label, {{125, 284, 77, 40}, {201, 284, 77, 40}, {277, 284, 77, 40}},
                        false, false);
    // Shut until the game cycle first waits for a coin.
    lblInsertCoins = &Add("lblInsertCoins", K::Label, 477, 48, 33, 36, false, false);
    lblStart = &Add("lblStart", K::Label, 434, 289, 71, 29);
    lblCollect = &Add("lblCollect", K::Label, 360, 289, 67, 29, true, false);
    lblCancel = &Add("lblCancel", K::Label, 19, 284, 80, 37, true, false);
    lblDetectClose = &Add("lblDetectClose", K::Label, 499, 0, 27, 26);

    // About panel, above everything while it is shown.
    picAbout = &Add("picAbout", K::Picture, 0, 0, 528, 350, false, true);
    picAbout->picture = "picAbout";
    lblTitle = &Add("lblTitle", K::Label, 24, 14, 480, 26);
    lblTitle->parent = IndexOf(*picAbout);
    lblTitle->transparent = false;
    imgBack = AddImage(*this, "imgBack", {214, 296, 100, 32});
    imgBack->parent = IndexOf(*picAbout);
    lblBack = &Add("lblBack", K::Label, 214, 296, 100, 32);
    lblBack->parent = IndexOf(*picAbout);

    for (Timer* t : {&tmrScreen, &tmrFlashButtons, &tmrFlashWin, &tmrDemo, &tmrPause}) timers.push_back(t);
    tmrScreen.name = "tmrScreen";
    tmrFlashButtons.name = "tmrFlashButtons";
    tmrFlashWin.name = "tmrFlashWin";
    tmrDemo.name = "tmrDemo";
    tmrPause.name = "tmrPause";
    ResetFormState();
}

void FrmFruit::ResetFormState() {
    ReelStep.fill(0);
    ReelOffset.fill(0);
    ReelTarget.fill(2);  // what every restart sets, so routines run before one see sane values
    LoadedTarget.fill(0);
    ReelHeld.fill(false);
    ReelNudgeWay.fill(0);
    SpinPacing = 3;
    ForcedCode = -1;
    LineDone = GameLoaded = StartPressed = CollectPressed = CancelPressed = false;
    GameBusy = FeatureWon = NudgeMode = HoldToggleMode = false;
    HoldChoice = 0;
    BonusPick = 0;
    ClipPlaying = PitchPlayed = NudgedBonus = false;
    const int32_t traced = screen.tracedCode;  // what the trace saw is not form state
    screen = {};
    screen.tracedCode = traced;
}

}  // namespace vn
