/*
 * Routes raw platform input for a window to its handlers: each mouse event is hit-tested to find a
 * control, traced, converted to that control's own coordinates and passed on when the matching
 * handler is set. A left press records the pressed control's index in w.pressed, and the left
 * release goes to that control wherever the pointer is. A click is raised only when the release
 * lands on that same shown, enabled control and does not end a double-click, which InputDblClick
 * marks through w.afterDblClick.
 */
#include "core/Input.h"

#include "core/Trace.h"

namespace vn {

namespace {
// Does nothing while tracing is off; a null control, meaning the window background, is traced as
// "background".
void TraceInput(const char* kind, const Control* c) {
    if (!trace::On()) return;
    trace::Ev("input").Str("kind", kind).Str("control", c ? c->name : std::string("background")).Emit();
}

// Subtracts the control's absolute position, so (120, 80) over a control at absolute (100, 50)
// becomes (20, 30); with no control the point stays in window pixels.
void Local(Window& w, Control* c, int& x, int& y) {
    if (!c) return;
    int ax, ay;
    w.AbsPos(*c, ax, ay);
    x -= ax;
    y -= ay;
}
}  // namespace

void InputKeyDown(Window& w, WindowHandlers& h, int key) {
    if (trace::On()) trace::Ev("input").Str("kind", "key").Num("key", key).Emit();
    if (h.keyDown) h.keyDown(key);
}

void InputMouseDown(Window& w, WindowHandlers& h, MouseButton b, int x, int y) {
    Control* c = w.HitTest(x, y);
    TraceInput("down", c);
    // Only the left button captures; a left press on the background stores -1, so its release can
    // click nothing.
    if (b == MouseButton::Left) w.pressed = c ? w.IndexOf(*c) : -1;
    Local(w, c, x, y);
    if (h.mouseDown) h.mouseDown(c, b, x, y);
}

void InputMouseUp(Window& w, WindowHandlers& h, MouseButton b, int x, int y) {
    Control* c = w.HitTest(x, y);
    // An index outside the window's controls counts as no press rather than being used.
    Control* pressed = (w.pressed >= 0 && size_t(w.pressed) < w.controls.size()) ? &w.controls[size_t(w.pressed)] : nullptr;
    if (b == MouseButton::Left) w.pressed = -1;
    // The pointer is captured by the control it went down on: the release goes there
    // even when the pointer has left it, so a button never misses its own release.
    Control* target = (b == MouseButton::Left) ? pressed : c;
    int lx = x, ly = y;
    Local(w, target, lx, ly);
    TraceInput("up", target);
    if (h.mouseUp) h.mouseUp(target, b, lx, ly);
    // Read before the flag is cleared below, so exactly this left release is the one that loses
    // its click.
    const bool afterDbl = w.afterDblClick && b == MouseButton::Left;
    if (b == MouseButton::Left) w.afterDblClick = false;
    if (b == MouseButton::Left && !afterDbl && c && c == pressed && w.Shown(*c) && c->enabled) {
        TraceInput("click", c);
        if (h.click) h.click(c);
    }
}

void InputMouseMove(Window& w, WindowHandlers& h, int x, int y) {
    Control* c = w.HitTest(x, y);
    Local(w, c, x, y);
    if (h.mouseMove) h.mouseMove(c, x, y);
}

void InputDblClick(Window& w, WindowHandlers& h, int x, int y) {
    Control* c = w.HitTest(x, y);
    TraceInput("dblclick", c);
    // The second press of a double-click ends in the double-click, not in another
    // click: its release only reaches the mouse-up handler.
    w.afterDblClick = true;
    if (c && h.dblClick) h.dblClick(c);
}

void InputChange(Window& w, WindowHandlers& h, Control& c) {
    TraceInput("change", &c);
    if (h.change) h.change(&c);
}

void InputControlKey(Window& w, WindowHandlers& h, Control& c, int key) {
    if (trace::On()) trace::Ev("input").Str("kind", "key").Num("key", key).Str("control", c.name).Emit();
    if (h.controlKey) h.controlKey(&c, key);
}

// With no handler installed the window may always close.
bool InputCloseRequest(Window& w, WindowHandlers& h, bool userClose) {
    if (!h.closeRequest) return true;
    return h.closeRequest(userClose);
}

// Integer halves: a control at absolute (40, 10) sized 25 by 9 gives (52, 14); an unknown name
// returns false and leaves x and y untouched.
bool ControlCentre(Window& w, const std::string& control, int& x, int& y) {
    Control* c = w.Find(control);
    if (!c) return false;
    int ax, ay;
    w.AbsPos(*c, ax, ay);
    x = ax + c->w / 2;
    y = ay + c->h / 2;
    return true;
}

}  // namespace vn
