#pragma once
// The seam between the machine and the outside world. The real implementation sits
// on Qt 6 Widgets with SDL2 audio; the headless one drives a virtual clock for tests,
// benchmarks and the simulator. Nothing outside platform/ and app/ knows which.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Surface.h"
#include "core/Window.h"

namespace vn {

// Sound flags, values as the rules pass them.
namespace snd {
constexpr int Sync = 0;
constexpr int Async = 1;
constexpr int NoDefault = 2;
constexpr int Loop = 8;
constexpr int NoStop = 16;
}  // namespace snd

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MenuItem {
    std::string name;      // "mnuAbout"; empty for a separator
    std::string caption;   // "A&bout"
    std::string shortcut;  // "Ctrl+A", "F2"
    bool checked = false;
    bool checkable = false;
    bool enabled = true;
    std::vector<MenuItem> items = {};  // a submenu's entries
};

// How big the windows are drawn: whole multiples of their design size, or as large as
// the screen allows.
enum class Zoom { Fit = 0, X1 = 1, X2 = 2, X3 = 3 };

class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds since start (virtual on the headless platform).
    virtual int64_t Tick() = 0;
    // Deliver pending input to the windows' handlers and present what changed.
    // Returns at once.
    virtual void ProcessEvents() = 0;
    // Block until input is pending or the tick count reaches `deadline`, whichever is
    // first. Never spins.
    virtual void WaitEvent(int64_t deadline) = 0;

    // Windows: the platform keeps a view of each registered window and renders its
    // controls; handlers receive the input.
    virtual void RegisterWindow(Window& w, WindowHandlers& h) = 0;
    // Forget a registered window: its view goes, and input still on its way to it is
    // dropped, so the window and its handlers may be destroyed afterwards.
    virtual void UnregisterWindow(Window& w) = 0;
    virtual void ShowWindow(Window& w, bool show) = 0;
    virtual void CenterWindow(Window& w) = 0;
    virtual void CloseWindow(Window& w) = 0;  // a close request not from the user
    virtual void FocusWindow(Window& w) { (void)w; }
    // Put the keyboard focus into a control that takes typing (a text box).
    virtual void FocusControl(Window& w, Control& c) { (void)w; (void)c; }
    virtual void SetSystemMenuFlags(Window& w, const bool (&remove)[7]) { (void)w; (void)remove; }
    // Draw every window at this zoom; input still arrives in design pixels. A platform
    // nobody looks at ignores it.
    virtual void SetZoom(Zoom z) { (void)z; }

    virtual MsgResult MessageBox(const std::string& text, const std::string& title,
                                 MsgButtons b, MsgIcon icon) = 0;
    // Show the pop-up menu at the pointer; returns the chosen item's name or "".
    virtual std::string PopupMenu(Window& w, const std::vector<MenuItem>& items) = 0;

    // Sound output with one channel and the flag behaviours of snd::*. `path` is the
    // full file name. Synchronous sounds block without delivering events.
    virtual void PlaySoundFile(const std::string& path, int flags) = 0;
    virtual bool SoundPlaying() = 0;
    // False when there is nothing to play sounds on (no audio device): the game runs silent.
    virtual bool SoundOutput() { return true; }

    // How long a cash meter dwells on each penny it counts, in ms. Drawing a penny
    // costs next to nothing, so a window someone watches paces the count for it to be
    // seen; with nobody watching (headless) the count is instant.
    virtual double RampPennyMs() { return 0.0; }

    // Named bitmap from the Bitmaps folder; nullptr when missing or unreadable.
    virtual BitmapPtr LoadBitmap(const std::string& name) = 0;

    // Settings store addressed by application, section and key.
    virtual std::optional<std::string> GetSetting(const std::string& app, const std::string& section,
                                                  const std::string& key) = 0;
    virtual void SaveSetting(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& value) = 0;

    // The program's folder, with a trailing separator.
    virtual std::string ProgramFolder() = 0;
};

}  // namespace vn
