// Entry of the tests that need the real toolkit (real windows, assets read with Qt
// and SDL): a QApplication on the offscreen platform (fonts and images need one),
// SDL's dummy audio driver, then every GoogleTest case.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
