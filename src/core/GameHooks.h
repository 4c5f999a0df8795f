#pragma once
// Routines of the base game that lower layers (the reels, the win line, the nudges)
// call. The reels cannot link the game, so the game installs these at start-up; an
// empty hook means that part of the machine is not offered.
#include <cstdint>
#include <functional>

#include "core/Window.h"

namespace vn {

struct GameHooks {
    std::function<void(int32_t& prize)> winGamble;         // may change the prize (0: lost or exchanged)
    std::function<void()> awardNudges;
    std::function<void(int16_t amount)> awardFeature;
    std::function<void()> bonusSigning;
    std::function<void()> randomSigning;
    std::function<void(int16_t& count)> bonusSelection;
    std::function<void(bool ramp)> displayFeature;
    std::function<void()> featureHoldChance;
    std::function<void()> secretBonus;
    std::function<bool(Window& w)> repeatGamble;
    std::function<void()> pickReel, teamSwapWin, skillSigning, chooseTeam, winShots;
    std::function<void()> openCommandLineGame;             // load the saved game named on the command line
    // The attract clip over the message panel; play answers whether it could start.
    std::function<bool()> attractClipPlay;
    std::function<void()> attractClipStop, attractClipOpen;
};

}  // namespace vn
