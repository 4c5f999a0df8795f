#pragma once
// Windows are data: a window is a list of named controls with geometry and state.
// Game code writes control state; the platform renders it and hit-tests input
// against the same list.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Surface.h"

namespace vn {

enum class ControlKind { Label, Image, Picture, Check, Button, List, Text, Anim };

enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 4 };

struct Control {
    std::string name;       // "lblStart", "imgLitWin(3)"
    ControlKind kind = ControlKind::Label;
    int x = 0, y = 0, w = 0, h = 0;  // pixels, relative to the parent (or the window)
    bool visible = true;
    bool enabled = true;
    std::string tag;
    std::string caption;
    std::string tooltip;
    std::string picture;    // named bitmap shown (empty = none)
    SurfacePtr surface;     // pixel content for picture boxes that are drawn into
    bool transparent = false;  // labels: invisible but clickable
    bool checked = false;       // check boxes
    uint32_t foreColor = 0;     // caption colour 0xAARRGGBB of a plain form label; 0: the cabinet's lettering
    int parent = -1;            // index of the containing control, -1 = window
    std::vector<std::string> items;  // list boxes
    int listIndex = -1;

    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// A timer of a window: ticked by the event pump, keeps ticking inside every wait,
// message box and menu.
namespace detail {
// Moves on with every change of any timer on this thread (enabled, interval, due
// time), so the pump can keep the next deadline until one changes.
extern constinit thread_local uint64_t timerEpoch;
}  // namespace detail

class Timer {
public:
    std::string name;
    std::string tag;
    std::function<void()> onTick;

    int Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    // Enabling a timer, or changing the interval of a running one, starts its period
    // afresh: a flasher re-armed mid-period waits a whole period before its first tick.
    void SetInterval(int ms);
    void SetEnabled(bool on);
    int64_t Due() const { return due_; }
    // Called by the pump: fire when due, then schedule the next period from now.
    bool FireIfDue(int64_t now);

private:
    int interval_ = 0;
    bool enabled_ = false;
    int64_t due_ = 0;
};

struct Window {
    std::string name;
    int w = 0, h = 0;
    std::string caption;
    std::string background;      // named bitmap
    bool visible = false;
    std::deque<Control> controls; // deque: references stay valid while controls are added
    std::map<std::string, int> index;
    std::vector<Timer*> timers;
    // Input state of the window: the control the left button went down on (a click
    // needs the release on it too), by index so it can never dangle, and whether
    // the last press was the second of a double-click.
    int pressed = -1;
    bool afterDblClick = false;

    Control& Add(const std::string& name, ControlKind kind, int x, int y, int w, int h,
                 bool visible = true, bool enabled = true);
    Control& operator[](const std::string& n);
    Control* Find(const std::string& n);
    int IndexOf(const Control& c) const;
    // Absolute position of a control in window pixels.
    void AbsPos(const Control& c, int& ax, int& ay) const;
    // Effective visibility: the control and all its parents are visible.
    bool Shown(const Control& c) const;
    // Topmost shown control under the point that takes input (enabled); nullptr for
    // the window background. Later controls lie above earlier ones.
    Control* HitTest(int px, int py);
};

// A control array of the rules (imgMan(0..13)): indexable views over a window's controls.
struct ControlArray {
    std::vector<Control*> items;
    Control& operator[](int i) { return *items.at(size_t(i)); }
    const Control& operator[](int i) const { return *items.at(size_t(i)); }
    int Count() const { return int(items.size()); }
};

// The handlers a window offers its input. The key handler runs before any control's.
struct WindowHandlers {
    std::function<void(int key)> keyDown;
    std::function<void(Control* c, MouseButton b, int x, int y)> mouseDown;  // c null = background
    std::function<void(Control* c, MouseButton b, int x, int y)> mouseUp;
    std::function<void(Control* c, int x, int y)> mouseMove;
    std::function<void(Control* c)> click;
    std::function<void(Control* c)> dblClick;
    // The user changed a list's selection or a text box's text (the control already
    // holds the new listIndex / caption), or pressed a key inside that control.
    std::function<void(Control* c)> change;
    std::function<void(Control* c, int key)> controlKey;
    std::function<bool(bool userClose)> closeRequest;  // false refuses the close
    std::function<void()> activate;
};

}  // namespace vn
