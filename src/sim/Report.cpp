// The report of a run, as text for a person and as JSON with the same fields.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/State.h"
#include "sim/Sim.h"

namespace vn::sim {

namespace {

// The two-sided 95 % point of the normal distribution. Each interval below is the estimate plus or
// minus kZ95 standard errors.
constexpr double kZ95 = 1.959964;

// Formats one double with the printf-style format `f`, which must hold exactly one double
// conversion. Output longer than the 64-byte buffer is cut short by snprintf.
std::string Fmt(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

// 1234567 -> "1,234,567"
std::string Grouped(int64_t v) {
    // Works on the digits of the magnitude and puts a comma before each digit that leaves a
    // multiple of three digits after it. For 1234567 (7 digits), commas go in at i=1 (6 left) and
    // i=4 (3 left). The sign is added back at the end.
    std::string d = std::to_string(v < 0 ? -v : v), o;
    for (size_t i = 0; i < d.size(); ++i) {
        if (i && (d.size() - i) % 3 == 0) o += ',';
        o += d[i];
    }
    return (v < 0 ? "-" : "") + o;
}

// The rates derived from a tally. Each group stays zero when its count is zero, so the report
// never divides by zero.
struct Figures {
    double rtp = 0, rtpCi = 0, hitRate = 0;
    double lineReturn = 0, lineReturnCi = 0, lineHit = 0, lineHitCi = 0;
};

// The game return is paid/stake. Its interval comes from the spread of pence paid per game:
// E[x²]−mean², clamped at zero against rounding. The standard error is then divided by the stake
// per game. Example: 100 games, stake 1000, paid 900, sumGamePaid2 16200 gives mean 9, variance
// 81, error 0.9, stake per game 10, so rtpCi = 1.96·0.09 ≈ 0.176.
Figures Compute(const Tally& t) {
    Figures g;
    if (t.games > 0 && t.stake > 0) {
        const double n = double(t.games);
        const double mean = double(t.paid) / n;
        const double var = std::max(0.0, double(t.sumGamePaid2) / n - mean * mean);
        const double stakePerGame = double(t.stake) / n;
        g.rtp = double(t.paid) / double(t.stake);
        g.rtpCi = kZ95 * std::sqrt(var / n) / stakePerGame;
        g.hitRate = double(t.winningGames) / n;
    }
    // Ordinary-spin figures are per spin, scaled by the stake of one spin. The hit-rate interval
    // is the binomial normal approximation: for lineHit 0.25 over 10000 spins it is
    // 1.96·√(0.1875/10000) ≈ 0.0085.
    if (t.lineSpins > 0) {
        const double n = double(t.lineSpins);
        const double mean = double(t.linePrize) / n;
        const double var = std::max(0.0, double(t.linePrize2) / n - mean * mean);
        g.lineReturn = mean / kStake;
        g.lineReturnCi = kZ95 * std::sqrt(var / n) / kStake;
        g.lineHit = double(t.lineHits) / n;
        g.lineHitCi = kZ95 * std::sqrt(g.lineHit * (1 - g.lineHit) / n);
    }
    return g;
}

// "nothing", "1p to 50p", ..., "over 1000p"
std::string BandLabel(size_t i) {
    if (i == 0) return "nothing";
    if (i + 1 == kFeatureBands.size()) return "over " + std::to_string(kFeatureBands[i - 1]) + "p";
    return std::to_string(kFeatureBands[i - 1] + 1) + "p to " + std::to_string(kFeatureBands[i]) + "p";
}

// A fraction shown as a percent, three decimals in a field of seven: 0.9512 becomes " 95.120 %".
std::string Pct(double v) { return Fmt("%7.3f %%", 100 * v); }

// Pads the label to 30 columns so the values line up. A longer label is kept whole and pushes its
// value right.
std::string Row(const std::string& label, const std::string& value) {
    std::string l = label;
    if (l.size() < 30) l.resize(30, ' ');
    return l + value + "\n";
}

}  // namespace

// The prize list comes out in ascending order, because prizeChance is a std::map. Prize 0 ("no
// cash win") therefore comes first.
std::string ExactText(const Exact& e) {
    std::string o = "exact figures of the ordinary spin (every target draw, weighted)\n";
    o += Row("  line return", Pct(e.lineReturn));
    o += Row("  hit rate", Pct(e.hitRate));
    o += Row("  three ball symbols", Pct(e.featureChance) + "  (the feature, no cash on the line)");
    o += "  line outcomes:\n";
    for (auto [prize, p] : e.prizeChance)
        o += Row(prize ? "    " + std::to_string(prize) + "p" : std::string("    no cash win"), Pct(p));
    return o;
}

// The rows come in a fixed order. The two timing rows appear only when their seconds are positive,
// so an untimed report depends only on the tally and the options.
std::string ReportText(const Tally& t, const Options& o, const Exact* exact, double seconds, double cpuSeconds) {
    const Figures g = Compute(t);
    std::string r;
    r += "varnock-sim: " + Grouped(t.games) + " games, strategy " + o.strategy + ", seed " +
         std::to_string(o.seed) + ", " + std::to_string(ShardCount(o)) + " shards\n";
    r += Row("stake", Grouped(t.stake) + "p");
    r += Row("paid", Grouped(t.paid) + "p");
    r += Row("return to player", Pct(g.rtp) + "  +/- " + Fmt("%.3f %%", 100 * g.rtpCi) + " (95 %)");
    // Indexed by int(grp), so the order must match the enumerators Base, Bonus, Board.
    static const char* kGroups[] = {"  base game:", "  bonus games:", "  feature board (by the square that made it):"};
    for (SourceGroup grp : {SourceGroup::Base, SourceGroup::Bonus, SourceGroup::Board}) {
        r += std::string(kGroups[int(grp)]) + "\n";
        // Each source is listed under its own group, as a share of the whole stake (0 when nothing
        // was staked) and in pence.
        for (int i = 0; i < kSources; ++i) {
            if (Info(Source(i)).group != grp) continue;
            const int64_t v = t.bySource[size_t(i)];
            r += Row("    " + std::string(Info(Source(i)).label),
                     Pct(t.stake ? double(v) / double(t.stake) : 0) + "  " + Grouped(v) + "p");
        }
    }
    r += Row("hit rate", Pct(g.hitRate) + "  (games that paid anything)");
    r += Row("ordinary spins", Grouped(t.lineSpins));
    r += Row("  line return", Pct(g.lineReturn) + "  +/- " + Fmt("%.3f %%", 100 * g.lineReturnCi));
    r += Row("  line hit rate", Pct(g.lineHit) + "  +/- " + Fmt("%.3f %%", 100 * g.lineHitCi));
    // A sampled figure is "inside" when the exact value lies within its 95 % interval. With many
    // runs, about one check in twenty should still fall outside by chance.
    if (exact) {
        const bool retIn = std::fabs(g.lineReturn - exact->lineReturn) <= g.lineReturnCi;
        const bool hitIn = std::fabs(g.lineHit - exact->hitRate) <= g.lineHitCi;
        r += Row("  exact line return", Pct(exact->lineReturn) + (retIn ? "  (inside the interval)" : "  (OUTSIDE the interval)"));
        r += Row("  exact line hit rate", Pct(exact->hitRate) + (hitIn ? "  (inside the interval)" : "  (OUTSIDE the interval)"));
    }
    r += "  line outcomes:\n";
    // Each prize is shown as the share of ordinary spins that produced it.
    for (auto [prize, n] : t.linePrizes)
        r += Row(prize ? "    " + std::to_string(prize) + "p" : std::string("    no cash win"),
                 Pct(t.lineSpins ? double(n) / double(t.lineSpins) : 0));
    r += "offers, per 1000 games:\n";
    // Counts are scaled to a rate per 1000 paid games, with the raw count in brackets.
    for (int i = 0; i < kOffers; ++i) {
        const int64_t v = t.offers[size_t(i)];
        r += Row("  " + std::string(Info(Offer(i)).label),
                 Fmt("%9.2f", t.games ? 1000.0 * double(v) / double(t.games) : 0) + "  (" + Grouped(v) + ")");
    }
    r += "bonus games, per 1000 games:\n";
    for (int i = 0; i < kSources; ++i) {
        if (Info(Source(i)).group != SourceGroup::Bonus) continue;
        const int64_t v = t.bonusRuns[size_t(i)];
        r += Row("  " + std::string(Info(Source(i)).label),
                 Fmt("%9.2f", t.games ? 1000.0 * double(v) / double(t.games) : 0) + "  (" + Grouped(v) + ")");
    }
    // The number of feature boards is the Feature offer counter. The average paid per board is
    // shown only when there was at least one.
    const int64_t features = t.offers[size_t(Offer::Feature)];
    r += Row("feature boards", Grouped(features) + ", paid " + Grouped(t.featurePaid) + "p" +
                                   (features ? Fmt(", %.1fp each", double(t.featurePaid) / double(features)) : ""));
    // A count as a share of feature boards, 0 when there were none.
    auto share = [&](int64_t n) {
        return Pct(features ? double(n) / double(features) : 0) + "  (" + Grouped(n) + ")";
    };
    r += "  by how they ended:\n";
    for (int i = 0; i < kFeatureEnds; ++i)
        r += Row("    " + std::string(Info(FeatureEnd(i)).label), share(t.featureEnds[size_t(i)]));
    r += "  by what they paid:\n";
    // Indexed by size_t, since featureBands is sized from kFeatureBands itself.
    for (size_t i = 0; i < kFeatureBands.size(); ++i)
        r += Row("    " + BandLabel(i), share(t.featureBands[i]));
    r += "  side games played, per 100 feature boards:\n";
    for (int i = 0; i < kSideGames; ++i) {
        const int64_t v = t.sideGames[size_t(i)];
        r += Row("    " + std::string(Info(SideGame(i)).label),
                 Fmt("%9.2f", features ? 100.0 * double(v) / double(features) : 0) + "  (" + Grouped(v) + ")");
    }
    r += Row("longest losing run", Grouped(t.longestLosingRun) + " games");
    r += Row("credit high / low", Grouped(t.creditHigh) + "p / " + Grouped(t.creditLow) + "p");
    r += Row("coins", Grouped(t.coins) + " (" + Grouped(t.coinMoney) + "p), " + Grouped(t.endCredit) + "p left");
    r += Row("nudges left standing", Grouped(t.strandedNudges) + "  (no offer to spend them; the player spun on)");
    r += Row("  spun for nothing", Grouped(t.spinsForNothing) + "  (of those, on an empty credit: no stake taken)");
    r += Row("short stakes", Grouped(t.shortStakes) + "  (games staked with less than " + std::to_string(kStake) +
                                 "p in the credit)");
    // Virtual milliseconds per game are shown as seconds, and pumps are averaged per game.
    r += Row("virtual time", Fmt("%.2f s a game", t.games ? double(t.virtualMs) / 1000.0 / double(t.games) : 0) +
                                 ", " + Fmt("%.0f pumps a game", t.games ? double(t.pumps) / double(t.games) : 0));
    // Throughput uses wall-clock seconds; the thread count comes from the options, not from any
    // measurement.
    if (seconds > 0)
        r += Row("run time", Fmt("%.2f s, ", seconds) + Fmt("%.0f games/s", double(t.games) / seconds) + " on " +
                                 std::to_string(o.threads) + " thread" + (o.threads == 1 ? "" : "s"));
    if (cpuSeconds > 0)
        r += Row("processor time", Fmt("%.2f s, ", cpuSeconds) +
                                       Fmt("%.0f games per processor second", double(t.games) / cpuSeconds));
    return r;
}

// Carries the same fields as the text report as raw integers, with rates printed by %.9g. Unlike
// the text, by_source lists every source in enum order, with no grouping.
std::string ReportJson(const Tally& t, const Options& o, const Exact* exact, double seconds, double cpuSeconds) {
    const Figures g = Compute(t);
    auto num = [](double v) { return Fmt("%.9g", v); };
    std::string j = "{\n";
    j += "  \"strategy\": \"" + o.strategy + "\",\n";
    j += "  \"seed\": " + std::to_string(o.seed) + ",\n";
    j += "  \"shards\": " + std::to_string(ShardCount(o)) + ",\n";
    j += "  \"games\": " + std::to_string(t.games) + ",\n";
    j += "  \"stake\": " + std::to_string(t.stake) + ",\n";
    j += "  \"paid\": " + std::to_string(t.paid) + ",\n";
    j += "  \"return\": " + num(g.rtp) + ",\n";
    j += "  \"return_ci95\": " + num(g.rtpCi) + ",\n";
    j += "  \"by_source\": {";
    for (int i = 0; i < kSources; ++i)
        j += std::string(i ? ", " : "") + "\"" + Info(Source(i)).key + "\": " + std::to_string(t.bySource[size_t(i)]);
    j += "},\n";
    j += "  \"hit_rate\": " + num(g.hitRate) + ",\n";
    j += "  \"ordinary_spins\": " + std::to_string(t.lineSpins) + ",\n";
    j += "  \"line_return\": " + num(g.lineReturn) + ",\n";
    j += "  \"line_return_ci95\": " + num(g.lineReturnCi) + ",\n";
    j += "  \"line_hit_rate\": " + num(g.lineHit) + ",\n";
    j += "  \"line_hit_rate_ci95\": " + num(g.lineHitCi) + ",\n";
    j += "  \"line_outcomes\": {";
    bool first = true;
    for (auto [prize, n] : t.linePrizes) {
        // JSON object keys must be strings, so each integer prize is quoted; "0" is the
        // no-cash-win count.
        j += std::string(first ? "" : ", ") + "\"" + std::to_string(prize) + "\": " + std::to_string(n);
        first = false;
    }
    j += "},\n";
    // The "exact" object is written only when exact figures were given.
    if (exact) {
        j += "  \"exact\": {\"line_return\": " + num(exact->lineReturn) + ", \"hit_rate\": " + num(exact->hitRate) +
             ", \"feature\": " + num(exact->featureChance) + "},\n";
    }
    j += "  \"offers\": {";
    for (int i = 0; i < kOffers; ++i)
        j += std::string(i ? ", " : "") + "\"" + Info(Offer(i)).key + "\": " + std::to_string(t.offers[size_t(i)]);
    j += "},\n";
    j += "  \"bonus_runs\": {";
    first = true;
    for (int i = 0; i < kSources; ++i) {
        if (Info(Source(i)).group != SourceGroup::Bonus) continue;
        j += std::string(first ? "" : ", ") + "\"" + Info(Source(i)).key + "\": " + std::to_string(t.bonusRuns[size_t(i)]);
        first = false;
    }
    j += "},\n";
    // Feature count, pay, endings, bands and side games nest in one object, which is closed by the
    // "}}" below.
    j += "  \"feature\": {\"count\": " + std::to_string(t.offers[size_t(Offer::Feature)]) +
         ", \"paid\": " + std::to_string(t.featurePaid) + ", \"ends\": {";
    for (int i = 0; i < kFeatureEnds; ++i)
        j += std::string(i ? ", " : "") + "\"" + Info(FeatureEnd(i)).key + "\": " + std::to_string(t.featureEnds[size_t(i)]);
    j += "}, \"paid_bands\": {";
    for (size_t i = 0; i < kFeatureBands.size(); ++i)
        j += std::string(i ? ", " : "") + "\"" + BandLabel(i) + "\": " + std::to_string(t.featureBands[i]);
    j += "}, \"side_games\": {";
    for (int i = 0; i < kSideGames; ++i)
        j += std::string(i ? ", " : "") + "\"" + Info(SideGame(i)).key + "\": " + std::to_string(t.sideGames[size_t(i)]);
    j += "}},\n";
    j += "  \"longest_losing_run\": " + std::to_string(t.longestLosingRun) + ",\n";
    j += "  \"credit_high\": " + std::to_string(t.creditHigh) + ",\n";
    j += "  \"credit_low\": " + std::to_string(t.creditLow) + ",\n";
    j += "  \"coins\": " + std::to_string(t.coins) + ",\n";
    j += "  \"coin_money\": " + std::to_string(t.coinMoney) + ",\n";
    j += "  \"end_credit\": " + std::to_string(t.endCredit) + ",\n";
    j += "  \"stranded_nudges\": " + std::to_string(t.strandedNudges) + ",\n";
    j += "  \"spins_for_nothing\": " + std::to_string(t.spinsForNothing) + ",\n";
    j += "  \"short_stakes\": " + std::to_string(t.shortStakes) + ",\n";
    j += "  \"virtual_ms\": " + std::to_string(t.virtualMs) + ",\n";
    j += "  \"pumps\": " + std::to_string(t.pumps) + ",\n";
    // Unlike the text report, both timings are always written, as 0 when the run was not timed.
    j += "  \"seconds\": " + num(seconds) + ",\n";
    j += "  \"cpu_seconds\": " + num(cpuSeconds) + "\n";
    j += "}\n";
    return j;
}

}  // namespace vn::sim
