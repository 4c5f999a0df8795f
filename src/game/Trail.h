#pragma once
// The feature trail along the top of the cabinet: the figures lit for Players, and
// the chance that the trail survives a losing game.
namespace vn {

// Draw the trail for Players (pulled into 0..14); with blnRamp a rise is stepped
// figure by figure to the "Team" chimes.
void DisplayFeature(bool blnRamp);
// After a game: keep the trail with chance 0.6 (the FEATURE HOLD lamp flashes) or drop it.
void FeatureHoldChance();
// Install both as the hooks the reels call.

}  // namespace vn
