// The return to the player of the base game for a passive player: coins in when the
// machine is empty, Start whenever it can be pressed, every win collected at once (no
// win gamble), holds never taken, nudges never taken (the award is left out, as are
// the bonus and feature routines, so the figure is the base game's alone: a full
// trail is emptied as if its feature had paid nothing). The real game cycle runs on the headless
// platform's virtual clock.
//
// With "nudges" the nudges awarded are taken as they come, blindly: any nudge gamble
// collected at once, the nudge skill stopped at once, every nudge spent on the left
// reel. The player still never holds, so this shows what the nudges (and the win
// they may promise to a later hold offer) add.
//
//   cmake --build build --target bench_rtp && build/bench/bench_rtp [spins] [seed] [nudges]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "display/Messages.h"
#include "game/GameCycle.h"
#include "machine/Install.h"
#include "headless/Headless.h"
#include "reels/Reels.h"

namespace {

struct Tally {
    long spins = 0, wins = 0, coins = 0, holdOffers = 0, nudgeGambles = 0, nudgesSpent = 0, features = 0;
    long long staked = 0, prizes = 0;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const long target = argc > 1 ? std::atol(argv[1]) : 200000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const bool nudges = argc > 3 && std::string(argv[3]) == "nudges";

    vn::HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = vn::NewMachine(plat);
    vn::FrmFruit& f = *machine->fruit;
    vn::InstallMachine();
    vn::rnd::Seed(seed);
    vn::Mod().SoundOn = false;
    vn::SetupReels();
    Tally t;
    auto& hooks = vn::M().gameHooks;
    hooks.winGamble = nullptr;    // collect at once
    if (!nudges) hooks.awardNudges = nullptr;  // nudges never taken
    // The feature is left out: a full trail is played as a feature that wins nothing,
    // or it would stay full and every later losing game would count as a feature.
    hooks.awardFeature = [&t](int16_t) {
        ++t.features;
        vn::Mod().Players = 0;
    };
    hooks.attractClipPlay = nullptr;
    // The bonus games are left out too: what the base game returns by itself.
    hooks.bonusSigning = nullptr;
    hooks.randomSigning = nullptr;
    hooks.bonusSelection = nullptr;
    hooks.secretBonus = nullptr;
    hooks.repeatGamble = nullptr;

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
    auto gambling = [&] {
        return vn::Mod().MessageCode == vn::msg::GambleNudge || vn::Mod().MessageCode == vn::msg::SkillNudge;
    };
    auto canNudge = [&] { return f.NudgeMode && vn::Mod().Nudges > 0 && f.lblNudge[0].enabled && !f.GameBusy; };
    bool answered = false;  // the running nudge gamble or skill has had its one key
    std::function<void()> next = [&] {
        plat.When([&] { if (!gambling()) answered = false;
                        return (inCoinWait() && vn::Mod().Credit <= 0) || (ready() && vn::Mod().Credit > 0) ||
                               (nudges && ((gambling() && !answered) || canNudge())); },
                  [&] {
                      if (gambling() && !answered) {
                          answered = true;
                          ++t.nudgeGambles;
                          const bool skill = vn::Mod().MessageCode == vn::msg::SkillNudge;
                          plat.DeliverKey(f, skill ? vn::key::Space : vn::key::Esc);
                          next();
                          return;
                      }
                      if (canNudge()) {
                          ++t.nudgesSpent;
                          plat.DeliverKey(f, vn::key::D1);
                          next();
                          return;
                      }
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
    std::printf("%s, seed %llu: %ld paid spins, %ld winning (%.2f %%), %ld hold offers ignored\n",
                nudges ? "passive player spending nudges blindly" : "passive player", (unsigned long long)seed,
                t.spins, t.wins, 100.0 * t.wins / t.spins, t.holdOffers);
    std::printf("%ld full trails played as features that pay nothing\n", t.features);
    if (nudges) std::printf("%ld nudge gambles or skills stopped at once, %ld nudges spent\n", t.nudgeGambles, t.nudgesSpent);
    std::printf("stake in %lld p, prizes out %lld p, return %.2f %%\n", t.staked, t.prizes,
                100.0 * double(t.prizes) / double(t.staked));
    std::printf("coins %ld (%lld p); credit left %d p (ledger %lld p)%s\n", t.coins, coinMoney, vn::Mod().Credit,
                balance, balance == vn::Mod().Credit ? "" : "  MISMATCH");
    std::printf("%.1f s wall clock, %.1f h of play on the virtual clock\n", secs, plat.Tick() / 3.6e6);
    return balance == vn::Mod().Credit ? 0 : 1;
}
