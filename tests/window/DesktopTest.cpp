// The program as a desktop user starts it: the usual options, no display, no sound.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/SdlAudio.h"

namespace vn::test {
namespace {

struct Ran {
    int status = -1;
    std::string out;  // stdout and stderr together
};

Ran RunProgram(const std::string& envAndArgs) {
    Ran r;
    const std::string cmd = "env " + envAndArgs + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

size_t Lines(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

const std::string kBin = VARNOCK_BIN;
// Nothing a display could answer: the checks must not depend on one being there.
const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";

TEST(Desktop, OptionsAnswerAndLeaveWithoutADisplay) {
    struct Case { const char* args; int status; const char* says; };
    const Case cases[] = {
        {"--version", 0, "Varnock v1.05\n"},
        {"-v", 0, "Varnock v1.05\n"},
        {"--help", 0, "Usage: varnock"},
        {"--bogus", 2, "varnock: unknown option '--bogus'"},
        {"TESTMODE --fullscreen", 2, "varnock: unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        const Ran r = RunProgram(kNoDisplay + kBin + " " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.out;
        EXPECT_EQ(r.out.find(c.says), 0u) << c.args << ": " << r.out;
    }
}

TEST(Desktop, NoDisplayIsOnePlainLineAndAFailureStatus) {
    struct Case { const char* env; const char* says; };
    const Case cases[] = {
        {"", "varnock: no graphical display"},
        // Named but not there: instead of Qt aborting on it, the program says so in the same kind of line.
        {"DISPLAY=:99.7 ", "varnock: cannot open the display :99.7"},
    };
    for (const Case& c : cases) {
        const Ran r = RunProgram(kNoDisplay + c.env + kBin + " TESTMODE");
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_EQ(r.out.find(c.says), 0u) << r.out;
        EXPECT_EQ(Lines(r.out), 1u) << r.out;
    }
}

// The desktop ends programs with SIGTERM at log-out; the sound library must not swallow it.
TEST(Desktop, TerminateSignalEndsTheProgram) {
    const Ran r = RunProgram("QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy sh -c '" + kBin +
                             " >/dev/null 2>&1 & p=$!; sleep 1; kill $p; sleep 1; "
                             "if kill -0 $p 2>/dev/null; then kill -9 $p; echo alive; else echo ended; fi'");
    EXPECT_EQ(r.out, "ended\n");
}

TEST(Desktop, WithoutAnAudioDeviceTheGamePlaysSilentAndSaysWhyOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.Available());
        EXPECT_EQ(audio.Play("/nonexistent.wav", false), 0);
        EXPECT_EQ(audio.Play("/nonexistent.wav", false), 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (old) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(err.find("varnock: "), 0u) << err;
    EXPECT_NE(err.find("without sound"), std::string::npos) << err;
    EXPECT_EQ(Lines(err), 1u) << err;
}

// A quiet machine lets the sound device go (a held device wakes the process for every
// buffer, silent or not), and the next sound takes it again and is heard.
TEST(Desktop, TheSoundDeviceRestsWhenQuietAndComesBackForTheNextSound) {
    const std::string click = VARNOCK_ASSET_DIR "Sounds/Click.wav";
    SdlAudio audio;  // the tests run on SDL's dummy driver
    ASSERT_TRUE(audio.Available());
    const int64_t ms = audio.Play(click, false);
    ASSERT_GT(ms, 0);
    EXPECT_TRUE(audio.Rest(0)) << "held while the sound plays";
    QThread::msleep(unsigned(ms + 200));
    EXPECT_FALSE(audio.Playing());
    EXPECT_TRUE(audio.Rest(10000)) << "a moment's grace after the sound ends";
    EXPECT_FALSE(audio.Rest(10000 + SdlAudio::kRestAfterMs)) << "then the device goes";
    EXPECT_FALSE(audio.Rest(20000)) << "and stays gone";
    EXPECT_TRUE(audio.Available()) << "resting is not losing the device";
    EXPECT_EQ(audio.Play(click, false), ms) << "the next sound opens it again";
    EXPECT_TRUE(audio.Playing());
}

}  // namespace
}  // namespace vn::test
