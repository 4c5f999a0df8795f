#pragma once
// Small helpers the board's routines share.
#include <cstdint>
#include <string>

#include "core/Surface.h"

namespace vn::board {

// A named bitmap of the program, or null when it is missing.
BitmapPtr Bitmap(const std::string& name);
// Draw an ARGB picture over `dst`, blending by its alpha: the cut-outs have a window
// that lets what is below show through.
void Overlay(Surface& dst, const Surface& src, int dx, int dy);
// Pump events until the tick count reaches `deadline`.
void WaitUntil(int64_t deadline);
// What was taken from which square, and what of it went to the credit: the money a
// feature pays is answered for by these.
void TraceCollect(int16_t square, const char* what, int32_t paid);

}  // namespace vn::board
