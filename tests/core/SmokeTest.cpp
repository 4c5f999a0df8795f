/*
 * Checks that Pause advances the virtual clock by at least its argument.
 */
#include "support/Fixture.h"

namespace vn::test {
TEST_F(MachineTest, PauseWaitsOnTheVirtualClock) {
    const int64_t t0 = Tick();
    Pause(1000);
    // GE allows the clock to have run past the 1000 ticks.
    EXPECT_GE(Tick(), t0 + 1000);
}
}  // namespace vn::test
