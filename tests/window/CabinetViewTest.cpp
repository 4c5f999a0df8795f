// The base window as the player sees it: what lies inside the cabinet is shown,
// work pictures never are, and the drum shading over the reels is laid on top of
// them without changing the reels or catching their clicks.
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "platform/Render.h"
#include "reels/Reels.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

class CabinetViewTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        for (int i = 0; i < 3; ++i) DrawReel(i);
    }
    // Every shown control the renderer draws lies wholly inside the window.
    void ExpectShownControlsInside(const char* when) {
        for (const Control& c : fruit->controls) {
            if (!fruit->Shown(c)) continue;
            if (c.kind == ControlKind::Check || c.kind == ControlKind::Button) continue;  // never drawn
            int x, y;
            fruit->AbsPos(c, x, y);
            EXPECT_TRUE(x >= 0 && y >= 0 && x + c.w <= fruit->w && y + c.h <= fruit->h)
                << c.name << " shows at " << x << "," << y << " " << c.w << "x" << c.h << " " << when;
        }
    }
    QImage Background() const {
        return QImage(QString(VARNOCK_ASSET_DIR) + "Bitmaps/frmFruit.png").convertToFormat(QImage::Format_RGB32);
    }
};

int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

}  // namespace

TEST_F(CabinetViewTest, WorkPicturesAreNeverShown) {
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fruit->Shown(fruit->picStatic[i])) << "band " << i;
    ExpectShownControlsInside("at start");
    // The developer button moves the bands into the window's height: still unseen.
    fruit->onClick["cmdTopBottom"]();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fruit->Shown(fruit->picStatic[i])) << "band " << i << " moved";
    ExpectShownControlsInside("with the bands moved");
}

TEST_F(CabinetViewTest, RightEdgeShowsTheCabinetArtwork) {
    // Nothing of the machine lies over the trim at the right edge: the rendered
    // window there is the cabinet picture itself, not a white band.
    const QImage bg = Background();
    ASSERT_FALSE(bg.isNull());
    const QImage shot = RenderWindow(plat, *fruit).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(536, 377));
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 520; x < shot.width(); ++x)
            ASSERT_EQ(shot.pixel(x, y), bg.pixel(x, y)) << x << "," << y;
}

TEST_F(CabinetViewTest, DrumShadingLiesOverEachReelWindowAndPassesClicksThrough) {
    for (int i = 0; i < 3; ++i) {
        const Control& reel = fruit->picReel[i];
        Control* shade = fruit->Find("imgReelShade(" + std::to_string(i) + ")");
        ASSERT_NE(shade, nullptr) << i;
        EXPECT_EQ(shade->picture, "imgReelShade");
        EXPECT_EQ(std::make_tuple(shade->x, shade->y, shade->w, shade->h),
                  std::make_tuple(reel.x, reel.y, reel.w, reel.h))
            << i;
        EXPECT_GT(fruit->IndexOf(*shade), fruit->IndexOf(reel)) << "shading must lie above reel " << i;
        EXPECT_TRUE(fruit->Shown(*shade));
        EXPECT_FALSE(shade->enabled);
        // Every point of the window still reaches the reel, as a click or a right-click.
        for (int y = reel.y; y < reel.y + reel.h; y += 13)
            for (int x = reel.x; x < reel.x + reel.w; x += 9)
                ASSERT_EQ(fruit->HitTest(x, y), &fruit->picReel[i]) << "reel " << i << " at " << x << "," << y;
    }
}

TEST_F(CabinetViewTest, DrumShadingIsBlendedOverTheReelsWithItsAlpha) {
    // Read the shading straight from its file, premultiplied here, and blend it over
    // each reel window's own pixels: the rendered window must match that closely.
    QImage shade(QString(VARNOCK_ASSET_DIR) + "Bitmaps/imgReelShade.png");
    ASSERT_FALSE(shade.isNull());
    ASSERT_TRUE(shade.hasAlphaChannel());
    shade = shade.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage shot = RenderWindow(plat, *fruit).convertToFormat(QImage::Format_RGB32);
    const Surface before = *fruit->picReel[1].surface;
    for (int i = 0; i < 3; ++i) {
        const Control& reel = fruit->picReel[i];
        const Surface& s = *reel.surface;
        int worst = 0;
        for (int y = 0; y < reel.h; ++y)
            for (int x = 0; x < reel.w; ++x) {
                const uint32_t under = s.At(x, y), over = shade.pixel(x, y), got = shot.pixel(reel.x + x, reel.y + y);
                const int a = Channel(over, 24);
                for (int sh : {16, 8, 0}) {
                    const int want = Channel(over, sh) + Channel(under, sh) * (255 - a) / 255;
                    worst = std::max(worst, std::abs(Channel(got, sh) - want));
                }
            }
        EXPECT_LE(worst, 2) << "reel " << i;
    }
    // The shading is only drawn: the reel's own picture is untouched.
    EXPECT_EQ(fruit->picReel[1].surface->Pixels(), before.Pixels());
}

TEST_F(CabinetViewTest, DrumIsDarkerAtTheEdgesThanOnTheWinLine) {
    const QImage shot = RenderWindow(plat, *fruit).convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        const Control& reel = fruit->picReel[i];
        const Surface& s = *reel.surface;
        // Compare the rendered light with the reel's own light, row by row, over the
        // white of the band (a symbol's left margin column).
        auto ratio = [&](int y) {
            double got = 0, own = 0;
            for (int x = 4; x < 8; ++x) {
                got += qGray(shot.pixel(reel.x + x, reel.y + y));
                own += qGray(s.At(x, y));
            }
            return own > 0 ? got / own : 1.0;
        };
        EXPECT_LT(ratio(1), 0.6) << "top of reel " << i;
        EXPECT_LT(ratio(reel.h - 2), 0.6) << "bottom of reel " << i;
        EXPECT_GT(ratio(reel.h / 2), 0.97) << "win line of reel " << i;
    }
}

}  // namespace vn::test
