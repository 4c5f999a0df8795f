// The generated bitmaps: every picture the base window asks for by name exists,
// with the size its control or panel needs, and message frames stop exactly where
// the message player expects them to.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QString BitmapPath(const QString& name) { return QString(VARNOCK_ASSET_DIR) + "Bitmaps/" + name + ".png"; }

QImage Load(const QString& name) { return QImage(BitmapPath(name)); }

bool Exists(const QString& name) { return !QImage(BitmapPath(name)).isNull(); }

struct Sized {
    const char* name;
    int w, h;
};

// Lamps and panels of the base window, each the size of its control.
const Sized kControls[] = {
    {"frmFruit", 536, 377},       {"imgStart", 71, 29},         {"imgCollect", 67, 29},
    {"imgCancel", 72, 31},        {"imgNudgeButton0", 69, 32},  {"imgNudgeButton1", 63, 29},
    {"imgNudgeButton2", 64, 29},  {"imgNudge0", 60, 18},        {"imgNudge1", 37, 49},
    {"imgNudge2", 45, 50},        {"imgNudge3", 46, 50},        {"imgNudge4", 45, 50},
    {"imgLitWin10", 89, 14},      {"imgLitWin9", 89, 15},       {"imgLitWin8", 89, 15},
    {"imgLitWin7", 89, 16},       {"imgLitWin6", 89, 15},       {"imgLitWin5", 89, 15},
    {"imgLitWin4", 89, 15},       {"imgLitWin3", 84, 15},       {"imgLitWin2", 84, 15},
    {"imgLitWin1", 84, 15},       {"imgLitWin0", 96, 14},       {"imgLose", 19, 8},
    {"imgMan0", 11, 27},          {"imgMan1", 11, 27},          {"imgMan2", 11, 27},
    {"imgMan3", 11, 27},          {"imgMan4", 11, 27},          {"imgMan5", 11, 27},
    {"imgMan6", 39, 27},          {"imgMan7", 11, 27},          {"imgMan8", 11, 27},
    {"imgMan9", 11, 27},          {"imgMan10", 11, 27},         {"imgMan11", 11, 27},
    {"imgMan12", 11, 27},         {"imgMan13", 11, 27},         {"imgFeatureHold", 55, 17},
    {"imgInsertCoins", 33, 36},   {"imgLogo", 120, 40},         {"picAbout", 528, 350},
    {"imgBack", 100, 32},         {"picSave", 460, 150},        {"imgSaveOkDim", 35, 24},
    {"imgSaveOkLit", 35, 24},     {"imgSaveBack", 69, 21},      {"picDigitsG", 117, 13},
    {"picReel0", 55, 144},        {"picReel1", 55, 144},        {"picReel2", 55, 144},
    {"imgReelShade", 55, 144},
};

// Where each lamp sits on the cabinet, to compare it with the unlit artwork.
struct Placed {
    const char* name;
    int x, y;
};
const Placed kLampPlaces[] = {
    {"imgStart", 434, 289},        {"imgCollect", 360, 289},      {"imgCancel", 21, 287},
    {"imgNudgeButton0", 129, 288}, {"imgNudgeButton1", 208, 289}, {"imgNudgeButton2", 285, 289},
    {"imgNudge0", 50, 243},        {"imgNudge1", 82, 192},        {"imgNudge2", 37, 169},
    {"imgNudge3", 83, 139},        {"imgNudge4", 39, 115},        {"imgLitWin10", 398, 105},
    {"imgLitWin9", 398, 118},      {"imgLitWin8", 398, 132},      {"imgLitWin7", 398, 146},
    {"imgLitWin6", 398, 160},      {"imgLitWin5", 398, 174},      {"imgLitWin4", 398, 188},
    {"imgLitWin3", 398, 203},      {"imgLitWin2", 398, 217},      {"imgLitWin1", 398, 231},
    {"imgLitWin0", 398, 247},      {"imgLose", 409, 263},         {"imgMan0", 94, 8},
    {"imgMan1", 118, 8},           {"imgMan2", 142, 8},           {"imgMan3", 165, 8},
    {"imgMan4", 189, 8},           {"imgMan5", 213, 8},           {"imgMan6", 227, 8},
    {"imgMan7", 268, 8},           {"imgMan8", 292, 8},           {"imgMan9", 317, 8},
    {"imgMan10", 342, 8},          {"imgMan11", 366, 8},          {"imgMan12", 391, 8},
    {"imgMan13", 416, 8},          {"imgFeatureHold", 436, 13},   {"imgInsertCoins", 477, 48},
    {"imgLogo", 15, 44},
};

// Base-window messages and their exact frame counts.
const Sized kMessages[] = {
    {"SPINREELS", 3, 0},    {"NUDGENOW", 2, 0},     {"WINNER", 2, 0},      {"SPINNING", 3, 0},
    {"HOLDSPIN", 2, 0},     {"BONUS", 7, 0},        {"FEATURE", 18, 0},    {"2XBONUS", 17, 0},
    {"3XBONUS", 17, 0},     {"JUMPDOWN", 4, 0},     {"FLASH", 8, 0},       {"STOPWIN", 4, 0},
    {"RANDOMWIN", 11, 0},   {"SKILLSIGNING", 19, 0}, {"AUTONUDGE", 1, 0},  {"GAMBLE", 2, 0},
    {"LOSE", 11, 0},        {"BONUSSIGNING", 12, 0}, {"PICKREEL", 7, 0},   {"STOPREEL", 7, 0},
    {"CHOOSETEAM", 7, 0},   {"REELSTEPPER", 31, 0}, {"TEAMSWAPWIN", 8, 0}, {"SECRET", 9, 0},
    {"WINSHOTS", 21, 0},    {"SKILLWIN", 18, 0},    {"TRYAGAIN", 2, 0},    {"SKILLNUDGE", 10, 0},
    {"GAMBLENUDGE", 2, 0},
};

// Feature-board messages (all play once); SHOOTING has no frames at all.
const Sized kFeatureMessages[] = {
    {"MOVEON", 1, 0},       {"ROLLING", 1, 0},        {"STOPASQUARE", 9, 0},  {"NOMONEY", 1, 0},
    {"REPEATAWARDED", 2, 0}, {"SACKED", 1, 0},        {"SELLPLAYERS", 20, 0}, {"CONTRACTEXTENDED", 1, 0},
    {"SPONSORS", 17, 0},    {"MEMO", 6, 0},           {"TRANSFERS", 10, 0},   {"RELEGATED", 5, 0},
    {"CONTRACTOVER", 1, 0}, {"PLAYGAME", 17, 0},      {"TRAINING", 16, 0},    {"PENALTIES", 1, 0},
    {"SHOOTING", 0, 0},     {"MISS", 15, 0},          {"BONUS", 7, 0},        {"NOTENOUGHPLAYERS", 1, 0},
    {"NONUDGEWIN", 1, 0},   {"20P", 1, 0},            {"40P", 1, 0},          {"80P", 1, 0},
    {"120P", 1, 0},         {"180P", 1, 0},           {"200P", 1, 0},         {"240P", 1, 0},
    {"300P", 1, 0},         {"400P", 1, 0},           {"800P", 1, 0},         {"COLLECTCASH", 1, 0},
    {"TAKENUDGES", 1, 0},   {"COLLECTFEATURE", 4, 0}, {"OR", 1, 0},           {"PLAYCUPGAME", 17, 0},
};

// Single pictures the bonus picks and the repeat chance put on the panel.
const char* kStills[] = {"BONUSSIGNING", "RANDOMSIGNING", "FREESPIN", "RESPIN", "NUDGES",
                         "RANDOMWIN1",   "FEATURE1",      "STOPWIN1", "SKILLSIGNING1", "PICKREEL1",
                         "STOPREEL1",    "CHOOSETEAM1",   "REELSTEPPER1", "TEAMSWAPWIN1",
                         "REPEAT1",      "REPEAT2",       "REPEATNO", "REPEATYES"};

int LitDots(const QImage& frame) {
    int n = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            if (qRed(frame.pixel(x, y)) > 128) ++n;
    return n;
}

TEST(ArtBitmaps, EveryControlPictureHasItsControlsSize) {
    for (const Sized& c : kControls) {
        QImage img = Load(c.name);
        ASSERT_FALSE(img.isNull()) << c.name << " is missing";
        EXPECT_EQ(img.width(), c.w) << c.name;
        EXPECT_EQ(img.height(), c.h) << c.name;
    }
}

TEST(ArtBitmaps, BaseMessagesHaveExactlyTheirFramesAt230x30) {
    // The player stops at the first missing number, so frame n+1 must be absent.
    for (const Sized& m : kMessages) {
        for (int f = 1; f <= m.w; ++f) {
            QString name = QString("%1%2").arg(m.name).arg(f);
            QImage img = Load(name);
            ASSERT_FALSE(img.isNull()) << qPrintable(name) << " is missing";
            EXPECT_EQ(img.size(), QSize(230, 30)) << qPrintable(name);
        }
        EXPECT_FALSE(Exists(QString("%1%2").arg(m.name).arg(m.w + 1))) << m.name << " has a frame too many";
    }
}

TEST(ArtBitmaps, FeatureMessagesHaveExactlyTheirFrames) {
    for (const Sized& m : kFeatureMessages) {
        for (int f = 1; f <= m.w; ++f) {
            QString name = QString("%1%2").arg(m.name).arg(f);
            QImage img = Load(name);
            ASSERT_FALSE(img.isNull()) << qPrintable(name) << " is missing";
            // The one narrower picture of the board's panel.
            QSize want = name == "REPEATAWARDED2" ? QSize(200, 30) : QSize(230, 30);
            EXPECT_EQ(img.size(), want) << qPrintable(name);
        }
        EXPECT_FALSE(Exists(QString("%1%2").arg(m.name).arg(m.w + 1))) << m.name << " has a frame too many";
    }
}

TEST(ArtBitmaps, StillPicturesOfTheBonusPicksAndRepeatExistAndShowSomething) {
    for (const char* name : kStills) {
        QImage img = Load(name);
        ASSERT_FALSE(img.isNull()) << name << " is missing";
        EXPECT_EQ(img.size(), QSize(230, 30)) << name;
        EXPECT_GT(LitDots(img), 40) << name << " looks blank";
    }
}

TEST(ArtBitmaps, FrameOneOfEveryMessageShowsWords) {
    // Frame 1 is also used as a still, so it is never a blank or half-drawn frame.
    for (const Sized& m : kMessages) {
        QImage img = Load(QString(m.name) + "1");
        ASSERT_FALSE(img.isNull()) << m.name;
        int lit = LitDots(img);
        EXPECT_GT(lit, 60) << m.name;
        EXPECT_LT(lit, 115 * 15 / 2) << m.name << " frame 1 is mostly lit (inverted?)";
    }
}

TEST(ArtBitmaps, ReelSymbolsAreAllThereOnWhite) {
    for (int n = 1; n <= 72; ++n) {
        QImage img = Load(QString("Fruit%1").arg(n));
        ASSERT_FALSE(img.isNull()) << "Fruit" << n;
        EXPECT_EQ(img.size(), QSize(48, 48)) << "Fruit" << n;
        // The bands are white, so the symbol's corners are too (the top-left one is
        // never covered by a mark).
        EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::white)) << "Fruit" << n;
    }
    EXPECT_FALSE(Exists("Fruit73"));
    EXPECT_FALSE(Exists("Fruit0"));
}

TEST(ArtBitmaps, MarkedSymbolsDifferFromThePlainFruit) {
    for (int set : {1, 37})
        for (int fruit = 0; fruit < 9; ++fruit) {
            QImage plain = Load(QString("Fruit%1").arg(set + fruit));
            for (int mark = 1; mark < 4; ++mark) {
                QImage marked = Load(QString("Fruit%1").arg(set + fruit + 9 * mark));
                EXPECT_NE(plain, marked) << "picture " << set + fruit + 9 * mark;
            }
        }
}

TEST(ArtBitmaps, ReelStartPicturesShowTheFirstThreeStripRows) {
    // Reel 0 starts Orange-ball, Cherry, Seven-man: symbol pictures 22, 1 and 18.
    const int first[3][3] = {{22, 1, 18}, {24, 9, 13}, {7, 10, 8}};
    for (int r = 0; r < 3; ++r) {
        QImage reel = Load(QString("picReel%1").arg(r));
        ASSERT_FALSE(reel.isNull());
        for (int row = 0; row < 3; ++row) {
            QImage sym = Load(QString("Fruit%1").arg(first[r][row]));
            EXPECT_EQ(reel.copy(2, 48 * row, 48, 48).convertToFormat(QImage::Format_RGB32),
                      sym.convertToFormat(QImage::Format_RGB32))
                << "reel " << r << " row " << row;
        }
    }
}

TEST(ArtBitmaps, ReelShadeDarkensTheDrumEdgesAndLightsTheWinLine) {
    // Laid over the reel windows: see-through glass with the drum's shadows, so it
    // must carry alpha, darken towards the top and bottom and stay clear on the line.
    QImage shade = Load("imgReelShade");
    ASSERT_FALSE(shade.isNull());
    ASSERT_TRUE(shade.hasAlphaChannel());
    shade = shade.convertToFormat(QImage::Format_ARGB32);
    const int cx = shade.width() / 2, line = shade.height() / 2;
    // How light the white band looks through the glass at row y.
    auto overWhite = [&](int y) {
        const QRgb c = shade.pixel(cx, y);
        const double a = qAlpha(c) / 255.0;
        return qGray(c) * a + 255.0 * (1.0 - a);
    };
    EXPECT_LT(overWhite(0), 140);
    EXPECT_LT(overWhite(shade.height() - 1), 140);
    // Darkening steadily from the line to either edge, much the same above and below.
    for (int d = 12; d + 12 < line; d += 12) {
        EXPECT_GT(overWhite(line - d), overWhite(line - d - 12)) << d;
        EXPECT_GT(overWhite(line + d), overWhite(line + d + 12)) << d;
        EXPECT_NEAR(overWhite(line - d), overWhite(line + d - 1), 12) << d;
    }
    // On the line: a faint light, never a shadow.
    const QRgb mid = shade.pixel(cx, line);
    EXPECT_GT(qAlpha(mid), 0);
    EXPECT_LT(qAlpha(mid), 70);
    EXPECT_GT(qGray(mid), 200);
    // Over the white band the middle row stays white and the symbols read through
    // the shadows: nowhere is the glass near opaque.
    for (int y = 0; y < shade.height(); ++y)
        for (int x = 0; x < shade.width(); ++x) ASSERT_LT(qAlpha(shade.pixel(x, y)), 215) << x << "," << y;
}

TEST(ArtBitmaps, FootballerOnTheReelsWearsTheTrailsKit) {
    // One team: the little player of every man symbol (both sets) wears the captain's
    // shirt, shorts and socks, and the other trail figures the same colours under
    // their lamp's glow.
    const QImage captain = Load("imgMan6");
    ASSERT_FALSE(captain.isNull());
    const QColor shirt = captain.pixelColor(19, 10), shorts = captain.pixelColor(19, 16),
                 socks = captain.pixelColor(17, 20);
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    for (int set : {1, 37})
        for (int fruit = 0; fruit < 9; ++fruit) {
            const int n = set + 9 + fruit;
            const QImage sym = Load(QString("Fruit%1").arg(n));
            ASSERT_FALSE(sym.isNull()) << n;
            EXPECT_TRUE(near(sym.pixelColor(40, 34), shirt)) << "shirt of Fruit" << n;
            EXPECT_TRUE(near(sym.pixelColor(40, 38), shorts)) << "shorts of Fruit" << n;
            EXPECT_TRUE(near(sym.pixelColor(38, 42), socks)) << "socks of Fruit" << n;
        }
    auto sameHue = [](const QColor& a, const QColor& b) {
        const int d = std::abs(a.hsvHue() - b.hsvHue());
        return std::min(d, 360 - d) <= 12;
    };
    for (int i = 0; i < 14; ++i) {
        if (i == 6) continue;
        const QImage man = Load(QString("imgMan%1").arg(i));
        ASSERT_FALSE(man.isNull()) << i;
        EXPECT_TRUE(sameHue(man.pixelColor(5, 10), shirt)) << "shirt of imgMan" << i;
        EXPECT_GT(man.pixelColor(5, 16).lightness(), 230) << "shorts of imgMan" << i;
        EXPECT_TRUE(sameHue(man.pixelColor(3, 20), socks)) << "socks of imgMan" << i;
    }
}

TEST(ArtBitmaps, LampOverlaysAreBrighterThanTheCabinetUnderThem) {
    QImage cab = Load("frmFruit").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(cab.isNull());
    auto brightness = [](const QImage& img) {
        double sum = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
        return sum / (img.width() * img.height());
    };
    for (const Placed& l : kLampPlaces) {
        QImage lit = Load(l.name).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(lit.isNull()) << l.name;
        QImage under = cab.copy(l.x, l.y, lit.width(), lit.height());
        EXPECT_GT(brightness(lit), brightness(under) * 1.3) << l.name << " does not light up";
        // Unlit lamps stay visible: the cabinet is not black where a lamp sits.
        EXPECT_GT(brightness(under), 12.0) << l.name << " is invisible when off";
    }
}

TEST(ArtBitmaps, WhereTwoLampsOverlapBothShowTheCabinetUnlit) {
    // Lamp rectangles touch on the ladders. Whatever mix of lamps is lit, the shared
    // pixels must look the same, so neither lamp may draw into them.
    QImage cab = Load("frmFruit").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(cab.isNull());
    int overlaps = 0;
    for (const Placed& a : kLampPlaces)
        for (const Placed& b : kLampPlaces) {
            if (&a == &b) continue;
            QImage ia = Load(a.name).convertToFormat(QImage::Format_RGB32);
            QImage ib = Load(b.name).convertToFormat(QImage::Format_RGB32);
            QRect ra(a.x, a.y, ia.width(), ia.height()), rb(b.x, b.y, ib.width(), ib.height());
            QRect both = ra.intersected(rb);
            if (both.isEmpty()) continue;
            ++overlaps;
            for (int y = both.top(); y <= both.bottom(); ++y)
                for (int x = both.left(); x <= both.right(); ++x)
                    ASSERT_EQ(ia.pixel(x - a.x, y - a.y), cab.pixel(x, y))
                        << a.name << " draws into " << b.name << " at " << x << "," << y;
        }
    EXPECT_GT(overlaps, 0);  // the ladders do overlap, so this looked at something
}

TEST(ArtBitmaps, GameDrawnAreasOfTheCabinetStayDark) {
    // The message panel and the credit meter are drawn by the game over black.
    QImage cab = Load("frmFruit");
    for (QPoint p : {QPoint(144, 51), QPoint(373, 80), QPoint(259, 66), QPoint(382, 59), QPoint(461, 71)})
        EXPECT_EQ(QColor(cab.pixel(p)), QColor(Qt::black)) << p.x() << "," << p.y();
}

TEST(ArtBitmaps, DigitStripIsRedOnPureBlack) {
    // Meter glyphs are ORed together, so the ground must be exactly black.
    QImage d = Load("picDigitsG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(d.isNull());
    int red = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            QRgb c = d.pixel(x, y);
            if (c == qRgb(0, 0, 0)) continue;
            EXPECT_GT(qRed(c), qGreen(c)) << x << "," << y;
            EXPECT_GT(qRed(c), qBlue(c)) << x << "," << y;
            if (qRed(c) > 200) ++red;
        }
    EXPECT_GT(red, 100);
}

}  // namespace
