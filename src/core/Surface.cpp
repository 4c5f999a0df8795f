#include "core/Surface.h"

#include <algorithm>

namespace vn {

Surface::Surface(int width, int height, uint32_t fill)
    : w(std::max(0, width)), h(std::max(0, height)), px_(size_t(w) * size_t(h), fill) {}

void Surface::RealiseNow() const {
    // Marked current before composing, so the composer's own drawing on this surface
    // (and a reader it calls back into) sees no pending work.
    stale_ = false;
    ++compositions_;
    auto& self = const_cast<Surface&>(*this);
    // What the surface shows changed when the drawing was deferred, not now: viewers
    // must not repaint again for it.
    const uint64_t seen = gen;
    composer_(self, shown_);
    self.gen = seen;
}

void Surface::Set(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    Realise();
    px_[size_t(y) * size_t(w) + size_t(x)] = c;
    ++gen;
}

void Surface::Clear(uint32_t c) {
    stale_ = false;  // every pixel is overwritten: a pending drawing no longer matters
    std::fill(px_.begin(), px_.end(), c);
    ++gen;
}

void Surface::Fill(int x, int y, int fw, int fh, uint32_t c) {
    Realise();
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(w, x + fw), y1 = std::min(h, y + fh);
    for (int yy = y0; yy < y1; ++yy)
        std::fill(px_.begin() + yy * w + x0, px_.begin() + yy * w + std::max(x0, x1), c);
    ++gen;
}

void Surface::Copy(const Surface& src, int sx, int sy, int cw, int ch, int dx, int dy, CopyOp op) {
    // Clip against the source, then the destination.
    if (sx < 0) { dx -= sx; cw += sx; sx = 0; }
    if (sy < 0) { dy -= sy; ch += sy; sy = 0; }
    cw = std::min(cw, src.w - sx);
    ch = std::min(ch, src.h - sy);
    if (dx < 0) { sx -= dx; cw += dx; dx = 0; }
    if (dy < 0) { sy -= dy; ch += dy; dy = 0; }
    cw = std::min(cw, w - dx);
    ch = std::min(ch, h - dy);
    if (cw <= 0 || ch <= 0) return;
    src.Realise();
    Realise();
    const bool self = (&src == this);
    std::vector<uint32_t> tmp;
    const uint32_t* sp = src.px_.data();
    int sstride = src.w;
    if (self) {  // overlapping copy within one surface: go through a scratch copy
        tmp.resize(size_t(cw) * size_t(ch));
        for (int y = 0; y < ch; ++y)
            std::copy_n(src.px_.begin() + (sy + y) * src.w + sx, cw, tmp.begin() + y * cw);
        sp = tmp.data(); sstride = cw; sx = 0; sy = 0;
    }
    for (int y = 0; y < ch; ++y) {
        const uint32_t* s = sp + size_t(sy + y) * sstride + sx;
        uint32_t* d = px_.data() + size_t(dy + y) * w + dx;
        switch (op) {
            case CopyOp::Plain: std::copy_n(s, cw, d); break;
            case CopyOp::And:
                for (int x = 0; x < cw; ++x) d[x] = (d[x] & s[x]) | 0xFF000000u;
                break;
            case CopyOp::Or:
                for (int x = 0; x < cw; ++x) d[x] = (d[x] | s[x]) | 0xFF000000u;
                break;
        }
    }
    ++gen;
}

}  // namespace vn
