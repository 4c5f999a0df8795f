#pragma once
// The bonus games of the base machine: the two signings and the repeat chance of the
// trail, the bonus selection that rolls the picks over the panel, the reel bonuses
// that land a decided win, and the skill and secret bonuses.
#include <cstdint>
#include <string>

#include "core/Window.h"

namespace vn {

// --- the trail's bonuses ---
void RandomSigning();
void BonusSigning();
// The REPEAT gamble on the panel of `w` (the base machine or the feature board).
bool RepeatGamble(Window& w);

// --- the bonus selection ---
// `count` is the number of bonus symbols; anything but 2 or 3 plays as one.
void BonusSelection(int16_t& count);
// The pick a table index names for a bonus count (1..3), or "" when the index names
// none (the two-symbol table's top indexes keep the previous pick).
std::string BonusPickName(int count, int index);
// The highest index of the table for a bonus count: the draw is r × N rounded.
int BonusTableTop(int count);
// One turn's draw for a bonus count: r × N rounded half to even, 0..N.
int DrawBonusIndex(int count);
// The picture a pick shows on the panel.
std::string BonusPickPicture(const std::string& pick);

// --- reel bonuses ---
void StopWin();
void RandomWin();
void StopReel();
void PickReel();
void ReelStepper();
void TeamSwapWin();

// --- skill and secret bonuses ---
void SkillSigning();
void ChooseTeam();
void SkillWin();
void WinShots();
void SecretBonus();

// The symbol a decided spin aims at to land the win of a ladder rung.
int16_t WantOfRung(int rung);

// Test keys of the bonuses.
void InstallBonuses();

}  // namespace vn
