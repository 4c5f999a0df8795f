// Wires every subsystem's routines into the shell: the game cycle, the reels, the
// menu's save and load, the test keys. Each subsystem adds its own Install call here.
#include "core/Shell.h"
#include "display/ClipPlayer.h"
#include "display/Display.h"
#include "game/GameCycle.h"
#include "game/Gambles.h"
#include "game/Trail.h"
#include "reels/Reels.h"

namespace vn {

void InstallMachine() {
    InstallDisplay();
    InstallClipPlayer();
    InstallReelControls();
    InstallGameCycle();
    InstallGambles();
    // Test key M signs one more player onto the trail.
    Fruit().testKeys['M'] = [] {
        Mod().Players = int16_t(Mod().Players + 1);
        DisplayFeature(true);
    };
}

}  // namespace vn
