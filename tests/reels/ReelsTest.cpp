// The reel bands, the reel windows, the win line reading and the jolt.
#include <array>
#include <memory>
#include <vector>

#include "core/GameHooks.h"
#include "display/Display.h"
#include "display/Meter.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

// Every symbol picture a flat colour that names its picture number, so a pixel of a
// band or a reel window says which picture lies there.
uint32_t PictureColour(int picture) { return 0xFF000000u | uint32_t(picture) << 8 | 0x11u; }

class ReelsTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        plat.onlyOverrides = true;
        for (int n = 1; n <= 72; ++n)
            plat.bitmaps["Fruit" + std::to_string(n)] = std::make_shared<Surface>(48, 48, PictureColour(n));
        SetupReels();
    }
    // Colour of the picture that the band of reel i shows in strip row r.
    uint32_t RowColour(int i, int r) const { return PictureColour(fruit->ReelStrip[i][r] + 1); }
    // The rows a reel window shows, read from its pixels at the band's left column.
    std::vector<uint32_t> WindowRows(int i) const {
        const Surface& s = *fruit->picReel[i].surface;
        return {s.At(2, 0), s.At(2, 47), s.At(2, 48), s.At(2, 95), s.At(49, 96), s.At(49, 143)};
    }
    // What WindowRows must read with strip rows r, r+1, r+2 in the window.
    std::vector<uint32_t> RowsFrom(int i, int r) const {
        std::vector<uint32_t> v;
        for (int k = 0; k < 3; ++k) v.insert(v.end(), 2, RowColour(i, (r + k) % kStops));
        return v;
    }
};

}  // namespace

TEST_F(ReelsTest, StripTableHoldsItsMarks) {
    // Each reel carries 5 ball symbols; reels 0 and 1 five man symbols and one bonus,
    // reel 2 six men and two bonuses; code 35 never appears.
    const std::array<std::array<int, 3>, 3> want = {{{5, 5, 1}, {5, 5, 1}, {6, 5, 2}}};
    for (int i = 0; i < 3; ++i) {
        int men = 0, balls = 0, bonus = 0;
        for (int r = 0; r < 25; ++r) {
            const int c = fruit->ReelStrip[i][r];
            men += IsManSymbol(c);
            balls += IsBallSymbol(c);
            bonus += IsBonusSymbol(c);
            EXPECT_LT(c, 35);
        }
        EXPECT_EQ((std::array<int, 3>{men, balls, bonus}), want[i]) << "reel " << i;
    }
    EXPECT_EQ(fruit->ReelStrip[0][0], 21);
    EXPECT_EQ(fruit->ReelStrip[1][24], 6);
    EXPECT_EQ(fruit->ReelStrip[2][24], 22);
}

TEST_F(ReelsTest, FruitOfDropsTheMark) {
    const std::array<std::pair<int, int>, 8> cases = {{{0, 0}, {8, 8}, {9, 0}, {17, 8}, {18, 0}, {26, 8}, {27, 0}, {34, 7}}};
    for (auto [code, fruitWanted] : cases) EXPECT_EQ(FruitOf(code), fruitWanted) << "code " << code;
}

TEST_F(ReelsTest, LineRowReadsTheMiddleRowRoundingHalfToEven) {
    struct Case { int offset, row; };
    const Case cases[] = {
        {0, 1}, {1200, 1},  // both ends of the band are stop 0
        {48, 2}, {1104, 24}, {1152, 0},
        {24, 2},    // 1.5 rounds to 2
        {72, 2},    // 2.5 rounds to 2
        {1176, 1},  // 25.5 rounds to 26, back round the band to 1
        {20, 1}, {28, 2},
        // Out of range (a mover that forgot to wrap): still a row of the strip.
        {-100, 24}, {1300, 3},
    };
    for (const Case& c : cases) {
        fruit->ReelOffset[1] = c.offset;
        EXPECT_EQ(LineRow(1), c.row) << "offset " << c.offset;
    }
    fruit->ReelOffset = {1104, 0, 480};
    EXPECT_EQ(LineFruit(0), FruitOf(fruit->ReelStrip[0][24]));
    EXPECT_EQ(LineFruit(1), FruitOf(fruit->ReelStrip[1][1]));
    EXPECT_EQ(LineFruit(2), FruitOf(fruit->ReelStrip[2][11]));
}

TEST_F(ReelsTest, DrawReelWrapsRoundTheBand) {
    struct Case { int offset; std::array<int, 3> rows; };
    const Case cases[] = {
        {0, {0, 1, 2}}, {1200, {0, 1, 2}},
        {1104, {23, 24, 0}},  // 96 px from the end of the band, 48 from its start
        {1152, {24, 0, 1}},
        {480, {10, 11, 12}},
        {-96, {23, 24, 0}},  // out of range: drawn where it truly is
    };
    for (const Case& c : cases) {
        fruit->ReelOffset[0] = c.offset;
        DrawReel(0);
        const std::vector<uint32_t> want = {RowColour(0, c.rows[0]), RowColour(0, c.rows[0]), RowColour(0, c.rows[1]),
                                            RowColour(0, c.rows[1]), RowColour(0, c.rows[2]), RowColour(0, c.rows[2])};
        EXPECT_EQ(WindowRows(0), want) << "offset " << c.offset;
    }
    // A slice that is not on a row boundary: offset 1190 shows the last 10 px of row 24,
    // then the band from its start.
    fruit->ReelOffset[0] = 1190;
    DrawReel(0);
    const Surface& s = *fruit->picReel[0].surface;
    EXPECT_EQ(s.At(2, 9), RowColour(0, 24));
    EXPECT_EQ(s.At(2, 10), RowColour(0, 0));
    EXPECT_EQ(s.At(2, 58), RowColour(0, 1));
    // The band lies at x = 2..49 of the 55-px window.
    EXPECT_NE(s.At(1, 50), RowColour(0, 1));
    EXPECT_NE(s.At(50, 50), RowColour(0, 1));
}

// The window shows the reel where it was last drawn, however often it was drawn
// before anyone looked, and not where the reel has moved since without a draw.
TEST_F(ReelsTest, AReelWindowShowsItsLastDrawWhenLookedAt) {
    fruit->ReelOffset[1] = 480;
    DrawReel(1);
    EXPECT_EQ(WindowRows(1), RowsFrom(1, 10));
    const Surface& s = *fruit->picReel[1].surface;
    const uint64_t looked = s.Compositions();
    for (int o : {96, 1104, 240}) {  // three draws, one look
        fruit->ReelOffset[1] = o;
        DrawReel(1);
    }
    fruit->ReelOffset[1] = 720;  // moved but not drawn: the window must not follow
    EXPECT_EQ(WindowRows(1), RowsFrom(1, 5));
    EXPECT_EQ(WindowRows(1), RowsFrom(1, 5));
    EXPECT_EQ(s.Compositions(), looked + 1) << "one look after many draws composes once";
    // The margins either side of the band keep the window's own picture.
    EXPECT_EQ(s.At(0, 50), 0xFFFFFFFFu);
    EXPECT_EQ(s.At(54, 50), 0xFFFFFFFFu);
}

// Recomposing the bands (the portrait set) leaves a window that was drawn but not yet
// looked at showing the band it was drawn from.
TEST_F(ReelsTest, AReelWindowDrawnBeforeTheBandsChangeShowsTheOldBand) {
    fruit->ReelOffset[0] = 384;  // rows 8, 9, 10: row 8 is a Cherry with a man
    DrawReel(0);
    mod.PortraitReels = true;
    SetupReels();
    EXPECT_EQ(fruit->picReel[0].surface->At(2, 10), PictureColour(10));
    DrawReel(0);
    EXPECT_EQ(fruit->picReel[0].surface->At(2, 10), PictureColour(46));
}

// A paid spin that nobody watches moves the reels and counts the stake without
// composing a pixel; the first look shows the reels where they came to rest and the
// meter with the stake taken.
TEST_F(ReelsTest, ASpinNobodyWatchesComposesNothingUntilLookedAt) {
    // Every column of the digit strip its own colour, so the meter's layout shows.
    auto digits = std::make_shared<Surface>(117, 13);
    for (int x = 0; x < 117; ++x) digits->Fill(x, 0, 1, 13, 0xFF000000u | uint32_t(x + 1) << 8);
    plat.bitmaps["picDigitsG"] = digits;
    M().gameHooks.winGamble = nullptr;
    mod.Credit = 1000;
    fruit->SpinPacing = 0;
    ChooseTargets();
    int32_t t = 0;
    ASSERT_TRUE(Run([&] { SpinReels(false, -1, false, t, false); }));
    const Surface& meter = *fruit->pic7SegDisplayG->surface;
    EXPECT_EQ(meter.Compositions(), 0u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(fruit->picReel[i].surface) << "reel " << i << " was drawn";
        EXPECT_EQ(fruit->picReel[i].surface->Compositions(), 0u) << "reel " << i;
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(fruit->ReelOffset[size_t(i)] % kRowPx, 0) << "reel " << i << " at rest";
        EXPECT_EQ(WindowRows(i), RowsFrom(i, fruit->ReelOffset[size_t(i)] / kRowPx % kStops)) << "reel " << i;
        EXPECT_EQ(fruit->picReel[i].surface->Compositions(), 1u) << "reel " << i;
    }
    Surface work(94, 22), want(80, 13);
    ComposeBaseMeter(990, work, want, DigitStrip());
    EXPECT_EQ(meter.Pixels(), want.Pixels());
    EXPECT_EQ(meter.Compositions(), 1u);
}

TEST_F(ReelsTest, ReelWindowKeepsItsStartPictureUntilFirstDrawn) {
    EXPECT_EQ(fruit->picReel[2].picture, "picReel2");
    EXPECT_FALSE(fruit->picReel[2].surface);
    DrawReel(2);
    ASSERT_TRUE(fruit->picReel[2].surface);
    EXPECT_EQ(fruit->picReel[2].surface->w, 55);
    EXPECT_EQ(fruit->picReel[2].surface->h, 144);
}

TEST_F(ReelsTest, PortraitSetSwapsThePictures) {
    // Reel 0 row 8 is code 9, a Cherry with a man figure.
    ASSERT_EQ(fruit->ReelStrip[0][8], 9);
    const uint32_t plain = fruit->picStatic[0].surface->At(10, 48 * 8 + 10);
    EXPECT_EQ(plain, PictureColour(10));
    fruit->ReelOffset = {480, 96, 1200};
    mod.PortraitReels = true;
    SetupReels();
    EXPECT_EQ(fruit->picStatic[0].surface->At(10, 48 * 8 + 10), PictureColour(46));
    EXPECT_EQ(fruit->picStatic[2].surface->At(0, 0), PictureColour(6 + 37));
    // Composing again moves no reel.
    EXPECT_EQ(fruit->ReelOffset, (std::array<int32_t, 3>{480, 96, 1200}));
}

TEST_F(ReelsTest, ShakeReelsJoltsAndComesBack) {
    struct Case { int which; std::array<int32_t, 3> start; std::vector<std::array<int32_t, 3>> seen; };
    const Case cases[] = {
        {0, {1200, 48, 96}, {{1196, 48, 96}, {4, 48, 96}, {1200, 48, 96}}},
        {0, {0, 48, 96}, {{1196, 48, 96}, {4, 48, 96}, {0, 48, 96}}},
        {3, {1200, 0, 480}, {{1196, 1196, 476}, {4, 4, 484}, {1200, 0, 480}}},
        {2, {1200, 0, 480}, {{1200, 0, 476}, {1200, 0, 484}, {1200, 0, 480}}},
    };
    for (const Case& c : cases) {
        fruit->ReelOffset = c.start;
        const int64_t t0 = Tick();
        std::vector<std::array<int32_t, 3>> seen;
        // Each step is followed by a 25 ms wait: sample in the middle of each wait.
        for (int k = 0; k < 3; ++k) plat.At(t0 + 10 + 25 * k, [&] { seen.push_back(fruit->ReelOffset); });
        ASSERT_TRUE(Run([&] { ShakeReels(c.which); }));
        EXPECT_EQ(seen, c.seen) << "reels " << c.which;
        EXPECT_EQ(Tick() - t0, 75);
    }
}

TEST_F(ReelsTest, ShakeReelsOfNoReelMovesNothing) {
    // Only 0..2 (one reel) and 3 (all three) name reels; any other number must not
    // reach the per-reel state either side of the offsets.
    for (int which : {-1, 4, 5}) {
        fruit->ReelStep = {-4, -4, -4};
        fruit->ReelOffset = {48, 96, 144};
        fruit->ReelTarget = {1, 2, 3};
        const int64_t t0 = Tick();
        ASSERT_TRUE(Run([&] { ShakeReels(which); }));
        EXPECT_EQ(fruit->ReelStep, (std::array<int32_t, 3>{-4, -4, -4})) << "which " << which;
        EXPECT_EQ(fruit->ReelOffset, (std::array<int32_t, 3>{48, 96, 144})) << "which " << which;
        EXPECT_EQ(fruit->ReelTarget, (std::array<int32_t, 3>{1, 2, 3})) << "which " << which;
        EXPECT_EQ(Tick(), t0) << "which " << which;
    }
}

TEST_F(ReelsTest, DeveloperControlsTurnAReelAndMoveTheBands) {
    // Hidden controls: nothing can click them, so call their actions as a click would.
    fruit->onClick["chkReelDir(1)"]();
    EXPECT_EQ(fruit->ReelStep[1], 4);
    EXPECT_EQ(fruit->chkReelDir[1].caption, "Up");
    fruit->onClick["chkReelDir(1)"]();
    EXPECT_EQ(fruit->ReelStep[1], -4);
    EXPECT_EQ(fruit->chkReelDir[1].caption, "Down");

    fruit->onClick["cmdTopBottom"]();
    EXPECT_EQ(fruit->cmdTopBottom->caption, "Top");
    EXPECT_EQ(fruit->picStatic[2].y, (5655 - 18060 - 450) / 15);
    fruit->onClick["cmdTopBottom"]();
    EXPECT_EQ(fruit->cmdTopBottom->caption, "Bottom");
    EXPECT_EQ(fruit->picStatic[2].y, 0);
}

}  // namespace vn::test
