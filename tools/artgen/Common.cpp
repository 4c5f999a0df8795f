/*
 * Shared drawing and output helpers for the art generator: a Sink that records every bitmap and,
 * when writing is on, saves PNGs, WAVs and clip bytes under Bitmaps and Sounds, plus font setup
 * and painter routines for outlined text, metallic gradients, lamp glass, footballs and player
 * figures. Each painter helper wraps its work in save and restore, so the caller's pen, brush and
 * clip survive. Write failures are counted rather than thrown, and only bytes fully written are
 * added to the total.
 */
#include "Art.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#ifndef VARNOCK_FONT_DIR
#define VARNOCK_FONT_DIR "/usr/share/fonts/truetype/liberation/"
#endif

namespace artgen {

// The output folders are created only when writing, so a dry run touches nothing on disk.
Sink::Sink(QString outDir, bool write) : dir_(std::move(outDir)), write_(write) {
    if (write_) {
        QDir().mkpath(dir_ + "/Bitmaps");
        QDir().mkpath(dir_ + "/Sounds");
    }
}

void Sink::WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed open or a short write counts as one failure and adds nothing to the byte total.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        ++failures_;
        return;
    }
    bytes_ += bytes.size();
}

// Mixes a 32-bit value with alternating xor-shift and multiply rounds, so nearby inputs give
// unrelated outputs.
uint32_t Hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

void Sink::Bitmap(const QString& name, const QImage& img) { SavePng(name, img, 0); }

// The image is recorded even when writing is off, so the contact sheets can still be built from
// Bitmaps(). Bitmap passes quality 0 and BitmapQuick passes 30.
void Sink::SavePng(const QString& name, const QImage& img, int quality) {
    bitmaps_.emplace_back(name, img);
    if (!write_) return;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImage out = img;
    // Both axes are set because save writes whatever resolution the image carries.
    out.setDotsPerMeterX(3780);  // 96 dpi, fixed so the pHYs chunk never varies
    out.setDotsPerMeterY(3780);
    if (!out.save(&buf, "PNG", quality)) {
        ++failures_;
        return;
    }
    WriteFile(dir_ + "/Bitmaps/" + name + ".png", bytes);
}

static void Put32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
static void Put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// Unlike SavePng, nothing is recorded when writing is off.
void Sink::Sound(const QString& name, const std::vector<int16_t>& pcm) {
    if (!write_) return;
    // Canonical 44-byte RIFF/WAVE header, PCM, mono, 16-bit little-endian.
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    QByteArray b;
    b.append("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the samples, so
    // 1000 samples give 2000 data bytes and a size of 2036.
    Put32(b, 36 + dataBytes);
    b.append("WAVE");
    b.append("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, kSampleRate);
    // Byte rate is the sample rate times 2 bytes per mono sample; the block alignment below is
    // those same 2 bytes.
    Put32(b, kSampleRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.append("data");
    Put32(b, dataBytes);
    // The cast to uint16_t keeps the two's-complement bits, written low byte first.
    for (int16_t s : pcm) Put16(b, uint16_t(s));
    WriteFile(dir_ + "/Sounds/" + name + ".wav", b);
}

void Sink::Clip(const QString& fileName, const QByteArray& bytes) {
    if (!write_) return;
    WriteFile(dir_ + "/Sounds/" + fileName, bytes);
}

// Every file is tried even after one fails; the result is false if any of them did not load.
bool LoadFonts() {
    const char* files[] = {"LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf",
                           "LiberationSans-BoldItalic.ttf", "LiberationSansNarrow-Bold.ttf"};
    bool ok = true;
    for (const char* f : files)
        if (QFontDatabase::addApplicationFont(QString(VARNOCK_FONT_DIR) + f) < 0) ok = false;
    return ok;
}

QFont Font(double px, bool bold, bool narrow, bool italic) {
    QFont f(narrow ? "Liberation Sans Narrow" : "Liberation Sans");
    // Rounded to whole pixels with a floor of 1, so 0.4 px still gives a 1 px font.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No font merging means glyphs missing from the family are not drawn from another font.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias |
                                            QFont::NoFontMerging));
    f.setKerning(true);
    return f;
}

QPainterPath TextPath(const QString& text, const QFont& f, double cx, double cy) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    QRectF b = path.boundingRect();
    // Centres the ink bounds, not the baseline, on (cx, cy), so the visible text sits in the
    // middle.
    path.translate(cx - b.center().x(), cy - b.center().y());
    return path;
}

void OutlinedText(QPainter& p, const QString& text, const QFont& f, double cx, double cy,
                  const QBrush& fill, const QColor& outline, double outlineWidth) {
    OutlinedPath(p, TextPath(text, f, cx, cy), fill, outline, outlineWidth);
}

void OutlinedPath(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                  double outlineWidth) {
    p.save();
    // The stroke goes down first and the fill covers its inner half, so the outline only grows
    // outward; a width of 0 or less skips it.
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

QColor Dim(const QColor& c, double f) {
    // Unlit glass still shows its colour: scale the light down and lean it a touch
    // toward the navy of the cabinet so it sits in the artwork.
    auto ch = [&](int v, int navy) { return std::clamp(int(std::lround(v * f + navy * 0.10)), 0, 255); };
    // With f = 0.42, a red of 225 becomes 94.5 + 2 = 96.5, rounded to 97. Alpha is left unchanged.
    return QColor(ch(c.red(), 20), ch(c.green(), 30), ch(c.blue(), 80), c.alpha());
}

QLinearGradient GoldPaint(const QRectF& r, bool vertical) {
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0.0, QColor(255, 240, 170));
    g.setColorAt(0.25, QColor(230, 180, 60));
    g.setColorAt(0.5, QColor(150, 100, 20));
    g.setColorAt(0.75, QColor(240, 200, 90));
    g.setColorAt(1.0, QColor(120, 80, 15));
    return g;
}

QLinearGradient ChromePaint(const QRectF& r, bool vertical) {
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0.0, QColor(245, 248, 252));
    g.setColorAt(0.35, QColor(150, 160, 175));
    g.setColorAt(0.5, QColor(90, 98, 112));
    g.setColorAt(0.7, QColor(210, 216, 226));
    g.setColorAt(1.0, QColor(70, 76, 90));
    return g;
}

void LampFace(QPainter& p, const QPainterPath& shape, const QColor& face, bool lit) {
    QRectF r = shape.boundingRect();
    p.save();
    p.setPen(Qt::NoPen);
    // The radius is 0.7 of the longer side, so the gradient reaches past the corners of the
    // bounding box.
    QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
    if (lit) {
        g.setColorAt(0.0, face.lighter(150));
        g.setColorAt(0.55, face);
        g.setColorAt(1.0, face.darker(160));
    } else {
        g.setColorAt(0.0, Dim(face, 0.42));
        g.setColorAt(1.0, Dim(face, 0.26));
    }
    p.setBrush(g);
    p.drawPath(shape);
    // Gloss on the upper half of the glass.
    QRectF gl(r.left() + r.width() * 0.12, r.top() + r.height() * 0.06, r.width() * 0.76,
              r.height() * 0.42);
    QLinearGradient gg(gl.topLeft(), gl.bottomLeft());
    gg.setColorAt(0.0, QColor(255, 255, 255, lit ? 150 : 40));
    gg.setColorAt(1.0, QColor(255, 255, 255, 0));
    // The gloss is clipped to the lamp's shape; the restore below removes that clip again.
    p.setClipPath(shape, Qt::IntersectClip);
    p.setBrush(gg);
    p.drawRoundedRect(gl, gl.height() * 0.5, gl.height() * 0.5);
    p.restore();
}

void GoldRim(QPainter& p, const QRectF& r, double radius, double width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(GoldPaint(r)), width));
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void Football(QPainter& p, const QPointF& c, double r) {
    p.save();
    // The highlight centre sits up and to the left of the ball, and the gradient radius is 1.3r,
    // so the rim never turns fully grey.
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.35), r * 1.3);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(190, 190, 200));
    p.setPen(QPen(QColor(20, 20, 20), std::max(0.8, r * 0.12)));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Centre pentagon and five part-patches on the rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    QPolygonF pent;
    for (int i = 0; i < 5; ++i) {
        // Starting at -pi/2 puts the first pentagon vertex straight up.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        pent << c + QPointF(std::cos(a), std::sin(a)) * r * 0.38;
    }
    p.drawPolygon(pent);
    QPainterPath clip;
    clip.addEllipse(c, r, r);
    p.setClipPath(clip, Qt::IntersectClip);
    for (int i = 0; i < 5; ++i) {
        // Each rim patch is offset by pi/5 so it sits between two pentagon vertices. It is centred
        // at 0.98r, so the ball clip cuts off its outer part.
        double a = -M_PI / 2 + M_PI / 5 + i * 2 * M_PI / 5;
        QPointF q = c + QPointF(std::cos(a), std::sin(a)) * r * 0.98;
        p.drawEllipse(q, r * 0.3, r * 0.3);
        p.setPen(QPen(QColor(20, 20, 20), std::max(0.6, r * 0.08)));
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.35, q);
        // The pen is reset so the next patch ellipse is filled without an outline.
        p.setPen(Qt::NoPen);
    }
    p.restore();
}

Kit TeamKit(const QColor& hair, bool lit) {
    const QColor red(225, 25, 25), white(Qt::white), skin(240, 190, 150);
    // Each colour goes through Tone with the same lit flag.
    return {Tone(red, lit), Tone(white, lit), Tone(white, lit), Tone(red, lit), Tone(skin, lit), Tone(hair, lit)};
}

void PlayerFigure(QPainter& p, const QRectF& b, const Kit& kit, bool withBall) {
    // Proportions of a figure that reads at 11x27 pixels as well as larger.
    p.save();
    const double w = b.width(), h = b.height(), x = b.left(), y = b.top();
    const double cx = x + w / 2;
    // Maps fractions of the box to pixels, so the figure scales with b.
    auto R = [&](double fx, double fy, double fw, double fh) {
        return QRectF(x + fx * w, y + fy * h, fw * w, fh * h);
    };
    p.setPen(Qt::NoPen);
    // Legs (socks) and boots.
    p.setBrush(kit.socks);
    p.drawRect(R(0.22, 0.66, 0.22, 0.26));
    p.drawRect(R(0.56, 0.66, 0.22, 0.26));
    p.setBrush(QColor(15, 15, 15));
    p.drawRect(R(0.14, 0.91, 0.32, 0.09));
    p.drawRect(R(0.56, 0.91, 0.32, 0.09));
    // Shorts.
    p.setBrush(kit.shorts);
    p.drawRect(R(0.18, 0.52, 0.64, 0.16));
    // Arms (sleeves then hands) and shirt.
    p.setBrush(kit.sleeves);
    p.drawRect(R(0.0, 0.27, 0.2, 0.18));
    p.drawRect(R(0.8, 0.27, 0.2, 0.18));
    p.setBrush(kit.skin);
    p.drawRect(R(0.02, 0.44, 0.16, 0.08));
    p.drawRect(R(0.82, 0.44, 0.16, 0.08));
    p.setBrush(kit.shirt);
    // The shirt is drawn after the sleeves, so it covers their inner edges.
    p.drawRect(R(0.16, 0.25, 0.68, 0.29));
    // Head and hair.
    p.setBrush(kit.skin);
    p.drawEllipse(QPointF(cx, y + h * 0.135), w * 0.3, h * 0.11);
    p.setBrush(kit.hair);
    // Angles are in sixteenths of a degree, so 0 to 180*16 gives the upper half chord, a cap of
    // hair.
    p.drawChord(QRectF(cx - w * 0.31, y + h * 0.02, w * 0.62, h * 0.12), 0, 180 * 16);
    if (withBall) Football(p, QPointF(x + w * 0.9, y + h * 0.92), w * 0.16);
    p.restore();
}

}  // namespace artgen
