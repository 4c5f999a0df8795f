#include "core/Random.h"

#include <cmath>
#include <random>

namespace vn::rnd {

namespace {
std::mt19937_64 g_gen{1};
uint64_t g_seed = 1;
std::deque<double> g_forced;
}  // namespace

void Seed(uint64_t seed) {
    g_seed = seed;
    g_gen.seed(seed);
}
uint64_t CurrentSeed() { return g_seed; }

double R() {
    if (!g_forced.empty()) {
        double v = g_forced.front();
        g_forced.pop_front();
        return v;
    }
    // 53 random bits: exactly uniform on the doubles in [0, 1).
    return double(g_gen() >> 11) * (1.0 / 9007199254740992.0);
}

float RSingle() {
    float f = float(R());
    return f >= 1.0f ? std::nextafter(1.0f, 0.0f) : f;
}

int Int(int n) {
    if (n <= 0) { R(); return 0; }  // the whole part of r x 0: still a draw, as the rules make one
    int v = int(std::floor(R() * n));
    return v >= n ? n - 1 : v;
}

int Round(int n) { return int(RoundHalfEven(R() * n)); }

void Force(std::initializer_list<double> values) {
    for (double v : values) g_forced.push_back(v);
}
void ClearForced() { g_forced.clear(); }

int64_t RoundHalfEven(double v) { return int64_t(std::nearbyint(v)); }

}  // namespace vn::rnd
