#pragma once
// Reading the generated assets beside the program, without a toolkit: PNG through
// libpng, WAV lengths through libsndfile. Both platforms load their bitmaps here.
#include <cstdint>
#include <string>

#include "core/Surface.h"

namespace vn {

// Bitmaps/<name>.png under `folder`, cached for the run and safe to call from several
// threads; nullptr when missing or unreadable. Pixels are 0xAARRGGBB, premultiplied.
BitmapPtr LoadPngBitmap(const std::string& folder, const std::string& name);
// The PNG file at `path`, uncached; nullptr when missing or unreadable.
BitmapPtr DecodePngFile(const std::string& path);
// Length of a WAV file in ms; 0 when missing or unreadable.
int64_t WavDurationMs(const std::string& path);

}  // namespace vn
