// The player at the cabinet and the books it keeps. After every pump of the machine
// it reads the cabinet, decides (one key at most per pump) and notes every change of
// the credit with where it came from. It never writes to the machine; the only way
// in is a key press through the platform.
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Messages.h"
#include "headless/Headless.h"
#include "machine/Install.h"
#include "sim/Sim.h"

namespace vn::sim {

const SourceInfo& Info(Source s) {
    static const SourceInfo kInfo[kSources] = {
        {"line", "ordinary line"},
        {"held", "held spins and jump-down"},
        {"nudges", "nudges and nudge wins"},
        {"win_gamble", "win gamble"},
        {"nudge_gamble", "nudge gamble and skill"},
    };
    return kInfo[int(s)];
}

const SourceInfo& Info(Offer o) {
    static const SourceInfo kInfo[kOffers] = {
        {"hold", "hold offer"},
        {"nudges", "nudges awarded"},
        {"win_gamble", "win gamble"},
        {"nudge_gamble", "nudge gamble"},
        {"nudge_skill", "nudge skill"},
    };
    return kInfo[int(o)];
}

void Tally::Merge(const Tally& o) {
    games += o.games;
    stake += o.stake;
    coins += o.coins;
    coinMoney += o.coinMoney;
    paid += o.paid;
    endCredit += o.endCredit;
    for (int i = 0; i < kSources; ++i) bySource[size_t(i)] += o.bySource[size_t(i)];
    for (int i = 0; i < kOffers; ++i) offers[size_t(i)] += o.offers[size_t(i)];
    sumGamePaid2 += o.sumGamePaid2;
    winningGames += o.winningGames;
    longestLosingRun = std::max(longestLosingRun, o.longestLosingRun);
    if (o.creditSeen) {
        creditHigh = creditSeen ? std::max(creditHigh, o.creditHigh) : o.creditHigh;
        creditLow = creditSeen ? std::min(creditLow, o.creditLow) : o.creditLow;
        creditSeen = true;
    }
    lineSpins += o.lineSpins;
    lineHits += o.lineHits;
    linePrize += o.linePrize;
    linePrize2 += o.linePrize2;
    for (auto [p, n] : o.linePrizes) linePrizes[p] += n;
    pumps += o.pumps;
    virtualMs += o.virtualMs;
}

namespace {

// The run is over: thrown from the pump once the last game has settled.
struct SimDone {};

// How long the same key is not pressed again for the same decision, unless the
// machine has moved on meanwhile: a press the machine is not ready for is lost, as
// at the cabinet, and the player tries again.
constexpr int64_t kRepeatMs = 100;

class Player {
public:
    Player(const Strategy& s, const ShardSpec& spec, HeadlessPlatform& plat, ShardRun& run)
        : s_(s), spec_(spec), plat_(plat), run_(run), dice_(spec.seed ^ 0x9e3779b97f4a7c15ull) {}

    // Watch the money through the hooks the machine calls, without changing them.
    void Attach(Machine& m) {
        f_ = m.fruit.get();
        m_ = &m.mod;
        GameHooks& g = m.gameHooks;
        if (g.winGamble) {
            Hook<void(int32_t&)> inner = g.winGamble;
            g.winGamble = [this, inner](int32_t& prize) {
                Reconcile();
                ++t().offers[size_t(Offer::WinGamble)];
                const int32_t before = prize;
                ++inWinGamble_;
                spaces_ = 0;
                struct Out {
                    int& n;
                    ~Out() { --n; }
                } out{inWinGamble_};
                inner(prize);
                if (prize <= 0) {
                    // Lost: the line won it, the gamble took it back.
                    Book(context_, before);
                    Book(Source::WinGamble, -int64_t(before));
                } else {
                    split_ = {before, prize};
                }
            };
        }
        if (g.awardNudges) {
            Hook<void()> inner = g.awardNudges;
            g.awardNudges = [this, inner] {
                Reconcile();
                ++t().offers[size_t(Offer::Nudges)];
                nudgeOrigin_ = Source::Nudges;
                spaces_ = 0;
                inner();
            };
        }
    }

    void OnPump() {
        if (m_->Credit != credit_) Reconcile();
        const Decision d = Current();
        // The last game is over once the machine asks for the next one.
        if (t().games >= spec_.games && (d == Decision::Start || d == Decision::HoldOffer || d == Decision::Coin) &&
            !split_.prize)
            throw SimDone{};
        if (d == Decision::Count) {
            pending_.key = 0;
            lastKey_ = 0;
            return;
        }
        if (d != lastDecision_) {
            lastDecision_ = d;
            lastKey_ = 0;
            if (d == Decision::NudgeGamble || d == Decision::NudgeSkill) {
                if (d == Decision::NudgeGamble) ++t().offers[size_t(Offer::NudgeGamble)];
                else ++t().offers[size_t(Offer::NudgeSkill)];
                nudgeOrigin_ = Source::NudgeGamble;
            }
        }
        const int64_t now = plat_.Tick();
        if (pending_.key) {
            if (pending_.decision != d) {
                pending_.key = 0;
            } else {
                if (now < pending_.at) return;
                const int k = pending_.key;
                pending_.key = 0;
                Deliver(d, k);
                return;
            }
        }
        View v{*f_, *m_, dice_, spaces_};
        const Press p = s_.answer[size_t(d)](v);
        if (!p.key) return;
        if (p.key == lastKey_ && now < lastAt_ + kRepeatMs) return;
        if (p.delayMs > 0) {
            pending_ = {d, p.key, now + p.delayMs};
            plat_.At(pending_.at, [] {});
            if (spec_.recordInputs) run_.wakes.push_back(pending_.at);
            return;
        }
        Deliver(d, p.key);
    }

    void Finish() {
        Reconcile();
        EndGame();
        t().endCredit = m_->Credit;
    }

    // Close the books of the game that ran since the last stake.
    void EndGame() {
        if (!inGame_) return;
        inGame_ = false;
        Tally& x = t();
        x.sumGamePaid2 += gamePaid_ * gamePaid_;
        if (gamePaid_ > 0) {
            ++x.winningGames;
            losingRun_ = 0;
        } else {
            x.longestLosingRun = std::max(x.longestLosingRun, ++losingRun_);
        }
        if (gameKind_ == Source::Line) {
            ++x.lineSpins;
            x.linePrize += gameLine_;
            x.linePrize2 += gameLine_ * gameLine_;
            if (gameLine_ > 0) ++x.lineHits;
            ++x.linePrizes[gameLine_];
        }
        gamePaid_ = gameLine_ = 0;
        plat_.sounds.clear();
        plat_.messageBoxes.clear();
        if (spec_.onGame) spec_.onGame(x.games);
    }

private:
    Tally& t() { return run_.tally; }

    Decision Current() const {
        const FrmFruit& f = *f_;
        const ModFruit& m = *m_;
        if (inWinGamble_ && m.MessageCode == msg::Gamble && f.lblCollect->enabled) return Decision::WinGamble;
        if (m.MessageCode == msg::GambleNudge) return Decision::NudgeGamble;
        if (m.MessageCode == msg::SkillNudge) return Decision::NudgeSkill;
        // Not offered by this machine yet: the bonus selection, the board's offers and
        // the match. Their rows in the strategy table wait for them.
        const std::string& busy = f.tmrFlashButtons.tag;
        const bool ready = !f.GameBusy && !(busy.size() == 1 && busy[0] == '1');
        if (f.NudgeMode) {
            if (m.Nudges > 0 && f.lblNudge[0].enabled && ready) return Decision::Nudges;
            return Decision::Count;
        }
        if (m.Nudges != 0) return Decision::Count;
        // The coin slot is lit once the machine has started up.
        if (m.Credit <= 0)
            return f.lblInsertCoins->enabled && f.lblInsertCoins->visible ? Decision::Coin : Decision::Count;
        if (f.lblStart->enabled && ready) return m.HoldsOffered ? Decision::HoldOffer : Decision::Start;
        return Decision::Count;
    }

    void Deliver(Decision d, int k) {
        lastKey_ = k;
        lastAt_ = plat_.Tick();
        if (k == key::Space) ++spaces_;
        if (spec_.recordInputs) run_.inputs.push_back({plat_.pumps, k});
        if (d == Decision::Start || d == Decision::HoldOffer) {
            if (k == key::Space) {
                // The spin that follows: ordinary, or made on a hold offer (with holds,
                // or bringing back a symbol nudged in earlier).
                const bool held = f_->ReelHeld[0] || f_->ReelHeld[1] || f_->ReelHeld[2];
                const bool promised = m_->HoldsOffered && f_->ForcedCode != -1;
                context_ = held || promised ? Source::Held : Source::Line;
                if (d == Decision::HoldOffer) ++t().offers[size_t(Offer::Hold)];
            }
        } else if (d == Decision::Nudges) {
            context_ = nudgeOrigin_;
        }
        const bool coin = d == Decision::Coin;
        coin_ = coin;
        plat_.DeliverKey(*f_, k);
        Reconcile();
        coin_ = false;
    }

    void Reconcile() {
        const int32_t c = m_->Credit;
        if (c == credit_) return;
        const int64_t d = int64_t(c) - credit_;
        credit_ = c;
        Tally& x = t();
        if (!x.creditSeen || c > x.creditHigh) x.creditHigh = c;
        if (!x.creditSeen || c < x.creditLow) x.creditLow = c;
        x.creditSeen = true;
        if (d < 0) {
            // Only a spin takes money: the stake of a new game.
            EndGame();
            inGame_ = true;
            gameKind_ = context_;
            ++x.games;
            x.stake -= d;
            if (spec_.traceFile.size() && x.games == spec_.traceGames + 1) trace::Close();
            return;
        }
        if (coin_) {
            ++x.coins;
            x.coinMoney += d;
            return;
        }
        x.paid += d;
        gamePaid_ += d;
        if (split_.prize && d == split_.paid) {
            Book(context_, split_.prize);
            Book(Source::WinGamble, d - split_.prize);
        } else {
            Book(context_, d);
        }
        split_ = {};
    }

    void Book(Source s, int64_t amount) {
        t().bySource[size_t(s)] += amount;
        if (s == Source::Line && inGame_ && gameKind_ == Source::Line) gameLine_ += amount;
    }

    const Strategy& s_;
    const ShardSpec& spec_;
    HeadlessPlatform& plat_;
    ShardRun& run_;
    std::mt19937_64 dice_;
    FrmFruit* f_ = nullptr;
    ModFruit* m_ = nullptr;

    struct Pending {
        Decision decision = Decision::Count;
        int key = 0;
        int64_t at = 0;
    } pending_;
    Decision lastDecision_ = Decision::Count;
    int lastKey_ = 0;
    int64_t lastAt_ = 0;
    int spaces_ = 0;
    int inWinGamble_ = 0;
    bool coin_ = false;

    int32_t credit_ = 0;
    Source context_ = Source::Line;
    Source nudgeOrigin_ = Source::Nudges;
    struct Split {
        int64_t prize = 0, paid = 0;  // a gambled prize and what the gamble made of it
    } split_;
    bool inGame_ = false;
    Source gameKind_ = Source::Line;
    int64_t gamePaid_ = 0, gameLine_ = 0, losingRun_ = 0;
};

// The headless platform with the player at the cabinet after every pump.
class SimPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    Player* player = nullptr;
    void ProcessEvents() override {
        HeadlessPlatform::ProcessEvents();
        if (player) player->OnPump();
    }
};

}  // namespace

void InstallSimulatedMachine() {
    InstallMachine();
    GameHooks& g = M().gameHooks;
    for (Hook<void()>* h : {&g.bonusSigning, &g.randomSigning, &g.secretBonus, &g.pickReel, &g.teamSwapWin,
                            &g.skillSigning, &g.chooseTeam, &g.winShots})
        *h = nullptr;
    g.bonusSelection = nullptr;
    g.repeatGamble = nullptr;
    g.awardFeature = [](int16_t) { Mod().Players = 0; };
}

ShardRun PlayShard(const Strategy& s, const ShardSpec& spec) {
    ShardRun run;
    SimPlatform plat(spec.assetDir);
    auto machine = NewMachine(plat);
    InstallSimulatedMachine();
    rnd::Seed(spec.seed);
    Mod().SoundOn = true;
    Mod().VideoOn = true;
    if (!spec.traceFile.empty()) trace::Init(spec.traceFile);
    Player player(s, spec, plat, run);
    player.Attach(*machine);
    plat.player = &player;
    try {
        FruitLoad();
    } catch (const SimDone&) {
    }
    plat.player = nullptr;
    player.Finish();
    trace::Close();
    run.pumps = plat.pumps;
    run.tally.pumps = plat.pumps;
    run.tally.virtualMs = plat.Tick();
    return run;
}

int ShardCount(const Options& o) {
    if (o.shards > 0) return o.shards;
    // A fixed cut for a given number of games, whatever the threads: about ten
    // thousand games a shard, at most 256 shards.
    const int64_t n = (o.games + 9999) / 10000;
    return int(std::clamp<int64_t>(n, 1, 256));
}

uint64_t ShardSeed(uint64_t seed, int shard) {
    // SplitMix64 of the run's seed and the shard's number.
    uint64_t z = seed + 0x9e3779b97f4a7c15ull * uint64_t(shard + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

Tally Simulate(const Options& o, const std::function<void(int64_t)>& progress) {
    const Strategy* s = FindStrategy(o.strategy);
    if (!s) throw std::invalid_argument("unknown strategy " + o.strategy);
    const int shards = ShardCount(o);
    std::vector<Tally> results(static_cast<size_t>(shards));
    std::atomic<int> next{0};
    std::atomic<int64_t> done{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < shards;) {
            ShardSpec spec;
            spec.seed = ShardSeed(o.seed, i);
            spec.games = o.games / shards + (i < o.games % shards ? 1 : 0);
            spec.assetDir = o.assetDir;
            if (i == 0) spec.traceFile = o.traceFile;
            if (progress)
                spec.onGame = [&](int64_t g) {
                    if ((g & 255) == 0) progress(done.fetch_add(256) + 256);
                };
            if (spec.games > 0) results[size_t(i)] = PlayShard(*s, spec).tally;
        }
    };
    const int threads = std::max(1, std::min(o.threads, shards));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    Tally total;
    for (const Tally& r : results) total.Merge(r);
    return total;
}

}  // namespace vn::sim
