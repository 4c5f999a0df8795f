#pragma once
// The instruments of the base machine: the dot-matrix message player, the cash
// meter, and the lamps.
#include <cstdint>

#include "core/Surface.h"

namespace vn {

// Message player: one tick of frmFruit's tmrScreen.
void ScreenTick();
// Cash meter: the one way play changes Credit.
void DisplayCash(int32_t& lngAmount, bool blnRamp);
inline void DisplayCashValue(int32_t amount, bool ramp) { DisplayCash(amount, ramp); }
// Compose a base-meter value on the work surface and copy it to the meter (no ramp,
// no Credit change); exposed for the feature window's mirror and for tests.
void ComposeBaseMeter(int32_t v, Surface& work, Surface& meter, const Surface& digits);
void ComposeFeatureMeter(int32_t v, Surface& work, Surface& meter, const Surface& digits);
// The credit meter shows v from now on (no Credit change); its pixels are composed
// when someone looks at them.
void ShowCreditMeter(int32_t v);
// Lamps.
void FlashButtonsTick();
void FlashWinTick();
void ClearAllLights();
// Timers, surfaces and handlers of the instruments on frmFruit.
void InstallDisplay();

}  // namespace vn
