// The real window drawn larger: its size at each zoom, whole zooms as crisp blocks,
// and the pointer mapped back so a click lands on the same control at every size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/QtPlatform.h"

namespace vn::test {
namespace {

// Sets up a 100×50 window with a single-pixel checkerboard picture covering all of it and a 10×10
// label at (60, 20) over it. Every mouse-down is recorded as the name of the control hit and the
// position reported for it.
struct ZoomView : ::testing::Test {
    QtPlatform plat;
    Window w;
    WindowHandlers h;
    std::vector<std::pair<std::string, QPoint>> downs;

    void SetUp() override {
        w.name = "frmZoom";
        w.caption = "Zoom test";
        w.w = 100;
        w.h = 50;
        // A checkerboard of single pixels: any smoothing or misplaced scaling mixes them.
        Control& pic = w.Add("picBoard", ControlKind::Picture, 0, 0, 100, 50, true, true);
        pic.surface = std::make_shared<Surface>(100, 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) pic.surface->Set(x, y, (x + y) % 2 ? 0xFFFF0000u : 0xFF0000FFu);
        w.Add("lblTarget", ControlKind::Label, 60, 20, 10, 10, true, true);
        h.mouseDown = [this](Control* c, MouseButton, int x, int y) {
            // A click that hits no control is recorded with an empty name.
            downs.emplace_back(c ? c->name : std::string(), QPoint(x, y));
        };
        plat.RegisterWindow(w, h);
        plat.ShowWindow(w, true);
    }
    void TearDown() override { plat.UnregisterWindow(w); }

    QWidget* View() {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->windowTitle() == "Zoom test") return t;
        return nullptr;
    }
    // Presses the left button at a point in the view's own coordinates, with the global point
    // found through mapToGlobal. It returns the control of the last recorded press, or "(none)" if
    // nothing has been recorded yet.
    std::string ClickAt(QPointF p) {
        QMouseEvent press(QEvent::MouseButtonPress, p, View()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(View(), &press);
        plat.ProcessEvents();
        return downs.empty() ? "(none)" : downs.back().first;
    }
};

TEST_F(ZoomView, WholeZoomsAreExactMultiplesDrawnAsCrispBlocks) {
    for (Zoom z : {Zoom::X1, Zoom::X2, Zoom::X3}) {
        // For the whole zooms, int(z) is the scale factor 1, 2 or 3.
        const int k = int(z);
        plat.SetZoom(z);
        QWidget* v = View();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->size(), QSize(100 * k, 50 * k)) << k;
        // Converting to RGB32 lets pixels be compared as plain colours, with alpha set aside.
        const QImage img = v->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(img.size(), QSize(100 * k, 50 * k)) << k;
        int mixed = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Each view pixel must show its design pixel (x/k, y/k). For example, with k = 2
                // the view pixel (3, 1) comes from design pixel (1, 0); 1 + 0 is odd, so it must
                // be red.
                const QRgb want = ((x / k) + (y / k)) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
                mixed += img.pixel(x, y) != want;
            }
        EXPECT_EQ(mixed, 0) << "every design pixel is a clean " << k << "x" << k << " block";
    }
}

TEST_F(ZoomView, ClicksLandOnTheSameControlAtEveryZoom) {
    for (Zoom z : {Zoom::X1, Zoom::X2, Zoom::X3, Zoom::Fit}) {
        plat.SetZoom(z);
        // The scale is read back from the real width, so the same checks work for Fit, whose
        // factor need not be a whole number.
        const double s = double(View()->width()) / 100;
        // The target's corners, just inside and just outside, scaled to the view.
        EXPECT_EQ(ClickAt({60 * s + 0.5, 20 * s + 0.5}), "lblTarget") << int(z);
        EXPECT_EQ(downs.back().second, QPoint(0, 0)) << "its top-left pixel, " << int(z);
        EXPECT_EQ(ClickAt({70 * s - 0.5, 30 * s - 0.5}), "lblTarget") << int(z);
        EXPECT_EQ(downs.back().second, QPoint(9, 9)) << "its bottom-right pixel, " << int(z);
        // Half a pixel past the label's right edge and then its left edge, both at mid height
        // (design row 25), must hit the picture underneath.
        EXPECT_EQ(ClickAt({70 * s + 0.5, 25 * s}), "picBoard") << int(z);
        EXPECT_EQ(ClickAt({60 * s - 0.5, 25 * s}), "picBoard") << int(z);
    }
}

TEST_F(ZoomView, FitKeepsTheShapeAndFillsTheScreen) {
    plat.SetZoom(Zoom::Fit);
    const QSize s = View()->size();
    EXPECT_GT(s.width(), 100);
    // The design size is 100 by 50, so the window's width-to-height ratio must stay close to 2.
    EXPECT_NEAR(double(s.width()) / s.height(), 2.0, 0.05) << "the aspect ratio is kept";
    plat.SetZoom(Zoom::X1);
    EXPECT_EQ(View()->size(), QSize(100, 50)) << "and back to the design size";
}

}  // namespace
}  // namespace vn::test
