// The seven-segment digit strip of the credit meters: 117x13, digit d at x = 9d
// (9 wide), the decimal point at 99 (8 wide), the pound sign at 108 (9 wide).
// The meters OR glyphs together onto black, so everything that is not a segment is
// exactly 0,0,0, and a glyph's unlit segments glow only faintly.
#include "Art.h"

#include <cmath>

namespace artgen {
namespace {

// Segments a..g of each digit, as bits 0..6.
const int kSegs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

QPolygonF HSeg(double x0, double x1, double y) {
    QPolygonF q;
    q << QPointF(x0, y + 1) << QPointF(x0 + 1, y) << QPointF(x1 - 1, y) << QPointF(x1, y + 1)
      << QPointF(x1 - 1, y + 2) << QPointF(x0 + 1, y + 2);
    return q;
}
QPolygonF VSeg(double x, double y0, double y1) {
    QPolygonF q;
    q << QPointF(x + 1, y0) << QPointF(x + 2, y0 + 1) << QPointF(x + 2, y1 - 1) << QPointF(x + 1, y1)
      << QPointF(x, y1 - 1) << QPointF(x, y0 + 1);
    return q;
}

void Digit(QPainter& p, double ox, int d) {
    const QPolygonF seg[7] = {HSeg(1.5, 7.5, 0), VSeg(6.5, 0.8, 6.8),  VSeg(6.5, 5.8, 12.2),
                              HSeg(1.5, 7.5, 11), VSeg(0.5, 5.8, 12.2), VSeg(0.5, 0.8, 6.8),
                              HSeg(1.5, 7.5, 5.5)};
    for (int s = 0; s < 7; ++s) {
        bool on = kSegs[d] & (1 << s);
        p.setBrush(on ? QColor(255, 36, 24) : QColor(46, 4, 4));
        p.drawPolygon(seg[s].translated(ox, 0));
    }
}

QImage Strip() {
    QImage img(117, 13, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int d = 0; d < 10; ++d) Digit(p, 9 * d, d);
    // Decimal point, low and centred in its cell.
    p.setBrush(QColor(255, 36, 24));
    p.drawEllipse(QRectF(99 + 3, 10.5, 2.4, 2.4));
    // Pound sign in LED strokes.
    p.setPen(QPen(QColor(255, 36, 24), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath pound;
    pound.moveTo(108 + 7.2, 2.2);
    pound.cubicTo(108 + 6.2, 0.2, 108 + 2.6, 0.6, 108 + 2.9, 3.6);
    pound.lineTo(108 + 3.3, 8.5);
    pound.cubicTo(108 + 3.2, 10.0, 108 + 2.0, 11.0, 108 + 1.2, 11.6);
    pound.lineTo(108 + 8.0, 11.6);
    p.drawPath(pound);
    p.drawLine(QPointF(108 + 1.4, 6.4), QPointF(108 + 6.0, 6.4));
    p.end();
    // Anything too faint to be a segment goes to pure black, so ORing stays clean.
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qRed(row[x]) < 12) row[x] = qRgb(0, 0, 0);
    }
    return img;
}

}  // namespace

// The base meter showing `pence`, composed as the game composes it (for pictures of
// the cabinet).
QImage MeterPicture(int pence) {
    QImage strip = Strip();
    QImage work(94 + 200, 13, QImage::Format_RGB32);
    work.fill(Qt::black);
    auto orGlyph = [&](int sx, int sw, int dx) {
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < sw; ++x) {
                if (dx + x < 0 || dx + x >= work.width()) continue;
                QRgb a = work.pixel(dx + x, y), b = strip.pixel(sx + x, y);
                work.setPixel(dx + x, y, qRgb(qRed(a) | qRed(b), qGreen(a) | qGreen(b), qBlue(a) | qBlue(b)));
            }
    };
    QString s = QString("%1").arg(pence, 6, 10, QChar('0'));
    orGlyph(108, 9, 0);
    int slot = 11, k = 0;
    bool drawn = false;
    for (int i = 0; i < 3; ++i) {
        if (drawn || s[i] != '0') {
            orGlyph(9 * s[i].digitValue(), 9, slot);
            slot += 11;
            ++k;
            drawn = true;
        }
    }
    int u = slot;
    orGlyph(9 * s[3].digitValue(), 9, u);
    orGlyph(99, 8, u + 9);
    orGlyph(9 * s[4].digitValue(), 9, u + 17);
    orGlyph(9 * s[5].digitValue(), 9, u + 29);
    QImage meter(80, 13, QImage::Format_RGB32);
    meter.fill(Qt::black);
    QPainter p(&meter);
    p.drawImage(80 - (55 + 11 * k), 0, work);
    p.end();
    return meter;
}

void MakeDigits(Sink& sink) { sink.Bitmap("picDigitsG", Strip()); }

}  // namespace artgen
