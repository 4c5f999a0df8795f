#pragma once
// Time, the event pump, waits and sound: the only ways the machine waits or makes a
// noise. Waits never spin: they block on the platform until the next input or the
// next timer deadline, because machine state only changes inside the pump.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Platform.h"
#include "core/Window.h"

namespace vn {

// The platform of the machine running on this thread; null when there is none.
Platform* CurrentPlatform();

// Thrown by the pump once the close of the base window was confirmed: it unwinds
// the nested routines back to main. Never thrown inside the GUI library's own event dispatch.
struct ProgramEnd {};

int64_t Tick();
// Deliver pending input and fire due timers; returns at once.
void DoEvents();
// One pump that first blocks until something can have happened: input, a timer
// deadline or `deadline` (default: none but the timers). Polling loops use this.
void PumpWait(int64_t deadline = INT64_MAX);
// Pump events until the tick count reaches now + ms.
void TimedWait(int ms);
// Wait on tmrPause: at least `ms`, returns at the first pump after the timer ticks.
void Pause(int16_t ms);
// Play Sounds/<name>.wav with the snd:: flags, if sound is on.
void PlaySound(const std::string& name, int flags);

// Every timer of every loaded window, ticked by the pump of the current machine.
void RegisterTimers(Window& w);
void UnregisterTimers(Window& w);
// Fire every due timer; returns the earliest deadline of the enabled ones.
int64_t FireDueTimers();
int64_t NextTimerDeadline();

// Set once the quit was confirmed; the next pump throws ProgramEnd.
void RequestProgramEnd();
bool ProgramEnding();

// The test-mode slow-down: extra delay once 'S' was seen in a stepped animation.
int SlowDownExtra(bool& slowSeen, int extraMs);

}  // namespace vn
