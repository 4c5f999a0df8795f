// varnock-sim: the machine played headless at speed by a chosen player, with the
// return to the player split by where it came from.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>

#include "sim/Sim.h"

namespace {

// The strategy lines come from vn::sim::Strategies, so the help lists exactly the registered
// players; --help prints this to stdout, and a bad option prints it to stderr.
void Usage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: varnock-sim [OPTION]...\n"
                 "Play the machine headless and report what it pays back, and from where.\n\n"
                 "  -g, --games N        paid games to play (default 100000)\n"
                 "  -s, --seed S         seed of the run (default 1)\n"
                 "  -p, --strategy NAME  the player (default passive):\n");
    for (const auto& s : vn::sim::Strategies()) std::fprintf(out, "                         %-9s %s\n", s.name, s.summary);
    std::fprintf(out,
                 "  -t, --threads T      threads to play on (default 1); the figures do not depend on it\n"
                 "  -j, --json FILE      also write the report as JSON to FILE\n"
                 "      --trace FILE     write the machine's trace of the first game to FILE\n"
                 "  -e, --exact          print the exact figures of the ordinary spin; with --games,\n"
                 "                       play as well and compare\n"
                 "  -q, --quiet          no progress bar\n"
                 "  -h, --help           show this help and exit\n");
}

// Only a whole base-10 number with nothing after it and no less than lo is accepted: "12x" fails
// on the leftover 'x', "" fails because end equals s, "-1" fails with lo 1, and errno catches a
// value beyond long long.
bool ParseInt(const char* s, int64_t lo, int64_t& out) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    if (errno || !end || *end || end == s || v < lo) return false;
    out = v;
    return true;
}

// /proc/self/exe gives the real executable even when it was started through a symlink or found on
// PATH; if that cannot be read, argv0 is made absolute against the current directory. The result
// always ends in '/' because it is used as the asset folder.
std::string ProgramFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) p = std::filesystem::absolute(argv0, ec);
    return p.parent_path().string() + "/";
}

}  // namespace

int main(int argc, char** argv) {
    vn::sim::Options o;
    std::string json;
    bool exact = false, quiet = false, gamesGiven = false;
    // A code above any character, so --trace has no short letter and cannot clash with the letters
    // in the short option string.
    enum { kTrace = 1000 };
    static const option kLong[] = {
        {"games", required_argument, nullptr, 'g'}, {"seed", required_argument, nullptr, 's'},
        {"strategy", required_argument, nullptr, 'p'}, {"threads", required_argument, nullptr, 't'},
        {"json", required_argument, nullptr, 'j'},     {"trace", required_argument, nullptr, kTrace},
        {"exact", no_argument, nullptr, 'e'},          {"quiet", no_argument, nullptr, 'q'},
        {"help", no_argument, nullptr, 'h'},           {nullptr, 0, nullptr, 0}};
    for (int c; (c = getopt_long(argc, argv, "g:s:p:t:j:eqh", kLong, nullptr)) != -1;) {
        int64_t v = 0;
        switch (c) {
            case 'g':
                // The comma expression prints first and then returns 2, the exit code every usage
                // error here gives; failures during the run return 1.
                if (!ParseInt(optarg, 1, v)) return std::fprintf(stderr, "varnock-sim: bad number of games '%s'\n", optarg), 2;
                o.games = v;
                gamesGiven = true;
                break;
            case 's':
                if (!ParseInt(optarg, 0, v)) return std::fprintf(stderr, "varnock-sim: bad seed '%s'\n", optarg), 2;
                o.seed = uint64_t(v);
                break;
            case 'p':
                // An unknown player name is refused here, before any game is played.
                if (!vn::sim::FindStrategy(optarg))
                    return std::fprintf(stderr, "varnock-sim: no strategy '%s' (see --help)\n", optarg), 2;
                o.strategy = optarg;
                break;
            case 't':
                if (!ParseInt(optarg, 1, v) || v > 256)
                    return std::fprintf(stderr, "varnock-sim: bad number of threads '%s'\n", optarg), 2;
                o.threads = int(v);
                break;
            case 'j': json = optarg; break;
            case kTrace: o.traceFile = optarg; break;
            case 'e': exact = true; break;
            case 'q': quiet = true; break;
            case 'h': Usage(stdout); return 0;
            default: Usage(stderr); return 2;
        }
    }
    // getopt_long moves non-option words to the end, so anything left from optind on is a stray
    // argument.
    if (optind < argc) {
        std::fprintf(stderr, "varnock-sim: unexpected argument '%s'\n", argv[optind]);
        return 2;
    }
    o.assetDir = ProgramFolder(argv[0]);

    try {
        vn::sim::Exact e;
        if (exact) {
            e = vn::sim::ExactLine(o.assetDir);
            std::fputs(vn::sim::ExactText(e).c_str(), stdout);
            // --exact alone prints only the exact figures; with --games it plays as well, and the
            // report is then given e to compare against.
            if (!gamesGiven) return 0;
            std::fputs("\n", stdout);
        }
        // The bar is drawn only when stderr is a terminal, so a redirected log does not fill with
        // carriage-return lines.
        const bool bar = !quiet && isatty(STDERR_FILENO);
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        std::mutex m;
        std::chrono::steady_clock::time_point lastDraw{};
        // Several threads may report at once, hence the mutex, and redraws are limited to one
        // every 200 ms. For example, 50000 of 100000 games gives filled = 15, so 15 '#' then 15
        // '.'.
        auto progress = [&](int64_t done) {
            std::lock_guard lock(m);
            const auto now = std::chrono::steady_clock::now();
            if (now - lastDraw < std::chrono::milliseconds(200)) return;
            lastDraw = now;
            const double secs = std::chrono::duration<double>(now - start).count();
            const double rate = secs > 0 ? double(done) / secs : 0;
            const double left = rate > 0 ? double(o.games - done) / rate : 0;
            const int width = 30;
            const int filled = int(double(width) * double(done) / double(o.games));
            std::string b(size_t(std::clamp(filled, 0, width)), '#');
            b.resize(size_t(width), '.');
            std::fprintf(stderr, "\r[%s] %lld/%lld games  %.0f games/s  %.0f s left  ", b.c_str(), (long long)done,
                         (long long)o.games, rate, left);
        };
        // Without a bar an empty function is passed, so the simulator has nothing to call.
        const vn::sim::Tally t = vn::sim::Simulate(o, bar ? std::function<void(int64_t)>(progress) : nullptr);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // std::clock counts processor time across all threads, so with several threads cpu can
        // exceed secs.
        const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        // Overwrites the bar with 100 spaces and returns to the start of the line before the
        // report is printed.
        if (bar) std::fprintf(stderr, "\r%*s\r", 100, "");
        std::fputs(vn::sim::ReportText(t, o, exact ? &e : nullptr, secs, cpu).c_str(), stdout);
        if (!json.empty()) {
            std::ofstream f(json);
            f << vn::sim::ReportJson(t, o, exact ? &e : nullptr, secs, cpu);
            // The stream is checked after writing, which catches both a file that could not be
            // opened and a failed write; the text report has already gone to stdout by then.
            if (!f) return std::fprintf(stderr, "varnock-sim: cannot write %s\n", json.c_str()), 1;
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "varnock-sim: %s\n", ex.what());
        return 1;
    }
    return 0;
}
