#pragma once
// The headless platform: a virtual clock that jumps to the next deadline whenever
// every routine waits, scripted input, recorded sounds and message boxes. A run that
// would wait forever (no timer, no scripted input) stops with HeadlessStop instead.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Platform.h"

namespace vn {

struct HeadlessStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SoundRecord {
    std::string name;   // file stem, "Spin"
    int flags = 0;
    int64_t t = 0;
    bool defaultBeep = false;  // the file was missing and no-default was not given
};

struct MessageBoxRecord {
    std::string text, title;
    MsgButtons buttons;
    MsgIcon icon;
    int64_t t;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(std::string programFolder = {});
    ~HeadlessPlatform() override;

    // --- Platform ---
    int64_t Tick() override { return now_; }
    void ProcessEvents() override;
    void WaitEvent(int64_t deadline) override;
    void RegisterWindow(Window& w, WindowHandlers& h) override;
    void UnregisterWindow(Window& w) override;
    size_t WindowCount() const { return windows_.size(); }
    void ShowWindow(Window& w, bool show) override;
    void CenterWindow(Window& w) override { centred_.push_back(w.name); }
    void CloseWindow(Window& w) override;
    void FocusControl(Window& w, Control& c) override { focusedControl = w.name + "." + c.name; }
    MsgResult MessageBox(const std::string& text, const std::string& title, MsgButtons b, MsgIcon icon) override;
    std::string PopupMenu(Window& w, const std::vector<MenuItem>& items) override;
    void PlaySoundFile(const std::string& path, int flags) override;
    bool SoundPlaying() override;
    BitmapPtr LoadBitmap(const std::string& name) override;
    std::optional<std::string> GetSetting(const std::string& app, const std::string& section,
                                          const std::string& key) override;
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;
    std::string ProgramFolder() override { return folder_; }

    // --- scripting ---
    using Action = std::function<void()>;
    // Run `a` inside the pump once the virtual clock reaches t.
    void At(int64_t t, Action a);
    // Run `a` inside the pump the first time `cond` holds.
    void When(std::function<bool()> cond, Action a);
    // Input helpers, each queued at virtual time t (default: the next pump).
    void Key(Window& w, int key, int64_t t = -1);
    void Click(Window& w, const std::string& control, int64_t t = -1);
    void ClickAt(Window& w, int x, int y, int64_t t = -1);
    void DblClick(Window& w, const std::string& control, int64_t t = -1);
    void Down(Window& w, const std::string& control, MouseButton b = MouseButton::Left, int64_t t = -1);
    void Up(Window& w, const std::string& control, MouseButton b = MouseButton::Left, int64_t t = -1);
    void Move(Window& w, const std::string& control, int64_t t = -1);
    void CloseBox(Window& w, int64_t t = -1);  // the user's close command
    // Immediate delivery (from inside a test action).
    void DeliverKey(Window& w, int key);
    void DeliverClick(Window& w, const std::string& control);
    void DeliverDblClick(Window& w, const std::string& control);
    void DeliverDown(Window& w, const std::string& control, MouseButton b);
    void DeliverUp(Window& w, const std::string& control, MouseButton b);
    void DeliverMove(Window& w, const std::string& control);
    bool DeliverClose(Window& w, bool userClose);

    // Stop the run (throw HeadlessStop from the pump) at virtual time t or when cond holds.
    void StopAt(int64_t t) { stopAt_ = t; }
    void StopWhen(std::function<bool()> cond) { stopWhen_ = std::move(cond); }

    // Answers for message boxes and the pop-up menu, used in order; then the defaults.
    std::deque<MsgResult> msgAnswers;
    MsgResult defaultAnswer = MsgResult::Ok;
    int64_t msgBoxDelay = 0;  // virtual ms a message box stays open (timers tick meanwhile)
    std::deque<std::string> menuAnswers;

    // --- records ---
    std::vector<SoundRecord> sounds;
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<std::vector<MenuItem>> menus;
    std::vector<std::string> centred_;
    std::string focusedControl;  // "frmFruit.txtFileName": where the keyboard focus was put last
    std::map<std::string, std::string> settings;  // "VN/REG/S" -> "True"
    // Bitmaps a test supplies by name; with onlyOverrides set the asset folder is not read.
    std::map<std::string, BitmapPtr> bitmaps;
    bool onlyOverrides = false;
    int64_t pumps = 0;

    // Virtual duration of a sound file in ms (0 when missing).
    int64_t SoundDuration(const std::string& path);
    void Advance(int64_t ms);  // move the clock on, firing timers as they fall due

private:
    struct Scripted {
        int64_t t;  // -1: conditional
        std::function<bool()> cond;
        Action action;
        uint64_t seq;
        Window* window;  // the window scripted input is for; dropped with it
    };
    void AtFor(Window* w, int64_t t, Action a);
    // Checked on every pump and wait: the common case (no limit reached, no
    // condition set) costs two compares.
    void CheckStop() {
        if (now_ >= stopAt_ || stopWhen_) CheckStopNow();
    }
    void CheckStopNow();
    Window* WindowByName(const std::string& n);

    int64_t now_ = 0;
    std::string folder_;
    std::vector<Scripted> script_;
    uint64_t seq_ = 0;
    int64_t stopAt_ = INT64_MAX;
    std::function<bool()> stopWhen_;
    std::map<Window*, WindowHandlers*> windows_;
    // The one sound channel.
    std::string current_;
    bool currentLoop_ = false;
    int64_t currentEnd_ = 0;
    std::unordered_map<std::string, int64_t> durations_;
    // Bitmaps by name as this platform found them; the message player asks for a
    // frame on every tick.
    std::unordered_map<std::string, BitmapPtr> loaded_;
};

}  // namespace vn
