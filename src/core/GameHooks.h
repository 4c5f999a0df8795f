#pragma once
// Routines of the base game that lower layers (the reels, the win line, the nudges)
// call. The reels cannot link the game, so the machine installs these at start-up
// (machine/Install.cpp, the one place that does); an empty hook means that part of
// the machine is not offered, and calling it does nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"

#include "core/Window.h"

namespace vn {

struct GameHooks {
    Hook<void(int32_t& prize)> winGamble;         // may change the prize (0: lost or exchanged)
    Hook<void()> awardNudges;
    Hook<void(int16_t amount)> awardFeature;
    Hook<void()> bonusSigning;
    Hook<void()> randomSigning;
    Hook<void(int16_t& count)> bonusSelection;
    Hook<void(bool ramp)> displayFeature;
    Hook<void()> featureHoldChance;
    Hook<void()> secretBonus;
    Hook<bool(Window& w)> repeatGamble;
    Hook<void()> pickReel, teamSwapWin, skillSigning, chooseTeam, winShots;
    Hook<void()> openCommandLineGame;             // load the saved game named on the command line
    // The attract clip over the message panel; play answers whether it could start.
    Hook<bool()> attractClipPlay;
    Hook<void()> attractClipStop, attractClipOpen;

    // Every hook by name with whether it is installed.
    std::vector<std::pair<std::string, bool>> Installed() const;
};

}  // namespace vn
