// The pump's shortcuts give the answers the long way would: the next timer deadline
// follows every change of a timer, a bitmap the platform has found still gives way
// to one a test supplies, and a sound is recorded under its file's stem.
#include <cstdint>

#include "core/Services.h"
#include "support/Fixture.h"

namespace vn::test {

class PumpShortcuts : public MachineTest {};

TEST_F(PumpShortcuts, NextTimerDeadlineFollowsEveryChangeOfATimer) {
    auto earliest = [&] {
        int64_t next = INT64_MAX;
        for (Timer* t : machine->timers)
            if (t->Enabled() && t->Interval() > 0) next = std::min(next, t->Due());
        return next;
    };
    Timer& a = fruit->tmrPause;
    Timer& b = fruit->tmrFlashWin;
    for (Timer* t : machine->timers) t->SetEnabled(false);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing enabled", [] {}},
        {"enable a", [&] { a.SetInterval(300); a.SetEnabled(true); }},
        {"enable b sooner", [&] { b.SetInterval(100); b.SetEnabled(true); }},
        {"b's interval grows", [&] { b.SetInterval(900); }},
        {"clock moves, a fires", [&] { plat.Advance(300); }},
        {"disable a", [&] { a.SetEnabled(false); }},
        {"enable a again", [&] { a.SetEnabled(true); }},
        {"window's timers taken back", [&] { UnregisterTimers(*fruit); }},
        {"and registered again", [&] { RegisterTimers(*fruit); }},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(NextTimerDeadline(), earliest()) << s.what;
        // Asked twice without a change between, the answer stands.
        EXPECT_EQ(NextTimerDeadline(), earliest()) << s.what;
    }
}

TEST_F(PumpShortcuts, ASuppliedBitmapWinsOverOneAlreadyFound) {
    BitmapPtr found = plat.LoadBitmap("SPINREELS1");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(plat.LoadBitmap("SPINREELS1"), found);
    auto mine = std::make_shared<Surface>(2, 2, 0xFF00FF00u);
    plat.bitmaps["SPINREELS1"] = mine;
    EXPECT_EQ(plat.LoadBitmap("SPINREELS1"), mine);
    plat.bitmaps.clear();
    plat.onlyOverrides = true;
    EXPECT_EQ(plat.LoadBitmap("SPINREELS1"), nullptr);
}

TEST_F(PumpShortcuts, ASoundIsRecordedUnderItsFilesStem) {
    const std::pair<const char*, const char*> cases[] = {
        {"/x/Sounds/Insert Coin.wav", "Insert Coin"},
        {"/x/Sounds/Stop1.wav", "Stop1"},
        {"Sounds/a.b.wav", "a.b"},
        {"/x/Sounds/.wav", ".wav"},
        {"/x.y/Sounds/NoExt", "NoExt"},
        {"Plain", "Plain"},
    };
    for (auto [path, stem] : cases) {
        plat.sounds.clear();
        plat.PlaySoundFile(path, snd::Async | snd::NoDefault);
        ASSERT_EQ(plat.sounds.size(), 1u);
        EXPECT_EQ(plat.sounds[0].name, stem) << path;
    }
}

}  // namespace vn::test
