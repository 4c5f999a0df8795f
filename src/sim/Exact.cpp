// The exact figures of the ordinary spin. Every triple of target stops is spun to by
// the machine's own spin and read by its own win line (asked only to check, so
// nothing is paid); each triple weighs what the target draw gives it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Shell.h"
#include "core/State.h"
#include "headless/Headless.h"
#include "machine/Install.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"
#include "sim/Sim.h"

namespace vn::sim {

namespace {

// Chance that one target draw (r x 24 rounded, halves to even) gives stop k: the two
// end stops are reached by half an interval each.
double StopChance(int k) { return (k == 0 || k == kStops - 1) ? 0.5 / 24.0 : 1.0 / 24.0; }

int64_t Field(const char* line, const char* name) {
    const char* p = std::strstr(line, name);
    return p ? std::strtoll(p + std::strlen(name), nullptr, 10) : 0;
}

}  // namespace

Exact ExactLine(const std::string& assetDir) {
    HeadlessPlatform plat(assetDir);
    auto machine = NewMachine(plat);
    InstallMachine();
    rnd::Seed(1);
    SetupReels();
    FrmFruit& f = Fruit();

    char* buf = nullptr;
    size_t len = 0;
    std::FILE* mem = open_memstream(&buf, &len);
    Exact e;
    double sum2 = 0;
    for (int r2 = 0; r2 < kStops; ++r2) {
        for (int r1 = 0; r1 < kStops; ++r1) {
            if (r1 == r2) continue;
            for (int r0 = 0; r0 < kStops; ++r0) {
                if (r0 == r1 || r0 == r2) continue;
                // The second and third draws are made again until they differ from
                // the stops already drawn.
                const double p = StopChance(r2) * StopChance(r1) / (1 - StopChance(r2)) * StopChance(r0) /
                                 (1 - StopChance(r1) - StopChance(r2));
                f.ReelTarget = {r0, r1, r2};
                int32_t t = 0;
                SpinReels(false, -1, true, t, false);
                std::rewind(mem);
                machine->traceFile = mem;
                EvaluateLine(true, true, false, false);
                machine->traceFile = nullptr;
                std::fputc('\0', mem);
                std::fflush(mem);
                const char* ev = std::strstr(buf, "\"ev\":\"eval\"");
                const int64_t prize = ev ? Field(ev, "\"prize\":") : 0;
                const bool feature = ev && std::strstr(ev, "\"feature\":true");
                e.prizeChance[prize] += p;
                e.meanPrize += p * double(prize);
                sum2 += p * double(prize) * double(prize);
                if (prize > 0) e.hitRate += p;
                if (feature) e.featureChance += p;
            }
        }
    }
    std::fclose(mem);
    std::free(buf);
    e.prizeVariance = sum2 - e.meanPrize * e.meanPrize;
    e.hitVariance = e.hitRate * (1 - e.hitRate);
    e.lineReturn = e.meanPrize / kStake;
    return e;
}

}  // namespace vn::sim
