// Start-up state of frmFruit's instruments: timers, the meter's work surface, the
// panel, and the flash and show state.
#include <memory>

#include "core/State.h"
#include "display/Attract.h"
#include "display/Display.h"
#include "display/Lamps.h"
#include "display/Meter.h"

namespace vn {

void InstallDisplay() {
    auto& f = Fruit();
    Lamps() = LampState{};
    ResetAttractShow();

    auto arm = [](Timer& t, void (*tick)(), int ms, bool on) {
        t.onTick = tick;
        t.SetInterval(ms);
        t.SetEnabled(on);
    };
    arm(f.tmrScreen, ScreenTick, 200, true);
    arm(f.tmrFlashButtons, FlashButtonsTick, 250, true);
    arm(f.tmrFlashWin, FlashWinTick, 100, false);
    arm(f.tmrDemo, DemoTick, 150, false);

    // The meter's hidden work surface, off the visible part of the window.
    if (!f.Find("pic7SegG")) {
        Control& work = f.Add("pic7SegG", ControlKind::Picture, 540, 380, meter::WorkW, meter::WorkH, false, true);
        work.surface = std::make_shared<Surface>(meter::WorkW, meter::WorkH, 0xFF000000u);
    }
    // The meter reads the credit from the moment the window appears.
    ShowCreditMeter(Mod().Credit);
}

}  // namespace vn
