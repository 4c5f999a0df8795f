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

uint64_t WindowSignature(Window& w) {
    uint64_t h = HashStr(w.caption) ^ HashStr(w.background);
    for (const Control& c : w.controls) {
        h = Mix(h, uint64_t(c.visible) | uint64_t(c.x & 0xFFFF) << 1 | uint64_t(c.y & 0xFFFF) << 17);
        if (!c.visible) continue;
        h = Mix(h, HashStr(c.picture));
        h = Mix(h, HashStr(c.caption));
        if (c.surface) h = Mix(h, c.surface->gen ^ reinterpret_cast<uintptr_t>(c.surface.get()));
    }
    return h;
}

void PaintWindow(QPainter& p, Platform& plat, Window& w) {
    p.fillRect(0, 0, w.w, w.h, Qt::black);
    if (BitmapPtr bg = plat.LoadBitmap(w.background)) p.drawImage(0, 0, SurfaceImage(*bg));
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (Control& c : w.controls) {
        if (!w.Shown(c)) continue;
        if (c.kind == ControlKind::Check || c.kind == ControlKind::Button) continue;  // developer controls
        int x, y;
        w.AbsPos(c, x, y);
        if (x >= w.w || y >= w.h) continue;
        p.save();
        p.setClipRect(x, y, c.w, c.h);
        if (c.surface) {
            p.drawImage(x, y, SurfaceImage(*c.surface));
        } else if (!c.picture.empty()) {
            if (BitmapPtr b = plat.LoadBitmap(c.picture)) p.drawImage(x, y, SurfaceImage(*b));
        }
        if (!c.transparent && !c.caption.empty() && c.kind == ControlKind::Label) {
            p.setPen(QColor(255, 220, 120));
            QFont f = font;
            f.setPixelSize(std::max(10, c.h - 8));
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRect(x, y, c.w, c.h), Qt::AlignCenter, QString::fromStdString(c.caption));
            p.setFont(font);
        }
        p.restore();
    }
}

QImage RenderWindow(Platform& plat, Window& w) {
    QImage img(w.w, w.h, QImage::Format_ARGB32);
    QPainter p(&img);
    PaintWindow(p, plat, w);
    p.end();
    return img;
}

}  // namespace vn
