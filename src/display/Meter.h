#pragma once
// Seven-segment cash meters: values composed glyph by glyph from the digit strip on a
// work surface, then copied to the visible meter in one go.
#include <cstdint>

#include "core/Surface.h"
#include "core/Window.h"

namespace vn {

// Cells of the digit strip "picDigitsG" (117x13).
namespace meter {
constexpr int GlyphH = 13;
constexpr int DigitW = 9;
constexpr int PointX = 99, PointW = 8;
constexpr int PoundX = 108, PoundW = 9;
constexpr int WorkW = 94, WorkH = 22;   // pic7SegG
constexpr int MeterW = 80, MeterH = 13;  // pic7SegDisplayG, picCash
}  // namespace meter

// The digit strip as supplied with the program (an empty strip when it is missing,
// so the meter goes dark rather than the machine stopping).
const Surface& DigitStrip();

// The feature pot: adds `delta` to FeatureCash at once, then draws the new pot or,
// with `ramp`, every value from the old pot to the new one on `picCash`, pumping
// events once per value. `work` is the feature window's pic7SegG.
void DisplayFeatureCash(int32_t& delta, bool ramp, Surface& work, Control& picCash);

}  // namespace vn
