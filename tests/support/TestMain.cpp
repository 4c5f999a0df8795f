// Test entry for the rules on the headless platform: no toolkit, no display, no
// audio device; just every GoogleTest case.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
