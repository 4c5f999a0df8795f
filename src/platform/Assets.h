#pragma once
// Loading the generated assets beside the program, shared by both platforms.
#include <cstdint>
#include <string>

#include "core/Surface.h"

class QImage;

namespace vn {

// Bitmaps/<name>.png under `folder`, cached; nullptr when missing or unreadable.
BitmapPtr LoadPngBitmap(const std::string& folder, const std::string& name);
// Length of a WAV file in ms, read through SDL; 0 when missing or unreadable.
int64_t WavDurationMs(const std::string& path);
// Wrap a surface as an image (no copy; valid while the surface lives).
QImage SurfaceImage(const Surface& s);

}  // namespace vn
