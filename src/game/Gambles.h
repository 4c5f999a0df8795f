#pragma once
// The ladder games of the base machine: the win-ladder gamble played before a line
// prize is paid, and the nudge award with its nudge gamble and nudge skill.
#include <cstdint>

namespace vn {

// Gamble the line's prize up and down the win ladder; on return the amount to pay
// (0 when lost or exchanged for the feature).
void WinGamble(int32_t& prize);
// Give 1 to 4 nudges, sometimes gambled or stopped on the nudge ladder, and offer them.
void AwardNudges();
// Hooks for the win line, the test key 'N', the top nudge lamp's double-click; also
// wires the nudge buttons and the ladder's nudge wins.
void InstallGambles();

}  // namespace vn
