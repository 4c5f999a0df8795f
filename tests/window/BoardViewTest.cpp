// The feature board as the player sees it: every lit picture sits exactly over the
// lamp it lights on the board, what is shown lies inside the window, the work
// pictures never show, and the instruments the rules draw reach the screen.
#include <QImage>
#include <QString>

#include <cstdlib>
#include <memory>
#include <string>

#include "feature/FeatureBoard.h"
#include "platform/Render.h"
#include "reels/Reels.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

class BoardViewTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        board = std::make_unique<FrmFeature>();
        board->Load();
        board->FormLoad();
        board->LoadSquares();
        board->DrawFixtures();
    }
    void TearDown() override {
        board.reset();
        MachineTest::TearDown();
    }
    static QImage Bitmap(const std::string& name) {
        return QImage(QString(VARNOCK_ASSET_DIR) + "Bitmaps/" + QString::fromStdString(name) + ".png")
            .convertToFormat(QImage::Format_RGB32);
    }
    // Mean difference of `pic` laid on `bg` at (x, y), over the picture's outer ring,
    // where a lit lamp is still the board around it.
    static double RingDiff(const QImage& bg, const QImage& pic, int x, int y) {
        double sum = 0;
        int n = 0;
        for (int py = 0; py < pic.height(); ++py)
            for (int px = 0; px < pic.width(); ++px) {
                if (px != 0 && py != 0 && px != pic.width() - 1 && py != pic.height() - 1) continue;
                const QRgb a = pic.pixel(px, py);
                const QRgb b = bg.pixel(x + px, y + py);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                ++n;
            }
        return sum / n;
    }
    std::unique_ptr<FrmFeature> board;
};

}  // namespace

// Each lit square and the lit cup panel is laid where its lamp is drawn on the board:
// its edge matches the board there, and matches worse one step off. (A team figure's
// lamp fills its whole picture, so only its size can be checked this way.)
TEST_F(BoardViewTest, LitPicturesSitOverTheirLamps) {
    const QImage bg = Bitmap("frmFeature");
    ASSERT_FALSE(bg.isNull());
    auto check = [&](const Control& c, bool ring) {
        const QImage pic = Bitmap(c.picture);
        ASSERT_FALSE(pic.isNull()) << c.picture;
        EXPECT_EQ(pic.size(), QSize(c.w, c.h)) << c.name;
        if (!ring) return;
        const double here = RingDiff(bg, pic, c.x, c.y);
        for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}})
            EXPECT_LT(here, RingDiff(bg, pic, c.x + dx, c.y + dy)) << c.name << " off by " << dx << "," << dy;
    };
    for (int i = 0; i < kSquares; ++i) check(board->picSquare[i], true);
    for (int i = 0; i < kTeam; ++i) check(board->imgMan[i], false);
    check(board->picFixture[0], true);
}

// Training's and the panel gambles' lamps light up where they sit: each is brighter
// than what lies under it when it is dark (the board, or for a light its panel),
// and all of them lie inside the window.
TEST_F(BoardViewTest, SideGameLampsLightUpInsideTheWindow) {
    const QImage bg = Bitmap("frmFeature");
    auto brightness = [](const QImage& img) {
        double sum = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
        return sum / (img.width() * img.height());
    };
    for (ControlArray* a : {&board->picShoot, &board->picGoal, &board->picMemo, &board->picTransfer,
                            &board->picSponsors})
        for (int i = 0; i < a->Count(); ++i) (*a)[i].visible = true;
    board->picPenalties->visible = true;
    int lamps = 0;
    for (const Control& c : board->controls) {
        const std::string& p = c.picture;
        if (p.rfind("picShoot", 0) != 0 && p.rfind("picGoal", 0) != 0 && p.rfind("picMemo", 0) != 0 &&
            p.rfind("picTransfer", 0) != 0 && p.rfind("picSponsors", 0) != 0 && p != "picPenalties")
            continue;
        ++lamps;
        ASSERT_TRUE(board->Shown(c)) << c.name;
        int x, y;
        board->AbsPos(c, x, y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x + c.w <= board->w && y + c.h <= board->h) << c.name;
        const QImage pic = Bitmap(p);
        ASSERT_EQ(pic.size(), QSize(c.w, c.h)) << c.name;
        const QImage under = c.parent < 0 ? bg.copy(x, y, c.w, c.h)
                                          : Bitmap(board->controls[size_t(c.parent)].picture).copy(c.x, c.y, c.w, c.h);
        EXPECT_GT(brightness(pic), brightness(under) * 1.1) << c.name << " does not light up";
    }
    EXPECT_EQ(lamps, 6 + 1 + 7 + 4 + 4 + 6);
}

// With every lamp, figure and fixture showing, all of it lies inside the window, and
// no work picture is ever among it.
TEST_F(BoardViewTest, ShownControlsLieInsideAndWorkPicturesNeverShow) {
    for (int i = 0; i < kSquares; ++i) board->picSquare[i].visible = true;
    for (int i = 0; i < kTeam; ++i) board->imgMan[i].visible = true;
    board->picFixture[0].visible = true;
    for (const Control& c : board->controls) {
        if (!board->Shown(c)) continue;
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.w <= board->w && c.y + c.h <= board->h)
            << c.name << " shows at " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    for (const char* work : {"picStatic", "picStaticMask", "picBGBall", "picBGBallMidCut", "picArrows",
                             "picFixtureBalls", "pic7SegG"})
        EXPECT_FALSE(board->Shown((*board)[work])) << work;
}

// A rolled value shows in the dice ball's window: the rendered ball after a roll of 7
// differs from the one after a roll of 3, and the pot's meter shows its pence.
TEST_F(BoardViewTest, TheDiceAndThePotReachTheScreen) {
    ASSERT_TRUE(Run([&] { board->RollDice(false, 3); }));
    const QImage three = RenderWindow(plat, *board).copy(110, 272, 98, 96);
    ASSERT_TRUE(Run([&] { board->RollDice(false, 7); }));
    const QImage seven = RenderWindow(plat, *board).copy(110, 272, 98, 96);
    EXPECT_NE(three, seven);
    const QImage emptyPot = RenderWindow(plat, *board).copy(262, 104, 80, 13);
    ASSERT_TRUE(Run([&] { board->DisplayFeatureCash(120, false); }));
    const QImage pot = RenderWindow(plat, *board).copy(262, 104, 80, 13);
    EXPECT_NE(emptyPot, pot);
}

}  // namespace vn::test
