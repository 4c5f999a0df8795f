#include "core/Random.h"

#include <cmath>
#include <random>

#include "core/Machine.h"

namespace vn::rnd {

void Seed(uint64_t seed) {
    RandomSource& s = M().random;
    s.seed = seed;
    s.gen.seed(seed);
}
uint64_t CurrentSeed() { return M().random.seed; }

double R() {
    RandomSource& s = M().random;
    if (!s.forced.empty()) {
        double v = s.forced.front();
        s.forced.pop_front();
        return v;
    }
    // 53 random bits: exactly uniform on the doubles in [0, 1).
    return double(s.gen() >> 11) * (1.0 / 9007199254740992.0);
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
    for (double v : values) M().random.forced.push_back(v);
}
void ClearForced() { M().random.forced.clear(); }

int64_t RoundHalfEven(double v) { return int64_t(std::nearbyint(v)); }

}  // namespace vn::rnd
