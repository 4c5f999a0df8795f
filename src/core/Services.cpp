#include "core/Services.h"

#include <algorithm>

#include "core/State.h"
#include "core/Trace.h"

namespace vn {

Platform* platform = nullptr;

namespace {
std::vector<Timer*> g_timers;
bool g_endRequested = false;
}  // namespace

int64_t Tick() { return platform ? platform->Tick() : 0; }

void RegisterTimers(Window& w) {
    for (Timer* t : w.timers)
        if (std::find(g_timers.begin(), g_timers.end(), t) == g_timers.end()) g_timers.push_back(t);
}

void UnregisterTimers(Window& w) {
    for (Timer* t : w.timers) g_timers.erase(std::remove(g_timers.begin(), g_timers.end(), t), g_timers.end());
}

int64_t NextTimerDeadline() {
    int64_t next = INT64_MAX;
    for (Timer* t : g_timers)
        if (t->Enabled() && t->Interval() > 0) next = std::min(next, t->Due());
    return next;
}

int64_t FireDueTimers() {
    const int64_t now = Tick();
    // Most pumps (every pass of a spin, every penny of a ramp) find no timer due.
    if (const int64_t next = NextTimerDeadline(); next > now) return next;
    // A tick handler may enable or disable other timers, even unload a window, so
    // walk a snapshot and check each is still registered.
    std::vector<Timer*> snap = g_timers;
    for (Timer* t : snap) {
        if (std::find(g_timers.begin(), g_timers.end(), t) == g_timers.end()) continue;
        t->FireIfDue(now);
    }
    return NextTimerDeadline();
}

void RequestProgramEnd() { g_endRequested = true; }
bool ProgramEnding() { return g_endRequested; }

void ResetServices() {
    g_timers.clear();
    g_endRequested = false;
}

void DoEvents() {
    if (g_endRequested) throw ProgramEnd{};
    if (platform) platform->ProcessEvents();
    FireDueTimers();
    if (g_endRequested) throw ProgramEnd{};
}

void PumpWait(int64_t deadline) {
    if (g_endRequested) throw ProgramEnd{};
    if (platform) platform->WaitEvent(std::min(deadline, NextTimerDeadline()));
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
    if (modFruit.SoundOn && platform) {
        std::string folder = platform->ProgramFolder();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        const bool skip = (flags & snd::NoStop) && platform->SoundPlaying();
        if (!skip) {
            platform->PlaySoundFile(folder + "Sounds/" + name + ".wav", flags);
            played = true;
        }
    }
    if (trace::On()) trace::Ev("sound").Str("name", name).Num("flags", flags).Bool("played", played).Emit();
}

int SlowDownExtra(bool& slowSeen, int extraMs) {
    if (modFruit.TestMode && modFruit.LastKey == key::S) slowSeen = true;
    return slowSeen ? extraMs : 0;
}

}  // namespace vn
