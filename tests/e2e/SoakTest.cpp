// Long games by a restless player on the virtual clock: whatever is pressed, the machine
// never hangs, never loses track of its money and keeps its counters in range.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>

#include "core/Machine.h"
#include "core/Trace.h"
#include "feature/FeatureBoard.h"
#include "support/Fixture.h"

namespace vn::test {

struct SoakResult {
    std::string stop;     // why the run ended
    int spins = 0;
    int coins = 0;
    std::vector<std::string> broken;  // invariants seen broken, with the virtual time
    // The money as the trace tells it.
    int paidSpins = 0, stakes = 0, coinsIn = 0, prizes = 0;
    int matches = 0;  // matches played on the feature board
    int64_t staked = 0, prizeMoney = 0;
    int32_t lastCredit = 0;
};

// The fields of one trace line, as text ("190", "true", "\"lblStart\"").
std::map<std::string, std::string> Fields(const std::string& line) {
    std::map<std::string, std::string> f;
    size_t i = 1;
    while (i < line.size()) {
        const size_t k0 = line.find('"', i);
        if (k0 == std::string::npos) break;
        const size_t k1 = line.find('"', k0 + 1);
        size_t v0 = k1 + 2, v1 = v0;
        if (line[v0] == '"') {
            v1 = line.find('"', v0 + 1) + 1;
        } else if (line[v0] == '[') {
            v1 = line.find(']', v0) + 1;
        } else {
            while (v1 < line.size() && line[v1] != ',' && line[v1] != '}') ++v1;
        }
        std::string v = line.substr(v0, v1 - v0);
        if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
        f[line.substr(k0 + 1, k1 - k0 - 1)] = v;
        i = v1 + 1;
    }
    return f;
}

// Replays the trace of a run and accounts for every change of the credit: a stake
// (10p, or what is left, taken by the paid spin that starts just before), a coin
// (200p into an empty machine, after the slot or Enter was pressed), or a prize that
// the trace reports: the evaluation following it reports it as paid, or, for money a
// bonus game pays of its own (a free spin's 10p), the bonus's end reports it within
// its total, and for the feature board, the collects it reports add up to what the
// credit gained across the feature. Anything else is money from nowhere.
void Ledger(const std::string& path, SoakResult& r) {
    std::ifstream in(path);
    std::string line;
    int32_t credit = 0, prizePending = 0;
    bool stakeDue = false, coinAsked = false;
    // Bonus games running (they nest): the credit each started from and the money it
    // paid that no evaluation reported.
    struct Bonus {
        std::string name;
        int32_t creditAtStart;
        int64_t startedAt;
        int32_t unreported = 0;
    };
    std::vector<Bonus> bonuses;
    // A feature board running: the credit it started from, and what its collects
    // reported paying.
    struct Feature {
        int32_t creditAtStart;
        int64_t startedAt;
        int64_t reported = 0;
    };
    std::vector<Feature> features;
    int64_t t = 0;
    auto bad = [&](const std::string& what) {
        if (r.broken.size() < 10) r.broken.push_back(what + " at " + std::to_string(t));
    };
    // A rise no evaluation claimed: a running bonus answers for it, or it is unexplained.
    auto unclaimed = [&](int32_t rise, const std::string& why) {
        if (!features.empty()) return;  // the feature's collects answer for it at its end
        if (!bonuses.empty()) bonuses.back().unreported += rise;
        else bad(why);
    };
    while (std::getline(in, line)) {
        auto f = Fields(line);
        t = std::atoll(f["t"].c_str());
        const std::string& ev = f["ev"];
        if (ev == "input") {
            if ((f["kind"] == "down" && f["control"] == "lblInsertCoins") || (f["kind"] == "key" && f["key"] == "13"))
                coinAsked = true;
        } else if (ev == "spinstart" && f["free"] == "false") {
            if (stakeDue) bad("a paid spin took no stake");
            ++r.paidSpins;
            stakeDue = credit > 0;  // an empty machine has nothing to take
        } else if (ev == "reels") {
            if (stakeDue) bad("a paid spin took no stake");
            stakeDue = false;
        } else if (ev == "credit") {
            const int32_t v = std::atoi(f["value"].c_str());
            const int32_t d = v - credit;
            if (prizePending) {
                unclaimed(prizePending, "credit moved again before the prize of " + std::to_string(prizePending) +
                                            " was reported");
                prizePending = 0;
            }
            if (stakeDue) {
                if (v != std::max(credit - 10, 0)) bad("stake of " + std::to_string(-d));
                ++r.stakes;
                r.staked += -d;
                stakeDue = false;
            } else if (d == 200 && credit == 0 && coinAsked) {
                ++r.coinsIn;
            } else if (d > 0) {
                prizePending = d;
            } else if (!features.empty()) {
                // A match takes goals against and fines off the credit as they happen:
                // the collect that ends the feature reports the net change.
            } else {
                bad("credit " + std::to_string(credit) + " -> " + std::to_string(v) + " unexplained");
            }
            credit = v;
            coinAsked = false;
        } else if (ev == "eval" && f["checkonly"] == "false") {
            const int32_t paid = std::atoi(f["paid"].c_str());
            if (paid == prizePending) {
                if (paid > 0) {
                    ++r.prizes;
                    r.prizeMoney += paid;
                }
            } else {
                unclaimed(prizePending, "prize reported as " + std::to_string(paid) + ", credit rose by " +
                                            std::to_string(prizePending));
            }
            prizePending = 0;
        } else if (ev == "feature" && f["phase"] == "start") {
            features.push_back({credit, t});
        } else if (ev == "square" && !features.empty()) {
            features.back().reported += std::atoi(f["paid"].c_str());
            r.matches += f["collect"] == "playgame";
        } else if (ev == "feature" && f["phase"] == "end") {
            if (features.empty()) {
                bad("a feature ended that never started");
                continue;
            }
            if (prizePending) prizePending = 0;  // inside the feature's total
            const Feature ft = features.back();
            features.pop_back();
            if (credit - ft.creditAtStart != ft.reported)
                bad("the feature's collects reported " + std::to_string(ft.reported) + " but the credit moved by " +
                    std::to_string(credit - ft.creditAtStart));
            if (ft.reported > 0) {
                ++r.prizes;
                r.prizeMoney += ft.reported;
            }
        } else if (ev == "bonus" && f["phase"] == "start") {
            bonuses.push_back({f["name"], credit, t});
        } else if (ev == "bonus" && f["phase"] == "end") {
            if (bonuses.empty()) {
                bad("a bonus ended that never started");
                continue;
            }
            if (prizePending) {
                bonuses.back().unreported += prizePending;
                prizePending = 0;
            }
            const Bonus b = bonuses.back();
            bonuses.pop_back();
            const int32_t paid = std::atoi(f["paid"].c_str());
            if (paid != credit - b.creditAtStart)
                bad(b.name + " reported " + std::to_string(paid) + " but the credit moved by " +
                    std::to_string(credit - b.creditAtStart));
            // What it paid of its own is inside the total it reported (checked above).
            if (b.unreported > 0) {
                ++r.prizes;
                r.prizeMoney += b.unreported;
            }
        }
    }
    // The hour may stop in the middle of a bonus or a feature; one still running long
    // after it began has hung (the restless player presses a key every second or so).
    constexpr int64_t kLongestMs = 10 * 60 * 1000;
    if (!bonuses.empty() && t - bonuses.front().startedAt > kLongestMs)
        bad("a bonus never ended: " + bonuses.front().name);
    if (!features.empty() && t - features.front().startedAt > kLongestMs) bad("a feature never ended");
    r.lastCredit = credit;
}

SoakResult Soak(uint64_t seed, int64_t minutes, bool testMode = false) {
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = NewMachine(plat);
    FrmFruit& f = *machine->fruit;
    InstallMachine();
    rnd::Seed(seed);
    Mod().SoundOn = true;
    Mod().TestMode = testMode;
    SoakResult r;
    const std::string tracePath = testing::TempDir() + "soak-" + std::to_string(seed) + ".jsonl";
    std::remove(tracePath.c_str());
    trace::Init(tracePath);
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
        if (FrmFeature* board = CurrentFeatureBoard(); board && board->visible) {
            // On the feature board the player rolls, collects, or clicks about.
            const int roll = int(player() % 100);
            if (roll < 70) plat.DeliverKey(*board, key::Space);
            else if (roll < 85) plat.DeliverKey(*board, key::Enter);
            else if (roll < 92) plat.DeliverKey(*board, key::Left + int(player() % 4));
            else plat.DeliverKey(*board, key::Esc);
        } else if (Mod().Credit <= 0 && f.lblInsertCoins->enabled && f.lblInsertCoins->visible) {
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
    trace::Close();
    Ledger(tracePath, r);
    if (r.lastCredit != Mod().Credit) r.broken.push_back("the trace ends at a credit of " + std::to_string(r.lastCredit));
    std::remove(tracePath.c_str());
    return r;
}

TEST(Soak, AnHourOfRestlessPlayStaysSane) {
    int matches = 0;
    // The last cabinet is in test mode, where PLAY GAME plays whatever the squad, so
    // the restless player gets to matches too (the player never presses a test key).
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const SoakResult r = Soak(seed, 60, seed == 6);
        matches += r.matches;
        EXPECT_NE(r.stop.find("virtual time limit"), std::string::npos) << "seed " << seed << ": " << r.stop;
        EXPECT_TRUE(r.broken.empty()) << "seed " << seed << ": " << r.broken.front();
        EXPECT_GT(r.spins, 200) << "seed " << seed;
        EXPECT_GT(r.coins, 0) << "seed " << seed;
        // The money was followed, and there was money to follow.
        EXPECT_GT(r.paidSpins, 200) << "seed " << seed;
        EXPECT_EQ(r.coinsIn, r.coins) << "seed " << seed;
        EXPECT_GT(r.prizes, 0) << "seed " << seed;
        EXPECT_GT(r.stakes, r.paidSpins / 2) << "seed " << seed;
        std::printf("seed %d: %d paid spins, %d stakes (%lldp), %d coins, %d prizes (%lldp), %d matches\n", int(seed),
                    r.paidSpins, r.stakes, (long long)r.staked, r.coinsIn, r.prizes, (long long)r.prizeMoney,
                    r.matches);
    }
    // The restless player gets through matches too, and their money is followed.
    EXPECT_GT(matches, 0);
}

}  // namespace vn::test
