/*
 * Paints a window's background and its shown controls with a QPainter, clipped to a requested
 * area, and fingerprints each control so a caller can tell which ones changed. PaintWindow does
 * the drawing, RenderWindow wraps it to produce a whole-window image, and ControlSignature folds a
 * control's picture name, caption, rectangle and drawn surface into one 64-bit value through a
 * multiply-and-xor hash.
 */
#include "platform/Render.h"

#include <QFont>
#include <QPainter>

#include "platform/Assets.h"

namespace vn {

namespace {
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
uint64_t HashStr(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = Mix(h, c);
    return h;
}
}  // namespace

uint64_t ControlSignature(const Window& w, const Control& c) {
    if (!w.Shown(c)) return 0;
    int x, y;
    w.AbsPos(c, x, y);
    uint64_t h = Mix(HashStr(c.picture), HashStr(c.caption));
    // x, y, w and h are each cut to 16 bits and packed into one word; x=10, y=20 gives 10 | 20<<16
    // in the low half, and values outside 0..65535 wrap.
    h = Mix(h, uint64_t(uint16_t(x)) | uint64_t(uint16_t(y)) << 16 | uint64_t(uint16_t(c.w)) << 32 |
                   uint64_t(uint16_t(c.h)) << 48);
    // Mixing in both the surface's gen and its address means a change of gen, or a switch to
    // another surface object, changes the signature.
    if (c.surface) h = Mix(h, c.surface->gen ^ reinterpret_cast<uintptr_t>(c.surface.get()));
    return h | 1;  // never 0 for a shown control
}

void PaintWindow(QPainter& p, Platform& plat, Window& w, QRect area) {
    // The default empty QRect stands for the whole window.
    if (area.isEmpty()) area = QRect(0, 0, w.w, w.h);
    p.setClipRect(area);
    p.fillRect(area, Qt::black);
    if (BitmapPtr bg = plat.LoadBitmap(w.background)) p.drawImage(0, 0, SurfaceImage(*bg));
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (Control& c : w.controls) {
        if (!w.Shown(c)) continue;
        if (c.kind == ControlKind::Check || c.kind == ControlKind::Button) continue;  // developer controls
        int x, y;
        w.AbsPos(c, x, y);
        const QRect r(x, y, c.w, c.h);
        // Controls wholly outside the area are skipped; each remaining one is clipped to its own
        // rectangle within the area, so a picture larger than its control cannot spill over its
        // neighbours.
        if (!r.intersects(area)) continue;
        p.save();
        p.setClipRect(r & area);
        // Picture boxes are opaque: whatever their picture leaves uncovered is their
        // black background, not the cabinet behind.
        if (c.kind == ControlKind::Picture || c.kind == ControlKind::Anim) p.fillRect(r, Qt::black);
        if (c.surface) {
            p.drawImage(x, y, SurfaceImage(*c.surface));
        } else if (!c.picture.empty()) {
            if (BitmapPtr b = plat.LoadBitmap(c.picture)) p.drawImage(x, y, SurfaceImage(*b));
        }
        // Without a foreColor the caption is bold gold, sized from the control's height: a
        // 20-pixel label gives 12-pixel text, and the size never drops below 10.
        if (!c.transparent && !c.caption.empty() && c.kind == ControlKind::Label) {
            QFont f = font;
            if (c.foreColor) {
                // A form's own label (the save panel's heading): its colour, plain text.
                p.setPen(QColor::fromRgba(c.foreColor));
                f.setPixelSize(std::max(10, c.h - 3));
            } else {
                p.setPen(QColor(255, 220, 120));
                f.setPixelSize(std::max(10, c.h - 8));
                f.setBold(true);
            }
            p.setFont(f);
            p.drawText(QRect(x, y, c.w, c.h), Qt::AlignCenter, QString::fromStdString(c.caption));
            p.setFont(font);
        }
        p.restore();
    }
}

QImage RenderWindow(Platform& plat, Window& w) {
    // PaintWindow first fills the whole window black, so every pixel of the new image is set.
    QImage img(w.w, w.h, QImage::Format_ARGB32);
    QPainter p(&img);
    PaintWindow(p, plat, w);
    p.end();
    return img;
}

}  // namespace vn
