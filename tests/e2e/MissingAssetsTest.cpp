// A machine whose Bitmaps and Sounds folders are missing still plays: pictures stay
// blank, sounds stay silent, nothing fails.
#include <filesystem>

#include "core/Machine.h"
#include "support/Fixture.h"

namespace vn::test {

// With an asset root that has no Bitmaps or Sounds folders, a coin and ten Space presses must
// still go through without an exception escaping the run.
TEST(MissingAssets, TheMachinePlaysWithoutPicturesOrSounds) {
    // The directory is created but never given any subfolders, so every picture and sound lookup
    // under it comes up empty.
    const auto dir = std::filesystem::temp_directory_path() / "vn-no-assets";
    std::filesystem::create_directories(dir);
    HeadlessPlatform plat(dir.string());
    auto machine = NewMachine(plat);
    FrmFruit& fruit = *machine->fruit;
    InstallMachine();
    rnd::Seed(99);
    Mod().SoundOn = true;

    // Whenever the coin slot is both enabled and visible, a left press is delivered on it, so
    // credit arrives without any picture.
    plat.When([&] { return fruit.lblInsertCoins->enabled && fruit.lblInsertCoins->visible; },
              [&] { plat.DeliverDown(fruit, "lblInsertCoins", MouseButton::Left); });
    // The presses fall at 30000, 38000 and on up to 102000, all before the stop at 120000.
    for (int i = 0; i < 10; ++i) plat.Key(fruit, key::Space, 30000 + i * 8000);
    plat.StopAt(120000);
    // HeadlessStop is the expected way out once the virtual clock reaches the stop time.
    try {
        FruitLoad();
    } catch (const HeadlessStop&) {
    }
    EXPECT_TRUE(fruit.visible);
    EXPECT_NE(Mod().Credit, 0) << "the coin went in";
    int spins = 0;
    for (const auto& s : plat.sounds) spins += s.name == "Spin";
    EXPECT_GE(spins, 3) << "Space kept spinning the reels";
    // A sound other than Click that played as the default beep fails the test.
    for (const auto& s : plat.sounds) EXPECT_FALSE(s.defaultBeep && s.name != "Click") << s.name;
}

}  // namespace vn::test
