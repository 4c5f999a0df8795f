#include "platform/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vn {

// Said once, at start: the game plays on without sound rather than failing.
static void SaySilent(const char* what) {
    const char* e = SDL_GetError();
    std::fprintf(stderr, "varnock: %s (%s); playing without sound\n", what, e && *e ? e : "no reason given");
}

SdlAudio::SdlAudio() {
    // SDL would otherwise take SIGINT and SIGTERM for an event queue nobody reads, and
    // the program could no longer be stopped by the desktop or from a terminal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SaySilent("no sound system");
        return;
    }
    if (!Open()) {
        SaySilent("no audio output device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    present_ = true;
}

// The desktop's default output. Opened paused; opened again after a rest, when the
// clips already converted stay good as long as the device takes the same format.
bool SdlAudio::Open() {
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev_ == 0) return false;
    if (have.freq != freq_ || have.channels != channels_ || have.format != format_) clips_.clear();
    freq_ = have.freq;
    channels_ = have.channels;
    format_ = have.format;
    paused_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    if (dev_) SDL_CloseAudioDevice(dev_);
    if (present_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudio::Clip* SdlAudio::Load(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second.data.empty() ? nullptr : &it->second;
    Clip& c = clips_[path];
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format_, Uint8(channels_), freq_) >= 0) {
        std::vector<uint8_t> work(size_t(len) * size_t(cvt.len_mult));
        std::memcpy(work.data(), buf, len);
        cvt.buf = work.data();
        cvt.len = int(len);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            work.resize(size_t(cvt.needed ? cvt.len_cvt : int(len)));
            c.data = std::move(work);
            const int frame = int(SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
            c.ms = int64_t(c.data.size()) / frame * 1000 / freq_;
        }
    }
    SDL_FreeWAV(buf);
    return c.data.empty() ? nullptr : &c;
}

int64_t SdlAudio::Play(const std::string& path, bool loop) {
    if (!present_) return 0;
    if (!dev_ && !Open()) return 0;
    const Clip* c = Load(path);
    SDL_LockAudioDevice(dev_);
    if (cur_) {
        old_ = cur_;
        oldPos_ = pos_;
        oldLoop_ = loop_;
        fadeLen_ = fadeLeft_ = std::max(1, freq_ * channels_ * 4 / 1000);  // 4 ms
    }
    cur_ = c;
    pos_ = 0;
    loop_ = loop;
    SDL_UnlockAudioDevice(dev_);
    if (c && paused_) {
        SDL_PauseAudioDevice(dev_, 0);
        paused_ = false;
    }
    quietSince_ = -1;
    return c ? c->ms : 0;
}

bool SdlAudio::Rest(int64_t now) {
    if (!dev_) return false;
    SDL_LockAudioDevice(dev_);
    const bool quiet = cur_ == nullptr && old_ == nullptr;
    SDL_UnlockAudioDevice(dev_);
    if (!quiet) {
        quietSince_ = -1;
        return true;
    }
    if (quietSince_ < 0) quietSince_ = now;
    // A moment's grace, so the last buffer handed to the device is heard to its end.
    if (now - quietSince_ < kRestAfterMs) return true;
    // Closed, not paused: a paused device still wakes its thread for every buffer.
    SDL_CloseAudioDevice(dev_);
    dev_ = 0;
    quietSince_ = -1;
    return false;
}

void SdlAudio::Stop() {
    if (!dev_) return;
    SDL_LockAudioDevice(dev_);
    cur_ = nullptr;
    old_ = nullptr;
    SDL_UnlockAudioDevice(dev_);
}

bool SdlAudio::Playing() {
    if (!dev_) return false;
    SDL_LockAudioDevice(dev_);
    bool p = cur_ != nullptr;
    SDL_UnlockAudioDevice(dev_);
    return p;
}

void SdlAudio::Callback(void* self, uint8_t* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    std::memset(stream, 0, size_t(len));
    size_t done = 0;
    while (a->cur_ && done < size_t(len)) {
        const auto& d = a->cur_->data;
        size_t n = std::min(size_t(len) - done, d.size() - a->pos_);
        std::memcpy(stream + done, d.data() + a->pos_, n);
        done += n;
        a->pos_ += n;
        if (a->pos_ >= d.size()) {
            if (a->loop_) a->pos_ = 0;
            else a->cur_ = nullptr;
        }
    }
    // Mix the tail of a replaced sound in, fading to silence (samples are 16-bit).
    auto* out = reinterpret_cast<int16_t*>(stream);
    const size_t samples = size_t(len) / 2;
    for (size_t i = 0; i < samples && a->old_ && a->fadeLeft_ > 0; ++i) {
        const auto& d = a->old_->data;
        if (a->oldPos_ + 1 >= d.size()) {
            if (!a->oldLoop_) { a->old_ = nullptr; break; }
            a->oldPos_ = 0;
        }
        int16_t v;
        std::memcpy(&v, d.data() + a->oldPos_, 2);
        a->oldPos_ += 2;
        const int mixed = out[i] + v * a->fadeLeft_ / a->fadeLen_;
        out[i] = int16_t(std::clamp(mixed, -32768, 32767));
        if (--a->fadeLeft_ == 0) a->old_ = nullptr;
    }
}

}  // namespace vn
