/*
 * Timers keep a due time on the Tick clock, and each change bumps a per-thread epoch so the pump
 * knows its cached deadline is stale. Controls sit in a deque in insertion order, with a
 * name-to-position map for lookup. Positions are relative to the parent, so absolute position and
 * visibility walk the parent chain.
 */
#include "core/Window.h"

#include <stdexcept>

#include "core/Services.h"

namespace vn {

namespace detail {
constinit thread_local uint64_t timerEpoch = 0;
}  // namespace detail

void Timer::SetInterval(int ms) {
    interval_ = ms;
    // A disabled timer keeps its old due time. SetEnabled sets a fresh one when the timer is
    // switched on.
    if (enabled_) due_ = Tick() + interval_;
    ++detail::timerEpoch;
}

void Timer::SetEnabled(bool on) {
    // Switching on a timer that is already running neither restarts its period nor bumps the
    // epoch.
    if (on == enabled_) return;
    if (on) due_ = Tick() + interval_;
    enabled_ = on;
    ++detail::timerEpoch;
}

bool Timer::FireIfDue(int64_t now) {
    // Interval 100, due 1000, pump at 1050: the timer fires and is next due at 1150, so lateness
    // is not made up.
    if (!enabled_ || interval_ <= 0 || now < due_) return false;
    due_ = now + interval_;
    ++detail::timerEpoch;
    if (onTick) onTick();
    return true;
}

Control& Window::Add(const std::string& n, ControlKind kind, int x, int y, int cw, int ch,
                     bool vis, bool en) {
    Control c;
    c.name = n;
    c.kind = kind;
    c.x = x; c.y = y; c.w = cw; c.h = ch;
    c.visible = vis;
    c.enabled = en;
    c.transparent = (kind == ControlKind::Label);
    // A second control with the same name takes the name over in the index.
    index[n] = int(controls.size());
    controls.push_back(std::move(c));
    return controls.back();
}

Control* Window::Find(const std::string& n) {
    auto it = index.find(n);
    return it == index.end() ? nullptr : &controls[size_t(it->second)];
}

Control& Window::operator[](const std::string& n) {
    Control* c = Find(n);
    if (!c) throw std::out_of_range("no control " + n + " on " + name);
    return *c;
}

int Window::IndexOf(const Control& c) const {
    auto it = index.find(c.name);
    return it == index.end() ? -1 : it->second;
}

void Window::AbsPos(const Control& c, int& ax, int& ay) const {
    ax = c.x; ay = c.y;
    for (int p = c.parent; p >= 0; p = controls[size_t(p)].parent) {
        ax += controls[size_t(p)].x;
        ay += controls[size_t(p)].y;
    }
}

bool Window::Shown(const Control& c) const {
    if (!c.visible) return false;
    for (int p = c.parent; p >= 0; p = controls[size_t(p)].parent)
        if (!controls[size_t(p)].visible) return false;
    return true;
}

Control* Window::HitTest(int px, int py) {
    // Walks newest to oldest, so a later control covers an earlier one.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control& c = *it;
        if (!Shown(c) || c.kind == ControlKind::Anim) continue;
        int ax, ay;
        AbsPos(c, ax, ay);
        if (px < ax || py < ay || px >= ax + c.w || py >= ay + c.h) continue;
        // A disabled label or image is only paint: the mouse goes on to whatever lies
        // below. A disabled picture box is a solid child window and swallows it.
        if (!c.enabled) {
            if (c.kind == ControlKind::Picture) return nullptr;
            continue;
        }
        return &c;
    }
    return nullptr;
}

}  // namespace vn
