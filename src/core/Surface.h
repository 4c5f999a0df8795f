#pragma once
// A plain pixel buffer. Every picture box, band and work picture of the machine is
// one of these; the renderer turns them into screen pixels. Kept free of any
// GUI library so the rules can draw without a display.
#include <cstdint>
#include <memory>
#include <vector>

namespace vn {

enum class CopyOp { Plain, And, Or };

struct Surface {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xAARRGGBB, row-major
    uint64_t gen = 0;           // bumped on every change, so viewers repaint only on change

    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0xFF000000u);

    uint32_t At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    void Set(int x, int y, uint32_t c);
    void Clear(uint32_t c = 0xFF000000u);
    void Fill(int x, int y, int fw, int fh, uint32_t c);
    // Copy a rectangle of src to (dx,dy), clipped to both surfaces.
    void Copy(const Surface& src, int sx, int sy, int cw, int ch, int dx, int dy,
              CopyOp op = CopyOp::Plain);
    void Draw(const Surface& src, int dx, int dy) { Copy(src, 0, 0, src.w, src.h, dx, dy); }
    void Touch() { ++gen; }
};

using SurfacePtr = std::shared_ptr<Surface>;
using BitmapPtr = std::shared_ptr<const Surface>;

}  // namespace vn
