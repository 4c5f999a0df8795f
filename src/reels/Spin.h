#pragma once
// One spin of the reels, its targets, the jump-down win and the speed calibration.
#include <cstdint>

namespace vn {

void SpinReels(bool blnDoWin, int16_t intAllStopFruit, bool blnFreeSpin, int32_t& lngSpinTime, bool blnSpinSound);
void FindStop(int reel, int want);
void JumpDown();
void ChooseTargets();
void CalibrateSpin();

// Calibration spins made since the game cycle started. The cycle owns it: it clears it
// once when it starts and never at a restart, which is why a restart calibrates with a
// single spin.
int16_t& CalibrationCount();

}  // namespace vn
