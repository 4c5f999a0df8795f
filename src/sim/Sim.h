#pragma once
// The simulator: whole games played on the headless platform by a scripted player,
// with the money that comes back split by where it came from. The player only
// presses keys, through the platform, exactly as a person at the cabinet would; the
// rules are the machine's own, untouched.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vn {
struct FrmFruit;
struct ModFruit;
}  // namespace vn

namespace vn::sim {

// The moments the machine waits for the player. Each strategy answers every one.
enum class Decision : int {
    Coin,            // the machine is empty and takes a coin
    Start,           // Start is lit with nothing else on offer
    HoldOffer,       // holds are offered for the coming spin
    Nudges,          // nudges are held (and perhaps a nudge win is lit)
    WinGamble,       // a line prize stands on the win ladder: gamble or collect
    NudgeGamble,     // the nudge gamble: gamble or keep the nudges
    NudgeSkill,      // the light runs up the nudge ladder until Space stops it
    BonusSelection,  // the bonus selection runs until Space stops it
    BoardOffer,      // a square of the feature board offers a choice
    Match,           // the match
    Count
};
inline constexpr int kDecisions = int(Decision::Count);
const char* DecisionName(Decision d);

// One key for the player to press, after a delay in virtual ms; key 0: nothing yet.
struct Press {
    int key = 0;
    int64_t delayMs = 0;
};

// What an answer may look at: the cabinet as the player sees it, and the player's
// own dice and memory of the present offer.
struct View {
    FrmFruit& f;
    ModFruit& m;
    std::mt19937_64& dice;
    int spacesThisOffer;  // Space presses made since this offer came up
    int64_t RandomDelay(int64_t maxMs) { return int64_t(dice() % uint64_t(maxMs + 1)); }
};

using Answer = Press (*)(View&);

struct Strategy {
    const char* name;
    const char* summary;
    std::array<Answer, kDecisions> answer;
};
const std::vector<Strategy>& Strategies();
const Strategy* FindStrategy(const std::string& name);

// Where money paid to the player came from. A new source is one row here (and, for
// a routine behind a hook, one Attribute line in the player).
enum class Source : int { Line, Held, Nudges, WinGamble, NudgeGamble, Count };
inline constexpr int kSources = int(Source::Count);
struct SourceInfo {
    const char* key;    // JSON name
    const char* label;  // report line
};
const SourceInfo& Info(Source s);

// Offers and events counted per run.
enum class Offer : int { Hold, Nudges, WinGamble, NudgeGamble, NudgeSkill, Count };
inline constexpr int kOffers = int(Offer::Count);
const SourceInfo& Info(Offer o);

// Everything a run counts; integers only, so shards merge exactly in any order.
struct Tally {
    int64_t games = 0;       // paid games (stakes taken)
    int64_t stake = 0;       // pence staked
    int64_t coins = 0;
    int64_t coinMoney = 0;
    int64_t paid = 0;        // pence paid to the credit, every win of every kind
    int64_t endCredit = 0;   // credit left in the machines at the end
    std::array<int64_t, kSources> bySource{};
    std::array<int64_t, kOffers> offers{};
    int64_t sumGamePaid2 = 0;  // sum over games of (pence paid in the game)^2
    int64_t winningGames = 0;
    int64_t longestLosingRun = 0;
    int64_t creditHigh = 0;
    int64_t creditLow = 0;
    bool creditSeen = false;
    // Ordinary spins (no holds, nothing promised): the line prize before any gamble.
    int64_t lineSpins = 0;
    int64_t lineHits = 0;
    int64_t linePrize = 0;
    int64_t linePrize2 = 0;
    std::map<int64_t, int64_t> linePrizes;  // prize -> spins
    int64_t pumps = 0;
    int64_t virtualMs = 0;

    void Merge(const Tally& o);
};

// One input the player gave: at which pump of the shard, which key.
struct InputRecord {
    int64_t pump;
    int key;
};

struct ShardSpec {
    uint64_t seed = 1;
    int64_t games = 1;
    std::string assetDir;    // folder holding Bitmaps/ and Sounds/
    std::string traceFile;   // trace the first traceGames games here
    int64_t traceGames = 1;
    bool recordInputs = false;
    std::function<void(int64_t)> onGame;  // called after each game with the count so far
};

struct ShardRun {
    Tally tally;
    std::vector<InputRecord> inputs;  // with recordInputs
    std::vector<int64_t> wakes;       // virtual times the player asked to be woken at
    int64_t pumps = 0;                // pumps until the run stopped
};

// One machine, one seed: play `games` paid games and stop at the next quiet moment.
ShardRun PlayShard(const Strategy& s, const ShardSpec& spec);
// Install the machine the simulator plays: the whole base game. The bonus games and
// the feature board are left out until the players have rows that answer them (a
// full trail is then emptied as a feature that pays nothing), so their money is not
// in the figures yet.
void InstallSimulatedMachine();

struct Options {
    int64_t games = 100000;
    uint64_t seed = 1;
    std::string strategy = "passive";
    int threads = 1;
    int shards = 0;  // 0: chosen from the number of games alone
    std::string assetDir;
    std::string traceFile;
};
int ShardCount(const Options& o);
uint64_t ShardSeed(uint64_t seed, int shard);
// The whole run, merged in shard order; `progress` sees games done (any thread).
Tally Simulate(const Options& o, const std::function<void(int64_t)>& progress = {});

// The exact figures of the ordinary spin: every target draw weighted by its chance.
struct Exact {
    double lineReturn = 0;  // pence back per pence staked
    double hitRate = 0;
    double meanPrize = 0, prizeVariance = 0;
    double hitVariance = 0;
    double featureChance = 0;              // three ball symbols
    std::map<int64_t, double> prizeChance;  // prize -> chance (0: no cash win)
};
Exact ExactLine(const std::string& assetDir);

// The report as text and as JSON. `exact` may be null; with no seconds given (0) the
// report holds nothing that depends on the computer or the threads.
std::string ReportText(const Tally& t, const Options& o, const Exact* exact, double seconds = 0, double cpuSeconds = 0);
std::string ReportJson(const Tally& t, const Options& o, const Exact* exact, double seconds = 0, double cpuSeconds = 0);
std::string ExactText(const Exact& e);

}  // namespace vn::sim
