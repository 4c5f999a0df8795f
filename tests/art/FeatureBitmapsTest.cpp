// The generated bitmaps of the feature window: the board and its lamps, the dice
// and arrow balls, the number band, the fixtures, the pitch panel, the side games'
// panels and the TV clips. Each exists with the size its control needs; each clip
// stops exactly where the clip player expects it to.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

namespace {

// Joins the asset directory given at build time with "Bitmaps/" and ".png", so a bare name such as
// "picMemo0" selects one file. Load returns a null QImage when that file is absent or cannot be
// read.
QString BitmapPath(const QString& name) { return QString(VARNOCK_ASSET_DIR) + "Bitmaps/" + name + ".png"; }
QImage Load(const QString& name) { return QImage(BitmapPath(name)); }
// A file that is present but cannot be decoded also counts as absent here.
bool Exists(const QString& name) { return !Load(name).isNull(); }

// One expected bitmap: its file name and its exact width and height in pixels, checked by
// ExpectSizes.
struct Sized {
    const char* name;
    int w, h;
};

// Pictures of the board window and its instruments, each the size of its control.
const Sized kBoard[] = {
    {"frmFeature", 605, 555},     {"picBGBall", 98, 96},        {"picBGBallMask", 98, 96},
    {"picBGBallMidCut", 98, 96},  {"picStatic", 38, 532},       {"picStaticMask", 38, 532},
    {"picBGArrow", 95, 97},       {"picArrows", 640, 80},       {"picArrowsMask", 640, 80},
    {"picFixtureBalls", 240, 40}, {"picFixture0", 141, 83},
};

// The side games: memo, transfers, sponsors, training.
const Sized kSideGames[] = {
    {"picMemo0", 93, 101},     {"picMemo1", 78, 16},      {"picMemo2", 78, 25},     {"picMemo3", 78, 15},
    {"picTransfer0", 93, 100}, {"picTransfer1", 72, 14},  {"picTransfer2", 65, 15}, {"picTransfer3", 67, 11},
    {"picSponsors0", 93, 75},  {"picSponsors1", 40, 11},  {"picSponsors2", 32, 19}, {"picSponsors3", 32, 19},
    {"picSponsors4", 40, 16},  {"picSponsors5", 40, 15},  {"picShoot0", 150, 35},   {"picShoot1", 26, 35},
    {"picShoot2", 27, 35},     {"picShoot3", 30, 34},     {"picShoot4", 30, 35},    {"picShoot5", 26, 34},
    {"picPenalties", 178, 21}, {"picGoal0", 34, 15},      {"picGoal1", 31, 20},     {"picGoal2", 70, 49},
    {"picGoal3", 19, 24},      {"picGoal4", 23, 23},      {"picGoal5", 73, 35},     {"picGoal6", 33, 16},
};

// The match panel and its instruments.
const Sized kPitch[] = {
    {"picPlayGame", 401, 341},    {"picPGScoreBG", 130, 74},    {"picPGScores", 231, 24},
    {"picPGScoresMask", 231, 24}, {"picPGBGBall", 62, 74},      {"picPGPenaltyBG", 68, 76},
    {"picPGPenaltyMiss", 68, 76}, {"picPGPenaltyScore", 68, 76},
};

// TV clips: name, first and last frame; all 116x70.
struct Clip {
    // The stem of each frame name. The frame number follows with no padding, so GoalA runs from
    // "GoalA1" to "GoalA38".
    const char* base;
    // Both bounds are inclusive. first is either 0 or 1 in the table below, and only the clips
    // that start at 1 are also checked for a missing frame 0.
    int first, last;
};
// Every clip here is checked for exact frame bounds, a size of 116x70, a bright last frame and
// enough frame-to-frame change.
const Clip kClips[] = {
    {"TVON", 0, 12},     {"Ref1Whistle", 0, 12}, {"Ref2Whistle", 0, 16}, {"RefYellow", 0, 10},
    {"RefRed", 0, 10},   {"GoalA", 1, 38},       {"GoalB", 1, 37},       {"TackleA", 1, 40},
    {"TackleB", 1, 30},  {"TackleC", 1, 31},     {"FreeKickA", 1, 29},   {"GOAL", 0, 18},
};

// Where the board's lamps sit in the window (pixels), to compare with the board.
struct Placed {
    // x and y are the top-left corner in frmFeature where this picture is drawn. The area compared
    // is a copy of the board at that corner, the size of the picture.
    const char* name;
    int x, y;
};
const Placed kBoardLamps[] = {
    {"picMemo0", 108, 58},    {"picTransfer0", 404, 57}, {"picSponsors0", 107, 166}, {"picPenalties", 214, 140},
    {"picShoot0", 230, 259},  {"picShoot1", 230, 259},   {"picShoot2", 259, 259},    {"picShoot3", 290, 260},
    {"picShoot4", 323, 260},  {"picShoot5", 354, 260},   {"picGoal0", 209, 235},     {"picGoal1", 214, 201},
    {"picGoal2", 239, 174},   {"picGoal3", 290, 169},    {"picGoal4", 343, 174},     {"picGoal5", 316, 201},
    {"picGoal6", 358, 234},   {"picFixture0", 232, 305},
};

// Squares of the board, left and top in pixels, in square order.
const QPoint kSquareAt[34] = {
    {503, 392}, {436, 392}, {369, 392}, {302, 392}, {235, 392}, {168, 392}, {101, 392}, {34, 392}, {34, 354},
    {34, 316},  {34, 278},  {34, 240},  {34, 202},  {34, 164},  {34, 126},  {34, 88},   {34, 50},  {34, 12},
    {101, 12},  {168, 12},  {235, 12},  {302, 12},  {369, 12},  {436, 12},  {503, 12},  {503, 50}, {503, 88},
    {503, 126}, {503, 164}, {503, 202}, {503, 240}, {503, 278}, {503, 316}, {503, 354},
};

// The left edge of each FeatureMan figure on the board, all with their top at y 450. Index 6 (223)
// is the 48-pixel-wide figure, so index 7 starts at 273 instead of about 30 pixels on.
const int kManLeft[14] = {63, 91, 120, 148, 177, 207, 223, 273, 302, 332, 362, 393, 423, 453};

// Returns the mean qGray value over every pixel, on a 0 to 255 scale. The tests compare these
// means as ratios, such as lit over unlit, or against fixed floors.
double Brightness(const QImage& img) {
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
    return sum / (img.width() * img.height());
}

// An ASSERT inside this helper returns only from the helper. A missing picture therefore stops the
// rest of its table from being checked, but the calling test still fails.
void ExpectSizes(const Sized* table, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        QImage img = Load(table[i].name);
        ASSERT_FALSE(img.isNull()) << table[i].name << " is missing";
        EXPECT_EQ(img.size(), QSize(table[i].w, table[i].h)) << table[i].name;
    }
}

TEST(FeatureArt, BoardAndInstrumentsHaveTheirControlsSizes) {
    ExpectSizes(kBoard, std::size(kBoard));
}

TEST(FeatureArt, SideGamePanelsAndLightsHaveTheirControlsSizes) {
    ExpectSizes(kSideGames, std::size(kSideGames));
}

TEST(FeatureArt, PitchPanelAndItsInstrumentsHaveTheirSizes) {
    ExpectSizes(kPitch, std::size(kPitch));
}

// Checks SQUARE0 through SQUARE33, then requires SQUARE34 to be absent, so the count of squares is
// exact as well as their size.
TEST(FeatureArt, ThirtyFourSquaresOfSixtyEightByThirtyNine) {
    for (int i = 0; i < 34; ++i) {
        QImage img = Load(QString("SQUARE%1").arg(i));
        ASSERT_FALSE(img.isNull()) << "SQUARE" << i;
        EXPECT_EQ(img.size(), QSize(68, 39)) << "SQUARE" << i;
    }
    EXPECT_FALSE(Exists("SQUARE34"));
}

TEST(FeatureArt, FortyTwoPitchCellsOfSixtyEightByThirtyNine) {
    for (int i = 0; i < 42; ++i) {
        QImage img = Load(QString("PG%1").arg(i));
        ASSERT_FALSE(img.isNull()) << "PG" << i;
        EXPECT_EQ(img.size(), QSize(68, 39)) << "PG" << i;
    }
    EXPECT_FALSE(Exists("PG42"));
}

// Every figure is 14x40 except index 6, which must be 48x40. FeatureMan14 must not exist.
TEST(FeatureArt, TeamFiguresWithTheLargeSeventh) {
    for (int i = 0; i < 14; ++i) {
        QImage img = Load(QString("FeatureMan%1").arg(i));
        ASSERT_FALSE(img.isNull()) << "FeatureMan" << i;
        EXPECT_EQ(img.size(), i == 6 ? QSize(48, 40) : QSize(14, 40)) << "FeatureMan" << i;
    }
    EXPECT_FALSE(Exists("FeatureMan14"));
}

TEST(FeatureArt, ClipsHaveExactlyTheirFramesAt116x70) {
    // The clip player stops at the first missing frame, so the frame after the last
    // (and the one before the first) must be absent.
    for (const Clip& c : kClips) {
        // Walks every frame from first to last, so a gap anywhere inside a clip fails as a missing
        // frame.
        for (int f = c.first; f <= c.last; ++f) {
            QString name = QString("%1%2").arg(c.base).arg(f);
            QImage img = Load(name);
            ASSERT_FALSE(img.isNull()) << qPrintable(name) << " is missing";
            EXPECT_EQ(img.size(), QSize(116, 70)) << qPrintable(name);
        }
        // For TackleA (1 to 40) this requires "TackleA41" to be absent.
        EXPECT_FALSE(Exists(QString("%1%2").arg(c.base).arg(c.last + 1))) << c.base << " has a frame too many";
        if (c.first == 1) {
            EXPECT_FALSE(Exists(QString("%1%2").arg(c.base).arg(0))) << c.base << " has a frame 0";
        }
    }
}

// TVON0 must average below 1, which is close to pure black. The last frame of each clip must
// average above 20 so that it does not end dark.
TEST(FeatureArt, TheSwitchedOffTvIsBlackAndTheClipsAreNot) {
    EXPECT_LT(Brightness(Load("TVON0")), 1.0);
    for (const Clip& c : kClips)
        EXPECT_GT(Brightness(Load(QString("%1%2").arg(c.base).arg(c.last))), 20.0) << c.base << " ends dark";
}

TEST(FeatureArt, ClipFramesMove) {
    // Each clip is an animation: no two neighbouring stretches of it are all the same picture.
    for (const Clip& c : kClips) {
        int changes = 0;
        // Converting to RGB32 makes the inequality below a comparison of pixels rather than of
        // stored formats.
        QImage prev = Load(QString("%1%2").arg(c.base).arg(c.first)).convertToFormat(QImage::Format_RGB32);
        for (int f = c.first + 1; f <= c.last; ++f) {
            QImage cur = Load(QString("%1%2").arg(c.base).arg(f)).convertToFormat(QImage::Format_RGB32);
            if (cur != prev) ++changes;
            prev = cur;
        }
        // A clip must change on at least half its steps. GoalA, from 1 to 38, makes 37 comparisons
        // and needs at least 18 changes.
        EXPECT_GE(changes, (c.last - c.first) / 2) << c.base;
    }
}

TEST(FeatureArt, LitSquaresAreBrighterThanTheBoardUnderThem) {
    QImage board = Load("frmFeature").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(board.isNull());
    for (int i = 0; i < 34; ++i) {
        QImage lit = Load(QString("SQUARE%1").arg(i)).convertToFormat(QImage::Format_RGB32);
        // The patch of board the lit square covers. Its size is taken from the loaded square,
        // which is 68x39.
        QImage under = board.copy(QRect(kSquareAt[i], lit.size()));
        EXPECT_GT(Brightness(lit), Brightness(under) * 1.4) << "SQUARE" << i << " does not light up";
        // The unlit board under the square must still average above 20.
        EXPECT_GT(Brightness(under), 20.0) << "SQUARE" << i << " is invisible when off";
    }
}

// Each ordered pair is visited, so every overlap is checked from both sides. For example, square 0
// at (503,392) and square 1 at (436,392) share the single column x 503 for rows 392 to 430.
TEST(FeatureArt, NeighbouringSquaresShareTheirEdgePixelsUnlit) {
    // Squares overlap their neighbours by one pixel; whichever is lit, those pixels
    // must look the same, so no lit square draws into them.
    QImage board = Load("frmFeature").convertToFormat(QImage::Format_RGB32);
    int shared = 0;
    for (int a = 0; a < 34; ++a)
        for (int b = 0; b < 34; ++b) {
            if (a == b) continue;
            // The squares are built with a fixed 68x39 size, the size the test above requires of
            // every SQUARE file.
            QRect ra(kSquareAt[a], QSize(68, 39)), rb(kSquareAt[b], QSize(68, 39));
            QRect both = ra.intersected(rb);
            // Pairs that do not touch contribute nothing.
            if (both.isEmpty()) continue;
            QImage ia = Load(QString("SQUARE%1").arg(a)).convertToFormat(QImage::Format_RGB32);
            for (int y = both.top(); y <= both.bottom(); ++y)
                for (int x = both.left(); x <= both.right(); ++x) {
                    // Board coordinates minus the square's corner give the pixel inside the
                    // square's own picture. The ASSERT ends the whole test at the first differing
                    // pixel.
                    ++shared;
                    ASSERT_EQ(ia.pixel(x - ra.left(), y - ra.top()), board.pixel(x, y))
                        << "SQUARE" << a << " draws into SQUARE" << b << " at " << x << "," << y;
                }
        }
    // Ensures the square table actually produces overlaps, so the loop above cannot pass
    // vacuously.
    EXPECT_GT(shared, 0);
}

// Side-game lamps need only a 1.15 brightness ratio over the board and a board floor of 12. The
// figures need 1.3 and have no floor.
TEST(FeatureArt, BoardLampsLightUpWhereTheySit) {
    QImage board = Load("frmFeature").convertToFormat(QImage::Format_RGB32);
    for (const Placed& l : kBoardLamps) {
        QImage lit = Load(l.name).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(lit.isNull()) << l.name;
        QImage under = board.copy(QRect(QPoint(l.x, l.y), lit.size()));
        EXPECT_GT(Brightness(lit), Brightness(under) * 1.15) << l.name << " does not light up";
        EXPECT_GT(Brightness(under), 12.0) << l.name << " is invisible when off";
    }
    for (int i = 0; i < 14; ++i) {
        QImage lit = Load(QString("FeatureMan%1").arg(i)).convertToFormat(QImage::Format_RGB32);
        QImage under = board.copy(QRect(QPoint(kManLeft[i], 450), lit.size()));
        EXPECT_GT(Brightness(lit), Brightness(under) * 1.3) << "FeatureMan" << i;
    }
}

// Points inside the areas the game paints itself must be black on the board picture. One point,
// which the comment below gives as the nudge counter's window, must be RGB 170,0,170.
TEST(FeatureArt, GameDrawnAreasOfTheBoardAreBlackOrTheCounterColour) {
    QImage board = Load("frmFeature");
    // Message panel, credit meter and cash meter are drawn by the game over black.
    for (QPoint p : {QPoint(182, 511), QPoint(411, 540), QPoint(444, 520), QPoint(523, 532), QPoint(262, 104),
                     QPoint(341, 116)})
        EXPECT_EQ(QColor(board.pixel(p)), QColor(Qt::black)) << p.x() << "," << p.y();
    // The nudge counter's window is cleared by the game to RGB 170,0,170.
    EXPECT_EQ(QColor(board.pixel(409, 186)), QColor(170, 0, 170));
}

// For each picture and its mask, every mask pixel must be pure black or pure white. Where the mask
// is white, the picture, read as ARGB32, must be fully transparent black (0).
TEST(FeatureArt, MasksAreBlackWhereTheirPictureDrawsAndWhiteElsewhere) {
    const char* pairs[][2] = {{"picStatic", "picStaticMask"}, {"picArrows", "picArrowsMask"},
                              {"picPGScores", "picPGScoresMask"}};
    for (auto& pr : pairs) {
        QImage pic = Load(pr[0]).convertToFormat(QImage::Format_ARGB32);
        QImage mask = Load(pr[1]).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(pic.size(), mask.size()) << pr[0];
        int opaque = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                QRgb m = mask.pixel(x, y);
                ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255)) << pr[1] << " at " << x << "," << y;
                const bool draws = m == qRgb(0, 0, 0);
                // Where the mask lets the ground through, the picture is empty (transparent black).
                if (draws) {
                    ++opaque;
                } else {
                    ASSERT_EQ(pic.pixel(x, y), 0u) << pr[0] << " at " << x << "," << y;
                }
            }
        // At least one twentieth of the area must draw. For picStatic (38x532, 20216 pixels) that
        // means more than 1010 pixels.
        EXPECT_GT(opaque, pic.width() * pic.height() / 20) << pr[0] << " draws almost nothing";
    }
}

// Near the middle of the 98x96 cut-out the picture must be fully transparent. Near the left edge
// it must be opaque and match picBGBall pixel for pixel.
TEST(FeatureArt, TheDiceCutOutIsOpenOnlyInTheBallsWindow) {
    QImage cut = Load("picBGBallMidCut").convertToFormat(QImage::Format_ARGB32);
    QImage ball = Load("picBGBall").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(cut.isNull());
    EXPECT_EQ(qAlpha(cut.pixel(49, 48)), 0);   // the middle of the window
    EXPECT_EQ(qAlpha(cut.pixel(5, 48)), 255);  // the rim
    EXPECT_EQ(cut.pixel(5, 48), ball.pixel(5, 48));
}

// The 38x532 band holds 14 cells of 38 rows each. Cell k must be opaque at (19, 38k+7) and
// transparent at its corner (1, 38k+1). For k 13 that is rows 501 and 495.
TEST(FeatureArt, NumberBandHasFourteenBallsThirtyEightApart) {
    QImage band = Load("picStatic").convertToFormat(QImage::Format_ARGB32);
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(qAlpha(band.pixel(19, 38 * k + 19 - 12)), 255) << "ball " << k;  // inside the ball
        EXPECT_EQ(qAlpha(band.pixel(1, 38 * k + 1)), 0) << "cell " << k << " corner";
    }
}

// The 240x40 strip has 12 columns of 20 pixels. The top 20 rows are the ticked balls, and they
// must be at least 1.3 times as bright as the open balls below them.
TEST(FeatureArt, FixtureStripHasBrightTickedAndDimOpenRows) {
    QImage s = Load("picFixtureBalls").convertToFormat(QImage::Format_RGB32);
    for (int n = 1; n <= 12; ++n) {
        QImage ticked = s.copy(20 * (n - 1), 0, 20, 20), open = s.copy(20 * (n - 1), 20, 20, 20);
        EXPECT_GT(Brightness(ticked), Brightness(open) * 1.3) << "ball " << n;
    }
}

// The two lamp rectangles lie inside the 68x76 panel, at y 21 and y 48. Each lit picture must
// brighten only its own lamp and match the background exactly over the other lamp.
TEST(FeatureArt, PenaltyLampLightsGoalOrMiss) {
    QImage bg = Load("picPGPenaltyBG"), miss = Load("picPGPenaltyMiss"), goal = Load("picPGPenaltyScore");
    QRect goalLamp(6, 21, 56, 24), missLamp(6, 48, 56, 24);
    EXPECT_GT(Brightness(goal.copy(goalLamp)), Brightness(bg.copy(goalLamp)) * 1.4);
    EXPECT_GT(Brightness(miss.copy(missLamp)), Brightness(bg.copy(missLamp)) * 1.4);
    EXPECT_EQ(goal.copy(missLamp), bg.copy(missLamp));
    EXPECT_EQ(miss.copy(goalLamp), bg.copy(goalLamp));
}

// The 42 cells form 7 rows of 6, counted from the bottom, with the direction alternating row by
// row.
TEST(FeatureArt, PitchCellsLightUpOverTheirDimPicture) {
    QImage pitch = Load("picPlayGame").convertToFormat(QImage::Format_RGB32);
    for (int n = 0; n < 42; ++n) {
        // fromBottom is the row counted from the bottom, and k is the position along that row.
        const int fromBottom = n / 6, k = n % 6;
        // Rows 0, 2, 4 and 6 run right to left, and the others left to right. Cell 0 sits at
        // column 5, x 335, y 228, and cell 7 at column 1, x 67, y 190.
        const int col = fromBottom % 2 ? k : 5 - k;
        // Cells are placed 67 pixels and 38 rows apart but are 68x39 in size. Only 66 columns are
        // compared, which at column 5 ends exactly at the panel's right edge (401).
        QRect r(67 * col, 38 * (6 - fromBottom), 66, 39);  // the part of the cell on the panel
        // The lit picture is cropped to the same 66x39 so both sides of the comparison cover the
        // same area.
        QImage lit = Load(QString("PG%1").arg(n)).convertToFormat(QImage::Format_RGB32).copy(0, 0, 66, 39);
        EXPECT_GT(Brightness(lit), Brightness(pitch.copy(r)) * 1.4) << "PG" << n;
    }
}

}  // namespace
