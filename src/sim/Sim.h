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
struct FrmFeature;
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
    BonusGame,       // a bonus game runs a light, a reel or a figure until Space stops it
    BonusReels,      // a bonus waits for hold buttons (pick a reel, the reel stepper)
    SecretCode,      // the secret bonus waits for a code of three hold presses
    Repeat,          // the REPEAT gamble runs until Space stops it
    BoardOffer,      // the feature board waits: Space rolls on, Enter takes the square
    Match,           // the board waits on PLAY GAME: Enter plays the match, Space rolls on
    SideGame,        // the board waits on another side game's square (training, sponsors ...)
    BoardChase,      // anything else on the board that waits (a light, dice, the arrow walk)
    StrandedNudges,  // nudges stand on the meter with no offer to spend them; Start is lit
    Count
};
inline constexpr int kDecisions = int(Decision::Count);
const char* DecisionName(Decision d);

// One key for the player to press, after a delay in virtual ms; key 0: nothing yet.
// A key below zero is a click on a hold button with the pointer instead: while nudges
// stand, the keys 1-3 nudge, and a bonus that waits for a hold is answered so.
constexpr int ClickHold(int reel) { return -1 - reel; }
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
    FrmFeature* board = nullptr;  // the feature board while a feature runs
    const char* bonus = "";       // the bonus game running now (innermost), "" for none
    int pressesThisOffer = 0;     // keys pressed since this offer (or bonus) came up
    int* memo = nullptr;          // the player's memory of this offer, 0 when it came up
    int64_t waitedMs = 0;         // how long this offer has stood (virtual ms)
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

// Where money paid to the player came from: the base game, each bonus game, and the
// feature board by the type of square that made the money: the pot a cash square
// pays out is split by the squares that put each penny in it (the memo's and the
// transfers' money is paid that way), other board money goes to the square the ball
// stands on (the nudge win taken on the board is paid by the base machine after
// it). A new source is one row here and one in the table of Player.cpp.
enum class Source : int {
    Line, Held, Nudges, WinGamble, NudgeGamble,
    AfterRandomWin,  // the paid spin after a random win, to stops it drew afresh (they may repeat)
    // bonus games, by the name each runs under
    FreeSpin, Respin, BonusNudges, StopWin, RandomWin, StopReel, PickReel, ReelStepper, TeamSwapWin, SkillWin,
    WinShots, Secret, RandomSigning, BonusSigning, SkillSigning, ChooseTeam, FeatureBonus, OtherBonus,
    // the feature board
    BoardCash, BoardNudgeWin, BoardSellPlayers, BoardMatch, BoardTraining, BoardSponsors, BoardTransfers,
    BoardMemo, BoardOther,
    Count
};
inline constexpr int kSources = int(Source::Count);
enum class SourceGroup { Base, Bonus, Board };
struct SourceInfo {
    const char* key;    // JSON name
    const char* label;  // report line
    SourceGroup group = SourceGroup::Base;
    const char* run = nullptr;  // a bonus: the name it runs under
};
const SourceInfo& Info(Source s);
// The source of a bonus game by the name it runs under (OtherBonus for one unknown).
Source BonusSource(const std::string& run);
// The source of the board's money while the ball stands on `square`.
Source BoardSource(int square);

// Offers and events counted per run (each bonus game is counted under its source).
enum class Offer : int { Hold, Nudges, WinGamble, NudgeGamble, NudgeSkill, BonusSelection, Feature, Repeat, Count };
inline constexpr int kOffers = int(Offer::Count);
const SourceInfo& Info(Offer o);

// How a feature ended, by where most of its money came from (its nudge win counts).
enum class FeatureEnd : int { Cash, NudgeWin, SellPlayers, Match, SideGame, Other, Nothing, Count };
inline constexpr int kFeatureEnds = int(FeatureEnd::Count);
const SourceInfo& Info(FeatureEnd e);
// The board's side games, counted each time one is played (its panel lights up).
enum class SideGame : int { Match, Training, Sponsors, Transfers, Memo, Count };
inline constexpr int kSideGames = int(SideGame::Count);
const SourceInfo& Info(SideGame g);
// Upper bounds (pence, inclusive) of the feature payout bands; the last is open.
inline constexpr std::array<int64_t, 7> kFeatureBands = {0, 50, 100, 200, 500, 1000, INT64_MAX};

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
    std::array<int64_t, kSources> bonusRuns{};         // how often each bonus game started
    std::array<int64_t, kFeatureEnds> featureEnds{};   // features by how they ended
    std::array<int64_t, kFeatureBands.size()> featureBands{};  // features by what they paid
    std::array<int64_t, kSideGames> sideGames{};       // side games played
    int64_t featurePaid = 0;                            // all the features paid, nudge wins too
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
    int64_t strandedNudges = 0;  // times nudges stood with no offer and the player spun on
    int64_t spinsForNothing = 0;  // of those, spins started on an empty credit: no stake taken
    int64_t shortStakes = 0;      // stakes below the full stake (the credit held less)

    void Merge(const Tally& o);
};

// One input the player gave: at which pump of the shard, which key.
struct InputRecord {
    int64_t pump;
    int key;     // a key, or ClickHold(reel)
    bool board;  // to the feature board's window, else to the cabinet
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
// Install the machine the simulator plays: the whole machine, as the game does.
void InstallSimulatedMachine();
// A run in which the player found nothing to do for this long (virtual ms, no stake
// and no change of the credit) has stuck; it stops with an error saying where.
inline constexpr int64_t kStuckMs = 30 * 60 * 1000;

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
