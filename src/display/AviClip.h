#pragma once
// The attract clip shown over the dot-matrix panel, read from Sounds/VN.avi.
//
// Format accepted: a RIFF 'AVI ' file with one video stream whose frames are
// uncompressed device-independent bitmaps (compression BI_RGB), 8-bit with a
// palette in the stream format, or 24- or 32-bit; rows bottom-up (positive height)
// or top-down (negative height), each row padded to a multiple of 4 bytes.
//   RIFF 'AVI '
//     LIST 'hdrl'  avih (microseconds per frame, ...)
//                  LIST 'strl'  strh ('vids', scale, rate)  strf (BITMAPINFOHEADER [+ palette])
//     LIST 'movi'  '00db' / '00dc' frame chunks (possibly inside LIST 'rec ')
//     idx1 (ignored: frames are taken in file order)
// The clip artgen writes is 230x30, 8-bit, ten frames a second.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Surface.h"

namespace vn {

struct AviClip {
    int width = 0;
    int height = 0;
    int frameMs = 100;            // display time of one frame
    std::vector<Surface> frames;  // opaque ARGB32 pixels, top row first
};

// Reads a clip; false (with `out` emptied) for a missing, short or malformed file.
bool LoadAviClip(const std::string& path, AviClip& out);
// The same from bytes in memory.
bool ParseAviClip(const uint8_t* data, size_t size, AviClip& out);

}  // namespace vn
