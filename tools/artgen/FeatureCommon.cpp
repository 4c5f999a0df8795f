/*
 * Feature-window helpers: the two team kits, text that shrinks to fit a box, and the cut-out and
 * mask pair made from one coverage image. Cutout and MaskOf use the same alpha threshold of 128,
 * so the transparent pixels of a cut-out are exactly the white pixels of its mask.
 */
#include "Feature.h"

#include <QBuffer>

#include <algorithm>

namespace artgen {

// Qt's quality 30 is zlib level 6: far quicker than the smallest files, for little more size.
void Sink::BitmapQuick(const QString& name, const QImage& img) { SavePng(name, img, 30); }

Kit HomeKit(bool lit) {
    // The same colours as TeamKit, with a fixed brown for the hair.
    return Kit{Tone(QColor(225, 25, 25), lit), Tone(Qt::white, lit), Tone(Qt::white, lit),
               Tone(QColor(225, 25, 25), lit), Tone(QColor(240, 190, 150), lit), Tone(QColor(70, 40, 20), lit)};
}

Kit AwayKit() {
    return Kit{QColor(30, 80, 220), QColor(30, 80, 220), QColor(20, 30, 70), QColor(30, 80, 220),
               QColor(225, 170, 130), QColor(230, 200, 90)};
}

void FitLines(QPainter& p, const QRectF& r, const QStringList& lines, double maxPx, const QBrush& ink,
              const QColor& outline, double outlineWidth) {
    if (lines.isEmpty()) return;
    const int n = int(lines.size());
    double px = maxPx;
    // Shrinks in steps of 0.5 px. If nothing fits above 5 px, the loop ends at 5 px or just below
    // it, and that size is used anyway.
    for (; px > 5; px -= 0.5) {
        QFont f = Font(px, true, true);
        double w = 0;
        for (const QString& s : lines) {
            QPainterPath path;
            path.addText(0, 0, f, s);
            w = std::max(w, path.boundingRect().width());
        }
        // Line heights are estimated as 0.74 px plus 0.26 px gaps, so two lines at 20 px need 34.8
        // px.
        double h = n * px * 0.74 + (n - 1) * px * 0.26;
        if (w <= r.width() && h <= r.height()) break;
    }
    QFont f = Font(px, true, true);
    const double step = px * 1.0;
    for (int i = 0; i < n; ++i) {
        // Centre on the cap height so that a descender does not lift its line.
        QPainterPath path;
        path.addText(0, 0, f, lines[i]);
        QRectF b = path.boundingRect();
        double cy = r.center().y() + (i - (n - 1) / 2.0) * step;
        // The baseline goes 0.36 px below the line centre, which puts the middle of the capitals
        // on cy.
        path.translate(r.center().x() - b.center().x(), cy + px * 0.36);
        OutlinedPath(p, path, ink, outline, outlineWidth);
    }
}

QImage Cutout(const QImage& img, const QImage& coverage) {
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    QImage cov = coverage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* c = reinterpret_cast<const QRgb*>(cov.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            o[x] = qAlpha(c[x]) >= 128 ? (o[x] | 0xFF000000u) : 0u;
    }
    return out;
}

QImage MaskOf(const QImage& coverage) {
    QImage cov = coverage.convertToFormat(QImage::Format_ARGB32);
    QImage m(cov.size(), QImage::Format_Indexed8);
    m.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < cov.height(); ++y) {
        const QRgb* c = reinterpret_cast<const QRgb*>(cov.constScanLine(y));
        uchar* o = m.scanLine(y);
        // Index 0 is black for covered pixels and index 1 is white for the rest.
        for (int x = 0; x < cov.width(); ++x) o[x] = qAlpha(c[x]) >= 128 ? 0 : 1;
    }
    return m;
}

}  // namespace artgen
