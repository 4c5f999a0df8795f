#pragma once
// The three reel bands: strip table, band pictures, drawing a reel window, reading the
// win line, and the short jolt.
#include <cstdint>

namespace vn {

// Fruit of a symbol code (0..35): marks are dropped, wins compare fruits only.
int FruitOf(int code);
inline bool IsManSymbol(int code) { return code >= 9 && code <= 17; }
inline bool IsBallSymbol(int code) { return code >= 18 && code <= 26; }
inline bool IsBonusSymbol(int code) { return code >= 27; }

void SetupReels();
void DrawReel(int i);
int LineRow(int i);
int LineFruit(int i);
void ShakeReels(int which);
// Wire the hidden developer controls (direction toggles, band mover).
void InstallReelControls();

}  // namespace vn
