// The simulator plays the machine's own rules through the platform, keeps honest
// books, and gives figures that depend only on the seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "core/Trace.h"
#include "feature/FeatureBoard.h"
#include "headless/Headless.h"
#include "machine/Install.h"
#include "sim/Sim.h"

namespace vn::sim {
namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

std::string TempFile(const std::string& name) {
    return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + name;
}

// The headless game as every rules test runs it, with the simulator's key presses
// replayed at the same pumps: it must tell the same story, event for event.
std::vector<std::string> ReplayInHeadlessGame(const ShardRun& run, uint64_t seed, const std::string& traceFile) {
    std::remove(traceFile.c_str());
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = NewMachine(plat);
    InstallSimulatedMachine();
    rnd::Seed(seed);
    Mod().SoundOn = true;
    Mod().VideoOn = true;
    trace::Init(traceFile);
    FrmFruit& f = *machine->fruit;
    for (int64_t t : run.wakes) plat.At(t, [] {});
    size_t next = 0;
    std::function<void()> queue = [&] {
        if (next >= run.inputs.size()) return;
        const InputRecord r = run.inputs[next];
        plat.When([&plat, r] { return plat.pumps == r.pump; },
                  [&, r] {
                      ++next;
                      queue();
                      FrmFeature* board = CurrentFeatureBoard();
                      if (r.key < 0 && Mod().Nudges == 0) plat.DeliverKey(f, key::D1 - 1 - r.key);
                      else if (r.key < 0) plat.DeliverClick(f, f.lblHold[-1 - r.key].name);
                      else if (r.board && board) plat.DeliverKey(*board, r.key);
                      else plat.DeliverKey(f, r.key);
                  });
    };
    queue();
    plat.StopWhen([&] { return plat.pumps >= run.pumps; });
    try {
        FruitLoad();
    } catch (const HeadlessStop&) {
    }
    EXPECT_EQ(next, run.inputs.size()) << "every key press of the simulator was replayed";
    trace::Close();
    return Lines(traceFile);
}

TEST(Simulator, PlaysTheSameGameAsTheHeadlessGameEventForEvent) {
    for (const char* name : {"passive", "gambler", "random"}) {
        ShardSpec spec;
        spec.seed = 4242;
        spec.games = 40;
        spec.assetDir = VARNOCK_ASSET_DIR;
        spec.traceFile = TempFile(std::string("sim-") + name + ".jsonl");
        spec.traceGames = 1 << 30;
        spec.recordInputs = true;
        std::remove(spec.traceFile.c_str());
        const ShardRun run = PlayShard(*FindStrategy(name), spec);
        ASSERT_EQ(run.tally.games, 40) << name;
        ASSERT_FALSE(run.inputs.empty()) << name;
        const std::vector<std::string> sim = Lines(spec.traceFile);
        const std::vector<std::string> game = ReplayInHeadlessGame(run, spec.seed, TempFile(std::string("game-") + name + ".jsonl"));
        ASSERT_GT(sim.size(), 500u) << name;
        ASSERT_EQ(sim.size(), game.size()) << name;
        for (size_t i = 0; i < sim.size(); ++i) ASSERT_EQ(sim[i], game[i]) << name << ": event " << i;
    }
}

TEST(Simulator, ReportDoesNotDependOnTheThreads) {
    Options o;
    o.games = 2400;
    o.seed = 99;
    o.strategy = "gambler";
    o.shards = 4;
    o.assetDir = VARNOCK_ASSET_DIR;
    o.threads = 1;
    const Tally one = Simulate(o);
    o.threads = 2;
    const Tally two = Simulate(o);
    EXPECT_EQ(one.games, 2400);
    EXPECT_EQ(ReportText(one, o, nullptr), ReportText(two, o, nullptr));
    EXPECT_EQ(ReportJson(one, o, nullptr), ReportJson(two, o, nullptr));
}

TEST(Simulator, ReturnBySourceAddsUpToThePaidTotalForEveryStrategy) {
    for (const Strategy& s : Strategies()) {
        Options o;
        o.games = 1000;
        o.seed = 7;
        o.strategy = s.name;
        o.assetDir = VARNOCK_ASSET_DIR;
        const Tally t = Simulate(o);
        EXPECT_EQ(t.games, 1000) << s.name;
        // Every game is one stake: the full stake, or what the credit held (a short one).
        if (t.shortStakes == 0) {
            EXPECT_EQ(t.stake, 1000 * kStake) << s.name;
        }
        EXPECT_LE(t.stake, 1000 * kStake) << s.name;
        EXPECT_GE(t.stake, (1000 - t.shortStakes) * kStake + t.shortStakes) << s.name;
        EXPECT_EQ(std::accumulate(t.bySource.begin(), t.bySource.end(), int64_t(0)), t.paid) << s.name;
        // The same total from the money alone: what is left, less the coins, plus the stakes.
        EXPECT_EQ(t.paid, t.endCredit - t.coinMoney + t.stake) << s.name;
        EXPECT_GT(t.paid, 0) << s.name;
    }
}

// The players that take the board's offers play every side game on it and come out
// again (the watchdog stops a run that sticks), and the money the memo and the
// transfers put in the pot is theirs when a cash square pays the pot out.
TEST(Simulator, PlayersGetThroughEverySideGameOfTheBoard) {
    for (const char* name : {"sensible", "gambler", "random"}) {
        Options o;
        o.games = 6000;
        o.seed = 5;
        o.strategy = name;
        o.assetDir = VARNOCK_ASSET_DIR;
        const Tally t = Simulate(o);
        for (int g = 0; g < kSideGames; ++g)
            EXPECT_GT(t.sideGames[size_t(g)], 0) << name << ": " << Info(SideGame(g)).label;
        if (std::string(name) == "gambler") {
            for (Source s : {Source::BoardMatch, Source::BoardTraining, Source::BoardSponsors, Source::BoardTransfers,
                             Source::BoardMemo})
                EXPECT_GT(t.bySource[size_t(s)], 0) << name << ": " << Info(s).label;
        }
    }
}

TEST(Simulator, SampledOrdinarySpinsAgreeWithTheExactFigures) {
    const Exact e = ExactLine(VARNOCK_ASSET_DIR);
    double total = 0;
    for (auto [prize, p] : e.prizeChance) total += p;
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_GT(e.hitRate, 0.0);
    EXPECT_NEAR(e.lineReturn * kStake, e.meanPrize, 1e-12);

    // The sensible player also takes the board's nudge wins, whose money comes just
    // as it may press Start: only the spin its stake starts is an ordinary one.
    for (const char* name : {"passive", "sensible"}) {
        Options o;
        o.games = 20000;
        o.seed = 2024;
        o.strategy = name;
        o.assetDir = VARNOCK_ASSET_DIR;
        const Tally t = Simulate(o);
        ASSERT_GT(t.lineSpins, 15000) << name;
        const double n = double(t.lineSpins);
        // Four standard errors of the exact distribution: a faulty draw or a lost
        // prize shows, chance almost never does.
        EXPECT_NEAR(double(t.linePrize) / n, e.meanPrize, 4 * std::sqrt(e.prizeVariance / n)) << name;
        EXPECT_NEAR(double(t.lineHits) / n, e.hitRate, 4 * std::sqrt(e.hitVariance / n)) << name;
    }
}

TEST(Simulator, EveryStrategyAnswersEveryDecisionAndStopsEveryChaser) {
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = NewMachine(plat);
    std::mt19937_64 dice{1};
    for (const Strategy& s : Strategies()) {
        for (int d = 0; d < kDecisions; ++d) ASSERT_NE(s.answer[size_t(d)], nullptr) << s.name << " " << d;
        // Lights and chasers that run until Space stops them: every player stops them,
        // or a run would never end (the bonus selection stops by itself).
        for (Decision d : {Decision::Repeat, Decision::BoardChase}) {
            int memo = 0;
            View v{*machine->fruit, machine->mod, dice, 0, nullptr, "", 0, &memo};
            EXPECT_EQ(s.answer[size_t(d)](v).key, key::Space) << s.name << " " << DecisionName(d);
        }
    }
}

}  // namespace
}  // namespace vn::sim
