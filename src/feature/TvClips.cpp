// The match's TV: the small screen on the pitch panel switches on, shows the referee
// or a moment of the match as numbered frames, and switches off. Only with the video
// setting on; Space skips every clip until the next turn.
#include <memory>
#include <string>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "feature/BoardCommon.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

constexpr int kMaxFrames = 1000;  // no clip is that long: a guard, not a rule
constexpr uint32_t kWhite = 0xFFFFFFFFu;

bool ClipsOff(const FrmFeature& w) { return w.SkipClips || !Mod().VideoOn; }

// The referee's sounds never cut into a sound already playing: they wait their turn or are left out.
void Whistle() { PlaySound("Whistle", snd::NoStop); }

}  // namespace

void FrmFeature::PlayFrames(const std::string& base, int first, int step, int ms,
                            const std::function<void(int)>& atFrame) {
    for (int frame = first, shown = 0; shown < kMaxFrames; frame += step, ++shown) {
        // The clip runs until its first missing frame, which leaves the last one shown.
        const std::string name = base + std::to_string(frame);
        const bool exists = frame >= 0 && board::Bitmap(name) != nullptr;
        if (exists) {
            picRef->surface.reset();
            picRef->picture = name;
        }
        if (atFrame) atFrame(frame);
        TimedWait(ms);
        if (!exists) return;
        if (Mod().LastKey == key::Space) {
            SkipClips = true;
            picRef->picture.clear();
            picRef->surface.reset();
            return;
        }
    }
}

void FrmFeature::TvOn() {
    if (ClipsOff(*this)) return;
    PlayFrames("TVON", 0, 1, 25);
}

void FrmFeature::TvOff() {
    if (ClipsOff(*this)) return;
    PlayFrames("TVON", 12, -1, 25);
}

void FrmFeature::PlayReferee(int16_t kind) {
    if (ClipsOff(*this)) return;
    switch (kind) {
        case 1:
            PlayFrames("Ref1Whistle", 0, 1, 100, [](int f) {
                if (f == 7) Whistle();
            });
            break;
        case 2:
            PlayFrames("Ref2Whistle", 0, 1, 100, [](int f) {
                if (f == 7 || f == 11) Whistle();
                if (f == 13) PlaySound("EndWhistle", snd::NoStop);
            });
            break;
        case 3: PlayFrames("RefYellow", 0, 1, 100); break;
        case 4: PlayFrames("RefRed", 0, 1, 100); break;
        default: break;
    }
}

void FrmFeature::PlayClip(int16_t number) {
    if (ClipsOff(*this)) return;
    switch (number) {
        case 1:
            if (rnd::Int(2) == 0) PlayFrames("GoalA", 1, 1, 70);
            else PlayFrames("GoalB", 1, 1, 50);
            break;
        case 3: PlaySound("Ooh", snd::Async | snd::NoDefault); break;
        case 4:
        case 6: PlaySound("Yeah", snd::Async | snd::NoDefault); break;
        case 9: {
            static const char* const kTackles[] = {"TackleA", "TackleB", "TackleC"};
            PlayFrames(kTackles[rnd::Int(3)], 1, 1, 50);
            break;
        }
        case 10:
            PlaySound("Ooh", snd::Async | snd::NoDefault);
            PlayFrames(rnd::Int(2) == 0 ? "TackleA" : "TackleC", 1, 1, 50);
            break;
        case 21: PlayFrames("FreeKickA", 1, 1, 50); break;
        default: TimedWait(50); break;  // a number with no clip takes one frame's time
    }
}

void FrmFeature::FlashGoal() {
    if (ClipsOff(*this)) return;
    PlaySound("Yeah", snd::Async | snd::NoDefault);
    // The flash plays on a white screen; a frame that is there covers it.
    picRef->picture.clear();
    picRef->surface = std::make_shared<Surface>(picRef->w, picRef->h, kWhite);
    bool skipped = false;
    int frame = 0, step = 1;
    for (int shown = 0; shown < 81; ++shown) {
        const std::string name = "GOAL" + std::to_string(frame);
        if (board::Bitmap(name)) {
            picRef->surface.reset();
            picRef->picture = name;
        }
        TimedWait(20);
        if (Mod().LastKey == key::Space) {
            skipped = true;
            break;
        }
        // Up to 18 and down to 0 twice, then up to 8.
        if ((step > 0 && frame == 18) || (step < 0 && frame == 0)) step = -step;
        frame += step;
    }
    picRef->surface.reset();
    if (skipped) {
        SkipClips = true;
        picRef->picture.clear();
    }
}

}  // namespace vn
