#include "core/Services.h"

#include <algorithm>

#include "core/Machine.h"
#include "core/State.h"
#include "core/Trace.h"

namespace vn {

Platform* CurrentPlatform() {
    Machine* m = CurrentMachine();
    return m ? m->platform : nullptr;
}

int64_t Tick() {
    Platform* p = CurrentPlatform();
    return p ? p->Tick() : 0;
}

void RegisterTimers(Window& w) {
    auto& timers = M().timers;
    for (Timer* t : w.timers)
        if (std::find(timers.begin(), timers.end(), t) == timers.end()) timers.push_back(t);
    ++detail::timerEpoch;
}

void UnregisterTimers(Window& w) {
    auto& timers = M().timers;
    for (Timer* t : w.timers) timers.erase(std::remove(timers.begin(), timers.end(), t), timers.end());
    ++detail::timerEpoch;
}

int64_t NextTimerDeadline() {
    int64_t next = INT64_MAX;
    Machine* m = CurrentMachine();
    if (!m) return next;
    // Most pumps change no timer: the walk is made again only after one changed.
    if (m->deadlineEpoch == detail::timerEpoch) return m->nextDeadline;
    auto& timers = m->timers;
    for (Timer* t : timers)
        if (t->Enabled() && t->Interval() > 0) next = std::min(next, t->Due());
    m->nextDeadline = next;
    m->deadlineEpoch = detail::timerEpoch;
    return next;
}

namespace {

// The timers due at `now` tick, in the order they were registered.
[[gnu::noinline]] int64_t FireDue(int64_t now) {
    auto& timers = M().timers;
    // A tick handler may enable or disable other timers, even unload a window, so
    // walk a snapshot and check each is still registered. The snapshot lives on the
    // stack (a handler may pump and come back here): no allocation on each firing.
    constexpr size_t kOnStack = 64;
    Timer* onStack[kOnStack];
    std::vector<Timer*> onHeap;
    Timer** snap = onStack;
    const size_t n = timers.size();
    if (n > kOnStack) {
        onHeap = timers;
        snap = onHeap.data();
    } else {
        std::copy(timers.begin(), timers.end(), onStack);
    }
    // Only a handler can change the list: while none has, or the list is again as it
    // was, every timer of the snapshot is still registered.
    bool unchanged = true;
    for (size_t i = 0; i < n; ++i) {
        Timer* t = snap[i];
        if (!unchanged && std::find(timers.begin(), timers.end(), t) == timers.end()) continue;
        if (t->FireIfDue(now)) unchanged = timers.size() == n && std::equal(timers.begin(), timers.end(), snap);
    }
    return NextTimerDeadline();
}

}  // namespace

int64_t FireDueTimers() {
    const int64_t now = Tick();
    // Most pumps (every pass of a spin, every penny of a ramp) find no timer due.
    if (const int64_t next = NextTimerDeadline(); next > now) return next;
    return FireDue(now);
}

void RequestProgramEnd() { M().endRequested = true; }
bool ProgramEnding() {
    Machine* m = CurrentMachine();
    return m && m->endRequested;
}

void DoEvents() {
    Machine& m = M();
    if (m.endRequested) throw ProgramEnd{};
    if (m.platform) m.platform->ProcessEvents();
    FireDueTimers();
    if (m.endRequested) throw ProgramEnd{};
}

void PumpWait(int64_t deadline) {
    Machine& m = M();
    if (m.endRequested) throw ProgramEnd{};
    if (m.platform) m.platform->WaitEvent(std::min(deadline, NextTimerDeadline()));
    DoEvents();
}

void TimedWait(int ms) {
    const int64_t end = Tick() + ms;
    do {
        DoEvents();
        if (Tick() >= end) break;
        PumpWait(end);
    } while (Tick() < end);
}

void Pause(int16_t ms) {
    if (ms <= 0) {  // a timer of no length never ticks: such a pause is one pump
        DoEvents();
        return;
    }
    Timer& t = Fruit().tmrPause;
    t.onTick = [&t] {
        t.SetEnabled(false);
        t.tag = "1";
    };
    t.SetEnabled(false);
    t.SetInterval(ms);
    t.tag = "0";
    t.SetEnabled(true);
    while (std::atoi(t.tag.c_str()) != 1) PumpWait();
}

void PlaySound(const std::string& name, int flags) {
    bool played = false;
    Platform* platform = CurrentPlatform();
    if (Mod().SoundOn && platform) {
        std::string folder = platform->ProgramFolder();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        const bool skip = (flags & snd::NoStop) && platform->SoundPlaying();
        if (!skip) {
            platform->PlaySoundFile(folder + "Sounds/" + name + ".wav", flags);
            played = platform->SoundOutput();
        }
    }
    if (trace::On()) trace::Ev("sound").Str("name", name).Num("flags", flags).Bool("played", played).Emit();
}

int SlowDownExtra(bool& slowSeen, int extraMs) {
    if (Mod().TestMode && Mod().LastKey == key::S) slowSeen = true;
    return slowSeen ? extraMs : 0;
}

}  // namespace vn
