// Every sound of the machine, synthesised: blips and chimes from plain waveforms,
// clunks from decaying low sines, the crowd from filtered noise and detuned buzzing
// voices, the referee's whistle from a warbling high tone. Noise comes from a fixed
// seed per sound, so the files are the same on every build.
#include "Art.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

constexpr double kSr = kSampleRate;
constexpr double kTau = 6.283185307179586;

using Buf = std::vector<double>;

struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    double operator()() {  // xorshift32, uniform in [-1, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 2147483648.0) - 1.0;
    }
};

// RBJ biquad; the crowd and the clunks are shaped with these.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad BandPass(double f, double q) {
        Biquad b;
        double w = kTau * f / kSr, al = std::sin(w) / (2 * q), a0 = 1 + al;
        b.b0 = al / a0;
        b.b1 = 0;
        b.b2 = -al / a0;
        b.a1 = -2 * std::cos(w) / a0;
        b.a2 = (1 - al) / a0;
        return b;
    }
    static Biquad HighPass(double f, double q) {
        Biquad b;
        double w = kTau * f / kSr, al = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + al;
        b.b0 = (1 + c) / 2 / a0;
        b.b1 = -(1 + c) / a0;
        b.b2 = (1 + c) / 2 / a0;
        b.a1 = -2 * c / a0;
        b.a2 = (1 - al) / a0;
        return b;
    }
    static Biquad HighShelf(double f, double q, double db) {
        Biquad b;
        double A = std::pow(10.0, db / 40), w = kTau * f / kSr, al = std::sin(w) / (2 * q), c = std::cos(w);
        double r = 2 * std::sqrt(A) * al, a0 = (A + 1) - (A - 1) * c + r;
        b.b0 = A * ((A + 1) + (A - 1) * c + r) / a0;
        b.b1 = -2 * A * ((A - 1) + (A + 1) * c) / a0;
        b.b2 = A * ((A + 1) + (A - 1) * c - r) / a0;
        b.a1 = 2 * ((A - 1) - (A + 1) * c) / a0;
        b.a2 = ((A + 1) - (A - 1) * c - r) / a0;
        return b;
    }
    static Biquad LowPass(double f, double q) {
        Biquad b;
        double w = kTau * f / kSr, al = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + al;
        b.b0 = (1 - c) / 2 / a0;
        b.b1 = (1 - c) / a0;
        b.b2 = (1 - c) / 2 / a0;
        b.a1 = -2 * c / a0;
        b.a2 = (1 - al) / a0;
        return b;
    }
    double operator()(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

int N(double seconds) { return int(std::lround(seconds * kSr)); }

// The correction that rounds off a waveform's jump over the two samples around it
// (polyBLEP). Naive squares and saws at this sample rate fold their upper harmonics
// back into the audible band as whistling lines that glide against the note.
double Blep(double f, double dt) {
    if (dt <= 0) return 0;
    if (f < dt) {
        f /= dt;
        return f + f - f * f - 1;
    }
    if (f > 1 - dt) {
        f = (f - 1) / dt;
        return f * f + f + f + 1;
    }
    return 0;
}
// dt is the phase step per sample (frequency / sample rate).
double Square(double ph, double dt = 0) {
    double f = std::fmod(ph, 1.0);
    return (f < 0.5 ? 1.0 : -1.0) + Blep(f, dt) - Blep(std::fmod(f + 0.5, 1.0), dt);
}
double Saw(double ph, double dt = 0) {
    double f = std::fmod(ph, 1.0);
    return 2.0 * f - 1.0 - Blep(f, dt);
}
double Tri(double ph) {
    double f = std::fmod(ph, 1.0);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

enum class Wave { Sine, Square, Saw, Tri };
double Osc(Wave w, double ph, double dt) {
    switch (w) {
        case Wave::Sine: return std::sin(kTau * ph);
        case Wave::Square: return Square(ph, dt);
        case Wave::Saw: return Saw(ph, dt);
        case Wave::Tri: return Tri(ph);
    }
    return 0;
}

void Ensure(Buf& b, size_t n) {
    if (b.size() < n) b.resize(n, 0.0);
}

// A note with a frequency glide f0 -> f1, attack and exponential-ish release; with a
// decay time it is plucked rather than held, falling towards a quarter of its level.
void Tone(Buf& b, double at, double dur, double f0, double f1, Wave w, double amp,
          double attack = 0.004, double release = 0.03, double decay = 0) {
    int s0 = N(at), n = N(dur);
    Ensure(b, size_t(s0 + n));
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n;
        double f = f0 * std::pow(f1 / f0, t);
        ph += f / kSr;
        double sec = i / kSr, left = (n - i) / kSr;
        double env = std::min({1.0, sec / attack, left / release});
        if (decay > 0) env *= 0.25 + 0.75 * std::exp(-sec / decay);
        b[size_t(s0 + i)] += amp * env * Osc(w, ph, f / kSr);
    }
}

// A struck bell or chime: inharmonic partials, each decaying on its own.
void Bell(Buf& b, double at, double dur, double f, double amp) {
    static const double ratio[] = {1.0, 2.0, 2.76, 5.4, 8.93};
    static const double gain[] = {1.0, 0.5, 0.35, 0.2, 0.1};
    static const double decay[] = {1.0, 1.6, 2.2, 3.5, 5.0};
    int s0 = N(at), n = N(dur);
    Ensure(b, size_t(s0 + n));
    for (int i = 0; i < n; ++i) {
        double t = i / kSr, v = 0;
        for (int k = 0; k < 5; ++k) {
            // A partial past the Nyquist limit would fold back as a stray low tone.
            if (f * ratio[k] > 0.45 * kSr) break;
            v += gain[k] * std::exp(-t * decay[k] * 5.0 / dur) * std::sin(kTau * f * ratio[k] * t);
        }
        double att = std::min(1.0, t / 0.002);
        double tail = std::min(1.0, (n - i) / kSr / 0.01);
        b[size_t(s0 + i)] += amp * v * att * tail / 1.6;
    }
}

// A low decaying thump with a click on its front: the reel stop clunk.
void Thump(Buf& b, double at, double f, double dur, double amp, uint32_t seed) {
    int s0 = N(at), n = N(dur);
    Ensure(b, size_t(s0 + n));
    Noise rnd(seed);
    Biquad lp = Biquad::LowPass(2500, 0.7);
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        double t = i / kSr;
        double ff = f * (1.0 + 1.5 * std::exp(-t * 60));
        ph += ff / kSr;
        double body = std::sin(kTau * ph) * std::exp(-t * 5.0 / dur);
        double click = lp(rnd()) * std::exp(-t * 220);
        double tail = std::min(1.0, (n - i) / kSr / 0.005);
        b[size_t(s0 + i)] += amp * (body + 0.8 * click) * tail;
    }
}

// Filtered noise through band-pass filters with an envelope function.
template <class Env>
void NoiseBand(Buf& b, double at, double dur, double f, double q, double amp, uint32_t seed, Env env) {
    int s0 = N(at), n = N(dur);
    Ensure(b, size_t(s0 + n));
    Noise rnd(seed);
    Biquad bp = Biquad::BandPass(f, q), bp2 = Biquad::BandPass(f * 1.9, q);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n;
        double x = rnd();
        b[size_t(s0 + i)] += amp * env(t) * (bp(x) + 0.5 * bp2(x)) * 2.5;
    }
}

// A crowd of voices singing a vowel: many detuned buzzing voices through two
// formant filters, with breath noise. pitch(t) gives the common pitch in Hz.
template <class Pitch, class Env>
void Crowd(Buf& b, double at, double dur, double f1, double f2, double amp, uint32_t seed,
           Pitch pitch, Env env, int voices = 14) {
    int s0 = N(at), n = N(dur);
    Ensure(b, size_t(s0 + n));
    Noise rnd(seed);
    std::vector<double> ph(static_cast<size_t>(voices), 0.0), det(static_cast<size_t>(voices), 0.0), vib(static_cast<size_t>(voices), 0.0);
    for (int v = 0; v < voices; ++v) {
        ph[size_t(v)] = (rnd() + 1) / 2;
        det[size_t(v)] = 1.0 + rnd() * 0.045;
        vib[size_t(v)] = 4.0 + (rnd() + 1) * 2.5;
    }
    Biquad fa = Biquad::BandPass(f1, 4), fb = Biquad::BandPass(f2, 5), fn = Biquad::BandPass(f2 * 1.6, 1.2);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n, sec = i / kSr;
        double p = pitch(t), x = 0;
        for (int v = 0; v < voices; ++v) {
            double f = p * det[size_t(v)] * (1 + 0.012 * std::sin(kTau * vib[size_t(v)] * sec + v));
            ph[size_t(v)] += f / kSr;
            x += Saw(ph[size_t(v)], f / kSr);
        }
        x /= std::sqrt(double(voices));
        double breath = fn(rnd()) * 1.5;
        b[size_t(s0 + i)] += amp * env(t) * (fa(x) * 1.6 + fb(x) * 1.0 + breath);
    }
}

// The pea whistle: a high tone warbled by the pea, with breath on top.
void Whistle(Buf& b, double at, double dur, double amp, uint32_t seed) {
    int s0 = N(at), n = N(dur);
    Ensure(b, size_t(s0 + n));
    Noise rnd(seed);
    Biquad bp = Biquad::BandPass(3100, 3);
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        double sec = i / kSr;
        double warble = std::sin(kTau * 38 * sec);
        double f = 2950 + 180 * warble;
        ph += f / kSr;
        double env = std::min({1.0, sec / 0.015, (n - i) / kSr / 0.04});
        double am = 0.75 + 0.25 * warble;
        b[size_t(s0 + i)] += amp * env * (am * std::sin(kTau * ph) * 0.8 + 0.25 * bp(rnd()));
    }
}

// Every one-shot is brought to the same loudness and every loop to a quieter one: a
// loop plays on for seconds under the game, and a blip should not shout over a chime
// just because a square wave carries more energy than a decaying bell.
constexpr double kOneShotDb = -11.5;
constexpr double kLoopDb = -16.5;
constexpr double kCeiling = 0.94;  // about -0.5 dBFS, so no sample reaches full scale

// Loudness roughly as the ear weighs it: K-weighted (a low cut and a lift above
// 1.5 kHz), then the energy of the loudest 100 ms. A sound shorter than the window is
// counted over the whole window, as a brief sound is heard quieter than a held one.
double LoudnessDb(const Buf& b) {
    Biquad hp = Biquad::HighPass(38, 0.5), hs = Biquad::HighShelf(1682, 0.7072, 4.0);
    const size_t win = size_t(N(0.1));
    std::vector<double> sum(b.size() + 1, 0.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double y = hs(hp(b[i]));
        sum[i + 1] = sum[i] + y * y;
    }
    double best = 0;
    for (size_t i = 0; i < b.size(); ++i) best = std::max(best, sum[std::min(b.size(), i + win)] - sum[i]);
    return 10 * std::log10(best / double(win) + 1e-20);
}

// Above the knee, peaks are bent over smoothly towards the ceiling instead of cut.
double SoftLimit(double x) {
    constexpr double knee = 0.75 * kCeiling, room = kCeiling - knee;
    double a = std::fabs(x);
    if (a <= knee) return x;
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

// Scales to the target loudness. A sound whose attack is far above its body (a clunk,
// a struck bell) would have to stay quiet to keep its first peak under the ceiling;
// its peaks are rounded off by the soft limiter instead, by at most 3.5 dB.
std::vector<int16_t> Quantise(const Buf& b, double targetDb) {
    double m = 1e-9;
    for (double v : b) m = std::max(m, std::fabs(v));
    const double most = 1.5 * kCeiling / m;
    double gain = std::min(most, std::pow(10.0, (targetDb - LoudnessDb(b)) / 20));
    Buf c(b.size());
    for (int pass = 0; pass < 6; ++pass) {
        for (size_t i = 0; i < b.size(); ++i) c[i] = SoftLimit(b[i] * gain);
        gain = std::min(most, gain * std::pow(10.0, (targetDb - LoudnessDb(c)) / 20));
    }
    for (size_t i = 0; i < b.size(); ++i) c[i] = SoftLimit(b[i] * gain);
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) out[i] = int16_t(std::lround(std::clamp(c[i], -1.0, 1.0) * 32767.0));
    return out;
}

// One-shots get a short fade at each end: a sound cut in or out mid-wave clicks, and
// the player starts each sound by jumping straight to its first sample.
std::vector<int16_t> Finish(const Buf& b, double targetDb = kOneShotDb) {
    Buf c = b;
    const size_t in = std::min(c.size(), size_t(N(0.001))), out = std::min(c.size(), size_t(N(0.005)));
    for (size_t i = 0; i < in; ++i) c[i] *= double(i) / double(in);
    for (size_t i = 0; i < out; ++i) c[c.size() - 1 - i] *= double(i) / double(out);
    return Quantise(c, targetDb);
}

// Loops: anything that ran past the loop is folded back onto its start, so the join is
// as continuous as the middle. Loops are also played once, from the top, so the loop is
// turned round to begin (and so end) at its quietest zero crossing; its mean is taken
// out, as a loop's offset is a constant one.
std::vector<int16_t> FinishLoop(const Buf& b, size_t length, double targetDb = kLoopDb) {
    Buf c(b.begin(), b.begin() + long(std::min(length, b.size())));
    c.resize(length, 0.0);
    for (size_t i = length; i < b.size(); ++i) c[i % length] += b[i];
    double mean = 0;
    for (double v : c) mean += v;
    mean /= double(length);
    for (double& v : c) v -= mean;
    size_t start = 0;
    double best = 1e300;
    for (size_t i = 0; i < length; ++i) {
        double d = std::fabs(c[(i + length - 1) % length]) + std::fabs(c[i]);
        if (d < best - 1e-12) {
            best = d;
            start = i;
        }
    }
    std::rotate(c.begin(), c.begin() + long(start), c.end());
    return Quantise(c, targetDb);
}

double Midi(double m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

// A melody line: (midi note or 0 for a rest, length in beats).
struct Note {
    double midi, beats;
};
double Melody(Buf& b, double at, double beat, std::initializer_list<Note> notes, Wave w, double amp,
              double gate = 0.85) {
    double t = at;
    for (const Note& n : notes) {
        if (n.midi > 0) Tone(b, t, n.beats * beat * gate, Midi(n.midi), Midi(n.midi), w, amp, 0.005, 0.04);
        t += n.beats * beat;
    }
    return t;
}

// --- the sounds ---------------------------------------------------------------

std::vector<int16_t> SpinLoop() {
    // Half a second: a motor hum of whole cycles, the rattle of the band at 20 Hz
    // (25 whole periods) and circularly filtered noise, so the loop has no seam.
    const size_t len = size_t(kSr / 2);
    Buf b(len, 0.0);
    Noise rnd(7);
    Buf nz(len);
    for (double& v : nz) v = rnd();
    Biquad bp = Biquad::BandPass(900, 1.2);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < len; ++i) {
            double y = bp(nz[i]);
            if (pass) b[i] += 0.5 * y;
        }
    for (size_t i = 0; i < len; ++i) {
        double t = i / kSr;
        b[i] += 0.35 * Saw(100 * t + 0.5, 100 / kSr) + 0.25 * std::sin(kTau * 200 * t);
        double k = std::fmod(double(i), 441.0) / 441.0;  // 20 Hz rattle
        b[i] += 0.6 * std::exp(-k * 40) * std::sin(kTau * 1400 * t);
    }
    return FinishLoop(b, len);
}

// The music under a long wait: plucked notes, so that it ticks along under the game
// rather than droning at it.
std::vector<int16_t> NoteLoop(std::initializer_list<double> midis, double noteSec, Wave w, double amp) {
    Buf b;
    int step = N(noteSec);
    int i = 0;
    for (double m : midis) {
        Tone(b, double(i) * step / kSr, noteSec * 0.9, Midi(m), Midi(m), w, amp, 0.003, 0.02, noteSec * 0.3);
        ++i;
    }
    return FinishLoop(b, size_t(step) * midis.size());
}

}  // namespace

void MakeSounds(Sink& sink) {
    {
        Buf b;
        Tone(b, 0, 0.025, 2400, 1800, Wave::Square, 0.6, 0.0005, 0.015);
        sink.Sound("Tick", Finish(b));
    }
    {
        Buf b;
        Tone(b, 0, 0.06, 660, 880, Wave::Square, 0.5, 0.002, 0.01);
        Tone(b, 0.06, 0.08, 990, 1320, Wave::Square, 0.5, 0.002, 0.03);
        sink.Sound("Up", Finish(b));
    }
    {
        Buf b;
        Tone(b, 0, 0.07, 900, 700, Wave::Square, 0.5, 0.002, 0.01);
        Tone(b, 0.07, 0.1, 600, 380, Wave::Square, 0.5, 0.002, 0.04);
        sink.Sound("Down", Finish(b));
    }
    {
        Buf b;
        Tone(b, 0, 0.22, Midi(52), Midi(51), Wave::Saw, 0.5, 0.005, 0.03);
        Tone(b, 0.25, 0.45, Midi(47), Midi(43), Wave::Saw, 0.5, 0.005, 0.12);
        Tone(b, 0.25, 0.45, Midi(47.3), Midi(43.3), Wave::Square, 0.25, 0.005, 0.12);
        sink.Sound("Lose", Finish(b));
    }
    {
        Buf b;
        // A crowd's "yeah" over a bright arpeggio.
        Crowd(b, 0, 1.0, 700, 1200, 0.9, 11, [](double t) { return 190 + 70 * std::min(1.0, t * 4); },
              [](double t) { return std::min(1.0, t * 8) * std::exp(-t * 2.2); });
        NoiseBand(b, 0, 1.0, 1400, 0.7, 0.45, 12, [](double t) { return std::min(1.0, t * 10) * std::exp(-t * 2.5); });
        Melody(b, 0.02, 0.07, {{72, 1}, {76, 1}, {79, 1}, {84, 3}}, Wave::Square, 0.22);
        sink.Sound("Yeah", Finish(b));
    }
    sink.Sound("Spin", SpinLoop());
    const double stopF[3] = {95, 85, 72};
    for (int i = 0; i < 3; ++i) {
        Buf b;
        Thump(b, 0, stopF[i], 0.16, 0.9, 100 + uint32_t(i));
        Tone(b, 0, 0.03, 1600 - 200 * i, 1200 - 150 * i, Wave::Square, 0.15, 0.0005, 0.01);
        sink.Sound(QString("Stop%1").arg(i + 1), Finish(b));
    }
    sink.Sound("Skill", NoteLoop({72, 79, 76, 84, 72, 79, 76, 83}, 0.0625, Wave::Square, 0.5));
    sink.Sound("Gamble", NoteLoop({81, 69, 81, 69}, 0.125, Wave::Square, 0.5));
    sink.Sound("Bonus", NoteLoop({60, 64, 67, 72, 76, 79, 84, 79, 76, 72, 67, 64}, 0.05, Wave::Tri, 0.6));
    {
        Buf b;
        Noise rnd(5);
        Tone(b, 0, 0.03, 1900, 1500, Wave::Square, 0.35, 0.0005, 0.015);
        Ensure(b, size_t(N(0.04)));
        for (int i = 0; i < N(0.012); ++i) b[size_t(i)] += 0.6 * rnd() * (1.0 - i / double(N(0.012)));
        sink.Sound("Click", Finish(b));  // started synchronously by Start: keep it short
    }
    // The trail chimes climb a major scale, one step per player.
    static const int scale[16] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24, 26};
    for (int n = 1; n <= 16; ++n) {
        Buf b;
        Bell(b, 0, 0.32, Midi(72 + scale[n - 1]), 0.8);
        Tone(b, 0, 0.05, Midi(60 + scale[n - 1]), Midi(60 + scale[n - 1]), Wave::Square, 0.12, 0.002, 0.02);
        sink.Sound(QString("Team%1").arg(n), Finish(b));
    }
    {
        Buf b;
        Tone(b, 0, 0.07, 500, 1000, Wave::Square, 0.45, 0.002, 0.01);
        Tone(b, 0.08, 0.09, 700, 1500, Wave::Square, 0.45, 0.002, 0.03);
        Thump(b, 0.0, 120, 0.08, 0.4, 21);
        sink.Sound("AutoNudge", Finish(b));
    }
    {
        Buf b;
        Thump(b, 0, 110, 0.11, 0.8, 22);
        Tone(b, 0.01, 0.06, 800, 1100, Wave::Square, 0.25, 0.002, 0.02);
        sink.Sound("Nudge", Finish(b));
    }
    {
        // A coin dropping: metallic pings that bounce closer together, then the thud.
        Buf b;
        double t = 0, gap = 0.16, amp = 0.8;
        for (int i = 0; i < 5; ++i) {
            Bell(b, t, 0.25, 2350, amp);
            Bell(b, t, 0.2, 3920, amp * 0.4);
            t += gap;
            gap *= 0.62;
            amp *= 0.7;
        }
        Thump(b, t + 0.02, 140, 0.12, 0.5, 23);
        sink.Sound("Insert Coin", Finish(b));
    }
    {
        Buf b;  // Intro 1: a brass-ish fanfare.
        double beat = 0.15;
        Melody(b, 0, beat, {{67, 1}, {67, 0.5}, {67, 0.5}, {72, 2}, {76, 1}, {79, 1}, {84, 3}}, Wave::Square, 0.3);
        Melody(b, 0, beat, {{48, 2}, {55, 2}, {52, 2}, {48, 3}}, Wave::Tri, 0.45, 0.95);
        sink.Sound("Intro1", Finish(b));
    }
    {
        Buf b;  // Intro 2: a terrace tune with a crowd under it.
        double beat = 0.18;
        Melody(b, 0, beat, {{72, 1}, {74, 1}, {76, 2}, {72, 1}, {74, 1}, {76, 2}, {79, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 3}},
               Wave::Square, 0.28);
        Melody(b, 0, beat * 2, {{48, 1}, {55, 1}, {48, 1}, {55, 1}, {53, 1}, {55, 1}, {48, 1.5}}, Wave::Tri, 0.45);
        NoiseBand(b, 0, 2.6, 1000, 0.6, 0.22, 31, [](double t) { return std::min(1.0, t * 3) * (1 - t); });
        sink.Sound("Intro2", Finish(b));
    }
    {
        Buf b;  // Intro 3: an arpeggio run up to the whistle.
        double t = 0;
        for (int i = 0; i < 12; ++i) {
            static const int arp[] = {0, 4, 7, 12, 16, 19, 24, 19, 16, 12, 16, 24};
            Tone(b, t, 0.07, Midi(60 + arp[i]), Midi(60 + arp[i]), Wave::Square, 0.3, 0.002, 0.02);
            t += 0.08;
        }
        Whistle(b, t + 0.05, 0.45, 0.5, 32);
        sink.Sound("Intro3", Finish(b));
    }
    {
        Buf b;  // The pitch corner: a crowd swell.
        NoiseBand(b, 0, 0.9, 900, 0.5, 0.7, 41, [](double t) { return std::sin(M_PI * t); });
        Crowd(b, 0, 0.9, 650, 1100, 0.5, 42, [](double t) { return 200 + 30 * t; },
              [](double t) { return std::sin(M_PI * t); });
        sink.Sound("Pitch", Finish(b));
    }
    {
        Buf b;  // Asked whether to quit: a falling phrase.
        Melody(b, 0, 0.16, {{79, 1}, {76, 1}, {72, 1}, {67, 3}}, Wave::Square, 0.3);
        Melody(b, 0, 0.16, {{55, 3}, {48, 3}}, Wave::Tri, 0.45);
        sink.Sound("Over", Finish(b));
    }
    {
        Buf b;  // Quit confirmed: a short closing cadence, well under two seconds.
        Melody(b, 0, 0.14, {{72, 1}, {67, 1}, {64, 1}, {60, 4}}, Wave::Square, 0.3);
        Bell(b, 0.42, 0.9, Midi(72), 0.5);
        Tone(b, 0.42, 0.56, Midi(48), Midi(48), Wave::Tri, 0.45, 0.005, 0.2);
        sink.Sound("IsNow", Finish(b));
    }
    {
        Buf b;
        Whistle(b, 0, 0.55, 0.8, 51);
        sink.Sound("Whistle", Finish(b));
    }
    {
        Buf b;  // Full time: short, short, long.
        Whistle(b, 0, 0.22, 0.8, 52);
        Whistle(b, 0.32, 0.22, 0.8, 53);
        Whistle(b, 0.64, 0.9, 0.8, 54);
        sink.Sound("EndWhistle", Finish(b));
    }
    {
        // Chants: the crowd sings a few syllables in rhythm.
        struct Syl {
            double at, dur, midi;
        };
        const std::vector<Syl> chants[3] = {
            {{0, 0.3, 57}, {0.35, 0.3, 57}, {0.7, 0.55, 60}, {1.35, 0.25, 57}, {1.65, 0.6, 55}},
            {{0, 0.45, 60}, {0.5, 0.45, 64}, {1.0, 0.45, 62}, {1.5, 0.7, 60}},
            {{0, 0.2, 55}, {0.25, 0.2, 55}, {0.5, 0.2, 55}, {0.85, 0.15, 0}, {1.05, 0.15, 0}, {1.25, 0.15, 0}},
        };
        for (int c = 0; c < 3; ++c) {
            Buf b;
            uint32_t seed = 60 + uint32_t(c) * 10;
            for (const Syl& s : chants[c]) {
                if (s.midi > 0) {
                    double f = Midi(s.midi);
                    Crowd(b, s.at, s.dur, 650, 1100, 0.8, seed++, [f](double) { return f; },
                          [](double t) { return std::min(1.0, t * 8) * std::min(1.0, (1 - t) * 5); });
                } else {
                    // Claps: short bursts of bright noise.
                    NoiseBand(b, s.at, s.dur, 1800, 0.8, 0.9, seed++,
                              [](double t) { return std::exp(-t * 12); });
                }
            }
            NoiseBand(b, 0, 2.3, 800, 0.5, 0.15, seed, [](double t) { return std::min(1.0, t * 4) * std::min(1.0, (1 - t) * 4); });
            sink.Sound(QString("Chant%1").arg(c + 1), Finish(b));
        }
    }
    {
        Buf b;  // "Ooh": the pitch rises with the shot and falls away.
        Crowd(b, 0, 1.1, 320, 800, 1.0, 81, [](double t) { return 170 + 90 * std::sin(M_PI * std::min(1.0, t * 1.2)); },
              [](double t) { return std::min(1.0, t * 6) * std::min(1.0, (1 - t) * 3); }, 18);
        sink.Sound("Ooh", Finish(b));
    }
    {
        Buf b;  // Miss: a groan that sinks.
        Crowd(b, 0, 1.0, 600, 1000, 1.0, 91, [](double t) { return 230 - 90 * t; },
              [](double t) { return std::min(1.0, t * 8) * std::min(1.0, (1 - t) * 2.5); }, 18);
        NoiseBand(b, 0, 1.0, 700, 0.6, 0.3, 92, [](double t) { return std::min(1.0, t * 8) * (1 - t); });
        sink.Sound("Miss", Finish(b));
    }
}

}  // namespace artgen
