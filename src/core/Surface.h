#pragma once
// A plain pixel buffer. Every picture box, band and work picture of the machine is
// one of these; the renderer turns them into screen pixels. Kept free of any
// GUI library so the rules can draw without a display.
//
// A surface may also be composed lazily: the rules only say what it shows (a value
// its composer draws) and mark it stale, and the pixels are composed the first time
// anyone reads them (the renderer presenting a frame, a test, a copy from it). A spin
// that nobody watches then costs no pixel work at all, and a watched one composes
// each surface once per frame shown rather than once per step of the rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vn {

enum class CopyOp { Plain, And, Or };

struct Surface {
    // Draws the surface as it shows `shown`, a number of the rules (a reel's offset, a
    // meter's value, a clip's frame). It must repaint everything that the drawing of
    // any other value would have painted, since only the latest value is kept.
    using Composer = std::function<void(Surface& s, int64_t shown)>;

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

    // How this surface draws what it shows; set once, before the first Show.
    void SetComposer(Composer compose) { composer_ = std::move(compose); }
    bool HasComposer() const { return bool(composer_); }
    // Show `value` from now on: composed when the pixels are next read. Cheap enough
    // for every step of the rules.
    void Show(int64_t value) {
        shown_ = value;
        stale_ = true;
        ++gen;
    }
    // Compose a pending drawing now (nothing when the pixels are current).
    void Realise() const {
        if (stale_) RealiseNow();
    }
    bool Stale() const { return stale_; }
    // How many times a shown value was composed: a headless run nobody watches keeps 0.
    uint64_t Compositions() const { return compositions_; }

private:
    void RealiseNow() const;

    // Composing a stale surface changes what it holds, not what it shows, so the
    // pixels and the stale mark may change behind a const reader.
    mutable std::vector<uint32_t> px_;
    Composer composer_;
    int64_t shown_ = 0;
    mutable bool stale_ = false;
    mutable uint64_t compositions_ = 0;
};

using SurfacePtr = std::shared_ptr<Surface>;
using BitmapPtr = std::shared_ptr<const Surface>;

}  // namespace vn
