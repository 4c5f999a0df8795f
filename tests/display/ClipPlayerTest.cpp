// The attract clip over the message panel.
#include <set>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "display/ClipPlayer.h"
#include "support/Fixture.h"

namespace vn::test {

TEST_F(MachineTest, AMissingClipCannotPlayAndIsHarmless) {
    EXPECT_FALSE(ClipOpen("/nonexistent/VN.avi"));
    EXPECT_FALSE(ClipPlay());
    EXPECT_FALSE(ClipRunning());
}

TEST_F(MachineTest, TheClipPlaysItsFramesOnThePanelUntilStopped) {
    M().gameHooks.attractClipOpen();
    ASSERT_TRUE(M().gameHooks.attractClipPlay()) << "the generated clip should open";
    const Surface& panel = *fruit->ccrpAnimation1->surface;
    EXPECT_EQ(panel.w, 230);
    EXPECT_EQ(panel.h, 30);
    std::set<uint64_t> looks;
    auto hash = [&] {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t px : panel.Pixels()) h = (h ^ px) * 1099511628211ull;
        return h;
    };
    for (int i = 0; i < 10; ++i) {
        looks.insert(hash());
        TimedWait(100);
    }
    EXPECT_GT(looks.size(), 3u) << "the clip animates";
    plat.msgAnswers = {MsgResult::Ok};
    Mod().SoundOn = false;
    plat.DeliverClose(*fruit, true);
    EXPECT_FALSE(ClipRunning()) << "quitting stops the clip";
}

// The attract clip runs on with nobody looking without copying a frame; a look shows
// the frame of that moment, and opening another clip leaves the panel's frame alone.
TEST_F(MachineTest, TheClipPanelIsComposedOnlyWhenLookedAt) {
    M().gameHooks.attractClipOpen();
    ASSERT_TRUE(M().gameHooks.attractClipPlay());
    const Surface& panel = *fruit->ccrpAnimation1->surface;
    ASSERT_TRUE(Run([] { TimedWait(1000); }));
    EXPECT_EQ(panel.Compositions(), 0u);
    const std::vector<uint32_t> seen = panel.Pixels();
    EXPECT_EQ(panel.Compositions(), 1u);
    EXPECT_NE(seen, std::vector<uint32_t>(seen.size(), 0xFF000000u)) << "a frame, not a black panel";
    ASSERT_TRUE(Run([] { TimedWait(300); }));
    // Opening another clip (here one that is missing) stops this one: the panel keeps
    // the frame it was showing, though nobody had looked at it yet.
    ASSERT_EQ(panel.Compositions(), 1u);
    EXPECT_FALSE(ClipOpen("/nonexistent/VN.avi"));
    const std::vector<uint32_t> kept = panel.Pixels();
    EXPECT_NE(kept, std::vector<uint32_t>(kept.size(), 0xFF000000u));
}

}  // namespace vn::test
