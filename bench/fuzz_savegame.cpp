// The long fuzz run of the saved-game reader: seeded random and mutated records, each
// read into a live machine. Build it under the sanitizers (-DVARNOCK_SANITIZE=ON) and
// run `fuzz_savegame [count] [seed]`; it stops at the first input that crashes, loads
// a value out of range, or changes the machine while being refused.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/Machine.h"
#include "headless/Headless.h"
#include "savegame/SaveFile.h"

using namespace vn;

namespace {

struct View {
    ModFruit mod;
    SavedGameRecordData record;
    bool operator==(const View&) const = default;
};

[[noreturn]] void Die(const char* what, long i) {
    std::fprintf(stderr, "fuzz_savegame: input %ld: %s\n", i, what);
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    HeadlessPlatform plat;
    auto machine = NewMachine(plat);
    std::mt19937_64 gen(seed);

    SavedGameRecordData sample;
    sample.path = "/home/player/Saved Games/Cup.vnb";
    sample.credit = 4200;
    sample.players = 6;
    sample.holdsOffered = -1;
    sample.holdSpinCount = 1;
    sample.cupRound = 2;
    sample.rows = {2, 25, 0};
    sample.nextStops = {3, 24, 11};
    const std::vector<uint8_t> good = EncodeSavedGame(sample);

    long accepted = 0;
    std::vector<uint8_t> b;
    for (long i = 0; i < count; ++i) {
        switch (gen() % 3) {
            case 0:  // noise of any length, sometimes with a plausible path length
                b.resize(gen() % 128);
                for (auto& x : b) x = uint8_t(gen());
                if (b.size() >= 2 && gen() % 2) b[0] = uint8_t(gen() % 96), b[1] = 0;
                break;
            case 1:  // a real record with a few bytes changed
                b = good;
                for (int k = int(gen() % 4); k >= 0; --k) b[gen() % b.size()] = uint8_t(gen());
                break;
            default:  // a real record cut short or grown
                b = good;
                b.resize(gen() % (good.size() + 16), uint8_t(gen()));
                break;
        }
        // The bytes are handed over in a buffer of exactly their size, so a read past
        // the end is the sanitizer's to catch.
        auto* buf = static_cast<uint8_t*>(std::malloc(b.size() ? b.size() : 1));
        std::copy(b.begin(), b.end(), buf);
        const View before{Mod(), SavedGameRecord()};
        int32_t credit = Mod().Credit, r0 = 0, r1 = 0, r2 = 0, s0 = 0, s1 = 0, s2 = 0;
        int16_t players = Mod().Players, spins = Mod().HoldSpinCount, cup = Mod().CupRound;
        bool holds = Mod().HoldsOffered;
        std::string err;
        const bool ok = ReadSavedGameBytes(buf, b.size(), credit, players, holds, spins, cup, r0, r1, r2, s0, s1, s2,
                                           &err);
        std::free(buf);
        if (ok) {
            ++accepted;
            if (credit < 0 || players < 0 || players > 14 || spins < 0 || spins > 2 || cup < 0 || cup > 3)
                Die("loaded a value out of range", i);
            for (int32_t r : {r0, r1, r2})
                if (r < 0 || r > 25) Die("loaded a row out of range", i);
            for (int32_t s : {s0, s1, s2})
                if (s < 0 || s > 24) Die("loaded a stop out of range", i);
            Mod().SavedGamePath = before.mod.SavedGamePath;
            SavedGameRecord() = before.record;
        } else {
            if (err.empty()) Die("refused without a reason", i);
            if (!(View{Mod(), SavedGameRecord()} == before)) Die("a refused file changed the machine", i);
        }
    }
    std::printf("fuzz_savegame: %ld inputs, %ld loaded, %ld refused, no fault (seed %llu)\n", count, accepted,
                count - accepted, static_cast<unsigned long long>(seed));
    return 0;
}
