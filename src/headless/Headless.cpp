/*
 * Runs the machine without a screen on a virtual clock, now_. Tests queue input with At, When or
 * the window helpers (Key, Click, ...). ProcessEvents delivers whatever has fallen due, and
 * WaitEvent jumps the clock to the next thing that could happen. HeadlessStop ends a run at the
 * time limit, when the stop condition holds, or when nothing could ever wake the machine. Sounds,
 * message boxes and menus are recorded in public lists and answered from queued replies.
 * Registered windows map to their handlers, and every delivery looks its window up again at the
 * moment it runs.
 */
#include "headless/Headless.h"

#include <algorithm>

#include "core/Input.h"
#include "core/Services.h"
#include "headless/AssetFiles.h"

namespace vn {

namespace {
// The file name without its folder and its last extension, as a path's stem is
// taken ("Sounds/Insert Coin.wav" -> "Insert Coin"; ".wav" stays ".wav").
std::string FileStem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    // A name with no dot, a dot only in the folder, a leading dot as in ".wav", or the name ".."
    // is kept whole.
    if (dot == std::string::npos || dot <= start || path.compare(start, std::string::npos, "..") == 0)
        return path.substr(start);
    return path.substr(start, dot - start);
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(std::string programFolder) : folder_(std::move(programFolder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

HeadlessPlatform::~HeadlessPlatform() = default;

// stopWhen_ is cleared before the throw, so a condition that stays true stops the run only once.
void HeadlessPlatform::CheckStopNow() {
    if (now_ >= stopAt_) throw HeadlessStop("virtual time limit reached at " + std::to_string(now_));
    if (stopWhen_ && stopWhen_()) {
        stopWhen_ = nullptr;
        throw HeadlessStop("stop condition met at " + std::to_string(now_));
    }
}

void HeadlessPlatform::ProcessEvents() {
    ++pumps;
    CheckStop();
    if (script_.empty()) return;
    // Deliver every due scripted action, in the order they were queued. An action may
    // queue more; those wait for the next pump.
    std::vector<Scripted> due;
    // Timed actions fall due once t <= now_; conditional ones (t = -1) fall due when their
    // condition holds.
    for (auto it = script_.begin(); it != script_.end();) {
        bool ready = it->t >= 0 ? it->t <= now_ : (it->cond && it->cond());
        if (ready) {
            due.push_back(std::move(*it));
            it = script_.erase(it);
        } else {
            ++it;
        }
    }
    // Conditional actions carry t = -1, so in a single pump they run before every timed one. Equal
    // times keep queue order through seq.
    std::sort(due.begin(), due.end(), [](const Scripted& a, const Scripted& b) {
        return a.t != b.t ? a.t < b.t : a.seq < b.seq;
    });
    for (auto& s : due) {
        // Once the quit is confirmed the program is over: later input reaches nobody.
        if (ProgramEnding()) break;
        s.action();
    }
}

// The clock only jumps forward, never past stopAt_. Example: now_=100, deadline 500, a click
// queued at 300: now_ becomes 300 and the next pump delivers the click.
void HeadlessPlatform::WaitEvent(int64_t deadline) {
    CheckStop();
    if (script_.empty()) {
        if (deadline == INT64_MAX)
            throw HeadlessStop("the machine waits with no timer and no scripted input at " + std::to_string(now_));
        const int64_t next = std::min(deadline, stopAt_);
        if (next > now_) now_ = next;
        CheckStop();
        return;
    }
    int64_t next = deadline;
    bool conditional = false;
    for (const auto& s : script_) {
        // An overdue action holds the clock at now_ instead of pulling it back.
        if (s.t >= 0) next = std::min(next, std::max(s.t, now_));
        else conditional = true;
    }
    // A condition that is not yet true does not limit the jump; time moves on to the next timed
    // action or the deadline.
    if (conditional) {
        for (const auto& s : script_)
            if (s.t < 0 && s.cond && s.cond()) return;  // something to deliver now
    }
    if (next == INT64_MAX)
        throw HeadlessStop("the machine waits with no timer and no scripted input at " + std::to_string(now_));
    if (next > stopAt_) next = stopAt_;
    if (next > now_) now_ = next;
    CheckStop();
}

// Moves the clock from each timer deadline to the next, firing the timers that fall due, until ms
// have passed.
void HeadlessPlatform::Advance(int64_t ms) {
    const int64_t end = now_ + ms;
    while (now_ < end) {
        int64_t next = std::min(end, NextTimerDeadline());
        // A deadline already passed fires at the current time; the clock never goes back.
        if (next <= now_) next = now_;
        now_ = next;
        FireDueTimers();
        if (now_ >= end) break;
    }
}

void HeadlessPlatform::RegisterWindow(Window& w, WindowHandlers& h) { windows_[&w] = &h; }

// Scripted input looks its window up when it falls due, so input queued for a window
// that has gone reaches nobody.

void HeadlessPlatform::ShowWindow(Window& w, bool show) { w.visible = show; }

// The window is hidden only when the close request is accepted. An unregistered window counts as
// accepted.
void HeadlessPlatform::CloseWindow(Window& w) {
    if (DeliverClose(w, false)) w.visible = false;
}

Window* HeadlessPlatform::WindowByName(const std::string& n) {
    for (auto& [w, h] : windows_)
        if (w->name == n) return w;
    return nullptr;
}

// A nonzero msgBoxDelay lets virtual time, and the timers with it, run while the box is open. The
// reply comes from msgAnswers in order, then defaultAnswer.
MsgResult HeadlessPlatform::MessageBox(const std::string& text, const std::string& title, MsgButtons b, MsgIcon icon) {
    messageBoxes.push_back({text, title, b, icon, now_});
    if (msgBoxDelay > 0) Advance(msgBoxDelay);
    MsgResult r = defaultAnswer;
    if (!msgAnswers.empty()) {
        r = msgAnswers.front();
        msgAnswers.pop_front();
    }
    return r;
}

// Gives an empty choice when no answer is queued.
std::string HeadlessPlatform::PopupMenu(Window& w, const std::vector<MenuItem>& items) {
    menus.push_back(items);
    if (menuAnswers.empty()) return {};
    std::string r = menuAnswers.front();
    menuAnswers.pop_front();
    return r;
}

// A missing or unreadable file is cached as 0 too.
int64_t HeadlessPlatform::SoundDuration(const std::string& path) {
    auto it = durations_.find(path);
    if (it != durations_.end()) return it->second;
    int64_t d = WavDurationMs(path);
    durations_[path] = d;
    return d;
}

void HeadlessPlatform::PlaySoundFile(const std::string& path, int flags) {
    SoundRecord r;
    r.name = FileStem(path);
    r.flags = flags;
    r.t = now_;
    const int64_t dur = SoundDuration(path);
    // A sound with no length beeps by default unless NoDefault asks for silence.
    if (dur == 0 && !(flags & snd::NoDefault)) r.defaultBeep = true;
    sounds.push_back(r);
    // One channel: the new sound replaces whatever plays, loops included.
    current_ = r.name;
    // Only an async loop of real length keeps playing with no end.
    currentLoop_ = (flags & snd::Async) && (flags & snd::Loop) && dur > 0;
    currentEnd_ = now_ + dur;
    if (!(flags & snd::Async)) {
        now_ += dur;  // a synchronous sound holds the thread for its length, no events
        current_.clear();
    }
}

bool HeadlessPlatform::SoundPlaying() {
    if (current_.empty()) return false;
    return currentLoop_ || now_ < currentEnd_;
}

// Overrides in `bitmaps` win over files. onlyOverrides stops all file loading, and loaded_ also
// remembers names that failed.
BitmapPtr HeadlessPlatform::LoadBitmap(const std::string& name) {
    if (!bitmaps.empty()) {
        auto it = bitmaps.find(name);
        if (it != bitmaps.end()) return it->second;
    }
    if (onlyOverrides) return nullptr;
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second;
    BitmapPtr b = LoadPngBitmap(folder_, name);
    loaded_.emplace(name, b);
    return b;
}

std::optional<std::string> HeadlessPlatform::GetSetting(const std::string& app, const std::string& section,
                                                        const std::string& key) {
    auto it = settings.find(app + "/" + section + "/" + key);
    if (it == settings.end()) return std::nullopt;
    return it->second;
}

void HeadlessPlatform::SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& value) {
    settings[app + "/" + section + "/" + key] = value;
}

// --- scripting ---

void HeadlessPlatform::At(int64_t t, Action a) { AtFor(nullptr, t, std::move(a)); }

// Times are clamped to 0, so no timed action can be mistaken for the conditional marker -1. seq_
// records queue order for ties.
void HeadlessPlatform::AtFor(Window* w, int64_t t, Action a) {
    script_.push_back({std::max<int64_t>(t, 0), nullptr, std::move(a), seq_++, w});
}

void HeadlessPlatform::UnregisterWindow(Window& w) {
    windows_.erase(&w);
    // Input scripted for the window would otherwise reach whatever is built there next.
    script_.erase(std::remove_if(script_.begin(), script_.end(), [&w](const Scripted& s) { return s.window == &w; }),
                  script_.end());
}

// Not bound to a window, so unregistering a window leaves it queued.
void HeadlessPlatform::When(std::function<bool()> cond, Action a) {
    script_.push_back({-1, std::move(cond), std::move(a), seq_++, nullptr});
}

// Input for a window that is no longer registered does nothing.
void HeadlessPlatform::DeliverKey(Window& w, int key) {
    auto it = windows_.find(&w);
    if (it != windows_.end()) InputKeyDown(w, *it->second, key);
}

void HeadlessPlatform::DeliverDown(Window& w, const std::string& control, MouseButton b) {
    int x, y;
    auto it = windows_.find(&w);
    // Nothing is delivered when ControlCentre cannot place the control.
    if (it == windows_.end() || !ControlCentre(w, control, x, y)) return;
    InputMouseDown(w, *it->second, b, x, y);
}

void HeadlessPlatform::DeliverUp(Window& w, const std::string& control, MouseButton b) {
    int x, y;
    auto it = windows_.find(&w);
    if (it == windows_.end() || !ControlCentre(w, control, x, y)) return;
    InputMouseUp(w, *it->second, b, x, y);
}

void HeadlessPlatform::DeliverClick(Window& w, const std::string& control) {
    DeliverDown(w, control, MouseButton::Left);
    DeliverUp(w, control, MouseButton::Left);
}

// Sends down, up, down, double-click, up, the order a real double click produces.
void HeadlessPlatform::DeliverDblClick(Window& w, const std::string& control) {
    DeliverClick(w, control);
    int x, y;
    auto it = windows_.find(&w);
    if (it == windows_.end() || !ControlCentre(w, control, x, y)) return;
    InputMouseDown(w, *it->second, MouseButton::Left, x, y);
    // A handler may take the window away; look it up again before each step.
    if ((it = windows_.find(&w)) == windows_.end()) return;
    InputDblClick(w, *it->second, x, y);
    if ((it = windows_.find(&w)) == windows_.end()) return;
    InputMouseUp(w, *it->second, MouseButton::Left, x, y);
}

void HeadlessPlatform::DeliverMove(Window& w, const std::string& control) {
    int x, y;
    auto it = windows_.find(&w);
    if (it == windows_.end() || !ControlCentre(w, control, x, y)) return;
    InputMouseMove(w, *it->second, x, y);
}

bool HeadlessPlatform::DeliverClose(Window& w, bool userClose) {
    auto it = windows_.find(&w);
    if (it == windows_.end()) return true;
    return InputCloseRequest(w, *it->second, userClose);
}

// A negative time means "now".
static int64_t When_(int64_t t, int64_t now) { return t < 0 ? now : t; }

// The window is captured by reference and bound through AtFor, so UnregisterWindow removes this
// input before the reference could outlive the window.
void HeadlessPlatform::Key(Window& w, int key, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w, key] { DeliverKey(w, key); });
}
void HeadlessPlatform::Click(Window& w, const std::string& c, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w, c] { DeliverClick(w, c); });
}
// Uses raw coordinates, with no control lookup.
void HeadlessPlatform::ClickAt(Window& w, int x, int y, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w, x, y] {
        auto it = windows_.find(&w);
        if (it == windows_.end()) return;
        InputMouseDown(w, *it->second, MouseButton::Left, x, y);
        if ((it = windows_.find(&w)) == windows_.end()) return;
        InputMouseUp(w, *it->second, MouseButton::Left, x, y);
    });
}
void HeadlessPlatform::DblClick(Window& w, const std::string& c, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w, c] { DeliverDblClick(w, c); });
}
void HeadlessPlatform::Down(Window& w, const std::string& c, MouseButton b, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w, c, b] { DeliverDown(w, c, b); });
}
void HeadlessPlatform::Up(Window& w, const std::string& c, MouseButton b, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w, c, b] { DeliverUp(w, c, b); });
}
void HeadlessPlatform::Move(Window& w, const std::string& c, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w, c] { DeliverMove(w, c); });
}
void HeadlessPlatform::CloseBox(Window& w, int64_t t) {
    AtFor(&w, When_(t, now_), [this, &w] { DeliverClose(w, true); });
}

}  // namespace vn
