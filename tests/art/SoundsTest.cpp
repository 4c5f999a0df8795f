// The generated sounds: every name the machine plays exists and loads through SDL
// as mono 16-bit 22.05 kHz, and the ones the game waits on stay short.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Wav {
    bool ok = false;
    SDL_AudioSpec spec{};
    std::vector<int16_t> samples;
    double Ms() const { return samples.size() * 1000.0 / spec.freq; }
};

Wav LoadWav(const std::string& name) {
    Wav w;
    std::string path = std::string(VARNOCK_ASSET_DIR) + "Sounds/" + name + ".wav";
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &w.spec, &buf, &len)) return w;
    if (w.spec.format == AUDIO_S16LSB) {
        const int16_t* s = reinterpret_cast<const int16_t*>(buf);
        w.samples.assign(s, s + len / 2);
    }
    SDL_FreeWAV(buf);
    w.ok = true;
    return w;
}

std::vector<std::string> AllSounds() {
    std::vector<std::string> n = {"Tick", "Up", "Down", "Lose", "Yeah", "Spin", "Stop1", "Stop2",
                                  "Stop3", "Skill", "Gamble", "Bonus", "Click", "AutoNudge", "Nudge",
                                  "Insert Coin", "Intro1", "Intro2", "Intro3", "Pitch", "Over",
                                  "IsNow", "Whistle", "EndWhistle", "Chant1", "Chant2", "Chant3",
                                  "Ooh", "Miss"};
    for (int i = 1; i <= 16; ++i) n.push_back("Team" + std::to_string(i));
    return n;
}

TEST(ArtSounds, EverySoundNameLoadsAsMono16Bit22kHz) {
    for (const std::string& name : AllSounds()) {
        Wav w = LoadWav(name);
        ASSERT_TRUE(w.ok) << name << ": " << SDL_GetError();
        EXPECT_EQ(w.spec.freq, 22050) << name;
        EXPECT_EQ(w.spec.channels, 1) << name;
        EXPECT_EQ(w.spec.format, AUDIO_S16LSB) << name;
        EXPECT_GT(w.samples.size(), 200u) << name;
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << name << " is nearly silent";
        EXPECT_LT(w.Ms(), 4000.0) << name << " is long for an arcade sound";
    }
}

TEST(ArtSounds, IntroSoundsAreNumberedFromOneWithoutGaps) {
    // The intro picker counts Intro*.wav and draws by number.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(LoadWav("Intro" + std::to_string(i)).ok) << i;
    EXPECT_FALSE(LoadWav("Intro4").ok);
}

TEST(ArtSounds, SoundsPlayedSynchronouslyByStartAndQuitAreShort) {
    // Start waits for Click; quitting waits for IsNow.
    EXPECT_LT(LoadWav("Click").Ms(), 150.0);
    EXPECT_LT(LoadWav("IsNow").Ms(), 2000.0);
}

TEST(ArtSounds, LoopedSoundsJoinWithoutAClick) {
    // Going from a loop's last sample back to its first is no bigger a step than
    // the waveform takes anywhere inside the loop.
    for (const char* name : {"Spin", "Skill", "Gamble", "Bonus"}) {
        Wav w = LoadWav(name);
        ASSERT_TRUE(w.ok) << name;
        int inside = 0;
        for (size_t i = 1; i < w.samples.size(); ++i)
            inside = std::max(inside, std::abs(int(w.samples[i]) - int(w.samples[i - 1])));
        int seam = std::abs(int(w.samples.back()) - int(w.samples.front()));
        EXPECT_LE(seam, inside) << name;
        EXPECT_LT(std::abs(int(w.samples.front())), 12000) << name << " starts mid-note";
    }
}

}  // namespace
