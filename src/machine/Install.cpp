// Wires every subsystem's routines into a new machine: the hooks through which lower
// layers reach higher ones (all installed here, so what the machine offers can be
// read in one place), the control handlers and the test keys.
#include "machine/Install.h"

#include "core/Machine.h"
#include "core/Shell.h"
#include "display/ClipPlayer.h"
#include "display/Display.h"
#include "game/GameCycle.h"
#include "game/Gambles.h"
#include "game/Trail.h"
#include "reels/Reels.h"
#include "savegame/SavePanel.h"

namespace vn {

void InstallHooks(Machine& m) {
    ShellHooks& s = m.shellHooks;
    s.setupReels = SetupReels;
    s.mainHandler = MainHandler;
    s.stopClip = ClipStop;
    s.menuLoad = [] { OpenSavePanel("Load"); };
    s.menuSave = QuickSave;
    s.menuSaveAs = [] { OpenSavePanel("Save"); };
    s.deleteSavedGame = DeleteSavedGame;

    GameHooks& g = m.gameHooks;
    g.winGamble = WinGamble;
    g.awardNudges = AwardNudges;
    g.displayFeature = DisplayFeature;
    g.featureHoldChance = FeatureHoldChance;
    g.attractClipOpen = OpenAttractClip;
    g.attractClipPlay = ClipPlay;
    g.attractClipStop = ClipStop;
    g.openCommandLineGame = OpenCommandLineGame;
    // Not offered yet: the feature award, the signings, the bonus selection and the
    // bonuses and the repeat gamble. Empty hooks do nothing, so
    // the routines that would call them carry on without.
}

void InstallMachine() {
    Machine& m = M();
    InstallHooks(m);
    InstallDisplay();
    InstallClipPlayer();
    InstallReelControls();
    InstallGameCycle();
    InstallGambles();
    InstallSavePanel();
    // Test key M signs one more player onto the trail.
    Fruit().testKeys['M'] = [] {
        Mod().Players = int16_t(Mod().Players + 1);
        DisplayFeature(true);
    };
}

}  // namespace vn
