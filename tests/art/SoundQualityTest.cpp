// How the generated sounds measure, since nobody here can listen to them: no
// clipping or offset, no click where a sound starts, stops or loops round, one
// loudness for the one-shots with the loops below it, chimes that climb, blips that
// go the way their names say and a whistle in the whistle's range.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Wav {
    bool ok = false;
    int freq = 0;
    std::vector<double> x;  // full scale is 1
};

Wav Load(const std::string& name) {
    Wav w;
    std::string path = std::string(VARNOCK_ASSET_DIR) + "Sounds/" + name + ".wav";
    SDL_AudioSpec fmt{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &fmt, &buf, &len)) return w;
    if (fmt.format == AUDIO_S16LSB && fmt.channels == 1) {
        const int16_t* s = reinterpret_cast<const int16_t*>(buf);
        for (Uint32 i = 0; i < len / 2; ++i) w.x.push_back(s[i] / 32768.0);
        w.ok = !w.x.empty();
    }
    w.freq = fmt.freq;
    SDL_FreeWAV(buf);
    return w;
}

const std::vector<std::string>& Loops() {
    static const std::vector<std::string> n = {"Spin", "Skill", "Gamble", "Bonus"};
    return n;
}

std::vector<std::string> OneShots() {
    std::vector<std::string> n = {"Tick", "Up", "Down", "Lose", "Yeah", "Stop1", "Stop2", "Stop3",
                                  "Click", "AutoNudge", "Nudge", "Insert Coin", "Intro1", "Intro2",
                                  "Intro3", "Pitch", "Over", "IsNow", "Whistle", "EndWhistle",
                                  "Chant1", "Chant2", "Chant3", "Ooh", "Miss"};
    for (int i = 1; i <= 16; ++i) n.push_back("Team" + std::to_string(i));
    return n;
}

std::vector<std::string> All() {
    std::vector<std::string> n = OneShots();
    n.insert(n.end(), Loops().begin(), Loops().end());
    return n;
}

struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double operator()(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Loudness the way a listener compares short sounds: K-weighted (low cut, lift above
// 1.5 kHz), the energy of the loudest 100 ms, a shorter sound counted over 100 ms.
double LoudnessDb(const Wav& w) {
    const double sr = w.freq;
    double A = std::pow(10.0, 4.0 / 40), om = 2 * kPi * 1682 / sr, al = std::sin(om) / (2 * 0.7072);
    double c = std::cos(om), r = 2 * std::sqrt(A) * al, a0 = (A + 1) - (A - 1) * c + r;
    Biquad shelf{A * ((A + 1) + (A - 1) * c + r) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
                 A * ((A + 1) + (A - 1) * c - r) / a0, 2 * ((A - 1) - (A + 1) * c) / a0,
                 ((A + 1) - (A - 1) * c - r) / a0};
    om = 2 * kPi * 38 / sr;
    al = std::sin(om) / (2 * 0.5);
    c = std::cos(om);
    a0 = 1 + al;
    Biquad low{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - al) / a0};
    const size_t win = size_t(sr / 10);
    std::vector<double> sum(w.x.size() + 1, 0.0);
    for (size_t i = 0; i < w.x.size(); ++i) {
        double y = low(shelf(w.x[i]));
        sum[i + 1] = sum[i] + y * y;
    }
    double best = 0;
    for (size_t i = 0; i < w.x.size(); ++i) best = std::max(best, sum[std::min(w.x.size(), i + win)] - sum[i]);
    return 10 * std::log10(best / double(win) + 1e-20);
}

// The strongest frequency in [from, from + count) between lo and hi Hz, scanned in
// eighth-semitone steps with a Hann-windowed Goertzel filter.
double Dominant(const Wav& w, size_t from, size_t count, double lo, double hi) {
    count = std::min(count, w.x.size() - std::min(from, w.x.size()));
    std::vector<double> x(count);
    for (size_t i = 0; i < count; ++i) x[i] = w.x[from + i] * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(count)));
    double bestF = 0, bestP = -1;
    for (double f = lo; f <= hi; f *= std::pow(2.0, 1.0 / 96)) {
        double k = 2 * std::cos(2 * kPi * f / w.freq), s1 = 0, s2 = 0;
        for (size_t i = 0; i < count; ++i) {
            double s0 = x[i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        double p = s1 * s1 + s2 * s2 - k * s1 * s2;
        if (p > bestP) {
            bestP = p;
            bestF = f;
        }
    }
    return bestF;
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1))];
}

TEST(SoundQuality, NoSoundClipsOrSitsOffCentre) {
    for (const std::string& name : All()) {
        Wav w = Load(name);
        ASSERT_TRUE(w.ok) << name;
        double peak = 0, mean = 0;
        int full = 0;
        for (double v : w.x) {
            peak = std::max(peak, std::fabs(v));
            mean += v;
            if (std::fabs(v) >= 32767.0 / 32768) ++full;
        }
        mean /= double(w.x.size());
        EXPECT_EQ(full, 0) << name << " touches full scale";
        EXPECT_LT(std::fabs(mean), 0.01 * peak) << name << " has a DC offset";
    }
}

TEST(SoundQuality, EverySoundStartsAndEndsAtRest) {
    // The player jumps straight to a sound's first sample and cuts it at its last;
    // loops are played once too, so they count.
    for (const std::string& name : All()) {
        Wav w = Load(name);
        ASSERT_TRUE(w.ok) << name;
        EXPECT_LT(std::fabs(w.x.front()), 0.01) << name << " starts mid-wave";
        EXPECT_LT(std::fabs(w.x.back()), 0.01) << name << " stops mid-wave";
    }
}

TEST(SoundQuality, LoopsStepOverTheirJoinNoHarderThanTheyUsuallyStep) {
    // The step at the join stays within what nine steps in ten inside the loop take,
    // and its change (a kink is heard as a click too) within ninety-nine in a hundred.
    for (const std::string& name : Loops()) {
        Wav w = Load(name);
        ASSERT_TRUE(w.ok) << name;
        const std::vector<double>& x = w.x;
        const size_t n = x.size();
        std::vector<double> step, bend;
        for (size_t i = 2; i < n; ++i) {
            step.push_back(std::fabs(x[i] - x[i - 1]));
            bend.push_back(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]));
        }
        double seamStep = std::fabs(x[0] - x[n - 1]);
        double seamBend = std::max(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]), std::fabs(x[1] - 2 * x[0] + x[n - 1]));
        EXPECT_LE(seamStep, std::max(Percentile(step, 0.9), 1e-3)) << name;
        EXPECT_LE(seamBend, std::max(Percentile(bend, 0.99), 1e-3)) << name;
    }
}

TEST(SoundQuality, OneShotsShareALoudnessAndLoopsSitBelowIt) {
    std::vector<double> shots;
    for (const std::string& name : OneShots()) {
        Wav w = Load(name);
        ASSERT_TRUE(w.ok) << name;
        shots.push_back(LoudnessDb(w));
    }
    const double median = Percentile(shots, 0.5);
    std::vector<std::string> names = OneShots();
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_NEAR(shots[i], median, 2.0) << names[i] << " stands out from the other sounds";
    for (const std::string& name : Loops()) {
        double l = LoudnessDb(Load(name));
        EXPECT_LT(l, median - 3.0) << name << " plays for long and should sit under the one-shots";
        EXPECT_GT(l, median - 10.0) << name << " is lost under the one-shots";
    }
}

TEST(SoundQuality, StopClunksDieAwayBeforeTheNextReelStops) {
    // Each reel's stop cuts off the one before; by 80 ms a clunk is 20 dB down.
    for (const char* name : {"Stop1", "Stop2", "Stop3"}) {
        Wav w = Load(name);
        ASSERT_TRUE(w.ok) << name;
        double peak = 0, tail = 0;
        const size_t from = size_t(w.freq * 0.08);
        for (size_t i = 0; i < w.x.size(); ++i) {
            double& m = i < from ? peak : tail;
            m = std::max(m, std::fabs(w.x[i]));
        }
        EXPECT_LT(tail, 0.1 * peak) << name;
        EXPECT_LT(w.x.size(), size_t(w.freq / 4)) << name;
    }
}

TEST(SoundQuality, TrailChimesClimbAtLeastASemitoneEachStep) {
    double prev = 0;
    for (int n = 1; n <= 16; ++n) {
        Wav w = Load("Team" + std::to_string(n));
        ASSERT_TRUE(w.ok) << n;
        double f = Dominant(w, 0, 4096, 200, 5000);
        if (n > 1) {
            EXPECT_GT(f / prev, std::pow(2.0, 0.9 / 12)) << "Team" << n << " at " << f << " Hz after " << prev;
        }
        prev = f;
    }
}

TEST(SoundQuality, SoundsGoWhereTheirNamesSay) {
    // The strongest frequency in the first and the last third of each sound.
    struct Case {
        const char* name;
        double firstLo, firstHi, lastLo, lastHi;
    } cases[] = {
        {"Up", 500, 900, 950, 1400},      // a blip that rises
        {"Down", 650, 950, 350, 650},     // and one that falls
        {"Whistle", 2000, 4000, 2000, 4000},
        {"EndWhistle", 2000, 4000, 2000, 4000},
    };
    for (const Case& c : cases) {
        Wav w = Load(c.name);
        ASSERT_TRUE(w.ok) << c.name;
        const size_t third = w.x.size() / 3;
        double first = Dominant(w, 0, third, 100, 8000), last = Dominant(w, 2 * third, third, 100, 8000);
        EXPECT_GE(first, c.firstLo) << c.name;
        EXPECT_LE(first, c.firstHi) << c.name;
        EXPECT_GE(last, c.lastLo) << c.name;
        EXPECT_LE(last, c.lastHi) << c.name;
    }
}

}  // namespace
