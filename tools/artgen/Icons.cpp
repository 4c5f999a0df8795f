// The desktop icon: the cabinet's three reels at rest behind their win line, cut square
// from the same pictures the machine shows, at the sizes desktops look for.
#include "Art.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace artgen {

namespace {
QImage Find(const Sink& s, const QString& name) {
    for (const auto& [n, img] : s.Bitmaps())
        if (n == name) return img;
    return {};
}
}  // namespace

bool MakeIcons(const QString& dir) {
    Sink art(dir, false);
    MakeCabinet(art);
    MakeSymbols(art);
    QImage cab = Find(art, "frmFruit").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (cab.isNull()) return false;
    {
        QPainter p(&cab);
        const int reelX[3] = {145, 215, 284};
        for (int r = 0; r < 3; ++r) {
            p.drawImage(reelX[r], 115, Find(art, QString("picReel%1").arg(r)));
            p.drawImage(reelX[r], 115, Find(art, "imgReelShade"));
        }
    }
    // The reel window with a little of the cabinet round it.
    const QRect square(137, 82, 210, 210);
    QImage face = cab.copy(square);
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A rounded tile, as desktop icons are, with a gold rim once there is room for one.
        const QRectF tile(0.5, 0.5, size - 1.0, size - 1.0);
        const double radius = size * 0.18;
        QPainterPath clip;
        clip.addRoundedRect(tile, radius, radius);
        p.setClipPath(clip);
        p.drawImage(QRectF(0, 0, size, size), face);
        p.setClipping(false);
        if (size >= 32) {
            p.setPen(QPen(QBrush(GoldPaint(tile)), std::max(1.0, size / 40.0)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(clip);
        }
        p.end();
        icon.setDotsPerMeterX(3780);  // fixed, so two runs write the same bytes
        icon.setDotsPerMeterY(3780);
        const QString sub = QString("%1/hicolor/%2x%2/apps").arg(dir).arg(size);
        QDir().mkpath(sub);
        QFile f(sub + "/varnock.png");
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        if (!icon.save(&buf, "PNG", 0) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(bytes) != bytes.size())
            ok = false;
    }
    return ok;
}

}  // namespace artgen
