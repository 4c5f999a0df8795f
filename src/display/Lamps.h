#pragma once
// Lamp flashing of the base machine: the game arms a lamp (through its own enabled
// state or its button's), the two flash timers do the rest.
#include <cstdint>

namespace vn {

// Flash phases of frmFruit; they run on from wherever they were whenever a timer is
// enabled again.
struct LampState {
    bool ButtonFlashPhase = false;
    bool WinFlashPhase = false;
    int16_t TrailChaseStep = 0;  // 1 or 2 once the full-trail chase has run
};
LampState& Lamps();

}  // namespace vn
