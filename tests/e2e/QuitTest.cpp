// Quitting in the middle of a game: the close box confirmed with OK while the reels
// spin, while a win is gambled and while nudges are gambled. The program ends at once
// on the virtual clock, RunProgram returns 0 and nothing escapes it.
#include <cstdlib>
#include <functional>
#include <string>

#include "core/Machine.h"
#include "display/Messages.h"
#include "support/Fixture.h"

namespace vn::test {
namespace {

struct QuitCase {
    const char* name;
    std::function<void(FrmFruit&)> beforeStart;  // sets up the game Start will play
    std::function<bool()> quitNow;               // the moment to close the window
};

int Count(const HeadlessPlatform& plat, const std::string& name) {
    int n = 0;
    for (const auto& s : plat.sounds) n += s.name == name;
    return n;
}

class QuitInTheMiddle : public testing::TestWithParam<QuitCase> {};

TEST_P(QuitInTheMiddle, EndsTheProgramAtOnce) {
    const QuitCase& c = GetParam();
    setenv("VARNOCK_SEED", "11", 1);
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = NewMachine(plat);
    FrmFruit& f = *machine->fruit;
    InstallMachine();

    bool started = false, closed = false;
    int64_t tClose = -1;
    plat.When([&] { return f.lblInsertCoins->enabled && f.lblInsertCoins->visible && Mod().Credit <= 0; },
              [&] { plat.DeliverDown(f, "lblInsertCoins", MouseButton::Left); });
    plat.When([&] { return Mod().Credit == 200 && f.lblStart->enabled && !f.GameBusy && f.tmrFlashButtons.tag != "1"; },
              [&] {
                  c.beforeStart(f);
                  started = true;
                  plat.DeliverKey(f, key::Space);
              });
    plat.When([&] { return started && c.quitNow(); }, [&] {
        closed = true;
        tClose = plat.Tick();
        plat.msgAnswers = {MsgResult::Ok};
        plat.CloseBox(f);
    });
    plat.StopAt(30 * 60 * 1000);

    int rc = -1;
    try {
        rc = RunProgram(plat, "");
    } catch (const HeadlessStop& e) {
        ADD_FAILURE() << "the program did not end: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "an exception escaped RunProgram";
    }
    unsetenv("VARNOCK_SEED");

    ASSERT_TRUE(closed);
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(plat.messageBoxes.empty());
    EXPECT_EQ(plat.messageBoxes.back().text, "Ok to Quit?");
    // Past the close only the quit's own sounds, and no longer than its last one lasts.
    const int64_t isNow = plat.SoundDuration(std::string(VARNOCK_ASSET_DIR) + "Sounds/IsNow.wav");
    EXPECT_GT(isNow, 0);
    EXPECT_LE(plat.Tick() - tClose, isNow + 50);
    for (const auto& s : plat.sounds) {
        if (s.t > tClose) {
            EXPECT_TRUE(s.name == "Over" || s.name == "IsNow") << s.name << " at " << s.t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuitInTheMiddle,
    testing::Values(
        QuitCase{"DuringASpin", [](FrmFruit& f) { f.ReelTarget = {5, 0, 3}; },
                 [] { return Mod().MessageCode == msg::Spinning; }},
        // Three Cherries: the 20p win is offered for gambling.
        QuitCase{"DuringAWinGamble", [](FrmFruit& f) { f.ReelTarget = {0, 2, 8}; },
                 [] { return Count(static_cast<HeadlessPlatform&>(*CurrentPlatform()), "Gamble") > 0 &&
                             Mod().Nudges == 0; }},
        // A losing line, then nudges on offer (r <= 0.1): two nudges, gambled (Int(r x 10) = 1).
        QuitCase{"DuringANudgeGamble",
                 [](FrmFruit& f) {
                     f.ReelTarget = {5, 0, 3};
                     rnd::Force({3.0 / 24, 0.0 / 24, 5.0 / 24, 0.9, 0.5, 0.05, 0.4, 0.0, 0.15});
                 },
                 [] { return Count(static_cast<HeadlessPlatform&>(*CurrentPlatform()), "Gamble") > 0 &&
                             Mod().Nudges > 0; }}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vn::test
