// Long games by a restless player on the virtual clock: whatever is pressed, the machine
// never hangs, never loses track of its money and keeps its counters in range.
#include <random>

#include "core/Machine.h"
#include "support/Fixture.h"

namespace vn::test {

struct SoakResult {
    std::string stop;     // why the run ended
    int spins = 0;
    int coins = 0;
    std::vector<std::string> broken;  // invariants seen broken, with the virtual time
};

SoakResult Soak(uint64_t seed, int64_t minutes) {
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = NewMachine(plat);
    FrmFruit& f = *machine->fruit;
    InstallMachine();
    rnd::Seed(seed);
    Mod().SoundOn = true;
    SoakResult r;
    std::mt19937 player{uint32_t(seed)};  // the player's own whims, apart from the machine's draws

    plat.When(
        [&] {
            auto bad = [&](const std::string& what) {
                if (r.broken.size() < 10) r.broken.push_back(what + " at " + std::to_string(plat.Tick()));
            };
            if (Mod().Credit < 0) bad("negative credit");
            // The feature award carries a gambled prize into the board as its rung in nudges.
            if (Mod().Nudges < 0 || (Mod().Nudges > 4 && !f.FeatureWon)) bad("nudges " + std::to_string(Mod().Nudges));
            if (Mod().Players < 0) bad("players " + std::to_string(Mod().Players));
            for (int i = 0; i < 3; ++i)
                if (f.ReelOffset[size_t(i)] < 0 || f.ReelOffset[size_t(i)] > 1200) bad("reel offset");
            return false;
        },
        [] {});

    std::function<void()> act = [&] {
        // The next whim is booked first: a key may start a routine (auto-nudges, a
        // gamble) that runs inside its handler until the player acts again.
        plat.At(plat.Tick() + 300 + int64_t(player() % 900), act);
        if (Mod().Credit <= 0 && f.lblInsertCoins->enabled && f.lblInsertCoins->visible) {
            ++r.coins;
            plat.DeliverDown(f, "lblInsertCoins", MouseButton::Left);
        } else {
            const int roll = int(player() % 100);
            if (roll < 55) plat.DeliverKey(f, key::Space);
            else if (roll < 65) plat.DeliverKey(f, key::Enter);
            else if (roll < 72) plat.DeliverKey(f, key::Esc);
            else if (roll < 87) plat.DeliverKey(f, key::D1 + int(player() % 3));
            else if (roll < 92) plat.DeliverDblClick(f, f.lblWin[int(player() % 11)].name);
            else if (roll < 96) plat.DeliverDown(f, "lblCancel", MouseButton::Left);
            else plat.DeliverUp(f, "lblCancel", MouseButton::Left);
        }
    };
    plat.At(1000, act);

    plat.StopAt(minutes * 60 * 1000);
    try {
        FruitLoad();
        r.stop = "returned";
    } catch (const HeadlessStop& e) {
        r.stop = e.what();
    }
    for (const auto& s : plat.sounds) r.spins += s.name == "Spin";
    return r;
}

TEST(Soak, AnHourOfRestlessPlayStaysSane) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        const SoakResult r = Soak(seed, 60);
        EXPECT_NE(r.stop.find("virtual time limit"), std::string::npos) << "seed " << seed << ": " << r.stop;
        EXPECT_TRUE(r.broken.empty()) << "seed " << seed << ": " << r.broken.front();
        EXPECT_GT(r.spins, 200) << "seed " << seed;
        EXPECT_GT(r.coins, 0) << "seed " << seed;
    }
}

}  // namespace vn::test
