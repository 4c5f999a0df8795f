#pragma once
// A plain pixel buffer. Every picture box, band and work picture of the machine is
// one of these; the renderer turns them into screen pixels. Kept free of any
// toolkit so the rules can draw without a display.
//
// The rules may also defer a drawing: they say what the surface is to show and mark
// it stale, and the pixels are composed the first time anyone reads them (the
// renderer presenting a frame, a test, a copy from it). A spin that nobody watches
// then costs no pixel work at all, and a watched one composes each surface once per
// frame shown rather than once per step of the rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vn {

enum class CopyOp { Plain, And, Or };

struct Surface {
    // Draws what the surface is to show. It must repaint everything that an earlier
    // deferred drawing would have painted, since only the latest one is kept.
    using Composer = std::function<void(Surface&)>;

    int w = 0, h = 0;
    uint64_t gen = 0;  // bumped on every change, so viewers repaint only on change

    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0xFF000000u);

    // The pixels as they look now (0xAARRGGBB, row-major), composed first if stale.
    const std::vector<uint32_t>& Pixels() const {
        Realise();
        return px_;
    }
    // For writers that fill the buffer themselves (decoders).
    std::vector<uint32_t>& MutablePixels() {
        Realise();
        ++gen;
        return px_;
    }
    uint32_t At(int x, int y) const {
        Realise();
        return px_[size_t(y) * size_t(w) + size_t(x)];
    }
    void Set(int x, int y, uint32_t c);
    void Clear(uint32_t c = 0xFF000000u);
    void Fill(int x, int y, int fw, int fh, uint32_t c);
    // Copy a rectangle of src to (dx,dy), clipped to both surfaces.
    void Copy(const Surface& src, int sx, int sy, int cw, int ch, int dx, int dy,
              CopyOp op = CopyOp::Plain);
    void Draw(const Surface& src, int dx, int dy) { Copy(src, 0, 0, src.w, src.h, dx, dy); }
    void Touch() { ++gen; }

    // Show what `compose` draws, composed when the pixels are next read; replaces any
    // drawing still pending.
    void Defer(Composer compose);
    // Compose a pending drawing now (nothing when the pixels are current).
    void Realise() const {
        if (stale_) RealiseNow();
    }
    bool Stale() const { return stale_; }
    // How many deferred drawings were composed: a headless run nobody watches keeps 0.
    uint64_t Compositions() const { return compositions_; }

private:
    void RealiseNow() const;

    // Composing a stale surface changes what it holds, not what it shows, so the
    // pixels and the pending drawing may change behind a const reader.
    mutable std::vector<uint32_t> px_;
    mutable Composer composer_;
    mutable bool stale_ = false;
    mutable uint64_t compositions_ = 0;
};

using SurfacePtr = std::shared_ptr<Surface>;
using BitmapPtr = std::shared_ptr<const Surface>;

}  // namespace vn
