#pragma once
// Reading and paying the win line.
namespace vn {

bool EvaluateLine(bool preview, bool checkOnly, bool offerGamble, bool bonusIsResult);
bool CheckJumpDownWin();

// Emit the `players` trace event if Players moved since it was last reported.
void TracePlayersIfChanged();
// Emit the `reels` trace event: the rows and codes now on the win line.
void TraceReelsAtRest();

}  // namespace vn
