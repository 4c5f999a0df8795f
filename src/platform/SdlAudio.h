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
    bool Available() const { return present_; }
    // Start `path` on the channel, replacing what plays. Returns its length in ms, 0
    // when the file is missing or unreadable (then nothing plays).
    int64_t Play(const std::string& path, bool loop);
    void Stop();
    bool Playing();
    // Let the device go once nothing has played for a while, so a silent machine costs
    // nothing; the next sound opens it again. `now` in ms. True while the device is
    // still held (call again later).
    bool Rest(int64_t now);
    static constexpr int64_t kRestAfterMs = 1000;

private:
    struct Clip {
        std::vector<uint8_t> data;  // in the device's format
        int64_t ms = 0;
    };
    const Clip* Load(const std::string& path);
    bool Open();
    static void Callback(void* self, uint8_t* stream, int len);

    uint32_t dev_ = 0;      // 0 while resting, or when there is no device
    bool present_ = false;  // a device could be opened at start
    bool paused_ = true;
    int64_t quietSince_ = -1;
    int freq_ = 0, channels_ = 0;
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
