#pragma once
// Nudges: the nudge buttons, finding nudge wins, and the automatic nudges.
#include <cstdint>

namespace vn {

void NudgeClick(int i);  // lblNudge(i) click
bool CheckForNudgeWin(int16_t intNumberOfNudges, int16_t intFruitNumber);
int16_t CheckForAllNudgeWins(bool blnDoFeatureCheck);
void DoAutoNudges(int16_t intWinFruit, int16_t intNudgeSpeed, bool blnDoWin, bool blnAnyDirection);
void InstallNudges();  // handlers of lblNudge, lblWin double-click, test keys A and keypad 1-3

}  // namespace vn
