// Wires every subsystem's routines into a new machine: the hooks through which lower
// layers reach higher ones (all installed here, so what the machine offers can be
// read in one place), the control handlers and the test keys.
#include "machine/Install.h"

#include "core/Machine.h"
#include "core/Shell.h"
#include "display/ClipPlayer.h"
#include "display/Display.h"
#include "feature/FeatureBoard.h"
#include "game/Bonus.h"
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
    g.awardFeature = AwardFeature;
    g.bonusSigning = BonusSigning;
    g.randomSigning = RandomSigning;
    g.bonusSelection = BonusSelection;
    g.secretBonus = SecretBonus;
    g.repeatGamble = RepeatGamble;
    g.pickReel = PickReel;
    g.teamSwapWin = TeamSwapWin;
    g.skillSigning = SkillSigning;
    g.chooseTeam = ChooseTeam;
    g.winShots = WinShots;
    g.openCommandLineGame = OpenCommandLineGame;
}

void InstallMachine() {
    Machine& m = M();
    InstallHooks(m);
    InstallDisplay();
    InstallClipPlayer();
    InstallReelControls();
    InstallGameCycle();
    InstallGambles();
    InstallBonuses();
    InstallFeature();
    InstallSavePanel();
    // Test key M signs one more player onto the trail.
    Fruit().testKeys['M'] = [] {
        Mod().Players = int16_t(Mod().Players + 1);
        DisplayFeature(true);
    };
}

}  // namespace vn
