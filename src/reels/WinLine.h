#pragma once
// Reading and paying the win line.
namespace vn {

bool EvaluateLine(bool preview, bool checkOnly, bool offerGamble, bool bonusIsResult);
bool CheckJumpDownWin();

}  // namespace vn
