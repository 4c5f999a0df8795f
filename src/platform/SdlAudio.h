#pragma once
// One sound channel on SDL2 audio. Silent, and harmless, when there is no device.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vn {

class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    bool Available() const { return dev_ != 0; }
    // Start `path` on the channel, replacing what plays. Returns its length in ms, 0
    // when the file is missing or unreadable (then nothing plays).
    int64_t Play(const std::string& path, bool loop);
    void Stop();
    bool Playing();

private:
    struct Clip {
        std::vector<uint8_t> data;  // in the device's format
        int64_t ms = 0;
    };
    const Clip* Load(const std::string& path);
    static void Callback(void* self, uint8_t* stream, int len);

    uint32_t dev_ = 0;
    int freq_ = 22050, channels_ = 1;
    uint16_t format_ = 0;
    std::map<std::string, Clip> clips_;
    // Shared with the audio thread (under SDL_LockAudioDevice).
    const Clip* cur_ = nullptr;
    size_t pos_ = 0;
    bool loop_ = false;
    // The sound being replaced, faded out over a few milliseconds so the cut does not click.
    const Clip* old_ = nullptr;
    size_t oldPos_ = 0;
    bool oldLoop_ = false;
    int fadeLeft_ = 0, fadeLen_ = 0;  // in samples
};

}  // namespace vn
