#pragma once
// The attract lamp show on tmrDemo: random lamp patterns in four groups while the
// logo blinks, now and then a single light chasing round the cabinet.
#include <array>
#include <cstdint>

namespace vn {

struct LampGroup {
    int16_t pattern = 0;
    int16_t step = 0;
    bool descending = false;
    bool polarity = false;
};

struct AttractShow {
    bool ChaseMode = false;
    int16_t ChaseNext = 0;
    int16_t ShowTicks = 0;
    int16_t ChaseStep = 0;
    // nudge, trail, button, ladder: the order the groups are processed in
    std::array<LampGroup, 4> groups{};
};
AttractShow& Show();
void ResetAttractShow();
// One tick of frmFruit's tmrDemo.
void DemoTick();

}  // namespace vn
