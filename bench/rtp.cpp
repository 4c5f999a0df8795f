// The return to the player of the base game for a passive player: coins in when the
// machine is empty, Start whenever it can be pressed, every win collected at once (no
// win gamble), holds never taken, nudges never taken (the award is left out, as are
// the bonus and feature routines, which are not offered yet). The real game cycle
// runs on the headless platform's virtual clock.
//
//   cmake --build build --target bench_rtp && build/bench/bench_rtp [spins] [seed]
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "game/GameCycle.h"
#include "machine/Install.h"
#include "platform/Headless.h"
#include "reels/Reels.h"

namespace {

struct Tally {
    long spins = 0, wins = 0, coins = 0, holdOffers = 0;
    long long staked = 0, prizes = 0;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QGuiApplication app(argc, argv);
    const long target = argc > 1 ? std::atol(argv[1]) : 200000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;

    vn::HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = vn::NewMachine(plat);
    vn::FrmFruit& f = *machine->fruit;
    vn::InstallMachine();
    vn::rnd::Seed(seed);
    vn::Mod().SoundOn = false;
    vn::SetupReels();
    auto& hooks = vn::M().gameHooks;
    hooks.winGamble = nullptr;    // collect at once
    hooks.awardNudges = nullptr;  // nudges never taken
    hooks.attractClipPlay = nullptr;

    Tally t;
    int32_t afterStake = -1;  // the credit a game started from, less its stake
    // The prize of the game just played: whatever the credit gained past its stake.
    auto settle = [&] {
        if (afterStake < 0) return;
        const int32_t won = vn::Mod().Credit - afterStake;
        if (won < 0) std::fprintf(stderr, "credit fell by %d within a game\n", -won);
        if (won > 0) {
            ++t.wins;
            t.prizes += won;
        }
        if (vn::Mod().HoldsOffered) ++t.holdOffers;
        afterStake = -1;
    };
    auto inCoinWait = [&] { return f.lblInsertCoins->enabled && f.lblInsertCoins->visible; };
    auto ready = [&] {
        return f.lblStart->enabled && !f.GameBusy && f.tmrFlashButtons.tag != "1" && !f.StartPressed;
    };
    std::function<void()> next = [&] {
        plat.When([&] { return (inCoinWait() && vn::Mod().Credit <= 0) || (ready() && vn::Mod().Credit > 0); },
                  [&] {
                      settle();
                      if (vn::Mod().Credit <= 0) {
                          ++t.coins;
                          plat.DeliverDown(f, "lblInsertCoins", vn::MouseButton::Left);
                          plat.DeliverUp(f, "lblInsertCoins", vn::MouseButton::Left);
                      } else if (t.spins < target) {
                          const int32_t c = vn::Mod().Credit;
                          const int32_t stake = c < 10 ? c : 10;
                          ++t.spins;
                          t.staked += stake;
                          afterStake = c - stake;
                          plat.DeliverKey(f, vn::key::Space);
                      } else {
                          plat.StopAt(plat.Tick());
                          return;
                      }
                      next();
                  });
    };
    next();

    const auto t0 = std::chrono::steady_clock::now();
    try {
        vn::MainHandler();
    } catch (const vn::HeadlessStop&) {
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    const long long coinMoney = 200LL * t.coins;
    const long long balance = coinMoney - t.staked + t.prizes;
    std::printf("passive player, seed %llu: %ld paid spins, %ld winning (%.2f %%), %ld hold offers ignored\n",
                (unsigned long long)seed, t.spins, t.wins, 100.0 * t.wins / t.spins, t.holdOffers);
    std::printf("stake in %lld p, prizes out %lld p, return %.2f %%\n", t.staked, t.prizes,
                100.0 * double(t.prizes) / double(t.staked));
    std::printf("coins %ld (%lld p); credit left %d p (ledger %lld p)%s\n", t.coins, coinMoney, vn::Mod().Credit,
                balance, balance == vn::Mod().Credit ? "" : "  MISMATCH");
    std::printf("%.1f s wall clock, %.1f h of play on the virtual clock\n", secs, plat.Tick() / 3.6e6);
    return balance == vn::Mod().Credit ? 0 : 1;
}
