/*
 * Small helpers for the feature board. They look up bitmaps through the platform, blend pictures
 * by alpha, wait while pumping events, and trace what a square paid.
 */
#include "feature/BoardCommon.h"

#include "core/Services.h"
#include "core/Trace.h"

namespace vn::board {

BitmapPtr Bitmap(const std::string& name) {
    Platform* p = CurrentPlatform();
    return p ? p->LoadBitmap(name) : nullptr;
}

void Overlay(Surface& dst, const Surface& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y) {
        const int ty = dy + y;
        // Pixels falling outside dst are skipped, so a picture may hang off any edge.
        if (ty < 0 || ty >= dst.h) continue;
        for (int x = 0; x < src.w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst.w) continue;
            const uint32_t s = src.At(x, y);
            // The alpha is the top byte: 0 leaves dst, 255 copies straight.
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            if (a == 255) {
                dst.Set(tx, ty, s);
                continue;
            }
            const uint32_t d = dst.At(tx, ty);
            uint32_t out = 0xFF000000u;
            for (int sh = 0; sh < 24; sh += 8) {
                const uint32_t sc = (s >> sh) & 0xFF, dc = (d >> sh) & 0xFF;
                // Per channel, with a=128, sc=255 and dc=0, this gives 32640/255 = 128; the result
                // is always opaque.
                out |= ((sc * a + dc * (255 - a)) / 255) << sh;
            }
            dst.Set(tx, ty, out);
        }
    }
}

// Returns at once if the deadline has already passed.
void WaitUntil(int64_t deadline) {
    while (Tick() < deadline) PumpWait(deadline);
}

void TraceCollect(int16_t square, const char* what, int32_t paid) {
    if (trace::On()) trace::Ev("square").Num("index", square).Str("collect", what).Num("paid", paid).Emit();
}

}  // namespace vn::board
